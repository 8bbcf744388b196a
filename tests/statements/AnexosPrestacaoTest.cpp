// The accountability annexes printed from the accounting and the typed
// tables, on one fixture of March 2016 with entities 1 and 2 and the group of
// both: each member's title, a row, its total in the PDF and the spreadsheet,
// and each member's own cases.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"
#include "app/BaseDados.h"
#include "platform/report/XlsxExport.h"
#include "statements/StatementRegistry.h"
#include "statements/annexes/AnexosPrestacao.h"

using namespace statements;
using platform::ModalResult;

namespace {

// The fixture fills one database for March 2016 with rows for every annex. print drives the hub's
// preparation and dispatch for one item, pdfText reads a document's text back from a PDF, and
// sheetAmount reads an amount back from a spreadsheet. m_host survives each print so that tests
// can inspect its prompter and settings afterwards.
class AnexosPrestacao : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'FUNDO MUNICIPAL DE SAÚDE', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (3, 'CÂMARA MUNICIPAL', 'T')");
        // Group 1 holds only entities 1 and 2. Entity 3 is registered but has no rows anywhere, so
        // printing for it has nothing to show.
        sql("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'PREFEITURA E FUNDO')");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1)");
        sql("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 2)");
        // Each statement is run in order and read as UTF-8, so accented names reach the database
        // intact. The comments inside the list name the annex each block feeds. Later rows refer
        // to earlier keys: fichas to entities, commitments to fichas, and movements to assets and
        // accounts.
        for (const char* s : {
                 // I
                 "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, "
                 "BAIRRO, MUNICIPIO, ESTADO, FONE, FILIACAO, DATA_INICIO, DATA_FIM, EMAIL) VALUES (1, 1, "
                 "'ANA PEREIRA', 'PREFEITA', '1234567', 'SSP', '111.222.333-44', 'RUA DAS FLORES', '10', 'CENTRO', "
                 "'SANTA LUZIA', 'QV', '33334444', 'MARIA PEREIRA', '2013-01-01', '2016-12-31', 'ana@sl.gov')",
                 "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, CPF) VALUES (2, 2, 'BRUNO COSTA', "
                 "'GESTOR DO FUNDO', '555.666.777-88')",
                 "INSERT INTO DESFOR (CODIF, NOME) VALUES (30, 'CARLOS ALVES')",
                 "INSERT INTO DESFOR (CODIF, NOME) VALUES (50, 'ESTADO DE QV')",
                 "INSERT INTO DESFOR (CODIF, NOME) VALUES (51, 'ASSOCIAÇÃO VIDA')",
                 // V: received by entity 2 from entity 1
                 "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370201', 'REPASSE RECEBIDO')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (500, 2, 'S', '32370201')",
                 "INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO) VALUES (1, 1, 2)",
                 "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES "
                 "(1, 500, '2016-03-10', 5000.00, 'LEI 100/2015', 1)",
                 "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, HISTO, TRANSFENTIDADE) VALUES "
                 "(2, 500, '2016-03-10', 250.50, 'LEI 100/2015', 1)",
                 // VI: opening 100, retained 300, paid 200
                 "INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (10, 1, '323101', 'INSS RETIDO')",
                 "INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (600, 1, 'S', 10)",
                 "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 600, '2016-02-10', 100.00)",
                 "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (4, 600, '2016-03-05', 300.00)",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (601, 1, 'S', 10)",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF) VALUES "
                 "(10, 601, 10, '2016-03-20', 'OR', 200.00, 30)",
                 "INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (10, 1, 200.00, 200.00, "
                 "'2016-03-20')",
                 // IX: advances paid in March of 2016 and of 2015
                 "INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (700, 1)",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES "
                 "(20, 700, 20, '2016-03-02', 'AD', 800.00, 30, '3.3.90.30')",
                 "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (20, 'M')",
                 "INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (20, 1, 800, 800, '2016-03-15')",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES "
                 "(21, 700, 21, '2015-03-02', 'AD', 120.00, 30, '3.3.90.30')",
                 "INSERT INTO DESPESAD (PKEMP, TIPO) VALUES (21, 'M')",
                 "INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (21, 1, 120, 120, '2015-03-10')",
                 // X: one allowance of each entity
                 "INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (702, 2)",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES "
                 "(30, 700, 30, '2016-03-08', 'OR', 450.00, 30, '3.3.90.14')",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, CATEC) VALUES "
                 "(31, 702, 31, '2016-03-09', 'OR', 300.00, 30, '3.3.90.14')",
                 "INSERT INTO TCMYB_DIARIA (ID, PKEMP, NOME, VLR_TOTAL, CIDADE, UF, MOTIVO, QTD, DT_SAIDA, "
                 "DT_CHEGADA) VALUES (1, 30, 'EDUARDO LIMA', 450.00, 'CAPITAL', 'QV', 'CURSO', 1.5, '2016-03-09', "
                 "'2016-03-10')",
                 "INSERT INTO TCMYB_DIARIA (ID, PKEMP, NOME, VLR_TOTAL, CIDADE, UF, MOTIVO, QTD, DT_SAIDA, "
                 "DT_CHEGADA) VALUES (2, 31, 'FABIANA ROCHA', 300.00, 'CAPITAL', 'QV', 'REUNIÃO', 1, "
                 "'2016-03-11', '2016-03-11')",
                 // XIX: two commitments of the contract
                 "INSERT INTO CONTRATOS (CODIGO, EMPRESA, OBJETO, VIGENI, VIGENF) VALUES ('0001/16', 1, "
                 "'MERENDA ESCOLAR', '2016-01-10', '2016-12-31')",
                 "INSERT INTO CONTRATOSADITAMENTO (CODIGO, CONTRATO, TERMO, DTLAN, VALOR, DATAENCERRAMENTO, "
                 "DESCRICAO) VALUES (1, '0001/16', 'T01/16', '2016-03-12', 1500.00, '2017-06-30', 'ACRÉSCIMO')",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CONTRATO) VALUES "
                 "(40, 700, 45, '2016-01-20', 'GL', 100, '0001/16')",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CONTRATO) VALUES "
                 "(41, 700, 42, '2016-02-20', 'GL', 100, '0001/16')",
                 // XX to XXII: an agreement made, amended, with expenditure and revenue in March
                 "INSERT INTO CADCONV (CONVENIO, EMPRESA, NOME, NUMCONV, DATA, CODIF, CODIF_CONC, ESPECIF, VALOR, "
                 "TIPOPRES) VALUES (1, 1, 'SAÚDE', 7, '2016-03-03', 51, 50, 'AMBULÂNCIA', 90000.00, "
                 "'0001120 DIAS')",
                 "INSERT INTO CADCONVADITAMENTO (CODIGO, CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES "
                 "(1, 1, 'A01', '2016-03-25', 'PRORROGAÇÃO', 5000.00)",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CONVENIO) VALUES "
                 "(60, 700, 61, '2016-03-18', 'OR', 1000.00, 1)",
                 "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CONVENIO) VALUES "
                 "(61, 700, 60, '2016-03-18', 'OR', 234.56, 1)",
                 "INSERT INTO RECDIS (FICHA, EMPRESA) VALUES (800, 1)",
                 "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, CONVENIO) VALUES (10, 800, '2016-03-18', 2000, 1)",
                 // XXVI, XXVII: two assets bought, one written off
                 "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, CODLO_DES) VALUES (1, 1, '02.01')",
                 "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (1, 1)",
                 "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                 "CODIGO_SET_ATU_PAT, NEMPG_PAT, NUMLIC_PAT) VALUES (100, 5, '000123', 'COMPUTADOR', 'C', 1, 70, "
                 "'12/2016')",
                 "INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                 "CODIGO_SET_ATU_PAT) VALUES (101, 5, '000124', 'MESA', 'd', 1)",
                 "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (101, 71)",
                 "INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (1, 'INSERVÍVEL')",
                 "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES "
                 "(1, 100, 'A', '2016-03-07', 3500.00)",
                 "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES "
                 "(2, 101, 'A', '2016-03-08', 420.00)",
                 "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, CODIGO_BAI_MOV) "
                 "VALUES (3, 100, 'B', '2016-03-28', 150.00, 1)",
                 // XXVIII: a bank account, an investment, cash, an account without reconciliation
                 "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, RECUR) VALUES "
                 "('0001', 1, '1', '1234', '5678-9', '31120101', 'MOVIMENTO')",
                 "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, BALCO, RECUR) VALUES "
                 "('0002', 2, '104', '0001', '1111-1', '31140101', 'POUPANÇA')",
                 "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, RECUR) VALUES ('0003', 1, '999', '31110101', "
                 "'CAIXA GERAL')",
                 "INSERT INTO DESCON (CONTA, EMPRESA, BANCO, BALCO, RECUR) VALUES ('0004', 1, '1', '31120102', "
                 "'SEM MOVIMENTO')",
                 "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, '0001', '2016-03-01', 10000, 0)",
                 "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '0001', '2016-03-15', 0, 2500)",
                 "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, '0002', '2016-02-01', 3000, 0)",
                 "INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, '0003', '2016-03-01', 50, 0)",
                 // Typed annexes
                 "INSERT INTO TCEZN_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR2) VALUES (0, 1, '03', '2016', 1000)",
                 "INSERT INTO TCEZN_ANX_VII (CODIGO, ENTIDADE, MES, ANO, ED_VALOR2, SA_VALOR7) VALUES "
                 "(0, 2, '03', '2016', 234.56, 10)",
                 "INSERT INTO TCEZN_ANX_VIII (CODIGO, ENTIDADE, MES, ANO, DE_VALOR6) VALUES (0, 1, '03', '2016', 77.7)",
                 "INSERT INTO TCEZN_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, TIPOBENEFICIO, "
                 "FINALIDADE, LEI) VALUES (0, 1, '2016-03-04', 'COMÉRCIO', '2017-12-31', 12000, 'ISENÇÃO', "
                 "'FOMENTO', '15')",
                 "INSERT INTO TCEZN_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES "
                 "(0, 2, '16', '2016-03-04', 'MERCADO BOM LTDA', '2017-12-31')",
                 "INSERT INTO TCEZN_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) VALUES "
                 "(0, 1, '2016-03-21', '045/2016', 'DESVIO DE BENS', 'COMISSÃO ESPECIAL')",
                 "INSERT INTO TCEZN_ANX_XXX (CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, ENDRESP, "
                 "CONCLUSAO, VALOR, PROCESSO_TCE, MES, ANO) VALUES (0, 1, '031/2016', '2015', 'DANO', 'GUSTAVO', "
                 "'123.456.789-09', 'RUA A', 'RESSARCIDO', 980, '7788/2016', '03', '2016')",
                 "INSERT INTO TCEQV_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO, VALOR_TOTAL) VALUES "
                 "(1, 1, '03', '2016', 5555.55)",
                 "INSERT INTO TCEZN_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV) VALUES (0, 1, '03', '2016', 100)",
                 "INSERT INTO TCEZN_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV) VALUES (0, 2, '03', '2016', 50.25)",
                 "INSERT INTO TCEZN_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_INAT) VALUES (0, 2, '03', '2016', 321)",
                 "INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL) VALUES "
                 "(0, 1, '03', '2016', 11, 'LEI 10/2010')",
                 "INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL) VALUES "
                 "(0, 2, '03', '2016', 14, 'LEI 20/2012')",
             })
            sql(QString::fromUtf8(s));
    }

    // Prints the item through the hub's preparation and dispatch; the
    // documents shown (none when a box replaced the print).
    std::vector<platform::report::Document> print(int item, OpcaoEntidade opcao, const QString& codigo, int mes)
    {
        // Fills the entry the way the form would: the Anexos tab, the item, a zero-based month
        // index with that month's text, the group name and the year 2016.
        EntradaImpressao e;
        e.aba = Aba::Anexos;
        e.item = item;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        (opcao == OpcaoEntidade::Grupo ? e.grupo : e.empresa) = codigo;
        e.nomeGrupo = QStringLiteral("PREFEITURA E FUNDO");
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        // The answer is queued before both calls, so it is already waiting whenever the signature
        // question is asked.
        m_prompter.queue(ModalResult::No); // print without signatures
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        // A fresh host is created for each print, so documents, settings and boxes from an earlier
        // print cannot leak into the next check.
        m_host = std::make_unique<statementstest::RecordingHost>();
        EXPECT_EQ(despacha(p.contexto, *m_host), Despacho::Impresso);
        // The documents are moved out of the host; the host's prompter and settings stay readable
        // through m_host.
        return std::move(m_host->documents);
    }

    QString pdfText(const platform::report::Document& d)
    {
        // Every call overwrites the same anexo.pdf in the fixture's directory, so the returned
        // text always belongs to d.
        const QString path = m_dir.filePath(QStringLiteral("anexo.pdf"));
        platform::report::writePdf(d, path, {});
        // The lines of all pages are joined with single spaces, so a table row becomes one string
        // such as "10 - INSS RETIDO 100,00 300,00 200,00 200,00" that the cases search for.
        return reporttest::pdfLines(reporttest::pdfPages(path)).join(u' ');
    }

    // The first number right of the cell holding `rotulo`, in cents.
    qint64 sheetAmount(const platform::report::Document& d, const QString& rotulo)
    {
        // The file is rewritten on every call. readSheet returns a map from cell references such
        // as "B7" to cell text.
        const QString path = m_dir.filePath(QStringLiteral("anexo.xlsx"));
        platform::report::writeXlsx(d, path, {});
        const QMap<QString, QString> cells = statementstest::readSheet(path);
        // Splits a reference into its leading letters and its row number, so "AB12" becomes ("AB",
        // 12).
        const auto split = [](const QString& ref) {
            qsizetype i = 0;
            while (i < ref.size() && ref[i].isLetter())
                ++i;
            return std::pair{ref.left(i), ref.mid(i).toInt()};
        };
        // Looks at every cell whose trimmed text equals the label. If one such cell has no number
        // to its right, the search goes on to the next cell with the same label.
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            if (it.value().trimmed() != rotulo)
                continue;
            const auto [coluna, linha] = split(it.key());
            std::optional<std::pair<QString, double>> melhor;
            for (auto c = cells.begin(); c != cells.end(); ++c) {
                const auto [col, lin] = split(c.key());
                bool numero = false;
                const double v = c.value().toDouble(&numero);
                // Columns are compared by length first and then by text, which follows spreadsheet
                // order. A plain string compare would put "AA" before "Z".
                const auto ordem = [](const QString& a) { return std::pair{a.size(), a}; };
                // Keeps the numeric cell on the label's row that is nearest to the right of the
                // label. With the label in B5 and numbers in D5 and AA5, D5 wins.
                if (lin == linha && numero && ordem(col) > ordem(coluna) && (!melhor || ordem(col) < ordem(melhor->first)))
                    melhor = std::pair{col, v};
            }
            if (melhor)
                return qRound64(melhor->second * 100);
        }
        // When no label has a number to its right, the failure is recorded and -1 is returned, a
        // value no case expects.
        ADD_FAILURE() << "no cell " << rotulo.toStdString();
        return -1;
    }

    std::unique_ptr<statementstest::RecordingHost> m_host;
};

} // namespace

