#include "files/FileBytes.h"
#include "GenerationFixture.h"
#include "app/uAppException.h"
#include "demo/DemoData.h"
#include "demo/TipoOrgao.h"
#include "generation/RunHooks.h"
#include "generation/WriterRegistry.h"
#include "generation/TceqvParam.h"
#include "generation/FonteRecursoComparativo.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/DatabaseError.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace gentest;
using generation::GeraDudod2016;

namespace {

const QString kSucesso = QStringLiteral("Arquivos Gerados com Sucesso!");
const QString kInterrompida = QStringLiteral(
    "Geração interrompida pelo usuário!\r\rNenhum arquivo foi compactado e o arquivo compactado anterior foi mantido.");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// The corrections of the run, counted.
class RecordingCorrections : public generation::DatabaseCorrections
{
public:
    int calls = 0;
    void FazAjustes(GeraDudod2016&) override { ++calls; }
};
// The files of every built monthly writer, by name, as June's run writes them.
generation::RunContext june()
{
    generation::RunContext c;
    c.type = GenerationType::Balancete;
    c.Exerc = QStringLiteral("2016");
    c.MesAno = QStringLiteral("0616");
    return c;
}

QStringList writtenFiles()
{
    QStringList names;
    for (const generation::WriterEntry& entry : generation::registry::writers(GenerationType::Balancete))
        if (entry.built())
            names.append(entry.fileName(june()) + QStringLiteral(".TXT"));
    names.sort();
    return names;
}
const QStringList kWritten = writtenFiles();

// The first of them in the run's order.
QString firstWrittenFile()
{
    for (const generation::WriterEntry& entry : generation::registry::writers(GenerationType::Balancete))
        if (entry.built())
            return entry.fileName(june()) + QStringLiteral(".TXT");
    return QString();
}

// The checks that later plug into the run, scripted.
class ScriptedChecks : public generation::ConfigurationChecks
{
public:
    bool first = true;
    bool second = true;
    bool payments = true;
    QString sourceError;
    bool stopHere = false;
    QDate paymentStart;
    QDate paymentEnd;
    QStringList calls;

    bool firstGroup(GeraDudod2016&) override
    {
        calls.append(QStringLiteral("first"));
        return first;
    }
    bool secondGroup(GeraDudod2016&) override
    {
        calls.append(QStringLiteral("second"));
        return second;
    }
    void sourceChecks(GeraDudod2016& run) override
    {
        calls.append(QStringLiteral("sources"));
        // "Fechar" pressed while the checks run.
        if (stopHere)
            run.state().Fechar = true;
        if (!sourceError.isEmpty())
            run.Log(QStringLiteral("FonteDeRecurso"), QStringLiteral("ORCAMENTO X DISPONIVEL"), sourceError,
                    QStringLiteral("Efetue a manutenção"), 0);
    }
    void bankAccountChecks(GeraDudod2016& run) override
    {
        calls.append(QStringLiteral("accounts ") + run.context().ContaTce);
    }
    bool paymentChecks(GeraDudod2016&, const QDate& start, const QDate& end) override
    {
        calls.append(QStringLiteral("payments"));
        paymentStart = start;
        paymentEnd = end;
        return payments;
    }
};

// Looks at the month's journal when the run has opened it, just before the writers.
class JournalProbe : public generation::CrossCheckSetup
{
public:
    bool active = false;
    int rows = -1;
    void CriarARQ_FR_Comparativo(GeraDudod2016& run) override
    {
        active = run.dm().CdsGerarLnc.isActive();
        rows = active ? run.dm().CdsGerarLnc.recordCount() : -1;
    }
};


// A monthly run of June for the health fund of the demo municipality, every
// built file ticked, as the window would start it.
class Run : public GenerationTest
{
protected:
    void SetUp() override
    {
        GenerationTest::SetUp();
        installReferenceTables();
        demo::fillDatabase(*m_db, {2016, 1});
        // The organ table the window asks for before a run can start.
        demo::writeTipoOrgao(*m_db, m_data);
        auto checks = std::make_unique<ScriptedChecks>();
        m_checks = checks.get();
        m_engine->setConfigurationChecks(std::move(checks));
        auto probe = std::make_unique<JournalProbe>();
        m_probe = probe.get();
        m_engine->setCrossCheckSetup(std::move(probe));

        m_host.tipoEnt = {QStringLiteral("0003 - ") + value("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 3"), 2};
        m_host.mes = {QStringLiteral("06 - JUNHO"), 0};
        m_host.orgao = QStringLiteral("03");
        m_host.unidade = QStringLiteral("01");
        m_host.datIni = QStringLiteral("01.06.2016");
        m_host.datFim = QStringLiteral("30.06.2016");
        m_host.tickAvailable(GenerationType::Balancete);
    }

    QString value(const char* sql)
    {
        auto q = m_db->query(QString::fromUtf8(sql));
        q.execute();
        return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
    }
    int count(const char* sql) { return value(sql).toInt(); }
    void setOption(const char* column, const char* value)
    {
        m_db->execute(QStringLiteral("UPDATE CADCLI SET %1 = ?").arg(QString::fromLatin1(column)),
                      {QString::fromLatin1(value)});
    }

    QString folder() const { return m_output + QStringLiteral("BALANCETE/"); }
    QStringList textFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("*.TXT")}, QDir::Files, QDir::Name);
    }
    QStringList runLogRows()
    {
        auto q = m_db->query(QStringLiteral("SELECT MODULO, EMPRESA, EXERCICIO, MES_REF, ESTADO, OBS, LOGIN, DATA "
                                            "FROM LOG_PRESTACAO_CONTAS ORDER BY ID"));
        q.execute();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells.append(q.isNull(i) ? QStringLiteral("null") : q.value(i).toString());
            EXPECT_EQ(q.value(7).toDate(), QDate::currentDate());
            rows.append(cells.join(u'|'));
        }
        return rows;
    }
    QString programFile(const char* name) const { return m_program + QString::fromLatin1(name); }

    ScriptedChecks* m_checks = nullptr;
    JournalProbe* m_probe = nullptr;
};

} // namespace

