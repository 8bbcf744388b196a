/*
 * Turns an account row into the bank, agency, account and check digit that the court's records
 * expect, and checks them. PreparaSQL_ContaCorrente builds select columns that already swap in the
 * fixed placeholders of classes 3, 4 and 5. VerificaTipoContaCorrente then takes those column
 * values, normalises them into the caller's ContaCorrente and reports through the IssueSink
 * whatever is empty or not on the court's bank list. ValidaBanco and bancoValido share one set of
 * codes, built once from the code table, so each check is a single hash lookup.
 */
#include "generation/ContaBancaria.h"

#include "app/Funcoes.h"
#include "generation/RunContext.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/MenuPaths.h"
#include "platform/Errors.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace generation {

namespace {

// The court's table of banking institution codes.
const char* const kBancos =
    "001 003 004 011 012 013 014 015 019 021 024 025 029 033 036 037 040 041 044 045 047 060 062 063 064 065 066 "
    "069 070 072 074 075 076 077 078 079 080 081 082 083 084 085 086 087 088 089 090 091 092 093 094 095 096 097 "
    "098 099 100 101 102 103 104 105 107 108 111 112 113 114 117 118 119 122 184 204 208 212 213 214 217 218 222 "
    "224 225 229 230 233 237 241 243 246 248 249 250 254 263 265 266 300 318 320 341 366 370 376 389 394 399 409 "
    "412 422 453 456 464 473 477 479 487 488 492 494 495 505 600 604 610 611 612 613 623 626 630 633 634 637 638 "
    "641 643 652 653 654 655 707 719 735 739 740 741 743 745 746 747 748 749 751 752 753 755 756 757 901";

// Built on the first call from the space-separated table and then kept for the life of the
// process. The function-local static is initialised exactly once. Codes are compared as whole
// three-character strings.
const QSet<QString>& bancos()
{
    static const QSet<QString> set = [] {
        QSet<QString> s;
        // SkipEmptyParts keeps doubled or trailing spaces from adding an empty code to the set.
        for (const QString& code : QString::fromLatin1(kBancos).split(u' ', Qt::SkipEmptyParts))
            s.insert(code);
        return s;
    }();
    return set;
}

const QString kCorrecaoBanco = QStringLiteral("Contas > Conta Corrente > Manutenção > Campo Banco");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The fixed bank, agency, account and check digit of the classes without a
// bank account; nullptr for the others.
struct Placeholder
{
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digito;
};

// Only the exact strings "3", "4" and "5" match. A padded " 3" or "03" falls through to nullptr
// and is handled like an account with a real number. The returned pointers refer to function
// statics, so they stay valid for the whole program.
const Placeholder* placeholderOf(const QString& classe)
{
    static const Placeholder caixa{"999", "9999", "999999999999", "9"};
    static const Placeholder classe4{"888", "8888", "888888888888", "8"};
    static const Placeholder classe5{"777", "7777", "777777777777", "7"};
    if (classe == u"3")
        return &caixa;
    if (classe == u"4")
        return &classe4;
    if (classe == u"5")
        return &classe5;
    return nullptr;
}

} // namespace

bool bancoValido(const QString& Banco)
{
    // The code is trimmed first, so " 1 " becomes "1". A numeric code of one or two digits is then
    // left-padded, so "1" becomes "001" and "41" becomes "041". Codes of three or more characters,
    // or with non-digits, are looked up as they are, so "0001" and "1a" both fail.
    QString code = Banco.trimmed();
    static const QRegularExpression shortNumber(QStringLiteral("^[0-9]{1,2}$"));
    if (shortNumber.match(code).hasMatch())
        code = code.rightJustified(3, u'0');
    return bancos().contains(code);
}

QString PreparaSQL_ContaCorrente(const RunContext& run, const QString& Prefixo)
{
    // The alias is the caller's own text, never a value; anything else
    // would end up inside the statement.
    static const QRegularExpression alias(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!alias.match(Prefixo).hasMatch())
        throw platform::Error(QStringLiteral("Prefixo de tabela inválido: ") + Prefixo);

    const QString p = Prefixo + u'.';
    // Writes one CASE column. Classes 3, 4 and 5 take the three values split from `placeholders`.
    // Every other class, including a NULL CLASSPI, takes `other`. With Prefixo "H" and the BANCO
    // call, it yields CASE WHEN H.CLASSPI = '3' THEN '999' … ELSE COALESCE(H.BANCO, '000') END AS
    // BANCO, ending in a comma.
    const auto byClass = [&p](const QString& placeholders, const QString& other, const QString& column) {
        const QStringList v = placeholders.split(u' ');
        return QStringLiteral("CASE WHEN %1CLASSPI = '3' THEN '%2' WHEN %1CLASSPI = '4' THEN '%3' "
                              "WHEN %1CLASSPI = '5' THEN '%4' ELSE %5 END AS %6, ")
            .arg(p, v.at(0), v.at(1), v.at(2), other, column);
    };
    // Only exactly "S" selects the court's columns. Any other value, including a lowercase "s",
    // uses AGENCIA and CONTA.
    const bool contaTce = run.ContaTce == u"S";
    QString sql = byClass(QStringLiteral("999 888 777"), QStringLiteral("COALESCE(%1BANCO, '000')").arg(p),
                          QStringLiteral("BANCO"));
    sql += byClass(QStringLiteral("9999 8888 7777"),
                   contaTce ? QStringLiteral("COALESCE(%1AGENCIA_XML, '0000')").arg(p)
                            : QStringLiteral("COALESCE(%1AGENCIA, '0000')").arg(p),
                   QStringLiteral("AGENCIA"));
    // In the court variant the number and its digit are concatenated. If either one is NULL, the
    // whole concatenation is NULL and the column falls back to twelve zeros.
    sql += byClass(QStringLiteral("999999999999 888888888888 777777777777"),
                   contaTce ? QStringLiteral("COALESCE(%1CONTA_XML || %1DV_CONTA_XML, '000000000000')").arg(p)
                            : QStringLiteral("COALESCE(%1CONTA, '000000000000')").arg(p),
                   QStringLiteral("CONTACORRENTE"));
    // The fragment ends with a comma, so the caller must append at least one more column before
    // FROM.
    sql += p + QStringLiteral("CLASSPI AS TipoConta, ");
    return sql;
}