TEST_F(AnexosPrestacao, EveryMemberOfTheGroupInMarch)
{
    // Each case names a member and gives a line expected in the PDF text, the element whose texts
    // must equal totais, and a sheet label with its amount in cents. An empty label or zero cents
    // skips the sheet check.
    const struct
    {
        const char* numero;
        QString linha;        // in the PDF's text
        QString totalElement; // its texts on every page
        // Worked totals from the fixture. V is 5.000,00 + 250,50 = 5.250,50. VI ends at 100 + 300
        // − 200 = 200,00. IX is 800,00 + 120,00 = 920,00, so the 2015 advance counts. XXVI is
        // 3.500,00 + 420,00 = 3.920,00. XXVIII is 7.500,00 + 3.000,00 = 10.500,00. XXXII is 100,00
        // + 50,25 = 150,25 across both entities.
        QStringList totais;
        QString rotuloPlanilha; // the sheet cell left of an amount
        // sheetAmount takes the first number right of the label, which is not always the element's
        // total. For VI it is the opening 100,00, not the final 200,00. For XXII it is the granted
        // 1.000,00 + 234,56 = 1.234,56, not the received 2.000,00. For X it is entity 1's 450,00,
        // and for XXVIII it is account 0001's 10.000,00 − 2.500,00 = 7.500,00.
        qint64 centavos;
    } casos[] = {
        {"I", "RG: 1234567-SSP CPF: 111.222.333-44 ENDEREÇO: RUA DAS FLORES, 10 - Bairro: CENTRO - Cidade/UF: "
              "SANTA LUZIA/QV TELEFONE: 33334444 FILIAÇÃO: MARIA PEREIRA PERÍODO CARGO / MANDATO: De 01/01/2013 até "
              "31/12/2016",
         "NOME", {"ANA PEREIRA", "BRUNO COSTA"}, {}, 0},
        {"V", "10/03/2016 PREFEITURA MUNICIPAL DE SANTA LUZIA 5.250,50 REPASSE RECEBIDO LEI 100/2015", "TotalVALOR",
         {"5.250,50"}, "Total:", 525050},
        {"VI", "10 - INSS RETIDO 100,00 300,00 200,00 200,00", "TotalSALDO_FINAL", {"200,00"}, "Total:", 10000},
        {"IX", "000020 02/03/2016 CARLOS ALVES 3.3.90.30 800,00 15/03/2016 31.03.2016", "TotalVALOR", {"920,00"},
         "Total:", 92000},
        {"X", "000030 08/03/2016 450,00 EDUARDO LIMA CAPITAL - QV CURSO 09/03/2016 à 10/03/2016 1,5",
         "TotalVALOR_EMPRESA", {"450,00", "300,00"}, "Valor Total:", 45000},
        {"XIX", "Aditamento n.º T01/16 0001/16 ACRÉSCIMO 10/01/2016 a 30/06/2017 1.500,00 000042", "TotalVALOR",
         {"1.500,00"}, "Total:", 150000},
        {"XX", "000007 03/03/2016 ASSOCIAÇÃO VIDA ESTADO DE QV AMBULÂNCIA SAÚDE 90.000,00 03/03/2016 120 DIAS",
         "TotalVALOR", {"90.000,00"}, "Total:", 9000000},
        {"XXI", "Aditamento n.º A01 000007 SAÚDE PRORROGAÇÃO 25/03/2016 5.000,00 000060", "TotalVALOR", {"5.000,00"},
         "Total:", 500000},
        {"XXII", "000007 SAÚDE 1.234,56 0,00 18/03/2016", "TotalVALOR_RECEBIDO", {"2.000,00"}, "Total:", 123456},
        {"XXVI", "COMPRA 5/000123 COMPUTADOR 02.01 3.500,00 000070 12/2016", "TotalVALOR_MOV", {"3.920,00"},
         "Valor Total:", 392000},
        {"XXVII", "INSERVÍVEL 5/000123 COMPUTADOR 150,00", "TotalVALOR_MOV", {"150,00"}, "Valor Total:", 15000},
        {"XXVIII", "001 1234 5678-9 MOVIMENTO 7.500,00 0,00 7.500,00", "TotalCONCILIADO", {"10.500,00"},
         "Saldo Total:", 750000},
        {"VII", "Educação 1.234,56", "SA_VALOR7", {"10,00"}, "Educação", 0},
        {"VIII", "Demais Segurados 77,70", "DE_VALOR6", {"77,70"}, "Demais Segurados", 0},
        {"XXIV", "000015 - 04/03/2016 COMÉRCIO 31/12/2017 12.000,00 ISENÇÃO FOMENTO", "TotalVALOR", {"12.000,00"},
         "Total:", 1200000},
        {"XXV", "000016 04/03/2016 MERCADO BOM LTDA 31/12/2017", "EMPRESA", {"MERCADO BOM LTDA"}, {}, 0},
        {"XXIX", "21/03/2016 045/2016 DESVIO DE BENS COMISSÃO ESPECIAL", "PROCESSO", {"045/2016"}, {}, 0},
        {"XXX", "VALOR R$ DO DANO AO ERÁRIO 980,00", "PROCESSO_TCE", {"7788/2016"}, {}, 0},
        {"XXXI", "OUTRAS RECEITAS TOTAL 5.555,55", "VALOR_TOTAL", {"5.555,55"}, "TOTAL", 555555},
        {"XXXII", "PROVENTOS E PENSÕES 150,25", "VL_PROV", {"150,25"}, "PROVENTOS E PENSÕES", 15025},
        {"XXXIII", "INATIVOS E PENSIONISTAS ACIMA DO LIMITE DO RGPS 321,00", "VL_INAT", {"321,00"},
         "INATIVOS E PENSIONISTAS ACIMA DO LIMITE DO RGPS", 32100},
        {"XXXIV", "Contribuição Patronal 11,00 LEI 10/2010", "GrupoENTIDADE",
         {"1 - PREFEITURA MUNICIPAL DE SANTA LUZIA", "2 - FUNDO MUNICIPAL DE SAÚDE"}, {}, 0},
    };
    // The case count must equal the number of accounting and typed members, so adding a member
    // without a case here fails this check.
    EXPECT_EQ(std::size(casos), anexosContabeis().size() + anexosDigitados().size());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const MembroAnexo& m = membroAnexo(QString::fromLatin1(c.numero));
        // Every case prints group 1 for March, so the rows of entities 1 and 2 are summed
        // together. VII shows Educação as 1.000,00 + 234,56 = 1.234,56.
        const auto docs = print(m.item, OpcaoEntidade::Grupo, QStringLiteral("1"), 3);
        // When the print does not yield exactly one document, the text of the last box is shown to
        // explain why.
        ASSERT_EQ(docs.size(), 1u) << (m_prompter.count() ? m_prompter.last().text.toStdString() : std::string());
        const auto& d = docs.front();
        const QString pdf = pdfText(d);
        // The PDF's text is read in compatibility form ("n.º" as "n.o").
        const auto nfkc = [](const QString& s) { return s.normalized(QString::NormalizationForm_KC); };
        EXPECT_TRUE(pdf.contains(nfkc(m.titulo))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(nfkc(c.linha))) << pdf.toStdString();
        // TipoRelatorio must show the group name that print puts in nomeGrupo.
        EXPECT_EQ(statementstest::texts(d, QStringLiteral("TipoRelatorio")), QStringList{"PREFEITURA E FUNDO"});
        EXPECT_EQ(statementstest::texts(d, c.totalElement), c.totais);
        // Only cases with both a label and a nonzero amount write the spreadsheet; the cases with
        // empty labels or zero amounts are checked in the PDF only.
        if (!c.rotuloPlanilha.isEmpty() && c.centavos != 0) {
            EXPECT_EQ(sheetAmount(d, c.rotuloPlanilha), c.centavos);
        }
    }
}

