/*
 * Checks the schema a TestDatabase is created with: the columns the program reads, the width of
 * two text columns, and keys the database fills in on insert. Columns are found by reading the
 * system table RDB$RELATION_FIELDS. Each test opens its own database and queries through query,
 * execute, next and value.
 */
#include "db/TestDatabase.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

using platform::db::Connection;
using testsupport::TestDatabase;

namespace {

// Returns the column names of table as stored, so table must be written in upper case.
// RDB$FIELD_NAME is a fixed-width CHAR padded with spaces, hence the TRIM. An unknown table gives
// an empty list, which fails every column expected of it.
QStringList columnsOf(Connection& c, const QString& table)
{
    auto q =
        c.query(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"));
    q.execute({table});
    QStringList names;
    while (q.next())
        names.append(q.value(0).toString());
    return names;
}

} // namespace

TEST(Schema, TablesHoldTheColumnsTheProgramReads)
{
    TestDatabase db;
    const struct
    {
        const char* table;
        const char* columns;
    } cases[] = {
        {"CADCLI", "CLNT1 ENDERE CGC MEXER EST EMPRESA COD_MUNIC CONTATCE TCEQV_ZIPAR TCEQV_DOTACAO TCEQV_REGAOC "
                   "TCEQV_LICITACAO TCEQV_PLANOCONTA TCEQV_FORNCONTRATO TCEQV_EXTRA BLOQBANCO BLOQNOME BLOQMSG TRAVA"},
        {"VERSAO", "NROSCRIPT"},
        {"LOGO", "LOGO"},
        {"CONFIG_KLAV", "MODULO PARAMETRO VALOR"},
        {"TABEMPRESA", "EMPRESA NOME MNOME CGC ENDERECO BAIRRO CEP FONE FAX CONTATO CODAUDESP COD_UNID TIPO_TCE "
                       "COD_TCE TIPO_TCE2 TRAVA DATA_EXT NOME_CONT CARGO_CONTADOR CPF_CONT CRC_CONT UF_CRC_CONT "
                       "NOME_TESOU CARGO_TESOU CPF_TESOU NOME_ORDENA CARGO_ORDENA CPF_ORDENA NOME_FINAN CARGO_FINAN "
                       "CPF_FINAN NOME_AUTORID CARGO_AUTORID CPF_AUTORID NOME_GESTOR CARGO_GESTOR CPF_GESTOR "
                       "RG_GESTOR RG_EMISSOR_GESTOR END_GESTOR BAIRRO_GESTOR CEP_GESTOR CIDADE_GESTOR UF_GESTOR "
                       "FONE_GESTOR EMAIL_GESTOR FILIACAO_GESTOR INIMANDATO_CONTADOR FIMMANDATO_CONTADOR "
                       "INIMANDATO_TESOUREIRO FIMMANDATO_TESOUREIRO INIMANDATO_ORDENADOR FIMMANDATO_ORDENADOR "
                       "INIMANDATO_FINANCAS FIMMANDATO_FINANCAS INIMANDATO_AUTORIDADE FIMMANDATO_AUTORIDADE "
                       "INIMANDATO_GESTOR FIMMANDATO_GESTOR"},
        {"LOG_PRESTACAO_CONTAS", "ID MODULO EMPRESA LOGIN DATA HORA EXERCICIO MES_REF ESTADO OBS"},
        {"FONTEREC_PADRAO", "ANO UF FONINDUSO FONGRUPO FONCODIGO VINGRUPO VINCODIGO NATUREZAREC DESCRICAO"},
        {"TCEQV_TIPOEXTRA", "CODTIPO CODSUBTIPO DESCSUBTIPO"},
        {"TIPO_EXTRA", "CODIGO CODTIPO CODSUBTIPO CODDESDSUBTIPO DESCR_SUBTIPO DESCR_DESDOBRA"},
        {"EXTRA", "EXTRA EMPRESA BALCO DESCRICAO VINGRUPO VINCODIGO COD_TIPOEXTRA TIPO_TCE SUBTIPO_TCE"},
        {"RESPONSAVEIS", "EMPRESA CODIGO TIPO_RELAT CPF NOME CARGO EMAIL ENDERECO NUMERO BAIRRO MUNICIPIO ESTADO CEP "
                         "DDDFONE FONE DATA_INICIO DATA_FIM PROVIMENTO CRC UF_CRC CNPJ_EMPRESA_TERC RAZAO_EMPRESA_TERC"},
        {"CADOBRA", "SEQUENCIAL ANO EMPRESA DESCRICAO UNIDADE QUANT LAT_INICIAL LONG_INICIAL LOCALIZACAO BAIRRO"},
        {"CADFISCAL", "CODIGO NOME CPF"},
        {"CADOBRAFISCAL", "NUMFISCAL NUMOBRA"},
    };
    // Each column is checked on its own so a failure names table.column. Only presence is checked,
    // so extra columns in a table pass.
    for (const auto& k : cases) {
        const QStringList have = columnsOf(db.connection(), QString::fromLatin1(k.table));
        for (const QString& column : QString::fromLatin1(k.columns).split(u' '))
            EXPECT_TRUE(have.contains(column)) << k.table << "." << column.toStdString();
    }
}

// A postal code with its dash is 9 characters and a phone with nine digits and a dash is 10; both
// must come back whole, not cut to a shorter width.
TEST(Schema, AResponsiblePersonKeepsAPostalCodeWithItsDashAndANineDigitPhone)
{
    TestDatabase db;
    db.connection().execute(
        QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, CEP, DDDFONE, FONE) VALUES (1, 1, ?, '11', ?)"),
        {QStringLiteral("01310-100"), QStringLiteral("98765-4321")});
    auto q = db.connection().query(QStringLiteral("SELECT CEP, FONE FROM RESPONSAVEIS"));
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("01310-100"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("98765-4321"));
}

