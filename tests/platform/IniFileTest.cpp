/*
 * Tests IniFile against bytes written straight into a temporary folder. The tests cover reading
 * names regardless of case, trimming blanks and quotes, and parsing numbers and flags. They also
 * check that each write reaches the disk at once, keeps the other lines and ends lines with CR LF.
 * Files are kept in Windows-1252 or UTF-8 as found, file names are matched regardless of case, and
 * failures surface as FileError. The fixture's helpers default to KLAV.INI, so a test works on
 * that file unless it names another.
 */
#include "platform/ini/IniFile.h"

#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name = QStringLiteral("KLAV.INI")) const { return m_dir.filePath(name); }

    void writeBytes(const QByteArray& bytes, const QString& name = QStringLiteral("KLAV.INI")) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // An unreadable or absent file gives empty bytes, the same as an empty file.
    QByteArray bytes(const QString& name = QStringLiteral("KLAV.INI")) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, NamesIgnoreCaseAndValuesLoseBlanksAndOneQuotePair)
{
    // Ano appears twice in KLAV, and the first value, 2016, is the one read. "[ outra ]" is found
    // as OUTRA. One surrounding quote pair goes and keeps the blanks inside, so "\"\"texto\"\""
    // reads as "\"texto\"", while a lone opening quote stays.
    writeBytes("; instala\xE7\xE3o\r\n"
               "[KLAV]\r\n"
               "Ano=2016\r\n"
               "  Servidor =  SRV  \r\n"
               "Caminho=\"  C:\\KLAV_8\\ \"\r\n"
               "Aspas=\"\"texto\"\"\r\n"
               "Meia=\"aberta\r\n"
               "Vazio=\r\n"
               "Ano=1999\r\n"
               "[ outra ]\r\n"
               "Ano=2020\r\n");
    const IniFile ini(path());
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"KLAV", "Ano", "2016"},
        {"klav", "ANO", "2016"},
        {"KLAV", "servidor", "SRV"},
        {"KLAV", "Caminho", "  C:\\KLAV_8\\ "},
        {"KLAV", "Aspas", "\"texto\""},
        {"KLAV", "Meia", "\"aberta"},
        {"KLAV", "Vazio", ""},
        {"OUTRA", "Ano", "2020"},
        {"KLAV", "Ausente", "padrão"},
        {"Ausente", "Ano", "padrão"},
    };
    for (const Case& c : cases) {
        const QString expected = QString::fromUtf8(c.expected);
        // Each case goes through both readString and readSectionValues. The returned map must
        // match keys regardless of case, as the lookups of "ANO" and "vazio" show.
        EXPECT_EQ(ini.readString(c.section, c.key, QStringLiteral("padrão")), expected) << c.section << "/" << c.key;
        EXPECT_EQ(ini.readSectionValues(c.section).value(c.key, QStringLiteral("padrão")), expected)
            << c.section << "/" << c.key;
    }
    EXPECT_TRUE(ini.readSectionValues("KLAV").contains("vazio"));
    EXPECT_FALSE(ini.readSectionValues("KLAV").contains("Ausente"));
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndStaysMissing)
{
    const IniFile ini(path("NADA.INI"));
    EXPECT_EQ(ini.readString("KLAV", "Ano", "x"), "x");
    EXPECT_EQ(ini.readInteger("KLAV", "Ano", 7), 7);
    EXPECT_TRUE(ini.readBool("KLAV", "Ano", true));
    EXPECT_FALSE(ini.sectionExists("KLAV"));
    EXPECT_FALSE(ini.valueExists("KLAV", "Ano"));
    EXPECT_TRUE(ini.readSection("KLAV").isEmpty());
    // Reading never creates the file.
    EXPECT_FALSE(QFile::exists(path("NADA.INI")));
}

