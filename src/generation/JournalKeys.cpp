/*
 * Records which court-file record caused each journal entry and answers that per entry. GravaLNC
 * appends one row per matching entry to CdsChaveLnc and keeps each entry's first key in
 * m_firstKey; create empties both and must run before the run's first GravaLNC.
 * Obter_Chave_Arquivo reads only m_firstKey.
 */
#include "generation/JournalKeys.h"

#include "generation/RunState.h"

namespace generation {

using platform::FieldType;

namespace {

constexpr int kKeyWidth = 152;

// True for empty text too; only spaces count, not tabs.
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
    m_firstKey.clear();
}

void JournalKeys::GravaLNC(const QString& VsCriterio, const QString& VsArquivo, const QString& VsTamanho)
{
    m_journal.setFiltered(false);
    m_journal.setFilter(VsCriterio);
    m_journal.setFiltered(true);
    m_journal.first();

    // Example: VsArquivo "12", VsTamanho " 20" and a 300-character line give "12" plus the line's
    // first 20 characters; a non-numeric VsTamanho gives 0 and keeps only "12".
    const QString key = (VsArquivo + m_state.VsLinha.left(VsTamanho.trimmed().toInt())).left(kKeyWidth);
    platform::Field& sequencia = m_journal.fieldByName(QStringLiteral("Sequencia"));
    while (!m_journal.eof()) {
        const int entry = sequencia.asInteger();
        m_cdsChaveLnc.append();
        m_cdsChaveLnc.fieldByName(QStringLiteral("ChaveArquivo")).setAsString(key);
        m_cdsChaveLnc.fieldByName(QStringLiteral("Sequencia")).setAsInteger(entry);
        m_cdsChaveLnc.post();
        // Later keys of the same entry are still stored in the table but never returned by
        // Obter_Chave_Arquivo.
        if (!m_firstKey.contains(entry))
            m_firstKey.insert(entry, key);
        m_journal.next();
    }
}

QString JournalKeys::Obter_Chave_Arquivo(const QString& VsSequencia) const
{
    bool ok = false;
    const int entry = VsSequencia.trimmed().toInt(&ok);
    // A sequence that is not a number gives "00", as an unknown entry does.
    if (!ok)
        return QStringLiteral("00");
    const auto found = m_firstKey.constFind(entry);
    if (found == m_firstKey.constEnd() || blank(*found))
        return QStringLiteral("00");
    return *found;
}

} // namespace generation
