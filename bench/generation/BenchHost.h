#pragma once

#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "platform/Messages.h"

#include <cstdint>
#include <vector>

namespace bench {

// The generation window without a screen: it gives the run what the user
// would have chosen (every built file ticked) and keeps only what the
// benchmark reports (the boxes shown, the lines echoed to the SQL page). The
// "DIARIO TCE" question is closed without an answer, which lets the run go on.
class BenchHost : public generation::RunHost
{
public:
    generation::RunRequest request_;
    platform::RecordingPrompter boxes;
    std::uint64_t sqlLines = 0;
    std::uint64_t processEventsCalls = 0;

    void tickAll(generation::GenerationType type)
    {
        request_.choices.clear();
        for (const QString& item : generation::GeraDudod2016::fileChoiceItems(type))
            request_.choices.push_back(
                {item, generation::registry::writerAvailable(type, generation::registry::codeOfChoice(item))});
    }

    void clearFileList() override {}
    void addFileRow(const QString&, generation::FileStatusImage, const QString&) override {}
    void completeFileRow(const generation::FileRowCompletion&) override {}
    void setLabel(generation::RunLabel, const QString&) override {}
    void setProgressTotalParts(generation::ProgressBar, int) override {}
    void setProgressPartsComplete(generation::ProgressBar, int) override {}
    void stepProgress(generation::ProgressBar) override {}
    void clearSqlPage() override {}
    void appendSqlPage(const QStringList& lines) override { sqlLines += static_cast<std::uint64_t>(lines.size()); }
    generation::RunRequest request() const override { return request_; }
    void setEdtOrgao(const QString& text) override { request_.orgao = text; }
    void setEdtUnidade(const QString& text) override { request_.unidade = text; }
    void setConfirmEnabled(bool) override {}
    void enableControl(generation::RunControl) override {}
    void focusControl(generation::RunControl) override {}
    void chooseFolder() override {}
    void showMainPage() override {}
    void showLogPage() override {}
    void selectFirstLogRow() override {}
    generation::DiarioTceAnswer askDiarioTce(const QString&) override { return generation::DiarioTceAnswer::Fechado; }
    platform::Prompter& prompter() override { return boxes; }
    void processEvents() override { ++processEventsCalls; }
};

} // namespace bench
