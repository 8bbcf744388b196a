/*
 * Turns a transfer row into its two accounts and derives the forms in which an account is written:
 * normalizaContaCtb gives the bank-account file's form and key, and selecionaConta followed by
 * normalizaContaRegistro gives the transfer records' form. Classes 3, 4 and 5 take fixed
 * placeholder values instead of their bank columns in both forms. mesmaConta compares two accounts
 * through their CTB keys, and alimentaComparativo feeds the cross-check with the same ContaCtb
 * form. salvaTabelaTrabalho writes a list of rows to a work file.
 */
#include "generation/monthly/Treasury.h"

#include "app/Funcoes.h"
#include "generation/RunContext.h"
#include "generation/framework/IssueSink.h"
#include "generation/framework/WriterContext.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"

namespace generation {

namespace {

struct Placeholder
{
    const char* banco;
    const char* agencia;
    const char* conta;
    const char* digito;
};

// The classes without a bank account; nullptr for the others.
const Placeholder* placeholderOf(const QString& classe)
{
    // Static, so the returned pointers stay valid after the call; the class is compared as exact
    // text, so only "3", "4" and "5" match.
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

// A null column becomes nullopt rather than an empty string, which lets selecionaConta tell an
// absent court column from an empty one.
std::optional<QString> optionalOf(const platform::ClientDataSet& rows, const QString& name)
{
    const platform::Field& f = rows.fieldByName(name);
    if (f.isNull())
        return std::nullopt;
    return f.asString();
}

QString textOf(const platform::ClientDataSet& rows, const QString& name)
{
    return rows.fieldByName(name).asString();
}

ContaTesouraria contaDe(const platform::ClientDataSet& rows, const char* lado)
{
    // Each name is the query's column alias plus the side's suffix, e.g. "CONTA" with "O" reads
    // CONTAO, so these names and kTransferencias's aliases must change together.
    const auto name = [lado](const char* column) { return QString::fromLatin1(column) + QString::fromLatin1(lado); };
    ContaTesouraria c;
    c.empresa = textOf(rows, name("EMPRESA")).trimmed();
    c.conta = textOf(rows, name("CONTA"));
    c.classe = textOf(rows, name("CLASSE")).trimmed();
    c.banco = textOf(rows, name("BANCO"));
    c.agencia = textOf(rows, name("AGENCIA"));
    c.agenciaXml = textOf(rows, name("AGENCIAXML"));
    c.contaXml = optionalOf(rows, name("CONTAXML"));
    c.dvContaXml = optionalOf(rows, name("DVCONTAXML"));
    c.balcoTce = optionalOf(rows, name("BALCOTCE"));
    c.fonte = textOf(rows, name("FONTE")).trimmed();
    return c;
}

} // namespace

QString ContaCtb::chave() const
{
    // The '|' keeps fields from running into one another, and tipo is part of the key, so one bank
    // account under two classes gives two keys.
    return banco + u'|' + agencia + u'|' + conta + u'|' + digito + u'|' + tipo;
}

QString ContaCtb::digitoArquivo() const
{
    return digitoCtb(digito);
}

QString digitoCtb(const QString& digito)
{
    return digito.left(1).leftJustified(1, u' ');
}

QString ContaCtb::classe() const
{
    return app::StrZero(tipo, 1);
}

bool classeValida(const QString& classe)
{
    // Exactly one character from '1' to '5'; a two-digit tipo such as "03" fails.
    return classe.size() == 1 && classe.at(0) >= u'1' && classe.at(0) <= u'5';
}

ContaCtb normalizaContaCtb(const ContaTesouraria& c, const QString& ContaTce)
{
    ContaCtb n;
    n.tipo = app::StrZero(c.classe, 2);
    if (const Placeholder* p = placeholderOf(c.classe)) {
        n.banco = QString::fromLatin1(p->banco);
        n.agencia = QString::fromLatin1(p->agencia);
        n.conta = QString::fromLatin1(p->conta);
        n.digito = QString::fromLatin1(p->digito);
        return n;
    }
    n.banco = app::StrZero(c.banco.left(3), 3);
    // Only the exact "S" selects the court's columns; any other value, empty included, reads the
    // accounting product's columns.
    if (ContaTce == u"S") {
        n.agencia = app::StrZero(app::OnlyDigit(c.agenciaXml).left(4), 4);
        n.conta = app::StrZero(app::OnlyDigit_Carac(c.contaXml.value_or(QString())), 12);
        n.digito = app::OnlyDigit_Carac(c.dvContaXml.value_or(QString()));
    } else {
        n.agencia = app::StrZero(app::OnlyDigit(c.agencia).left(4), 4);
        // The accounting product keeps the check digit as the last character
        // of the account: a letter digit survives, letters inside the number
        // are dropped.
        const QString t = app::OnlyDigit_Carac(c.conta);
        const QString semBrancos = app::AllTrim(t);
        // Everything but the last character is the number and the last is the digit: for t
        // "123456", conta is "12345" zero-padded to "000000012345" and digito is "6".
        n.conta = app::StrZero(semBrancos.left(semBrancos.size() - 1), 12);
        n.digito = t.right(1);
    }
    return n;
}

ContaSelecionada selecionaConta(const ContaTesouraria& c, const QString& ContaTce)
{
    ContaSelecionada s;
    const bool contaTce = ContaTce == u"S";
    if (const Placeholder* p = placeholderOf(c.classe)) {
        s.banco = QString::fromLatin1(p->banco);
        s.agencia = QString::fromLatin1(p->agencia);
        if (c.classe == u"3")
            s.contaCorrente = QString::fromLatin1(p->conta);
        else
            s.contaCorrente = c.balcoTce.value_or(QStringLiteral("000000000000"));
        return s;
    }
    s.banco = c.banco.isEmpty() ? QStringLiteral("000") : c.banco;
    const QString agencia = contaTce ? c.agenciaXml : c.agencia;
    s.agencia = agencia.isEmpty() ? QStringLiteral("0000") : agencia;
    if (contaTce)
        s.contaCorrente = c.contaXml && c.dvContaXml ? *c.contaXml + *c.dvContaXml : QStringLiteral("000000000000");
    else
        s.contaCorrente = c.conta.isEmpty() ? QStringLiteral("000000000000") : c.conta;
    return s;
}

ContaCorrente normalizaContaRegistro(IssueSink& issues, const ContaSelecionada& s, const ContaTesouraria& c,
                                     const QString& CodEmpresa)
{
    ContaCorrente n;
    // VerificaTipoContaCorrente fills n first; the block below overwrites its fields only when the
    // class is empty.
    VerificaTipoContaCorrente(issues, n, c.classe, CodEmpresa, s.banco, s.agencia, s.contaCorrente);
    if (app::Empty(c.classe)) {
        // Logged above; the record still shows this account, as a bank account.
        const QString semBrancos = app::AllTrim(s.contaCorrente);
        n.VarTipoConta = c.classe;
        n.VarBanco = app::StrZero(s.banco.left(3), 3);
        n.VarAgencia = app::StrZero(app::OnlyDigit(s.agencia).left(4), 4);
        // E.g. a contaCorrente of "0001234567" gives the account "000123456" zero-padded to
        // "000000123456" and the digit "7".
        n.VarContaCor = app::StrZero(semBrancos.left(semBrancos.size() - 1), 12);
        n.VarDigVerif = app::Right(s.contaCorrente, 1);
    }
    return n;
}

// Both sides with their raw columns: each writer derives the forms it writes.
const WriterQuery kTransferencias{
    "transferencias",
    "SELECT T.TRANSFERENCIA, T.DTLAN, CAST(COALESCE(T.VALOR, 0) AS NUMERIC(14,2)) AS VLTRANSFERENCIA, "
    "O.EMPRESA AS EMPRESAO, O.CONTA AS CONTAO, O.CLASSPI AS CLASSEO, O.BANCO AS BANCOO, O.AGENCIA AS AGENCIAO, "
    "O.AGENCIA_XML AS AGENCIAXMLO, O.CONTA_XML AS CONTAXMLO, O.DV_CONTA_XML AS DVCONTAXMLO, "
    "O.BALCO_TCE AS BALCOTCEO, OL.FONGRUPO || OL.FONCODIGO || OL.VINGRUPO AS FONTEO, "
    "D.EMPRESA AS EMPRESAD, D.CONTA AS CONTAD, D.CLASSPI AS CLASSED, D.BANCO AS BANCOD, D.AGENCIA AS AGENCIAD, "
    "D.AGENCIA_XML AS AGENCIAXMLD, D.CONTA_XML AS CONTAXMLD, D.DV_CONTA_XML AS DVCONTAXMLD, "
    "D.BALCO_TCE AS BALCOTCED, DL.FONGRUPO || DL.FONCODIGO || DL.VINGRUPO AS FONTED "
    "FROM TRANSFERENCIA T "
    "LEFT JOIN DESCON_DETALHE OL ON OL.CONTAD = T.CONTADORIGEM "
    "LEFT JOIN DESCON O ON O.CONTA = OL.CONTA "
    "LEFT JOIN DESCON_DETALHE DL ON DL.CONTAD = T.CONTADDESTINO "
    "LEFT JOIN DESCON D ON D.CONTA = DL.CONTA "
    "WHERE O.EMPRESA = :EMPRESA AND T.DTLAN BETWEEN :INICIO AND :FIM AND EXTRACT(MONTH FROM T.DTLAN) = :MES "
    "ORDER BY T.DTLAN, T.TRANSFERENCIA"};

SqlParams parametrosTransferencias(const RunContext& run, const QDate& inicio, const QDate& fim)
{
    // The range bounds the dates and :MES also requires each date's month to be the run's month,
    // so a range wider than a month still yields one month's transfers.
    return {{QStringLiteral("EMPRESA"), run.entity},
            {QStringLiteral("INICIO"), inicio},
            {QStringLiteral("FIM"), fim},
            {QStringLiteral("MES"), run.month}};
}

Transferencia transferenciaDe(const platform::ClientDataSet& rows)
{
    Transferencia t;
    // VLTRANSFERENCIA is already zero for a null VALOR through the query's COALESCE.
    t.origem = contaDe(rows, "O");
    t.destino = contaDe(rows, "D");
    t.valor = rows.fieldByName(QStringLiteral("VLTRANSFERENCIA")).asCurrency();
    return t;
}

bool mesmaConta(const Transferencia& t, const QString& ContaTce)
{
    // Entities are compared first, so a destination with an empty empresa or of another entity is
    // never the same account; only then are the two CTB keys built.
    if (t.destino.empresa != t.origem.empresa)
        return false;
    return normalizaContaCtb(t.origem, ContaTce).chave() == normalizaContaCtb(t.destino, ContaTce).chave();
}

bool fontesDiferentes(const Transferencia& t)
{
    // An empty source on either side counts as no change, so a transfer whose destination has no
    // source is never a change of source.
    return !t.origem.fonte.isEmpty() && !t.destino.fonte.isEmpty() && t.origem.fonte != t.destino.fonte;
}

void alimentaComparativo(WriterContext& ctx, const ContaCtb& conta, const QString& fonte, const QString& tipo,
                         const QString& registro, platform::Currency valor)
{
    // Each field is padded again to its CTB width and the type goes in as classe()'s single digit,
    // the form the cross-check keys on.
    ctx.GravarARQ_FR_Comparativo(app::StrZero(conta.banco, 3), app::StrZero(conta.agencia, 4),
                                 app::StrZero(conta.conta, 12), conta.digito, conta.classe(),
                                 app::StrZero(fonte, 6), tipo, registro, valor);
}

void salvaTabelaTrabalho(const QString& arquivo, const std::vector<ColunaTrabalho>& colunas,
                         const std::vector<QVariantList>& linhas)
{
    platform::ClientDataSet t(arquivo);
    // Field definitions must exist before createDataSet, and each row's values follow the columns'
    // order.
    for (const ColunaTrabalho& c : colunas)
        t.fieldDefs().add(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    t.createDataSet();
    for (const QVariantList& linha : linhas)
        t.appendRecord(linha);
    // Merging the change log before saving stores the appended rows as the data set's own data
    // rather than as pending changes.
    t.mergeChangeLog();
    t.saveToFile(platform::lookupFile(platform::programDir(), arquivo));
}

} // namespace generation
