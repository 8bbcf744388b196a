/*
 * Exercises the cross-check that compares, per bank account, source and direction, the amounts the
 * writers record in a table with the bank-account file's own. The fixture prepares a monthly run
 * of entity 1 for June and hands a FonteRecursoComparativo to the engine. Amounts then go through
 * GravarARQ_FR_Comparativo into the engine's CdsFR table, which is saved as FONTES_RECURSOS.XML in
 * the output folder. The tests reload that file filtered to rows marked ERRO and compare rows
 * rendered as text. Batches defer both the file write and the table's notifications until the
 * outermost batch ends.
 */
#include "generation/FonteRecursoComparativo.h"

#include "ChecksFixture.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

namespace {

using checkstest::ChecksTest;
using generation::CrossCheckBatch;
using generation::FonteRecursoComparativo;
using generation::GravarARQ_FR_Comparativo;
using platform::Currency;

Currency reais(const char* text)
{
    // Amounts use a decimal comma, as in "1500,00". The parsed optional is dereferenced as is, so
    // each text given here must parse.
    return *Currency::parse(QString::fromLatin1(text));
}

class Comparativo : public ChecksTest
{
protected:
    void SetUp() override
    {
        ChecksTest::SetUp();
        prepareMonthly(1, 6);
        // The engine takes ownership of the cross-check; the raw pointer kept here stays usable
        // for as long as the engine does.
        auto comparativo = std::make_unique<FonteRecursoComparativo>(*m_engine);
        m_comparativo = comparativo.get();
        m_engine->setCrossCheckSetup(std::move(comparativo));
        // The file sits at the root of the output folder, not in the run's BALANCETE/ folder; the
        // first test checks both places.
        m_arquivo = m_output + QStringLiteral("FONTES_RECURSOS.XML");
    }

    // One amount of a file for the bank account 001/1234/000000012345-6 of class 1.
    void grava(const char* fonte, const char* tipo, const char* registro, const char* valor)
    {
        GravarARQ_FR_Comparativo(*m_engine, QStringLiteral("001"), QStringLiteral("1234"),
                                 QStringLiteral("000000012345"), QStringLiteral("6"), QStringLiteral("1"),
                                 QString::fromLatin1(fonte), QString::fromLatin1(tipo), QString::fromLatin1(registro),
                                 reais(valor));
    }

    // The file as the run reloads it at its end, on the page "Erros dos Saldos".
    QStringList errosDosSaldos()
    {
        // A separate dataset loads the file from disk, so the check sees what was saved, not the
        // engine's table in memory.
        platform::ClientDataSet cds(QStringLiteral("CdsFR"));
        cds.loadFromFile(m_arquivo);
        cds.setFilter(QStringLiteral("ERRO = 'ERRO'"));
        cds.setFiltered(true);
        return rowsOf(cds);
    }

    static QStringList rowsOf(platform::ClientDataSet& cds)
    {
        QStringList rows;
        for (cds.first(); !cds.eof(); cds.next()) {
            QStringList values;
            for (int i = 0; i < cds.fieldCount(); ++i) {
                const platform::Field& f = cds.field(i);
                // A null currency column prints "-". Other currency columns go through textoValor,
                // so 1000 prints "1.000,00". Text columns print as stored, which leaves a trailing
                // space when ERRO is empty.
                if (f.dataType() != platform::FieldType::Currency)
                    values.append(f.asString());
                else
                    values.append(f.isNull() ? QStringLiteral("-")
                                             : FonteRecursoComparativo::textoValor(f.asCurrency()));
            }
            rows.append(values.join(u' '));
        }
        return rows;
    }

