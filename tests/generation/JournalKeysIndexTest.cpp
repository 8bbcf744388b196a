/*
 * Checks JournalKeys against an in-memory journal. GravaLNC takes a field, a value and an optional
 * entry predicate, and notes a key for each matching journal row. chaveNamesSettlement decides
 * whether a key text names a given commitment and sub-number. The fixture builds the journal and
 * calls create() so a key table exists, and noted() reads that table back as sequence=key strings.
 * The tests cover case-insensitive event matching, whole number pairs, journal order, rereading
 * after create() and a closed journal.
 */
#include "generation/framework/JournalKeys.h"

#include "generation/RunState.h"
#include "platform/data/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace generation;
using platform::FieldType;

namespace {

// A month's journal with the commitment 9001 committed, settled three times
// (sub-numbers 3 and 30 among them) and one settlement annulled, and the
// commitment 19001 settled once.
class JournalKeysIndex : public ::testing::Test
{
protected:
    // m_state and m_journal are declared before m_keys, so both exist when m_keys is built over
    // them.
    JournalKeysIndex() : m_keys(m_state, m_journal)
    {
        platform::FieldDefs& d = m_journal.fieldDefs();
        d.add(QStringLiteral("RECEIT"), FieldType::Integer);
        d.add(QStringLiteral("PKEMP"), FieldType::Integer);
        d.add(QStringLiteral("EVENTO"), FieldType::String, 20);
        d.add(QStringLiteral("CHAVE"), FieldType::String, 60);
        d.add(QStringLiteral("SEQUENCIA"), FieldType::Integer);
        d.add(QStringLiteral("CONTA"), FieldType::String, 12);
        m_journal.createDataSet();
        // Sequence 2's event is lower case. Sequence 5 names 9001.3 inside free text under event
        // 3.R.009, sequence 6 belongs to 19001, and sequence 7 uses event 3.R.010. The last row
        // has no commitment.
        line(9001, "2.R.001", "9001", 1);
        line(9001, "2.r.001", "9001", 2);
        line(9001, "3.R.004", "9001.3", 3);
        line(9001, "3.R.004", "9001.30", 4);
        line(9001, "3.R.009", "LIQ 9001.3 DE 10/06", 5);
        line(19001, "3.R.004", "19001.3", 6);
        line(9001, "3.R.010", "9001.3", 7);
        line(9001, "3.R.004", "9001.31", 8);
        m_journal.appendRecord({QVariant(), QVariant(), QStringLiteral("1.R.001"), QString(), 9, QString()});
        m_keys.create();
    }

    void line(int pkemp, const char* evento, const char* chave, int sequencia)
    {
        m_journal.appendRecord({QVariant(), pkemp, QString::fromLatin1(evento), QString::fromLatin1(chave), sequencia,
                                QString()});
    }

    QStringList noted() const
    {
        QStringList rows;
        // noted is const, so m_keys must be cast to reach CdsChaveLnc.
        platform::ClientDataSet& t = const_cast<JournalKeys&>(m_keys).CdsChaveLnc();
        for (t.first(); !t.eof(); t.next())
            rows << t.fieldByName(QStringLiteral("Sequencia")).asString() + u'=' +
                        t.fieldByName(QStringLiteral("ChaveArquivo")).asString().trimmed();
        return rows;
    }

