// The budget follow-up per allocation on a small fixture: the sums of each
// allocation at two dates to the cent, the golden pages of both prints, the
// signatures of a one-page print, a unit typed with fewer digits, the
// refusals and "Nada a imprimir!", the header of a stale entity edit, and
// the print exported to PDF and read back.
#include "../app/ReportInstallation.h"
#include "StatementTestSupport.h"

#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/monthly/AcompOrcamentario.h"

#include <QDateTime>

using namespace statements;
using platform::Currency;

namespace {

// The members of group 1 (entities 1 and 3) and of group 2 (none).
class ServicosFixos : public ServicosContexto
{
public:
    // Checks the budget follow-up print against a small fixture of allocations, entities, units,
    // alterations, reservations and commitments. montaAcompanhamento is called directly for each
    // allocation's sums and names. executaAcompanhamento runs a whole screen entry through
    // ServicosFixos and a recording prompter, and returns either a print or a refusal together
    // with the message boxes it showed. paginas then lays a print out with a fixed header, fixed
    // signatures and a fixed print time, so whole pages can be compared with golden dumps.
    // imprimeAcompanhamento is also sent to a PDF capture whose text is read back. Every test
    // starts from the rows that SetUp inserts.
    app::ListaEntidades membrosGrupo(const QString& grupo) override
    {
        app::ListaEntidades l;
        if (grupo == u"1") {
            l.sql = QStringLiteral("(?,?) ");
            l.values = {1, 3};
        }
        return l;
    }
    // No signatures come from the service; paginas supplies its own signature table to the layout.
    Assinaturas assinaturas(const QString&) override { return {}; }
};

// Fixture of two entities, four elements, three units, one action and four projects or activities,
// with the movements that the sums test traces by hand.
class AcompOrcamentarioTest : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'T')");
        // Element codes and names; they become NOME of each allocation whose category, group and
        // element match.
        for (const char* c : {"('3.1.90.11', 'VENCIMENTOS E VANTAGENS FIXAS')", "('3.3.90.30', 'MATERIAL DE CONSUMO')",
                              "('3.3.90.39', 'OUTROS SERVIÇOS DE TERCEIROS')", "('4.4.90.51', 'OBRAS E INSTALAÇÕES')"})
            sql(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ") + QString::fromUtf8(c));
        // The three code fields join into the unit codes seen in CODLO, e.g. '01', '02', '01'
        // gives 010201.
        for (const char* u : {"('01', '02', '01', 'SECRETARIA DE EDUCAÇÃO')", "('01', '03', '01', 'SECRETARIA DE OBRAS')",
                              "('02', '01', '01', 'SECRETARIA DA CÂMARA')"})
            sql(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ") + QString::fromUtf8(u));
        // Project 1001 and activities 2001 to 2003; these codes order the allocations within a
        // unit.
        for (const char* p : {"('2001', 'MANUTENÇÃO DO ENSINO')", "('1001', 'CONSTRUÇÃO DE CRECHE')",
                              "('2002', 'CONSERVAÇÃO DE VIAS')", "('2003', 'AÇÃO LEGISLATIVA')"})
            sql(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV) VALUES ") + QString::fromUtf8(p));
        // Action 0007 hangs from project 1001, so allocation 103 is named after the action and not
        // the project.
        sql("INSERT INTO TABACAO (ACAO, NOME, PROJATIV) VALUES ('0007', 'AMPLIAÇÃO DA CRECHE CENTRAL', '1001')");

        // Education (01.02.01): 101 idle; 102 with an addition, reservations
        // and a commitment against the first; 103 the creche's works.
        ficha(101, 1, "02", "2001", "0000", "3", "1", "11", 100000);
        ficha(102, 1, "02", "2001", "0000", "3", "3", "30", 50000);
        ficha(103, 1, "02", "1001", "0007", "4", "4", "51", 200000);
        // Works (01.03.01): 201 with a reduction and a reserve commitment.
        ficha(201, 1, "03", "2002", "0000", "3", "3", "39", 80000);
        // The chamber's.
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, "
            "ELEMENTO, EXTRA, PODER, ORGAO, UNIDADE, DOTAC, ACAO) "
            "VALUES (301, 2, '01', '031', '0001', '2003', '3', '3', '90', '30', 'N', '02', '01', '01', 1000, '0000')");
        // The sheet of earlier years' remainders, classified like a budget
        // sheet but not one: never listed, its commitment in no sum.
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO) "
            "VALUES (900, 1, 'S', '01', '02', '01', '3', '3', '90', '30')");
        // A commitment of 999,99 on the remainders sheet, which must show up in no allocation's
        // sum.
        empenho(9, 900, {2015, 12, 10}, "OR", "999.99");

        // +10.000,00 on 102 counts as ALTERMAIS and −5.000,00 on 201 as ALTERMENOS; both fall
        // before either date tested.
        alteracao(1, 102, {2016, 3, 10}, "10000.00");
        alteracao(2, 201, {2016, 3, 10}, "-5000.00");
        // Reservation 1 falls before 31/03 and reservation 2 after it, so 102's RESERVA is
        // 8.000,00 at 31/03 and 10.000,00 at 30/04.
        sql("INSERT INTO RESERVA (NRESERVA, FICHA, DATA, VALOR) VALUES (1, 102, '2016-03-15', 8000.00)");
        sql("INSERT INTO RESERVA (NRESERVA, FICHA, DATA, VALOR) VALUES (2, 102, '2016-04-10', 2000.00)");
        // Commitment 1 names reservation 1 in its last argument, so its 3.000,00 counts as
        // RESERVAEMP and TOTRESERVA becomes 8.000,00 − 3.000,00 = 5.000,00 at 31/03.
        empenho(1, 102, {2016, 3, 20}, "OR", "3000.00", 1);
        // A liquidation of 1.000,00 and a payment of 500,00 on commitment 1, both in March, which
        // give 102's LIQUIDADO and PAGO at both dates.
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (1, 1, '2016-03-25', 1000.00, 'NF')");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (1, 1, 1000.00, 500.00, '2016-03-28')");
        // A type RD commitment: its 12.345,67 counts in EMPENHORD and TOTRESERVA but not in
        // EMPENHO, which leaves 201 a SALDO of 75.000,00 − 12.345,67 = 62.654,33.
        empenho(2, 201, {2016, 3, 18}, "RD", "12345.67");
        // Dated 05/04, so it counts only at 30/04: 103's SALDO falls from 200.000,00 to
        // 124.999,50.
        empenho(3, 103, {2016, 4, 5}, "OR", "75000.50");
        // Liquidated on 20/04 and fully paid on 22/04, which gives 103 a LIQUIDADO and a PAGO of
        // 20.000,00 at 30/04 only.
        sql("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM, DOC) VALUES (3, 1, '2016-04-20', 20000.00, 'NF')");
        sql("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (3, 1, 20000.00, 20000.00, '2016-04-22')");
    }

    // Inserts a budget allocation of entity empresa under power 01 and unit 01, with a fixed
    // function, subfunction, program and modality. The bound list follows the placeholders' order,
    // not the parameters' order.
    void ficha(int f, int empresa, const char* orgao, const char* projativ, const char* acao, const char* categoria,
               const char* grupo, const char* elemento, int dotac)
    {
        sql(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, "
                           "GRUPO, MODALIDADE, ELEMENTO, EXTRA, PODER, ORGAO, UNIDADE, DOTAC, ACAO) "
                           "VALUES (?, ?, '12', '361', '0010', ?, ?, ?, '90', ?, 'N', '01', ?, '01', ?, ?)"),
            {f, empresa, QString::fromLatin1(projativ), QString::fromLatin1(categoria), QString::fromLatin1(grupo),
             QString::fromLatin1(elemento), QString::fromLatin1(orgao), dotac, QString::fromLatin1(acao)});
    }
    // Inserts an alteration of an allocation's appropriation; the amount goes in as text, and its
    // sign decides whether it adds or reduces.
    void alteracao(int nlanc, int f, const QDate& data, const char* valor)
    {
        sql(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (?, ?, ?, ?)"),
            {nlanc, f, data, QString::fromLatin1(valor)});
    }
    // Inserts a commitment whose number NEMPG equals its key. reserva stays a null variant unless
    // a reservation number is passed.
    void empenho(int pkemp, int f, const QDate& data, const char* tpem, const char* valor, QVariant reserva = {})
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, RESERVA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {pkemp, f, pkemp, data, QString::fromLatin1(tpem), QString::fromLatin1(valor), reserva});
    }

    // Builds a screen entry; with the defaults it is a consolidated run with no entity and no unit
    // filter.
    static EntradaAcompanhamento entrada(const QDate& data, OpcaoEntidade opcao = OpcaoEntidade::Consolidado,
                                         const QString& empresa = {}, const QString& unidade = {})
    {
        EntradaAcompanhamento e;
        e.data = data;
        e.opcao = opcao;
        e.empresa = empresa;
        e.unidade = unidade;
        return e;
    }

    // The laid-out pages of a print, with the fixture's header and signatures.
    platform::report::Document paginas(const ImpressaoAcompanhamento& impressao)
    {
        // A one-row header source that the page frame reads for the entity's name, address and
        // CNPJ.
        platform::report::MemoryTable header({"NOME_ENTIDADE", "ENDERECO_ENTIDADE", "CNPJ_ENTIDADE"});
        header.appendRow({QStringLiteral("PREFEITURA MUNICIPAL DE SANTA LUZIA"),
                          QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"), QStringLiteral("12.345.678/0001-90")});
        // One signature row with three signers; the tests read NOME_ESQUERDA and NOME_DIREITA from
        // it.
        platform::report::MemoryTable signatures(statementstest::signatureColumns());
        signatures.appendRow({"1", true, "JOÃO DA SILVA", "PREFEITO", "111.222.333-44", true, "MARIA SOUZA",
                              "CONTADORA", "222.333.444-55", true, "PEDRO ALVES", "TESOUREIRO", "555.666.777-88"});
        // The print context of month 3, carrying the signature date that the one-page test reads
        // back.
        ContextoImpressao hub = statementstest::contextoMes(3);
        hub.vsDataAssinatura = QStringLiteral("31 de Março de 2016");
        // The data source over the print's allocations; it stays in scope until layoutReport
        // returns, because the layout reads it through the reference passed below.
        const auto fichas = fonteAcompanhamento(impressao.fichas);
        platform::report::Report report;
        layoutAcompanhamento(report, impressao, hub, FontesMoldura{&header, &signatures}, *fichas);
        platform::report::LayoutOptions options;
        // A fixed print time keeps the laid-out pages the same on every run, so golden dumps can
        // match.
        options.printedAt = QDateTime(QDate(2016, 4, 1), QTime(8, 0));
        return platform::report::layoutReport(report, options);
    }

    // Runs the whole entry and returns its print. When there is none, the test fails and shows the
    // last message the prompter saw, and an empty print is returned so the caller can go on.
    ImpressaoAcompanhamento imprime(const EntradaAcompanhamento& e)
    {
        ServicosFixos servicos;
        platform::RecordingPrompter prompter;
        ResultadoAcompanhamento r = executaAcompanhamento(app::DM->provider(), e, servicos, prompter);
        EXPECT_TRUE(r.impressao.has_value()) << (prompter.count() ? prompter.last().text.toStdString() : "");
        return r.impressao ? *r.impressao : ImpressaoAcompanhamento{};
    }
};

// Renders an allocation as four groups split by '|', each amount with two decimals and thousands
// separators, as in 200.000,00. SALDODOT, TOTRESERVA and SALDO come from the allocation's own
// methods.
QString linha(const FichaAcompanhamento& f)
{
    const auto v = [](Currency c) { return c.format(2, true); };
    return QStringList{QString::number(f.FICHA), f.CODLO, f.PROJATIV, v(f.DOTAC)}.join(u' ') + u'|' +
           QStringList{v(f.ALTERMAIS), v(f.ALTERMENOS), v(f.SALDODOT()), v(f.RESERVA)}.join(u' ') + u'|' +
           QStringList{v(f.RESERVAEMP), v(f.EMPENHORD), v(f.TOTRESERVA())}.join(u' ') + u'|' +
           QStringList{v(f.EMPENHO), v(f.SALDO()), v(f.LIQUIDADO), v(f.PAGO)}.join(u' ');
}

// Each allocation's sums at the two dates, computed by hand from the fixture:
// FICHA CODLO PROJATIV DOTAC | ALTER+ ALTER- SALDODOT RESERVA | RESERVAEMP
// EMPENHORD TOTRESERVA | EMPENHO SALDO LIQUIDADO PAGO.
TEST_F(AcompOrcamentarioTest, EachAllocationsSumsAtTwoDates)
{
    // At 31/03 the April reservation and commitment 3 are left out; at 30/04 both count. Sheet 900
    // never appears, and entity 2's sheet 301 is listed because the request has no entity filter.
    const struct
    {
        QDate data;
        QStringList linhas;
    } casos[] = {
        {{2016, 3, 31},
         {"103 010201 1001 200.000,00|0,00 0,00 200.000,00 0,00|0,00 0,00 0,00|0,00 200.000,00 0,00 0,00",
          "101 010201 2001 100.000,00|0,00 0,00 100.000,00 0,00|0,00 0,00 0,00|0,00 100.000,00 0,00 0,00",
          "102 010201 2001 50.000,00|10.000,00 0,00 60.000,00 8.000,00|3.000,00 0,00 5.000,00|3.000,00 52.000,00 "
          "1.000,00 500,00",
          "201 010301 2002 80.000,00|0,00 -5.000,00 75.000,00 0,00|0,00 12.345,67 12.345,67|0,00 62.654,33 0,00 0,00",
          "301 020101 2003 1.000,00|0,00 0,00 1.000,00 0,00|0,00 0,00 0,00|0,00 1.000,00 0,00 0,00"}},
        {{2016, 4, 30},
         {"103 010201 1001 200.000,00|0,00 0,00 200.000,00 0,00|0,00 0,00 0,00|75.000,50 124.999,50 20.000,00 "
          "20.000,00",
          "101 010201 2001 100.000,00|0,00 0,00 100.000,00 0,00|0,00 0,00 0,00|0,00 100.000,00 0,00 0,00",
          "102 010201 2001 50.000,00|10.000,00 0,00 60.000,00 10.000,00|3.000,00 0,00 7.000,00|3.000,00 50.000,00 "
          "1.000,00 500,00",
          "201 010301 2002 80.000,00|0,00 -5.000,00 75.000,00 0,00|0,00 12.345,67 12.345,67|0,00 62.654,33 0,00 0,00",
          "301 020101 2003 1.000,00|0,00 0,00 1.000,00 0,00|0,00 0,00 0,00|0,00 1.000,00 0,00 0,00"}},
    };
    for (const auto& c : casos) {
        PedidoAcompanhamento p;
        p.data = c.data;
        QStringList linhas;
        // Allocations come ordered by unit code and then by project or activity code, which puts
        // 103 (1001) ahead of 101 and 102 (2001).
        for (const FichaAcompanhamento& f : montaAcompanhamento(app::DM->provider(), p))
            linhas << linha(f);
        // Each date's lists are compared as one string, with the date added so a failure names its
        // case.
        EXPECT_EQ(linhas.join(u'\n').toStdString(), c.linhas.join(u'\n').toStdString()) << c.data.toString().toStdString();
    }
}

TEST_F(AcompOrcamentarioTest, NamesOfTheElementUnitAndAction)
{
    PedidoAcompanhamento p;
    p.data = QDate(2016, 3, 31);
    // A six-digit unit filter keeps only the three education allocations.
    p.unidade = QStringLiteral("010201");
    const auto fichas = montaAcompanhamento(app::DM->provider(), p);
    ASSERT_EQ(fichas.size(), 3u);
    // The project (1001) sorts before the activity (2001).
    EXPECT_EQ(fichas[1].NOME, QStringLiteral("VENCIMENTOS E VANTAGENS FIXAS"));
    EXPECT_EQ(fichas[1].UNIDADE, QStringLiteral("SECRETARIA DE EDUCAÇÃO"));
    // The activity's own name; the action's where it has one.
    EXPECT_EQ(fichas[1].NOMEACAO, QStringLiteral("2001 MANUTENÇÃO DO ENSINO"));
    EXPECT_EQ(fichas[0].NOMEACAO, QStringLiteral("1001 AMPLIAÇÃO DA CRECHE CENTRAL"));
}

// The consolidated print of 31/03 (three units, three pages, the first
// unsigned) and the prefecture's of 30/04 (two units).
TEST_F(AcompOrcamentarioTest, GoldenPagesAtTwoDates)
{
    // Consolidated at 31/03, the print covers units 010201, 010301 and 020101, one page each.
    const ImpressaoAcompanhamento marco = imprime(entrada({2016, 3, 31}));
    const auto d1 = paginas(marco);
    ASSERT_EQ(d1.pages.size(), 3u);
    // Education's SALDO total is 200.000,00 + 100.000,00 + 52.000,00 = 352.000,00.
    EXPECT_EQ(statementstest::texts(d1, QStringLiteral("TotalSALDO_CODLO")),
              (QStringList{QStringLiteral("352.000,00"), QStringLiteral("62.654,33"), QStringLiteral("1.000,00")}));
    EXPECT_EQ(statementstest::texts(d1, QStringLiteral("TotalTOTRESERVA_CODLO")),
              (QStringList{QStringLiteral("5.000,00"), QStringLiteral("12.345,67"), QStringLiteral("0,00")}));
    // Two names across three pages, because the left signer is missing from one page.
    EXPECT_EQ(statementstest::texts(d1, QStringLiteral("NOME_ESQUERDA")),
              (QStringList{QStringLiteral("JOÃO DA SILVA"), QStringLiteral("JOÃO DA SILVA")}));
    statementstest::expectGolden(QStringLiteral("acompanhamento_31_03"), dumpDocument(d1));

    // Entity 1 only, at 30/04: the chamber's unit drops out and the header carries entity 1.
    const ImpressaoAcompanhamento abril = imprime(entrada({2016, 4, 30}, OpcaoEntidade::Entidade, QStringLiteral("1")));
    EXPECT_EQ(abril.cabecalho, 1);
    const auto d2 = paginas(abril);
    ASSERT_EQ(d2.pages.size(), 2u);
    // Education's EMPENHO total is 3.000,00 + 75.000,50 = 78.000,50; works has only its RD
    // commitment, which EMPENHO leaves out.
    EXPECT_EQ(statementstest::texts(d2, QStringLiteral("TotalEMPENHO_CODLO")),
              (QStringList{QStringLiteral("78.000,50"), QStringLiteral("0,00")}));
    // 124.999,50 + 100.000,00 + 50.000,00 = 274.999,50, with the April reservation lowering 102 to
    // 50.000,00.
    EXPECT_EQ(statementstest::texts(d2, QStringLiteral("TotalSALDO_CODLO")),
              (QStringList{QStringLiteral("274.999,50"), QStringLiteral("62.654,33")}));
    EXPECT_EQ(statementstest::texts(d2, QStringLiteral("PpLbData")),
              (QStringList{QStringLiteral("30/04/2016"), QStringLiteral("30/04/2016")}));
    statementstest::expectGolden(QStringLiteral("acompanhamento_30_04"), dumpDocument(d2));
}

// A unit typed with six digits in the seven-digit edit is compared as typed;
// its one page carries the signatures.
TEST_F(AcompOrcamentarioTest, AOnePagePrintOfAUnitIsSigned)
{
    const ImpressaoAcompanhamento obras =
        imprime(entrada({2016, 3, 31}, OpcaoEntidade::Entidade, QStringLiteral("1"), QStringLiteral("010301")));
    // Only allocation 201 lies in unit 010301.
    ASSERT_EQ(obras.fichas.size(), 1u);
    EXPECT_EQ(obras.fichas[0].FICHA, 201);
    const auto d = paginas(obras);
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("ppDataAssinatura")),
              QStringList{QStringLiteral("31 de Março de 2016")});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("NOME_DIREITA")), QStringList{QStringLiteral("PEDRO ALVES")});
}

