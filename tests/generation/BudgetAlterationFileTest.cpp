#include "CommitmentFixture.h"

using namespace gentest;

namespace {

const QString kSuplementacao =
    QStringLiteral("Contas > Despesas > Manutenção de Dotação > Suplementação ou Remanejamento ");
const QString kMascara =
    QStringLiteral(" esta inválido. Mascara Padrão \"LLLLAA\" (LLLL = Numero da Lei, AA = Ano da Lei)");
const QString kVinculo = QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário.");

// The fund's health action (programme 0010, function 10, subfunction 301,
// activity 2005) with sheets of two elements and, for element 339039, two
// sources; two decrees of June, one under a law of March and one under a law
// without date; alterations of May and June.
class BudgetAlterationFile : public CommitmentTest
{
protected:
    static constexpr int kServicos = kSheet; // 339039, source 114, allocation 1000,00
    static constexpr int kMaterial = 302;    // 339030, source 114, allocation 500,00
    static constexpr int kOrdinaria = 303;   // 339039, source 100, allocation 200,00

    // The action key of the records: programme, organ 03, unit 01, function,
    // subfunction, nature and number.
    inline static const QString kAcao = QStringLiteral("00100301103012005");

    void SetUp() override
    {
        CommitmentTest::SetUp();
        exec(QStringLiteral("UPDATE DESDIS SET DOTAC = 1000 WHERE FICHA = ?"), {kServicos});
        sheet(kMaterial, "N", "333903000");
        exec(QStringLiteral("UPDATE DESDIS SET ELEMENTO = '30', DOTAC = 500 WHERE FICHA = ?"), {kMaterial});
        sheet(kOrdinaria, "N", "333903900");
        exec(QStringLiteral("UPDATE DESDIS SET FONCODIGO = '00', DOTAC = 200 WHERE FICHA = ?"), {kOrdinaria});
        insert("PARAMORC", {{"LEI", QStringLiteral("999/2015")}});
        insert("CADDECRETO", {{"DECRETO", QStringLiteral("10/2016")},
                              {"LEI", QStringLiteral("1234/2016")},
                              {"DTLEI", QDate(2016, 3, 1)},
                              {"DTLAN", QDate(2016, 6, 10)}});
        insert("CADDECRETO",
               {{"DECRETO", QStringLiteral("11/2016")}, {"LEI", QStringLiteral("77")}, {"DTLAN", QDate(2016, 6, 15)}});
        insert("PPA_CADASTRO", {{"CODLEI", 1},
                                {"MODULO", QStringLiteral("ALT")},
                                {"TIPO_LANC", QStringLiteral("AL")},
                                {"LEI", QStringLiteral("55/2016")},
                                {"DTLEI", QDate(2016, 5, 30)},
                                {"DTINIALT", QDate(2016, 6, 1)}});
        alteration(5, kServicos, QDate(2016, 5, 20), "100.00", "10/2016", "01 - SUPLEMENTAÇÃO");
        alteration(10, kServicos, QDate(2016, 6, 10), "300.00", "10/2016", "01 - SUPLEMENTAÇÃO");
        alteration(11, kMaterial, QDate(2016, 6, 10), "-300.00", "10/2016", "02 - ANULAÇÃO");
        alteration(12, kServicos, QDate(2016, 6, 15), "50.00", "11/2016", "16 - TRANSPOSIÇÃO");
        alteration(12, kOrdinaria, QDate(2016, 6, 15), "20.00", "11/2016", "16 - TRANSPOSIÇÃO");
        alteration(13, kMaterial, QDate(2016, 6, 15), "5.00", "11/2016", "01 - SUPLEMENTAÇÃO");
        alteration(20, kServicos, QDate(2016, 7, 1), "999.00", nullptr, "01 - SUPLEMENTAÇÃO");
        m_engine->context().options.fazReg93 = true;
    }

    void alteration(int nlanc, int ficha, const QDate& date, const char* valor, const char* decreto, const char* tipo)
    {
        insert("DESALD", {{"NLANC", nlanc},
                          {"FICHA", ficha},
                          {"DTLAN", date},
                          {"VALOR", QString::fromLatin1(valor)},
                          {"DECRETO", decreto ? QVariant(QString::fromLatin1(decreto)) : QVariant()},
                          {"TIPO_QV", QString::fromUtf8(tipo)}});
    }

