/*
 * Fills the tables the demo's statements print: entity groups, a ledger title, the chamber as a
 * creditor copied from entity 2, and the prefecture's extra-budget transfer sheet.
 * `fillStatements` inserts the extra-budget account through `insertDuodecimoAccount` before the
 * DESDIS sheet that points at it. `writeAssinaturas` builds a signature dataset from the
 * responsible people of entities 1 to 3 and saves it as XML in the data folder.
 */
#include "demo/DemoStatements.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"


namespace demo {

void insertDuodecimoAccount(platform::db::Connection& c, int extra, int entity, const QString& descricao)
{
    // Takes the lowest CODIGO of type 4, subtype 1, detail 1. When no such row exists, an empty
    // QVariant is bound as COD_TIPOEXTRA.
    auto tipo = c.query(QStringLiteral("SELECT MIN(CODIGO) FROM TIPO_EXTRA WHERE CODTIPO = 4 AND CODSUBTIPO = 1 "
                                       "AND CODDESDSUBTIPO = 1"));
    tipo.execute();
    const QVariant duodecimo = tipo.next() ? tipo.value(0) : QVariant();
    tipo.close();
    c.execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO, VINGRUPO, VINCODIGO, COD_TIPOEXTRA) "
                             "VALUES (?, ?, '323701', ?, '000', '000', ?)"),
              {extra, entity, descricao, duodecimo});
}

void fillStatements(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PODER EXECUTIVO')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'ADMINISTRAÇÃO INDIRETA')"));
    // Only group 1 gets members (entities 1 and 3), so group 2 stays empty.
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)"));

    c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"),
              {QStringLiteral("32370101"), QStringLiteral("REPASSE FINANCEIRO CONCEDIDO - DUODÉCIMO")});

    // The chamber as the prefecture's creditor.
    auto camara = c.query(QStringLiteral("SELECT NOME, CGC FROM TABEMPRESA WHERE EMPRESA = 2"));
    camara.execute();
    // If entity 2 is absent, both values stay empty QVariants and the creditor is inserted without
    // a name or CNPJ.
    QVariant nome;
    QVariant cnpj;
    if (camara.next()) {
        nome = camara.value(0);
        cnpj = camara.value(1);
    }
    camara.close();
    c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (?, ?, 1, ?)"),
              {kCredorCamara, nome, cnpj});

    // The transfers are extra-budget payments: the sheet posts to an
    // extra-budget account of the court's type of a duodécimo.
    insertDuodecimoAccount(c, kFichaRepasse, 1, QStringLiteral("REPASSE FINANCEIRO CONCEDIDO - DUODÉCIMO"));
    // FICHA and FICHA_EXTRA both take kFichaRepasse, so the sheet refers to the extra-budget
    // account inserted just above under the same number.
    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, "
                             "VINCODIGO, FICHA_EXTRA) VALUES (?, 1, 'S', '32370101', '1', '00', '000', '000', ?)"),
              {kFichaRepasse, kFichaRepasse});
}

void writeAssinaturas(platform::db::Connection& connection, const QString& dataFolder)
{
    platform::ClientDataSet assinaturas(QStringLiteral("CdsAssinatura"));
    platform::FieldDefs& defs = assinaturas.fieldDefs();
    defs.add(QStringLiteral("COD_EMPRESA"), platform::FieldType::String, 6);
    // The field order fixed here is COD_EMPRESA, then FAZ/NOME/CARGO/CPF for each side, then the
    // three TIPO fields. Each row built below must follow this same order.
    const char* const lados[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    for (const char* lado : lados) {
        const QString s = QString::fromLatin1(lado);
        defs.add(QStringLiteral("FAZ_") + s, platform::FieldType::Boolean);
        defs.add(QStringLiteral("NOME_") + s, platform::FieldType::String, 200);
        defs.add(QStringLiteral("CARGO_") + s, platform::FieldType::String, 200);
        defs.add(QStringLiteral("CPF_") + s, platform::FieldType::String, 20);
    }
    for (const char* lado : lados)
        defs.add(QStringLiteral("TIPO_") + QString::fromLatin1(lado), platform::FieldType::Integer);
    assinaturas.createDataSet();

    // Left the authority (type 1), centre the accountant (2), right the
    // treasurer (3); the consolidated row "0" signs as the prefecture.
    auto q = connection.query(QStringLiteral(
        "SELECT EMPRESA, NOME_AUTORID, CARGO_AUTORID, CPF_AUTORID, NOME_CONT, CARGO_CONTADOR, CPF_CONT, "
        "NOME_TESOU, CARGO_TESOU, CPF_TESOU FROM TABEMPRESA WHERE EMPRESA BETWEEN 1 AND 3 ORDER BY EMPRESA"));
    q.execute();
    while (q.next()) {
        const int empresa = q.value(0).toInt();
        QVariantList row;
        // For side i the lambda reads columns 1+3i to 3+3i. For example, i = 1 reads columns 4, 5
        // and 6, which are NOME_CONT, CARGO_CONTADOR and CPF_CONT. Every side is marked as
        // signing, and the sides get types 1, 2 and 3.
        auto add = [&](const QString& codigo) {
            row = {codigo};
            for (int i = 0; i < 3; ++i)
                row << true << q.value(1 + 3 * i) << q.value(2 + 3 * i) << q.value(3 + 3 * i);
            row << 1 << 2 << 3;
            assinaturas.appendRecord(row);
        };
        // Entity 1 is appended twice, first as "0" and then as "1". Three entities therefore yield
        // four rows.
        if (empresa == 1)
            add(QStringLiteral("0"));
        add(QString::number(empresa));
    }
    q.close();
    assinaturas.saveToFile(platform::lookupFile(dataFolder, QStringLiteral("ASSINATURA_RELATORIO.XML")));
}

} // namespace demo