TEST_F(IniFileTest, NumbersAndFlagsAsTheFileHoldsThem)
{
    // "$1F" reads as 31 and "0x10" as 16. A flag is read as an integer, where 0 is false and any
    // other value true, so "dois" is true. "texto" and "True" are not integers and give the
    // default, as the check below with a false default confirms.
    writeBytes("[N]\n"
               "dec= 42 \nneg=-3\nhex=$1F\nhex2=0x10\nfull=$FFFFFFFF\ntexto=abc\nmisto=12a\n"
               "grande=99999999999\nvazio=\nsim=1\nnao=0\ndois=2\nverdade=True\n");
    const IniFile ini(path());
    struct Case
    {
        const char* key;
        int integer;
        bool flag;
    };
    // Defaults: -1 and true, so that a value that is not read shows itself.
    const Case cases[] = {
        {"dec", 42, true},     {"neg", -3, true},    {"hex", 31, true},   {"hex2", 16, true},
        {"full", -1, true},    {"texto", -1, true},  {"misto", -1, true}, {"grande", -1, true},
        {"vazio", -1, true},   {"sim", 1, true},     {"nao", 0, false},   {"dois", 2, true},
        {"verdade", -1, true}, {"ausente", -1, true},
    };
    for (const Case& c : cases) {
        // The section is asked as "n" while the file holds [N].
        EXPECT_EQ(ini.readInteger("n", c.key, -1), c.integer) << c.key;
        EXPECT_EQ(ini.readBool("n", c.key, true), c.flag) << c.key;
    }
    EXPECT_FALSE(ini.readBool("n", "texto", false));
}

TEST_F(IniFileTest, WritesGoStraightToDiskKeepingEverythingElse)
{
    writeBytes("; configura\xE7\xE3o da gera\xE7\xE3o\n"
               "[TCEQV]\n"
               "Pasta=/saida\n"
               "ComboMes=2\n"
               "\n"
               "[Outra]\n"
               "X=1\n");
    IniFile ini(path());
    ini.writeString("tceqv", "COMBOMES", "5");
    ini.writeInteger("TCEQV", "Orgao", 2);
    ini.writeBool("Nova", "Ativo", true);
    ini.writeBool("Nova", "Fechar", false);

    // The comment keeps its Windows-1252 bytes and LF endings become CR LF. ComboMes keeps its
    // stored spelling. Orgao goes at the end of TCEQV, before the blank line, and Nova is appended
    // at the end of the file with flags written as 1 and 0.
    EXPECT_EQ(bytes(), QByteArray("; configura\xE7\xE3o da gera\xE7\xE3o\r\n"
                                  "[TCEQV]\r\n"
                                  "Pasta=/saida\r\n"
                                  "ComboMes=5\r\n"
                                  "Orgao=2\r\n"
                                  "\r\n"
                                  "[Outra]\r\n"
                                  "X=1\r\n"
                                  "[Nova]\r\n"
                                  "Ativo=1\r\n"
                                  "Fechar=0\r\n"));
    // Another reader of the same file sees each write at once.
    EXPECT_EQ(IniFile(path()).readString("TCEQV", "ComboMes", ""), "5");
    // No temporary or backup is left beside the file.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"KLAV.INI"});
}

TEST_F(IniFileTest, WritingCreatesTheFileInWindows1252)
{
    IniFile ini(path("TCEQVPARAM.INI"));
    ini.writeString("TCEQV", "Entidade", QStringLiteral("Município de São João – €"));
    // Written in Windows-1252: the en dash becomes 0x96 and the euro sign 0x80.
    EXPECT_EQ(bytes("TCEQVPARAM.INI"), QByteArray("[TCEQV]\r\nEntidade=Munic\xEDpio de S\xE3o Jo\xE3o \x96 \x80\r\n"));
    EXPECT_EQ(ini.readString("tceqv", "entidade", ""), QStringLiteral("Município de São João – €"));
    ini.writeString("TCEQV", "Linhas", "a\r\nb");
    // A value with a line break cannot stay on one line, so it is read back with a blank in place
    // of each of CR and LF.
    EXPECT_EQ(ini.readString("TCEQV", "Linhas", ""), "a  b");
}

