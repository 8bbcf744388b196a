#include "demo/DemoStatements.h"

#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"

#include <QDate>

namespace demo {

namespace {

// Sheets and commitments of the statements keep numbers of their own, far
// from the ones the other parts of the demo use.
constexpr int kFichaRepasse = 8801;
constexpr int kPkempRepasse = 88001;
constexpr int kCredorCamara = 8801;

} // namespace

void fillStatements(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PODER EXECUTIVO')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (2, 'ADMINISTRAÇÃO INDIRETA')"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)"));
    c.execute(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)"));

    c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES (?, ?)"),
              {QStringLiteral("32370101"), QStringLiteral("REPASSE FINANCEIRO CONCEDIDO - DUODÉCIMO")});

    // The chamber as the prefecture's creditor.
    auto camara = c.query(QStringLiteral("SELECT NOME, CGC FROM TABEMPRESA WHERE EMPRESA = 2"));
    camara.execute();
    QVariant nome;
    QVariant cnpj;
    if (camara.next()) {
        nome = camara.value(0);
        cnpj = camara.value(1);
    }
    camara.close();
    c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)"), {kCredorCamara, nome, cnpj});

    c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FONGRUPO, FONCODIGO, VINGRUPO, "
                             "VINCODIGO) VALUES (?, 1, 'S', '32370101', '1', '00', '000', '000')"),
              {kFichaRepasse});
    c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU) "
                             "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?)"),
              {kPkempRepasse, kFichaRepasse, 601, QDate(2016, 6, 20), QStringLiteral("185000.00"), kCredorCamara,
               QStringLiteral("REPASSE DO DUODÉCIMO DE JUNHO À CÂMARA MUNICIPAL"),
               QStringLiteral("ART. 29-A DA CONSTITUIÇÃO FEDERAL E LEI ORÇAMENTÁRIA ANUAL 2016")});
    c.execute(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
              {kPkempRepasse, QStringLiteral("185000.00"), QStringLiteral("185000.00"), QDate(2016, 6, 20)});
}

void writeAssinaturas(platform::db::Connection& connection, const QString& dataFolder)
{
    platform::ClientDataSet assinaturas(QStringLiteral("CdsAssinatura"));
    platform::FieldDefs& defs = assinaturas.fieldDefs();
    defs.add(QStringLiteral("COD_EMPRESA"), platform::FieldType::String, 6);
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
        auto add = [&](const QString& codigo) {
            row = {codigo};
            for (int i = 0; i < 3; ++i)
                row << true << q.value(1 + 3 * i) << q.value(2 + 3 * i) << q.value(3 + 3 * i);
            row << 1 << 2 << 3;
            assinaturas.appendRecord(row);
        };
        if (empresa == 1)
            add(QStringLiteral("0"));
        add(QString::number(empresa));
    }
    q.close();
    assinaturas.saveToFile(platform::lookupFile(dataFolder, QStringLiteral("ASSINATURA_RELATORIO.XML")));
}

} // namespace demo
