#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class ClientDataSet;
class DataProvider;
class Prompter;
namespace db {
class Connection;
}
} // namespace platform

// The fill of the pension-contribution annexes VII (own scheme, expense class
// "3.1.91.13") and VIII (general scheme, "3.1.90.13") from the settled and
// paid commitments, for the entry windows' "Preencher Valores
// Automaticamente".
namespace statements {

// For every entity asked for (one, or all when `entidade` is empty) and the
// month `mes` of the client row's year, the row ENTIDADE;MES;ANO of the
// annex's data set (`DM.CdsVII` or `DM.CdsVIII`) is edited, or inserted, with
// per category (education "EI"/"EF" of function 12, health "SD" of function 10,
// Fundeb "FM" of function 12, the other functions) and per part (budget:
// columns 1 to 4; extra-budget sheets: 5 to 8): the amount carried from the
// month before, settled, paid, and what stays unpaid for the month after.
//
// The carried amount is the month before's "Saldo Devedor p/ o Mês Seguinte"
// (column 4 or 8) when the annex has its row, else what was settled and not
// paid in that month. Each part is one query over the entities and both
// months. The rows are applied in one transaction: a row the database refuses
// rolls every row back and shows "Erro ao Gravar o Registro!"; otherwise
// "Preenchimento Automático da Entidade/Periodo: ..." is shown. True when the
// rows were saved.
bool MontaDadosAnexos(const QString& TipoAnexo, const QString& entidade, const QString& mes,
                      platform::Prompter& prompter);

// The same on a connection and provider of the caller's, writing through
// `annex` (a data set over every row of the annex's table with its update
// table set): the data module's in the program, the demo's own when it fills
// the demo database.
bool preencheAnexo(const QString& TipoAnexo, const QString& entidade, const QString& mes,
                   platform::db::Connection& conexao, platform::DataProvider& provider,
                   platform::ClientDataSet& annex, platform::Prompter& prompter);

// What a fill of a typed annex reads first, through `consulta`: the client
// row's year, the month's first and last day and its two digits (a month
// that is not 1 to 12 throws), and the entities asked for (one, or every
// entity when `entidade` is empty).
struct EscopoPreenchimento
{
    QString ano;
    QDate inicio;
    QDate fim;
    QString mes2;
    bool todas = false;
    int empresa = 0;
    QList<int> entidades;
};
EscopoPreenchimento escopoPreenchimento(platform::ClientDataSet& consulta, const QString& entidade, const QString& mes);

// What ends a fill of a typed annex: the pending rows of `annex` applied in
// one transaction (the caller's, when one is open), all or none. A refusal
// rolls back, drops the pending rows and shows "Erro ao Gravar o Registro!";
// success shows "Preenchimento Automático da Entidade/Periodo: " + entity +
// "/" + month + " Efetuado com Sucesso!". The data set is closed either way.
bool gravaPreenchimento(platform::ClientDataSet& annex, platform::db::Connection& conexao, const QString& entidade,
                        const QString& mes, platform::Prompter& prompter);

} // namespace statements