    void document(const char* name)
    {
        QFile doc(path(QString::fromLatin1(name)));
        ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    }

    QByteArray aoc() const { return file(QStringLiteral("AOC0616.TXT")); }

    static QByteArray r11(const char* element, const char* date, const char* numero, const char* tipo,
                          const char* valor, const char* antes, const char* depois, int seq)
    {
        return line(86, {F("11", 2), F(kAcao, 17), F(QString::fromLatin1(element), 6), F(QString::fromLatin1(date), 8),
                         F(QString::fromLatin1(numero), 3), F(QString::fromLatin1(tipo), 2), V(valor, 13),
                         V(antes, 13), V(depois, 13), B(3), Seq(seq)});
    }
    static QByteArray r12(const char* element, const char* date, const char* numero, const char* tipo,
                          const char* fonte, const char* valor, const char* antes, const char* depois, int seq)
    {
        return line(86, {F("12", 2), F(kAcao, 17), F(QString::fromLatin1(element), 6), F(QString::fromLatin1(date), 8),
                         F(QString::fromLatin1(numero), 3), F(QString::fromLatin1(tipo), 2),
                         F(QString::fromLatin1(fonte), 3), V(valor, 13), V(antes, 13), V(depois, 13), Seq(seq)});
    }
    static QByteArray law(const char* type, const char* numero, const char* date, const char* valor, int seq)
    {
        return line(86, {F(QString::fromLatin1(type), 2), F(QString::fromLatin1(numero), 6),
                         F(QString::fromLatin1(date), 8), V(valor, 13), B(51), Seq(seq)});
    }
    static QString warning(int line, const QString& item, const QString& lei)
    {
        return QStringLiteral("ADVERTENCIA|AOC0616.TXT|") + item + u'|' + QString::number(line) +
               QStringLiteral("|Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a Lei "
                              "de ") +
               lei + u'|' + kVinculo;
    }
};

} // namespace

