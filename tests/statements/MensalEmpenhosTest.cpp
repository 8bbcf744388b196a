// Annexes V and VII of the monthly balance statements: the commitments issued
// in the month, and those still to be paid by the month of their commitment.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"

#include "platform/report/XlsxExport.h"
#include "app/BaseDados.h"
#include "statements/StatementRegistry.h"
#include "statements/monthly/Mensal_Empenhos.h"

using namespace statements;
using platform::ModalResult;

namespace {

// Fixture: entities 1 and 2, suppliers 10 and 11, budget sheets 20 (entity 1) and 21 (entity 2),
// extra-budget sheet 22, and six commitments across January, March and April 2016. MensalPagos and
// MensalAnexoIV build on this data, so changing a row here shifts expected values in every derived
// test.
class MensalEmpenhos : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR A')");
        sql("INSERT INTO DESFOR (CODIF, NOME) VALUES (11, 'FORNECEDOR B')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, ORGAO, UNIDADE, EXTRA) VALUES (20, 1, '04', '122', '0005', '2003', '3', '3', '90', '30', '02', "
            "'01', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, ORGAO, UNIDADE, EXTRA) VALUES (21, 2, '01', '031', '0001', '2002', '3', '3', '90', '39', '01', "
            "'01', 'N')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (22, 1, 'S')");
        // Commitments 1 and 6 share number 101 on sheet 20 in March (500 and 20) with process
        // 12/2016; 2 is March's 300 on sheet 21, 3 is January's 200 on sheet 20, 4 is the
        // extra-budget 99 and 5 falls in April.
        empenho(1, 20, 101, {2016, 3, 5}, "500", 10, "12/2016");
        empenho(6, 20, 101, {2016, 3, 5}, "20", 10, "12/2016");
        empenho(2, 21, 102, {2016, 3, 10}, "300", 11, {});
        empenho(3, 20, 103, {2016, 1, 15}, "200", 11, {});
        empenho(4, 22, 104, {2016, 3, 10}, "99", 11, {});
        empenho(5, 20, 105, {2016, 4, 1}, "50", 10, {});
        // Commitment 2 is liquidated for 300 and 100 of it is paid on 25 March, which Annex VII
        // shows as 200 still to pay under processed.
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2016-03-20', 300)");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (2, 1, 300, 100, '2016-03-25')");
    }

    // The value is bound as text rather than a Currency; callers pass an empty QVariant as proc
    // for commitments without a process.
    void empenho(int pkemp, int ficha, int nempg, const QDate& data, const char* valor, int codif, const QVariant& proc)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, PROC) "
                           "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?)"),
            {pkemp, ficha, nempg, data, QString::fromLatin1(valor), codif, proc});
    }

    // Single-document wrapper: no answer is queued for the report, and exactly one document is
    // expected.
    platform::report::Document print(int item, int mes, OpcaoEntidade opcao = OpcaoEntidade::Consolidado,
                                     const QString& empresa = {})
    {
        auto docs = printAll(item, mes, opcao, empresa, ModalResult::None);
        EXPECT_EQ(docs.size(), 1u);
        return docs.empty() ? platform::report::Document() : std::move(docs.front());
    }

    std::vector<platform::report::Document> printAll(int item, int mes, OpcaoEntidade opcao, const QString& empresa,
                                                     ModalResult resposta, const QString& vinGrupo = {},
                                                     const QString& vinCodigo = {})
    {
        // printAll runs the full path: preparaImpressao turns the entry into a context, then
        // despacha prints it on a recording host. mesIndex is zero-based, so mes must be 1 to 12
        // for itensMes().at.
        EntradaImpressao e;
        e.aba = Aba::Balancetes;
        e.item = item;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.exercicio = QStringLiteral("2016");
        e.vinGrupo = vinGrupo;
        e.vinCodigo = vinCodigo;
        ServicosDM servicos;
        // No is queued on the fixture's own prompter for any question preparaImpressao asks; the
        // report's questions go to the separate host below.
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        // ModalResult::None means no answer is queued for the report itself.
        if (resposta != ModalResult::None)
            host.m_prompter.queue(resposta);
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        // The host's questions are copied out so tests can inspect them after the host is gone.
        m_perguntas = host.m_prompter.requests();
        return std::move(host.documents);
    }

    // Questions asked during the most recent printAll; each call overwrites them.
    std::vector<platform::MessageRequest> m_perguntas;
};