TEST_F(Run, AMonthlyRunZipsItsFilesDeletesThemAndRecordsTheRun)
{
    // What an earlier run left in the program's folder goes.
    for (const char* name : {"LOG_ERROS.XML", "CHAVE_LNC.XML"}) {
        QFile earlier(programFile(name));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("anterior");
    }

    m_engine->BtnConfirmaClick(m_host);

    ASSERT_FALSE(m_host.recorder.requests().empty());
    const platform::MessageRequest& last = m_host.recorder.last();
    EXPECT_EQ(last.text, kSucesso);
    EXPECT_EQ(last.caption, QStringLiteral("OK"));
    EXPECT_EQ(last.type, platform::MessageType::Information);
    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});

    // The archive holds the files written; the text files are gone.
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    EXPECT_EQ(names, kWritten);
    EXPECT_TRUE(textFiles().isEmpty());

    // The fund's change of June, written from the row the demo made.
    const QByteArray justification =
        platform::toWin1252(value("SELECT JUSTIFICATIVA FROM TCEQV_ALT_ORGAO WHERE EMPRESA = 3"));
    const QByteArray aal = "10030103020106201631122016" + justification + blanks(255 - justification.size()) +
                           "000001\r\n" + "99" + blanks(279) + "000002\r\n";
    EXPECT_TRUE(sameBytes(entries.at(QStringLiteral("AAL0616.TXT")), aal));
    EXPECT_TRUE(sameBytes(entries.at(QStringLiteral("PAR0616.TXT")), "99" + blanks(45) + "000001\r\n"));

    EXPECT_EQ(runLogRows(), QStringList{QStringLiteral("DUDOD|3|2016|6|QV|TIPOBAL: ") + m_host.tipoEnt.text +
                                        QStringLiteral("; Arquivos Gerados: SUBANEXO II - BALANCETES;|null")});
    EXPECT_FALSE(QFile::exists(programFile("LOG_ERROS.XML")));
    // The journal's key table of this run, in place of the earlier one.
    EXPECT_TRUE(QFile::exists(programFile("CHAVE_LNC.XML")));
    EXPECT_NE(fileBytes(programFile("CHAVE_LNC.XML")), QByteArray("anterior"));

    EXPECT_EQ(m_checks->calls,
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("sources"),
                           QStringLiteral("accounts S"), QStringLiteral("payments")}));
    EXPECT_EQ(m_checks->paymentStart, QDate(2016, 6, 1));
    EXPECT_EQ(m_checks->paymentEnd, QDate(2016, 6, 30));
    // The demo keeps the chart option on: the fund's journal lines of June.
    EXPECT_TRUE(m_probe->active);
    EXPECT_EQ(m_probe->rows, count("SELECT COUNT(*) FROM CONDIA_TCE WHERE UG = 3 AND DATAE BETWEEN '2016-06-01' AND "
                                   "'2016-06-30'"));
    EXPECT_GT(m_probe->rows, 2);
    EXPECT_FALSE(m_dm->CdsGerarLnc.isActive());

    EXPECT_EQ(m_host.rows.size(), static_cast<std::size_t>(kWritten.size()));
    EXPECT_EQ(m_host.partsComplete[ProgressBar::ProgTotal], kWritten.size() + 1);
    EXPECT_TRUE(m_host.confirmEnabled);
    EXPECT_EQ(m_host.labels[RunLabel::LabArqATU], QString());
    EXPECT_EQ(m_host.labels[RunLabel::LabContaErros], QStringLiteral("..."));
    EXPECT_EQ(m_host.logPageShown, 0);

    const generation::RunContext& c = m_engine->context();
    EXPECT_EQ(c.entity, 3);
    EXPECT_EQ(c.CodENTIDADE, QStringLiteral("3"));
    EXPECT_EQ(c.MesAno, QStringLiteral("0616"));
    EXPECT_EQ(c.monthStart, QDate(2016, 6, 1));
    EXPECT_EQ(c.monthEnd, QDate(2016, 6, 30));
    EXPECT_EQ(c.periodEnd, QDate(2016, 6, 30));
    EXPECT_EQ(c.CodMunic, value("SELECT COD_MUNIC FROM CADCLI"));
    EXPECT_TRUE(c.options.zipar);
    EXPECT_TRUE(c.options.gerarPlanoConta);
}

// The demo's treasury book holds every movement the other files state (the
// revenues, the payment orders, the extra-budget receipts and payments, their
// annulments and the transfers, the prefecture's monthly transfer to the
// chamber among them): June's bank-account cross-check of each entity agrees
// on every row. The transfer of 185.000,00 is in the extra-budget file of both
// sides: leaving the prefecture's account, entering the chamber's.
TEST_F(Run, JunesCrossCheckAgreesOnEveryRowForEachEntity)
{
    m_engine->setCrossCheckSetup(std::make_unique<generation::FonteRecursoComparativo>(*m_engine));
    struct Case
    {
        int entity;
        int minimumRows;
        const char* transferDirection;
    };
    for (const Case& c : {Case{1, 6, "SAI"}, Case{2, 6, "ENT"}, Case{3, 11, nullptr}}) {
        const QString codigo = QStringLiteral("%1").arg(c.entity, 4, 10, QChar(u'0'));
        m_host.tipoEnt = {codigo + QStringLiteral(" - ") +
                              value(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = %1")
                                        .arg(c.entity)
                                        .toUtf8()
                                        .constData()),
                          c.entity - 1};
        m_host.orgao = codigo.right(2);
        m_host.recorder.clear();
        m_engine->BtnConfirmaClick(m_host);
        // The fund's and the chamber's Junes are clean runs; the prefecture's
        // June keeps the faults the other demos show on purpose.
        if (c.entity != 1) {
            EXPECT_EQ(m_host.messages(), QStringList{kSucesso}) << c.entity;
        }

        platform::ClientDataSet fr(QStringLiteral("CdsFR"));
        fr.loadFromFile(m_output + QStringLiteral("FONTES_RECURSOS.XML"));
        int linhas = 0;
        QStringList erros;
        QStringList repasses;
        for (fr.first(); !fr.eof(); fr.next()) {
            ++linhas;
            if (fr.fieldByName(QStringLiteral("EXT")).asCurrency() == platform::Currency::fromCents(18500000))
                repasses << fr.fieldByName(QStringLiteral("TIPO")).asString();
            if (fr.fieldByName(QStringLiteral("ERRO")).asString().trimmed().isEmpty())
                continue;
            QStringList linha;
            for (int i = 0; i < fr.fieldCount(); ++i)
                if (!fr.field(i).isNull())
                    linha << fr.field(i).fieldName() + u'=' + fr.field(i).asString().trimmed();
            erros << linha.join(u' ');
        }
        EXPECT_GE(linhas, c.minimumRows) << c.entity;
        EXPECT_EQ(erros.join(u'\n').toStdString(), "") << c.entity;
        EXPECT_EQ(repasses, c.transferDirection ? QStringList{QString::fromLatin1(c.transferDirection)} : QStringList())
            << c.entity;
    }
}

