// The contract annexes XVI and XVIII printed from the accounting database.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"
#include "app/BaseDados.h"
#include "platform/report/XlsxExport.h"
#include "statements/StatementRegistry.h"
#include "statements/annexes/PrestAnexoXVI.h"
#include "statements/annexes/PrestAnexoXVII.h"
#include "statements/annexes/PrestAnexoXVIII.h"

using namespace statements;
using platform::ModalResult;
using statementstest::texts;

namespace {

// A host whose range dialog answers with the given choice (or is closed).
class RangeHost : public statementstest::RecordingHost
{
public:
    // Records the dialog's name on every call. When confirma is false it returns false and leaves
    // escolha untouched; otherwise it copies the canned choice, which may be empty.
    bool selecao(const QString& dialogo, QVariantMap& escolha) override
    {
        dialogos << dialogo;
        if (!confirma)
            return false;
        escolha = this->escolha;
        return true;
    }
    bool confirma = true;
    // The answer given when the dialog is confirmed; it is empty by default, which the tests treat
    // as no range.
    QVariantMap escolha;
    QStringList dialogos;
};

// Fixture seeding 2016 contracts with their commitments, invoices, orders, amendments and
// withholdings; imprime runs a statement for June and returns the first document the host
// received.
class AnexosContratos : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO DESFOR (CODIF, NOME, FANTASIA, INSMF) VALUES (10, 'CONSTRUTORA ALFA LTDA', 'ALFA', "
            "'12345678000199')");
        sql("INSERT INTO DESFOR (CODIF, NOME, FANTASIA, INSMF) VALUES (11, 'PAPELARIA BETA', 'BETA', '98765432100')");
        // Three contracts: 0001/16 of entity 1 signed on 5 June, 0002/16 of entity 1 signed on 2
        // May, and 0003/16 of entity 2 signed on 20 June.
        contrato("0001/16", 1, 10, "2016-06-05", "2016-12-31", "MANUTENÇÃO DAS ESCOLAS");
        contrato("0002/16", 1, 11, "2016-05-02", "2016-12-31", "MATERIAL DE EXPEDIENTE");
        contrato("0003/16", 2, 11, "2016-06-20", "2016-10-31", "PAPEL");
        // The second contract's term passes the year through an amendment.
        sql("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, VALOR, DESCRICAO, DATAENCERRAMENTO, "
            "VEIC_PUBLICACAO, DTPUBLICACAO) VALUES (1, '0002/16', '00001/16', '2016-06-28', 1500.50, "
            "'PRORROGAÇÃO', '2017-03-31', 'DIÁRIO OFICIAL', '2016-06-30')");
        // A second amendment of 0001/16, dated 29 June, with no value change and no publication;
        // it gives that contract its second XVIII row.
        sql("INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, VALOR, DATAENCERRAMENTO) "
            "VALUES (2, '0001/16', '00001/16', '2016-06-29', 0, '2016-12-31')");
        // Sheet 100 is entity 1's and sheet 101 is the chamber's; the chamber's commitment below
        // uses 101.
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (100, 1, '33903900', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, BALCO, EXTRA) VALUES (101, 2, '33903900', 'N')");
        // Commitment 15 of the first contract: two invoices, two orders.
        empenho(1, 100, 15, "0001/16", "5000.00");
        // Commitment 15 has invoices 101 and 102 on installments 1 and 2, and orders 7 (2.400,00)
        // and 8 (2.300,00) pay those installments. With commitment 16 the totals are 5.000 + 2.000
        // = 7.000 committed, 2.400 + 2.300 + 2.000 = 6.700 ordered and 2.500 + 2.500 + 2.000 =
        // 7.000 invoiced.
        nota(1, 1, "101", "2016-06-10", "2500.00");
        nota(1, 2, "102", "2016-06-20", "2500.00");
        ordem(500, 1, 7, "2016-06-15", "2400.00", 1, 1);
        ordem(501, 1, 8, "2016-06-25", "2300.00", 1, 2);
        // Commitment 16: one of each, no withholding.
        empenho(2, 100, 16, "0001/16", "2000.00");
        nota(2, 1, "201", "2016-06-12", "2000.00");
        ordem(502, 1, 9, "2016-06-16", "2000.00", 2, 1);
        // The second contract, of the same entity.
        empenho(3, 100, 20, "0002/16", "800.00");
        nota(3, 1, "301", "2016-05-12", "800.00");
        ordem(503, 1, 10, "2016-05-16", "800.00", 3, 1);
        // A contract of the chamber.
        empenho(4, 101, 3, "0003/16", "90.00");
        nota(4, 1, "401", "2016-06-21", "90.00");
        ordem(504, 2, 1, "2016-06-22", "90.00", 4, 1);
        // ISS of each installment, IR of the commitment.
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (900, 1, 'S', '21881010801')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (901, 1, 'S', '21881010401')");
        sql("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 900, 100.00)");
        sql("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 2, 900, 200.00)");
        sql("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (1, 1, 901, 50.00)");
    }

    // Publication is two days after signing, and the term runs from signing to fim. 0001/16,
    // signed 2016-06-05, prints "05/06/2016 até 31/12/2016" and "JORNAL DA CIDADE - 07/06/2016".
    // Value, modality, vehicle and representative are the same for every contract.
    void contrato(const char* codigo, int empresa, int codif, const char* assinatura, const char* fim,
                  const char* objeto)
    {
        sql(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, ANO, EMPRESA, CODIF, DTASSI, DTPUBL, VIGENI, VIGENF, VALCON, "
                           "OBJETO, MODALI, VEICPUB, RESPON, RESPON_DOC) VALUES (?, 2016, ?, ?, ?, ?, ?, ?, 10000.00, ?, "
                           "'PREGÃO PRESENCIAL', 'JORNAL DA CIDADE', 'JOÃO DA SILVA', '11122233344')"),
            {QString::fromLatin1(codigo), empresa, codif, QDate::fromString(QString::fromLatin1(assinatura), Qt::ISODate),
             QDate::fromString(QString::fromLatin1(assinatura), Qt::ISODate).addDays(2),
             QDate::fromString(QString::fromLatin1(assinatura), Qt::ISODate),
             QDate::fromString(QString::fromLatin1(fim), Qt::ISODate), QString::fromUtf8(objeto)});
    }
    // All commitments date from 1 June and name creditor 10; nempg is the number printed as
    // CODEMP, and contrato links the commitment to its contract.
    void empenho(int pkemp, int ficha, int nempg, const char* contrato, const char* valor)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CONTRATO) "
                           "VALUES (?, ?, ?, '2016-06-01', 'OR', ?, 10, ?)"),
            {pkemp, ficha, nempg, QString::fromLatin1(valor), QString::fromLatin1(contrato)});
    }
    void nota(int pkemp, int numsub, const char* numero, const char* data, const char* valor)
    {
        sql(QStringLiteral("INSERT INTO NOTA (PKEMP, NUMSUB, NOTA, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)"),
            {pkemp, numsub, QString::fromLatin1(numero), QDate::fromString(QString::fromLatin1(data), Qt::ISODate),
             QString::fromLatin1(valor)});
    }
    // Each order gets a header, whose seq is printed as CODORD, and a SUBORD link to the
    // installment (pkemp, numsub) it pays.
    void ordem(int ordpg, int empresa, int seq, const char* data, const char* valor, int pkemp, int numsub)
    {
        sql(QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, DATAE, VALOR) VALUES (?, ?, ?, ?, ?)"),
            {ordpg, empresa, seq, QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QString::fromLatin1(valor)});
        sql(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, NUMSUB) VALUES (?, ?, ?)"), {ordpg, pkemp, numsub});
    }

    platform::report::Document imprime(const StatementRunner& runner, RangeHost& host,
                                       OpcaoEntidade opcao = OpcaoEntidade::Consolidado, const QString& empresa = {})
    {
        // Always June 2016; CodEMP falls back to "0" when no entity code is given.
        ContextoImpressao c = statementstest::contextoMes(6, opcao);
        c.EdtEmpresa = empresa;
        c.CodEMP = empresa.isEmpty() ? QStringLiteral("0") : empresa;
        runner(c, host);
        // Returns an empty Document when the host received none, e.g. after a closed dialog or an
        // empty result.
        if (host.documents.empty())
            return {};
        return host.documents.front();
    }
};

} // namespace

