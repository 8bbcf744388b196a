// Annex XII, the comparison of budgeted and collected revenue by bimester:
// the revenue table's skeleton, the roll-up through the code's levels, the
// deduction rows, the differences and the general totals.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/report/XlsxExport.h"
#include "statements/StatementRegistry.h"
#include "statements/annexes/UAnexo10.h"
#include "statements/Catalogo.h"

using namespace statements;
using platform::Currency;
using platform::ModalResult;

namespace {

// Converts whole reais to the Currency type through cents, so reais(30) becomes 3000 cents;
// negative values give negative amounts.
Currency reais(qint64 value)
{
    return Currency::fromCents(value * 100);
}

// Checks the month-to-bimester mapping, the bimester's date span, and the ancestor code for each
// level of a revenue code.
TEST(Anexo10Regras, BimesterAndAncestors)
{
    // Each case pairs a month with its expected bimester and that bimester's first and last day in
    // 2016.
    const struct
    {
        int mes;
        int bimestre;
        QDate inicio;
        QDate fim;
    } casos[] = {
        {1, 1, {2016, 1, 1}, {2016, 2, 29}}, {2, 1, {2016, 1, 1}, {2016, 2, 29}},
        {6, 3, {2016, 5, 1}, {2016, 6, 30}}, {12, 6, {2016, 11, 1}, {2016, 12, 31}},
    };
    for (const auto& c : casos) {
        // Tags any failure in this loop with the month being tested, because the four cases share
        // the same assertions.
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(bimestreDoMes(c.mes), c.bimestre);
        // The period is built from the computed bimester rather than from c.bimestre, so a wrong
        // mapping also shows up as wrong dates.
        const Periodo p = periodoBimestreTag(bimestreDoMes(c.mes), 2016);
        EXPECT_EQ(p.inicio, c.inicio);
        EXPECT_EQ(p.fim, c.fim);
    }
    // A level-7 code, so every level from 1 to 7 has a distinct ancestor.
    const QString codigo = QStringLiteral("1721.01.02.01");
    // Each level keeps one more part of the code and zeroes the rest: levels 1 to 4 keep one to
    // four leading digits, and levels 5 to 7 add one more dotted pair each.
    const QStringList esperado{"1000.00.00.00", "1700.00.00.00", "1720.00.00.00", "1721.00.00.00",
                               "1721.01.00.00", "1721.01.02.00", "1721.01.02.01"};
    for (int nivel = 1; nivel <= 7; ++nivel)
        EXPECT_EQ(ancestralReceita(codigo, nivel), esperado[nivel - 1]);
}

// Builds a ComparativoReceita by hand to check how amounts roll up through ancestors, how
// deduction rows form a chain, and which codes produce no row.
TEST(Anexo10Regras, RollUpDeductionChainAndRemovedRows)
{
    ComparativoReceita t;
    // 9002 is listed before 9001, so the row they share is named after 9002, as the expected
    // output shows.
    for (const char* c : {"1000.00.00.00", "1100.00.00.00", "1110.00.00.00", "1112.00.00.00", "1112.02.00.00",
                          "1300.00.00.00", "9002.00.00.00", "9001.00.00.00"})
        t.esqueleto(QString::fromLatin1(c), QStringLiteral("N ") + QString::fromLatin1(c));
    // n holds the deduction codes, made by putting '9' in front of each ancestor of 1112.02.00.00,
    // so n[0] is "91000.00.00.00" and n[4] is "91112.02.00.00"; nomes holds D1 to D6.
    std::array<QString, 6> n;
    std::array<QString, 6> nomes;
    for (int i = 1; i <= 6; ++i) {
        // For this level-5 code, the level-6 ancestor equals the level-5 one, so n[5] repeats
        // n[4].
        n[i - 1] = u'9' + ancestralReceita(QStringLiteral("1112.02.00.00"), i);
        nomes[i - 1] = QStringLiteral("D") + QString::number(i);
    }
    // Only D1 to D5 appear in the output, so the repeated sixth code adds no row and does not
    // rename the D5 row.
    t.esqueletoDeducao(n, nomes);
    // A level-5 code: its row and its four ancestors, each once.
    t.soma(ComparativoReceita::Orc2, QStringLiteral("1112.02.00.00"), 5, reais(100));
    // Equal forecast and collection in the bimester.
    t.soma(ComparativoReceita::Orc1, QStringLiteral("1112.02.00.00"), 5, reais(30));
    // The second column's difference is forecast minus collection: 30 − 30 = 0. In the exercise
    // columns, 100 − 0 gives the 100 seen on every ancestor row.
    t.soma(ComparativoReceita::Arr1, QStringLiteral("1112.02.00.00"), 5, reais(30));
    // A level-5 deduction: N1 to N5, N6 repeats N5 and stops the chain.
    t.somaDeducao(ComparativoReceita::Orc2, n, reais(-7));
    // A code without a row is dropped.
    t.soma(ComparativoReceita::Arr2, QStringLiteral("2999.00.00.00"), 4, reais(5));

    // Each row is flattened to code, name, orc1, arr1, difMenos1, orc2 and difMenos2, so the
    // comparison shows the roll-up and the shortfall columns only.
    QStringList rows;
    for (const LinhaComparativo& l : t.linhas())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                    .arg(l.codigo, l.nome, l.orc1.toString(), l.arr1.toString(), l.difMenos1.toString(),
                         l.orc2.toString(), l.difMenos2.toString());
    // On the deduction rows, difMenos2 stays 0 because the collection (0) is above the forecast
    // (−7); only shortfalls go into that column.
    EXPECT_EQ(rows.join(u'\n').toStdString(),
              QStringList({"1000.00.00.00 N 1000.00.00.00 30 30 0 100 100",
                           "1100.00.00.00 N 1100.00.00.00 30 30 0 100 100",
                           "1110.00.00.00 N 1110.00.00.00 30 30 0 100 100",
                           "1112.00.00.00 N 1112.00.00.00 30 30 0 100 100",
                           "1112.02.00.00 N 1112.02.00.00 30 30 0 100 100",
                           // Both "900" codes share one row, named by the first met.
                           "90000.00.00.00 N 9002.00.00.00 0 0 0 -7 0",
                           "91000.00.00.00 D1 0 0 0 -7 0",
                           "91100.00.00.00 D2 0 0 0 -7 0",
                           "91110.00.00.00 D3 0 0 0 -7 0",
                           "91112.00.00.00 D4 0 0 0 -7 0",
                           "91112.02.00.00 D5 0 0 0 -7 0"})
                  .join(u'\n')
                  .toStdString());
    // somas() gives the general totals. s[2] is 93, that is 100 − 7: the 100 placed on five rows
    // and the −7 placed on six rows each count once, and the dropped 2999 amount counts nowhere.
    const auto s = t.somas();
    EXPECT_EQ(s[0], reais(30));
    EXPECT_EQ(s[2], reais(93));
}

// Fixture that fills a database with a single company, a revenue code table, budget records,
// deduction links, monthly forecasts and collections, then prints the annex and records the
// result.
class Anexo10 : public reporttest::Installation
{
protected:
    // The data is chosen so that the third bimester (May–June) includes some amounts and leaves
    // out others that fall before or after it.
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        const struct
        {
            const char* codigo;
            const char* nome;
            const char* nivel;
        } tabela[] = {
            {"1000.00.00.00", "RECEITAS CORRENTES", "1"},
            {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "2"},
            {"1110.00.00.00", "IMPOSTOS", "3"},
            {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA", "4"},
            {"1112.02.00.00", "IMPOSTO PREDIAL E TERRITORIAL URBANO", "5"},
            {"1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", "2"},
            {"1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", "3"},
            {"1721.00.00.00", "TRANSFERÊNCIAS DA UNIÃO", "4"},
            {"1721.01.00.00", "PARTICIPAÇÃO NA RECEITA DA UNIÃO", "5"},
            {"1721.01.02.00", "COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNICÍPIOS", "6"},
            {"1721.01.02.01", "COTA MENSAL DO FPM", "7"},
            {"1300.00.00.00", "RECEITA PATRIMONIAL", "2"},
            {"9001.00.00.00", "DEDUÇÕES PARA O FUNDEB", "1"},
            {"9002.00.00.00", "OUTRAS DEDUÇÕES DA RECEITA", "1"},
            {"9517.21.01.02", "DEDUÇÃO DO FPM PARA O FUNDEB", "7"},
            {"9511.12.02.00", "DEDUÇÃO DO IPTU", "5"},
        };
        // Every code is stored with TIPO 'A' and its level, including the 9xxx deduction codes.
        for (const auto& r : tabela)
            sql(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, NIVEL) VALUES (?, ?, 'A', ?)"),
                {QString::fromLatin1(r.codigo), QString::fromUtf8(r.nome), QString::fromLatin1(r.nivel)});
        // Records 101 and 102 are budgeted revenues (100.000 and 500.000). Records 103 and 104 are
        // negative deduction budgets (−100.000 and −2.000).
        ficha(101, "1112.02.00.00", 100000);
        ficha(102, "1721.01.02.01", 500000);
        ficha(103, "9517.21.01.02", -100000);
        ficha(104, "9511.12.02.00", -2000);
        // Links record 102 to its deduction record 103, and record 101 to 104 in the next line,
        // with the same negative values as their budgets.
        sql("INSERT INTO RECORC_DEDUCOES (ID, FICHA, FICHADEDUCAO, VALOR) VALUES (1, 102, 103, -100000)");
        sql("INSERT INTO RECORC_DEDUCOES (ID, FICHA, FICHADEDUCAO, VALOR) VALUES (2, 101, 104, -2000)");
        // For 1112.02.00.00 only May and June fall in the third bimester, giving 5.000; April's
        // 900 is outside it. With FPM's 80.000, this gives the 85.000 in ORC1 on the 1000 row.
        sql("INSERT INTO PREREC (CODRE, VABRIL, VMAIO, VJUNHO) VALUES ('1112.02.00.00', 900, 3000, 2000)");
        sql("INSERT INTO PREREC (CODRE, VMAIO, VJUNHO) VALUES ('1721.01.02.01', 40000, 40000)");
        // Record 101 has collections in May (in the bimester), in February (only in the exercise
        // total) and on 1 July (after June, so in neither), which yields ARR1 4.000 and ARR2
        // 5.000.
        receita(1, 101, QDate(2016, 5, 10), 4000, {});
        receita(2, 101, QDate(2016, 2, 10), 1000, {});
        receita(3, 101, QDate(2016, 7, 1), 999, {});
        receita(4, 102, QDate(2016, 6, 15), 80000, {});
        // Deduction collections carry the record they deduct, and both fall in the bimester, which
        // gives the −16.000 and −400 deduction rows.
        receita(5, 103, QDate(2016, 6, 15), -16000, 102);
        receita(6, 104, QDate(2016, 5, 10), -400, 101);
    }