// The fund's extra-budget order 36008 (the INSS withheld in June, paid over
// on the 28th) annulled in part on the 29th: the 100,00 come back to the bank
// account once. The extra-budget annulment file and the payment-order
// annulment file both state the annulment, and the account's entries in the
// cross-check still agree with the bank-account file.
TEST_F(Run, AnAnnulledExtraBudgetOrderEntersTheCrossCheckOnce)
{
    setOption("TCEQV_ZIPAR", "0");
    m_engine->setCrossCheckSetup(std::make_unique<generation::FonteRecursoComparativo>(*m_engine));
    auto paid = m_db->query(
        QStringLiteral("SELECT PKEMP, NEMPG, CONTA, CONTAD FROM RATEIO_PAGAMENTO WHERE ORDPG = 36008 AND VALOR > 0"));
    paid.execute();
    ASSERT_TRUE(paid.next());
    const QVariant pkemp = paid.value(0);
    const QVariant nempg = paid.value(1);
    const QVariant conta = paid.value(2);
    const QVariant contad = paid.value(3);
    paid.close();
    const QDate day(2016, 6, 29);
    m_db->execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU, VALOR, DESCO, DATAE) "
                                 "VALUES (36011, 3, 'S', ?, 'ANULAÇÃO DE RECOLHIMENTO', -100, 0, ?)"),
                  {day, day});
    m_db->execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG, NUMSUBA) "
                                 "VALUES (?, 51, -100, -100, ?, 1)"),
                  {pkemp, day});
    m_db->execute(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (36011, ?, 51)"), {pkemp});
    m_db->execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, PKEMP, NUMSUB, NEMPG, "
                                 "CONTA, CONTAD, DTLAN, VALOR, TIPODOCFINAN) "
                                 "VALUES (936911, 3, 36011, 36011, ?, 51, ?, ?, ?, ?, -100, '6')"),
                  {pkemp, nempg, conta, contad, day});
    // The treasury book: the money back in the account.
    m_db->execute(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, CONTAD, DTLAN, DEBIT, CREDI, NOME) "
                                 "VALUES ((SELECT MAX(ORDCAI) + 1 FROM ORDCAI), ?, ?, ?, -100, 0, "
                                 "'ANULAÇÃO DA ORDEM 36008')"),
                  {conta, contad, day});

    m_engine->BtnConfirmaClick(m_host);
    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});

    // Record 10 of each annulment file, found by the annulled order's number:
    // AOP at 55-60 (then the date, the annulment's number, type 9 and, at
    // 102-114, the annulled amount), AEX at 16-21 (then the date and amount).
    const auto record10 = [this](const char* name, int from, const char* number) {
        for (const QByteArray& line : fileBytes(folder() + QString::fromLatin1(name)).split('\n'))
            if (line.startsWith("10") && line.mid(from - 1, 6) == number)
                return QString::fromLatin1(line);
        return QString();
    };
    const QString aop = record10("AOP0616.TXT", 55, "036008");
    EXPECT_EQ(aop.mid(60, 12), QStringLiteral("290620160519")) << aop.toStdString();
    EXPECT_EQ(aop.mid(101, 13), QStringLiteral("0000000100,00")) << aop.toStdString();
    const QString aex = record10("AEX0616.TXT", 16, "036008");
    EXPECT_EQ(aex.mid(21, 21), QStringLiteral("290620160000000100,00")) << aex.toStdString();

    platform::ClientDataSet fr(QStringLiteral("CdsFR"));
    fr.loadFromFile(m_output + QStringLiteral("FONTES_RECURSOS.XML"));
    QStringList erros;
    for (fr.first(); !fr.eof(); fr.next()) {
        if (fr.fieldByName(QStringLiteral("ERRO")).asString().trimmed().isEmpty())
            continue;
        QStringList linha;
        for (int i = 0; i < fr.fieldCount(); ++i)
            if (!fr.field(i).isNull())
                linha << fr.field(i).fieldName() + u'=' + fr.field(i).asString().trimmed();
        erros << linha.join(u' ');
    }
    EXPECT_EQ(erros.join(u'\n').toStdString(), "");
}

// With the zip option the text files are only packed: the archive reads them
// under their temporary names and they go, nothing of them left behind.
TEST_F(Run, AZippedRunPacksItsFilesFromTheirTemporaryNamesAndLeavesNone)
{
    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    QStringList names;
    for (const auto& [name, bytes] : zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP")))
        names.append(name);
    EXPECT_EQ(names, kWritten);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("BALANCETE_06.ZIP")});
}

// The texts of a zipped run are gone by the time its result shows: while the
// user reads the box, the folder holds the archive alone.
TEST_F(Run, AZippedRunsTextsAreGoneWhenItsResultShows)
{
    QStringList atResult{QStringLiteral("(nenhuma caixa)")};
    m_host.onMessage = [&](const platform::MessageRequest& request) {
        if (request.text == kSucesso)
            atResult = QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    };

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    EXPECT_EQ(atResult, QStringList{QStringLiteral("BALANCETE_06.ZIP")});
}

// The settings' file of the data folder, which no run's start cleans, loses
// at the run's start, where it is written, the temporary a killed save of it
// left; the user's copies stay.
TEST_F(Run, TheRunsSettingsLoseTheTemporaryOfAKilledSaveAndKeepTheUsersCopies)
{
    const QString leftover = m_data + QStringLiteral(".TCEQVPARAM.INI.gravacao-aB3dE9");
    const QStringList copies{m_data + QStringLiteral("TCEQVPARAM.INI.antigo"),
                             m_data + QStringLiteral("TCEQVPARAM.INI.aB3dE9")};
    for (const QString& path : copies + QStringList{leftover})
        writeFile(path, "[TCEQV]\r\nCAMINHO=");

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    EXPECT_FALSE(QFileInfo::exists(leftover));
    for (const QString& path : copies)
        EXPECT_EQ(fileBytes(path), QByteArray("[TCEQV]\r\nCAMINHO=")) << path.toStdString();
}

// When the archive cannot be made the user packs the files by hand: they take
// their names then, whole, and no temporary file stays.
TEST_F(Run, WhenTheArchiveCannotBeMadeTheTextFilesTakeTheirNames)
{
    // A folder where the archive should go: it cannot take the archive's name.
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("BALANCETE_06.ZIP/ocupada")));

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(),
              (QStringList{kSucesso, QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser "
                                                    "zipados manualmente")}));
    EXPECT_EQ(textFiles(), kWritten);
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    EXPECT_TRUE(sameBytes(fileBytes(folder() + QStringLiteral("PAR0616.TXT")), "99" + blanks(45) + "000001\r\n"));
}

