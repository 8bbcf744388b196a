/*
 * Checks the engine's text-file framework through the FakeHost window. runWriter, and the
 * lower-level Criar_Arquivo, GravaLinha and Fechar_Arquivo calls, write a file under PathTXT while
 * the host records the file's row, progress, labels and echoed SQL. The tests pin the byte layout:
 * Windows-1252 lines ending in CR LF, a six-digit sequence and a 99 trailer. They also pin the
 * status and size shown when a file closes, and what stays on disk when a file is unticked,
 * stopped or fails. A file is built under a .tmp name and takes its real name only when closed, so
 * an abandoned or failed file leaves nothing. QuantasLin and HostChannel's throttling of window
 * messages are checked on their own.
 */
#include "files/FileBytes.h"
#include "GenerationFixture.h"
#include "generation/framework/Ret.h"
#include "platform/text/BrFormat.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

using namespace gentest;

namespace {

class FileFramework : public GenerationTest
{
protected:
    // Every test needs the client row before a run.
    void SetUp() override
    {
        GenerationTest::SetUp();
        insertClient();
    }

    // Adds one change for the entity, from (organFrom, unitFrom) to (organTo, unitTo); end may be
    // a null QVariant for a change with no end.
    void insertChange(int entity, int organFrom, int unitFrom, int organTo, int unitTo, const QDate& start,
                      const QVariant& end, const QString& justification)
    {
        m_db->execute(QStringLiteral("INSERT INTO TCEQV_ALT_ORGAO (ID, EMPRESA, ORGAO_ORI, UNID_ORI, ORGAO_DEST, "
                                     "UNID_DEST, DATA_INICIO, DATA_FIM, JUSTIFICATIVA) "
                                     "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {entity, organFrom, unitFrom, organTo, unitTo, start, end, justification});
    }

    // Full name of a file in the context's output folder, where the writers put their files.
    QString path(const QString& name) const { return m_engine->context().PathTXT + name; }
};

} // namespace

TEST_F(FileFramework, RecordsAndTrailerAreWindows1252LinesEndingInTheirSequence)
{
    // Only the first two changes reach the file. Of the others, the third starts in February, the
    // fourth has no end, the fifth ends in February and the sixth belongs to entity 2.
    insertChange(1, 1, 1, 1, 2, QDate(2016, 3, 10), QDate(2016, 4, 30), QStringLiteral("CRIAÇÃO DA UNIDADE DE OBRAS"));
    insertChange(1, 1, 2, 12, 3, QDate(2016, 3, 1), QDate(2016, 3, 31),
                 QStringLiteral("Mudança de sede\r\nlei 1/2016"));
    insertChange(1, 1, 1, 1, 3, QDate(2016, 2, 1), QDate(2016, 12, 31), QStringLiteral("começou antes"));
    insertChange(1, 1, 1, 1, 4, QDate(2016, 3, 5), QVariant(), QStringLiteral("sem fim"));
    insertChange(1, 1, 1, 1, 5, QDate(2016, 3, 5), QDate(2016, 2, 28), QStringLiteral("terminou antes"));
    insertChange(2, 2, 1, 2, 2, QDate(2016, 3, 5), QDate(2016, 3, 31), QStringLiteral("outra entidade"));
    prepareMonthly(1, 3);

    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));

    // Record 10: type, organ and unit before and after, start and end
    // "DDMMYYYY", justification of 255 (CR LF pairs removed), sequence of 6.
    const QByteArray expected = QByteArray("10010101021003201630042016") + "CRIA\xC7\xC3O DA UNIDADE DE OBRAS" +
                                blanks(228) + "000001\r\n" + QByteArray("10010212030103201631032016") +
                                "Mudan\xE7"
                                "a de sedelei 1/2016" +
                                blanks(230) + "000002\r\n" + "99" + blanks(279) + "000003\r\n";
    // Each record is 26 fixed characters, 255 of justification (27 letters and 228 blanks in the
    // first) and 6 of sequence, making 287. The trailer also makes 287: 2 + 279 + 6.
    EXPECT_TRUE(sameBytes(fileBytes(path(QStringLiteral("AAL0316.TXT"))), expected));

