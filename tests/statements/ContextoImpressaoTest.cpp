// The print context that "Imprimir" prepares, without a screen or a database.
#include "statements/ContextoImpressao.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

// Stands in for the services that preparaImpressao consults. It answers from fixed data and
// records each group and entity it is asked about, so the cases can check which lookups a
// preparation made.
class FakeServicos : public ServicosContexto
{
public:
    app::ListaEntidades membrosGrupo(const QString& grupo) override
    {
        // Recorded before parsing, so a group that fails conversion still shows up in
        // gruposPedidos.
        gruposPedidos << grupo;
        bool ok = false;
        // Trimmed before toInt, so " 1 " reads as 1. Anything that is still not an integer after
        // trimming, such as "1;DROP", throws ConversionError instead of returning an empty list.
        const int g = grupo.trimmed().toInt(&ok);
        if (!ok)
            throw platform::ConversionError(QStringLiteral("'%1' não é um valor inteiro válido").arg(grupo));
        app::ListaEntidades l;
        // Only group 1 has members, entities 1 and 3, with one placeholder per value in the SQL
        // fragment. Any other integer group gets an empty list, which the "grupo sem membros" case
        // expects to be refused.
        if (g == 1) {
            l.values = {1, 3};
            l.sql = QStringLiteral("(?,?) ");
        }
        return l;
    }
    Assinaturas assinaturas(const QString& codEmp) override
    {
        // Recorded so the cases can assert that a refusal looks up no signatures and that a ready
        // print looks up exactly one entity.
        assinaturasPedidas << codEmp;
        return resposta;
    }

    QStringList gruposPedidos;
    QStringList assinaturasPedidas;
    // Default answer: signatures defined, with the left and right blocks on and the centre one
    // off, as SignaturesDecideTheBlocksOrStopThePrint checks.
    Assinaturas resposta{Assinaturas::Situacao::Definidas, true, false, true};
};

// Builds the common input: Anexos tab, item 3, March as index 2 with its text taken from itensMes
// at the same index, exercise 2016. It also fixes "today" at 5 December 2026, so dates that depend
// on today can be reproduced.
EntradaImpressao entrada(OpcaoEntidade opcao, const QString& empresa = {}, const QString& grupo = {})
{
    EntradaImpressao e;
    e.aba = Aba::Anexos;
    e.item = 3;
    e.mesIndex = 2;
    e.mesTexto = itensMes().at(2);
    e.opcao = opcao;
    e.empresa = empresa;
    e.grupo = grupo;
    e.nomeGrupo = QStringLiteral("PODER EXECUTIVO");
    e.exercicio = QStringLiteral("2016");
    e.hoje = QDate(2026, 12, 5);
    return e;
}

} // namespace