// A run that ends by an error (the database's, say, in its second file) packs
// nothing: the file it finished takes its name, whole, and no temporary file stays.
TEST_F(Run, AZippedRunEndedByAnErrorLeavesTheFilesItFinishedUnderTheirNames)
{
    m_host.onProcessEvents = [this] {
        if (m_host.rows.size() == 2)
            throw platform::Error(QStringLiteral("a conexão com o banco de dados caiu"));
    };

    EXPECT_THROW(m_engine->BtnConfirmaClick(m_host), platform::Error);

    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{firstWrittenFile()});
    EXPECT_TRUE(runLogRows().isEmpty());
}

// The data module's connection goes while the second file is written (the
// handler that connects again closes it): the writer's next statement fails
// with the database's error, the run ends in it, the file under way is not
// left half written under its name, and the connection comes back at its
// next use.
TEST_F(Run, TheConnectionLostInTheSecondFileEndsTheRunWithNoFileHalfWritten)
{
    // The first file as a run without the loss writes it.
    setOption("TCEQV_ZIPAR", "0");
    m_engine->BtnConfirmaClick(m_host);
    const QByteArray whole = fileBytes(folder() + firstWrittenFile());
    ASSERT_FALSE(whole.isEmpty());
    const auto logged = runLogRows().size();
    for (const char* zipar : {"1", "0"}) {
        SCOPED_TRACE(zipar);
        QDir(folder()).removeRecursively();
        setOption("TCEQV_ZIPAR", zipar);
        m_host.rows.clear();
        m_host.onProcessEvents = [this] {
            if (m_host.rows.size() == 2 && m_dm->Conexao.connected())
                m_dm->Conexao.close();
        };

        EXPECT_THROW(m_engine->BtnConfirmaClick(m_host), platform::db::DatabaseError);

        EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{firstWrittenFile()});
        // The file finished before the loss is whole.
        EXPECT_EQ(fileBytes(folder() + firstWrittenFile()), whole);
        EXPECT_EQ(runLogRows().size(), logged);
        m_host.onProcessEvents = {};
        EXPECT_EQ(value("SELECT COUNT(*) FROM CADCLI"), QStringLiteral("1"));
        EXPECT_NO_THROW(m_dm->Conexao.connection().execute(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    }
}

// KLAV.INI, written again while the data module's connection was gone (the
// handler closes it to connect again), names a database folder that is not
// there: the run meets it as it saves its screen in that folder and ends in a
// box that says the folder does not exist and names it, with no file and no
// run row.
TEST_F(Run, AKlavIniDatabaseFolderThatDoesNotExistIsNamedWhenTheRunMeetsIt)
{
    m_dm->Conexao.connection();
    m_dm->Conexao.close();
    const QString missing = m_installation->root() + QStringLiteral("NAO_HA/");
    {
        QFile ini(m_program + QStringLiteral("KLAV.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(platform::toWin1252(QStringLiteral("[KLAV]\r\nAno=2016\r\nServidor=\r\nSO_Servidor=LINUX\r\n"
                                                     "Caminho_Base_Dados=%1\r\nDiretorio_Servidor=%2\r\n"
                                                     "TERMINAL_SERVICES=N\r\n")
                                          .arg(missing, m_databases)));
    }
    std::optional<app::TranslatedMessage> box;
    try {
        m_engine->BtnConfirmaClick(m_host);
    } catch (...) {
        box = app::translateException(std::current_exception());
    }
    ASSERT_TRUE(box.has_value()) << "the run went on without its database";
    EXPECT_TRUE(box->text.contains(QStringLiteral("A pasta \"%1ARQ2016\" não existe").arg(missing)))
        << box->text.toStdString();
    EXPECT_FALSE(box->text.contains(QStringLiteral("disco"))) << box->text.toStdString();
    EXPECT_TRUE(box->crashReport.isEmpty()) << box->crashReport.toStdString();
    EXPECT_TRUE(textFiles().isEmpty());
    EXPECT_TRUE(runLogRows().isEmpty());
}

// The installation's exercise year, written into KLAV.INI as the accounting
// product writes it when its user switches years.
void writeIniYear(const QString& program, const char* year)
{
    QFile file(program + QStringLiteral("KLAV.INI"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray ini = file.readAll();
    file.close();
    const qsizetype at = ini.indexOf("Ano=");
    ASSERT_GE(at, 0);
    ini.replace(at + 4, 4, year);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ini);
}

// The run rows of another year's database, which a run of this year never writes.
int runRowsIn(const QString& database)
{
    platform::db::Connection other(database, testsupport::TestDatabase::password());
    auto rows = other.query(QStringLiteral("SELECT COUNT(*) FROM LOG_PRESTACAO_CONTAS"));
    rows.execute();
    EXPECT_TRUE(rows.next());
    return rows.value(0).toInt();
}

// The same database file, however its path is written.
QString samePath(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The user switches the installation to 2015 while the run writes its second
// file: the run reads the rest from 2016 all the same, so its archive and its
// row are those of a run left alone, in 2016's database; 2015's is untouched.
// Once the run is over, the next connection opens 2015.
TEST_F(Run, AYearChangedInKlavIniDuringTheRunLeavesTheRunOnItsDatabase)
{
    // An installation used in both years; 2015's data folder has none of the
    // tables the run reads from 2016's, so a run that went there would fail.
    m_installation->createPreviousDatabase();
    m_engine->BtnConfirmaClick(m_host);
    const auto alone = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    ASSERT_EQ(alone.size(), static_cast<std::size_t>(kWritten.size()));
    const QStringList aloneRows = runLogRows();
    ASSERT_EQ(aloneRows.size(), 1);

    QDir(folder()).removeRecursively();
    m_host.rows.clear();
    m_host.recorder.clear();
    bool switched = false;
    m_host.onProcessEvents = [&] {
        if (m_host.rows.size() == 2 && !switched) {
            switched = true;
            writeIniYear(m_program, "2015");
        }
    };

    m_engine->BtnConfirmaClick(m_host);

    ASSERT_TRUE(switched);
    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    EXPECT_EQ(entries.size(), alone.size());
    for (const auto& [name, bytes] : alone) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(entries.count(name), 1u);
        EXPECT_TRUE(sameBytes(entries.at(name), bytes));
    }
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("BALANCETE_06.ZIP")});
    EXPECT_EQ(runLogRows(), (QStringList{aloneRows.first(), aloneRows.first()}));
    m_host.onProcessEvents = {};
    EXPECT_EQ(runRowsIn(m_installation->previousDatabasePath()), 0);

    m_dm->Conexao.open();
    EXPECT_EQ(samePath(m_dm->Conexao.database()), samePath(m_installation->previousDatabasePath()));
    EXPECT_EQ(m_dm->ExercicioAtual, QStringLiteral("2015"));
}