// Item indices on the Balancetes tab, passed as EntradaImpressao::item.
constexpr int AnexoIV = 3;
constexpr int AnexoV = 4;
constexpr int AnexoVI = 5;
constexpr int AnexoVII = 6;
constexpr int AnexoVIII = 7;

TEST_F(MensalEmpenhos, AnnexVListsTheMonthsCommitmentsOnce)
{
    const auto d = print(AnexoV, 3);
    // A number of two lines shows once; the extra-budget sheet and April are out.
    EXPECT_EQ(statementstest::texts(d, "NEMPG"), (QStringList{"101", "102"}));
    EXPECT_EQ(statementstest::texts(d, "VADEM"), (QStringList{"500,00", "20,00", "300,00"}));
    EXPECT_EQ(statementstest::texts(d, "NOME"), (QStringList{"FORNECEDOR A", "FORNECEDOR A", "FORNECEDOR B"}));
    EXPECT_EQ(statementstest::texts(d, "CFPRO").value(0), QStringLiteral("04.122.0005.2003"));
    EXPECT_EQ(statementstest::texts(d, "CATEC").value(0), QStringLiteral("3.3.90.30"));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal"), QStringList{"Total de Empenhos Emitidos"});
    // 500 + 20 + 300; January's 200 is also out, as only the month's commitments count.
    EXPECT_EQ(statementstest::texts(d, "TotalVADEM"), QStringList{"820,00"});
    // Entity 2 keeps only sheet 21's 300.
    EXPECT_EQ(statementstest::texts(print(AnexoV, 3, OpcaoEntidade::Entidade, "2"), "VADEM"), QStringList{"300,00"});
}

TEST_F(MensalEmpenhos, AnnexVInASpreadsheet)
{
    // The workbook goes into the fixture's directory and is read back cell by cell.
    const QString path = m_dir.filePath(QStringLiteral("anexo-v.xlsx"));
    platform::report::writeXlsx(print(AnexoV, 3), path, {});
    const QMap<QString, QString> cells = statementstest::readSheet(path);
    // Each line a row: its number, date and creditor beside its value.
    QMap<int, QMap<QString, QString>> linhas;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // A cell key such as "B12" splits at its first digit into row 12 and column "B". The
        // column is right-justified to three characters so that, in the ordered map, "  B" sorts
        // before " AA" (a space precedes letters) and values come out in sheet column order.
        const qsizetype digito = it.key().indexOf(QRegularExpression(QStringLiteral("[0-9]")));
        linhas[it.key().mid(digito).toInt()][it.key().left(digito).rightJustified(3)] = it.value();
    }
    QStringList encontradas;
    for (const auto& l : linhas) {
        // Joining a row's values in column order gives one pipe-separated line per sheet row.
        const QString texto = l.values().join(u'|');
        if (texto.contains(QStringLiteral("FORNECEDOR")) || texto.contains(QStringLiteral("Total de Empenhos")))
            encontradas << texto;
    }
    // Three commitment lines and the total row are expected; on failure the message lists what was
    // found.
    ASSERT_EQ(encontradas.size(), 4) << encontradas.join(u'\n').toStdString();
    EXPECT_TRUE(encontradas[0].startsWith(QStringLiteral("101|OR|05/03/2016|04.122.0005.2003|3.3.90.30|FORNECEDOR A|")))
        << encontradas[0].toStdString();
    // The value may be stored as a number or as formatted text, so both endings are accepted.
    EXPECT_TRUE(encontradas[0].endsWith(QStringLiteral("500")) || encontradas[0].endsWith(QStringLiteral("500,00")))
        << encontradas[0].toStdString();
    EXPECT_TRUE(encontradas[3].startsWith(QStringLiteral("Total de Empenhos Emitidos|"))) << encontradas[3].toStdString();
    EXPECT_TRUE(encontradas[3].endsWith(QStringLiteral("820")) || encontradas[3].endsWith(QStringLiteral("820,00")))
        << encontradas[3].toStdString();
}

