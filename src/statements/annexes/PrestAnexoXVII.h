#pragma once

#include "statements/StatementFrame.h"
#include "statements/annexes/ContratosComum.h"

#include <QHash>
#include <memory>

namespace platform {
class ClientDataSet;
}
namespace platform::report {
class MemoryTable;
}

// Annex XVII of the monthly accountability: the contracts of procurement
// processes, each with its bidders, proposals, winners and contracting parties.
namespace statements {

// The contracts: the entity condition, the contract and process ranges given,
// and the month of signature whenever no range is given; by process number.
Consulta consultaAnexoXVII(const ContextoImpressao& contexto, const Condicao& entidade, const FaixaContratos& faixa);

// The five lists under each contract, each one set query over every process
// that the contracts' query prints, keyed by process number (CHAVE).
enum class ListaXVII
{
    Habilitados,   // "Concorrentes Habilitados": NOME
    Classificados, // "Concorrentes Classificados": NOME
    Propostas,     // "Propostas / Lances": NOME
    Resultado,     // "Resultado da Licitação": CONCORRENTE, CODIGO
    Contratantes,  // "Contratantes": CODIGO, CONTRATADO, REPCONTRATANTE, REPCONTRATADO, VALOR, PRAZO, PUBLICACAO
};
Consulta consultaListaXVII(ListaXVII lista, const ContextoImpressao& contexto, const Condicao& entidade,
                           const FaixaContratos& faixa);

// The rows of a list's query by process number, in the query's order.
using ListasPorProcesso = QHash<QString, std::shared_ptr<platform::report::MemoryTable>>;
ListasPorProcesso separaPorProcesso(platform::ClientDataSet& linhas);

// The lists the layout reads, one table per list and process.
struct DadosXVII
{
    ListasPorProcesso listas[5];
};

// A4 portrait; grouped by process; per contract its block, then the five lists.
void layoutAnexoXVII(platform::report::Report& report, const ContextoImpressao& contexto, const DadosXVII& dados,
                     const FontesMoldura& fontes);

// `TFrmPrest_Anexo_XVII`'s print routine: asks for the ranges first
// ("TFSelecaoLicitacao"); without contracts, the box "Relatório sem Informação!".
void Prest_Anexo_XVII(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
