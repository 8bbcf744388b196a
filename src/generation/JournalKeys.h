#pragma once

#include "platform/data/ClientDataSet.h"

#include <QHash>
#include <QString>

namespace generation {

struct RunState;

// The keys that link the month's journal entries to the records of the court
// files that caused them. The writers of revenue, budget alteration,
// commitment, annulment, settlement, payment order and bank transfer note,
// right after writing a record, its key against the journal entries it caused;
// the journal writer then asks, per entry, which record caused it.
class JournalKeys
{
public:
    // `journal` is the month's journal (DM.CdsGerarLnc); `state` gives the last
    // line written (VsLinha).
    JournalKeys(RunState& state, platform::ClientDataSet& journal);

    // The table CdsChaveLnc: ChaveArquivo (fixed text of 152: two-digit file
    // number and the record's key) and Sequencia (the journal entry).
    platform::ClientDataSet& CdsChaveLnc() { return m_cdsChaveLnc; }

    // Defines CdsChaveLnc anew and opens it empty.
    void create();

    // Filters the journal by `VsCriterio` (a filter expression on its columns)
    // and notes, for each matching entry, `VsArquivo` followed by the first
    // `VsTamanho` characters of the last line written. The filter stays on the
    // journal until the next call.
    void GravaLNC(const QString& VsCriterio, const QString& VsArquivo, const QString& VsTamanho);

    // The key noted first for the journal entry numbered `VsSequencia`, or "00"
    // when none was noted or it is blank.
    QString Obter_Chave_Arquivo(const QString& VsSequencia) const;

private:
    RunState& m_state;
    platform::ClientDataSet& m_journal;
    platform::ClientDataSet m_cdsChaveLnc;
    // The journal writer asks once per entry of the month: the first key of each
    // entry is kept by number instead of filtering the table every time.
    QHash<int, QString> m_firstKey;
};

} // namespace generation
