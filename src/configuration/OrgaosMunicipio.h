#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class ClientDataSet;
class DataProvider;
} // namespace platform
namespace platform::db {
class Connection;
}

// The municipality's court code (CADCLI.COD_MUNIC) and the organ table
// "TIPO_ORGAO.XML" of the data folder: the organs of that municipality with
// their court codes and organ types, seeded from the court's list of every
// municipality's organs ("QV_municipio_orgaos.xml" of the reference folder).
// A run checks each entity's organ against this table.
namespace configuration {

// One organ type: its code, the item of the window's list and the
// description the seeding writes.
struct TipoOrgao
{
    int codigo;
    QString item;
    QString descricao;
};
// The fifteen types in the order of the list.
const std::vector<TipoOrgao>& tiposOrgao();
// The seeding description of a type code; "" for a code not listed.
QString descricaoTipoOrgao(int codigo);
// The type of a list item: its description from the sixth character, trimmed,
// and its code (the number before " - ").
QString descricaoDoItemTipo(const QString& item);
std::optional<int> codigoDoItemTipo(const QString& item);

// The files: the organ table of the data folder and the court's list of the
// reference folder, found ignoring case.
QString arquivoTipoOrgao(const QString& pastaDados);
QString arquivoListaOrgaos(const QString& pastaReferencia);

// An empty organ table with its six fields (CodMunicipio, Municipio,
// CodOrgao, Orgao, CodTipoOrgao, TipoOrgao).
void criarTabelaOrgaos(platform::ClientDataSet& tabela);

// The municipalities of the court's list, in its order (a code is listed when
// it differs from the one before).
struct Municipio
{
    int codigo = 0;
    QString nome;
};
std::vector<Municipio> municipiosDaLista(platform::ClientDataSet& lista);
// The item of the municipality list: code, " - ", name.
QString itemMunicipio(const Municipio& m);

// Loads the organ table of the municipality `codMunic` into `tabela`: the file
// when it exists (created empty otherwise); a table holding a row of another
// municipality is emptied; an empty table is seeded with that municipality's
// organs of the court's list and saved. The table stays unfiltered.
void prepararTabelaOrgaos(platform::ClientDataSet& tabela, const QString& arquivo, int codMunic,
                          platform::ClientDataSet& lista);
// Writes the whole table (change log merged) over `arquivo`; the file is
// replaced only when written whole, so a failed write leaves the old table.
void salvarTabelaOrgaos(platform::ClientDataSet& tabela, const QString& arquivo);

// Whether the table holds an organ of that code, for any municipality.
bool orgaoExiste(platform::ClientDataSet& tabela, int codOrgao);

// CADCLI.COD_MUNIC; std::nullopt when empty.
std::optional<int> codigoMunicipio(platform::DataProvider& provider);
// Stores the municipality code in one transaction of its own on `conexao`
// (rolled back on failure, which throws).
void gravarCodigoMunicipio(platform::db::Connection& conexao, int codigo);

} // namespace configuration