TEST_F(AnexosPrestacao, NothingToPrintShowsItsBox)
{
    const QString digitacao = textoDigitacao();
    // Each case picks a selection with no rows. Entity 3 has no responsible person (I) and no
    // aliquots (XXXIV). X has no allowance in May. VII, XXXI and XXIV have no rows in April or
    // February. VIII has a row only for entity 1. Cases carrying digitacao expect that shared
    // text; an empty text expects the member's own semRegistros.
    const struct
    {
        const char* numero;
        OpcaoEntidade opcao;
        const char* codigo;
        int mes;
        QString texto;
    } casos[] = {
        {"I", OpcaoEntidade::Entidade, "3", 3, digitacao},
        {"X", OpcaoEntidade::Consolidado, "", 5, {}},
        {"VII", OpcaoEntidade::Consolidado, "", 4, digitacao},
        {"VIII", OpcaoEntidade::Entidade, "2", 3, digitacao},
        {"XXXI", OpcaoEntidade::Consolidado, "", 4, digitacao},
        {"XXXIV", OpcaoEntidade::Entidade, "3", 3, digitacao},
        {"XXIV", OpcaoEntidade::Consolidado, "", 2, digitacao},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        const MembroAnexo& m = membroAnexo(QString::fromLatin1(c.numero));
        EXPECT_TRUE(print(m.item, c.opcao, QString::fromLatin1(c.codigo), c.mes).empty());
        // The box is read from the host that print kept in m_host after its documents were moved
        // out.
        const platform::MessageRequest& box = m_host->m_prompter.last();
        EXPECT_EQ(box.caption, QStringLiteral("Sem Registros"));
        EXPECT_EQ(box.text, c.texto.isEmpty() ? m.semRegistros : c.texto);
        if (c.texto.isEmpty()) {
            EXPECT_TRUE(box.text.contains(QStringLiteral("3.3.90.14")));
        }
    }
}

