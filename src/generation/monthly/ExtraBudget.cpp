/*
 * Classifies an extra-budget entry's type, subtype and detail by the court's rules, gathering the
 * findings as KeyIssue rows in the wording of EXT receipts, EXT payments or AEX.
 * classifyExtraBudget only collects them; reportExtraBudgetIssues passes them to an IssueSink, so
 * a caller can hold them until the record is written. The same file checks a movement's resource
 * source and rebuilds its bank account from zeros.
 */
#include "generation/monthly/ExtraBudget.h"

#include "app/Funcoes.h"
#include "generation/Validadores.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/MenuPaths.h"
#include "generation/monthly/BudgetExecution.h"

namespace generation {

QString extraBudgetSheetPath(const MenuPath& path, const QString& ficha)
{
    return path.toString() + quoted(ficha) + u' ';
}

namespace {

QString rule(const char* text)
{
    return QStringLiteral("O Desdobramento de Subtipo do Lançamento ") + QString::fromUtf8(text);
}

} // namespace

ExtraBudgetClassification classifyExtraBudget(const QString& tipo, const QString& subTipo, const QString& desdobra,
                                              const QString& ficha, ExtraBudgetWording wording)
{
    const bool receipts = wording == ExtraBudgetWording::ExtReceipts;
    const bool aex = wording == ExtraBudgetWording::Aex;
    // pathA is where a missing or rejected type, subtype or detail is fixed; pathB is used only
    // for a detail that breaks its rule, and AEX points it at a different menu.
    const QString pathA = extraBudgetSheetPath(menu::TipoFichaExtra, ficha);
    const QString pathB = extraBudgetSheetPath(aex ? menu::TipoDeFicha : menu::TipoDeFichaExtra, ficha);
    // Receipts of EXT keep the correct spelling; its payments and AEX read "Códido".
    const QString codigo = receipts ? QStringLiteral("O Código do ") : QStringLiteral("O Códido do ");
    const QString ruleItem =
        aex ? QStringLiteral("Desdobramento do Subtipo do Lançamento") : QStringLiteral("Desdobramento do Subtipo");

    ExtraBudgetClassification out;
    // Findings are appended in check order: type, subtype, detail.
    auto log = [&out](const QString& item, const QString& text, const QString& path) {
        out.issues.push_back(KeyIssue{item, text, path});
    };

    // 1. The type.
    const QString tipoItem = QStringLiteral("Tipo do Lançamento Extra");
    if (app::Empty(tipo)) {
        log(tipoItem, QStringLiteral("O TIPO do Lançamento Extra não foi informado"), pathA);
    } else {
        // The type is compared as StrZero gives it at width 2; only 01 to 05 is kept, and any
        // other value leaves tipoLancamento empty.
        const QString t = app::StrZero(tipo, 2);
        if (t == u"01" || t == u"02" || t == u"03" || t == u"04" || t == u"05")
            out.accepted.tipoLancamento = t;
        else
            log(tipoItem, codigo + QStringLiteral("TIPO do Lançamento Extra é inválido."), pathA);
    }

    // 2. The subtype.
    const QString subItem = QStringLiteral("SubTipo do Lançamento Extra");
    if (app::Empty(subTipo)) {
        log(subItem, QStringLiteral("O SubTipo do Lançamento Extra não foi informado"), pathA);
    } else {
        const QString s = app::StrZero(subTipo, 3);
        // Subtype 000 is logged and left empty, so the detail rules below treat it as no subtype.
        if (s == u"000")
            log(subItem, codigo + QStringLiteral("SubTipo do Lançamento Extra não pode ser ZERO."), pathA);
        else
            out.accepted.subTipo = s;
    }

    // 3. The detail, judged by what was accepted.
    if (app::Empty(desdobra)) {
        log(aex ? QStringLiteral("Desdobramento de SubTipo do Lançamento Extra") : QStringLiteral("Desdobramento de SubTipo"),
            QStringLiteral("O Desdobramento do SubTipo do Lançamento Extra não foi informado"), pathA);
        // A missing detail ends the classification: desdobraSubTipo stays empty and no detail rule
        // is judged.
        return out;
    }
    const QString d = app::StrZero(desdobra, 3);
    // The rules read the accepted values, so a rejected type or subtype is empty and falls to the
    // last branch. Type "07", subtype "001", detail "005" gives "precisa ser Zero.".
    const QString& t = out.accepted.tipoLancamento;
    const QString& s = out.accepted.subTipo;
    QString fault;
    // Type 01 with subtype 002: detail 000 is a fault and detail 004 is kept.
    if (t == u"01" && (s == u"001" || s == u"002" || s == u"003" || s == u"004")) {
        if (d == u"000")
            fault = rule("não pode ser Zero quando o Tipo for 1 e o SubTipo for 001,002,003 ou 004");
    } else if (t == u"04" && s == u"001") {
        if (d == u"000")
            fault = rule("não pode ser Zero quando o Tipo for 4 e o SubTipo for 001");
    } else if (t == u"04" && s == u"003") {
        // Type 04 with subtype 003: 000 gets the zero message, 003 gets the "001 ou 002" message,
        // and 001 is kept.
        if (d == u"000")
            fault = rule("não pode ser Zero quando o Tipo for 4 e o SubTipo for 003");
        else if (d != u"001" && d != u"002")
            fault = rule("não pode ser diferente de 001 ou 002 quando o Tipo for 4 e o SubTipo for 003");
    } else if (d != u"000") {
        fault = rule("precisa ser Zero.");
    }
    // Only a detail that passes its rule is kept; a fault leaves it empty and is logged under
    // ruleItem with pathB.
    if (fault.isEmpty())
        out.accepted.desdobraSubTipo = d;
    else
        log(ruleItem, fault, pathB);
    return out;
}

ContaCorrente contaDoMovimento(IssueSink& issues, const QString& TipoConta, const QString& CodEmpresa,
                               const QString& Banco, const QString& Agencia, const QString& Conta)
{
    // The five parts start as zeros of widths 1, 3, 4, 12 and 1, and these stay for anything
    // VerificaTipoContaCorrente leaves unset.
    ContaCorrente conta{QStringLiteral("0"), QStringLiteral("000"), QStringLiteral("0000"),
                        QStringLiteral("000000000000"), QStringLiteral("0")};
    VerificaTipoContaCorrente(issues, conta, TipoConta, CodEmpresa, Banco, Agencia, Conta);
    return conta;
}

void reportExtraBudgetIssues(IssueSink& issues, const std::vector<KeyIssue>& found)
{
    // Each finding becomes one error, with campo, descricao and resolver in their stored order.
    for (const KeyIssue& issue : found)
        issues.error(issue.campo, issue.descricao, issue.resolver);
}

void checkExtraBudgetSource(IssueSink& issues, const QString& fonteRecurso)
{
    // The group is the first character; source "201" has group "2". An empty source gives an empty
    // group, which is logged as missing from the table.
    const QString grupo = fonteRecurso.left(1);
    if (grupo != u"1" && grupo != u"2")
        issues.error(QStringLiteral("Código do Grupo da Fonte Recursos"),
                     QStringLiteral("O código do Grupo das Fontes de Recursos ") + quoted(grupo) +
                         QStringLiteral(" não existe na tabela oficial do TCE"),
                     QString());
    // The especificação is the second and third characters, "01" for "201". The two checks run
    // independently, so one source can log two errors.
    const QString especificacao = fonteRecurso.mid(1, 2);
    if (!Valida_Campos_Arquivos(especificacao, QStringLiteral("F")))
        issues.error(QStringLiteral("Código da Especificação da Fonte Recursos"),
                     QStringLiteral("O código da Especificação da Fonte de Recursos  ") + quoted(especificacao) +
                         QStringLiteral(" não existe na tabela oficial do TCE"),
                     QStringLiteral("Analise as Contas Bancárias e seus Cód. de Fontes de Recursos. Precisam ser "
                                    "válidos conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout."));
}

} // namespace generation