TEST_F(AcompOrcamentarioTest, RefusalsAndNothingToPrint)
{
    // Each case holds the entry, the refusal expected, and every message box shown, written as
    // caption:text in the order shown.
    const struct
    {
        const char* caso;
        EntradaAcompanhamento entrada;
        RecusaAcompanhamento recusa;
        QStringList caixas;
    } casos[] = {
        {"entity option, no entity", entrada({2016, 3, 31}, OpcaoEntidade::Entidade), RecusaAcompanhamento::Empresa,
         {QStringLiteral("Atenção:Empresa deve ser informada!")}},
        {"no date", entrada({}), RecusaAcompanhamento::Data, {QStringLiteral("Atenção:Informe a data de Referência!!!")}},
        {"a unit without allocations", entrada({2016, 3, 31}, OpcaoEntidade::Consolidado, {}, QStringLiteral("010401")),
         RecusaAcompanhamento::NadaAImprimir, {QStringLiteral("Atenção:Nada a imprimir!")}},
        {"another entity's unit", entrada({2016, 3, 31}, OpcaoEntidade::Entidade, QStringLiteral("2"),
                                          QStringLiteral("010201")),
         RecusaAcompanhamento::NadaAImprimir, {QStringLiteral("Atenção:Nada a imprimir!")}},
    };
    // A fresh prompter for each case, so the boxes compared belong to that case alone.
    for (const auto& c : casos) {
        ServicosFixos servicos;
        platform::RecordingPrompter prompter;
        const ResultadoAcompanhamento r = executaAcompanhamento(app::DM->provider(), c.entrada, servicos, prompter);
        EXPECT_EQ(r.recusa, c.recusa) << c.caso;
        EXPECT_FALSE(r.impressao.has_value()) << c.caso;
        QStringList caixas;
        for (const platform::MessageRequest& m : prompter.requests())
            caixas << m.caption + u':' + m.text;
        EXPECT_EQ(caixas, c.caixas) << c.caso;
    }
}