    // Inserts a budget record for company 1; COD_QV is the code without its dots, and TOTOR is the
    // budget in reais stored as Currency.
    void ficha(int ficha, const char* codigo, qint64 orcado)
    {
        sql(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_QV, EXTRA, TOTOR) VALUES (?, 1, ?, ?, 'N', ?)"),
            {ficha, QString::fromLatin1(codigo), QString::fromLatin1(codigo).remove(u'.'),
             QVariant::fromValue(reais(orcado))});
    }
    // Inserts a collection whose receipt and posting dates are the same. An empty QVariant for
    // deduz leaves FICHADEDUZ null for ordinary revenue; a record number there marks the
    // collection as a deduction from that record.
    void receita(int nlanc, int ficha, const QDate& data, qint64 valor, const QVariant& deduz)
    {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC, FICHADEDUZ) VALUES (?, ?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(reais(valor)), deduz});
    }

    // Prepares and dispatches the last item of the Annexes tab for the given month (1–12) and
    // entity option, and returns the host that recorded the output.
    statementstest::RecordingHost print(OpcaoEntidade opcao, int mes)
    {
        EntradaImpressao e;
        e.aba = Aba::Anexos;
        e.item = static_cast<int>(itensAba(Aba::Anexos).size()) - 1;
        e.mesIndex = mes - 1;
        e.mesTexto = itensMes().at(mes - 1);
        e.opcao = opcao;
        // A company number is filled in only for the single-entity option; the consolidated option
        // leaves it empty.
        e.empresa = opcao == OpcaoEntidade::Entidade ? QStringLiteral("1") : QString();
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        // Queues a No answer on the fixture's prompter before preparation runs.
        m_prompter.queue(ModalResult::No);
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        statementstest::RecordingHost host;
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        return host;
    }
};

