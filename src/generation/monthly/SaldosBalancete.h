#pragma once

#include "platform/text/Currency.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

// The financial-balance summaries that end the bank-account file (CTB):
// record 90 gives, for the organ and unit of the run, the balances that came
// from the previous exercise and those carried to the next month, each split
// into cash, bank and linked accounts; record 91 gives the same six amounts
// per resource source. The previous exercise's balances are loaded while the
// file reads the year-start balances (AtualizarCtb90ANT, AtualizarCtb91ANT);
// the carried balances are the final balances of the file's records 11.
namespace generation {

class WriterContext;

class SaldosBalancete
{
public:
    // Adds a year-start balance of an account of type `vsTipoConta` (two
    // digits) to the organ and unit's row (CdsTempCtb3).
    void AtualizarCtb90ANT(const QString& vsOrgao, const QString& vsUnidade, platform::Currency vdSaldoInicial,
                           const QString& vsTipoConta);
    // The same on the row of the organ, unit and source (CdsTempCtb4).
    void AtualizarCtb91ANT(const QString& vsOrgao, const QString& vsUnidade, platform::Currency vdSaldoInicial,
                           const QString& vsTipoConta, const QString& vsCodFonteRecurso);
    // Adds the final balance of one account and source to both rows.
    void carryForward(const QString& orgao, const QString& unidade, const QString& fonte, const QString& tipoConta,
                      platform::Currency saldoFinal);

    // Records 90 and, under each, its records 91; none when no balance was added.
    void write(WriterContext& ctx) const;

private:
    // Cash, bank and linked amounts of the previous exercise and of the next month.
    struct Linha
    {
        QString orgao, unidade, fonte;
        std::array<platform::Currency, 3> exercAnt{};
        std::array<platform::Currency, 3> mesSeg{};
    };
    Linha& rowOf(std::vector<Linha>& table, QHash<QString, int>& index, const QString& orgao,
                 const QString& unidade, const QString& fonte);

    std::vector<Linha> m_ctb3;
    std::vector<Linha> m_ctb4;
    QHash<QString, int> m_ctb3Index;
    QHash<QString, int> m_ctb4Index;
};

} // namespace generation
