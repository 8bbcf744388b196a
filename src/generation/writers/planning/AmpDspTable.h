#pragma once

#include "platform/data/ClientDataSet.h"
#include "platform/text/Currency.h"

#include <QHash>
#include <QString>
#include <array>
#include <optional>

namespace generation {

class WriterContext;

// The key of an action of the plan, as the action file (AMP) writes it and
// the expense file (DSP) finds it: texts as queried.
struct ActionKey
{
    QString programa;
    QString orgao;
    QString unidade;
    QString funcao;
    QString subfuncao;
    QString natureza;
    QString projativ;
};

// `CdsAMP_DSP`: the actions that the action file wrote in this run, with their
// resources for the plan's four years, and its file "AMP_DSP.XML" in the data
// folder. The action file fills and saves it; the expense file loads it and
// checks each budget line against it. The mark kActionsWritten of the run
// (WriterContext::mark, `FezAMP`) tells whether the action file wrote a record
// in this run: without one both checks pass.
class AmpDspTable
{
public:
    explicit AmpDspTable(WriterContext& ctx);

    // The run's mark of an action written by the action file (`FezAMP`).
    static const QString kActionsWritten;

    // CaminhoDB("D") + "AMP_DSP.XML".
    static QString filePath();

    // Deletes the file of an earlier run and starts the table empty.
    void startEmpty();
    void append(const ActionKey& key, const std::array<platform::Currency, 4>& recursos);
    void save();
    void load();

    // True when the action file did not run in this run, or wrote the action.
    bool AMP_VERIFICA_CHAVES(const ActionKey& key);
    // Compares the budget's allocation of the action with the plan's resources
    // of the exercise year and logs a difference; false then, and false
    // without a log when the action is not in the table. `empresa` is the
    // entity of the budget line, named in the log.
    bool AMP_VERIFICA_VALOR_RECURSO(const ActionKey& key, const QString& empresa);

private:
    static QString keyFields();
    bool locate(const ActionKey& key);
    int firstYearOfPlan();
    // The budget's allocation of the action (every unit's lines), zero when it has none.
    platform::Currency allocation(const ActionKey& key);

    WriterContext& m_ctx;
    platform::ClientDataSet m_cds{QStringLiteral("CdsAMP_DSP")};
    std::optional<int> m_firstYear;
    std::optional<QHash<QString, platform::Currency>> m_allocations;
};

} // namespace generation
