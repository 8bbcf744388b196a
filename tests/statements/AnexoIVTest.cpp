// Annex IV printed from the accounting database: the query, the frame's data
// and the PDF and spreadsheet the user gets.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"
#include "app/BaseDados.h"
#include "platform/report/XlsxExport.h"
#include "statements/StatementRegistry.h"
#include "statements/annexes/PrestAnexoIV.h"

using namespace statements;
using platform::ModalResult;

namespace {

// Fixture on a report installation whose SetUp seeds the accounting tables for March 2016; print
// drives the same preparation and dispatch path as a user's request and returns the single
// document produced.
class AnexoIV : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        // The installation's own SetUp must run first, since every insert below goes into the
        // database it provides.
        reporttest::Installation::SetUp();
        insertClient();
        entity(1, QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"));
        entity(2, QStringLiteral("CÂMARA MUNICIPAL DE SANTA LUZIA"));
        entity(3, QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
        // Group 1 holds entities 1 and 3, and entity 3 owns no sheet, so the group prints only
        // entity 1's payments.
        sql("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PODER EXECUTIVO')");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 3)");
        // Only payments on the first two accounts are listed, and their titles print in the
        // Finalidade column; the third account's payment is left out.
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370101', 'REPASSE FINANCEIRO CONCEDIDO')");
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370102', 'REPASSE AO FUNDO')");
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('21881010', 'CONSIGNAÇÕES')");
        sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'CÂMARA MUNICIPAL DE SANTA LUZIA')");
        sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'FUNDO MUNICIPAL DE SAÚDE')");
        sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (12, 'INSS')");
        // Each sheet ties a ficha to an entity, an account and an EXTRA flag. Sheet 902, on
        // another account, and sheet 903, flagged N, yield nothing.
        sheet(900, 1, QStringLiteral("32370101"), QStringLiteral("S"));
        sheet(901, 2, QStringLiteral("32370102"), QStringLiteral("S"));
        sheet(902, 1, QStringLiteral("21881010"), QStringLiteral("S"));
        sheet(903, 1, QStringLiteral("32370101"), QStringLiteral("N"));
        // Paid in March: two of entity 1, one of entity 2.
        payment(1, 900, 10, QStringLiteral("LEI ORGÂNICA, ART. 29-A"), QDate(2016, 3, 20), 8500000);
        payment(2, 900, 10, QStringLiteral("DUODÉCIMO COMPLEMENTAR"), QDate(2016, 3, 5), 1234);
        payment(3, 901, 11, QStringLiteral("CONVÊNIO 12/2016"), QDate(2016, 3, 28), 100001);
        // Not listed: April, another account, a budget sheet, March of another year.
        payment(4, 900, 10, QStringLiteral("ABRIL"), QDate(2016, 4, 1), 500);
        payment(5, 902, 12, QStringLiteral("RETENÇÃO"), QDate(2016, 3, 10), 700);
        payment(6, 903, 10, QStringLiteral("ORÇAMENTÁRIA"), QDate(2016, 3, 11), 900);
        payment(7, 900, 10, QStringLiteral("OUTRO ANO"), QDate(2015, 3, 11), 300);
        // An installment not yet paid.
        sql("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, PRODU) "
            "VALUES (8, 900, 8, '2016-03-01', 'OR', 10, 10, 'A PAGAR')");
        // This installment has no paid value and no payment date, so there is no payment to list.
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR) VALUES (8, 1, 10)");
    }

    void entity(int code, const QString& name)
    {
        sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (?, ?, 'T')"), {code, name});
    }
    void sheet(int ficha, int empresa, const QString& balco, const QString& extra)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (?, ?, ?, ?)"),
            {ficha, empresa, balco, extra});
    }
    // Creates a commitment whose number equals pkemp and one installment numbered 1, fully paid on
    // date, all for the same amount. The sheet decides the entity, and codif decides the
    // beneficiary printed.
    void payment(int pkemp, int ficha, int codif, const QString& produ, const QDate& date, qint64 cents)
    {
        // Converts cents to a decimal string with the remainder padded to two digits: 8500000 →
        // "85000.00", 1234 → "12.34", 500 → "5.00".
        const QString amount =
            QString::number(cents / 100) + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, PRODU) "
                           "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?)"),
            {pkemp, ficha, pkemp, date, amount, codif, produ});
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
            {pkemp, amount, amount, date});
    }

    // Prints annex IV through the hub's preparation and dispatch.
    platform::report::Document print(OpcaoEntidade opcao, const QString& empresa, const QString& grupo, int mes)
    {
        EntradaImpressao e;
        e.aba = Aba::Anexos;
        // Item 3 of the Anexos tab prepares annex IV here. The month is passed both as a
        // zero-based index and as its text, so mes must lie in 1..12.
        e.item = 3;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.grupo = grupo;
        e.nomeGrupo = QStringLiteral("PODER EXECUTIVO");
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        m_prompter.queue(ModalResult::No); // print without signatures when the entity has none
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        // Preparation must end ready and dispatch must print exactly one document; otherwise the
        // expectations fail and an empty Document comes back instead of a crash.
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        EXPECT_EQ(host.documents.size(), 1u);
        if (host.documents.empty())
            return {};
        return std::move(host.documents.front());
    }

    QStringList pdfLines(const platform::report::Document& d)
    {
        // Each call overwrites anexo.pdf in the test directory and reads back the text lines of
        // its pages.
        const QString path = m_dir.filePath(QStringLiteral("anexo.pdf"));
        platform::report::writePdf(d, path, {});
        return reporttest::pdfLines(reporttest::pdfPages(path));
    }
};

} // namespace

