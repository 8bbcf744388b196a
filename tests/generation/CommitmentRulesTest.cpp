/*
 * Table-driven unit tests of the generation rules that need no database: creditor kind, creditor
 * tax number, procurement modality, the procurement block of a commitment, and fiscal document
 * kind, number and series. Each case table is looped over, and the failing input is streamed into
 * the message so that one run reports every broken case. The procurement checks compare whole
 * KeyIssue vectors, so both the set and the order of reported issues are part of what is tested.
 */
#include "generation/monthly/Creditor.h"
#include "generation/monthly/FiscalDocument.h"
#include "generation/monthly/Procurement.h"

#include <gtest/gtest.h>

using namespace generation;

namespace {

TEST(CommitmentRules, CreditorKind)
{
    // Only CODTIP 1, given as a number or as text with a leading space, yields "2". Everything
    // else yields "1": 2, 0, a null variant and non-numeric text.
    const struct
    {
        QVariant codtip;
        const char* expected;
    } cases[] = {
        {1, "2"}, {QStringLiteral(" 1"), "2"}, {2, "1"}, {0, "1"}, {QVariant(), "1"}, {QStringLiteral("X"), "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tipoCredor(c.codtip), QString::fromLatin1(c.expected)) << c.codtip.toString().toStdString();
}

TEST(CommitmentRules, CreditorTaxNumberIsACpfBelowFourteenDigits)
{
    // Blank input is Empty. Inputs with fewer than fourteen digits are checked as a CPF, so
    // "ISENTO" fails as InvalidCpf. Exactly fourteen digits are checked as a CNPJ, and fifteen
    // digits are InvalidCnpj. The ten-digit case passes as a CPF once its missing leading zero is
    // restored.
    const struct
    {
        const char* insmf;
        CreditorTaxNumber expected;
    } cases[] = {
        {"", CreditorTaxNumber::Empty},
        {"   ", CreditorTaxNumber::Empty},
        {"111.444.777-35", CreditorTaxNumber::Valid},
        {"11144477735", CreditorTaxNumber::Valid},
        {"111.444.777-36", CreditorTaxNumber::InvalidCpf},
        {"1234567890", CreditorTaxNumber::Valid}, // 012.345.678-90 that lost its leading zero
        {"11.222.333/0001-81", CreditorTaxNumber::Valid},
        {"11222333000181", CreditorTaxNumber::Valid},
        {"11.222.333/0001-82", CreditorTaxNumber::InvalidCnpj},
        {"112223330001810", CreditorTaxNumber::InvalidCnpj},
        {"ISENTO", CreditorTaxNumber::InvalidCpf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkCreditorTaxNumber(QString::fromLatin1(c.insmf)), c.expected) << c.insmf;
}

TEST(CommitmentRules, ModalityOfEachProcurementText)
{
    // The works flag only separates concurrence for works ("08") from goods and services ("07").
    // Both kinds of pregão map to "13", as does "LICITAÇÃO". Auctions and empty text fall through
    // to "99".
    const struct
    {
        const char* licit;
        bool works;
        const char* expected;
    } cases[] = {
        {"DISPENSA", false, "10"},
        {"DISPENSA (ART. 24)", false, "10"},
        {"INEXIGIBILIDADE", false, "11"},
        {"INEXIGIBILIDADE (ART. 25)", false, "11"},
        {"LICITAÇÃO", false, "13"},
        {"MAT / SERV - CONCORRENCIA", true, "08"},
        {"MAT / SERV - CONCORRENCIA", false, "07"},
        {"MAT / SERV - CONVITE", false, "03"},
        {"MAT / SERV - TOMADA", false, "05"},
        {"OBRA CONVITE", false, "04"},
        {"OBRA TOMADA", false, "06"},
        {"OUTRO NÃO APLICÁVEL", false, "00"},
        {"PREGÃO ELETRÔNICO", false, "13"},
        {"PREGÃO PRESENCIAL", false, "13"},
        {"LEILÃO", false, "99"},
        {"", false, "99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modalidadeLicitacao(std::nullopt, QString::fromUtf8(c.licit), c.works), QString::fromLatin1(c.expected))
            << c.licit << (c.works ? " with works" : "");
    // A contract modality given as the first argument wins over the text: "06" is returned even
    // though "DISPENSA" alone maps to "10".
    EXPECT_EQ(modalidadeLicitacao(QStringLiteral("06"), QStringLiteral("DISPENSA"), false), QStringLiteral("06"))
        << "the contract's modality comes first";
}

// NEMPG "123" reappears in the procedure issue's description. PROC is the administrative process
// number used when no contract supplies NPROLI.
CommitmentProcurement commitment(const char* licit)
{
    CommitmentProcurement row;
    row.NEMPG = QStringLiteral("123");
    row.LICIT = QString::fromUtf8(licit);
    row.PROC = QStringLiteral("445/2016");
    return row;
}

TEST(CommitmentRules, ProcurementBlock)
{
    const QString path = QStringLiteral("Contas > Cadastros Auxiliares > Contratos > Campo ");
    // A KeyIssue holds the field name, the description and the path to the screen. The paths end
    // with a trailing space that the equality checks include.
    const KeyIssue justification{QStringLiteral("Justificativa para Contratação"),
                                 QStringLiteral("A Justificativa para Contratação é Obrigatório"),
                                 path + QStringLiteral("Justificativa para Contratação ")};
    const KeyIssue reason{QStringLiteral("Razão da Escolha do Fornecedor"),
                          QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório"),
                          path + QStringLiteral("Razão da Escolha do Fornecedor ")};
    const KeyIssue procedure{
        QStringLiteral("Numero e Ano da Licitação"),
        QStringLiteral("Número do Procedimento Licitatório do Empenho: \"123\"  não foi informado para esta modalidade. "
                       "(Modalidade: \"11 - Inexigibilidade de Licitação\") "),
        path + QStringLiteral("Nº Proc. Licitatório ")};

    // A waiver without contract: basis 01, no justification check, NAO INFORMADO.
    {
        // Without a contract, the block takes fixed defaults: basis "01", "NAO INFORMADO" texts,
        // instrument "001" and subject "99". No texts are required.
        const ProcurementOutcome out = procurementOf(commitment("DISPENSA"));
        EXPECT_EQ(out.fields.modalidadeLicitacao, QStringLiteral("10"));
        EXPECT_EQ(out.fields.fundamentacaoLegal, QStringLiteral("01"));
        EXPECT_EQ(out.fields.JustificativaDispensa, QStringLiteral("NAO INFORMADO"));
        EXPECT_EQ(out.fields.razaoEscolha, QStringLiteral("NAO INFORMADO"));
        EXPECT_EQ(out.fields.nroInstrumentoContrato, QStringLiteral("001"));
        EXPECT_EQ(out.fields.Assunto, QStringLiteral("99"));
        EXPECT_EQ(out.fields.nroProcAdmCorrespondente, QStringLiteral("445/2016"));
        EXPECT_TRUE(out.issues.empty());
    }
    // A waiver under a contract of basis 03 with empty texts: both texts required.
    {
        // Here the contract supplies the fields: NPROLI replaces PROC, TIPOCO becomes the subject,
        // and the test expects instrument "012" from "CT-12". The contract's PROCLIC "000045/16"
        // is split into a six-digit number and a four-digit year, "2016".
        CommitmentProcurement row = commitment("DISPENSA");
        row.hasContract = true;
        row.modalidade_lic = QStringLiteral("10");
        row.fundamentacaoLegal = QStringLiteral("03");
        row.justificativa = QString();
        row.razaoEscolha = QString();
        row.NPROLI = QStringLiteral("77/2016");
        row.NUM_INSTRCONTRATO = QStringLiteral("CT-12");
        row.TIPOCO = QStringLiteral("02");
        row.contractPROCLIC = QStringLiteral("000045/16");
        const ProcurementOutcome out = procurementOf(row);
        // Justification is reported before reason, and vector equality makes that order part of
        // the rule.
        EXPECT_EQ(out.issues, (std::vector<KeyIssue>{justification, reason}));
        EXPECT_EQ(out.fields.nroProcAdmCorrespondente, QStringLiteral("77/2016"));
        EXPECT_EQ(out.fields.nroInstrumentoContrato, QStringLiteral("012"));
        EXPECT_EQ(out.fields.Assunto, QStringLiteral("02"));
        EXPECT_EQ(out.fields.nroProcLicitacao, QStringLiteral("000045"));
        EXPECT_EQ(out.fields.anoProcLicitacao, QStringLiteral("2016"));
    }
    // An inexigibility without a procedure number: the number, then the texts.
    {
        CommitmentProcurement row = commitment("INEXIGIBILIDADE");
        row.hasContract = true;
        row.fundamentacaoLegal = QStringLiteral("01");
        row.justificativa = QString();
        row.razaoEscolha = QStringLiteral("ÚNICO FORNECEDOR");
        const ProcurementOutcome out = procurementOf(row);
        // The missing procedure number is reported first, followed only by the justification
        // because a reason is given. The procedure number and year stay empty.
        EXPECT_EQ(out.issues, (std::vector<KeyIssue>{procedure, justification}));
        EXPECT_TRUE(out.fields.nroProcLicitacao.isEmpty());
        EXPECT_TRUE(out.fields.anoProcLicitacao.isEmpty());
    }
    // A procurement of modality 13: nothing of the block, procedure of the commitment.
    {
        // Modality "13" leaves the dispensation fields empty, and the procedure comes from the
        // commitment's own PROCLIC: "000012/15" gives "000012" and "2015".
        CommitmentProcurement row = commitment("PREGÃO PRESENCIAL");
        row.PROCLIC = QStringLiteral("000012/15");
        const ProcurementOutcome out = procurementOf(row);
        EXPECT_TRUE(out.fields.fundamentacaoLegal.isEmpty());
        EXPECT_TRUE(out.fields.JustificativaDispensa.isEmpty());
        EXPECT_EQ(out.fields.nroProcLicitacao, QStringLiteral("000012"));
        EXPECT_EQ(out.fields.anoProcLicitacao, QStringLiteral("2015"));
        EXPECT_TRUE(out.issues.empty());
    }
    // A contract whose modality is empty.
    {
        CommitmentProcurement row = commitment("DISPENSA");
        row.hasContract = true;
        row.modalidade_lic = QString();
        const ProcurementOutcome out = procurementOf(row);
        // Only the first issue is checked, so whatever else an empty contract modality reports is
        // left open.
        ASSERT_FALSE(out.issues.empty());
        EXPECT_EQ(out.issues[0].descricao, QStringLiteral("A Modalidade da Licitação é Obrigatório"));
    }
}

TEST(CommitmentRules, DocumentKinds)
{
    const struct
    {
        const char* doc;
        const char* kind;
    } cases[] = {
        {"FOLHA DE PAGAMEN", "5"}, {"CONTRATO", "4"},        {"DIÁRIA", "4"}, {"RECIBO", "4"}, {"OUTROS", "4"},
        {"NOTA FISCAL", "1"},      {"BILHETE PASSAGEM", "2"}, {"CUPOM", ""},   {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TipoDocFiscal(QString::fromUtf8(c.doc)), QString::fromLatin1(c.kind)) << c.doc;
}

TEST(CommitmentRules, DocumentNumberAndSeries)
{
    // The fields are number, series, and the court's number and series. Only courtNote fills the
    // last two.
    const FiscalNote note{QStringLiteral("NF-00012345678901"), QStringLiteral("A1"), QString(), QString()};
    const FiscalNote courtNote{QStringLiteral("457"), QStringLiteral("A"), QStringLiteral("9457"), QStringLiteral("B")};
    const QString pkemp = QStringLiteral("90031");
    const struct
    {
        const char* name;
        DocumentNumber got;
        DocumentNumber expected;
    } cases[] = {
        {"LQD invoice: last ten digits and the settlement",
         settlementDocument(QStringLiteral("1"), note, pkemp, QStringLiteral("77")),
         {QStringLiteral("2345678901"), pkemp}},
        {"LQD invoice without note", settlementDocument(QStringLiteral("1"), std::nullopt, pkemp, QStringLiteral("77")),
         {QStringLiteral("0"), pkemp}},
        {"LQD receipt with note", settlementDocument(QStringLiteral("4"), note, pkemp, QStringLiteral("77")),
         {QStringLiteral("77"), QStringLiteral("A1")}},
        {"LQD receipt without note", settlementDocument(QStringLiteral("4"), std::nullopt, pkemp, QStringLiteral("77")),
         {QStringLiteral("77"), QStringLiteral("U")}},
        {"ALQ invoice with the court's number and series",
         annulmentDocument(QStringLiteral("1"), courtNote, pkemp, {}, {}, {}, {}),
         {QStringLiteral("9457"), QStringLiteral("B")}},
        {"ALQ invoice without them", annulmentDocument(QStringLiteral("1"), note, pkemp, {}, {}, {}, {}),
         {QStringLiteral("2345678901"), pkemp}},
        {"ALQ receipt: the settled document",
         annulmentDocument(QStringLiteral("4"), std::nullopt, pkemp, QStringLiteral("88"), QStringLiteral("C"), {}, {}),
         {QStringLiteral("88"), QStringLiteral("C")}},
        {"ALQ receipt: the annulment's own number",
         annulmentDocument(QStringLiteral("4"), std::nullopt, pkemp, QStringLiteral("88"), QStringLiteral("C"),
                           QStringLiteral("91"), {}),
         {QStringLiteral("91"), QStringLiteral("U")}},
        {"ALQ receipt without any number",
         annulmentDocument(QStringLiteral("4"), std::nullopt, pkemp, {}, QStringLiteral(" "), {}, {}),
         {QStringLiteral("0"), QStringLiteral("U")}},
    };
    // Number and series are compared separately, so a failure names which part differs for the
    // named case.
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.numero, c.expected.numero) << c.name;
        EXPECT_EQ(c.got.serie, c.expected.serie) << c.name;
    }
}

} // namespace