// June falls in the third bimester, so each row compares May–June against the whole exercise up to
// June.
TEST_F(Anexo10, JuneComparesTheThirdBimesterAndTheExercise)
{
    statementstest::RecordingHost host = print(OpcaoEntidade::Consolidado, 6);
    ASSERT_EQ(host.documents.size(), 1u);
    const auto& d = host.documents.front();
    EXPECT_EQ(host.settings.zoom, platform::report::PreviewZoom::PageWidth);
    QStringList rows;
    // Columns are read by field name and joined by position; value(i) yields an empty cell if a
    // column has fewer entries than CODRE.
    const QStringList codigos = statementstest::texts(d, QStringLiteral("CODRE"));
    QList<QStringList> colunas;
    for (const char* c : {"ORC1", "ARR1", "DIFMAIS1", "DIFMENOS1", "ORC2", "ARR2", "DIFMAIS2", "DIFMENOS2"})
        colunas << statementstest::texts(d, QString::fromLatin1(c));
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        QStringList v;
        for (const QStringList& c : colunas)
            v << c.value(i);
        rows << codigos[i] + u' ' + v.join(u' ');
    }
    EXPECT_EQ(rows.join(u'\n').toStdString(),
              QStringList({
                              "1000.00.00.00 85.000,00 84.000,00 0,00 1.000,00 600.000,00 85.000,00 0,00 515.000,00",
                              "1100.00.00.00 5.000,00 4.000,00 0,00 1.000,00 100.000,00 5.000,00 0,00 95.000,00",
                              "1110.00.00.00 5.000,00 4.000,00 0,00 1.000,00 100.000,00 5.000,00 0,00 95.000,00",
                              "1112.00.00.00 5.000,00 4.000,00 0,00 1.000,00 100.000,00 5.000,00 0,00 95.000,00",
                              "1112.02.00.00 5.000,00 4.000,00 0,00 1.000,00 100.000,00 5.000,00 0,00 95.000,00",
                              "1700.00.00.00 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "1720.00.00.00 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "1721.00.00.00 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "1721.01.00.00 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "1721.01.02.00 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "1721.01.02.01 80.000,00 80.000,00 0,00 0,00 500.000,00 80.000,00 0,00 420.000,00",
                              "90000.00.00.00 0,00 -16.400,00 0,00 16.400,00 -102.000,00 -16.400,00 85.600,00 0,00",
                              "91000.00.00.00 0,00 -16.400,00 0,00 16.400,00 -102.000,00 -16.400,00 85.600,00 0,00",
                              "91100.00.00.00 0,00 -400,00 0,00 400,00 -2.000,00 -400,00 1.600,00 0,00",
                              "91110.00.00.00 0,00 -400,00 0,00 400,00 -2.000,00 -400,00 1.600,00 0,00",
                              "91112.00.00.00 0,00 -400,00 0,00 400,00 -2.000,00 -400,00 1.600,00 0,00",
                              "91112.02.00.00 0,00 -400,00 0,00 400,00 -2.000,00 -400,00 1.600,00 0,00",
                              "91700.00.00.00 0,00 -16.000,00 0,00 16.000,00 -100.000,00 -16.000,00 84.000,00 0,00",
                              "91720.00.00.00 0,00 -16.000,00 0,00 16.000,00 -100.000,00 -16.000,00 84.000,00 0,00",
                              "91721.00.00.00 0,00 -16.000,00 0,00 16.000,00 -100.000,00 -16.000,00 84.000,00 0,00",
                              "91721.01.00.00 0,00 -16.000,00 0,00 16.000,00 -100.000,00 -16.000,00 84.000,00 0,00",
                              "91721.01.02.00 0,00 -16.000,00 0,00 16.000,00 -100.000,00 -16.000,00 84.000,00 0,00",
                          })
                  .join(u'\n')
                  .toStdString());
    const QString nomes = statementstest::texts(d, QStringLiteral("NOME")).join(u' ');
    // The 9001/9002 row shows the name of 9002, and the FPM deduction name shows up cut short, so
    // only a prefix is checked.
    EXPECT_TRUE(nomes.contains(QStringLiteral("OUTRAS DEDUÇÕES DA RECEITA")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("(R) DEDUCOES DA COTA-PARTE DO FUNDO DE PARTICIPAÇÃO DOS MUNI")))
        << nomes.toStdString();
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PPTIP1")), QStringList{"3º. Bimestre - CONSOLIDADO"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("ppEXER")), QStringList{"Exercício: 2016"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("PpTitulo1")), QStringList{"A N E X O   XII"});
    EXPECT_EQ(statementstest::texts(d, QStringLiteral("RotuloTotalGeral")), QStringList{"T O T A L  G E R A L"});
    QStringList totais;
    for (const char* n : {"ppLabOrc1", "ppLabArr1", "ppLabDifMais1", "ppLabDifMenos1", "ppLabOrc2", "ppLabArr2",
                          "ppLabDifMais2", "ppLabDifMenos2"})
        totais << statementstest::texts(d, QString::fromLatin1(n)).value(0).trimmed();
    // The totals come from the level-1 rows plus the deduction rows: ORC2 is 600.000 − 102.000 =
    // 498.000. The total shortfall is 498.000 − 68.600 = 429.400, taken from the totals and not
    // from the 515.000 on the 1000 row.
    EXPECT_EQ(totais, (QStringList{"85.000,00", "67.600,00", "0,00", "17.400,00", "498.000,00", "68.600,00", "0,00",
                                   "429.400,00"}));
}