TEST_F(AnexoIV, TwoEntitiesOfMarchInThePdf)
{
    // Consolidated March: 85.000,00 + 12,34 + 1.000,01 = 86.012,35. Each row reads date,
    // beneficiary, value, the account's title as Finalidade and the payment's description as
    // Fundamento. The four excluded payments must not appear.
    const QStringList lines = pdfLines(print(OpcaoEntidade::Consolidado, {}, {}, 3));
    const QString all = lines.join(u'\n');
    EXPECT_TRUE(lines.contains(QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("TCE QV - SUBANEXO IV - DEMONSTRATIVO DAS OCORRÊNCIAS MENSAIS RELATIVAS "
                                            "AOS REPASSES CONCEDIDOS")));
    EXPECT_TRUE(all.contains(QStringLiteral("MÊS/ANO: MARÇO DE 2016"))); // pdftotext makes the two blanks one
    EXPECT_TRUE(all.contains(QStringLiteral("Data Entidade Beneficiária Valor Finalidade Fundamento Legal")));
    EXPECT_TRUE(all.contains(QStringLiteral(
        "05/03/2016 CÂMARA MUNICIPAL DE SANTA LUZIA 12,34 REPASSE FINANCEIRO CONCEDIDO DUODÉCIMO COMPLEMENTAR")));
    EXPECT_TRUE(all.contains(QStringLiteral(
        "20/03/2016 CÂMARA MUNICIPAL DE SANTA LUZIA 85.000,00 REPASSE FINANCEIRO CONCEDIDO LEI ORGÂNICA, ART. 29-A")));
    EXPECT_TRUE(
        all.contains(QStringLiteral("28/03/2016 FUNDO MUNICIPAL DE SAÚDE 1.000,01 REPASSE AO FUNDO CONVÊNIO 12/2016")));
    EXPECT_TRUE(all.contains(QStringLiteral("Total: 86.012,35"))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("ABRIL")));
    EXPECT_FALSE(all.contains(QStringLiteral("RETENÇÃO")));
    EXPECT_FALSE(all.contains(QStringLiteral("ORÇAMENTÁRIA")));
    EXPECT_FALSE(all.contains(QStringLiteral("OUTRO ANO")));
    EXPECT_TRUE(all.contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(AnexoIV, EntityGroupAndEmptyMonth)
{
    // Entity "002" selects entity 2's sheet, and its header shows that entity. Group 1 keeps only
    // entity 1's two payments, 12,34 + 85.000,00 = 85.012,34. An empty May still prints one page
    // with a 0,00 total.
    const struct
    {
        const char* nome;
        OpcaoEntidade opcao;
        QString empresa;
        QString grupo;
        int mes;
        QStringList valores;
        QString total;
        QString tipo;
        QString cabecalho;
    } casos[] = {
        {"entidade 2",
         OpcaoEntidade::Entidade,
         "002",
         {},
         3,
         {"1.000,01"},
         "1.000,01",
         {},
         "CÂMARA MUNICIPAL DE SANTA LUZIA"},
        {"grupo 1",
         OpcaoEntidade::Grupo,
         {},
         "1",
         3,
         {"12,34", "85.000,00"},
         "85.012,34",
         "PODER EXECUTIVO",
         "PREFEITURA MUNICIPAL DE SANTA LUZIA"},
        {"maio vazio", OpcaoEntidade::Consolidado, {}, {}, 5, {}, "0,00", {}, "PREFEITURA MUNICIPAL DE SANTA LUZIA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const platform::report::Document d = print(c.opcao, c.empresa, c.grupo, c.mes);
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("VAPAG")), c.valores);
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("TotalVAPAG")), QStringList{c.total});
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("TipoRelatorio")),
                  c.tipo.isEmpty() ? QStringList() : QStringList{c.tipo});
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("NOME_ENTIDADE")), QStringList{c.cabecalho});
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("ppPagina")), QStringList{"Página 1 de 1"});
    }
}