TEST_F(IniFileTest, ReadsSeeAFileChangedBehindTheirBack)
{
    writeBytes("[KLAV]\r\nAno=2016\r\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("KLAV", "Ano", ""), "2016");
    // The file keeps the same size and time stamp, so a read must notice the change from more than
    // those.
    writeBytes("[KLAV]\r\nAno=2017\r\n"); // same size, same second
    EXPECT_EQ(ini.readString("KLAV", "Ano", ""), "2017");
    QFile::remove(path());
    EXPECT_EQ(ini.readString("KLAV", "Ano", "nenhum"), "nenhum");
}

TEST_F(IniFileTest, FileNameIgnoresCase)
{
    writeBytes("[KLAV]\r\nAno=2016\r\n", "klav.ini");
    IniFile ini(path("KLAV.INI"));
    EXPECT_EQ(ini.readString("KLAV", "Ano", ""), "2016");
    ini.writeString("KLAV", "Ano", "2017");
    // The write goes into the existing klav.ini instead of creating KLAV.INI beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"klav.ini"});
    EXPECT_EQ(bytes("klav.ini"), QByteArray("[KLAV]\r\nAno=2017\r\n"));
}

TEST_F(IniFileTest, SectionsAndKeysCanBeListedAndRemoved)
{
    writeBytes("[A]\r\nUm=1\r\n; nota\r\nDois=2\r\nsem igual\r\n[B]\r\nTres=3\r\n[a]\r\nQuatro=4\r\n");
    IniFile ini(path());
    // Keys come back in file order, leaving out the comment and the line with no '='.
    EXPECT_EQ(ini.readSection("a"), (QStringList{"Um", "Dois"}));
    EXPECT_TRUE(ini.sectionExists("b"));
    EXPECT_TRUE(ini.valueExists("A", "dois"));
    EXPECT_FALSE(ini.valueExists("A", "Quatro")); // a repeated section is not read

    ini.deleteKey("A", "UM");
    EXPECT_FALSE(ini.valueExists("A", "Um"));
    ini.eraseSection("A");
    EXPECT_FALSE(ini.sectionExists("A"));
    // Erasing A also took its comment, its line without '=' and the repeated [a] section with
    // Quatro.
    EXPECT_EQ(bytes(), QByteArray("[B]\r\nTres=3\r\n"));

    const QByteArray before = bytes();
    ini.deleteKey("B", "Ausente");
    ini.eraseSection("Ausente");
    // Deleting an absent key or section leaves the file byte for byte as it was.
    EXPECT_EQ(bytes(), before);
}

TEST_F(IniFileTest, WritingIntoAMissingFolderIsReported)
{
    IniFile nowhere(m_dir.filePath("sem_pasta/KLAV.INI"));
    try {
        nowhere.writeString("KLAV", "Ano", "2016");
        ADD_FAILURE() << "written into a folder that does not exist";
    } catch (const FileError& e) {
        // The folder that is not there, named: not a fault of the disk.
        EXPECT_EQ(e.message(), QStringLiteral("A pasta \"%1\" não existe: não é possível gravar o arquivo "
                                              "\"KLAV.INI\".")
                                   .arg(m_dir.filePath("sem_pasta")));
    }
    // Writing does not create the missing folder.
    EXPECT_FALSE(QDir(m_dir.filePath("sem_pasta")).exists());
}

TEST_F(IniFileTest, AFileThatCannotBeReadIsNotReplaced)
{
    writeBytes("[KLAV]\r\nAno=2016\r\nServidor=SRV\r\n");
    // Write-only, so IniFile cannot read the lines it must keep; the probe skips the test where
    // permissions do not hold.
    QFile::setPermissions(path(), QFileDevice::WriteOwner);
    QFile probe(path());
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    IniFile unreadable(path());
    // Replacing the file with only the new key would lose Servidor, so the write throws instead;
    // read rights are then restored to compare the bytes.
    EXPECT_THROW(unreadable.writeString("KLAV", "Ano", "2017"), FileError);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(bytes(), QByteArray("[KLAV]\r\nAno=2016\r\nServidor=SRV\r\n"));
}

TEST_F(IniFileTest, AFileSavedAsUtf8IsReadAndWrittenBackAsUtf8)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* ano;
        const char* cidade;
        QByteArray afterWrite; // the file once Extra=é is written
    };
    // A byte-order mark means UTF-8 is written even when the file is plain ASCII. Valid UTF-8
    // without a mark is also kept as UTF-8. The lone \xC3 of the first case is not valid UTF-8, so
    // that file is read and extended as Windows-1252.
    const Case cases[] = {
        {"Windows-1252", "[KLAV]\r\nAno=2016\r\nCidade=S\xC3O JO\xC3O\r\n", "2016", "SÃO JOÃO",
         "[KLAV]\r\nAno=2016\r\nCidade=S\xC3O JO\xC3O\r\nExtra=\xE9\r\n"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[KLAV]\r\nAno=2016\r\nCidade=S\xC3\x83O\r\n", "2016", "SÃO",
         "\xEF\xBB\xBF[KLAV]\r\nAno=2016\r\nCidade=S\xC3\x83O\r\nExtra=\xC3\xA9\r\n"},
        {"byte-order mark, ASCII only", "\xEF\xBB\xBF[KLAV]\r\nAno=2016\r\n", "2016", "",
         "\xEF\xBB\xBF[KLAV]\r\nAno=2016\r\nExtra=\xC3\xA9\r\n"},
        {"UTF-8 without mark", "[KLAV]\r\nAno=2016\r\nCidade=S\xC3\x83O\r\n", "2016", "SÃO",
         "[KLAV]\r\nAno=2016\r\nCidade=S\xC3\x83O\r\nExtra=\xC3\xA9\r\n"},
    };
    for (const Case& c : cases) {
        // Each case rewrites the whole file and opens a new IniFile, so nothing carries over from
        // the previous case.
        writeBytes(c.bytes);
        IniFile ini(path());
        EXPECT_EQ(ini.readString(QStringLiteral("KLAV"), QStringLiteral("Ano"), QStringLiteral("-")),
                  QString::fromUtf8(c.ano))
            << c.name;
        EXPECT_EQ(ini.readString(QStringLiteral("KLAV"), QStringLiteral("Cidade"), QString()),
                  QString::fromUtf8(c.cidade))
            << c.name;
        ini.writeString(QStringLiteral("KLAV"), QStringLiteral("Extra"), QStringLiteral("é"));
        EXPECT_EQ(bytes(), c.afterWrite) << c.name;
    }
}