// The general totals reach a spreadsheet as numbers, so that a sum in the
// sheet counts them: 85.000,00 forecast and 67.600,00 collected in the
// bimester (17.400,00 less), 498.000,00 and 68.600,00 in the exercise
// (429.400,00 less).
TEST_F(Anexo10, TotalGeralReachesTheSpreadsheetAsNumbers)
{
    // Exports the June consolidated document and reads back the cells in the row after the
    // general-total label.
    statementstest::RecordingHost host = print(OpcaoEntidade::Consolidado, 6);
    ASSERT_EQ(host.documents.size(), 1u);
    const QString path = m_dir.filePath(QStringLiteral("anexo-xii.xlsx"));
    platform::report::writeXlsx(host.documents.front(), path, {});
    EXPECT_LINES_EQ(statementstest::rowAfter(statementstest::readSheet(path), QStringLiteral("T O T A L  G E R A L")),
                    (QStringList{"85000", "67600", "0", "17400", "498000", "68600", "0", "429400"}));
}

// Choosing a single entity gives no document and shows a message saying the annex is issued only
// as consolidated.
TEST_F(Anexo10, EntityChoiceIsRefused)
{
    statementstest::RecordingHost host = print(OpcaoEntidade::Entidade, 6);
    EXPECT_TRUE(host.documents.empty());
    ASSERT_GE(host.m_prompter.count(), 1u);
    EXPECT_EQ(host.m_prompter.last().text, QStringLiteral("Emissão desse Anexo somente CONSOLIDADO !"));
}

// Clears collections, forecasts and deduction links and nulls every budget while keeping the code
// table, then prints December.
TEST_F(Anexo10, NothingCollectedOrBudgetedPrintsBlankWithZeroTotals)
{
    sql("DELETE FROM RECEIT");
    sql("DELETE FROM PREREC");
    sql("DELETE FROM RECORC_DEDUCOES");
    sql("UPDATE RECDIS SET TOTOR = NULL");
    statementstest::RecordingHost host = print(OpcaoEntidade::Consolidado, 12);
    ASSERT_EQ(host.documents.size(), 1u);
    // No code rows are printed even though RECTAB and RECDIS still hold codes, yet the header
    // still names the sixth bimester and the totals print as 0,00.
    EXPECT_TRUE(statementstest::texts(host.documents.front(), QStringLiteral("CODRE")).isEmpty());
    EXPECT_EQ(statementstest::texts(host.documents.front(), QStringLiteral("PPTIP1")),
              QStringList{"6º. Bimestre - CONSOLIDADO"});
    EXPECT_EQ(statementstest::texts(host.documents.front(), QStringLiteral("ppLabOrc2")).value(0).trimmed(),
              QStringLiteral("0,00"));
}

} // namespace
