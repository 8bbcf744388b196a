/*
 * Implements the pieces the procurement files share. The query texts are opened through the
 * WriterContext, and small helpers convert process numbers, lots and supplier documents.
 * firstPublications and Certificates each read a set query whose order puts the row to keep first
 * for each key, and they keep only that row. RowGroups records where each key's rows start in an
 * already ordered data set and later repositions it with seek. Queries of the month bind the
 * values from monthParams.
 */
#include "generation/monthly/ProcurementFiles.h"

#include "app/Funcoes.h"
#include "generation/RunContext.h"
#include "generation/framework/MenuPaths.h"
#include "generation/framework/WriterContext.h"
#include "platform/data/ClientDataSet.h"

namespace generation::procurement {

namespace {

// COALESCE makes a null AGRUPACAO count as "1".
constexpr WriterQuery kAgrupamento{"agrupamento",
                                   "SELECT COALESCE(AGRUPACAO, '1') AS AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1 "};

constexpr WriterQuery kEntidade{"entidade", "SELECT ENDERECO, BAIRRO, NOME, UF_CRC_CONT, CEP, FONE, CONTATO "
                                            "FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"};

// The publications of every process of the month, earliest first; a
// publication without date comes after the dated ones.
constexpr WriterQuery kPublicacoes{
    "publicacoes", "SELECT B.NUMLIC, B.DTPUB, B.TIPOPUBL FROM PUBLICLIC B "
                   "WHERE B.NUMLIC IN (SELECT D.NUMLIC FROM CADLIC D WHERE " QV_LIC_DO_MES ") "
                   "ORDER BY B.NUMLIC, B.DTPUB NULLS LAST, B.CODPUBL"};

// The certificates of the bidders and winners of the processes of the month.
constexpr WriterQuery kCertidoes{
    "certidoes",
    "SELECT K.CODIF, K.TIPOCERT_TCE, K.DOCNUMCRC, K.DATAEMICRC, K.DATAFIM FROM DESFORCRC K "
    "WHERE K.CODIF IN (SELECT B.CODIF FROM PROLIC B JOIN CADLIC D ON D.NUMLIC = B.NUMLIC WHERE " QV_LIC_DO_MES ") "
    "OR K.CODIF IN (SELECT B.CODIF FROM CADPRO_FINAL B JOIN CADLIC D ON D.NUMLIC = B.NUMLIC "
    "WHERE B.SUBEM = '1' AND " QV_LIC_DO_MES ") "
    "ORDER BY K.CODIF, K.TIPOCERT_TCE, K.DOCNUMCRC"};

// Reads the current row's column as text; column names are given as Latin-1 literals.
QString text(const platform::ClientDataSet& rows, const char* column)
{
    return rows.fieldByName(QString::fromLatin1(column)).asString();
}

QDate dateOf(const platform::ClientDataSet& rows, const char* column)
{
    const platform::Field& f = rows.fieldByName(QString::fromLatin1(column));
    // A null column gives an invalid QDate, so callers can tell a missing date from a real one.
    return f.isNull() ? QDate() : f.asDate();
}

} // namespace

// The names must match the :EMPRESA, :MES, :ANO, :INICIO and :FIM placeholders of the fragments.
SqlParams monthParams(const RunContext& run)
{
    return {{QStringLiteral("EMPRESA"), run.entity},
            {QStringLiteral("MES"), run.month},
            {QStringLiteral("ANO"), run.exercise},
            {QStringLiteral("INICIO"), run.periodStart},
            {QStringLiteral("FIM"), run.periodEnd}};
}

bool FazAgrupamentoItens(WriterContext& ctx)
{
    platform::ClientDataSet& rows = ctx.open(kAgrupamento);
    // No parameter row gives false, that is, numbering by ITEMP.
    return !rows.eof() && text(rows, "AGRUPACAO").trimmed() == u"1";
}

std::pair<ProcessKey, bool> parseProcLic(const QString& ProcLic)
{
    ProcessKey key;
    // Example: "000123/24" gives "000123" and year "2024"; "123/24" gives number "12324" and an
    // empty year, so the key is invalid and written as "0000".
    key.nroProcessoLicitatorio = app::OnlyDigit(ProcLic.left(6));
    const QString year = ProcLic.mid(7, 2);
    // QChar::isDigit also accepts non-ASCII digits; the check for code points below 128 keeps only
    // ASCII digits, which toInt can read.
    const bool valid = year.size() == 2 && year.at(0).isDigit() && year.at(1).isDigit() && year.at(0).unicode() < 128 &&
                       year.at(1).unicode() < 128;
    key.exercicioLicitacao = valid ? QString::number(2000 + year.toInt()) : QStringLiteral("0000");
    return {key, valid};
}

ProcessKey ProcessKeys::of(WriterContext& ctx, const QString& ProcLic, const QString& NumLic)
{
    auto [key, valid] = parseProcLic(ProcLic);
    // Logs at most once per NumLic for this ProcessKeys object; the key, zero year included, is
    // returned either way.
    if (!valid && !m_logged.contains(NumLic)) {
        m_logged.insert(NumLic);
        ctx.error(QStringLiteral("exercicioLicitacao"),
                  QStringLiteral("Licitação: ") + NumLic + QStringLiteral(" - O Número do Processo \"") + ProcLic +
                      QStringLiteral("\" não tem o ano nas posições 8 e 9 (NNNNNN/AA); o exercício foi gravado com zeros"),
                  menu::LicitacaoProcesso);
    }
    return key;
}

QString nroLote(const QString& LoteLic)
{
    // A lot text shorter than five characters, or blank in characters 5 to 8, gives "1".
    const QString lote = LoteLic.mid(4, 4).trimmed();
    return lote.isEmpty() ? QStringLiteral("1") : lote;
}

namespace {
int codTip(const QVariant& CODTIP)
{
    bool ok = false;
    // A null or non-numeric CODTIP gives 0, which tipoDocumento maps to "3".
    const int n = CODTIP.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

QString tipoDocumento(const QVariant& CODTIP)
{
    switch (codTip(CODTIP)) {
    case 2:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("2");
    default:
        return QStringLiteral("3");
    }
}

QString nroDocumento(const QVariant& CODTIP, const QString& INSMF, const QString& CODIF)
{
    const int tipo = codTip(CODTIP);
    // Types 1 and 2 take the digits of INSMF; any other type takes the digits of the supplier
    // code.
    return app::OnlyDigit(tipo == 1 || tipo == 2 ? INSMF : CODIF);
}

EntityAddress enderecoEntidade(WriterContext& ctx)
{
    platform::ClientDataSet& rows = ctx.open(kEntidade, {{QStringLiteral("EMPRESA"), ctx.run().entity}});
    EntityAddress a;
    // With no entity row every field stays empty.
    if (rows.eof())
        return a;
    a.Endereco = text(rows, "ENDERECO").trimmed();
    a.Bairro = text(rows, "BAIRRO").trimmed();
    a.Nome = text(rows, "NOME").trimmed();
    a.uf = text(rows, "UF_CRC_CONT").trimmed();
    a.cep = text(rows, "CEP").trimmed();
    a.fone = text(rows, "FONE").trimmed();
    a.contato = text(rows, "CONTATO").trimmed();
    return a;
}

// The rows of one key must be contiguous, since only each key's first record number and a count
// are kept.
RowGroups::RowGroups(platform::ClientDataSet& rows, const QString& keyColumn) : m_rows(rows)
{
    const platform::Field& key = rows.fieldByName(keyColumn);
    // Record numbers are counted from 1 in step with the loop; they are the values seek later
    // passes to setRecNo.
    int recNo = 1;
    for (rows.first(); !rows.eof(); rows.next(), ++recNo) {
        const auto it = m_ranges.find(key.asString());
        if (it == m_ranges.end())
            m_ranges.insert(key.asString(), {recNo, 1});
        else
            ++it->second;
    }
    // Rewinds so that a caller reading without seek starts at the first row.
    rows.first();
}

int RowGroups::seek(const QString& key)
{
    const auto it = m_ranges.constFind(key);
    if (it == m_ranges.constEnd())
        return 0;
    // The caller then reads the returned number of rows with next().
    m_rows.setRecNo(it->first);
    return it->second;
}

QHash<QString, Publication> firstPublications(WriterContext& ctx)
{
    platform::ClientDataSet& rows = ctx.open(kPublicacoes, monthParams(ctx.run()));
    QHash<QString, Publication> first;
    // Rows come ordered by NUMLIC, then DTPUB with nulls last, then CODPUBL, so the first row seen
    // for a process is the one kept.
    for (; !rows.eof(); rows.next()) {
        const QString numlic = text(rows, "NUMLIC");
        if (!first.contains(numlic))
            first.insert(numlic, {dateOf(rows, "DTPUB"), text(rows, "TIPOPUBL").trimmed()});
    }
    return first;
}

Certificates::Certificates(WriterContext& ctx)
{
    platform::ClientDataSet& rows = ctx.open(kCertidoes, monthParams(ctx.run()));
    for (; !rows.eof(); rows.next()) {
        // The key is CODIF, a bar, and the trimmed kind; of() must build it the same way.
        const QString key = text(rows, "CODIF") + u'|' + text(rows, "TIPOCERT_TCE").trimmed();
        // The first row in DOCNUMCRC order wins for each supplier and kind.
        if (!m_first.contains(key))
            m_first.insert(key, {app::OnlyDigit(text(rows, "DOCNUMCRC")), dateOf(rows, "DATAEMICRC"),
                                 dateOf(rows, "DATAFIM")});
    }
}

Certificate Certificates::of(const QString& CodIf, const char* kind) const
{
    // An unknown supplier or kind gives a default Certificate: an empty number and invalid dates.
    return m_first.value(CodIf + u'|' + QString::fromLatin1(kind));
}

} // namespace generation::procurement
