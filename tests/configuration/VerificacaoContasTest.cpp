/*
 * Tests the check of an entity's bank accounts in DESCON against last December's CTB file. The
 * file is found by a name built from the year, ignoring case. Each result row in a ClientDataSet
 * pairs the database side with the file side. Cases covered are no file at all, accounts kept in
 * the court's columns (CONTATCE = 'S'), files with no bank record, and balances that are not
 * numbers, which stop the check with a conversion error naming the file and line.
 */
#include "configuration/VerificacaoContas.h"

#include "app/uAppException.h"
#include "db/TestDatabase.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::TestDatabase;

// The sample file lives in the source tree, located through QV_SOURCE_DIR; the tests that copy it
// need that variable set.
QString fixture()
{
    return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/configuration/data/CTB1215.TXT");
}

class VerificacaoContas : public ::testing::Test
{
protected:
    // Entity 1 gets seven accounts. 5555-0 and 5555.0 share bank 104 and agency 42 and are meant
    // to be summed into one row, and 7777-1 has no class. OUTRA belongs to entity 2 and never
    // shows in a check of entity 1. That is why the database side alone yields 6 rows.
    void SetUp() override
    {
        ASSERT_TRUE(m_pasta.isValid());
        m_db.insert("CADCLI", {{"MEXER", "2016"}, {"CONTATCE", "N"}});
        conta("12345-6", "1", "001", "1234", 1000);
        conta("CAIXA", "3", nullptr, nullptr, 50);
        conta("VINC-4", "4", nullptr, nullptr, 10);
        conta("VINC-5", "5", nullptr, nullptr, 20);
        conta("5555-0", "1", "104", "42", 100);
        conta("5555.0", "1", "104", "42", 200);
        conta("7777-1", nullptr, "341", "9", 5);
        m_db.insert("DESCON", {{"CONTA", "OUTRA"}, {"EMPRESA", 2}, {"CLASSPI", "1"}, {"SALDOINICIAL", 9}});
    }

    // A nullptr argument stores a null column through an empty QVariant. Every account shares the
    // same source and link groups, so only number, class, bank and agency tell them apart.
    void conta(const char* numero, const char* classe, const char* banco, const char* agencia, int saldo)
    {
        m_db.insert("DESCON", {{"CONTA", numero}, {"EMPRESA", 1},
                               {"CLASSPI", classe ? QVariant(QString::fromLatin1(classe)) : QVariant()},
                               {"BANCO", banco ? QVariant(QString::fromLatin1(banco)) : QVariant()},
                               {"AGENCIA", agencia ? QVariant(QString::fromLatin1(agencia)) : QVariant()},
                               {"FONGRUPO", "1"}, {"FONCODIGO", "00"}, {"VINGRUPO", "001"}, {"SALDOINICIAL", saldo}});
    }

    // Each row: the database's account, the file's bank and balance, the
    // database's balance and bank.
    QStringList linhas()
    {
        // Amounts are printed with two decimals and a comma (1000 becomes "1000,00"), and a null
        // amount prints "-", which marks the side with no value. The last column is the database's
        // class.
        QStringList out;
        for (m_tabela.first(); !m_tabela.eof(); m_tabela.next()) {
            auto t = [&](const char* f) { return m_tabela.fieldByName(QString::fromLatin1(f)).asString().trimmed(); };
            auto v = [&](const char* f) {
                platform::Field& c = m_tabela.fieldByName(QString::fromLatin1(f));
                return c.isNull() ? QStringLiteral("-") : c.asCurrency().format(2);
            };
            out.append(QStringList({t("CONTA"), t("BANCO1"), v("SALDOFINAL"), v("SALDOINICIAL"), t("BANCO2"),
                                    t("TIPOCONTA2")})
                           .join(u'|'));
        }
        return out;
    }

    TestDatabase m_db;
    QTemporaryDir m_pasta;
    platform::ClientDataSet m_tabela{QStringLiteral("CdsTemp1")};
};