TEST_F(AnexosContratos, XviShowsEachCommitmentOrderAndInvoiceOnceWithTheirTotals)
{
    RangeHost host;
    host.escolha = {{QStringLiteral("ContratoDe"), QStringLiteral("0001/16")},
                    {QStringLiteral("ContratoAte"), QStringLiteral("0001/16")},
                    {QStringLiteral("Vigencia"), false}};
    // Only contract 0001/16 of entity 1, without the term option; exactly one dialog, the contract
    // selection, is shown.
    const platform::report::Document d = imprime(Prest_Anexo_XVI, host, OpcaoEntidade::Entidade, QStringLiteral("1"));
    EXPECT_EQ(host.dialogos, QStringList{QStringLiteral("TFSelecaoContrato")});
    EXPECT_EQ(texts(d, QStringLiteral("PpTitulo1")),
              QStringList{QStringLiteral("TCE QV - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS - NORMATIVA "
                                         "35/2011")});
    EXPECT_EQ(texts(d, QStringLiteral("CODIGO")), QStringList{QStringLiteral("0001/16")});
    // Commitment, order and invoice values print once each, though their rows repeat: CODEMP 15
    // and 16, orders 7, 8 and 9, invoices 101, 102 and 201.
    EXPECT_EQ(texts(d, QStringLiteral("CODEMP")), (QStringList{QStringLiteral("15"), QStringLiteral("16")}));
    EXPECT_EQ(texts(d, QStringLiteral("VALEMP")), (QStringList{QStringLiteral("5.000,00"), QStringLiteral("2.000,00")}));
    EXPECT_EQ(texts(d, QStringLiteral("CODORD")),
              (QStringList{QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")}));
    EXPECT_EQ(texts(d, QStringLiteral("CODNOT")),
              (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}));
    EXPECT_EQ(texts(d, QStringLiteral("VALNOT")), (QStringList{QStringLiteral("2.500,00"), QStringLiteral("2.500,00"),
                                                               QStringLiteral("2.000,00")}));
    EXPECT_EQ(texts(d, QStringLiteral("TotalVALEMP")), QStringList{QStringLiteral("7.000,00")});
    EXPECT_EQ(texts(d, QStringLiteral("TotalVALORD")), QStringList{QStringLiteral("6.700,00")});
    EXPECT_EQ(texts(d, QStringLiteral("TotalVALNOT")), QStringList{QStringLiteral("7.000,00")});
    // Per row: the ISS of the row's installment, the IR of the whole commitment.
    EXPECT_EQ(texts(d, QStringLiteral("ISS")),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("100,00"), QStringLiteral("200,00"),
                           QStringLiteral("200,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(texts(d, QStringLiteral("IR")), (QStringList{QStringLiteral("50,00"), QStringLiteral("50,00"),
                                                           QStringLiteral("50,00"), QStringLiteral("50,00"),
                                                           QStringLiteral("0,00")}));
    // A commitment's first row is green, its other rows white.
    QStringList sombras;
    // V marks a PpQuadro filled with verdeDinheiro() and B any other brush; commitment 15's four
    // rows give V B B B, and commitment 16's one row gives V.
    for (const auto& page : d.pages)
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (const auto* r = std::get_if<platform::report::RectItem>(&item))
                    if (r->element == u"PpQuadro")
                        sombras << (r->brush == verdeDinheiro() ? QStringLiteral("V") : QStringLiteral("B"));
    EXPECT_EQ(sombras, (QStringList{QStringLiteral("V"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"),
                                    QStringLiteral("V")}));
    const QStringList all = texts(d);
    EXPECT_TRUE(all.contains(QStringLiteral("NOTA DE EMPENHO")));
    EXPECT_TRUE(all.contains(QStringLiteral("RETENÇÕES")));
    EXPECT_EQ(all.count(QStringLiteral("TOTAL:  ")), 3);
}

TEST_F(AnexosContratos, XviRangesAndTermOption)
{
    // An empty choice lists all three contracts, and entity 2 keeps only its own. A choice with
    // only ContratoDe counts as no range, and 0002/16 to 0003/16 keeps both. The term option keeps
    // only 0002/16, whose amendment ends on 2017-03-31. Quote characters are matched as text, so
    // that range holds no contract.
    const struct
    {
        const char* nome;
        QVariantMap escolha;
        OpcaoEntidade opcao;
        QString empresa;
        QStringList contratos;
    } casos[] = {
        {"no range: every contract of every month", {}, OpcaoEntidade::Consolidado, {},
         {QStringLiteral("0001/16"), QStringLiteral("0002/16"), QStringLiteral("0003/16")}},
        {"the order's entity", {}, OpcaoEntidade::Entidade, QStringLiteral("2"), {QStringLiteral("0003/16")}},
        {"one end only: no range",
         {{QStringLiteral("ContratoDe"), QStringLiteral("0002/16")}},
         OpcaoEntidade::Consolidado,
         {},
         {QStringLiteral("0001/16"), QStringLiteral("0002/16"), QStringLiteral("0003/16")}},
        {"range", {{QStringLiteral("ContratoDe"), QStringLiteral("0002/16")}, {QStringLiteral("ContratoAte"), QStringLiteral("0003/16")}},
         OpcaoEntidade::Consolidado, {}, {QStringLiteral("0002/16"), QStringLiteral("0003/16")}},
        {"term passing the year", {{QStringLiteral("Vigencia"), true}}, OpcaoEntidade::Consolidado, {},
         {QStringLiteral("0002/16")}},
        {"a range that is not a code", {{QStringLiteral("ContratoDe"), QStringLiteral("' OR '1'='1")}, {QStringLiteral("ContratoAte"), QStringLiteral("'")}},
         OpcaoEntidade::Consolidado, {}, {}},
    };
    for (const auto& caso : casos) {
        RangeHost host;
        host.escolha = caso.escolha;
        const platform::report::Document d = imprime(Prest_Anexo_XVI, host, caso.opcao, caso.empresa);
        // The lists are joined so that a mismatch prints both readably, tagged with the case name.
        EXPECT_EQ(texts(d, QStringLiteral("CODIGO")).join(u' ').toStdString(), caso.contratos.join(u' ').toStdString())
            << caso.nome;
        // Only the term option switches the title to the one for terms passing the financial year.
        if (caso.escolha.value(QStringLiteral("Vigencia")).toBool()) {
            EXPECT_EQ(texts(d, QStringLiteral("PpTitulo1")),
                      QStringList{QStringLiteral("TCE QV - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS COM "
                                                 "VIGÊNCIA ULTRAPASSANDO O EXERCÍCIO FINANCEIRO")});
        }
    }
}

TEST_F(AnexosContratos, XviClosedDialogPrintsNothing)
{
    RangeHost host;
    host.confirma = false;
    // A closed dialog prints nothing, and the dialog is asked just once.
    imprime(Prest_Anexo_XVI, host);
    EXPECT_TRUE(host.documents.empty());
    EXPECT_EQ(host.dialogos.size(), 1);
}

TEST_F(AnexosContratos, XviSpreadsheetTotalsToTheCent)
{
    RangeHost host;
    // There is no range, so the chamber's 90,00 prints along with the first contract's totals.
    const platform::report::Document d = imprime(Prest_Anexo_XVI, host);
    const QString path = m_dir.filePath(QStringLiteral("xvi.xlsx"));
    platform::report::writeXlsx(d, path, {});
    const QMap<QString, QString> cells = statementstest::readSheet(path);
    QStringList numeros;
    // Every cell value is gathered; numeric cells read back as plain numbers such as "7000",
    // without thousands separators or decimal commas.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        numeros << it.value();
    EXPECT_TRUE(numeros.contains(QStringLiteral("7000"))) << numeros.join(u' ').toStdString();
    EXPECT_TRUE(numeros.contains(QStringLiteral("6700")));
    EXPECT_TRUE(numeros.contains(QStringLiteral("90")));
}

// The withholdings reach a spreadsheet as numbers, so that a sum in the
// sheet counts them: on the first contract's rows the ISS of each row's
// installment (100,00 and 200,00) and the IR of its commitment (50,00), zero
// for the commitment without any.
TEST_F(AnexosContratos, XviWithholdingsReachTheSpreadsheetAsNumbers)
{
    RangeHost host;
    host.escolha = {{QStringLiteral("ContratoDe"), QStringLiteral("0001/16")},
                    {QStringLiteral("ContratoAte"), QStringLiteral("0001/16")}};
    const platform::report::Document d = imprime(Prest_Anexo_XVI, host, OpcaoEntidade::Entidade, QStringLiteral("1"));
    const QString path = m_dir.filePath(QStringLiteral("xvi-retencoes.xlsx"));
    platform::report::writeXlsx(d, path, {});
    const QMap<QString, QString> cells = statementstest::readSheet(path);
    // columnBelow reads the cells under the ISS and IR headers, five rows each, matching the
    // per-row values of the layout.
    EXPECT_LINES_EQ(statementstest::columnBelow(cells, QStringLiteral("ISS")),
                    (QStringList{"100", "100", "200", "200", "0"}));
    EXPECT_LINES_EQ(statementstest::columnBelow(cells, QStringLiteral("IR")), (QStringList{"50", "50", "50", "50", "0"}));
}

TEST_F(AnexosContratos, XviiiListsTheMonthsContractsAndAmendmentsGrouped)
{
    RangeHost host;
    const platform::report::Document d = imprime(Prest_Anexo_XVIII, host);
    EXPECT_TRUE(host.dialogos.isEmpty());
    EXPECT_EQ(texts(d, QStringLiteral("PpTitulo1")).value(0),
              QStringLiteral("TCE QV - SUBANEXO XVIII - DEMONSTRATIVO / CONTRATOS / TERMOS ADITIVOS"));
    // Signed in June and amended in June: twice; amended only: once; signed only: once.
    EXPECT_EQ(texts(d, QStringLiteral("CODCONTRATO")),
              (QStringList{QStringLiteral("0001/16"), QStringLiteral("0001/16"), QStringLiteral("0002/16"),
                           QStringLiteral("0003/16")}));
    // Both amendments carry term number 00001/16, one per amended contract.
    EXPECT_EQ(texts(d, QStringLiteral("TERMOADIT")),
              (QStringList{QStringLiteral("00001/16"), QStringLiteral("00001/16")}));
    // The contractor text is name - fantasy name - tax number. The amendment fields come from
    // 0002/16's amendment: new end 31/03/2017, value 1.500,50, published in DIÁRIO OFICIAL on
    // 30/06/2016.
    EXPECT_TRUE(texts(d, QStringLiteral("CONCORRENTE"))
                    .contains(QStringLiteral("CONSTRUTORA ALFA LTDA - ALFA - 12345678000199")));
    EXPECT_TRUE(texts(d, QStringLiteral("PRAZOVIGENCIA")).contains(QStringLiteral("05/06/2016 até 31/12/2016")));
    EXPECT_TRUE(texts(d, QStringLiteral("PUBLICCONTRATO")).contains(QStringLiteral("JORNAL DA CIDADE - 07/06/2016")));
    EXPECT_TRUE(texts(d, QStringLiteral("ALTERPRAZO")).contains(QStringLiteral("31/03/2017")));
    EXPECT_TRUE(texts(d, QStringLiteral("ALTERVALOR")).contains(QStringLiteral("1.500,50")));
    EXPECT_TRUE(texts(d, QStringLiteral("PUBLICTERMO")).contains(QStringLiteral("DIÁRIO OFICIAL - 30/06/2016")));
    EXPECT_TRUE(texts(d, QStringLiteral("REPRESLEGAL")).contains(QStringLiteral("JOÃO DA SILVA - 11122233344")));
    const QStringList all = texts(d);
    EXPECT_TRUE(all.contains(QStringLiteral("Publicação Extrato do Termo Aditivo:")));
    EXPECT_TRUE(all.contains(QStringLiteral("Outras Alterações:")));

    RangeHost camara;
    // Entity 2 alone lists only the chamber's contract.
    const platform::report::Document so2 = imprime(Prest_Anexo_XVIII, camara, OpcaoEntidade::Entidade, QStringLiteral("2"));
    EXPECT_EQ(texts(so2, QStringLiteral("CODCONTRATO")), QStringList{QStringLiteral("0003/16")});
}

namespace {

// Adds bidding 50 of entity 1 with process 000010/16 and attaches contract 0001/16 to it. Bidders
// ALFA, BETA and GAMA have statuses C, A and N, and ALFA's two C items (6.000,00 + 3.000,00) match
// the printed value 9.000,00.
class AnexoXVII : public AnexosContratos
{
protected:
    void SetUp() override
    {
        AnexosContratos::SetUp();
        sql("INSERT INTO DESFOR (CODIF, NOME, FANTASIA, INSMF) VALUES (12, 'GAMA SERVIÇOS', 'GAMA', '555')");
        sql("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC) VALUES (50, 50, 1, '000010/16', "
            "'PP01')");
        sql("UPDATE CONTRATOS SET PROCLIC = '000010/16', NPROLI = 'ADM-77/2016' WHERE CODIGO = '0001/16'");
        sql("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (50, 10, 'CONSTRUTORA ALFA LTDA', 'C')");
        sql("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (50, 11, 'PAPELARIA BETA', 'A')");
        sql("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (50, 12, 'GAMA SERVIÇOS', 'N')");
        sql("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, STATUS, SUBEM, VATO1) VALUES (50, 10, 1, 'C', 1, 6000.00)");
        sql("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, STATUS, SUBEM, VATO1) VALUES (50, 10, 2, 'C', 1, 3000.00)");
        sql("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, STATUS, SUBEM, VATO1) VALUES (50, 11, 1, 'C', 2, 9500.00)");
        sql("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, STATUS, SUBEM, VATO1) VALUES (50, 12, 1, 'N', 0, 9999.00)");
        // 0001/16 gets two representatives of type E and one of type F; of the E rows only MARIA
        // PREFEITA is printed as the contracting party.
        sql("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPO, NOME, CPF) VALUES (1, '0001/16', 'E', 'MARIA PREFEITA', "
            "'11111111111')");
        sql("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPO, NOME, CPF) VALUES (2, '0001/16', 'F', 'JOSÉ SÓCIO', "
            "'22222222222')");
        sql("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPO, NOME, CPF) VALUES (3, '0001/16', 'E', 'VICE', '333')");
    }
};

} // namespace

TEST_F(AnexoXVII, ListsUnderTheirCaptions)
{
    RangeHost host;
    const platform::report::Document d = imprime(Prest_Anexo_XVII, host, OpcaoEntidade::Entidade, QStringLiteral("1"));
    // XVII asks for the bidding selection dialog instead of the contract one.
    EXPECT_EQ(host.dialogos, QStringList{QStringLiteral("TFSelecaoLicitacao")});
    // The month applies with the entity option too: the contract of May is not listed.
    EXPECT_EQ(texts(d, QStringLiteral("NUMLIC")), QStringList{QStringLiteral("000010/16")});
    EXPECT_EQ(texts(d, QStringLiteral("ORGAOLICITANTE")),
              QStringList{QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA")});
    const QStringList all = texts(d);
    // Returns the n texts after the first occurrence of a caption; an absent caption gives index
    // -1, so the first n texts of the document come back.
    const auto depois = [&all](const QString& titulo, qsizetype n) { return all.mid(all.indexOf(titulo) + 1, n); };
    // Only BETA is listed as qualified, ALFA and BETA as classified and as bidders, and GAMA,
    // status N, nowhere; each check runs into the next caption to prove the list ends there.
    EXPECT_EQ(depois(QStringLiteral("Concorrentes Habilitados"), 2),
              (QStringList{QStringLiteral("PAPELARIA BETA"), QStringLiteral("Concorrentes Classificados")}));
    EXPECT_EQ(depois(QStringLiteral("Concorrentes Classificados"), 3),
              (QStringList{QStringLiteral("CONSTRUTORA ALFA LTDA"), QStringLiteral("PAPELARIA BETA"),
                           QStringLiteral("Propostas / Lances")}));
    EXPECT_EQ(depois(QStringLiteral("Propostas / Lances"), 3),
              (QStringList{QStringLiteral("CONSTRUTORA ALFA LTDA"), QStringLiteral("PAPELARIA BETA"),
                           QStringLiteral("Resultado da Licitação")}));
    EXPECT_EQ(texts(d, QStringLiteral("CONCORRENTE")),
              QStringList{QStringLiteral("CONSTRUTORA ALFA LTDA - ALFA - 12345678000199")});
    EXPECT_EQ(texts(d, QStringLiteral("REPCONTRATANTE")), QStringList{QStringLiteral("MARIA PREFEITA - 11111111111")});
    EXPECT_EQ(texts(d, QStringLiteral("REPCONTRATADO")), QStringList{QStringLiteral("JOSÉ SÓCIO - 22222222222")});
    EXPECT_EQ(texts(d, QStringLiteral("VALOR")), QStringList{QStringLiteral("9.000,00")});
    EXPECT_EQ(texts(d, QStringLiteral("PRAZO")), QStringList{QStringLiteral("05/06/2016 até 31/12/2016")});
    EXPECT_EQ(texts(d, QStringLiteral("NOME_ENTIDADE")).size(), 2);
    ASSERT_FALSE(d.pages.empty());
    EXPECT_LT(d.pages.front().sizeMm.width(), d.pages.front().sizeMm.height()); // portrait
}

TEST_F(AnexoXVII, RangesAndTheEmptyChoice)
{
    RangeHost porLicitacao;
    porLicitacao.escolha = {{QStringLiteral("LicitacaoDe"), QStringLiteral("000010/16")},
                            {QStringLiteral("LicitacaoAte"), QStringLiteral("000010/16")}};
    EXPECT_EQ(texts(imprime(Prest_Anexo_XVII, porLicitacao), QStringLiteral("NUMLIC")),
              QStringList{QStringLiteral("000010/16")});
    RangeHost porContrato;
    // A contract range that excludes the bidding-linked contract still prints a document, with no
    // PROCESSOADM text.
    porContrato.escolha = {{QStringLiteral("ContratoDe"), QStringLiteral("0002/16")},
                           {QStringLiteral("ContratoAte"), QStringLiteral("0003/16")}};
    EXPECT_EQ(texts(imprime(Prest_Anexo_XVII, porContrato), QStringLiteral("PROCESSOADM")).size(), 0);
    EXPECT_EQ(porContrato.documents.size(), 1u);

    RangeHost vazio;
    // A bidding range with no biddings prints nothing and shows one "Sem Registros" prompt whose
    // text is only the first sentence of annex IV's message.
    vazio.escolha = {{QStringLiteral("LicitacaoDe"), QStringLiteral("000090/16")},
                     {QStringLiteral("LicitacaoAte"), QStringLiteral("000099/16")}};
    imprime(Prest_Anexo_XVII, vazio);
    EXPECT_TRUE(vazio.documents.empty());
    ASSERT_EQ(vazio.m_prompter.requests().size(), 1u);
    EXPECT_EQ(vazio.m_prompter.requests().front().text, QStringLiteral("Relatório sem Informação!"));
    EXPECT_EQ(vazio.m_prompter.requests().front().caption, QStringLiteral("Sem Registros"));
}

TEST_F(AnexoXVII, AListLongerThanThePageGoesOnOnTheNext)
{
    // Seventy more bidders with status A on bidding 50, named LICITANTE 000 to 069 with zero
    // padding, so the lists run past one page.
    for (int i = 0; i < 70; ++i)
        sql(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (50, ?, ?, 'A')"),
            {100 + i, QStringLiteral("LICITANTE %1").arg(i, 3, 10, QLatin1Char('0'))});
    RangeHost host;
    const platform::report::Document d = imprime(Prest_Anexo_XVII, host);
    EXPECT_GE(d.pages.size(), 2u);
    const QStringList nomes = texts(d, QStringLiteral("NOME"));
    // The first and last of them appear once each, so none is lost or repeated at the page break,
    // and the title repeats on every page.
    EXPECT_EQ(nomes.count(QStringLiteral("LICITANTE 000")), 1);
    EXPECT_EQ(nomes.count(QStringLiteral("LICITANTE 069")), 1);
    EXPECT_EQ(texts(d, QStringLiteral("PpTitulo1")).size(), static_cast<qsizetype>(d.pages.size()));
}
