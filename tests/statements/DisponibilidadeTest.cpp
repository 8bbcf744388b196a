// The availability by application code: a link code with commitments and
// cash, with commitments only, with cash only and with neither, with and
// without the hub's link filter; its pages and its spreadsheet.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/db/Connection.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/XlsxExport.h"
#include "statements/monthly/Disponibilidade.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Parses a decimal literal and dereferences the result unchecked, so every literal passed in must
// parse.
Currency c(const char* texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// Builds two entities, two link groups with five codes, four sheets, five commitments, settlement
// and payment rows, four accounts and six cash entries. Together they cover each mix of
// commitments and cash a link code can have.
class DisponibilidadeTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'F')");
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'RECURSOS ORDINÁRIOS')");
        sql("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('200', 'CONVÊNIOS')");
        // 200/003 gets neither commitments nor cash, and the tests expect it never to print.
        for (const auto& [g, k, nome] : {std::tuple{"100", "000", "LIVRE APLICAÇÃO"}, std::tuple{"100", "001", "CÂMARA"},
                                         std::tuple{"200", "001", "PAVIMENTAÇÃO"}, std::tuple{"200", "002", "MERENDA"},
                                         std::tuple{"200", "003", "SEM MOVIMENTO"}})
            sql(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)"),
                {QString::fromLatin1(g), QString::fromLatin1(k), QString::fromUtf8(nome)});
        ficha(1, 1, "N", "100", "000");
        ficha(2, 1, "N", "200", "001");
        // Sheet 3 is extra-budget ('S'), so its commitment is ignored.
        ficha(3, 1, "S", "100", "000");
        // Sheet 4 belongs to entity 2 and is the only source of 100/001.
        ficha(4, 2, "N", "100", "001");
        empenho(1, 1, {2016, 3, 1}, "1000", "100", "000");
        empenho(2, 2, {2016, 6, 10}, "500", "200", "001");
        empenho(3, 3, {2016, 3, 1}, "300", "100", "000"); // an extra-budget sheet: out
        empenho(4, 1, {2016, 7, 5}, "999", "100", "000"); // after June: out
        empenho(5, 4, {2016, 4, 1}, "250", "100", "001");
        // Commitment 1 gets 800 settled and 600 paid, and commitment 2 gets 500 settled. These
        // give 100/000 its 800 settled and 600 paid, and 200/001 its 500 settled.
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2016-04-01', 800)");
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2016-06-20', 500)");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (1, 1, 600, 600, '2016-05-01')");
        sql("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL S.A.')");
        sql("INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA ECONÔMICA FEDERAL')");
        // In the expected account lines, each COD equals the first four digits of its BALCO:
        // 311201 prints under 3112, 311101 under 3111, and 312101 under 3121.
        conta("C1", "311201", "001", "100", "000");
        conta("C2", "311101", nullptr, "100", "000"); // cash: no bank
        conta("C3", "312101", "104", "200", "002");
        conta("C4", "211101", nullptr, "100", "000"); // not cash: in the balance, no line
        // C1 ends June at 2.000 − 600 = 1.400; its July credit of 5.000 falls outside the period.
        caixa(1, "C1", {2016, 1, 2}, "2000", nullptr);
        caixa(2, "C1", {2016, 5, 1}, nullptr, "600");
        caixa(3, "C2", {2016, 2, 1}, "50", nullptr);
        caixa(4, "C3", {2016, 3, 1}, "300", nullptr);
        // C4 prints no account line, but its 10 still counts in 100/000's balance: 1.400 + 50 + 10
        // = 1.460.
        caixa(5, "C4", {2016, 1, 5}, "10", nullptr);
        caixa(6, "C1", {2016, 7, 1}, "5000", nullptr);
    }

    void ficha(int ficha, int empresa, const char* extra, const char* grupo, const char* codigo)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?)"),
            {ficha, empresa, QString::fromLatin1(extra), QString::fromLatin1(grupo), QString::fromLatin1(codigo)});
    }
    // The link code is written on the commitment as well as on its sheet.
    void empenho(int pkemp, int ficha, const QDate& data, const char* valor, const char* grupo, const char* codigo)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, VINGRUPO, VINCODIGO) "
                           "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?)"),
            {pkemp, ficha, pkemp, data, QVariant::fromValue(c(valor)), QString::fromLatin1(grupo),
             QString::fromLatin1(codigo)});
    }
    // Every account belongs to entity 1 and shares one resource description. The bank is NULL for
    // the cash account and for the one outside the cash headings.
    void conta(const char* conta, const char* balco, const char* banco, const char* grupo, const char* codigo)
    {
        sql(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, BANCO, VINGRUPO, VINCODIGO, RECUR) "
                           "VALUES (?, 1, ?, ?, ?, ?, ?, 'RECURSOS PRÓPRIOS')"),
            {QString::fromLatin1(conta), QString::fromLatin1(conta), QString::fromLatin1(balco),
             banco ? QVariant(QString::fromLatin1(banco)) : QVariant(), QString::fromLatin1(grupo),
             QString::fromLatin1(codigo)});
    }
    // A missing credit or debit is stored as NULL, not as zero.
    void caixa(int ordcai, const char* conta, const QDate& data, const char* credito, const char* debito)
    {
        sql(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
            {ordcai, QString::fromLatin1(conta), data, credito ? QVariant::fromValue(c(credito)) : QVariant(),
             debito ? QVariant::fromValue(c(debito)) : QVariant()});
    }

    static ContextoImpressao contexto(const QString& empresa = {}, const QString& grupo = {},
                                      const QString& codigo = {})
    {
        ContextoImpressao k = statementstest::contextoEntidade(6, empresa);
        k.EdVingrupo = grupo;
        k.EdVinCodigo = codigo;
        return k;
    }

    // montaDisponibilidade reads through the shared application provider that the fixture filled.
    Disponibilidade monta(const ContextoImpressao& k) { return montaDisponibilidade(app::DM->provider(), k); }

    // "group/code|EMP|VALIQ|VAPAG|APAGAR|APAGARLIQ|SALDO".
    static QStringList codigos(const Disponibilidade& d)
    {
        QStringList out;
        // APAGAR() is what was committed less what was paid, and APAGARLIQ() is what was settled
        // less what was paid. For 100/000 that gives 1.000 − 600 = 400 and 800 − 600 = 200.
        for (const LinhaDisponibilidade& l : d.codigos)
            out << QStringList{l.VINGRUPO + u'/' + l.VINCODIGO, l.EMP.format(2, true), l.VALIQ.format(2, true),
                               l.VAPAG.format(2, true), l.APAGAR().format(2, true), l.APAGARLIQ().format(2, true),
                               l.SALDO.format(2, true)}
                       .join(u'|');
        return out;
    }
    static QStringList contas(const Disponibilidade& d)
    {
        QStringList out;
        for (const ContaDisponivel& k : d.contas)
            out << QStringList{k.VINGRUPO + u'/' + k.VINCODIGO, k.COD, k.TIT, k.BANCO, k.CONTA, k.RECUR,
                               k.SALDO.format(2, true)}
                       .join(u'|');
        return out;
    }

    // Both sources are built before the layout and live until it returns. The codes drive the main
    // source, and the accounts are passed alongside.
    static platform::report::Document pagina(const Disponibilidade& d, const ContextoImpressao& k)
    {
        const auto codigosFonte = d.fonteCodigos();
        const auto contasFonte = d.fonteContas();
        return statementstest::layoutWithFrame([&](platform::report::Report& r, const FontesMoldura& f) {
            r.setMainSource(codigosFonte.get());
            layoutDisponibilidade(r, k, f, *contasFonte);
        });
    }
};