// The copy is named CTB1215.TXT, while the name built for 2016 is CTB1215.txt, so finding it shows
// the lookup ignores case. In the rows, TIPOCONTA2 is the class in two digits, and 7777-1 without
// class shows "00". The 5555 pair appears once with 100 + 200 = 300 on both sides.
TEST_F(VerificacaoContas, FileFoundIgnoringCaseAndPairedAccountBySource)
{
    ASSERT_TRUE(QFile::copy(fixture(), m_pasta.path() + QStringLiteral("/CTB1215.TXT")));
    EXPECT_EQ(configuration::nomeArquivoCtbDezembro(2016), QStringLiteral("CTB1215.txt"));
    const auto arquivo = configuration::arquivoCtbDezembro(m_pasta.path(), 2016);
    ASSERT_TRUE(arquivo.has_value());
    configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, arquivo);
    // By ledger account: the file's record without account first; records 10
    // and 99 give no row; the two accounts of one key summed; the account
    // without class in a row of its own.
    EXPECT_EQ(linhas(), QStringList({"|237|42,00|-||",
                                     "12345-6|001|1000,00|1000,00|001|01",
                                     "5555-0|104|300,00|300,00|104|01",
                                     "7777-1||-|5,00|341|00",
                                     "CAIXA|999|-25,50|50,00|999|03",
                                     "VINC-4|888|10,00|10,00|888|04",
                                     "VINC-5|777|20,00|20,00|777|05"}));
}

// With no file every file-side column is empty or "-". The 5555 pair is still one row of 300 on
// the database side, second after 12345-6 in account order.
TEST_F(VerificacaoContas, WithoutTheFileTheDatabaseSideAlone)
{
    EXPECT_FALSE(configuration::arquivoCtbDezembro(m_pasta.path(), 2016).has_value());
    configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, std::nullopt);
    EXPECT_EQ(linhas().size(), 6);
    EXPECT_EQ(linhas().at(1), QStringLiteral("5555-0||-|300,00|104|01"));
}

// Accounts kept in the court's columns: one without account number or check
// digit, which last December's file wrote with a blank digit, and one with a
// letter digit; each pairs with its own record, in one row.
TEST_F(VerificacaoContas, AnAccountWithoutCheckDigitPairsWithItsRecord)
{
    // With CONTATCE = 'S' the accounts are matched through AGENCIA_XML, CONTA_XML and
    // DV_CONTA_XML. ARR-1, with no account or digit stored, must meet the record whose account is
    // all zeros with a blank digit. 58.213-X must meet the record with 58213 and X.
    m_db.connection().execute(QStringLiteral("UPDATE CADCLI SET CONTATCE = 'S'"));
    m_db.connection().execute(QStringLiteral("DELETE FROM DESCON"));
    auto tce = [&](const char* numero, const QVariant& contaXml, const QVariant& dv, int saldo) {
        m_db.insert("DESCON", {{"CONTA", numero}, {"EMPRESA", 1}, {"CLASSPI", "2"}, {"BANCO", "001"},
                               {"AGENCIA_XML", "4321"}, {"CONTA_XML", contaXml}, {"DV_CONTA_XML", dv},
                               {"FONGRUPO", "1"}, {"FONCODIGO", "00"}, {"VINGRUPO", "100"}, {"SALDOINICIAL", saldo}});
    };
    tce("ARR-1", QVariant(), QVariant(), 70);
    tce("58.213-X", QStringLiteral("58213"), QStringLiteral("X"), 80);
    QFile f(m_pasta.path() + QStringLiteral("/CTB1215.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray zeros = "0000000000,000000000000,000000000000,00";
    f.write("100301" + QByteArray(84, ' ') + "000001\r\n");
    f.write("110301" "001" "4321" "000000000000" " " "02" "100100" + zeros + "00000000000070,00" + "000002\r\n");
    f.write("110301" "001" "4321" "000000058213" "X" "02" "100100" + zeros + "00000000000080,00" + "000003\r\n");
    f.close();
    configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1,
                                            configuration::arquivoCtbDezembro(m_pasta.path(), 2016));
    EXPECT_EQ(linhas(), QStringList({"58.213-X|001|80,00|80,00|001|02", "ARR-1|001|70,00|70,00|001|02"}));
    m_tabela.first();
    EXPECT_EQ(m_tabela.fieldByName(QStringLiteral("DV1")).asString(), m_tabela.fieldByName(QStringLiteral("DV2")).asString());
}

// A file of the right name that holds no bank record cannot stand for last
// December: the check says so instead of showing every account as absent
// from it, and an earlier check's rows do not stay behind.
TEST_F(VerificacaoContas, AFileWithoutAnyRecord11StopsTheCheckWithAnEmptyTable)
{
    // Each case first runs a check without the file, filling 6 rows, so the empty result
    // afterwards shows that earlier rows are dropped. The UTF-16 variants hold the same text as
    // the sample, written two bytes per character after a byte-order mark, so a reader of
    // single-byte lines finds no record in them. The table must stay open with all 15 fields and
    // no records. The untouched sample then gives Feita and 7 rows.
    QFile modelo(fixture());
    ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
    const QByteArray ctb = modelo.readAll();
    const QString texto = QString::fromLatin1(ctb);
    QByteArray utf16le("\xff\xfe", 2);
    for (QChar c : texto)
        utf16le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    QByteArray utf16be("\xfe\xff", 2);
    for (QChar c : texto)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    const struct
    {
        const char* caso;
        QByteArray conteudo;
    } casos[] = {
        {"empty", QByteArray()},
        {"binary", QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00\x00\x00\x11\x11\xff\n\x00\x01\x02", 19)},
        {"UTF-16 little-endian", utf16le},
        {"UTF-16 big-endian", utf16be},
        {"header and trailer only", ctb.left(ctb.indexOf('\n') + 1) + "99" + QByteArray(88, '0') + "\r\n"},
    };
    const QString caminho = m_pasta.path() + QStringLiteral("/CTB1215.txt");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, std::nullopt);
        ASSERT_EQ(m_tabela.recordCount(), 6);
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        EXPECT_EQ(configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, caminho),
                  configuration::ResultadoVerificacao::ArquivoSemContas);
        EXPECT_TRUE(m_tabela.isActive());
        EXPECT_EQ(m_tabela.fieldCount(), 15);
        EXPECT_EQ(m_tabela.recordCount(), 0);
    }
    ASSERT_TRUE(QFile::remove(caminho));
    ASSERT_TRUE(QFile::copy(fixture(), caminho));
    EXPECT_EQ(configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, caminho),
              configuration::ResultadoVerificacao::Feita);
    EXPECT_EQ(m_tabela.recordCount(), 7);
}