// The connection is lost after the second file and KLAV.INI now names 2015:
// the run does not go on in 2015's database. It stops with the program's message
// naming both databases, leaves no court file, archive or temporary file, and
// records no row in either database. When the program is idle again the
// next connection opens 2015.
TEST_F(Run, ALostConnectionThatWouldOpenAnotherYearStopsTheRunWithNothingPublished)
{
    m_installation->createPreviousDatabase();
    const auto logged = runLogRows().size();
    for (const char* zipar : {"1", "0"}) {
        SCOPED_TRACE(zipar);
        writeIniYear(m_program, "2016");
        m_dm->Conexao.close();
        QDir(folder()).removeRecursively();
        setOption("TCEQV_ZIPAR", zipar);
        m_host.rows.clear();
        // Lost after the second file, before the third one's first statement,
        // which connects again.
        m_host.onAddFileRow = [this] {
            if (m_host.rows.size() == 3) {
                writeIniYear(m_program, "2015");
                m_dm->Conexao.close();
            }
        };

        std::optional<app::TranslatedMessage> box;
        try {
            m_engine->BtnConfirmaClick(m_host);
        } catch (const platform::db::DatabaseError&) {
            box = app::translateException(std::current_exception());
        }
        m_host.onAddFileRow = {};

        ASSERT_TRUE(box.has_value()) << "the run went on";
        EXPECT_TRUE(box->text.startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
            << box->text.toStdString();
        EXPECT_TRUE(box->text.contains(databasePath())) << box->text.toStdString();
        EXPECT_TRUE(box->text.contains(m_installation->previousDatabasePath())) << box->text.toStdString();
        EXPECT_EQ(box->type, platform::MessageType::Error);
        EXPECT_TRUE(box->crashReport.isEmpty());
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        EXPECT_EQ(runLogRows().size(), logged);
        EXPECT_EQ(runRowsIn(m_installation->previousDatabasePath()), 0);

        m_dm->Conexao.open();
        EXPECT_EQ(samePath(m_dm->Conexao.database()), samePath(m_installation->previousDatabasePath()));
    }
}

TEST_F(Run, WithoutTheZipOptionTheTextFilesStay)
{
    setOption("TCEQV_ZIPAR", "0");
    setOption("TCEQV_PLANOCONTA", "0");

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    EXPECT_EQ(textFiles(), kWritten);
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("BALANCETE_06.ZIP")));
    EXPECT_FALSE(m_probe->active);
    EXPECT_EQ(runLogRows().size(), 1);
}

TEST_F(Run, TheScreenIsSavedInTheSettingsFileAndReadBack)
{
    EXPECT_EQ(generation::TceqvParam::read().COMBOTIPO, 1);
    EXPECT_EQ(generation::TceqvParam::read().COMBOTIPOENT, 0);

    m_engine->BtnConfirmaClick(m_host);

    ASSERT_TRUE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    const generation::TceqvParam p = generation::TceqvParam::read();
    EXPECT_EQ(p.CAMINHO, m_output);
    EXPECT_EQ(p.EDTORGAO, QStringLiteral("03"));
    EXPECT_EQ(p.EDTUNIDADE, QStringLiteral("01"));
    EXPECT_EQ(p.COMBOTIPO, 1);
    EXPECT_EQ(p.COMBOMES, 0);
    EXPECT_EQ(p.COMBOTIPOENT, 2);
}

TEST_F(Run, TheInputIsCheckedBeforeAnythingIsSaved)
{
    struct Case
    {
        const char* name;
        ComboState tipo;
        QString local;
        const char* message;
        int chooser;
    };
    const Case cases[] = {
        {"no type", {QString(), -1}, m_output, "Informe o Tipo de Geração!", 0},
        {"no folder",
         {QStringLiteral("SUBANEXO II - BALANCETES"), 1},
         QStringLiteral("  "),
         "Informe o caminho onde os arquivos seräo gerados!",
         1},
        {"missing folder",
         {QStringLiteral("SUBANEXO II - BALANCETES"), 1},
         m_output + QStringLiteral("nada/"),
         "Local onde o Arquivo será gerado Inexistente!",
         1},
    };
    for (const Case& c : cases) {
        m_host.recorder.clear();
        m_host.folderChooserOpened = 0;
        m_host.tipo = c.tipo;
        m_host.local = c.local;
        m_engine->BtnConfirmaClick(m_host);
        EXPECT_EQ(m_host.messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Atenção")) << c.name;
        EXPECT_EQ(m_host.recorder.last().type, platform::MessageType::Warning) << c.name;
        EXPECT_EQ(m_host.folderChooserOpened, c.chooser) << c.name;
    }
    EXPECT_EQ(m_host.focused, std::vector<RunControl>{RunControl::ComboTipo});
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_TRUE(m_checks->calls.isEmpty());
}

TEST_F(Run, AConfigurationErrorStopsTheRunWithTheLogShown)
{
    m_checks->sourceError = QStringLiteral("Divergência da Fonte de Recurso na Ficha de DESPESA : 12 Ent: 3");

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{QStringLiteral("Existem Configurações Inválidas!")});
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("ERRO"));
    EXPECT_EQ(m_host.recorder.last().type, platform::MessageType::Error);
    EXPECT_EQ(m_host.logPageShown, 1);
    platform::ClientDataSet saved;
    saved.loadFromFile(programFile("LOG_ERROS.XML"));
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.fieldByName(QStringLiteral("DESCRICAO")).asString(), m_checks->sourceError);
    // The folder was made before the checks; no file went into it.
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(runLogRows().isEmpty());
    EXPECT_TRUE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_EQ(m_checks->calls.size(), 4); // no payment checks
}

