/*
 * Fills the pension-contribution annexes VII and VIII, and holds the scope-reading and saving
 * steps that annex XXXII's fill also uses. preencheAnexo reads the scope with escopoPreenchimento,
 * then runs three queries through one scratch data set: the annex's own closing balances of the
 * month before, then the budget part and the extra-budget part of the settlements. le turns each
 * result into a hash from entity to field values. One annex row per entity is then edited or
 * appended, with four columns per category and part, and gravaPreenchimento applies the pending
 * rows in one transaction and reports the outcome.
 */
#include "statements/MontaDadosAnexos.h"

#include "app/BaseDados.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <array>

namespace statements {

using platform::ClientDataSet;
using platform::Currency;

namespace {

// A category of insured: the columns' prefix and its conditions on the sheet
// in the budget part (with the expense class) and in the extra-budget part.
struct Categoria
{
    // Column prefix. The query's aliases are prefix + "_ANTES", "_LIQUI" and "_PAGOS", and the
    // annex's fields are prefix + "_VALOR1" to "_VALOR8".
    const char* prefixo;
    // Condition for the budget part; the query adds the expense-class filter bound to :CLASSE next
    // to it.
    const char* orcamento;
    // Condition for the extra-budget part; there the query adds DESDIS.EXTRA = 'S' instead of a
    // class filter.
    const char* extra;
};

constexpr std::array<Categoria, 4> Categorias{{
    {"ED",
     "DESDIS.FUNCAO CONTAINING '12' AND ((UPPER(DESDIS.TIPO) CONTAINING UPPER('EI')) OR "
     "(UPPER(DESDIS.TIPO) CONTAINING UPPER('EF')))",
     "((UPPER(DESDIS.TIPO) CONTAINING UPPER('EI')) OR (UPPER(DESDIS.TIPO) CONTAINING UPPER('EF')))"},
    {"SA", "DESDIS.FUNCAO CONTAINING '10' AND (UPPER(DESDIS.TIPO) CONTAINING UPPER('SD'))",
     "(UPPER(DESDIS.TIPO) CONTAINING UPPER('SD'))"},
    {"FU", "DESDIS.FUNCAO CONTAINING '12' AND (UPPER(DESDIS.TIPO) CONTAINING UPPER('FM'))",
     "(UPPER(DESDIS.TIPO) CONTAINING UPPER('FM'))"},
    {"DE", "((NOT DESDIS.FUNCAO CONTAINING '10') AND (NOT DESDIS.FUNCAO CONTAINING '12'))",
     "DESDIS.BALCO_TCE = '218810102'"},
}};

// One part's query: per entity and category what was settled and not paid in
// the month before (ANTES), settled (LIQUI) and paid (PAGOS) in the month. The
// categories may overlap, each sums on its own.
QString consultaParte(bool extra)
{
    QStringList colunas{QStringLiteral("DESDIS.EMPRESA AS EMPRESA")};
    for (const Categoria& c : Categorias) {
        const QString condicao = QString::fromLatin1(extra ? c.extra : c.orcamento);
        const QString p = QString::fromLatin1(c.prefixo);
        // The WHERE range runs from :DATAANTINI to :DATAFIM, and each CASE splits rows on
        // :DATAINI. For March, for example, the range is 1 Feb to 31 Mar: a settlement dated 20
        // Feb adds its settled-minus-paid amount to ANTES, and one dated 5 Mar adds to LIQUI and
        // PAGOS.
        colunas << QStringLiteral("SUM(CASE WHEN V.DATAE < :DATAINI AND %1 THEN V.VADEM - V.VAPAG ELSE 0 END) AS %2_ANTES")
                       .arg(condicao, p)
                << QStringLiteral("SUM(CASE WHEN V.DATAE >= :DATAINI AND %1 THEN V.VADEM ELSE 0 END) AS %2_LIQUI")
                       .arg(condicao, p)
                << QStringLiteral("SUM(CASE WHEN V.DATAE >= :DATAINI AND %1 THEN V.VAPAG ELSE 0 END) AS %2_PAGOS")
                       .arg(condicao, p);
    }
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM VIEWLIQ V "
                          "INNER JOIN DESPES DESPES ON DESPES.PKEMP = V.PKEMP "
                          "INNER JOIN DESDIS DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                          "WHERE V.DATAE BETWEEN :DATAANTINI AND :DATAFIM "
                          "AND (:TODAS = 1 OR DESDIS.EMPRESA = :EMPRESA) AND ") +
           (extra ? QStringLiteral("DESDIS.EXTRA = 'S' ")
                  : QStringLiteral("COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) CONTAINING :CLASSE ")) +
           QStringLiteral("GROUP BY DESDIS.EMPRESA");
}

// The month before's closing balances of the annex (columns 4 and 8).
QString consultaAnterior(const QString& tabela)
{
    // Only the closing columns 4 and 8 of each category are read, keyed by ENTIDADE; the caller
    // binds MES and ANO to the month before.
    QStringList colunas{QStringLiteral("ENTIDADE")};
    for (const Categoria& c : Categorias)
        colunas << QString::fromLatin1(c.prefixo) + QStringLiteral("_VALOR4")
                << QString::fromLatin1(c.prefixo) + QStringLiteral("_VALOR8");
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela +
           QStringLiteral(" WHERE MES = :MES AND ANO = :ANO AND (:TODAS = 1 OR ENTIDADE = :EMPRESA)");
}

// A null field, such as a SUM over no matching rows, reads as a default Currency, that is, zero.
Currency valor(const ClientDataSet& ds, const QString& campo)
{
    const platform::Field& f = ds.fieldByName(campo);
    return f.isNull() ? Currency() : f.asCurrency();
}

// Per entity, the values of a query's row by field name.
using Linhas = QHash<int, QHash<QString, Currency>>;

// Keys are field names upper-cased, so lookups such as "ED_LIQUI" or "ED_VALOR4" match however the
// engine cases them. If a key value repeats, its rows merge into one entry, with the later row's
// values overwriting. The data set is closed afterwards, ready for the next query.
Linhas le(ClientDataSet& ds, const QString& chave)
{
    Linhas linhas;
    for (ds.first(); !ds.eof(); ds.next()) {
        QHash<QString, Currency>& l = linhas[ds.fieldByName(chave).asInteger()];
        for (int i = 0; i < ds.fieldCount(); ++i)
            l[ds.field(i).fieldName().toUpper()] = valor(ds, ds.field(i).fieldName());
    }
    ds.close();
    return linhas;
}

void erroGravar(platform::Prompter& prompter)
{
    platform::tell(prompter, platform::MessageType::Error, QStringLiteral("Erro"),
                   QStringLiteral("Erro ao Gravar o Registro!"));
}

} // namespace