    ASSERT_EQ(m_host.rows.size(), 1u);
    const FakeHost::Row& row = m_host.rows.front();
    EXPECT_EQ(row.caption, QStringLiteral("AAL0316.TXT"));
    EXPECT_EQ(row.firstSubItem, QStringLiteral("BALANCETE_03"));
    ASSERT_TRUE(row.completion.has_value());
    EXPECT_EQ(row.completion->lines, QStringLiteral("3"));
    EXPECT_EQ(row.completion->date, platform::br::dateToStr(QDate::currentDate()));
    // Three lines of 289 bytes give 867, and 867 / 1024 = 0.8467, shown with three decimals and a
    // comma.
    EXPECT_EQ(row.completion->size, QStringLiteral("0,847 Kb")); // 867 bytes
    EXPECT_EQ(row.completion->status, QString());
    EXPECT_EQ(row.completion->image, FileStatusImage::Sucesso);
    EXPECT_EQ(m_host.totalParts[ProgressBar::ProgParcial], 2);
    EXPECT_EQ(m_host.partsComplete[ProgressBar::ProgParcial], 2);
    EXPECT_EQ(m_host.partsComplete[ProgressBar::ProgTotal], 1);
    EXPECT_EQ(m_host.labels[RunLabel::LabArqATU], QStringLiteral("Gerando o Arquivo \"AAL0316.TXT\" "));
    EXPECT_EQ(m_host.labels[RunLabel::LabRegAtu],
              QStringLiteral("Gerando Registro 10 – Detalhamento da Alteração do Órgão/Unidade"));
    // VsLinha keeps the last line written, here the trailer, without its CR LF.
    EXPECT_EQ(m_engine->state().VsLinha, QStringLiteral("99") + QString(279, u' ') + QStringLiteral("000003"));
}

TEST_F(FileFramework, TheQueryIsEchoedWithItsBoundValues)
{
    prepareMonthly(3, 6);
    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));

    ASSERT_GE(m_host.sql.size(), 6);
    // The echo is a blank line, a header with file name and record, another blank line, the
    // statement, then one comment line per bound parameter.
    EXPECT_EQ(m_host.sql.at(0), QStringLiteral(" "));
    EXPECT_EQ(
        m_host.sql.at(1),
        QStringLiteral("-- ############ AAL0616 - (10 – Detalhamento da Alteração do Órgão/Unidade) ############"));
    EXPECT_EQ(m_host.sql.at(2), QStringLiteral(" "));
    EXPECT_TRUE(m_host.sql.at(3).startsWith(QStringLiteral("SELECT ")));
    EXPECT_EQ(m_host.sql.at(4), QStringLiteral("-- :EMPRESA = 3"));
    // 201606 is the year and month set by prepareMonthly(3, 6).
    EXPECT_EQ(m_host.sql.at(5), QStringLiteral("-- :ANOMES = 201606"));
}

TEST_F(FileFramework, EachFilesFirstStatementIsHeadedWithItsOwnRecord)
{
    prepareMonthly(3, 6);
    m_engine->context().options.gerarPlanoConta = true;
    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));
    const qsizetype afterAal = m_host.sql.size();
    // The entry file's first statement (the entity's kind) serves its
    // record 10, not the record the file before it ended with.
    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("LNC"));
    ASSERT_GT(m_host.sql.size(), afterAal + 1);
    // afterAal indexes the blank line that opens LNC's echo, so the header sits one line after it.
    EXPECT_EQ(m_host.sql.at(afterAal + 1),
              QStringLiteral("-- ############ LNC0616 - (10 – Lançamento Contábil) ############"));
    for (qsizetype i = afterAal; i < m_host.sql.size(); ++i)
        EXPECT_FALSE(m_host.sql.at(i).contains(QStringLiteral("Alteração do Órgão"))) << m_host.sql.at(i).toStdString();
}