void VerificaTipoContaCorrente(IssueSink& issues, ContaCorrente& s, const QString& TipoConta, const QString& CodEmpresa,
                               const QString& Banco, const QString& Agencia, const QString& Conta)
{
    // An empty class returns before any field of `s` is written, so the caller's ContaCorrente
    // keeps the previous account's values.
    if (app::Empty(TipoConta)) {
        issues.error(QStringLiteral("Tipo de Conta Corrente"),
                     QStringLiteral("O Tipo da Conta Corrente ") + quoted(Conta) + QStringLiteral(" da Empresa ") +
                         quoted(CodEmpresa) + QStringLiteral(" não foi informado"),
                     menu::ContaCorrenteClassificacao);
        return;
    }

    s.VarTipoConta = TipoConta;
    s.VarBanco = app::StrZero(Banco.left(3), 3);
    s.VarAgencia = app::StrZero(app::OnlyDigit(Agencia).left(4), 4);
    // Placeholder classes keep the account text as it comes from the CASE column and take the
    // check digit from the table. Other classes split the trimmed account into a number and its
    // last character. For example, "123456" gives number "12345" filled to twelve characters by
    // StrZero, and digit "6".
    if (const Placeholder* fixed = placeholderOf(TipoConta)) {
        s.VarContaCor = Conta;
        s.VarDigVerif = QString::fromLatin1(fixed->digito);
    } else {
        const QString semBrancos = app::AllTrim(Conta);
        s.VarContaCor = app::StrZero(semBrancos.left(semBrancos.size() - 1), 12);
        s.VarDigVerif = app::Right(Conta, 1);
    }

    // Bank accounts must carry valid codes; the other classes only need them filled.
    const bool contaBancaria = TipoConta == u"1" || TipoConta == u"2";
    const QString exigeValido =
        QStringLiteral(" deve ser válido quando a classificação da conta for diferente de 3,4,5");
    const QString naoInformado = QStringLiteral(" não foi informado");

    // A bank of "000" is what the SQL gives for a NULL bank, and it is reported as missing. For
    // classes 1 and 2 the same case is reported as invalid instead. Only a non-zero bank of class
    // 1 or 2 is checked against the list, and that check uses the original Banco text, not the cut
    // VarBanco.
    if (s.VarBanco == u"000") {
        issues.error(QStringLiteral("Codigo do Banco"),
                     QStringLiteral("O Codigo do Banco da Conta Corrente ") + quoted(Conta) +
                         QStringLiteral(" da Empresa ") + quoted(CodEmpresa) +
                         (contaBancaria ? exigeValido : naoInformado),
                     kCorrecaoBanco);
    } else if (contaBancaria) {
        ValidaBanco(issues, Banco, s.VarContaCor, CodEmpresa);
    }
    if (s.VarAgencia == u"0000") {
        issues.error(QStringLiteral("Codigo da Agencia"),
                     QStringLiteral("O Codigo da Agencia da Conta Corrente ") + quoted(Conta) +
                         QStringLiteral(" da Empresa ") + quoted(CodEmpresa) +
                         (contaBancaria ? exigeValido : naoInformado),
                     menu::ContaCorrenteAgencia);
    }
    // This message names only the entity, not the account.
    if (s.VarContaCor == u"000000000000") {
        issues.error(QStringLiteral("Codigo da Conta Corrente"),
                     QStringLiteral("Existe algum Codigo de Conta Corrente da Empresa ") + quoted(CodEmpresa) +
                         (contaBancaria ? exigeValido : QStringLiteral(" que") + naoInformado),
                     menu::ContaCorrenteConta);
    }
}

void ValidaBanco(IssueSink& issues, const QString& Banco, const QString& Conta, const QString& Empresa)
{
    // bancoValido does its own trimming and padding. The message below shows Banco exactly as it
    // was given.
    if (bancoValido(Banco))
        return;
    issues.error(QStringLiteral("Codigo do Banco"),
                 QStringLiteral("O Codigo do Banco (") + Banco + QStringLiteral(") da Conta Corrente ") +
                     quoted(Conta) + QStringLiteral(" da Empresa ") + quoted(Empresa) +
                     QStringLiteral(" não consta na tabela de Códigos de Instituições Bancárias disponível no site do "
                                    "Tribunal"),
                 kCorrecaoBanco);
}

} // namespace generation