TEST(Schema, RunLogRowsGetTheirKeyFromTheDatabase)
{
    TestDatabase db;
    Connection& c = db.connection();
    // The lowercase table name works because unquoted names are upper-cased. RETURNING ID hands
    // back the key actually stored, as one row.
    const QString insert =
        QStringLiteral("INSERT INTO log_prestacao_contas (ID, MODULO, EMPRESA, EXERCICIO, MES_REF, ESTADO) "
                       "VALUES (?, 'DUDOD', 1, 2016, ?, 'QV') RETURNING ID");
    auto q = c.query(insert);
    const struct
    {
        QVariant given;
        int assigned;
    } cases[] = {{0, 1}, {QVariant(), 2}, {0, 3}, {50, 50}};
    for (const auto& k : cases) {
        q.execute({k.given, 3});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), k.assigned) << k.given.toString().toStdString();
        // Each insert returns exactly one row.
        EXPECT_FALSE(q.next());
    }
    auto n = c.query(QStringLiteral("SELECT COUNT(*) FROM LOG_PRESTACAO_CONTAS"));
    n.execute();
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toInt(), 4);
}

// TIPO_EXTRA's CODIGO is not listed in the INSERT, so the database numbers the copied rows in the
// order the SELECT delivers them.
TEST(Schema, ExtraBudgetTypesCopiedFromTheSeedTableGetConsecutiveKeys)
{
    TestDatabase db;
    db.insert("TCEQV_TIPOEXTRA", {{"CODTIPO", 1}, {"CODSUBTIPO", 1}, {"DESCSUBTIPO", "INSS"}});
    db.insert("TCEQV_TIPOEXTRA", {{"CODTIPO", 1}, {"CODSUBTIPO", 3}, {"DESCSUBTIPO", "IRRF"}});
    db.insert("TCEQV_TIPOEXTRA",
              {{"CODTIPO", 4}, {"CODSUBTIPO", 1}, {"DESCSUBTIPO", QStringLiteral("Câmara Municipal")}});
    db.connection().execute(QStringLiteral(
        "INSERT INTO TIPO_EXTRA (CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) "
        "SELECT CODTIPO, CODSUBTIPO, NULL, DESCSUBTIPO FROM TCEQV_TIPOEXTRA ORDER BY CODTIPO, CODSUBTIPO"));
    auto q = db.connection().query(QStringLiteral("SELECT CODIGO, DESCR_SUBTIPO FROM TIPO_EXTRA ORDER BY CODIGO"));
    q.execute();
    // Sorted by CODTIPO then CODSUBTIPO: (1,1) INSS, (1,3) IRRF, (4,1) Câmara Municipal, which
    // become codes 1, 2 and 3.
    const char* expected[] = {"INSS", "IRRF", "Câmara Municipal"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), i + 1);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(expected[i]));
    }
    EXPECT_FALSE(q.next());
}
