/*
 * Drives ErrorLog through a fixture that wires it to a RunState and to a HostChannel on a fake
 * host, then checks three things: the rows it keeps, the counters it writes into the state and the
 * labels it sends to the host. A call counts as a duplicate when file, item, description and the
 * error-or-warning kind all match a logged row. The line and the correction text take no part in
 * that test, and create() forgets what was seen. The kind comes from the state's Advertencia flag,
 * which each Log call clears. Saving writes the rows with their field layout, so a fresh
 * ClientDataSet can load them back.
 */
#include "generation/framework/ErrorLog.h"

#include "GenerationFixture.h"
#include "generation/RunState.h"
#include "generation/framework/HostChannel.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QTemporaryDir>

using namespace gentest;
using generation::ErrorLog;
using generation::RunState;

namespace {

const QString kRec = QStringLiteral("REC0316.TXT");
const QString kAre = QStringLiteral("ARE0316.TXT");
const QString kCampo = QStringLiteral("Código do Órgão");
const QString kMenu = QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ");

class ErrorLogTest : public ::testing::Test
{
protected:
    // m_log keeps the state and channel it is built with; both are declared before it, so they
    // already exist when it is constructed. The channel gets the host before any Log call because
    // the tests read the labels Log sends there.
    ErrorLogTest() : m_log(m_state, m_channel)
    {
        m_channel.setHost(&m_host);
        m_log.create();
    }

    void error(const QString& file, const QString& description, int line)
    {
        m_log.Log(file, kCampo, description, kMenu, line);
    }
    void warning(const QString& file, const QString& description, int line)
    {
        // Log reads this flag to write an ADVERTENCIA row instead of ERRO and clears it
        // afterwards, so it has to be set again before every warning.
        m_state.Advertencia = true;
        m_log.Log(file, kCampo, description, kMenu, line);
    }
    // The rows as "STATUS|TIPOARQUIVO|REGISTRO|DESCRICAO".
    QStringList rows()
    {
        platform::ClientDataSet& t = m_log.CdsLog();
        QStringList out;
        // Walks the table from its first row, so rows come out in the order they were logged.
        for (t.first(); !t.eof(); t.next())
            out.append(QStringList{t.fieldByName(QStringLiteral("STATUS")).asString(),
                                   t.fieldByName(QStringLiteral("TIPOARQUIVO")).asString(),
                                   t.fieldByName(QStringLiteral("REGISTRO")).asString(),
                                   t.fieldByName(QStringLiteral("DESCRICAO")).asString()}
                           .join(u'|'));
        return out;
    }
    QString label(RunLabel l) { return m_host.labels[l]; }

    FakeHost m_host;
    RunState m_state;
    generation::HostChannel m_channel;
    ErrorLog m_log;
};

} // namespace

TEST_F(ErrorLogTest, TheSameProblemOnTwoLinesIsLoggedOnceWithTheFirstLine)
{
    error(kRec, QStringLiteral("Órgão vazio"), 4);
    // Same file, item, description and kind as the call above, so no new row is added and the
    // first line, 4, is kept. ErroIgnorado counts the skipped call while ErrosGeral and QtdErros
    // stay at 1.
    error(kRec, QStringLiteral("Órgão vazio"), 9);

    EXPECT_EQ(rows(), QStringList{QStringLiteral("ERRO|REC0316.TXT|4|Órgão vazio")});
    EXPECT_EQ(m_state.ErrosGeral, 1);
    EXPECT_EQ(m_state.QtdErros, 1);
    EXPECT_EQ(m_state.ErroIgnorado, 1);
    EXPECT_EQ(label(RunLabel::LabContaErros), QStringLiteral("1 Erro Encontrado."));
    EXPECT_EQ(label(RunLabel::LabErroIgnorado), QStringLiteral("1 Erro Ignorados Duplicados."));

    error(kRec, QStringLiteral("Órgão vazio"), 12);
    // A second duplicate brings the ignored count to 2 and turns the label plural.
    EXPECT_EQ(label(RunLabel::LabErroIgnorado), QStringLiteral("2 Erros Ignorados Duplicados."));
}

TEST_F(ErrorLogTest, AnErrorAndAWarningOfTheSameProblemAreTwoRows)
{
    error(kRec, QStringLiteral("Fonte inválida"), 2);
    warning(kRec, QStringLiteral("Fonte inválida"), 3);

    EXPECT_EQ(rows(), (QStringList{QStringLiteral("ERRO|REC0316.TXT|2|Fonte inválida"),
                                   QStringLiteral("ADVERTENCIA|REC0316.TXT|3|Fonte inválida")}));
    EXPECT_EQ(m_state.ErrosGeral, 1);
    // The kind takes part in the duplicate test, so nothing is ignored and the warning counts no
    // error; TipoERRO keeps the kind of the last call.
    EXPECT_EQ(m_state.ErroIgnorado, 0);
    EXPECT_EQ(m_state.TipoERRO, QStringLiteral("ADVERTENCIA"));
}