EscopoPreenchimento escopoPreenchimento(ClientDataSet& consulta, const QString& entidade, const QString& mes)
{
    // The year is MEXER of the first CADCLI row read; the month comes from the caller's text.
    EscopoPreenchimento e;
    consulta.close();
    consulta.setCommandText(QStringLiteral("SELECT MEXER FROM CADCLI"));
    consulta.open();
    e.ano = consulta.fieldByName(QStringLiteral("MEXER")).asString().trimmed();
    const int numeroMes = mes.trimmed().toInt();
    // Example: ano "2024" and mes " 3" give inicio 1 Mar 2024, fim 31 Mar 2024 (one month later,
    // minus a day) and mes2 "03". A month of 13, or non-numeric text (toInt gives 0), makes an
    // invalid date and throws; so does an empty or non-numeric year.
    e.inicio = QDate(e.ano.toInt(), numeroMes, 1);
    if (!e.inicio.isValid())
        throw platform::Error(QStringLiteral("Mês inválido: ") + mes);
    e.fim = e.inicio.addMonths(1).addDays(-1);
    e.mes2 = QStringLiteral("%1").arg(numeroMes, 2, 10, QLatin1Char('0'));
    // A blank entidade selects every entity: :TODAS = 1 in each query turns the EMPRESA filter
    // off, and empresa is still bound, as 0.
    e.todas = entidade.trimmed().isEmpty();
    e.empresa = e.todas ? 0 : entidade.trimmed().toInt();
    consulta.close();
    consulta.setCommandText(
        QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE (:TODAS = 1 OR EMPRESA = :EMPRESA) ORDER BY EMPRESA"));
    consulta.paramByName(QStringLiteral("TODAS")).setValue(e.todas ? 1 : 0);
    consulta.paramByName(QStringLiteral("EMPRESA")).setValue(e.empresa);
    consulta.open();
    for (consulta.first(); !consulta.eof(); consulta.next())
        e.entidades << consulta.fieldByName(QStringLiteral("EMPRESA")).asInteger();
    consulta.close();
    return e;
}

bool MontaDadosAnexos(const QString& TipoAnexo, const QString& entidade, const QString& mes,
                      platform::Prompter& prompter)
{
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    // Only "VII" writes through CdsVII; every other type is given CdsVIII, and preencheAnexo then
    // throws for anything but "VIII".
    return preencheAnexo(TipoAnexo, entidade, mes, dm.Conexao.connection(), dm.provider(),
                         TipoAnexo == u"VII" ? dm.CdsVII : dm.CdsVIII, prompter);
}

bool preencheAnexo(const QString& TipoAnexo, const QString& entidade, const QString& mes,
                   platform::db::Connection& conexao, platform::DataProvider& provider, ClientDataSet& annex,
                   platform::Prompter& prompter)
{
    const bool vii = TipoAnexo == u"VII";
    if (!vii && TipoAnexo != u"VIII")
        throw platform::Error(QStringLiteral("Anexo sem preenchimento automático: ") + TipoAnexo);
    const QString tabela = vii ? QStringLiteral("TCEZN_ANX_VII") : QStringLiteral("TCEZN_ANX_VIII");

    ClientDataSet consulta(QStringLiteral("CdsAux"));
    consulta.setProvider(&provider);
    const EscopoPreenchimento alvo = escopoPreenchimento(consulta, entidade, mes);
    const QString& ano = alvo.ano;
    const QDate& inicio = alvo.inicio;
    const QDate& fim = alvo.fim;
    // The month before's first day. For January, addMonths(-1) gives 1 December of the year
    // before, so the prior row's key and the ANTES window both cross the year.
    const QDate inicioAnterior = inicio.addMonths(-1);
    const QString& mes2 = alvo.mes2;
    const QList<int>& entidades = alvo.entidades;

    // Each query reuses the scratch set: it closes it, replaces the SQL, binds the listed
    // parameters by name and opens it.
    const auto abre = [&](const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
        consulta.close();
        consulta.setCommandText(sql);
        for (const auto& [nome, v] : valores)
            consulta.paramByName(nome).setValue(v);
        consulta.open();
    };
    const QList<QPair<QString, QVariant>> escopo{{QStringLiteral("TODAS"), alvo.todas ? 1 : 0},
                                                 {QStringLiteral("EMPRESA"), alvo.empresa}};

    // The month before's key: for March 2024, MES "02" and ANO "2024"; for January 2024, "12" and
    // "2023".
    abre(consultaAnterior(tabela), escopo + QList<QPair<QString, QVariant>>{
                                                {QStringLiteral("MES"), QStringLiteral("%1").arg(inicioAnterior.month(), 2, 10, QLatin1Char('0'))},
                                                {QStringLiteral("ANO"), QString::number(inicioAnterior.year())}});
    const Linhas anteriores = le(consulta, QStringLiteral("ENTIDADE"));

    const QList<QPair<QString, QVariant>> periodo{{QStringLiteral("DATAANTINI"), inicioAnterior},
                                                  {QStringLiteral("DATAINI"), inicio},
                                                  {QStringLiteral("DATAFIM"), fim}};
    abre(consultaParte(false), escopo + periodo +
                                   QList<QPair<QString, QVariant>>{
                                       {QStringLiteral("CLASSE"),
                                        vii ? QStringLiteral("3.1.91.13") : QStringLiteral("3.1.90.13")}});
    const Linhas orcamento = le(consulta, QStringLiteral("EMPRESA"));
    abre(consultaParte(true), escopo + periodo);
    const Linhas extra = le(consulta, QStringLiteral("EMPRESA"));

    annex.close();
    annex.open();
    // Every entity in scope gets a row even when no query returned it; its missing values come
    // back as defaults from value() and are written as zero.
    for (int e : entidades) {
        if (annex.locate(QStringLiteral("ENTIDADE;MES;ANO"), {e, mes2, ano}))
            annex.edit();
        else
            annex.append();
        annex.fieldByName(QStringLiteral("ENTIDADE")).setAsInteger(e);
        annex.fieldByName(QStringLiteral("MES")).setAsString(mes2);
        annex.fieldByName(QStringLiteral("ANO")).setAsString(ano);
        for (const Categoria& c : Categorias) {
            const QString p = QString::fromLatin1(c.prefixo);
            for (const bool parteExtra : {false, true}) {
                const QHash<QString, Currency> l = (parteExtra ? extra : orcamento).value(e);
                // The budget part writes columns 1 to 4 and the extra part 5 to 8. The fourth
                // column of each part (4 or 8) is the closing balance that consultaAnterior reads
                // in the next month's fill.
                const int primeira = parteExtra ? 5 : 1;
                const QString fechamento = p + QStringLiteral("_VALOR") + QString::number(primeira + 3);
                const Currency liquidado = l.value(p + QStringLiteral("_LIQUI"));
                const Currency pago = l.value(p + QStringLiteral("_PAGOS"));
                // When last month's annex row exists, its closing balance is carried, even if that
                // is zero because the field was null. Only when the row is absent is the carried
                // amount taken from ANTES.
                const Currency carregado = anteriores.contains(e) ? anteriores.value(e).value(fechamento)
                                                                  : l.value(p + QStringLiteral("_ANTES"));
                const auto coluna = [&](int n) {
                    return p + QStringLiteral("_VALOR") + QString::number(primeira + n);
                };
                annex.fieldByName(coluna(0)).setAsCurrency(carregado);
                annex.fieldByName(coluna(1)).setAsCurrency(liquidado);
                annex.fieldByName(coluna(2)).setAsCurrency(pago);
                // Closing = settled − paid + carried. Example: carried 100.00, settled 500.00,
                // paid 450.00 give 150.00, which the next month's fill carries.
                annex.fieldByName(coluna(3)).setAsCurrency(liquidado - pago + carregado);
            }
        }
        // Posting leaves the row pending in the data set; gravaPreenchimento applies all the
        // pending rows together.
        annex.post();
    }

    return gravaPreenchimento(annex, conexao, entidade, mes, prompter);
}

bool gravaPreenchimento(ClientDataSet& annex, platform::db::Connection& conexao, const QString& entidade,
                        const QString& mes, platform::Prompter& prompter)
{
    // A transaction of the caller's (the demo's filling) is the caller's to
    // end; otherwise the rows are saved in one of their own.
    const bool propria = !conexao.inTransaction();
    try {
        if (propria)
            conexao.startTransaction();
        // A positive result from applyUpdates counts as a refusal: the transaction, when this
        // function opened it, is rolled back and the pending rows are cancelled, so none of the
        // fill is kept. With no pending changes nothing is applied and the fill still reports
        // success.
        if (annex.changeCount() > 0 && annex.applyUpdates(0) > 0) {
            if (propria)
                conexao.rollback();
            annex.cancelUpdates();
            annex.close();
            erroGravar(prompter);
            return false;
        }
        if (propria)
            conexao.commit();
    } catch (const platform::Error&) {
        if (propria && conexao.inTransaction())
            conexao.rollback();
        annex.cancelUpdates();
        annex.close();
        erroGravar(prompter);
        return false;
    }
    annex.close();
    platform::tell(prompter, platform::MessageType::Information, QString(),
                   QStringLiteral("Preenchimento Automático da Entidade/Periodo: ") + entidade + u'/' + mes +
                       QStringLiteral(" Efetuado com Sucesso!"));
    return true;
}

} // namespace statements