    FonteRecursoComparativo* m_comparativo = nullptr;
    QString m_arquivo;
};

TEST_F(Comparativo, TheRowWhoseBankAccountFileDisagreesIsTheOneShown)
{
    m_engine->state().Fechar = false;
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    ASSERT_TRUE(QFileInfo::exists(m_arquivo));
    EXPECT_FALSE(QFileInfo::exists(m_output + QStringLiteral("BALANCETE/FONTES_RECURSOS.XML")));
    EXPECT_TRUE(errosDosSaldos().isEmpty());

    // Source 100000 agrees (1500 against 1500) and stays out of the errors. Source 114008 has
    // 320,40 in REC against 300,40 in CTB, so only it is marked.
    grava("100000", "ENT", "REC", "1500,00");
    grava("100000", "ENT", "CTB", "1500,00");
    grava("114008", "ENT", "REC", "320,40");
    grava("114008", "ENT", "CTB", "300,40");

    EXPECT_EQ(errosDosSaldos(),
              QStringList(QStringLiteral("001 1234 000000012345 6 1 ENT 114008 300,40 - - - - 320,40 - - - ERRO")));
}

TEST_F(Comparativo, ColumnsAccumulateAndTheVerdictFollowsTheDirection)
{
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    // Exit: payment orders count, their annulments do not.
    grava("100000", "SAI", "OPS", "100,00");
    grava("100000", "SAI", "OPS", "50,00");
    grava("100000", "SAI", "AOP", "7,00");
    grava("100000", "SAI", "TRB", "25,00");
    grava("100000", "SAI", "CTB", "175,00");
    // Entry: annulments of payment orders count, the orders do not.
    grava("100000", "ENT", "AOP", "7,00");
    grava("100000", "ENT", "OPS", "9,00");
    grava("100000", "ENT", "EXT", "1000,00");
    grava("100000", "ENT", "ARE", "-10,00");
    grava("100000", "ENT", "CTB", "997,00");
    // Amounts that differ beyond the second decimal are equal.
    grava("102000", "ENT", "TFR", "10,0049");
    grava("102000", "ENT", "CTB", "10,0001");

    platform::ClientDataSet& cds = m_engine->CdsFR();
    EXPECT_EQ(rowsOf(cds),
              (QStringList{
                  QStringLiteral("001 1234 000000012345 6 1 SAI 100000 175,00 - 7,00 - - - - 25,00 150,00 "),
                  QStringLiteral("001 1234 000000012345 6 1 ENT 100000 997,00 - 7,00 -10,00 1.000,00 - - - "
                                 "9,00 "),
                  QStringLiteral("001 1234 000000012345 6 1 ENT 102000 10,00 - - - - - 10,00 - - "),
              }));
    EXPECT_TRUE(errosDosSaldos().isEmpty());
}

TEST_F(Comparativo, ARowTheBankAccountFileNeverReachesKeepsItsError)
{
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    // A zero amount with no CTB counterpart is not an error. A 0,01 on exit with CTB still null is
    // one.
    grava("100000", "ENT", "REC", "0,00");
    EXPECT_TRUE(errosDosSaldos().isEmpty());
    grava("100000", "SAI", "REC", "0,01");
    EXPECT_EQ(errosDosSaldos(),
              QStringList(QStringLiteral("001 1234 000000012345 6 1 SAI 100000 - - - - - 0,01 - - - ERRO")));
}

TEST_F(Comparativo, ABatchWritesTheFileOnceWhenItEnds)
{
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    {
        // The inner batch ends without writing. Inside the outer batch, the file still shows no
        // errors although REC 5 and CTB 4 differ.
        CrossCheckBatch batch(*m_engine);
        grava("100000", "ENT", "REC", "5,00");
        {
            CrossCheckBatch inner(*m_engine);
            grava("100000", "ENT", "CTB", "4,00");
        }
        EXPECT_TRUE(errosDosSaldos().isEmpty());
    }
    // The outer batch's end writes the file with the one mismatch. The later CTB 1,00 adds to the
    // 4,00, and outside a batch the file is rewritten at once with none.
    EXPECT_EQ(errosDosSaldos().size(), 1);
    grava("100000", "ENT", "CTB", "1,00");
    EXPECT_TRUE(errosDosSaldos().isEmpty());
}

// A view of the table (the window's grid) hears nothing while a writer adds
// its amounts, then once, with every row there to show.
TEST_F(Comparativo, ABatchTellsTheViewsOfTheTableOnceWhenItEnds)
{
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    platform::ClientDataSet& cds = m_engine->CdsFR();
    std::vector<platform::DataSetEvent> heard;
    const int listener = cds.addListener([&heard](platform::DataSetEvent e) { heard.push_back(e); });
    {
        CrossCheckBatch batch(*m_engine);
        grava("100000", "ENT", "REC", "5,00");
        grava("100000", "ENT", "CTB", "5,00");
        grava("100000", "SAI", "OPS", "2,00");
        {
            CrossCheckBatch inner(*m_engine);
            grava("100000", "SAI", "CTB", "2,00");
        }
        EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(heard, std::vector<platform::DataSetEvent>{platform::DataSetEvent::LayoutChanged});
    // The two rows are 100000 on entry and 100000 on exit, each already holding all its amounts.
    EXPECT_EQ(cds.recordCount(), 2);
    // Outside a batch each amount is told at once, as before.
    heard.clear();
    grava("100000", "SAI", "OPS", "1,00");
    EXPECT_FALSE(heard.empty());
    // The listener captures the local vector by reference, so it is removed before the vector goes
    // out of scope.
    cds.removeListener(listener);
}

TEST_F(Comparativo, NothingIsKeptUnlessTheWholeReturnIsTicked)
{
    QFile old(m_arquivo);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    // Unticking "CVC" turns the cross-check off for the run. The earlier file keeps its bytes, and
    // the table is never opened.
    m_host.setTicked(QStringLiteral("CVC"), false);
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    grava("100000", "ENT", "REC", "5,00");
    QFile file(m_arquivo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("anterior"));
    EXPECT_FALSE(m_engine->CdsFR().isActive());
}

TEST_F(Comparativo, ANewRunStartsFromAnEmptyFile)
{
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    grava("100000", "ENT", "REC", "5,00");
    ASSERT_EQ(errosDosSaldos().size(), 1);
    // A second creation starts from an empty table and file. The earlier 5,00 in REC is no longer
    // there to mismatch.
    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);
    EXPECT_TRUE(errosDosSaldos().isEmpty());
    EXPECT_EQ(m_engine->CdsFR().recordCount(), 0);
}

// The cross-check's file lies in the output folder, which no run's start
// cleans: the temporary a save of it killed midway left goes when the file is
// next written; the user's copies stay.
TEST_F(Comparativo, TheFileLosesTheTemporaryOfAKilledSaveAndKeepsTheUsersCopies)
{
    // The leftover has the file's name behind a leading dot with a ".gravacao-" suffix. The copies
    // share the name plus other suffixes and must survive.
    const QString leftover = m_output + QStringLiteral(".FONTES_RECURSOS.XML.gravacao-aB3dE9");
    const QStringList copies{m_output + QStringLiteral("FONTES_RECURSOS.XML.antigo"),
                             m_output + QStringLiteral("FONTES_RECURSOS.XML.x1Y2z3")};
    for (const QString& path : copies + QStringList{leftover}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml");
    }

    m_comparativo->CriarARQ_FR_Comparativo(*m_engine);

    EXPECT_TRUE(QFileInfo::exists(m_arquivo));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    for (const QString& path : copies) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(file.readAll(), QByteArray("<?xml")) << path.toStdString();
    }
}

TEST_F(Comparativo, WithoutTheCrossCheckInstalledWritersChangeNothing)
{
    // With no cross-check installed, of() finds nothing and the writer's amount leaves no file
    // behind.
    m_engine->setCrossCheckSetup(nullptr);
    EXPECT_EQ(FonteRecursoComparativo::of(*m_engine), nullptr);
    grava("100000", "ENT", "REC", "5,00");
    EXPECT_FALSE(QFileInfo::exists(m_arquivo));
}

} // namespace
