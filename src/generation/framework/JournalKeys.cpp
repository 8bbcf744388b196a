/*
 * Keeps, for each journal entry, the keys of the court records that caused it. create starts a
 * run. Each GravaLNC call after a record reads VsLinha from the run state. The structured GravaLNC
 * goes through entriesOf, which reads the journal into m_entries and indexes it per operation
 * column. Obter_Chave_Arquivo answers from m_firstKey without touching any table.
 */
#include "generation/framework/JournalKeys.h"

#include "generation/RunState.h"

namespace generation {

using platform::FieldType;

namespace {

// Every key is cut to this width so that the fixed-char ChaveArquivo field holds it whole.
constexpr int kKeyWidth = 152;

// Also true for an empty text, so an empty first key also answers "00".
bool blank(const QString& text)
{
    for (const QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

JournalKeys::JournalKeys(RunState& state, platform::ClientDataSet& journal)
    : m_state(state), m_journal(journal), m_cdsChaveLnc(QStringLiteral("CdsChaveLnc"))
{
}

void JournalKeys::create()
{
    m_cdsChaveLnc.close();
    platform::FieldDefs& defs = m_cdsChaveLnc.fieldDefs();
    defs.clear();
    defs.add(QStringLiteral("ChaveArquivo"), FieldType::FixedChar, kKeyWidth);
    defs.add(QStringLiteral("Sequencia"), FieldType::Integer);
    m_cdsChaveLnc.createDataSet();
    m_cdsChaveLnc.emptyDataSet();
    // Clearing the first keys, cache and index here makes the next structured criterion read the
    // journal again.
    m_firstKey.clear();
    m_journalRead = false;
    m_entries.clear();
    m_index.clear();
}

void JournalKeys::GravaLNC(const QString& VsCriterio, const QString& VsArquivo, const QString& VsTamanho)
{
    m_journal.setFiltered(false);
    m_journal.setFilter(VsCriterio);
    m_journal.setFiltered(true);
    m_journal.first();

    // VsTamanho is text, so " 40" gives 40, and a text that is not a number gives 0, leaving
    // VsArquivo alone as the key. For example, "07" followed by a 40-character prefix gives a
    // 42-character key.
    const QString key = (VsArquivo + m_state.VsLinha.left(VsTamanho.trimmed().toInt())).left(kKeyWidth);
    platform::Field& sequencia = m_journal.fieldByName(QStringLiteral("Sequencia"));
    while (!m_journal.eof()) {
        note(sequencia.asInteger(), key);
        m_journal.next();
    }
}

void JournalKeys::GravaLNC(const JournalCriterion& criterion, const QString& VsArquivo, int VsTamanho)
{
    const QString key = (VsArquivo + m_state.VsLinha.left(VsTamanho)).left(kKeyWidth);
    for (const int index : entriesOf(criterion.column, criterion.value)) {
        const JournalEntry& entry = m_entries[static_cast<std::size_t>(index)];
        // When accepts is empty, every indexed entry of the value is noted.
        if (!criterion.accepts || criterion.accepts(entry))
            note(entry.Sequencia, key);
    }
}

void JournalKeys::note(int entry, const QString& key)
{
    m_cdsChaveLnc.append();
    m_cdsChaveLnc.fieldByName(QStringLiteral("ChaveArquivo")).setAsString(key);
    m_cdsChaveLnc.fieldByName(QStringLiteral("Sequencia")).setAsInteger(entry);
    m_cdsChaveLnc.post();
    // Only the first key of each entry is kept for lookups, but every later key still goes into
    // CdsChaveLnc.
    if (!m_firstKey.contains(entry))
        m_firstKey.insert(entry, key);
}

const std::vector<int>& JournalKeys::entriesOf(const QString& column, const QString& value)
{
    // This shared empty result is returned by reference when the journal is closed or when the
    // value has no entries.
    static const std::vector<int> none;
    if (!m_journal.isActive())
        return none;
    const QString name = column.trimmed().toUpper();
    // m_entries is filled only on the first pass. Each later pass only adds one column's index
    // over the same positions.
    if (!m_journalRead || !m_index.contains(name)) {
        // One pass over the whole journal, whatever filter an earlier criterion left on it.
        const bool filtered = m_journal.isFiltered();
        m_journal.setFiltered(false);
        platform::Field* operation = m_journal.findField(name);
        platform::Field& sequencia = m_journal.fieldByName(QStringLiteral("Sequencia"));
        platform::Field* evento = m_journal.findField(QStringLiteral("Evento"));
        platform::Field* chave = m_journal.findField(QStringLiteral("Chave"));
        QHash<QString, std::vector<int>>& byValue = m_index[name];
        if (!m_journalRead)
            m_entries.clear();
        int position = 0;
        for (m_journal.first(); !m_journal.eof(); m_journal.next(), ++position) {
            if (!m_journalRead)
                m_entries.push_back({sequencia.asInteger(), evento ? evento->asString() : QString(),
                                     chave ? chave->asString() : QString()});
            if (operation && !operation->isNull())
                byValue[operation->asString().toUpper()].push_back(position);
        }
        m_journalRead = true;
        // Restores the earlier filtered flag so that a filter set by the text-criterion GravaLNC
        // stays in effect.
        m_journal.setFiltered(filtered);
    }
    const auto& byValue = m_index[name];
    const auto found = byValue.constFind(value.toUpper());
    return found == byValue.constEnd() ? none : *found;
}

std::function<bool(const JournalEntry&)> eventStartsWith(const QString& prefix)
{
    return [prefix](const JournalEntry& e) { return e.Evento.startsWith(prefix, Qt::CaseInsensitive); };
}

std::function<bool(const JournalEntry&)> eventIn(const QStringList& events)
{
    return [events](const JournalEntry& e) { return events.contains(e.Evento, Qt::CaseInsensitive); };
}

bool chaveNamesSettlement(const QString& Chave, const QString& pkemp, const QString& numsub)
{
    if (pkemp.isEmpty() || numsub.isEmpty())
        return false;
    const QString pair = pkemp + u'.' + numsub;
    // Every occurrence is tried. In "19001.3 9001.3", the first hit is rejected because a digit
    // comes before it, and the second is accepted.
    for (qsizetype at = Chave.indexOf(pair); at >= 0; at = Chave.indexOf(pair, at + 1)) {
        const qsizetype end = at + pair.size();
        const bool wholeBefore = at == 0 || !Chave.at(at - 1).isDigit();
        const bool wholeAfter = end >= Chave.size() || !Chave.at(end).isDigit();
        if (wholeBefore && wholeAfter)
            return true;
    }
    return false;
}

QString JournalKeys::Obter_Chave_Arquivo(const QString& VsSequencia) const
{
    bool ok = false;
    // Blanks around the number are ignored, and a sequence that is not a number answers "00".
    const int entry = VsSequencia.trimmed().toInt(&ok);
    if (!ok)
        return QStringLiteral("00");
    const auto found = m_firstKey.constFind(entry);
    if (found == m_firstKey.constEnd() || blank(*found))
        return QStringLiteral("00");
    return *found;
}

} // namespace generation
