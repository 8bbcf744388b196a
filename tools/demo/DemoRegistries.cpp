/*
 * Inserts fixed rows into several small registries: document counters for entity 3, auction
 * decrees, remainder settlements, and procurement processes with their publications. It also
 * writes a March extra-budget payment with a replacement number, a note copied from an existing
 * settlement, and the resource-link codes. Every helper writes literal values, except
 * annulledNote, which copies from DESLIQ. The only order needed is therefore that DESLIQ's rows
 * exist before fillRegistries runs.
 */
#include "demo/DemoRegistries.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QTime>

namespace demo {

using platform::db::Connection;

namespace {

// The fund numbers its receipts and payrolls from January on.
void counters(Connection& c)
{
    // Both counters are for entity 3 and year 2016, starting in month "01"; only the kind and the
    // counter value vary.
    const QString sql = QStringLiteral(
        "INSERT INTO TCE_CONTROLE (UF, EMPRESA, ANO, TIPO_CONTROLE, CONTROLE, MES_INICIO) VALUES ('QV', 3, 2016, ?, ?, "
        "'01')");
    c.execute(sql, {QStringLiteral("RECIBO"), QStringLiteral("1600000042")});
    c.execute(sql, {QStringLiteral("FOLHA"), QStringLiteral("1600000007")});
}

void decrees(Connection& c)
{
    const QString sql = QStringLiteral("INSERT INTO CADDECRETOPREGAO (EMPRESA, NUMERO, TIPO, DATAEMISSAO, "
                                       "DATAPUBLICACAO) VALUES (?, ?, ?, ?, ?)");
    // Entity 1 gets two decrees, of types "1" and "2", and entity 3 gets one. Each is published
    // two days after issue.
    c.execute(sql, {1, 12, QStringLiteral("1"), QDate(2016, 1, 18), QDate(2016, 1, 20)});
    c.execute(sql, {1, 15, QStringLiteral("2"), QDate(2016, 2, 3), QDate(2016, 2, 5)});
    c.execute(sql, {3, 4, QStringLiteral("2"), QDate(2016, 3, 9), QDate(2016, 3, 11)});
}

// Settlements of processed remainders of 2015 paid in 2016.
void remainderSettlements(Connection& c)
{
    const QString sql = QStringLiteral("INSERT INTO TCEQV_LIQRESTOS (EMPRESA, NUMEMP, NUMOP, NUMLIQ, DATALIQ, "
                                       "VALORLIQ) VALUES (?, ?, ?, ?, ?, ?)");
    // Each row ties a commitment (NUMEMP) to a payment order (NUMOP) and a settlement number. All
    // settlement dates fall in late 2015.
    c.execute(sql, {1, 1432, 15, 1, QDate(2015, 11, 23), QStringLiteral("4870.00")});
    c.execute(sql, {1, 1517, 22, 1, QDate(2015, 12, 14), QStringLiteral("12350.45")});
    c.execute(sql, {3, 388, 9, 2, QDate(2015, 12, 28), QStringLiteral("980.10")});
}

void procurement(Connection& c)
{
    const QString process =
        QStringLiteral("INSERT INTO CADLIC (NUMLIC, EMPRESA, DATAE, DTPUB, DTENC) VALUES (?, ?, ?, ?, ?)");
    // The first two processes close about a month after publication (5 February to 7 March, 18
    // March to 19 April). The third, of entity 3, has a null DTENC.
    c.execute(process, {12016, 1, QDate(2016, 2, 1), QDate(2016, 2, 5), QDate(2016, 3, 7)});
    c.execute(process, {22016, 1, QDate(2016, 3, 14), QDate(2016, 3, 18), QDate(2016, 4, 19)});
    c.execute(process, {32016, 3, QDate(2016, 4, 4), QDate(2016, 4, 8), QVariant()});

    const QString publication = QStringLiteral(
        "INSERT INTO PUBLICLIC (NUMLIC, CODPUBL, NROPUBL, DTPUB, HORPUB, TIPOPUBL, NOMPUBL, CODIF, EDITAL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The vehicle type is stored either as a code ("1", "2") or as its text. CODPUBL numbers each
    // process's publications from 1; only 12016 has a second one, with EDITAL "2".
    c.execute(publication, {12016, 1, QStringLiteral("2.418"), QDate(2016, 2, 5), QTime(8, 0), QStringLiteral("2"),
                            QString::fromUtf8("DIÁRIO OFICIAL DO ESTADO"), 1603, QStringLiteral("1")});
    c.execute(publication,
              {12016, 2, QStringLiteral("318"), QDate(2016, 2, 6), QTime(9, 30), QStringLiteral("Jornal Regional"),
               QStringLiteral("GAZETA DO VALE"), 1603, QStringLiteral("2")});
    c.execute(publication, {22016, 1, QStringLiteral("2.447"), QDate(2016, 3, 18), QTime(8, 0), QStringLiteral("1"),
                            QString::fromUtf8("DIÁRIO OFICIAL DA UNIÃO"), 1605, QStringLiteral("1")});
    c.execute(publication, {32016, 1, QStringLiteral("12"), QDate(2016, 4, 8), QTime(14, 15),
                            QStringLiteral("Quadro de Aviso"), QStringLiteral("MURAL DA PREFEITURA"), 1602,
                            QStringLiteral("1")});
}

// An extra-budget payment of March (its lines marked "99999" as extra-budget
// payments are) whose number the court refused: the first line reports 7015.
void replacementNumber(Connection& c)
{
    // The order's header carries no value; its amount lies only in the two lines below, 3412.77
    // and 815.30.
    c.execute(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, PRODU) VALUES (?, 1, 'S', ?, ?)"),
              {7012, QDate(2016, 3, 10), QString::fromUtf8("RECOLHIMENTO DE INSS RETIDO")});
    const QString line =
        QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, ORDPGSEQ, NUMSUB, DTLAN, VALOR, ITEM) "
                       "VALUES (?, 1, 7012, ?, ?, ?, ?, '99999')");
    // Line IDs 970001 and 970002, with sequences 1 and 2 of order 7012, both dated 10 March.
    c.execute(line, {970001, 1, 1, QDate(2016, 3, 10), QStringLiteral("3412.77")});
    c.execute(line, {970002, 2, 2, QDate(2016, 3, 10), QStringLiteral("815.30")});
    // The control row matches the first line by order, date and value (3412.77) and gives it
    // NUMEROPARA 7015. The second line has no such row.
    c.execute(QStringLiteral("INSERT INTO DUDOD_QV_CONTROLE_EXTRA (EMPRESA, ORDPG, DTLAN, VALOR, NUMEROPARA) "
                             "VALUES (1, 7012, ?, 3412.77, 7015)"),
              {QDate(2016, 3, 10)});
}