// A group without members: the information, then every entity; a group with
// members prints theirs under the group's description.
TEST_F(AcompOrcamentarioTest, GroupsWithAndWithoutMembers)
{
    // One prompter serves both runs, so the count checked after the first run covers only that
    // run.
    ServicosFixos servicos;
    platform::RecordingPrompter prompter;
    EntradaAcompanhamento e = entrada({2016, 3, 31}, OpcaoEntidade::Grupo);
    e.grupo = QStringLiteral("2");
    e.nomeGrupo = QStringLiteral("SEM MEMBROS");
    const auto vazio = executaAcompanhamento(app::DM->provider(), e, servicos, prompter);
    ASSERT_TRUE(vazio.impressao);
    ASSERT_EQ(prompter.count(), 1u);
    EXPECT_EQ(prompter.last().type, platform::MessageType::Information);
    EXPECT_EQ(prompter.last().text, QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !"));
    // With no members, the print takes every entity: all five budget allocations, with sheet 900
    // still left out.
    EXPECT_EQ(vazio.impressao->fichas.size(), 5u);
    EXPECT_TRUE(vazio.impressao->rotuloGrupo.isEmpty());

    // Group 1 holds entities 1 and 3, which gives entity 1's four allocations; entity 3 has none.
    e.grupo = QStringLiteral("1");
    e.nomeGrupo = QStringLiteral("PODER EXECUTIVO");
    const auto executivo = executaAcompanhamento(app::DM->provider(), e, servicos, prompter);
    ASSERT_TRUE(executivo.impressao);
    EXPECT_EQ(executivo.impressao->fichas.size(), 4u);
    EXPECT_EQ(executivo.impressao->rotuloGrupo, QStringLiteral("PODER EXECUTIVO"));
    // A group print is headed by the group's label, not by an entity number.
    EXPECT_EQ(executivo.impressao->cabecalho, 0);
    const auto d = paginas(*executivo.impressao);
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PpLabel20")).value(0), QStringLiteral("PODER EXECUTIVO"));
}

// An entity number left in the edit heads nothing once another option is
// chosen; under "Entidade" the whole number typed heads the print.
TEST_F(AcompOrcamentarioTest, TheHeaderFollowsTheOptionNotAStaleEdit)
{
    // Consolidated with a stale '2' in the edit, the print gets no entity header.
    EXPECT_EQ(imprime(entrada({2016, 3, 31}, OpcaoEntidade::Consolidado, QStringLiteral("2"))).cabecalho, 0);
    // '0002' is read as the number 2.
    EXPECT_EQ(imprime(entrada({2016, 3, 31}, OpcaoEntidade::Entidade, QStringLiteral("0002"))).cabecalho, 2);
}

// The print as the preview's export writes it, read back from the PDF.
TEST_F(AcompOrcamentarioTest, ExportedToPdfAndReadBack)
{
    // Entity 1 at 31/03 covers two units, which the PDF shows as two pages.
    const ImpressaoAcompanhamento impressao = imprime(entrada({2016, 3, 31}, OpcaoEntidade::Entidade, QStringLiteral("1")));
    // The print goes to the target that pdf.show() returns; the capture counts exports and keeps
    // the last file's path.
    reporttest::PdfCapture pdf;
    ContextoImpressao hub = statementstest::contextoMes(3);
    imprimeAcompanhamento(impressao, hub, pdf.show());
    ASSERT_EQ(pdf.count(), 1);
    EXPECT_EQ(pdf.lastPageCount(), 2);
    // All pages' lines are joined, so each expected phrase may match anywhere in the text.
    const QStringList linhas = reporttest::pdfLines(reporttest::pdfPages(pdf.lastPath()));
    const QString texto = linhas.join(u'\n');
    // Education's total line reads 350.000,00 appropriated, 10.000,00 added, 360.000,00 available,
    // 5.000,00 reserved, 3.000,00 committed and 352.000,00 left.
    for (const char* esperado :
         {"ACOMPANHAMENTO ORÇAMENTÁRIO", "PREFEITURA MUNICIPAL DE SANTA LUZIA", "Exercício: 2016",
          "Data de Referência: 31/03/2016", "Unidade Orçamentária: 010201 SECRETARIA DE EDUCAÇÃO",
          "2001 MANUTENÇÃO DO ENSINO", "102 MATERIAL DE CONSUMO 50.000,00 10.000,00 0,00 60.000,00 5.000,00 3.000,00 "
                                       "52.000,00 1.000,00 500,00",
          "TOTAL DA UNIDADE 350.000,00 10.000,00 0,00 360.000,00 5.000,00 3.000,00 352.000,00 1.000,00 500,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

} // namespace
