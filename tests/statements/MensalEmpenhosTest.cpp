// Annexes V and VII of the monthly balance statements: the commitments issued
// in the month, and those still to be paid by the month of their commitment.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "statements/StatementRegistry.h"
#include "statements/monthly/Mensal_Empenhos.h"

using namespace statements;
using platform::ModalResult;

namespace {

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
        empenho(1, 20, 101, {2016, 3, 5}, "500", 10, "12/2016");
        empenho(6, 20, 101, {2016, 3, 5}, "20", 10, "12/2016");
        empenho(2, 21, 102, {2016, 3, 10}, "300", 11, {});
        empenho(3, 20, 103, {2016, 1, 15}, "200", 11, {});
        empenho(4, 22, 104, {2016, 3, 10}, "99", 11, {});
        empenho(5, 20, 105, {2016, 4, 1}, "50", 10, {});
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (2, 1, '2016-03-20', 300)");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (2, 1, 300, 100, '2016-03-25')");
    }

    void empenho(int pkemp, int ficha, int nempg, const QDate& data, const char* valor, int codif, const QVariant& proc)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, PROC) "
                           "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?)"),
            {pkemp, ficha, nempg, data, QString::fromLatin1(valor), codif, proc});
    }

    platform::report::Document print(int item, int mes, OpcaoEntidade opcao = OpcaoEntidade::Consolidado,
                                     const QString& empresa = {})
    {
        EntradaImpressao e;
        e.aba = Aba::Balancetes;
        e.item = item;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        e.empresa = empresa;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        EXPECT_EQ(host.documents.size(), 1u);
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }
};

constexpr int AnexoV = 4;
constexpr int AnexoVII = 6;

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
    EXPECT_EQ(statementstest::texts(d, "TotalVADEM"), QStringList{"820,00"});
    EXPECT_EQ(statementstest::texts(print(AnexoV, 3, OpcaoEntidade::Entidade, "2"), "VADEM"),
              QStringList{"300,00"});
}

TEST_F(MensalEmpenhos, AnnexVIIGroupsWhatIsLeftToPayByTheCommitmentsMonth)
{
    const auto d = print(AnexoVII, 3);
    EXPECT_EQ(statementstest::texts(d, "PpTitulo1"),
              QStringList{"RELAÇÃO DOS EMPENHOS A SEREM PAGOS NO ANO DE 2016"});
    // January's commitment under "JANEIRO", though March is printed.
    EXPECT_EQ(statementstest::texts(d, "NomeMes"), (QStringList{"JANEIRO", "MARÇO"}));
    EXPECT_EQ(statementstest::texts(d, "NEMPG"), (QStringList{"103", "101", "102"}));
    EXPECT_EQ(statementstest::texts(d, "APAGAR"), (QStringList{"200,00", "500,00", "20,00", "200,00"}));
    EXPECT_EQ(statementstest::texts(d, "RotuloTotal_MES"),
              (QStringList{"TOTAL A SEREM PAGOS EM JANEIRO:", "TOTAL A SEREM PAGOS EM MARÇO:"}));
    EXPECT_EQ(statementstest::texts(d, "TotalAPAGAR_MES"), (QStringList{"200,00", "720,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalPROCESSADO_MES"), (QStringList{"0,00", "200,00"}));
    EXPECT_EQ(statementstest::texts(d, "TotalNPROCESSADO"), QStringList{"720,00"});
    EXPECT_EQ(statementstest::texts(d, "TotalAPAGAR"), QStringList{"920,00"});
    EXPECT_EQ(statementstest::texts(d, "PROC").value(1), QStringLiteral("12/2016"));
    EXPECT_EQ(statementstest::texts(d, "CODLO").value(0), QStringLiteral("02.01"));
}

} // namespace