// The fund's June annulment of its remainder settlement is of a fiscal note;
// the note it annuls is listed under "NF ANULADA".
void annulledNote(Connection& c)
{
    // Copies every DESLIQ row with PKEMP 150306, NUMSUB 2, document "NOTA FISCAL" and a negative
    // value into NOTA, as note 88102 of series A with the row's date and value. Without such a row
    // nothing is inserted.
    c.execute(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR) "
                             "SELECT PKEMP, NUMSUB, '88102', 'A', DATAE, VADEM FROM DESLIQ "
                             "WHERE PKEMP = 150306 AND NUMSUB = 2 AND DOC = 'NOTA FISCAL' AND VADEM < 0"));
}

// The links of the demo's detail groups (the sheets and accounts carry
// 100/000) and a base link, so that the link lookup and registries list them.
void links(Connection& c)
{
    // Only group 001 gets a name row; the other groups used below get none here.
    c.execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', ?)"),
              {QString::fromUtf8("ORDINÁRIO")});
    const QString sql = QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, CLASSE, TIPO, "
                                       "EMPRESA, DETALHAMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)");
    struct Link
    {
        const char* group;
        const char* code;
        const char* name;
        const char* classe;
        const char* type;
        int entity;
        const char* detail;
    };
    // Entity 0 stands for no entity and is stored as null, as is a missing detail. Link 001/001 is
    // of class E; the rest are class D.
    const Link rows[] = {
        {"001", "001", "Recurso Próprio Município", "E", "R", 0, nullptr},
        {"000", "000", "RECURSOS ORDINÁRIOS", "D", "R", 0, "Recursos ordinários de livre aplicação do município"},
        {"008", "001", "PAB FIXO - ATENÇÃO BÁSICA", "D", "U", 3, "Piso da Atenção Básica Fixo repassado fundo a fundo"},
        {"009", "001", "PAB VARIÁVEL - SAÚDE DA FAMÍLIA", "D", "U", 3, nullptr},
        {"000", "001", "RECURSOS ORDINÁRIOS - CÂMARA", "D", "R", 2, nullptr},
    };
    for (const Link& l : rows)
        c.execute(sql, {QString::fromLatin1(l.group), QString::fromLatin1(l.code), QString::fromUtf8(l.name),
                        QString::fromLatin1(l.classe), QString::fromLatin1(l.type),
                        l.entity > 0 ? QVariant(l.entity) : QVariant(),
                        l.detail ? QVariant(QString::fromUtf8(l.detail)) : QVariant()});
}

} // namespace

// The helpers run in a fixed order, although only annulledNote reads rows that already exist.
void fillRegistries(Connection& connection)
{
    counters(connection);
    decrees(connection);
    remainderSettlements(connection);
    procurement(connection);
    replacementNumber(connection);
    annulledNote(connection);
    links(connection);
}

} // namespace demo
