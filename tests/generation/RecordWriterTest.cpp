/*
 * Tests RecordWriter::format, which turns a record layout and its values into one fixed-width line
 * ending in the sequence. Each layout is a compile-time list of fields; only some kinds of field
 * take a value, and valueCount counts those, so the values list must match it in number and type.
 * Overflowing values are cut and reported to the IssueSink as errors, while a missing value gives
 * blanks, zeros or a zero amount. RecordingSink turns each report into one row, so a test can
 * compare exactly what was logged.
 */
#include "generation/framework/RecordWriter.h"

#include "generation/framework/FieldFormat.h"
#include "generation/framework/IssueSink.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace generation;
using namespace generation::layout;

// Records what the record writer reports: "severity|field|description|where".
class RecordingSink : public IssueSink
{
public:
    QStringList rows;
    // Any severity other than Error is written as ADVERTENCIA.
    void report(Severity severity, const QString& field, const QString& description, const QString& where) override
    {
        rows.append((severity == Severity::Error ? QStringLiteral("ERRO") : QStringLiteral("ADVERTENCIA")) + u'|' +
                    field + u'|' + description + u'|' + where);
    }
};

// A layout of every kind of field: 2 + 3 + 5 + 4 + 10 + 10 + 10 + 8 + 8 + 11 + 3 + 2 and the sequence
// of 6 make 82.
constexpr auto kTodos = recordLayout(82, "10 – Teste",
                                     {
                                         fixed("10"),
                                         blanks(3),
                                         text("Nome", 5),
                                         digits("Código", 4),
                                         amount("Valor", 10),
                                         absAmount("Valor Absoluto", 10),
                                         negatedAmount("Valor Estornado", 10),
                                         date("Data"),
                                         dateOrZeros("Data ou Zeros"),
                                         taxNumber("CPF", 11),
                                         zeros(3),
                                         fixed("XY"),
                                     });

// The width is the sum of the field widths plus the 6-wide sequence.
static_assert(kTodos.width == 82);
// Eight fields take a value; fixed, blanks and zeros take none.
static_assert(kTodos.valueCount() == 8);
// Here the trailer's blank count is the width less eight, whether it is read from the layout or
// from its FileWidth.
static_assert(kTodos.trailerBlanks() == 74);
static_assert(FileWidth::of(kTodos).trailerBlanks() == 74);
static_assert(!FileWidth::none().hasTrailer());

// Two fixed positions, one required 12-wide text and the sequence of 6 make 20.
constexpr auto kObrigatorio = recordLayout(
    20, "10 – Obrigatório",
    {fixed("10"),
     text("Nome do Responsável", 12).requiredAs("O Nome do Responsável é Obrigatório.", menu::AutorizadorDespesa)});

// Formats kTodos; values must come in the layout's order of value-taking fields.
QString line(std::initializer_list<FieldValue> values, RecordingSink& sink, int sequence = 1)
{
    return RecordWriter::format(kTodos, values, sequence, sink);
}

TEST(RecordWriter, EachKindOfFieldIsWrittenAsTheCourtsLayoutSays)
{
    RecordingSink sink;
    const QString written = line({QStringLiteral("Ação Social"), 12, platform::Currency::fromCents(-1250),
                                  platform::Currency::fromCents(-1250), platform::Currency::fromCents(-1250),
                                  QDate(2016, 3, 5), QDate(), QStringLiteral("123.456.789-01")},
                                 sink, 7);
    // A negative amount keeps its minus sign within its 10 positions, the absolute and negated
    // forms of -12,50 both give 0000012,50, a date is written as day, month and year, and the CPF
    // loses its points and dash.
    EXPECT_EQ(written, QStringLiteral("10") + QStringLiteral("   ") + QStringLiteral("Ação ") + QStringLiteral("0012") +
                           QStringLiteral("-000012,50") + QStringLiteral("0000012,50") + QStringLiteral("0000012,50") +
                           QStringLiteral("05032016") + QStringLiteral("00000000") + QStringLiteral("12345678901") +
                           QStringLiteral("000") + QStringLiteral("XY") + QStringLiteral("000007"));
    EXPECT_EQ(written.size(), 82);
    EXPECT_TRUE(sink.rows.isEmpty());
}