TEST_F(BudgetAlterationFile, TheMonthsAlterationsWithTheirSourcesAndLaws)
{
    insert("CONDIA_TCE", {{"SEQUENCIA", 1}, {"UG", kFundo}, {"DATAE", QDate(2016, 6, 10)}, {"DESALD", 10}});
    insert("CONDIA_TCE", {{"SEQUENCIA", 2}, {"UG", kFundo}, {"DATAE", QDate(2016, 6, 10)}, {"DESALD", 11}});
    insert("CONDIA_TCE", {{"SEQUENCIA", 3}, {"UG", kFundo}, {"DATAE", QDate(2016, 6, 15)}, {"DESALD", 12}});
    keepJournalKeys();
    // The supplementation law's text lies beside the files, whatever the case of its name.
    document("sup123416.DOC");

    run("AOC");

    // The action: allocations 1700,00 plus May's 100,00 before, plus June's 75,00 after.
    const QByteArray expected =
        line(86, {F("10", 2), F(kAcao, 17), V("1800,00", 13), V("1875,00", 13), B(35), Seq(1)}) +
        // 10 June: number 1 and 2.
        r11("339039", "10062016", "001", "01", "300,00", "1300,00", "1600,00", 2) +
        r12("339039", "10062016", "001", "01", "114", "300,00", "1100,00", "1400,00", 3) +
        r11("339030", "10062016", "002", "02", "300,00", "500,00", "200,00", 4) +
        r12("339030", "10062016", "002", "02", "114", "300,00", "500,00", "200,00", 5) +
        // 15 June: the type 16 as four lines per source, then number 3.
        r11("339039", "15062016", "001", "16", "0,00", "0,00", "0,00", 6) +
        r12("339039", "15062016", "001", "16", "100", "0,00", "0,00", "0,00", 7) +
        r11("339039", "15062016", "001", "01", "70,00", "1600,00", "1670,00", 8) +
        r12("339039", "15062016", "001", "01", "100", "20,00", "200,00", "220,00", 9) +
        r11("339039", "15062016", "001", "16", "0,00", "0,00", "0,00", 10) +
        r12("339039", "15062016", "001", "16", "114", "0,00", "0,00", "0,00", 11) +
        r11("339039", "15062016", "001", "01", "70,00", "1600,00", "1670,00", 12) +
        r12("339039", "15062016", "001", "01", "114", "50,00", "1400,00", "1450,00", 13) +
        r11("339030", "15062016", "003", "01", "5,00", "200,00", "205,00", 14) +
        r12("339030", "15062016", "003", "01", "114", "5,00", "200,00", "205,00", 15) +
        // The laws: supplementation (the decree of March's law counts May's launch too), reallocation, plan.
        law("90", "123416", "01032016", "400,00", 16) + law("90", "000077", "00000000", "75,00", 17) +
        law("92", "123416", "01032016", "400,00", 18) + law("92", "000077", "00000000", "75,00", 19) +
        line(86, {F("93", 2), F("005516", 6), F("30052016", 8), B(64), Seq(20)}) + trailer(86, "000021");
    EXPECT_TRUE(sameBytes(aoc(), expected));

    EXPECT_EQ(logRows(),
              (QStringList{
                  error("AOC0616.TXT", 1, QStringLiteral("Lei da Suplementação/Remanejamento"),
                        QStringLiteral("O Numero da Lei da Suplementação/Remanejamento (Lei: 77") + kMascara,
                        kSuplementacao),
                  error("AOC0616.TXT", 1, QStringLiteral("Lei do Credito Especial"),
                        QStringLiteral("A Data da Lei do Credito Especial (Lei: 77") + kMascara, kSuplementacao),
                  warning(17, QStringLiteral("Arquivo \"SUP0077.DOC\" da Suplementação"),
                          QStringLiteral("Suplementação.")),
                  warning(18, QStringLiteral("Arquivo \"REA123416.DOC\" da Realocação de Recursos"),
                          QStringLiteral("Realocação de Recursos.")),
                  error("AOC0616.TXT", 1, QStringLiteral("Lei do Realocação de Recursos"),
                        QStringLiteral("O Numero da Lei da Realocação de Recursos (Lei: 77") + kMascara,
                        kSuplementacao),
                  warning(19, QStringLiteral("Arquivo \"REA0077.DOC\" da Realocação de Recursos"),
                          QStringLiteral("Realocação de Recursos.")),
                  warning(20, QStringLiteral("Arquivo \"PPA005516.DOC\" da Alteração do PPA"),
                          QStringLiteral("Alteração do PPA.")),
              }));

    // The month's launches of the action, with the record's type and action key.
    const QString key = QStringLiteral("0310") + kAcao;
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=") + key, QStringLiteral("2=") + key, QStringLiteral("3=") + key}));
}

TEST_F(BudgetAlterationFile, WithoutTheRecord93OptionOnlyTheLawsOf90And94)
{
    m_engine->context().options.fazReg93 = false;
    run("AOC");
    const QList<QByteArray> lines = aoc().split('\n');
    ASSERT_EQ(lines.size(), 19);
    EXPECT_TRUE(lines[15].startsWith("90123416"));
    EXPECT_TRUE(lines[16].startsWith("9000007700000000"));
    EXPECT_TRUE(lines[17].startsWith("99"));
}

TEST_F(BudgetAlterationFile, AMonthWithoutAlterationsHoldsTheTrailerOnly)
{
    monthly(4);
    run("AOC");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AOC0416.TXT")), trailer(86, "000001")));
}