TEST_F(DisponibilidadeTest, TheKindsOfLinkCode)
{
    const Disponibilidade d = monta(contexto());
    EXPECT_LINES_EQ(codigos(d),
                  (QStringList{// Commitments and cash: 1.000 committed, 800 settled, 600 paid; the cash
                               // of its three accounts, the one outside the cash headings too.
                               "100/000|1.000,00|800,00|600,00|400,00|200,00|1.460,00",
                               // Commitments only, of the other entity.
                               "100/001|250,00|0,00|0,00|250,00|0,00|0,00",
                               "200/001|500,00|500,00|0,00|500,00|500,00|0,00",
                               // Cash only; 200/003 has neither and does not print.
                               "200/002|0,00|0,00|0,00|0,00|0,00|300,00"}));
    // Accounts come in code order, 3111 before 3112. The bank name is empty for the cash account
    // C2, and C4 has no line.
    EXPECT_LINES_EQ(contas(d), (QStringList{"100/000|3111|TESOURARIA||C2|RECURSOS PRÓPRIOS|50,00",
                                          "100/000|3112|BANCOS, CONTA MOVIMENTO|BANCO DO BRASIL S.A.|C1|RECURSOS "
                                          "PRÓPRIOS|1.400,00",
                                          "200/002|3121|BANCOS, CONTA VINCULADA|CAIXA ECONÔMICA FEDERAL|C3|RECURSOS "
                                          "PRÓPRIOS|300,00"}));
}