// An empty value gives blanks for text and date, zeros for digits, dateOrZeros and tax numbers,
// and 0000000,00 for every kind of amount, all without a log.
TEST(RecordWriter, NothingGivesBlanksZerosOrZeroAmounts)
{
    RecordingSink sink;
    const QString written = line({FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue(),
                                  FieldValue(), FieldValue()},
                                 sink);
    EXPECT_EQ(written, QStringLiteral("10") + QStringLiteral("   ") + QStringLiteral("     ") + QStringLiteral("0000") +
                           QStringLiteral("0000000,00") + QStringLiteral("0000000,00") + QStringLiteral("0000000,00") +
                           QStringLiteral("        ") + QStringLiteral("00000000") + QStringLiteral("00000000000") +
                           QStringLiteral("000") + QStringLiteral("XY") + QStringLiteral("000001"));
    EXPECT_TRUE(sink.rows.isEmpty());
}

// The same kinds of field read from a dataset row: a Bcd value is taken as currency, and a
// DateTime loses its time.
TEST(RecordWriter, ValuesOfADatasetConvertByTheirType)
{
    platform::ClientDataSet rows(QStringLiteral("Linhas"));
    platform::FieldDefs& defs = rows.fieldDefs();
    defs.add(QStringLiteral("NOME"), platform::FieldType::String, 20);
    defs.add(QStringLiteral("CODIGO"), platform::FieldType::Integer);
    defs.add(QStringLiteral("VALOR"), platform::FieldType::Bcd, 2);
    defs.add(QStringLiteral("DATA"), platform::FieldType::DateTime);
    defs.add(QStringLiteral("CPF"), platform::FieldType::String, 20);
    rows.createDataSet();
    rows.appendRecord({QStringLiteral("Obras"), 7, QVariant::fromValue(platform::Currency::fromCents(123456)),
                       QDateTime(QDate(2016, 12, 31), QTime(10, 30)), QVariant()});
    RecordingSink sink;
    const platform::Field& valor = rows.fieldByName(QStringLiteral("VALOR"));
    const QString written = line({rows.fieldByName(QStringLiteral("NOME")), rows.fieldByName(QStringLiteral("CODIGO")),
                                  valor, valor, valor, rows.fieldByName(QStringLiteral("DATA")),
                                  rows.fieldByName(QStringLiteral("DATA")), rows.fieldByName(QStringLiteral("CPF"))},
                                 sink);
    // The negated field turns 1234,56 into -001234,56, and the null CPF string gives 11 zeros.
    EXPECT_EQ(written, QStringLiteral("10") + QStringLiteral("   ") + QStringLiteral("Obras") + QStringLiteral("0007") +
                           QStringLiteral("0001234,56") + QStringLiteral("0001234,56") + QStringLiteral("-001234,56") +
                           QStringLiteral("31122016") + QStringLiteral("31122016") + QStringLiteral("00000000000") +
                           QStringLiteral("000") + QStringLiteral("XY") + QStringLiteral("000001"));
}