// Each row gives an input, the expected result, CodEMP, group members, refusal text and type, and
// the one entity whose signatures should be looked up. Consolidated and group scopes use CodEMP
// "0". Entity "007" becomes "7", losing its leading zeros. Refusals leave CodEMP at "0" with no
// members.
TEST(ContextoImpressao, EntityScopeAndItsRefusals)
{
    using R = PreparacaoImpressao::Resultado;
    const struct
    {
        const char* nome;
        EntradaImpressao entrada;
        R resultado;
        QString codEmp;
        QVariantList membros;
        QString recusa;
        platform::MessageType tipo;
        QString assinaturaDe; // the entity whose signatures were looked up
    } casos[] = {
        {"consolidado", entrada(OpcaoEntidade::Consolidado), R::Pronto, "0", {}, {}, {}, "0"},
        {"entidade 007", entrada(OpcaoEntidade::Entidade, "007"), R::Pronto, "7", {}, {}, {}, "7"},
        {"entidade 12", entrada(OpcaoEntidade::Entidade, "12"), R::Pronto, "12", {}, {}, {}, "12"},
        {"entidade vazia",
         entrada(OpcaoEntidade::Entidade, ""),
         R::Recusado,
         "0",
         {},
         "Empresa deve ser informada!",
         platform::MessageType::Warning,
         {}},
        {"grupo com membros", entrada(OpcaoEntidade::Grupo, {}, "1"), R::Pronto, "0", {1, 3}, {}, {}, "0"},
        {"grupo sem membros",
         entrada(OpcaoEntidade::Grupo, {}, "2"),
         R::Recusado,
         "0",
         {},
         "Nenhuma Empresa foi Encontrada Nesse Grupo!",
         platform::MessageType::Information,
         {}},
        {"grupo vazio",
         entrada(OpcaoEntidade::Grupo, {}, " "),
         R::Recusado,
         "0",
         {},
         "Grupo deve ser informado!",
         platform::MessageType::Warning,
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh fake per case keeps one case's recorded lookups out of the next.
        FakeServicos servicos;
        const PreparacaoImpressao p = preparaImpressao(c.entrada, servicos);
        EXPECT_EQ(p.resultado, c.resultado);
        EXPECT_EQ(p.contexto.CodEMP, c.codEmp);
        EXPECT_EQ(p.contexto.CodEMPRESAS.values, c.membros);
        // Every refusal here has the caption "Atenção"; only the text and the message type vary.
        if (c.resultado == R::Recusado) {
            EXPECT_EQ(p.recusa.text, c.recusa);
            EXPECT_EQ(p.recusa.caption, QStringLiteral("Atenção"));
            EXPECT_EQ(p.recusa.type, c.tipo);
            EXPECT_TRUE(servicos.assinaturasPedidas.isEmpty());
        } else {
            EXPECT_EQ(servicos.assinaturasPedidas, QStringList{c.assinaturaDe});
        }
    }
}

// "1;DROP" is not an integer, so the fake throws. The test requires preparaImpressao to let that
// exception through rather than turn it into a refusal.
TEST(ContextoImpressao, AGroupThatIsNotANumberIsAConversionError)
{
    FakeServicos servicos;
    EXPECT_THROW(preparaImpressao(entrada(OpcaoEntidade::Grupo, {}, "1;DROP"), servicos), platform::ConversionError);
}

// Indices are zero-based. Month index 1 is February, so MesATU is "02" and the period runs from
// 01.02.2016 to 29.02.2016, since 2016 is a leap year. For LrfSimples the index is a bimester:
// index 2 is the third, ending 30 June, and the month and date fields stay empty. With
// checkUltimaData false, the signature date is the fixed today.
TEST(ContextoImpressao, PeriodAndSignatureDate)
{
    const struct
    {
        const char* nome;
        Aba aba;
        int indice;
        bool ultimaData;
        QString mesAtu;
        QString dataIni;
        QString dataFim;
        QString assinatura;
    } casos[] = {
        {"fevereiro bissexto", Aba::Anexos, 1, true, "02", "01.02.2016", "29.02.2016", "29 de Fevereiro de 2016"},
        {"março", Aba::Balancetes, 2, true, "03", "01.03.2016", "31.03.2016", "31 de Marco de 2016"},
        {"novembro", Aba::Anexos, 10, true, "11", "01.11.2016", "30.11.2016", "30 de Novembro de 2016"},
        {"dezembro", Aba::Anexos, 11, true, "12", "01.12.2016", "31.12.2016", "31 de Dezembro de 2016"},
        {"3º bimestre", Aba::LrfSimples, 2, true, "", "", "", "30 de Junho de 2016"},
        {"6º bimestre", Aba::LrfSimples, 5, true, "", "", "", "31 de Dezembro de 2016"},
        {"hoje", Aba::Anexos, 1, false, "02", "01.02.2016", "29.02.2016", "5 de Dezembro de 2026"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaImpressao e = entrada(OpcaoEntidade::Consolidado);
        e.aba = c.aba;
        e.mesIndex = c.indice;
        // Bimester tabs take their text from itensBimestre and all others from itensMes, so
        // mesTexto agrees with the index.
        e.mesTexto = c.aba == Aba::LrfSimples ? itensBimestre().at(c.indice) : itensMes().at(c.indice);
        e.checkUltimaData = c.ultimaData;
        FakeServicos servicos;
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        ASSERT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        EXPECT_EQ(p.contexto.MesATU, c.mesAtu);
        EXPECT_EQ(p.contexto.DataIni, c.dataIni);
        EXPECT_EQ(p.contexto.DataFim, c.dataFim);
        EXPECT_EQ(p.contexto.vsDataAssinatura, c.assinatura);
        // The tag is index + 1 for months and bimesters alike: February gives 2, the sixth
        // bimester 6.
        EXPECT_EQ(p.contexto.tag(), c.indice + 1);
    }
}

// One fake is reused and its answer changed between calls. Defined signatures set the three block
// flags. No signatures still prints, with every block off. "Define now" stops the print with the
// DefinirAssinaturas result.
TEST(ContextoImpressao, SignaturesDecideTheBlocksOrStopThePrint)
{
    FakeServicos servicos;
    const PreparacaoImpressao com = preparaImpressao(entrada(OpcaoEntidade::Consolidado), servicos);
    EXPECT_TRUE(com.contexto.RegiaoESQ);
    EXPECT_FALSE(com.contexto.RegiaoCEN);
    EXPECT_TRUE(com.contexto.RegiaoDIR);

    servicos.resposta = {Assinaturas::Situacao::SemAssinaturas, false, false, false};
    const PreparacaoImpressao sem = preparaImpressao(entrada(OpcaoEntidade::Consolidado), servicos);
    EXPECT_EQ(sem.resultado, PreparacaoImpressao::Resultado::Pronto);
    EXPECT_FALSE(sem.contexto.RegiaoESQ || sem.contexto.RegiaoCEN || sem.contexto.RegiaoDIR);

    servicos.resposta = {Assinaturas::Situacao::DefinirAgora, false, false, false};
    EXPECT_EQ(preparaImpressao(entrada(OpcaoEntidade::Consolidado), servicos).resultado,
              PreparacaoImpressao::Resultado::DefinirAssinaturas);
}

TEST(ContextoImpressao, PeriodLines)
{
    // periodoMes drops the "NN - " prefix of EdMes and appends the exercise. periodoBimestre
    // upper-cases the text, so "1º Bimestre" becomes "1º BIMESTRE".
    ContextoImpressao c;
    c.exercicio = QStringLiteral("2016");
    c.EdtMes = QStringLiteral("01 - JANEIRO");
    EXPECT_EQ(periodoMes(c), QStringLiteral("MÊS/ANO:  JANEIRO DE 2016"));
    c.EdtMes = QStringLiteral("03 - MARÇO");
    EXPECT_EQ(periodoMes(c), QStringLiteral("MÊS/ANO:  MARÇO DE 2016"));
    c.EdtMes = QStringLiteral("1º Bimestre");
    EXPECT_EQ(periodoBimestre(c), QStringLiteral("Bimestre/ANO: 1º BIMESTRE DE 2016"));
}

// Each typed value becomes a named parameter on the given table alias. A group alone adds one
// condition, a code adds a second, and a blank group adds none. The apostrophe case shows the
// typed text goes only into the bound values, while the SQL stays the fixed condition.
TEST(ContextoImpressao, RetornaFiltroBindsTheLinkCodes)
{
    const struct
    {
        const char* nome;
        QString grupo;
        QString codigo;
        QString sql;
        QVariantList valores;
    } casos[] = {
        {"só grupo", "001", "", " AND E.VINGRUPO = :VINGRUPO", {"001"}},
        {"grupo e código", "001", "002", " AND E.VINGRUPO = :VINGRUPO AND E.VINCODIGO = :VINCODIGO", {"001", "002"}},
        {"nenhum", "  ", "", "", {}},
        {"texto com apóstrofo fica no valor", "1' OR '1'='1", "", " AND E.VINGRUPO = :VINGRUPO", {"1' OR '1'='1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ContextoImpressao ctx;
        ctx.EdVingrupo = c.grupo;
        ctx.EdVinCodigo = c.codigo;
        const Condicao f = ctx.RETORNA_FILTRO(QStringLiteral("E"));
        EXPECT_EQ(f.sql, c.sql);
        // Only the second member of each pair, the bound value, is compared, in order.
        QVariantList valores;
        for (const auto& v : f.valores)
            valores << v.second;
        EXPECT_EQ(valores, c.valores);
    }
}

// periodoTag takes a month and a year and ends on that month's last day, 29 February in 2016.
// periodoBimestreTag(3, 2016) covers 1 May to 30 June.
TEST(ContextoImpressao, TagPeriods)
{
    EXPECT_EQ(periodoTag(12, 2016).fim, QDate(2016, 12, 31));
    EXPECT_EQ(periodoTag(11, 2016).fim, QDate(2016, 11, 30));
    EXPECT_EQ(periodoTag(2, 2016).fim, QDate(2016, 2, 29));
    EXPECT_EQ(periodoBimestreTag(3, 2016).inicio, QDate(2016, 5, 1));
    EXPECT_EQ(periodoBimestreTag(3, 2016).fim, QDate(2016, 6, 30));
}
