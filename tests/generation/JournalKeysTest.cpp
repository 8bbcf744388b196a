/*
 * Checks JournalKeys with text criteria. GravaLNC filters the journal by a criterion and adds a
 * row for each matching entry, holding the file number followed by the start of the run's line.
 * Obter_Chave_Arquivo looks a sequence up in that table and gives 00 when nothing usable is noted.
 * The fixture builds a five-row journal with case-insensitive filtering and calls create() first.
 * The tests cover truncation, short lines, repeated notes, blank keys and the filter left on the
 * journal.
 */
#include "generation/framework/JournalKeys.h"

#include "generation/RunState.h"
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

using generation::JournalKeys;
using generation::RunState;
using platform::FieldType;

namespace {

// The month's journal as the run opens it: one row per journal line.
class JournalKeysTest : public ::testing::Test
{
protected:
    JournalKeysTest() : m_keys(m_state, m_journal)
    {
        platform::FieldDefs& d = m_journal.fieldDefs();
        d.add(QStringLiteral("RECEIT"), FieldType::Integer);
        d.add(QStringLiteral("PKEMP"), FieldType::Integer);
        d.add(QStringLiteral("EVENTO"), FieldType::String, 20);
        d.add(QStringLiteral("SEQUENCIA"), FieldType::Integer);
        d.add(QStringLiteral("CONTA"), FieldType::String, 12);
        m_journal.createDataSet();
        platform::FilterOptions options;
        options.caseInsensitive = true;
        // Case-insensitive filtering lets the criterion 3.r.058 match the event 3.R.058.
        m_journal.setFilterOptions(options);
        // Sequences 1 and 2 have RECEIT 7 and sequence 3 has RECEIT 8. Sequences 4 and 5 have
        // event 3.R.058, with accounts 1002 and 2002.
        line(7, QVariant(), QStringLiteral("1.R.001"), 1, QString());
        line(7, QVariant(), QStringLiteral("1.R.001"), 2, QString());
        line(8, QVariant(), QStringLiteral("1.R.001"), 3, QString());
        line(QVariant(), QVariant(), QStringLiteral("3.R.058"), 4, QStringLiteral("1002"));
        line(QVariant(), QVariant(), QStringLiteral("3.R.058"), 5, QStringLiteral("2002"));
        m_keys.create();
    }

    void line(const QVariant& receit, const QVariant& pkemp, const QString& evento, int sequencia, const QString& conta)
    {
        m_journal.appendRecord({receit, pkemp, evento, sequencia, conta});
    }

    RunState m_state;
    platform::ClientDataSet m_journal{QStringLiteral("CdsGerarLnc")};
    JournalKeys m_keys;
};

} // namespace

TEST_F(JournalKeysTest, EachMatchingEntryGetsTheFileNumberAndTheStartOfTheLine)
{
    m_state.VsLinha = QStringLiteral("10010100111202000000000123456");
    m_keys.GravaLNC(QStringLiteral(" Receit = '7'"), QStringLiteral("01"), QStringLiteral("15"));

    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 2);
    // The key is 01 plus the line's first 15 characters, 100101001112020. Sequence 3 has RECEIT 8,
    // so it reads as 00.
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("01100101001112020"));
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("2")), QStringLiteral("01100101001112020"));
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("3")), QStringLiteral("00"));
}

TEST_F(JournalKeysTest, ACriterionMatchingNoEntryAddsNoRow)
{
    m_state.VsLinha = QStringLiteral("10ABC");
    m_keys.GravaLNC(QStringLiteral(" Receit = '99'"), QStringLiteral("01"), QStringLiteral("15"));
    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 0);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("00"));
}

TEST_F(JournalKeysTest, ALineShorterThanTheKeyGivesTheWholeLine)
{
    m_state.VsLinha = QStringLiteral("10SHORT");
    m_keys.GravaLNC(QStringLiteral(" Conta   = '1002' and Evento = '3.r.058' "), QStringLiteral("15"),
                    QStringLiteral("58"));
    // The 7-character line is shorter than the length 58, so the whole line follows 15. Sequence 5
    // fails the Conta part of the criterion.
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("4")), QStringLiteral("1510SHORT"));
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("5")), QStringLiteral("00"));
}

TEST_F(JournalKeysTest, AnEntryNotedByTwoRecordsKeepsTheFirstKey)
{
    m_state.VsLinha = QStringLiteral("10PRIMEIRO");
    m_keys.GravaLNC(QStringLiteral(" Receit = '8'"), QStringLiteral("01"), QStringLiteral("15"));
    m_state.VsLinha = QStringLiteral("10SEGUNDO");
    m_keys.GravaLNC(QStringLiteral(" Sequencia = 3"), QStringLiteral("10"), QStringLiteral("60"));

    // Both calls add a row for sequence 3, and the lookup returns the row added first.
    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 2);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("3")), QStringLiteral("0110PRIMEIRO"));
}

TEST_F(JournalKeysTest, ABlankKeyReadsAsNone)
{
    m_state.VsLinha.clear();
    m_keys.GravaLNC(QStringLiteral(" Receit = '8'"), QStringLiteral("  "), QStringLiteral("15"));
    // A blank file number with an empty line still adds a row, yet the lookup gives 00, as for an
    // unnoted sequence.
    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 1);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("3")), QStringLiteral("00"));
}

TEST_F(JournalKeysTest, TheFilterStaysOnTheJournalAndANewTableStartsEmpty)
{
    m_state.VsLinha = QStringLiteral("10X");
    m_keys.GravaLNC(QStringLiteral(" Receit = '7'"), QStringLiteral("01"), QStringLiteral("15"));
    // GravaLNC leaves its filter on the journal, so only the two RECEIT 7 rows stay visible.
    EXPECT_TRUE(m_journal.isFiltered());
    EXPECT_EQ(m_journal.recordCount(), 2);

    // create() gives an empty table whose ChaveArquivo field is 152 characters wide.
    m_keys.create();
    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 0);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("00"));
    EXPECT_EQ(m_keys.CdsChaveLnc().fieldByName(QStringLiteral("ChaveArquivo")).size(), 152);
}