TEST_F(MensalEmpenhos, AnnexVIIGroupsWhatIsLeftToPayByTheCommitmentsMonth)
{
    const auto d = print(AnexoVII, 3);
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"), QStringList{"RELAÇÃO DOS EMPENHOS A SEREM PAGOS NO ANO DE 2016"});
    // January's commitment under "JANEIRO", though March is printed.
    EXPECT_EQ(statementstest::texts(d, "NomeMes"), (QStringList{"JANEIRO", "MARÇO"}));
    EXPECT_EQ(statementstest::texts(d, "NEMPG"), (QStringList{"103", "101", "102"}));
    // 103 owes 200, 101's two lines owe 500 and 20, and 102 owes 300 − 100 paid = 200.
    EXPECT_EQ(statementstest::texts(d, "APAGAR"), (QStringList{"200,00", "500,00", "20,00", "200,00"}));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal_MES"),
              (QStringList{"TOTAL A SEREM PAGOS EM JANEIRO:", "TOTAL A SEREM PAGOS EM MARÇO:"}));
    // January 200; March 500 + 20 + 200 = 720.
    EXPECT_EQ(statementstest::texts(d, "TotalAPAGAR_MES"), (QStringList{"200,00", "720,00"}));
    // Only commitment 102 is liquidated, so March's processed total is the 200 it still owes and
    // January's is zero.
    EXPECT_EQ(statementstest::texts(d, "TotalPROCESSADO_MES"), (QStringList{"0,00", "200,00"}));
    // Not processed: 200 + 500 + 20 = 720; the grand total 920 is 720 plus the 200 processed.
    EXPECT_EQ(statementstest::texts(d, "TotalNPROCESSADO"), QStringList{"720,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalAPAGAR"), QStringList{"920,00"});
    // Index 1 is the first line of 101, which carries process 12/2016.
    EXPECT_EQ(statementstest::texts(d, "PROC").value(1), QStringLiteral("12/2016"));
    EXPECT_EQ(statementstest::texts(d, "CODLO").value(0), QStringLiteral("02.01"));
}

// Adds powers, an organ and unit under power 01, payments and budget alterations: commitment 1 is
// paid in full (500), and so is extra-budget commitment 4 (99). Decree 010/2016 moves 100 from
// sheet 20 to sheet 21, 011/2016 adds 50 to sheet 20 and 012/2016 takes 30 from sheet 21.
class MensalPagos : public MensalEmpenhos
{
protected:
    void SetUp() override
    {
        MensalEmpenhos::SetUp();
        sql("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER EXECUTIVO')");
        sql("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER LEGISLATIVO')");
        sql("INSERT INTO TABORGAO (PODER, ORGAO, NORGAO) VALUES ('01', '02', 'SECRETARIA DE FINANÇAS')");
        sql("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ('01', '02', '01', 'TESOURARIA')");
        sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30', 'MATERIAL DE CONSUMO')");
        sql("UPDATE DESDIS SET PODER = '01' WHERE FICHA = 20");
        sql("UPDATE DESDIS SET PODER = '02', DOTAC = 1000 WHERE FICHA = 21");
        sql("UPDATE DESDIS SET PODER = '01', ORGAO = '02', UNIDADE = '01' WHERE FICHA = 22");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (1, 1, 500, 500, '2016-03-20')");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (4, 1, 99, 99, '2016-03-12')");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (1, 20, '2016-03-10', -100, "
            "'010/2016', 1)");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (1, 21, '2016-03-10', 100, "
            "'010/2016', 1)");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (2, 20, '2016-03-15', 50, "
            "'011/2016', 3)");
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (3, 21, '2016-03-16', -30, "
            "'012/2016', 7)");
    }
};