TEST_F(FileFramework, AnEmptyResultGivesTheTrailerAloneAndTheEmptyStatus)
{
    insertChange(1, 1, 1, 1, 2, QDate(2016, 3, 10), QDate(2016, 4, 30), QStringLiteral("de março"));
    prepareMonthly(1, 5);

    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));

    // May has no change, so the trailer alone takes sequence 000001.
    EXPECT_TRUE(sameBytes(fileBytes(path(QStringLiteral("AAL0516.TXT"))), "99" + blanks(279) + "000001\r\n"));
    ASSERT_EQ(m_host.rows.size(), 1u);
    ASSERT_TRUE(m_host.rows[0].completion.has_value());
    EXPECT_EQ(m_host.rows[0].completion->lines, QStringLiteral("1"));
    // 289 / 1024 = 0.2822, shown as 0,282.
    EXPECT_EQ(m_host.rows[0].completion->size, QStringLiteral("0,282 Kb")); // 289 bytes
    EXPECT_EQ(m_host.rows[0].completion->status, QString());
    EXPECT_EQ(m_host.rows[0].completion->image, FileStatusImage::Vazio);
}

TEST_F(FileFramework, AnIdentificationFileHasNoTrailer)
{
    prepareMonthly(1, 3);
    m_host.setTicked(QStringLiteral("IDE"), true);
    generation::RunState& s = m_engine->state();

    s.NomeARQ = QStringLiteral("IDE");
    ASSERT_TRUE(m_engine->Criar_Arquivo());
    // Seq is 1 at this point, so Ret pads it to "000001".
    m_engine->GravaLinha(QStringLiteral("10ABC") + generation::Ret(QStringLiteral("N"), QString::number(s.Seq), 6));
    // The identification file gets no 99 trailer on close.
    m_engine->Fechar_Arquivo(0);
    EXPECT_TRUE(sameBytes(fileBytes(path(QStringLiteral("IDE.TXT"))), "10ABC000001\r\n"));
    EXPECT_EQ(m_host.rows.back().completion->lines, QStringLiteral("1"));
    EXPECT_EQ(m_host.rows.back().completion->image, FileStatusImage::Sucesso);

    // Without its record the file is empty and still shows one line.
    ASSERT_TRUE(m_engine->Criar_Arquivo());
    // Closed with no line written, the file is empty, yet the row still reports one line.
    m_engine->Fechar_Arquivo(0);
    EXPECT_EQ(fileBytes(path(QStringLiteral("IDE.TXT"))), QByteArray());
    EXPECT_EQ(m_host.rows.back().completion->lines, QStringLiteral("1"));
    EXPECT_EQ(m_host.rows.back().completion->size, QStringLiteral("0,000 Kb"));
}

TEST_F(FileFramework, SizeIsInKilobytesWithThreeDecimalsAndADecimalComma)
{
    prepareMonthly(1, 3);
    m_host.setTicked(QStringLiteral("IDE"), true);
    m_engine->state().NomeARQ = QStringLiteral("IDE");
    ASSERT_TRUE(m_engine->Criar_Arquivo());
    // Each line is 1022 characters plus CR LF, 1024 bytes, so two lines make 2048 bytes, exactly
    // 2,000 Kb.
    m_engine->GravaLinha(QString(1022, u'X'));
    m_engine->GravaLinha(QString(1022, u'Y'));
    m_engine->Fechar_Arquivo(0);
    EXPECT_EQ(QFileInfo(path(QStringLiteral("IDE.TXT"))).size(), 2048);
    EXPECT_EQ(m_host.rows.back().completion->size, QStringLiteral("2,000 Kb"));
    EXPECT_EQ(m_host.rows.back().completion->lines, QStringLiteral("2"));
}