TEST_F(ErrorLogTest, TheSameDescriptionInTwoFilesIsTwoRows)
{
    error(kRec, QStringLiteral("Conta sem fonte"), 2);
    // The file takes part in the duplicate test, so this gives two errors and the plural count
    // label.
    error(kAre, QStringLiteral("Conta sem fonte"), 2);

    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(m_state.ErrosGeral, 2);
    EXPECT_EQ(label(RunLabel::LabContaErros), QStringLiteral("2 Erros Encontrados."));
}

TEST_F(ErrorLogTest, WarningsAloneCountNoError)
{
    warning(kRec, QStringLiteral("a"), 1);
    warning(kAre, QStringLiteral("b"), 1);

    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(m_state.ErrosGeral, 0);
    EXPECT_EQ(m_state.QtdErros, 0);
    EXPECT_EQ(m_state.TipoERRO, QStringLiteral("ADVERTENCIA"));
    // With no error logged, the count label is never sent to the host.
    EXPECT_EQ(m_host.labels.count(RunLabel::LabContaErros), 0u);
}

TEST_F(ErrorLogTest, TheWarningFlagIsClearedEvenByADuplicate)
{
    warning(kRec, QStringLiteral("Histórico vazio"), 1);
    // Log clears Advertencia even when it skips the row as a duplicate.
    warning(kRec, QStringLiteral("Histórico vazio"), 2); // duplicate: ignored
    EXPECT_FALSE(m_state.Advertencia);

    // Without the flag set again, the same text is an error: a new row.
    m_log.Log(kRec, kCampo, QStringLiteral("Histórico vazio"), kMenu, 3);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("ADVERTENCIA|REC0316.TXT|1|Histórico vazio"),
                                   QStringLiteral("ERRO|REC0316.TXT|3|Histórico vazio")}));
    EXPECT_EQ(m_state.ErroIgnorado, 1);
    EXPECT_EQ(m_state.ErrosGeral, 1);
}

TEST_F(ErrorLogTest, TheItemTakesPartInTheDuplicateTestButNotTheCorrection)
{
    m_log.Log(kRec, QStringLiteral("Campo A"), QStringLiteral("vazio"), QStringLiteral("menu 1"), 1);
    m_log.Log(kRec, QStringLiteral("Campo B"), QStringLiteral("vazio"), QStringLiteral("menu 1"), 1);
    // Same file, item and description as the call above but with another correction and line, and
    // it is still ignored.
    m_log.Log(kRec, QStringLiteral("Campo B"), QStringLiteral("vazio"), QStringLiteral("menu 2"), 5);
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(m_state.ErroIgnorado, 1);
}

TEST_F(ErrorLogTest, ARowHoldsEveryFieldAndTheFileKeepsThem)
{
    error(kRec, QStringLiteral("Descrição com 'apóstrofo'"), 7);
    platform::ClientDataSet& t = m_log.CdsLog();
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ARQUIVO")).asString(), kCampo);
    EXPECT_EQ(t.fieldByName(QStringLiteral("RESOLVER")).asString(), kMenu);
    // ARQUIVO holds the item passed to Log; the file name goes to TIPOARQUIVO.
    EXPECT_EQ(t.fieldByName(QStringLiteral("DATA")).asDate(), QDate::currentDate());
    EXPECT_FALSE(t.fieldByName(QStringLiteral("HORA")).isNull());

    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/LOG_ERROS.XML");
    m_log.saveToFile(file);
    platform::ClientDataSet back;
    back.loadFromFile(file);
    EXPECT_EQ(back.fieldNames(),
              (QStringList{QStringLiteral("STATUS"), QStringLiteral("TIPOARQUIVO"), QStringLiteral("ARQUIVO"),
                           QStringLiteral("REGISTRO"), QStringLiteral("DESCRICAO"), QStringLiteral("RESOLVER"),
                           QStringLiteral("DATA"), QStringLiteral("HORA")}));
    ASSERT_EQ(back.recordCount(), 1);
    EXPECT_EQ(back.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("Descrição com 'apóstrofo'"));
    // STATUS is sized 11, which fits ADVERTENCIA exactly, and DESCRICAO holds up to 5000
    // characters.
    EXPECT_EQ(back.fieldByName(QStringLiteral("STATUS")).size(), 11);
    EXPECT_EQ(back.fieldByName(QStringLiteral("DESCRICAO")).size(), 5000);
}

TEST_F(ErrorLogTest, ANewLogForgetsTheProblemsOfTheLastRun)
{
    error(kRec, QStringLiteral("x"), 1);
    m_log.create();
    // After create() the same call is a new row, not a duplicate.
    error(kRec, QStringLiteral("x"), 1);
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(m_state.ErroIgnorado, 0);
}