TEST_F(MensalPagos, AnnexVIByPowerAndTheExtraPaymentsOnRequest)
{
    // No declines the extra payments, so a single document prints and the host receives just this
    // one question.
    auto docs = printAll(AnexoVI, 3, OpcaoEntidade::Consolidado, {}, ModalResult::No);
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(m_perguntas.size(), 1u);
    EXPECT_EQ(m_perguntas[0].text, QStringLiteral("Imprimir também os pagamentos extra?"));
    EXPECT_EQ(m_perguntas[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m_perguntas[0].defaultButton, platform::MessageButton::No);
    const auto& d = docs[0];
    EXPECT_EQ(statementstest::texts(d, "GrupoNOMEPODER"), (QStringList{"PODER EXECUTIVO", "PODER LEGISLATIVO"}));
    // Executive: commitment 1's 500 on sheet 20; legislative: the 100 paid on commitment 2 from
    // the base fixture. Extra-budget commitment 4 stays out of this document.
    EXPECT_EQ(statementstest::texts(d, "VAPAG"), (QStringList{"500,00", "100,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalVAPAG_PODER"), (QStringList{"500,00", "100,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalVAPAG"), QStringList{"600,00"});
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
              QStringList{"TCE QV - ANEXO VI - RELAÇÃO DOS EMPENHOS PAGOS POR SECRETARIA"});

    // Yes adds a second document for extra-budget payments; its power column shows the unit name
    // of sheet 22's organ and unit.
    docs = printAll(AnexoVI, 3, OpcaoEntidade::Consolidado, {}, ModalResult::Yes);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(statementstest::texts(docs[1], "PpTitulo1"),
              QStringList{"TCE QV - ANEXO VI - RELAÇÃO DOS EMPENHOS EXTRA ORÇAMENTÁRIOS PAGOS NO MÊS"});
    EXPECT_EQ(statementstest::texts(docs[1], "NOMEPODER"), QStringList{"TESOURARIA"});
    EXPECT_EQ(statementstest::texts(docs[1], "TotalVAPAG"), QStringList{"99,00"});
}

TEST_F(MensalPagos, AnnexVIIIAnnulmentsSupplementsAndSpecialCredits)
{
    const auto d = print(AnexoVIII, 3);
    // Decree 010/2016 prints as one line holding both the cancellation on sheet 20 and the
    // supplement on sheet 21; 011/2016 is the special credit of 50; 012/2016, with IE 7 outside
    // the legend's codes 1 to 5, prints no line.
    EXPECT_EQ(statementstest::texts(d, "DECRETO"), (QStringList{"010/2016", "011/2016"}));
    EXPECT_EQ(statementstest::texts(d, "CANCELAMENTO"), QStringList{"100,00"});
    EXPECT_EQ(statementstest::texts(d, "SUPLEMENTACAO"), QStringList{"100,00"});
    EXPECT_EQ(statementstest::texts(d, "ESPECIAL"), QStringList{"50,00"});
    EXPECT_EQ(statementstest::texts(d, "IE"), (QStringList{"1", "3"}));
    EXPECT_TRUE(statementstest::texts(d, "NOME").join(u' ').contains(QStringLiteral("MATERIAL DE CONSUMO")))
        << statementstest::texts(d, "NOME").join(u'|').toStdString();
    EXPECT_EQ(statementstest::texts(d, "TotalCANCELAMENTO"), QStringList{"100,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalESPECIAL"), QStringList{"50,00"});
    EXPECT_EQ(statementstest::texts(d, "Legenda"),
              QStringList{"Código Recursos: 1-Anulação  2-Excesso  3-Superavit Financeiro  4-Operações de Crédito  "
                          "5-Superavit de Previsão"});
}

// Annex IV over the same sheets: sheet 20 has no allocation, so its
// alterations are special credits; sheet 21 has 1000 with +100 and -30; sheet
// 23 shares sheet 20's programme but names an action and has no movement.
class MensalAnexoIV : public MensalPagos
{
protected:
    void SetUp() override
    {
        MensalPagos::SetUp();
        sql("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV) VALUES ('2003', 'MANUTENÇÃO DA SECRETARIA')");
        sql("INSERT INTO TABACAO (ACAO, NOME) VALUES ('0007', 'REFORMA DO PRÉDIO')");
        sql("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.51', 'OBRAS E INSTALAÇÕES')");
        sql("UPDATE DESDIS SET ACAO = '0000', VINGRUPO = '002' WHERE FICHA = 20");
        sql("UPDATE DESDIS SET VINGRUPO = '001', VINCODIGO = '100' WHERE FICHA = 21");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEGORIA, GRUPO, "
            "MODALIDADE, ELEMENTO, PODER, ORGAO, UNIDADE, DOTAC, EXTRA) VALUES (23, 1, '04', '122', '0005', '2003', "
            "'0007', '4', '4', '90', '51', '01', '02', '01', 500, 'N')");
        // An alteration after the month does not count.
        sql("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE) VALUES (4, 21, '2016-04-02', 999, "
            "'013/2016', 1)");
        sql("UPDATE DESPES SET VINGRUPO = '001', VINCODIGO = '100' WHERE PKEMP = 1");
    }
};

TEST_F(MensalAnexoIV, AuthorisedAgainstCommittedByPowerLocalAndProgrammeLine)
{
    const auto d = print(AnexoIV, 3);
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
              QStringList{"TCE QV - ANEXO IV - COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA"});
    EXPECT_EQ(statementstest::texts(d, "GrupoNPODER"), (QStringList{"PODER EXECUTIVO", "PODER LEGISLATIVO"}));
    EXPECT_EQ(statementstest::texts(d, "GrupoNORGAO"), QStringList{"SECRETARIA DE FINANÇAS"});
    EXPECT_EQ(statementstest::texts(d, "GrupoUNIDADE"), QStringList{"TESOURARIA"});
    // The project's name for the line without an action, the action's for the other.
    EXPECT_EQ(statementstest::texts(d, "NomeLinha"), (QStringList{"MANUTENÇÃO DA SECRETARIA", "REFORMA DO PRÉDIO"}));
    EXPECT_EQ(statementstest::texts(d, "GrupoCFPRO"),
              (QStringList{"04.122.0005.2003", "04.122.0005.2003", "01.031.0001.2002"}));
    EXPECT_EQ(statementstest::texts(d, "CATEC"), (QStringList{"3.3.90.30", "4.4.90.51", "3.3.90.39"}));
    // Sheet 20: special credits -100 + 50, January's 200 before the month,
    // March's 520. Sheet 23: no movement, the difference is its total.
    // Sheet 21: 1000 + 100 - 30, March's 300. Zeros print nothing.
    EXPECT_EQ(statementstest::texts(d, "ORCAMENTARIO"), (QStringList{"500,00", "1.070,00"}));
    EXPECT_EQ(statementstest::texts(d, "CRED_ESP"), QStringList{"-50,00"});
    // Per line: sheet 20 −50, sheet 23 500, sheet 21 1070.
    EXPECT_EQ(statementstest::texts(d, "TOTAL"), (QStringList{"-50,00", "500,00", "1.070,00"}));
    EXPECT_EQ(statementstest::texts(d, "MES"), (QStringList{"520,00", "300,00"}));
    EXPECT_EQ(statementstest::texts(d, "REALIZADA"), (QStringList{"720,00", "300,00"}));
    // TOTAL minus REALIZADA: −50 − 720 = −770, 500 − 0 = 500, 1070 − 300 = 770.
    EXPECT_EQ(statementstest::texts(d, "DIFERENCA"), (QStringList{"-770,00", "500,00", "770,00"}));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal_cfpro"),
              (QStringList{"Total Funcional (Projeto/Atividade)", "Total Funcional (Projeto/Atividade)",
                           "Total Funcional (Projeto/Atividade)"}));
    // Sheets 20 and 23 share local 02.01: −770 + 500 = −270; sheet 21 alone forms 01.01.
    EXPECT_EQ(statementstest::texts(d, "TotalDIFERENCA_CODLO"), (QStringList{"-270,00", "770,00"}));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal_PODER"), (QStringList{"Total Orgão", "Total Orgão"}));
    // Executive −50 + 500 = 450; legislative 1070.
    EXPECT_EQ(statementstest::texts(d, "TotalTOTAL_PODER"), (QStringList{"450,00", "1.070,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalMES_PODER"), (QStringList{"520,00", "300,00"}));
    // The organ's group has no footer; the summary leaves the month out.
    EXPECT_TRUE(statementstest::texts(d, "RotuloTotal_ORGAO").isEmpty());
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal"), QStringList{"Total Orçamentário"});
    // ORCAMENTARIO 500 + 1070 = 1570; TOTAL 450 + 1070 = 1520; REALIZADA 720 + 300 = 1020;
    // difference 1520 − 1020 = 500.
    EXPECT_EQ(statementstest::texts(d, "TotalORCAMENTARIO"), QStringList{"1.570,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalTOTAL"), QStringList{"1.520,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalREALIZADA"), QStringList{"1.020,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalDIFERENCA"), QStringList{"500,00"});
    EXPECT_TRUE(statementstest::texts(d, "TotalMES").isEmpty());
}

