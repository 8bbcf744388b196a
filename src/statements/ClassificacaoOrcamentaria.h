#pragma once

#include "statements/Condicoes.h"

#include <QString>
#include <vector>

// The thirteen tables of the budget classification that the classification
// lookup searches: which table a kind reads, how a typed code splits into the
// table's key columns and the order of the rows; and the queries of a typed
// code or name, with every typed value bound.
namespace statements {

// A key column compared with the part of the code at `inicio` (1-based),
// `tamanho` characters long; 0 takes the whole code.
struct ParteCodigo
{
    const char* coluna;
    int inicio = 1;
    int tamanho = 0;
};

struct TipoClassificacao
{
    int tipo;
    const char* tabela;
    std::vector<ParteCodigo> partes;
    // " order by poder, orgao, unidade"
    const char* ordem;
};

// Kinds 1 (powers) to 13 (economic categories); nullptr for any other number.
const TipoClassificacao* tipoClassificacao(int tipo);

// `PESQUISA`: the name condition on `coluna` for a text cut at every
// semicolon into words: the first word must start the name, every further
// word appear in it, in capitals, each " (Upper(coluna) like :W1)" joined by
// " AND ". "PREF;SAUDE" keeps the names that start with PREF and contain
// SAUDE; a last empty word matches every name.
Condicao PESQUISA(const QString& coluna, const QString& texto);

// The rows whose key columns start with the typed code's parts: the code's
// blanks become "_" (any one character), then each part is cut from it by
// position and compared with LIKE part + "%".
Consulta consultaPorCodigo(const TipoClassificacao& tipo, const QString& codigo);

// The rows whose NOME matches the text (upper-cased, trimmed) by PESQUISA.
Consulta consultaPorNome(const TipoClassificacao& tipo, const QString& nome);

} // namespace statements