TEST(RecordWriter, ATooLongNumberIsCutToItsFieldAndLogged)
{
    const struct
    {
        const char* name;
        FieldValue codigo;
        FieldValue valor;
        const char* written;
        const char* logged; // nullptr: nothing logged
    } cases[] = {
        {"code of five digits in four", 12345, platform::Currency(), "1234",
         "ERRO|Código|O valor \"12345\" não cabe nas 4 posições do campo Código no layout do TCE; foi gravado "
         "\"1234\".|Corrija o valor no cadastro de origem do campo Código para que tenha no máximo 4 posições."},
        {"amount of eleven characters in ten", 1, platform::Currency::fromInt(12345678), "0001",
         "ERRO|Valor|O valor \"12345678,00\" não cabe nas 10 posições do campo Valor no layout do TCE; foi gravado "
         "\"12345678,0\".|Corrija o valor no cadastro de origem do campo Valor para que tenha no máximo 10 "
         "posições."},
        {"fits", 1234, platform::Currency::fromInt(1234567), "1234", nullptr},
    };
    // Every case writes a line of the full 82 positions; the code field starts at offset 10, after
    // 2 + 3 + 5 positions.
    for (const auto& c : cases) {
        RecordingSink sink;
        const QString written = line(
            {QString(), c.codigo, c.valor, FieldValue(), FieldValue(), FieldValue(), FieldValue(), FieldValue()}, sink);
        EXPECT_EQ(written.size(), 82) << c.name;
        EXPECT_EQ(written.mid(10, 4), QString::fromLatin1(c.written)) << c.name;
        // An overflow keeps the leftmost positions: 12345678,00 has eleven characters and is
        // written as 12345678,0, while 1234567,00 fits exactly in ten.
        if (c.logged)
            EXPECT_EQ(sink.rows, QStringList(QString::fromUtf8(c.logged))) << c.name;
        else
            EXPECT_TRUE(sink.rows.isEmpty()) << c.name;
    }
}

TEST(RecordWriter, ATooLongTextIsCutAsTheLayoutSaysWithoutALog)
{
    RecordingSink sink;
    const QString written = line({QStringLiteral("Saúde e\r\nEducação"), FieldValue(), FieldValue(), FieldValue(),
                                  FieldValue(), FieldValue(), FieldValue(), FieldValue()},
                                 sink);
    // Only the first five characters are kept; text overflow is cut by the layout and never
    // logged.
    EXPECT_EQ(written.mid(5, 5), QStringLiteral("Saúde"));
    EXPECT_TRUE(sink.rows.isEmpty());
}

// Both a missing value and one of only blanks count as empty; the line is still written at full
// width with its sequence.
TEST(RecordWriter, AnEmptyRequiredFieldIsLoggedAndTheLineWrittenAllTheSame)
{
    const struct
    {
        const char* name;
        FieldValue value;
        bool logged;
    } cases[] = {
        {"nothing", FieldValue(), true},
        {"blanks", QStringLiteral("   "), true},
        {"a name", QStringLiteral("MARIA"), false},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        // The log's last part is the menu path given to requiredAs.
        const QString written = RecordWriter::format(kObrigatorio, {c.value}, 3, sink);
        EXPECT_EQ(written.size(), 20) << c.name;
        EXPECT_TRUE(written.endsWith(QStringLiteral("000003"))) << c.name;
        if (c.logged)
            EXPECT_EQ(sink.rows, QStringList(QStringLiteral(
                                     "ERRO|Nome do Responsável|O Nome do Responsável é Obrigatório.|Contas > Cadastros "
                                     "Auxiliares > Autorizador de Despesa por Unidade Orçamentária ")))
                << c.name;
        else
            EXPECT_TRUE(sink.rows.isEmpty()) << c.name;
    }
}

// A field that has a menu path names it as where to correct an overflow too, instead of the
// generic hint used for fields without one.
TEST(RecordWriter, ATooLongValueOfAFieldWithItsMenuPathNamesWhereToCorrectIt)
{
    constexpr auto kComCaminho = recordLayout(
        12, "10 – Caminho",
        {fixed("10"), digits("Código da Obra", 4).requiredAs("O Código da Obra é Obrigatório.", menu::Obras)});
    RecordingSink sink;
    const QString written = RecordWriter::format(kComCaminho, {123456}, 1, sink);
    EXPECT_EQ(written, QStringLiteral("10") + QStringLiteral("1234") + QStringLiteral("000001"));
    EXPECT_EQ(sink.rows, QStringList(QStringLiteral("ERRO|Código da Obra|O valor \"123456\" não cabe nas 4 posições do "
                                                    "campo Código da Obra no layout do TCE; foi gravado \"1234\".|"
                                                    "Contas > Cadastros Auxiliares > 15 - Cadastro de Obras")));
}