// A save killed before its rename left its temporary beside the file (in the
// data folder, which no run's start visits): the next write of the file takes
// it; the user's copies of the file stay.
TEST_F(IniFileTest, TheNextWriteTakesTheTemporaryOfAKilledSaveAndKeepsTheUsersCopies)
{
    // Dot-prefixed names with the gravacao mark, in either case, are the leftovers the write
    // removes; the copies, including one with a six-character suffix and no mark, are kept.
    const QStringList leftovers{QStringLiteral(".TCEQVPARAM.INI.gravacao-aB3dE9"),
                                QStringLiteral(".tceqvparam.ini.GRAVACAO-x1Y2z3")};
    const QStringList copies{QStringLiteral("TCEQVPARAM.INI.antigo"), QStringLiteral("TCEQVPARAM.INI.backup"),
                             QStringLiteral("TCEQVPARAM.INI.aB3dE9")};
    writeBytes("[TCEQV]\r\nCOMBOTIPO=1\r\n", QStringLiteral("TCEQVPARAM.INI"));
    for (const QString& name : leftovers + copies)
        writeBytes("[TCEQV]\r\nCOMBO", name);

    IniFile(path(QStringLiteral("TCEQVPARAM.INI"))).writeInteger(QStringLiteral("TCEQV"), QStringLiteral("COMBOMES"), 5);

    EXPECT_EQ(bytes(QStringLiteral("TCEQVPARAM.INI")), QByteArray("[TCEQV]\r\nCOMBOTIPO=1\r\nCOMBOMES=5\r\n"));
    QStringList expected = copies + QStringList{QStringLiteral("TCEQVPARAM.INI")};
    expected.sort();
    // QDir::Hidden is needed for the listing to show any remaining dot-prefixed leftover.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    for (const QString& name : copies)
        EXPECT_EQ(bytes(name), QByteArray("[TCEQV]\r\nCOMBO")) << name.toStdString();
}
