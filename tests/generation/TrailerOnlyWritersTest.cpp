/*
 * Checks the monthly writers that write only a trailer, a writer whose layout is not built, and
 * the writer registry's order and file-choice list. Before each fixture test the client is
 * inserted and the monthly run is prepared. Each case then runs one writer through the engine and
 * inspects four things: the written file, the engine's current description, the host's label, and
 * the host's last row.
 */
#include "files/FileBytes.h"
#include "GenerationFixture.h"

using namespace gentest;

namespace {

class TrailerOnlyWriters : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        insertClient();
        prepareMonthly(1, 6);
    }
};

} // namespace

TEST_F(TrailerOnlyWriters, EachFileIsOneTrailerAsWideAsItsRecords)
{
    struct Case
    {
        const char* code;
        int width;
        const char* description;
    };
    // Each width is the full record width of that file's layout, and the trailer line must fill it
    // exactly.
    const Case cases[] = {
        {"CVC", 262, "10 – Cadastro de Veículos em Situação de Consumo / Combustível"},
        {"ECL", 76, "10 – Detalhamento da Movimentação de Combustível/Lubrificante em Estoque"},
        {"DFR", 213, "10 – Detalhamento da Fonte de Recurso"},
        {"DIC", 216, "10 – Detalhamento da Dívida Consolidada"},
        {"DCL", 90, "10 – Detalhamento dos Dados Complementares à LRF"},
        {"PAR", 53, "10 – Detalhamento da Projeção Atuarial do RPPS"},
        {"AAL", 287, "10 – Detalhamento da Alteração do Órgão/Unidade"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.code) + QStringLiteral("0616.TXT");
        m_engine->runWriter(GenerationType::Balancete, QString::fromLatin1(c.code));
        // "99", then width - 8 blanks, then the six-digit sequence 000001 make a line exactly
        // width columns long before the CRLF; for CVC that is 2 + 254 + 6 = 262.
        const QByteArray expected = "99" + blanks(c.width - 8) + "000001\r\n";
        EXPECT_TRUE(sameBytes(fileBytes(m_engine->context().PathTXT + name), expected)) << c.code;
        EXPECT_EQ(m_engine->state().DescrREG, QString::fromUtf8(c.description)) << c.code;
        EXPECT_EQ(m_host.labels[RunLabel::LabRegAtu],
                  QStringLiteral("Gerando Registro ") + QString::fromUtf8(c.description))
            << c.code;
        // Guards the back() calls below: every run must add a row captioned with the file name and
        // marked empty.
        ASSERT_FALSE(m_host.rows.empty());
        EXPECT_EQ(m_host.rows.back().caption, name);
        EXPECT_EQ(m_host.rows.back().completion->image, FileStatusImage::Vazio) << c.code;
    }
}

TEST_F(TrailerOnlyWriters, AWriterWhoseLayoutIsNotBuiltWritesNothing)
{
    // BLC is ticked to show that selection alone does not make an unbuilt writer add a row or
    // write a file.
    m_host.setTicked(QStringLiteral("BLC"), true);
    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("BLC"));
    EXPECT_TRUE(m_host.rows.empty());
    EXPECT_TRUE(QDir(m_engine->context().PathTXT).entryList(QDir::Files).isEmpty());
}

TEST(WriterTable, FollowsTheRunsOrder)
{
    QStringList monthly;
    for (const generation::WriterEntry& w : generation::registry::writers(GenerationType::Balancete))
        monthly.append(w.codeText());
    // IDE, ORGAO, ISI and UOC open both generation types in the same order, and BLC closes the
    // monthly one.
    EXPECT_EQ(monthly.join(u' '), QStringLiteral("IDE ORGAO ISI UOC REC ARE AOC COB EMP ANL EOC LQD ALQ EXT AEX OPS "
                                                 "AOP RSP CON CVC ECL DFR DIC DCL PAR PCT TRB TFR AAL ABL ARP DMR DSI "
                                                 "HBL HML JGL LNC PRL RPL CTB BLC"));
    QStringList planning;
    for (const generation::WriterEntry& w : generation::registry::writers(GenerationType::Planejamento))
        planning.append(w.codeText());
    EXPECT_EQ(planning.join(u' '), QStringLiteral("IDE ORGAO ISI UOC LPP PRO AMP LDO LOC REC DSP"));

    QStringList available;
    for (const generation::WriterEntry& w : generation::registry::writers(GenerationType::Balancete))
        if (w.built())
            available.append(w.codeText());
    // Only these codes are required to be built; the test says nothing of the others.
    for (const char* code : {"IDE", "ORGAO", "ISI", "UOC", "COB", "CVC", "ECL", "DFR", "DIC", "DCL", "PAR", "AAL", "EMP", "ANL",
                             "EOC", "LQD", "ALQ"})
        EXPECT_TRUE(available.contains(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(generation::GeraDudod2016::writerAvailable(GenerationType::Balancete, QStringLiteral("BLC")));
}

TEST(WriterTable, FileChoiceItemsAreTheCodePaddedToSixAndTheDescription)
{
    const QStringList bal = generation::GeraDudod2016::fileChoiceItems(GenerationType::Balancete);
    // 41 is one item per monthly writer listed above, and 11 one per planning writer. The items
    // come sorted by code, so AAL is first, BLC sits at index 9 after AAL ABL AEX ALQ ANL AOC AOP
    // ARE ARP, and UOC is last.
    ASSERT_EQ(bal.size(), 41);
    EXPECT_EQ(bal.first(), QStringLiteral("AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE"));
    // The unbuilt BLC writer is still offered, with "(vetado)" after its description; "AAL" is
    // padded with three spaces and "ORGAO" with one, so each description starts at the seventh
    // column.
    EXPECT_EQ(bal.at(9), QStringLiteral("BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)"));
    EXPECT_EQ(bal.at(31), QStringLiteral("ORGAO - ARQUIVO DO ÓRGÃO"));
    EXPECT_EQ(bal.last(), QStringLiteral("UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS"));
    const QStringList ppa = generation::GeraDudod2016::fileChoiceItems(GenerationType::Planejamento);
    ASSERT_EQ(ppa.size(), 11);
    // LPP is at index 6 after AMP DSP IDE ISI LDO LOC.
    EXPECT_EQ(ppa.at(6), QStringLiteral("LPP   - ARQUIVO DAS LEIS DO PPA – PLANO PLURIANUAL"));
}
