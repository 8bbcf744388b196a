/*
 * Keeps the organ table of one municipality in a local file and the municipality code in CADCLI.
 * The municipality code is read with codigoMunicipio, and prepararTabelaOrgaos then loads the
 * file, empties it when it holds another municipality, and seeds it from the court's list. Seeding
 * takes the type descriptions from the static tiposOrgao table. Later edits in the window reach
 * the file through salvarTabelaOrgaos. The list helpers turn municipalities and organ types into
 * combo items and parse those items back.
 */
#include "configuration/OrgaosMunicipio.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/files/FileLookup.h"

#include <QFileInfo>

namespace configuration {

using platform::ClientDataSet;

const std::vector<TipoOrgao>& tiposOrgao()
{
    // A function-local static is built once, on the first call, and the returned reference stays
    // valid for the rest of the program.
    static const std::vector<TipoOrgao> tipos = {
        {1, QStringLiteral("01 - PODER EXECUTIVO"), QStringLiteral("PODER EXECUTIVO")},
        {2, QStringLiteral("02 - PODER LEGISLATIVO"), QStringLiteral("PODER LEGISLATIVO")},
        {3, QStringLiteral("03 - FUNDEF/FUNDEB"), QStringLiteral("FUNDEF / FUNDEB")},
        {4, QStringLiteral("04 - ADM. DIRETA - FUNDO ESPECIAL"), QStringLiteral("ADM.DIRETA - FUNDO ESPECIAL")},
        {5, QStringLiteral("05 - ADM. INDIRETA - AUTARQUIA"), QStringLiteral("ADM.INDIRETA - AUTARQUIA")},
        {6, QStringLiteral("06 - ADM. INDIRETA - FUNDAÇÃO"), QStringLiteral("ADM.INDIRETA - FUNDAÇÃO")},
        {7, QStringLiteral("07 - EMPRESA PÚBLICA"), QStringLiteral("EMPRESA PÚBLICA")},
        {8, QStringLiteral("08 - SOCIEDADE DE ECONOMIA MISTA"), QStringLiteral("SOCIEDADE DE ECONOMIA MISTA")},
        {9, QStringLiteral("09 - RPPS (REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)"),
         QStringLiteral("RPPS(REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL)")},
        {10, QStringLiteral("10 - FMS - FUNDO MUNICIPAL DE SAÚDE"), QStringLiteral("FMS - FUNDO MUNICIPAL DE SAÚDE")},
        {11, QStringLiteral("11 - FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL"),
         QStringLiteral("FMAS - FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL")},
        {12, QStringLiteral("12 - FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE"),
         QStringLiteral("FMCA - FUNDO MUNICIPAL DA CRIANÇA E ADOLESCENTE")},
        {13, QStringLiteral("13 - FMH - FUNDO MUNICIPAL DE HABITAÇÃO"),
         QStringLiteral("FMH - FUNDO MUNICIPAL DE HABITAÇÃO")},
        {14, QStringLiteral("14 - FME - FUNDO MUNICIPAL DE EDUCAÇÃO"),
         QStringLiteral("FME - FUNDO MUNICIPAL DE EDUCAÇÃO")},
        {99, QStringLiteral("99 - SECRETARIA MUNICIPAL"), QStringLiteral("SECRETARIA MUNICIPAL")},
    };
    return tipos;
}

QString descricaoTipoOrgao(int codigo)
{
    // A linear search over the fifteen entries that returns the first description whose code
    // matches.
    for (const TipoOrgao& t : tiposOrgao())
        if (t.codigo == codigo)
            return t.descricao;
    return QString();
}

QString descricaoDoItemTipo(const QString& item)
{
    // Five characters is the width of "NN - " for every listed item, so "99 - SECRETARIA MUNICIPAL
    // " gives "SECRETARIA MUNICIPAL". Only trailing spaces are removed.
    QString d = item.mid(5);
    while (!d.isEmpty() && d.back().isSpace())
        d.chop(1);
    return d;
}

std::optional<int> codigoDoItemTipo(const QString& item)
{
    bool ok = false;
    // Only the text before the first " - " is parsed: "14 - FME - FUNDO..." gives 14. An item
    // without a number gives std::nullopt.
    const int codigo = item.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return codigo;
}

QString arquivoTipoOrgao(const QString& pastaDados)
{
    return platform::lookupFile(pastaDados, QStringLiteral("TIPO_ORGAO.XML"));
}

QString arquivoListaOrgaos(const QString& pastaReferencia)
{
    return platform::lookupFile(pastaReferencia, QStringLiteral("QV_municipio_orgaos.xml"));
}

void criarTabelaOrgaos(ClientDataSet& tabela)
{
    // The dataset is closed before its field definitions are replaced. createDataSet then builds
    // the empty in-memory table from them.
    tabela.close();
    platform::FieldDefs& defs = tabela.fieldDefs();
    defs.clear();
    defs.add(QStringLiteral("CodMunicipio"), platform::FieldType::Integer);
    defs.add(QStringLiteral("Municipio"), platform::FieldType::String, 100);
    defs.add(QStringLiteral("CodOrgao"), platform::FieldType::Integer);
    defs.add(QStringLiteral("Orgao"), platform::FieldType::String, 250);
    defs.add(QStringLiteral("CodTipoOrgao"), platform::FieldType::Integer);
    defs.add(QStringLiteral("TipoOrgao"), platform::FieldType::String, 250);
    tabela.createDataSet();
}

std::vector<Municipio> municipiosDaLista(ClientDataSet& lista)
{
    std::vector<Municipio> municipios;
    const platform::Field& codigo = lista.fieldByName(QStringLiteral("codMunicipio"));
    const platform::Field& nome = lista.fieldByName(QStringLiteral("Municipio"));
    // Duplicates are collapsed only between neighbouring rows, so the codes 10, 10, 20, 10 give
    // 10, 20, 10. Rows with a null code are skipped.
    for (lista.first(); !lista.eof(); lista.next()) {
        if (codigo.isNull())
            continue;
        const int c = codigo.asInteger();
        if (municipios.empty() || municipios.back().codigo != c)
            municipios.push_back({c, nome.asString().trimmed()});
    }
    // Rewinds the list so the caller's cursor is back at the start after the scan.
    lista.first();
    return municipios;
}

QString itemMunicipio(const Municipio& m)
{
    return QString::number(m.codigo) + QStringLiteral(" - ") + m.nome;
}

void prepararTabelaOrgaos(ClientDataSet& tabela, const QString& arquivo, int codMunic, ClientDataSet& lista)
{
    // Clears any file name and filter left from an earlier load, so the scan and the emptiness
    // check below see every row.
    tabela.close();
    tabela.setFileName(QString());
    tabela.setFiltered(false);
    // mudou records that the file must be written: it starts true when there is no file yet.
    bool mudou = !QFileInfo::exists(arquivo);
    if (mudou)
        criarTabelaOrgaos(tabela);
    else
        tabela.loadFromFile(arquivo);

    const platform::Field& municipio = tabela.fieldByName(QStringLiteral("CodMunicipio"));
    bool outro = false;
    // The scan stops at the first row that has a null code or another municipality's code. One
    // such row is enough to empty the whole table.
    for (tabela.first(); !tabela.eof() && !outro; tabela.next())
        outro = municipio.isNull() || municipio.asInteger() != codMunic;
    if (outro)
        tabela.emptyDataSet();

    // The table is empty when it was just created, when it was emptied above, or when the file
    // held no rows.
    if (tabela.isEmpty()) {
        mudou = true;
        const platform::Field& lc = lista.fieldByName(QStringLiteral("codMunicipio"));
        const platform::Field& ln = lista.fieldByName(QStringLiteral("Municipio"));
        const platform::Field& lo = lista.fieldByName(QStringLiteral("CodOrgao"));
        const platform::Field& lt = lista.fieldByName(QStringLiteral("Tipo"));
        const platform::Field& ltipo = lista.fieldByName(QStringLiteral("CodTipoOrgao"));
        for (lista.first(); !lista.eof(); lista.next()) {
            if (lc.isNull() || lc.asInteger() != codMunic)
                continue;
            // A null type code stays null in the table and gets an empty description.
            const QVariant tipo = ltipo.isNull() ? QVariant() : QVariant(ltipo.asInteger());
            // The values follow the field order CodMunicipio, Municipio, CodOrgao, Orgao,
            // CodTipoOrgao, TipoOrgao, and the list's Tipo column becomes Orgao.
            tabela.appendRecord({codMunic, ln.asString(), lo.isNull() ? QVariant() : QVariant(lo.asInteger()),
                                 lt.asString(), tipo,
                                 ltipo.isNull() ? QString() : descricaoTipoOrgao(ltipo.asInteger())});
        }
        lista.first();
    }
    // An existing file that already holds only this municipality is not rewritten.
    if (mudou || outro)
        salvarTabelaOrgaos(tabela, arquivo);
    tabela.first();
}

void salvarTabelaOrgaos(ClientDataSet& tabela, const QString& arquivo)
{
    // The change log is merged before the save, so the file holds the rows as they stand with no
    // pending changes.
    tabela.mergeChangeLog();
    // saveToFile writes a temporary file and renames it over the old one.
    tabela.saveToFile(arquivo);
}

bool orgaoExiste(ClientDataSet& tabela, int codOrgao)
{
    const platform::Field& codigo = tabela.fieldByName(QStringLiteral("CodOrgao"));
    const int total = tabela.recordCount();
    // Rows are read by position from 1 to recordCount with rowAt, without first/next, and the
    // value is taken at the CodOrgao field's index.
    for (int i = 1; i <= total; ++i) {
        const std::vector<QVariant> linha = tabela.rowAt(i);
        const QVariant& v = linha.at(static_cast<std::size_t>(codigo.index()));
        if (!v.isNull() && v.toInt() == codOrgao)
            return true;
    }
    return false;
}

std::optional<int> codigoMunicipio(platform::DataProvider& provider)
{
    ClientDataSet ds(QStringLiteral("CdsCliConfMunic"));
    ds.setProvider(&provider);
    ds.setCommandText(QStringLiteral("SELECT COD_MUNIC FROM CADCLI"));
    ds.open();
    // Only the first row of CADCLI is read. An empty table or a null code gives std::nullopt.
    if (ds.isEmpty() || ds.field(0).isNull())
        return std::nullopt;
    return ds.field(0).asInteger();
}

void gravarCodigoMunicipio(platform::db::Connection& conexao, int codigo)
{
    platform::db::Transaction t(conexao);
    // The UPDATE has no WHERE clause, so it sets COD_MUNIC on every CADCLI row.
    conexao.execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = ?"), {codigo});
    t.commit();
}

} // namespace configuration