TEST_F(AnexoIV, SignaturesOfTheEntityRow)
{
    const QString file = m_dataFolder + QStringLiteral("ASSINATURA_RELATORIO.XML");
    // The first print makes the empty file; then a row for entity "0".
    print(OpcaoEntidade::Consolidado, {}, {}, 3);
    // A signature row is appended for entity code "0", with the left block off and the other two
    // on. It is saved over that file and the dataset closed before printing again.
    platform::ClientDataSet& a = app::DM->CdsAssinatura;
    a.setFiltered(false);
    a.append();
    a.fieldByName("COD_EMPRESA").setAsString("0");
    a.fieldByName("FAZ_ESQUERDA").setAsBoolean(false);
    a.fieldByName("NOME_ESQUERDA").setAsString("ESCONDIDO");
    a.fieldByName("FAZ_CENTRO").setAsBoolean(true);
    a.fieldByName("NOME_CENTRO").setAsString("MARIA SOUZA");
    a.fieldByName("FAZ_DIREITA").setAsBoolean(true);
    a.fieldByName("NOME_DIREITA").setAsString("PEDRO ALVES");
    a.post();
    a.saveToFile(file);
    a.close();
    // The second print takes its signatures from the saved row, so only the left name is missing.
    const auto d = print(OpcaoEntidade::Consolidado, {}, {}, 3);
    EXPECT_TRUE(statementstest::texts(d, QStringLiteral("NOME_ESQUERDA")).isEmpty());
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("NOME_CENTRO")), QStringList{"MARIA SOUZA"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("NOME_DIREITA")), QStringList{"PEDRO ALVES"});
}

TEST_F(AnexoIV, SpreadsheetTotalReadBack)
{
    const auto d = print(OpcaoEntidade::Consolidado, {}, {}, 3);
    const QString path = m_dir.filePath(QStringLiteral("anexo.xlsx"));
    platform::report::writeXlsx(d, path, {});
    const QMap<QString, QString> cells = statementstest::readSheet(path);
    // Finds the cell holding "Total:". The row is the reference minus its first character, e.g.
    // "B14" → "14", which assumes a one-letter column.
    QString totalRef;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.value() == u"Total:")
            totalRef = it.key();
    ASSERT_FALSE(totalRef.isEmpty());
    const QString row = totalRef.mid(1);
    // Every other cell on that row is collected, and exactly one must exist: the total itself.
    QStringList rowValues;
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (it.key().mid(1) == row && it.key() != totalRef)
            rowValues << it.value();
    ASSERT_EQ(rowValues.size(), 1);
    // A number cell, to the cent.
    bool number = false;
    EXPECT_EQ(qRound64(rowValues.first().toDouble(&number) * 100), 8601235);
    EXPECT_TRUE(number);
}

TEST_F(AnexoIV, AStatementThatPrintsNothingWithoutRowsShowsSemRegistros)
{
    const QString texto = QStringLiteral("Relatório sem Informação!\r\rObs.: Para cadastrar registros clique no botão "
                                         "\"Digitação\", mais acima.");
    // Through imprimeConsulta an empty month prints nothing: May gives no document and one
    // information prompt "Sem Registros" with the given text, while March prints one document and
    // asks nothing. This differs from print, where an empty May still yields a page.
    for (int mes : {5, 3}) {
        SCOPED_TRACE(mes);
        ContextoImpressao c = statementstest::contextoMes(mes);
        statementstest::RecordingHost host;
        const bool printed = imprimeConsulta(
            c, host, consultaAnexoIV(c, Condicao{}),
            [&](platform::report::Report& r, const FontesMoldura& f) { layoutAnexoIV(r, c, f); }, texto);
        EXPECT_EQ(printed, mes == 3);
        EXPECT_EQ(host.documents.size(), mes == 3 ? 1u : 0u);
        if (mes == 5) {
            ASSERT_EQ(host.m_prompter.count(), 1u);
            EXPECT_EQ(host.m_prompter.last().caption, QStringLiteral("Sem Registros"));
            EXPECT_EQ(host.m_prompter.last().text, texto);
            EXPECT_EQ(host.m_prompter.last().type, platform::MessageType::Information);
        } else {
            EXPECT_EQ(host.m_prompter.count(), 0u);
        }
    }
}