// A letter-filled balance field throws instead of reading as zero. The file, written in lower
// case, is still found for 2016.
TEST_F(VerificacaoContas, ABalanceThatIsNoNumberStopsTheCheck)
{
    QFile f(m_pasta.path() + QStringLiteral("/ctb1215.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("11030100112340000000123456011000010000000000,000000000000,000000000000,00") +
            QByteArray("ABCDEFGHIJKLMNOPQ000002\r\n"));
    f.close();
    const auto arquivo = configuration::arquivoCtbDezembro(m_pasta.path(), 2016);
    ASSERT_TRUE(arquivo.has_value());
    EXPECT_THROW(configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, arquivo),
                 platform::ConversionError);
}

TEST_F(VerificacaoContas, ABalanceThatIsNoNumberNamesTheFileAndItsLine)
{
    const QString caminho = m_pasta.path() + QStringLiteral("/CTB1215.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("10cabecalho\r\n"));
    f.write(QByteArray("11030100112340000000123456011000010000000000,000000000000,000000000000,00") +
            QByteArray("    1.234,5X     000002\r\n"));
    f.close();
    try {
        configuration::verificarContasCorrentes(m_tabela, m_db.connection(), 1, caminho);
        FAIL() << "a balance that is no number was read";
    } catch (const platform::ConversionError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("'1.234,5X' não é um valor válido (arquivo \"%1\", linha 2)").arg(caminho));
        // What the user reads: the conversion message, then the fault.
        const std::optional<app::TranslatedMessage> shown = app::translateException(e);
        // The translated text is a fixed prefix followed by the conversion message unchanged, so
        // the file and line reach the user.
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->text, QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro "
                                              "da faixa permitida! O seguinte Erro Ocorreu: ") +
                                   e.message());
    }
}

} // namespace