// The wrong number of values, whether none or two for one value field, and a date given to a text
// field throw std::logic_error rather than being logged.
TEST(RecordWriter, AValueCountOrTypeThatDoesNotFitTheLayoutIsAFaultOfTheWriter)
{
    RecordingSink sink;
    EXPECT_THROW(RecordWriter::format(kObrigatorio, {}, 1, sink), std::logic_error);
    EXPECT_THROW(RecordWriter::format(kObrigatorio, {QStringLiteral("A"), QStringLiteral("B")}, 1, sink),
                 std::logic_error);
    EXPECT_THROW(RecordWriter::format(kObrigatorio, {QDate(2016, 1, 1)}, 1, sink), std::logic_error);
}

// Text that is not a number, given to an amount, throws platform::ConversionError instead of
// writing zeros.
TEST(RecordWriter, AnAmountTextThatIsNoNumberIsAConversionError)
{
    RecordingSink sink;
    EXPECT_THROW(line({FieldValue(), FieldValue(), QStringLiteral("doze"), FieldValue(), FieldValue(), FieldValue(),
                       FieldValue(), FieldValue()},
                      sink),
                 platform::ConversionError);
}

} // namespace

// A code written with points loses them before it is fitted to its field:
// only what is still too long without them is cut, and then logged.
TEST(RecordWriter, ANumberLosesItsPointsAndCommasBeforeItIsFittedToItsField)
{
    // Points and commas are removed before the length check: "1.1.1.9.9.01" keeps 7 digits and is
    // zero-padded to 001119901, and only ten digits left after removal are cut to nine and logged.
    constexpr auto kConta = recordLayout(17, "12 – Conta", {fixed("12"), digits("ContaPCASP", 9)});
    const struct
    {
        const char* typed;
        const char* written;
        bool logged;
    } cases[] = {
        {"111990100", "111990100", false},        {"1.1.1.9.9.01", "001119901", false},
        {"1.1.1.9.9.01.00", "111990100", false},  {"1,1.1.9.9.01.00", "111990100", false},
        {"1.1.1.9.9.01.00.1", "111990100", true}, // ten digits: the first nine are written
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        const QString written = RecordWriter::format(kConta, {QString::fromLatin1(c.typed)}, 1, sink);
        EXPECT_EQ(written, QStringLiteral("12") + QString::fromLatin1(c.written) + QStringLiteral("000001")) << c.typed;
        EXPECT_EQ(sink.rows.size(), c.logged ? 1 : 0) << c.typed << ": " << sink.rows.join(u'\n').toStdString();
    }
}

// The number part of a number typed in a registry, as a four-digit field
// writes it: its first run of digits, zero-padded; a number part longer than
// the field is cut and logged.
TEST(RecordWriter, TheNumberPartOfATypedNumberFillsItsField)
{
    // numberPart keeps the first run of digits and pads it, so "T002/2016" gives 0002 and an empty
    // text gives 0000; "T12345/16" gives a five-digit part, which the writer cuts to 1234 and
    // logs.
    constexpr auto kTermo = recordLayout(12, "21 – Termo", {fixed("21"), digits("Número do Termo Aditivo", 4)});
    const struct
    {
        const char* typed;
        const char* written;
        bool logged;
    } cases[] = {
        {"T001/16", "0001", false},  {"T002/2016", "0002", false}, {"001", "0001", false},
        {"12", "0012", false},       {"A-7/2016", "0007", false},  {"0301/16", "0301", false},
        {"00042/16", "0042", false}, {"", "0000", false},          {"T12345/16", "1234", true},
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        const QString written =
            RecordWriter::format(kTermo, {format::numberPart(QString::fromLatin1(c.typed), 4)}, 1, sink);
        EXPECT_EQ(written, QStringLiteral("21") + QString::fromLatin1(c.written) + QStringLiteral("000001")) << c.typed;
        EXPECT_EQ(sink.rows.size(), c.logged ? 1 : 0) << c.typed << ": " << sink.rows.join(u'\n').toStdString();
    }
}
