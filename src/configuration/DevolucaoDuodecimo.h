#pragma once

#include "app/GatilhosProtecao.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class ClientDataSet;
class DataProvider;
class Currency;
} // namespace platform
namespace app {
class MainConnection;
}

// The devolutions of monthly transfers between entities (TRANSFENTIDADE rows
// with a negative value) linked to the extra-budget payment they annul at the
// origin (IDEXTRAANULADO_QV, a RATEIO_PAGAMENTO.ID) and the extra-budget
// receipt they annul at the destination (IDEXTRAANULADO_QV2, a RECEIT.NLANC),
// which the court's extra-budget annulment file reports.
namespace configuration {

// Every devolution, by key; the two links are written back by TRANSFENTIDADE.
void abrirDevolucoes(platform::ClientDataSet& ds, platform::DataProvider& provider);

// What a lookup is restricted by: the devolution it was opened for.
struct Devolucao
{
    int id = 0;
    std::optional<int> entidadeOrigem;
    std::optional<int> entidadeDestino;
    QString contaOrigem;
    QString contaDestino;
    std::optional<int> ficha;
    std::optional<QDate> data;
    double valor = 0;
};
// The devolution on the current row of `ds` (opened by abrirDevolucoes).
Devolucao devolucaoAtual(const platform::ClientDataSet& ds);

// The positive extra-budget payments of sheets not of 3211 (ID, CONTA, VALOR,
// DTLAN, DESCRICAO), newest first, of the devolution's origin entity, its
// commitment sheet and dated up to it (each when the devolution has it).
void abrirPagamentosExtra(platform::ClientDataSet& ds, platform::DataProvider& provider, const Devolucao& d);
// The positive extra-budget receipts of sheets not of 3211 (ID = NLANC, CONTA,
// VALOR, DTLAN, DESCRICAO), newest first, of the devolution's destination
// entity (when it has an origin entity), its sheet and dated up to it.
void abrirReceitasExtra(platform::ClientDataSet& ds, platform::DataProvider& provider, const Devolucao& d);

// The address of the court's guidance on the annulment file's check: key
// ORIENTACAO_AEX of section TCEQV of "TCEQVPARAM.INI", or the court's page.
QString enderecoOrientacaoAex();

// Why a movement cannot be linked to the devolution, with the court's
// guidance; nullopt when it can. Amounts compared as absolute values.
std::optional<QString> recusaPagamento(const Devolucao& d, double valor, const QString& conta,
                                       const QString& orientacao);
std::optional<QString> recusaReceita(const Devolucao& d, double valor, const QString& conta,
                                     const QString& orientacao);

// Links the movement to the devolution of that id in `ds` (a pending change).
void vincularPagamento(platform::ClientDataSet& ds, int devolucao, int idPagamento);
void vincularReceita(platform::ClientDataSet& ds, int devolucao, int nlanc);
// Delete: clears both links of the current devolution when both are set
// (pending); true when it did.
bool limparVinculos(platform::ClientDataSet& ds);

// The save of the links. The client's closing date is cleared and written
// back inside the save's own transaction, so no other user ever sees it
// cleared and a failure leaves it as it was; the two protection triggers
// that are active are switched off around the save and switched on again on
// every path, marked in the database while they are off (app::GatilhosDesligados);
// triggers that an earlier save killed midway left marked are switched on
// first. `antesDeAplicar` runs with the triggers off and the date cleared,
// `antesDeReligar` after the save's commit with the triggers still off (a
// test's failure or stop).
struct GravacaoDevolucoes
{
    bool ok = true;
    QString erro;
    // What could not switch a trigger back on; empty when all went well.
    QString falhaRestauracao;
};
GravacaoDevolucoes gravarDevolucoes(platform::ClientDataSet& ds, app::MainConnection& conexao,
                                    const std::function<void()>& antesDeAplicar = {},
                                    const std::function<void()>& antesDeReligar = {});

// The triggers the save switches off.
using app::kGatilhosProtecao;

} // namespace configuration