TEST_F(Run, ACancellingCheckLeavesThePreviousLogAsItWas)
{
    QFile previous(programFile("LOG_ERROS.XML"));
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("anterior");
    previous.close();
    m_checks->second = false;

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(fileBytes(programFile("LOG_ERROS.XML")), QByteArray("anterior"));
    EXPECT_EQ(m_checks->calls, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_TRUE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_TRUE(runLogRows().isEmpty());
}

TEST_F(Run, APaymentCheckThatStopsTheRunLeavesTheFolderAndNoFile)
{
    m_checks->payments = false;
    m_host.confirmEnabled = true;

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_TRUE(QDir(folder()).exists());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(m_host.confirmEnabled);
    EXPECT_FALSE(QFile::exists(programFile("LOG_ERROS.XML")));
    EXPECT_TRUE(runLogRows().isEmpty());
}

TEST_F(Run, MissingMonthlyInputSendsTheUserBack)
{
    struct Case
    {
        const char* name;
        QString entity;
        QString organ;
        QString unit;
        const char* message;
        RunControl focus;
    };
    const Case cases[] = {
        {"no entity", QString(), QStringLiteral("03"), QStringLiteral("01"),
         "Informe o Tipo de Balancete para a geração dos Arquivos!", RunControl::ComboTipoENT},
        {"no organ", QStringLiteral("0003 - FUNDO"), QString(), QStringLiteral("01"),
         "Código do Orgão Necessário para realizar a Geração do Balancete.\r\rProcesso Cancelado!",
         RunControl::EdtOrgao},
        {"no unit", QStringLiteral("0003 - FUNDO"), QStringLiteral("03"), QString(),
         "Código de Unidade Necessária para realizar a Geração do Balancete.\r\rProcesso Cancelado!",
         RunControl::EdtUnidade},
    };
    for (const Case& c : cases) {
        m_host.recorder.clear();
        m_host.focused.clear();
        m_host.tipoEnt = {c.entity, c.entity.isEmpty() ? -1 : 2};
        m_host.orgao = c.organ;
        m_host.unidade = c.unit;
        m_engine->BtnConfirmaClick(m_host);
        EXPECT_EQ(m_host.messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        EXPECT_EQ(m_host.focused, std::vector<RunControl>{c.focus}) << c.name;
    }
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(runLogRows().isEmpty());
}

TEST_F(Run, TheAfterChecksLogTheirFindingsAsWarnings)
{
    // A credit order of June that no revenue entry deposited.
    m_db->execute(QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, DTLAN, VALOR, NOME) "
                                 "VALUES (9999, '3002', '2016-06-10', 150, 'DEPÓSITO SEM ORIGEM')"));
    // A withholding entered as revenue on an INSS extra-budget sheet.
    m_db->execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, COD_TIPOEXTRA) "
                                 "VALUES (900, 3, '218811', 'INSS', 1)"));
    m_db->execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, COD_QV) "
                                 "VALUES (900, 3, 'S', 900, '')"));
    m_db->execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, HISTO) "
                                 "VALUES (9001, 900, '2016-06-12', '2016-06-12', 80, 'INSS RETIDO')"));
    // An advance paid from one account and returned to another.
    m_db->execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (500, 3)"));
    m_db->execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, TPEM) VALUES (77, 500, 12, 'AD')"));
    m_db->execute(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, CONTA, CONTAD, DTLAN, VALOR) "
                                 "VALUES (1, 77, '3002', 1, '2016-06-05', 300)"));
    m_db->execute(QStringLiteral("INSERT INTO ORDCRE (ORDCRE, CONTA, CONTAD, DTLAN, VALOR, NOME) "
                                 "VALUES (9998, '3003', 2, '2016-06-25', 40, 'Dev. Adiant. Empenho no.12')"));

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(),
              QStringList{QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")});
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Advertências"));
    EXPECT_EQ(m_host.logPageShown, 1);

    platform::ClientDataSet saved;
    saved.loadFromFile(programFile("LOG_ERROS.XML"));
    QStringList rows;
    for (saved.first(); !saved.eof(); saved.next())
        rows.append(QStringList{saved.fieldByName(QStringLiteral("STATUS")).asString(),
                                saved.fieldByName(QStringLiteral("TIPOARQUIVO")).asString(),
                                saved.fieldByName(QStringLiteral("ARQUIVO")).asString(),
                                saved.fieldByName(QStringLiteral("REGISTRO")).asString(),
                                saved.fieldByName(QStringLiteral("DESCRICAO")).asString()}
                        .join(u'|'));
    // The line number is the sequence of the last file written (its lines and one).
    const QString seq = QString::number(m_engine->state().Seq);
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("ADVERTENCIA|Conferência1|ORDCRE|") + seq +
                            QStringLiteral("|Ordem de Crédito não relacionada a nenhuma "
                                           "Receita ou Transferência: 9999 -  DEPÓSITO SEM ORIGEM"),
                        QStringLiteral("ADVERTENCIA|Conferência2|RECEIT|") + seq +
                            QStringLiteral("|Somatório do Arquivo EXT diferente do "
                                           "Somatório de Retenção do Arquivo OPS. Verificar Lcto de Receita: 9001 -  "
                                           "INSS RETIDO"),
                        QStringLiteral("ADVERTENCIA|Conferência3|DEV.ADI|") + seq +
                            QStringLiteral("|Pagamento de Empenho de Adiantamento "
                                           "devolvido em conta/detalhamento diferente. Verificar empenho: 12"),
                    }));
    EXPECT_GT(m_engine->state().Seq, 1);
    EXPECT_EQ(m_engine->state().ErrosGeral, 0);
    EXPECT_EQ(runLogRows().size(), 1);
}

TEST_F(Run, FecharDuringARunPacksAndRecordsNothingAndKeepsThePreviousArchiveAndLog)
{
    QDir().mkpath(folder());
    const QByteArray previousArchive = "o arquivo compactado do mês, já enviado";
    writeFile(folder() + QStringLiteral("BALANCETE_06.ZIP"), previousArchive);
    writeFile(programFile("LOG_ERROS.XML"), "log anterior");
    // "Fechar" pressed while the second file is written.
    m_host.onProcessEvents = [this] {
        if (m_host.rows.size() == 2)
            m_engine->state().Fechar = true;
    };

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kInterrompida});
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(fileBytes(folder() + QStringLiteral("BALANCETE_06.ZIP")), previousArchive);
    EXPECT_EQ(fileBytes(programFile("LOG_ERROS.XML")), QByteArray("log anterior"));
    EXPECT_TRUE(runLogRows().isEmpty());
    // The first file was only ever to be packed, the second was never finished:
    // neither stays, nor a temporary file.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("BALANCETE_06.ZIP")});
    ASSERT_EQ(m_host.rows.size(), 2u);
    ASSERT_TRUE(m_host.rows[1].completion.has_value());
    EXPECT_EQ(m_host.rows[1].completion->status, QStringLiteral("INTERROMPIDO!"));
    EXPECT_TRUE(m_host.confirmEnabled);
    EXPECT_EQ(m_host.labels[RunLabel::LabArqATU], QString());
    EXPECT_FALSE(m_dm->CdsGerarLnc.isActive());
}