TEST_F(FileFramework, AFileTakesItsNameOnlyWithItsTrailer)
{
    prepareMonthly(1, 3);
    generation::RunState& s = m_engine->state();
    s.NomeARQ = QStringLiteral("CVC0316");
    ASSERT_TRUE(m_engine->Criar_Arquivo());
    m_engine->GravaLinha(QStringLiteral("10 ação"));
    // Seq already points past the written line, ready for the next record or the trailer.
    EXPECT_EQ(s.Seq, 2);
    EXPECT_EQ(s.QtdLinha, 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("CVC0316.TXT"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("CVC0316.TXT.tmp"))));

    // The trailer gets as many blanks between its 99 and its sequence as this argument, here 254.
    m_engine->Fechar_Arquivo(254);

    // "ação" is stored in Windows-1252, with ç as E7 and ã as E3; the trailer follows with
    // sequence 000002.
    EXPECT_TRUE(sameBytes(fileBytes(path(QStringLiteral("CVC0316.TXT"))),
                          QByteArray("10 a\xE7\xE3o\r\n") + "99" + blanks(254) + "000002\r\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("CVC0316.TXT.tmp"))));
}

TEST_F(FileFramework, StatusShowsWarningsAndErrorCounts)
{
    prepareMonthly(1, 3);
    generation::RunState& s = m_engine->state();
    struct Case
    {
        const char* name;
        int warnings;
        int errors;
        bool record;
        const char* status;
        FileStatusImage image;
    };
    // An error outranks a warning in the status. A file holding only its trailer shows the empty
    // image even when it has errors.
    const Case cases[] = {
        {"warnings only", 2, 0, true, "COM ADVERTÊNCIA!", FileStatusImage::ComAdvertencia},
        {"three errors", 0, 3, true, "3 REGISTROS COM ERROS!", FileStatusImage::ComErros},
        {"errors, trailer only", 0, 1, false, "1 REGISTROS COM ERROS!", FileStatusImage::Vazio},
        {"a warning after an error", 1, 1, true, "1 REGISTROS COM ERROS!", FileStatusImage::ComErros},
    };
    // The same name is reused, and each pass opens and closes a new file and adds a new row.
    for (const Case& c : cases) {
        s.NomeARQ = QStringLiteral("CVC0316");
        ASSERT_TRUE(m_engine->Criar_Arquivo()) << c.name;
        // Errors are logged without setting Advertencia; each warning sets it before its Log call.
        for (int i = 0; i < c.errors; ++i)
            m_engine->Log(s.Arq, QStringLiteral("Campo"), QStringLiteral("%1 erro %2").arg(c.name).arg(i),
                          QStringLiteral("Menu"), s.Seq);
        for (int i = 0; i < c.warnings; ++i) {
            s.Advertencia = true;
            m_engine->Log(s.Arq, QStringLiteral("Campo"), QStringLiteral("%1 aviso %2").arg(c.name).arg(i),
                          QStringLiteral("Menu"), s.Seq);
        }
        if (c.record)
            m_engine->GravaLinha(QStringLiteral("10"));
        m_engine->Fechar_Arquivo(254);
        const FakeHost::Row& row = m_host.rows.back();
        EXPECT_EQ(row.completion->status, QString::fromUtf8(c.status)) << c.name;
        EXPECT_EQ(row.completion->image, c.image) << c.name;
    }
}

TEST_F(FileFramework, AnUntickedFileLeavesAnOlderFileUntouched)
{
    prepareMonthly(1, 3);
    QFile old(path(QStringLiteral("AAL0316.TXT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();
    // Unticking AAL makes runWriter leave it out.
    m_host.setTicked(QStringLiteral("AAL"), false);

    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));

    EXPECT_EQ(fileBytes(path(QStringLiteral("AAL0316.TXT"))), QByteArray("antigo\r\n"));
    // Nothing of the run reaches the host: no row, no progress and no recorded statement.
    EXPECT_TRUE(m_host.rows.empty());
    EXPECT_EQ(m_host.partsComplete[ProgressBar::ProgTotal], 0);
    EXPECT_EQ(m_host.recorder.count(), 0u);
}

TEST_F(FileFramework, AnOlderFileIsReplacedWhateverTheCaseOfItsName)
{
    prepareMonthly(1, 5);
    // A lowercase name for the same file.
    QFile old(path(QStringLiteral("aal0516.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();

    m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL"));

    EXPECT_FALSE(QFile::exists(path(QStringLiteral("aal0516.txt"))));
    EXPECT_TRUE(sameBytes(fileBytes(path(QStringLiteral("AAL0516.TXT"))), "99" + blanks(279) + "000001\r\n"));
}

TEST_F(FileFramework, AfterTheStopFlagTheFileUnderWayIsAbandonedAndNoLaterFileIsCreated)
{
    prepareMonthly(1, 3);
    // "Fechar" pressed while the first file is written.
    m_host.onProcessEvents = [this] {
        if (!m_host.rows.empty())
            m_engine->state().Fechar = true;
    };
    for (const generation::WriterEntry& w : generation::registry::writers(GenerationType::Balancete))
        m_engine->runWriter(GenerationType::Balancete, w.codeText());

    // The first file of the order, the identification, was started and left
    // unfinished: nothing of it stays; no later one was started.
    ASSERT_EQ(m_host.rows.size(), 1u);
    EXPECT_EQ(m_host.rows[0].caption, QStringLiteral("IDE.TXT"));
    ASSERT_TRUE(m_host.rows[0].completion.has_value());
    EXPECT_EQ(m_host.rows[0].completion->status, QStringLiteral("INTERROMPIDO!"));
    EXPECT_EQ(m_host.rows[0].completion->image, FileStatusImage::ComErros);
    // Nothing stays in the output folder, not even the .tmp of the abandoned file.
    EXPECT_TRUE(QDir(m_engine->context().PathTXT).entryList(QDir::Files).isEmpty());
}

TEST_F(FileFramework, AWriterThatFailsLeavesNoFile)
{
    prepareMonthly(1, 3);
    // The writer's query fails: the table it reads is gone.
    m_db->execute(QStringLiteral("DROP TABLE TCEQV_ALT_ORGAO"));
    QFile old(path(QStringLiteral("AAL0316.TXT")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo\r\n");
    old.close();

    // The query's exception reaches the caller.
    EXPECT_ANY_THROW(m_engine->runWriter(GenerationType::Balancete, QStringLiteral("AAL")));

    // The older AAL0316.TXT is gone as well, and no .tmp remains.
    EXPECT_TRUE(QDir(m_engine->context().PathTXT).entryList(QDir::Files).isEmpty());
}

TEST_F(FileFramework, QuantasLinCountsTheLinesLessOne)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        int expected;
    };
    // Every line counts, including a last line without its ending, and the result is one less:
    // three lines give 2, "a\r\nb" gives 1 and an empty file gives 0.
    const Case cases[] = {
        {"empty", "", 0},
        {"one line", "a\r\n", 0},
        {"three lines", "a\r\nb\r\nc\r\n", 2},
        {"last line without its end", "a\r\nb", 1},
    };
    for (const Case& c : cases) {
        const QString file = m_output + QStringLiteral("linhas.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(m_engine->QuantasLin(file), c.expected) << c.name;
    }
}

TEST_F(FileFramework, PendingWindowMessagesRunAtMostEveryFewMilliseconds)
{
    generation::HostChannel channel;
    channel.setHost(&m_host);
    for (int i = 0; i < 10000; ++i)
        channel.processEvents();
    // 10,000 records in far less than the interval: the window works once.
    EXPECT_LE(m_host.processEventsCalls, 2);
    const int before = m_host.processEventsCalls;
    // Passing true sends each call through to the host, whatever the interval.
    channel.processEvents(true);
    channel.processEvents(true);
    EXPECT_EQ(m_host.processEventsCalls, before + 2);
}