TEST_F(MensalAnexoIV, OneEntityAndALinkLimitTheSheets)
{
    // The chamber's sheet only.
    auto d = print(AnexoIV, 3, OpcaoEntidade::Entidade, "2");
    EXPECT_EQ(statementstest::texts(d, "CATEC"), QStringList{"3.3.90.39"});
    // 1000 + 100 − 30; April's alteration of 999 falls after March.
    EXPECT_EQ(statementstest::texts(d, "TotalTOTAL"), QStringList{"1.070,00"});

    // Link 001/100: sheet 20 through its commitment of 500, without
    // authorisation; sheet 21 carries the link itself but no commitment does.
    auto docs = printAll(AnexoIV, 3, OpcaoEntidade::Consolidado, {}, ModalResult::None, "001", "100");
    ASSERT_EQ(docs.size(), 1u);
    d = std::move(docs.front());
    // Sheet 20's TOTAL is zero here and prints nothing; its realised 500 is commitment 1 alone,
    // since commitments 3 and 6 lack the link. Sheet 21's realised value is zero for the same
    // reason.
    EXPECT_EQ(statementstest::texts(d, "CATEC"), (QStringList{"3.3.90.30", "3.3.90.39"}));
    EXPECT_EQ(statementstest::texts(d, "TOTAL"), QStringList{"1.070,00"});
    EXPECT_EQ(statementstest::texts(d, "REALIZADA"), QStringList{"500,00"});
    // 0 − 500 for sheet 20 and 1070 − 0 for sheet 21.
    EXPECT_EQ(statementstest::texts(d, "DIFERENCA"), (QStringList{"-500,00", "1.070,00"}));

    // December ends on the 31st: every commitment and alteration counts.
    d = print(AnexoIV, 12);
    EXPECT_EQ(statementstest::texts(d, "TotalREALIZADA"), QStringList{"1.070,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalORCAMENTARIO"), QStringList{"2.569,00"});
}

} // namespace