TEST_F(Run, WithoutTheZipOptionAStoppedRunKeepsTheFilesItCompletedOnly)
{
    setOption("TCEQV_ZIPAR", "0");
    m_host.onProcessEvents = [this] {
        if (m_host.rows.size() == 2)
            m_engine->state().Fechar = true;
    };

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{firstWrittenFile()});
    EXPECT_TRUE(runLogRows().isEmpty());
    EXPECT_EQ(m_host.messages(), QStringList{kInterrompida});
}

TEST_F(Run, ThePreviousLogStaysOnDiskWhileTheRunGoesOn)
{
    // A run killed at any point leaves the disk as it is at that point.
    writeFile(programFile("LOG_ERROS.XML"), "log anterior");
    int looked = 0;
    int changed = 0;
    m_host.onProcessEvents = [&] {
        // Once the run has told its result it has ended, with its own log.
        if (!m_host.messages().isEmpty())
            return;
        ++looked;
        if (fileBytes(programFile("LOG_ERROS.XML")) != QByteArray("log anterior"))
            ++changed;
    };

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_GT(looked, kWritten.size());
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
    // A run without a problem leaves no log at its end.
    EXPECT_FALSE(QFile::exists(programFile("LOG_ERROS.XML")));
}

TEST_F(Run, AKilledRunsFilesLeaveTheFolderBeforeTheFirstFileIsWritten)
{
    setOption("TCEQV_ZIPAR", "0");
    QString later;
    for (const QString& name : kWritten)
        if (name != firstWrittenFile())
            later = name;
    ASSERT_FALSE(later.isEmpty());
    // What a killed run left: a completed file, a temporary one; and a file
    // of the user's own.
    QDir().mkpath(folder());
    writeFile(folder() + later, "do processo morto");
    writeFile(folder() + later.toLower() + QStringLiteral(".tmp"), "pela metade");
    writeFile(folder() + firstWrittenFile() + QStringLiteral(".tmp"), "pela metade");
    writeFile(folder() + QStringLiteral("OUTRO.TXT"), "do usuário");
    QStringList atFirstFile;
    m_host.onProcessEvents = [&] {
        if (m_host.rows.size() == 1 && atFirstFile.isEmpty())
            atFirstFile = QDir(folder()).entryList(QDir::Files, QDir::Name);
        if (m_host.rows.size() == 2)
            m_engine->state().Fechar = true;
    };

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(atFirstFile, QStringList{QStringLiteral("OUTRO.TXT")});
    QStringList left = QDir(folder()).entryList(QDir::Files);
    left.sort();
    QStringList expected{firstWrittenFile(), QStringLiteral("OUTRO.TXT")};
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_EQ(fileBytes(folder() + QStringLiteral("OUTRO.TXT")), QByteArray("do usuário"));
}

// A kill between the write of a table of the program folder and its rename
// leaves the temporary behind, marked as the save's; the next run removes it
// before its first file, and only that: the user's own copies of the tables,
// and the unmarked temporaries of older versions, which nothing tells apart
// from them, stay.
TEST_F(Run, TheTemporariesOfAKilledSaveLeaveTheProgramFolderBeforeTheFirstFile)
{
    const QStringList leftovers{QStringLiteral(".temporario1.XML.gravacao-AbCdEf"),
                                QStringLiteral(".TEMPORARIO2.xml.gravacao-qWeRtY"),
                                QStringLiteral(".CHAVE_LNC.XML.gravacao-zzZZzz"),
                                QStringLiteral(".log_erros.xml.GRAVACAO-x1Y2z3")};
    const QStringList others{QStringLiteral("LOG_ERROS.XML.backup"),     QStringLiteral("CHAVE_LNC.XML.antigo"),
                             QStringLiteral("X.XML.abc123"),             QStringLiteral("temporario1.XML.AbCdEf"),
                             QStringLiteral("temporario1.XML.bak"),      QStringLiteral(".temporario3.XML.gravacao-AbCdEf"),
                             QStringLiteral(".temporario1.XML.gravacao-AbCdE"), QStringLiteral("notas.txt")};
    for (const QString& name : leftovers + others)
        writeFile(m_program + name, "pela metade");
    const QStringList before = QDir(m_program).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QStringList atFirstFile;
    m_host.onProcessEvents = [&] {
        if (m_host.rows.size() == 1 && atFirstFile.isEmpty())
            atFirstFile = QDir(m_program).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (m_host.rows.size() == 2)
            m_engine->state().Fechar = true;
    };

    m_engine->BtnConfirmaClick(m_host);

    QStringList expected = before;
    for (const QString& name : leftovers)
        expected.removeAll(name);
    EXPECT_EQ(atFirstFile.join(u' ').toStdString(), expected.join(u' ').toStdString());
    for (const QString& name : others)
        EXPECT_EQ(fileBytes(m_program + name), QByteArray("pela metade")) << name.toStdString();
}

TEST_F(Run, FecharDuringTheChecksEndsTheRunBeforeItsFirstFile)
{
    writeFile(programFile("LOG_ERROS.XML"), "log anterior");
    m_checks->stopHere = true;

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{kInterrompida});
    EXPECT_TRUE(m_host.rows.empty());
    EXPECT_EQ(fileBytes(programFile("LOG_ERROS.XML")), QByteArray("log anterior"));
    EXPECT_TRUE(runLogRows().isEmpty());
    // A stop pressed in an earlier run does not stop the next one.
    m_checks->stopHere = false;
    m_host.recorder.clear();
    m_engine->BtnConfirmaClick(m_host);
    EXPECT_EQ(m_host.messages(), QStringList{kSucesso});
}

TEST_F(Run, ARunWithNoFileTickedIsRefusedBeforeItStarts)
{
    for (auto& choice : m_host.choices)
        choice.checked = false;

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_host.messages(), QStringList{QStringLiteral(
                                     "Selecione ao menos um arquivo na aba \"Escolha os Arquivos\" para a geração!")});
    EXPECT_EQ(m_host.recorder.last().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(m_checks->calls.isEmpty());
    EXPECT_FALSE(QFile::exists(m_data + QStringLiteral("TCEQVPARAM.INI")));
    EXPECT_FALSE(QDir(folder()).exists());
    EXPECT_TRUE(runLogRows().isEmpty());
}