TEST_F(DisponibilidadeTest, TheEntityAndTheLinkFilter)
{
    // Entity 1 drops 100/001, whose only sheet belongs to entity 2.
    EXPECT_LINES_EQ(codigos(monta(contexto(QStringLiteral("1")))),
                  (QStringList{"100/000|1.000,00|800,00|600,00|400,00|200,00|1.460,00",
                               "200/001|500,00|500,00|0,00|500,00|500,00|0,00",
                               "200/002|0,00|0,00|0,00|0,00|0,00|300,00"}));
    // Group 200 keeps its two codes with movement; adding code 002 narrows it to one.
    EXPECT_LINES_EQ(codigos(monta(contexto({}, QStringLiteral("200")))),
                  (QStringList{"200/001|500,00|500,00|0,00|500,00|500,00|0,00",
                               "200/002|0,00|0,00|0,00|0,00|0,00|300,00"}));
    EXPECT_LINES_EQ(codigos(monta(contexto({}, QStringLiteral("200"), QStringLiteral("002")))),
                  (QStringList{"200/002|0,00|0,00|0,00|0,00|0,00|300,00"}));
    // A typed value is data, never SQL.
    EXPECT_TRUE(monta(contexto({}, QStringLiteral("'--"))).codigos.empty());
}

TEST_F(DisponibilidadeTest, PageAndSpreadsheet)
{
    const ContextoImpressao k = contexto();
    const auto d = pagina(monta(k), k);
    statementstest::expectGolden(QStringLiteral("disponibilidade_junho"), dumpDocument(d));
    // One heading per printed code, so 001 appears under both groups.
    EXPECT_LINES_EQ(statementstest::texts(d, "CabecaVINCODIGO"), (QStringList{"000", "001", "001", "002"}));
    // Group 100's balance is 1.460 + 0, and group 200's is 0 + 300.
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalSALDO_VINGRUPO"), (QStringList{"1.460,00", "300,00"}));
    // Still to pay: group 100 is 400 + 250 = 650, and group 200 is 500 + 0.
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalAPAGAR_VINGRUPO"), (QStringList{"650,00", "500,00"}));
    // One balance total per account code: 3111 has 50, 3112 has 1.400 and 3121 has 300.
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalSALDO_COD"), (QStringList{"50,00", "1.400,00", "300,00"}));
    // Only the two accounts with a bank print a bank name.
    EXPECT_LINES_EQ(statementstest::texts(d, "ContaBANCO"),
                  (QStringList{"BANCO DO BRASIL S.A.", "CAIXA ECONÔMICA FEDERAL"}));
    // The codes whose cash does not cover what they still have to pay.
    EXPECT_EQ(statementstest::texts(d, "Insuficiencia").size(), 2);
    // Two codes are flagged, 100/001 (250 to pay, no cash) and 200/001 (500 to pay, no cash), yet
    // the legend prints once.
    EXPECT_LINES_EQ(statementstest::texts(d, "LegendaInsuficiencia"), QStringList{"--> Insuficiência financeira"});
    // Page totals over the four codes: committed 1.000 + 250 + 500 = 1.750; to pay 400 + 250 + 500
    // = 1.150; settled still to pay 200 + 0 + 500 = 700; balance 1.460 + 300 = 1.760.
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalEMP"), QStringList{"1.750,00"});
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalAPAGAR"), QStringList{"1.150,00"});
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalAPAGARLIQ"), QStringList{"700,00"});
    EXPECT_LINES_EQ(statementstest::texts(d, "TotalSALDO"), QStringList{"1.760,00"});

    const QString path = m_dir.filePath(QStringLiteral("disponibilidade.xlsx"));
    platform::report::writeXlsx(d, path, {});
    // The exported sheet is read back as a map from cell reference to cell text.
    const QMap<QString, QString> cells = statementstest::readSheet(path);
    QString totalRef;
    // The TOTAL label locates the totals row. Comparing each reference without its first character
    // then finds the other cells of that row, which holds only while columns are single letters.
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.value() == u"TOTAL")
            totalRef = it.key();
    ASSERT_FALSE(totalRef.isEmpty());
    QList<qint64> valores;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.key().mid(1) == totalRef.mid(1) && it.key() != totalRef)
            valores << qRound64(it.value().toDouble() * 100);
    std::sort(valores.begin(), valores.end());
    EXPECT_EQ(valores, (QList<qint64>{70000, 115000, 130000, 175000, 176000}));
    // Each account line is a row of its own.
    bool banco = false;
    // A bank name somewhere in the sheet shows that the account lines were exported as well.
    for (const QString& v : cells)
        banco = banco || v == u"CAIXA ECONÔMICA FEDERAL";
    EXPECT_TRUE(banco);
}

} // namespace