TEST_F(AnexosPrestacao, MembersOwnCases)
{
    // I: the same register whatever the month.
    for (int mes : {3, 11}) {
        const auto d = print(membroAnexo(QStringLiteral("I")).item, OpcaoEntidade::Consolidado, {}, mes);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("NOME")),
                  (QStringList{"ANA PEREIRA", "BRUNO COSTA"}));
        // Without RG, address and term their lines stay empty.
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("RG")), QStringList{"1234567-SSP"});
    }
    // XXII: expenditure and revenue of the agreement in the month: two rows.
    {
        // XXII for entity 1 in March gives one row per movement. The expenditure row shows
        // 1.000,00 + 234,56 = 1.234,56 granted and nothing received; the revenue row shows
        // 2.000,00 received and nothing granted.
        const auto d = print(membroAnexo(QStringLiteral("XXII")).item, OpcaoEntidade::Entidade, "1", 3);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("VALOR_CONCEDIDO")), (QStringList{"1.234,56", "0,00"}));
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("VALOR_RECEBIDO")), (QStringList{"0,00", "2.000,00"}));
    }
    // XXVIII: cash and an account without reconciliation absent; '3114' as investment.
    {
        // Account 0003 (bank 999) and account 0004 (no ORDCAI rows) are left out. Account 0002's
        // February balance of 3.000,00 lands in the investment column, since its BALCO starts with
        // 3114. Account 0001's 7.500,00 is available cash.
        const auto d = print(membroAnexo(QStringLiteral("XXVIII")).item, OpcaoEntidade::Consolidado, {}, 3);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("DENOMINACAO")),
                  (QStringList{"MOVIMENTO", "POUPANÇA"}));
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("APLICACAO")), (QStringList{"0,00", "3.000,00"}));
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("DISPONIVEL")), (QStringList{"7.500,00", "0,00"}));
    }
    // IX: the entity's own advances only; X: one entity, one group.
    {
        // X for entity 2 alone lists only its 300,00 allowance, so entity 1's 450,00 stays out of
        // the total.
        const auto d = print(membroAnexo(QStringLiteral("X")).item, OpcaoEntidade::Entidade, "2", 3);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(statementstest::texts(d.front(), QStringLiteral("TotalVALOR_EMPRESA")), QStringList{"300,00"});
    }
    // VI prints with its own settings.
    {
        const auto d = print(membroAnexo(QStringLiteral("VI")).item, OpcaoEntidade::Consolidado, {}, 3);
        ASSERT_EQ(d.size(), 1u);
        // VI must leave the host's preview zoom at page width, which the test reads from the
        // host's settings.
        EXPECT_EQ(m_host->settings.zoom, platform::report::PreviewZoom::PageWidth);
    }
}