TEST_F(Run, AnOutputFolderThatCannotBeMadeStopsTheRunBeforeAnyCorrection)
{
    // A file lies where the run's folder would be made.
    writeFile(m_output + QStringLiteral("BALANCETE"), "não é uma pasta");
    writeFile(programFile("LOG_ERROS.XML"), "log anterior");
    auto corrections = std::make_unique<RecordingCorrections>();
    RecordingCorrections* recorded = corrections.get();
    m_engine->setDatabaseCorrections(std::move(corrections));

    m_engine->BtnConfirmaClick(m_host);

    ASSERT_EQ(m_host.messages().size(), 1);
    const QString message = m_host.messages().front();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível criar a pasta \"") +
                                   QDir::toNativeSeparators(m_output + QStringLiteral("BALANCETE")) + u'"'))
        << message.toStdString();
    EXPECT_EQ(m_host.recorder.last().type, platform::MessageType::Error);
    EXPECT_EQ(recorded->calls, 0);
    EXPECT_FALSE(m_checks->calls.contains(QStringLiteral("sources")));
    EXPECT_EQ(fileBytes(programFile("LOG_ERROS.XML")), QByteArray("log anterior"));
    EXPECT_TRUE(runLogRows().isEmpty());
    EXPECT_TRUE(m_host.confirmEnabled);
}

TEST_F(Run, TheArchiveHoldsOnlyTheFilesThisRunCompleted)
{
    // What earlier runs left in the folder: the archive of May, a temporary
    // file of June's packing that was killed, a file of another run.
    QDir().mkpath(folder());
    writeFile(folder() + QStringLiteral("BALANCETE_05.ZIP"), "maio");
    writeFile(folder() + QStringLiteral("BALANCETE_06.ZIP.tmp.k3Jd9a"), "pela metade");
    writeFile(folder() + QStringLiteral("OUTRO.TXT"), "de outra geração");
    writeFile(folder() + QStringLiteral("BALANCETE_06.ZIP.antigo"), "cópia do usuário");

    m_engine->BtnConfirmaClick(m_host);

    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    EXPECT_EQ(names, kWritten);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("BALANCETE_05.ZIP"), QStringLiteral("BALANCETE_06.ZIP"),
                           QStringLiteral("BALANCETE_06.ZIP.antigo"), QStringLiteral("OUTRO.TXT")}));
}

// A run killed while a writer writes (the process ends at once, as on a power
// cut) leaves no file under the court's name; a later run that does not
// rewrite that file packs only its own completed files.
TEST_F(Run, AKilledRunLeavesNothingThatALaterArchiveTakes)
{
    const QString killed = firstWrittenFile();
    const QString killedName = killed.left(killed.size() - 4);
    QDir().mkpath(folder());
    writeFile(folder() + QStringLiteral("BALANCETE_05.ZIP"), "maio");
    m_engine->context().PathTXT = folder();
    m_engine->context().ArqZIP = QStringLiteral("BALANCETE_06");

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The writer's file under way: records written, no trailer yet.
        m_engine->state().NomeARQ = killedName;
        if (m_engine->Criar_Arquivo()) {
            for (int i = 0; i < 1000; ++i)
                m_engine->GravaLinha(QStringLiteral("10") + QString(100, u'X'));
        }
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_FALSE(QFile::exists(folder() + killed));
    EXPECT_TRUE(QFile::exists(folder() + killed + QStringLiteral(".tmp")));

    for (const generation::WriterEntry& entry : generation::registry::writers(GenerationType::Balancete))
        if (entry.fileName(june()) == killedName)
            m_host.setTicked(entry.codeText(), false);
    m_engine->BtnConfirmaClick(m_host);

    const auto entries = zipEntries(folder() + QStringLiteral("BALANCETE_06.ZIP"));
    QStringList names;
    for (const auto& [name, bytes] : entries)
        names.append(name);
    QStringList expected = kWritten;
    expected.removeAll(killed);
    EXPECT_EQ(names, expected);
    for (const auto& [name, bytes] : entries)
        EXPECT_TRUE(bytes.endsWith("\r\n")) << name.toStdString() << " is cut short";
}

TEST_F(Run, APlanningRunTakesThePrefectureAndItsOwnFolder)
{
    m_host.tipo = {QStringLiteral("SUBANEXO I - PPA - LDO - LOA"), 0};
    m_host.tipoEnt = {QString(), -1};
    m_host.mes = {QString(), -1};
    m_host.orgao.clear();
    m_host.unidade.clear();
    // The planning files themselves are the planning run tests' business: here
    // only the first is ticked, and the run takes its entity, folder and archive.
    m_host.tickAvailable(GenerationType::Planejamento);
    for (auto& choice : m_host.choices)
        choice.checked = false;
    m_host.choices.front().checked = true;

    m_engine->BtnConfirmaClick(m_host);

    EXPECT_EQ(m_engine->context().CodENTIDADE, QStringLiteral("1"));
    EXPECT_EQ(m_engine->context().PathTXT, m_output + QStringLiteral("PPA_LDO_LOA/"));
    EXPECT_TRUE(QFile::exists(m_output + QStringLiteral("PPA_LDO_LOA/PPA_LDO_LOA.ZIP")));
    EXPECT_EQ(m_checks->calls,
              (QStringList{QStringLiteral("first"), QStringLiteral("sources"), QStringLiteral("accounts S")}));
    EXPECT_TRUE(m_host.diarioTexts.isEmpty());
    EXPECT_EQ(runLogRows(),
              QStringList{QStringLiteral(
                  "DUDOD|1|2016|null|QV|TIPOBAL: ; Arquivos Gerados: SUBANEXO I - PPA - LDO - LOA;|null")});
}

TEST_F(Run, ShownPeriodEditsGiveThePeriodButNotTheMonth)
{
    m_host.periodShown = true;
    m_host.datIni = QStringLiteral("10.06.2016");
    m_host.datFim = QStringLiteral("20.06.2016");
    setOption("TCEQV_ZIPAR", "0");

    m_engine->BtnConfirmaClick(m_host);

    const generation::RunContext& c = m_engine->context();
    EXPECT_EQ(c.periodStart, QDate(2016, 6, 10));
    EXPECT_EQ(c.periodEnd, QDate(2016, 6, 20));
    EXPECT_EQ(c.monthStart, QDate(2016, 6, 1));
    EXPECT_EQ(m_checks->paymentStart, QDate(2016, 6, 1));
    EXPECT_EQ(m_checks->paymentEnd, QDate(2016, 6, 30));
}