    RunState m_state;
    platform::ClientDataSet m_journal{QStringLiteral("CdsGerarLnc")};
    JournalKeys m_keys;
};

TEST_F(JournalKeysIndex, ACommitmentNotesItsCommitmentEventsOnly)
{
    m_state.VsLinha = QStringLiteral("10ABCDEFGHIJ");
    // The field name PKEmp matches the column PKEMP, and eventStartsWith also accepts the
    // lower-case 2.r.001. The key is 04 plus the first 5 characters of the line, 10ABC.
    m_keys.GravaLNC({QStringLiteral("PKEmp"), QStringLiteral("9001"), eventStartsWith(QStringLiteral("2.R"))},
                    QStringLiteral("04"), 5);
    EXPECT_EQ(noted(), (QStringList{QStringLiteral("1=0410ABC"), QStringLiteral("2=0410ABC")}));
}

TEST_F(JournalKeysIndex, ASettlementMatchesItsNumberPairOnlyAsAWholePair)
{
    const QStringList settlementEvents = {QStringLiteral("3.R.004"), QStringLiteral("3.R.009")};
    const struct
    {
        const char* numsub;
        QStringList expected;
    } cases[] = {
        {"3", {QStringLiteral("3=06L"), QStringLiteral("5=06L")}},
        {"30", {QStringLiteral("4=06L")}},
        {"31", {QStringLiteral("8=06L")}},
        {"", {}}, // an annulment entered by hand names no settlement
    };
    for (const auto& c : cases) {
        // Empties the table so each case sees only its own rows.
        m_keys.create();
        // The line L is shorter than the length 76, so the key is the whole line, giving 06L.
        m_state.VsLinha = QStringLiteral("L");
        const QString numsub = QString::fromLatin1(c.numsub);
        m_keys.GravaLNC({QStringLiteral("PKEMP"), QStringLiteral("9001"),
                         [&](const JournalEntry& e) {
                             return eventIn(settlementEvents)(e) &&
                                    chaveNamesSettlement(e.Chave, QStringLiteral("9001"), numsub);
                         }},
                        QStringLiteral("06"), 76);
        EXPECT_EQ(noted(), c.expected) << "NUMSUB " << c.numsub;
    }
}

TEST_F(JournalKeysIndex, NumberPairs)
{
    // In these cases a pair counts only where no digit touches it: 19001.3 and 9001.30 do not name
    // 9001.3, while X9001.3/2016 does. A later pair in the text also counts, and a key without a
    // sub-number, or an empty sub-number, names nothing.
    const struct
    {
        const char* chave;
        const char* pkemp;
        const char* numsub;
        bool names;
    } cases[] = {
        {"9001.3", "9001", "3", true},        {"9001.30", "9001", "3", false},   {"19001.3", "9001", "3", false},
        {"X9001.3/2016", "9001", "3", true},  {"9001.3 9001.30", "9001", "30", true},
        {"9001.31;9001.3", "9001", "3", true}, {"9001", "9001", "3", false},     {"9001.3", "9001", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chaveNamesSettlement(QString::fromLatin1(c.chave), QString::fromLatin1(c.pkemp),
                                       QString::fromLatin1(c.numsub)),
                  c.names)
            << c.chave << " / " << c.pkemp << "." << c.numsub;
}

TEST_F(JournalKeysIndex, TheIndexFollowsTheJournalOrderAndANewRunReadsTheJournalAgain)
{
    m_state.VsLinha = QStringLiteral("K1");
    // With no predicate every 9001 row is noted: sequences 1 to 5, 7 and 8, seven rows in journal
    // order.
    m_keys.GravaLNC({QStringLiteral("PKEmp"), QStringLiteral("9001"), {}}, QStringLiteral("05"), 33);
    EXPECT_EQ(noted().size(), 7);
    EXPECT_EQ(noted().first(), QStringLiteral("1=05K1"));
    EXPECT_EQ(noted().last(), QStringLiteral("8=05K1"));

    // The text criterion filters the journal; the index reads all of it whatever the filter.
    m_keys.GravaLNC(QStringLiteral(" Receit = 1"), QStringLiteral("01"), QStringLiteral("15"));
    // Sequence 6 is found although the text criterion just before matched no row, since every
    // RECEIT is null.
    m_keys.GravaLNC({QStringLiteral("PKEmp"), QStringLiteral("19001"), {}}, QStringLiteral("06"), 33);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("6")), QStringLiteral("06K1"));

    // After create() the table is empty and the appended row for 555 is found, so the journal is
    // read as it now stands. Sequence 1, noted before, reads as 00.
    m_keys.create();
    m_journal.appendRecord({QVariant(), 555, QStringLiteral("2.R.001"), QString(), 10, QString()});
    m_keys.GravaLNC({QStringLiteral("PKEmp"), QStringLiteral("555"), {}}, QStringLiteral("04"), 33);
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("10")), QStringLiteral("04K1"));
    EXPECT_EQ(m_keys.Obter_Chave_Arquivo(QStringLiteral("1")), QStringLiteral("00"));
}

TEST_F(JournalKeysIndex, AClosedJournalNotesNothing)
{
    // With the journal closed there are no rows to match.
    m_journal.close();
    m_state.VsLinha = QStringLiteral("K1");
    m_keys.GravaLNC({QStringLiteral("PKEmp"), QStringLiteral("9001"), {}}, QStringLiteral("04"), 33);
    EXPECT_EQ(m_keys.CdsChaveLnc().recordCount(), 0);
}

} // namespace
