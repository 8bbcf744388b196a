#pragma once

#include "platform/data/ClientDataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace generation {

struct RunState;

// The keys that link the month's journal entries to the records of the court
// files that caused them. The writers of revenue, budget alteration,
// commitment, annulment, settlement, payment order and bank transfer note,
// right after writing a record, its key against the journal entries it caused;
// the journal writer then asks, per entry, which record caused it.
// One entry of the month's journal as a criterion tests it.
struct JournalEntry
{
    int Sequencia = 0;
    QString Evento;
    QString Chave;
};

// Which journal entries a record caused: those whose operation column
// (`PKEmp`, `Receit`, `DesAld`, `OrdPgSeq`, `Conta`) holds the record's value
// (compared as text, letters in any case), and among them those that `accepts`
// takes (all of them when it is empty).
struct JournalCriterion
{
    QString column;
    QString value;
    std::function<bool(const JournalEntry&)> accepts;
};

// Parts of criteria. Events and keys are compared ignoring the case of letters.
// Entries whose event begins with `prefix` ("2.R.").
std::function<bool(const JournalEntry&)> eventStartsWith(const QString& prefix);
// Entries whose event is one of `events`.
std::function<bool(const JournalEntry&)> eventIn(const QStringList& events);
// Whether the journal key `Chave` names the settlement `pkemp`.`numsub` as a
// whole pair of numbers: "9001.3" names 9001.3, not 9001.30 nor 19001.3.
bool chaveNamesSettlement(const QString& Chave, const QString& pkemp, const QString& numsub);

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

    // Notes, for each journal entry that `criterion` selects, in the journal's
    // order, `VsArquivo` followed by the first `VsTamanho` characters of the
    // last line written. The entries are found through an index of the journal
    // by the criterion's operation column, built once per run and column, so a
    // writer that notes keys for every record reads the month's journal once.
    void GravaLNC(const JournalCriterion& criterion, const QString& VsArquivo, int VsTamanho);

    // The key noted first for the journal entry numbered `VsSequencia`, or "00"
    // when none was noted or it is blank.
    QString Obter_Chave_Arquivo(const QString& VsSequencia) const;

private:
    void note(int entry, const QString& key);
    const std::vector<int>& entriesOf(const QString& column, const QString& value);

    RunState& m_state;
    platform::ClientDataSet& m_journal;
    platform::ClientDataSet m_cdsChaveLnc;
    // The journal writer asks once per entry of the month: the first key of each
    // entry is kept by number instead of filtering the table every time.
    QHash<int, QString> m_firstKey;
    // The journal's entries in its order, read at the first structured
    // criterion of the run, and per operation column the entries of each value.
    bool m_journalRead = false;
    std::vector<JournalEntry> m_entries;
    QHash<QString, QHash<QString, std::vector<int>>> m_index;
};

} // namespace generation