// The statements AOC runs do not grow with its actions and launches.
TEST_F(BudgetAlterationFile, TheStatementsDoNotGrowWithItsRows)
{
    const auto statements = [&] {
        const std::uint64_t before = executions();
        run("AOC");
        return executions() - before;
    };
    const std::uint64_t few = statements();
    for (int i = 0; i < 10; ++i) {
        sheet(400 + i, "N", "333903900");
        exec(QStringLiteral("UPDATE DESDIS SET PROGRAMA = ?, DOTAC = 10 WHERE FICHA = ?"),
             {QStringLiteral("%1").arg(20 + i, 4, 10, QChar(u'0')), 400 + i});
        alteration(100 + i, 400 + i, QDate(2016, 6, 20), "1.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    }
    EXPECT_EQ(statements(), few);
    EXPECT_EQ(aoc().count('\n'), 21 + 10 * 3);
}

// The balances before and after an alteration count the launches dated
// before it, and those of its own date with a lower number; a launch of a
// later month never changes them, whatever its number.
TEST_F(BudgetAlterationFile, TheBalancesCountTheLaunchesBeforeTheAlterationByDateThenNumber)
{
    monthly(2);
    // February: launch 40 on the 1st, launches 3 and 30 on the 10th. The
    // launches of May to July (numbers 5 to 20) come after all of them.
    alteration(40, kServicos, QDate(2016, 2, 1), "2.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    alteration(3, kServicos, QDate(2016, 2, 10), "7.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    alteration(30, kServicos, QDate(2016, 2, 10), "40.00", "10/2016", "01 - SUPLEMENTAÇÃO");

    run("AOC");

    // Element 339039 holds the allocations of sources 114 (1000,00) and 100
    // (200,00); the action those of both elements (1700,00).
    const QByteArray expected =
        line(86, {F("10", 2), F(kAcao, 17), V("1700,00", 13), V("1749,00", 13), B(35), Seq(1)}) +
        r11("339039", "01022016", "001", "01", "2,00", "1200,00", "1202,00", 2) +
        r12("339039", "01022016", "001", "01", "114", "2,00", "1000,00", "1002,00", 3) +
        r11("339039", "10022016", "001", "01", "7,00", "1202,00", "1209,00", 4) +
        r12("339039", "10022016", "001", "01", "114", "7,00", "1002,00", "1009,00", 5) +
        r11("339039", "10022016", "002", "01", "40,00", "1209,00", "1249,00", 6) +
        r12("339039", "10022016", "002", "01", "114", "40,00", "1009,00", "1049,00", 7) + trailer(86, "000008");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AOC0216.TXT")), expected));
}

// An action's balances sum every sheet of the action, those without an
// alteration in the month included with their earlier launches, and no sheet
// of another action or entity, even of the same activity.
TEST_F(BudgetAlterationFile, TheActionsBalancesSumAllItsSheetsAndNoOtherActionsOrEntities)
{
    monthly(2);
    alteration(40, kServicos, QDate(2016, 2, 1), "2.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    // The action's sheet of element 339036, not altered in February: its
    // allocation and its January launch count in the action's balances.
    sheet(304, "N", "333903600");
    exec(QStringLiteral("UPDATE DESDIS SET ELEMENTO = '36', DOTAC = 50 WHERE FICHA = 304"));
    alteration(41, 304, QDate(2016, 1, 20), "10.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    // Activity 2005 of programme 0020, and the same action of another entity:
    // neither counts.
    sheet(305, "N", "333903900");
    exec(QStringLiteral("UPDATE DESDIS SET PROGRAMA = '0020', DOTAC = 5000 WHERE FICHA = 305"));
    alteration(42, 305, QDate(2016, 1, 20), "1000.00", "10/2016", "01 - SUPLEMENTAÇÃO");
    sheet(306, "N", "333903900");
    exec(QStringLiteral("UPDATE DESDIS SET EMPRESA = 1, DOTAC = 7000 WHERE FICHA = 306"));
    alteration(43, 306, QDate(2016, 1, 20), "700.00", "10/2016", "01 - SUPLEMENTAÇÃO");

    run("AOC");

    // The allocations 1000,00 + 500,00 + 200,00 + 50,00 and January's 10,00
    // before; February's 2,00 after.
    const QByteArray expected =
        line(86, {F("10", 2), F(kAcao, 17), V("1760,00", 13), V("1762,00", 13), B(35), Seq(1)}) +
        r11("339039", "01022016", "001", "01", "2,00", "1200,00", "1202,00", 2) +
        r12("339039", "01022016", "001", "01", "114", "2,00", "1000,00", "1002,00", 3) + trailer(86, "000004");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("AOC0216.TXT")), expected));
}
