/*
 * Table-driven tests for the string, number, date and file helpers of Funcoes and funcoes_tce.
 * Each table pairs inputs with expected outputs, and the loop echoes the input in the failure
 * message. The cases pin down edge behaviour: the blank character against other whitespace,
 * accented letters that the helpers leave alone, and zero, negative or overflowing widths. Only
 * ApagaArquivos touches the disk, and only inside a temporary folder.
 */
#include "app/Funcoes.h"
#include "app/funcoes_tce.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace app;

namespace {

// Turns the tables' UTF-8 literals into QString so that accented cases compare as text.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

struct TextCase
{
    const char* input;
    const char* expected;
};

} // namespace

TEST(Funcoes, EmptyIsTrueForBlanksOnly)
{
    const QString blanks(300, u' ');
    EXPECT_TRUE(Empty(QString()));
    EXPECT_TRUE(Empty(QStringLiteral(" ")));
    EXPECT_TRUE(Empty(blanks));
    EXPECT_FALSE(Empty(blanks + u'x'));
    // Only the space counts as blank: a tab, CR or LF makes the text non-empty.
    EXPECT_FALSE(Empty(QStringLiteral("\t")));
    EXPECT_FALSE(Empty(QStringLiteral(" \r\n")));
}

TEST(Funcoes, TrimsRemoveBlanksOnly)
{
    // AllTrim removes every space, inner ones too ("A B" gives "AB"), but keeps tabs.
    const TextCase allTrim[] = {{" a b ", "ab"}, {"A B", "AB"}, {"   ", ""}, {"\ta\t", "\ta\t"}};
    for (const auto& c : allTrim)
        EXPECT_EQ(AllTrim(u8(c.input)), u8(c.expected)) << "AllTrim '" << c.input << "'";

    const TextCase lTrim[] = {{"  a ", "a "}, {"   ", ""}, {"", ""}, {"\t a", "\t a"}};
    for (const auto& c : lTrim)
        EXPECT_EQ(LTrim(u8(c.input)), u8(c.expected)) << "LTrim '" << c.input << "'";

    // A text made only of blanks keeps one blank under RTrim ("   " gives " "), while LTrim gives
    // "". RTrim stops at a tab or newline.
    const TextCase rTrim[] = {
        {"   ", " "}, {" ", " "}, {"", ""}, {"a  ", "a"}, {" a ", " a"}, {"a\t ", "a\t"}, {"a \n", "a \n"},
    };
    for (const auto& c : rTrim)
        EXPECT_EQ(RTrim(u8(c.input)), u8(c.expected)) << "RTrim '" << c.input << "'";
}

TEST(Funcoes, RightTakesTheLastCharacters)
{
    // 300 characters cycling through a to z, so the long case is checked against mid(290).
    QString longText;
    for (int i = 0; i < 300; ++i)
        longText += QChar(u'a' + i % 26);
    EXPECT_EQ(Right(longText, 10), longText.mid(290));
    EXPECT_EQ(Right(QStringLiteral("abcdef"), 2), QStringLiteral("ef"));
    // A count past the length gives the whole text, and a count of zero gives an empty string.
    EXPECT_EQ(Right(QStringLiteral("ab"), 5), QStringLiteral("ab"));
    EXPECT_EQ(Right(QStringLiteral("ab"), 0), QString());
    EXPECT_EQ(Right(u8("ação"), 2), u8("ão"));
}

TEST(Funcoes, UpperConvertsOnlyPlainLetters)
{
    QString lower;
    QString upper;
    for (int i = 0; i < 300; ++i) {
        lower += QChar(u'a' + i % 26);
        upper += QChar(u'A' + i % 26);
    }
    EXPECT_EQ(Upper(lower), upper);
    // Only a to z are raised, so accented letters stay lower case ("ação" gives "AçãO").
    EXPECT_EQ(Upper(u8("ação")), u8("AçãO"));
    EXPECT_EQ(Upper(u8("éñ 1-z")), u8("éñ 1-Z"));
}

TEST(Funcoes, RepeatAndFill)
{
    EXPECT_EQ(Replic(3, u'0'), QStringLiteral("000"));
    EXPECT_EQ(Replic(0, u'x'), QString());
    // A negative count gives an empty string, as zero does.
    EXPECT_EQ(Replic(-2, u'x'), QString());
    EXPECT_EQ(ZerosDireita(QStringLiteral("12"), u'0', 5), QStringLiteral("12000"));
    EXPECT_EQ(ZerosDireita(QStringLiteral("AB"), u' ', 4), QStringLiteral("AB  "));
    // Pads on the right up to the width and never cuts a longer text.
    EXPECT_EQ(ZerosDireita(QStringLiteral("123456"), u'0', 3), QStringLiteral("123456"));
    EXPECT_EQ(IifStr(true, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(IifStr(false, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("N"));
    // CR and LF are dropped wherever they stand; the tab stays.
    EXPECT_EQ(TiraEnter(QStringLiteral("a\r\nb\nc\rd\te")), QStringLiteral("abcd\te"));
}

TEST(Funcoes, SemAcentosReplacesEachSetCharacter)
{
    // Each listed character maps one to one. Accented vowels and ç lose their marks, * ? ! @
    // become blanks, & becomes E, º ° ª become o o a, and the quote and accent marks become
    // blanks. Characters outside the set, such as è, ñ and ä, are left as they are.
    const TextCase cases[] = {
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"*?!@&", "    E"},
        {"º°ª", "ooa"},
        {"#$%´`¨^~\"'", "          "},
        {"èìòùñäÈ", "èìòùñäÈ"},
        {"São João & Cia. Nº 1", "Sao Joao E Cia. No 1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SemAcentos(u8(c.input)), u8(c.expected)) << c.input;
}

TEST(Funcoes, CharacterListChecksLookForTheWholeText)
{
    // Each check looks up the whole text in a fixed list instead of testing character by
    // character. "23" is found but "24" is not, "XY" but not "WX", and "9 A" but not "9A". The
    // empty text is false for all three.
    const struct
    {
        const char* text;
        bool digit;
        bool carac;
        bool digitCarac;
    } cases[] = {
        {"5", true, false, true},   {"23", true, false, true},   {"24", false, false, false},
        {"", false, false, false},  {" ", false, true, true},    {"XY", false, true, true},
        {"WX", false, false, false}, {"ç", false, false, false}, {"9 A", false, false, true},
        {"9A", false, false, false}, {"a", false, true, true},    {"0123456789", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDigit(u8(c.text)), c.digit) << "IsDigit '" << c.text << "'";
        EXPECT_EQ(IsCarac(u8(c.text)), c.carac) << "IsCarac '" << c.text << "'";
        EXPECT_EQ(IsDigit_Carac(u8(c.text)), c.digitCarac) << "IsDigit_Carac '" << c.text << "'";
    }
}

TEST(Funcoes, CharacterFilters)
{
    EXPECT_EQ(OnlyDigit(QStringLiteral("12.345-6")), QStringLiteral("123456"));
    EXPECT_EQ(OnlyDigit(QStringLiteral("abc")), QString());
    // The digit run "0012" is taken from "Nº 0012/a", leading zeros kept.
    EXPECT_EQ(Peganumero(u8("Nº 0012/a")), QStringLiteral("0012"));
    // ASCII letters, digits and spaces survive; accented letters, punctuation and the tab are
    // dropped.
    EXPECT_EQ(OnlyDigit_Carac(u8("Ação 1-B\t")), QStringLiteral("Ao 1B"));

    // Digits are dropped, ASCII letters kept, and anything else becomes a blank. For example, "R$
    // 10,00 x" gives R, a blank for $, the space, a blank for the comma, the space, then x.
    const TextCase onlyCarac[] = {{"Ação1", "A  o"}, {"R$ 10,00 x", "R    x"}, {"123", ""}, {"a\tb", "a b"}};
    for (const auto& c : onlyCarac)
        EXPECT_EQ(OnlyCarac(u8(c.input)), u8(c.expected)) << c.input;

    // True when any non-digit appears, including a blank; the empty text is false.
    EXPECT_FALSE(SeTemCaracter(QStringLiteral("123")));
    EXPECT_FALSE(SeTemCaracter(QString()));
    EXPECT_TRUE(SeTemCaracter(QStringLiteral("12a")));
    EXPECT_TRUE(SeTemCaracter(QStringLiteral("1 2")));
}

TEST(Funcoes, PesquisaBindsEveryWord)
{
    // Words split at ';' are joined with AND, one bound parameter each, upper-cased. The first
    // word gets only a trailing %, and the others are wrapped in %.
    const CondicaoPesquisa two = PESQUISA(QStringLiteral("NOME"), QStringLiteral("ab;cd"));
    EXPECT_EQ(two.sql, QStringLiteral(" (Upper(NOME) like ?) AND  (Upper(NOME) like ?)"));
    EXPECT_EQ(two.values, (QStringList{QStringLiteral("AB%"), QStringLiteral("%CD%")}));

    // Empty input still yields one condition, bound to "%", which matches anything.
    const CondicaoPesquisa none = PESQUISA(QStringLiteral("NOME"), QString());
    EXPECT_EQ(none.sql, QStringLiteral(" (Upper(NOME) like ?)"));
    EXPECT_EQ(none.values, QStringList{QStringLiteral("%")});

    // Every word but the last (still being typed) loses its surrounding blanks.
    const CondicaoPesquisa trimmed = PESQUISA(QStringLiteral("VINCODIGO.VINCODIGONOME"), u8(" pref ; saúde ;x "));
    EXPECT_EQ(trimmed.sql, QStringLiteral(" (Upper(VINCODIGO.VINCODIGONOME) like ?) AND "
                                          " (Upper(VINCODIGO.VINCODIGONOME) like ?) AND "
                                          " (Upper(VINCODIGO.VINCODIGONOME) like ?)"));
    // Surrounding blanks go from every word but the last, so "x " becomes "%X %". The upper-casing
    // leaves ú as it is.
    EXPECT_EQ(trimmed.values, (QStringList{QStringLiteral("PREF%"), u8("%SAúDE%"), QStringLiteral("%X %")}));

    // Quotes and SQL text end up only in the bound value; the sql text keeps its single
    // placeholder.
    const CondicaoPesquisa quote = PESQUISA(QStringLiteral("NOME"), QStringLiteral("d'avila') or 1=1 --"));
    EXPECT_EQ(quote.sql, QStringLiteral(" (Upper(NOME) like ?)"));
    EXPECT_EQ(quote.values, QStringList{QStringLiteral("D'AVILA') OR 1=1 --%")});
}

TEST(Funcoes, ZeroFilling)
{
    // StrZero keeps only digits, pads with zeros on the left and cuts to the rightmost width
    // characters ("12.345-6", 5 gives "23456"; "AB" gives "0000"). STRZERO pads the text as given
    // and never cuts it ("1234", 2 stays "1234"; "AB", 4 gives "00AB").
    const struct
    {
        const char* text;
        int width;
        const char* strZero;
        const char* tceStrZero;
    } cases[] = {
        {"", 3, "000", "000"},        {"1234", 2, "34", "1234"},     {"12.345-6", 5, "23456", "12.345-6"},
        {"7", 3, "007", "007"},       {"AB", 4, "0000", "00AB"},     {"12345", 3, "345", "12345"},
        {"12", 0, "", "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrZero(u8(c.text), c.width), u8(c.strZero)) << "StrZero '" << c.text << "', " << c.width;
        EXPECT_EQ(STRZERO(u8(c.text), c.width), u8(c.tceStrZero)) << "STRZERO '" << c.text << "', " << c.width;
    }

    // The sign stays in its place inside the padding (-5 gives "0-5"). Too many digits are cut
    // from the left (12345 gives "345"), and width 0 gives an empty string.
    EXPECT_EQ(IntZero(-5, 3), QStringLiteral("0-5"));
    EXPECT_EQ(IntZero(12345, 3), QStringLiteral("345"));
    EXPECT_EQ(IntZero(7, 3), QStringLiteral("007"));
    EXPECT_EQ(IntZero(7, 0), QString());
}

TEST(Funcoes, VarToFloat)
{
    // Null values and text that doesn't parse give 0. Either a comma or a dot is taken as the
    // decimal separator.
    EXPECT_EQ(VarToFloat(QVariant()), 0.0);
    EXPECT_EQ(VarToFloat(QVariant::fromValue(nullptr)), 0.0);
    EXPECT_EQ(VarToFloat(QVariant(12.5)), 12.5);
    EXPECT_EQ(VarToFloat(QVariant(-3)), -3.0);
    EXPECT_EQ(VarToFloat(QVariant(qlonglong(1234567890123))), 1234567890123.0);
    EXPECT_EQ(VarToFloat(QVariant(QStringLiteral("12,5"))), 12.5);
    EXPECT_EQ(VarToFloat(QVariant(QStringLiteral("12.5"))), 12.5);
    EXPECT_EQ(VarToFloat(QVariant(QString())), 0.0);
    EXPECT_EQ(VarToFloat(QVariant(QStringLiteral("abc"))), 0.0);
}

TEST(Funcoes, FormatarByPicture)
{
    // A '.' in the picture groups thousands and a ',' marks the decimals, and the result is
    // right-aligned to the picture's width. The minus sign takes one position. A number too big
    // for the picture widens the result: 1234567.5 in "###,##" gives "1234567,50", with groups
    // only where the picture has dots. Values round half up at the last place (2.675 gives
    // "2,68").
    const struct
    {
        const char* picture;
        double value;
        const char* expected;
    } cases[] = {
        {"###.###,##", 1234.5, "  1.234,50"},
        {"###.###.###.##0,00", 1234567.891, "      1.234.567,89"},
        {"###.###,##", 234.5, "    234,50"},
        {"##0,00", 0.5, "  0,50"},
        {"##0,00", 0.0, "  0,00"},
        {"##0,00", 2.675, "  2,68"},
        {"###.###,##", -1234.5, " -1.234,50"},
        {"###.###,##", -123456.78, "-123.456,78"},
        {"#.###,##", -123.45, " -123,45"},
        {"###,##", 1234567.5, "1234567,50"},
        {"###.###,##", 123456789.5, "123456.789,50"},
        {"###.###,", 1234.0, "  1.234,"},
        {"###.###", 1234.0, "  1.234"},
        {"#.###", 1234.6, "1.235"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatar(u8(c.picture), c.value), u8(c.expected)) << c.picture << " " << c.value;
}

TEST(Funcoes, MascaraCnpjCpfCei)
{
    // The mask follows the digit count: 14 gives the CNPJ form, 12 the CEI form and 11 the CPF
    // form. Surrounding blanks and existing punctuation don't block the mask, and any other length
    // comes back unchanged.
    const TextCase cases[] = {
        {"12345678000195", "12.345.678/0001-95"},
        {"123456789012", "12.345.67890-12"},
        {"12345678909", "123.456.789-09"},
        {" 123.456.789-09 ", "123.456.789-09"},
        {"123", "123"},
        {"1234567890", "1234567890"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MascaraCnpjCpfCei(u8(c.input)), u8(c.expected)) << "'" << c.input << "'";
}

TEST(Funcoes, LastDayOfTheMonth)
{
    const struct
    {
        const char* month;
        const char* year;
        const char* expected;
    } pegaDia[] = {
        {"02", "2016", "29"}, {"02", "1900", "28"}, {"2", "2000", "29"}, {"02", "2015", "28"},
        {"04", "2016", "30"}, {"11", "2016", "30"}, {"1", "2016", "31"},  {"12", "2016", "31"},
        {"13", "2016", ""},   {"0", "2016", ""},    {"ab", "2016", ""},   {"02", "abc", ""},
        {"07", "", "31"},
    };
    // The last day is returned as text, with the century rule applied (1900 gives 28, 2000 gives
    // 29). A month outside 1 to 12 or a non-numeric month or year gives "", but an empty year with
    // July still gives "31".
    for (const auto& c : pegaDia)
        EXPECT_EQ(PegaDia(u8(c.month), u8(c.year)), u8(c.expected)) << "PegaDia " << c.month << " " << c.year;

    // The full Gregorian rule: 2000 and 2400 are leap years, 1900 and 2100 are not.
    for (const int year : {2000, 2016, 2400})
        EXPECT_TRUE(AnoBiSexto(year)) << year;
    for (const int year : {1900, 2015, 2100})
        EXPECT_FALSE(AnoBiSexto(year)) << year;

    const struct
    {
        const char* year;
        bool leap;
    } bissexto[] = {
        {"00", true},  {"1900", true}, {"2100", true}, {"16", true}, {"15", false}, {"20", true},
        {"19", false}, {"21", false},  {"96", true},   {"4", true},  {"", false},   {"ab", false},
    };
    // Bissexto on text only checks divisibility by 4, so "1900" and "2100" count as leap, as do
    // two-digit years such as "16". Empty or non-numeric text is false.
    for (const auto& c : bissexto)
        EXPECT_EQ(Bissexto(u8(c.year)), c.leap) << "Bissexto '" << c.year << "'";

    const struct
    {
        const char* date;
        int day;
    } ultDia[] = {
        {"15/02/2016", 29}, {"15/02/16", 29},   {"15/02/2015", 28}, {"15/02/15", 28}, {"02/2016", 29},
        {"02/15", 28},      {"01/02/1900", 29}, {"10/04/2016", 30}, {"11/2016", 30},  {"12/2016", 31},
        {"01/01/16", 31},   {"30/09/16", 30},
    };
    // Accepts dd/mm/yyyy, dd/mm/yy, mm/yyyy and mm/yy. February 1900 gives 29 here, agreeing with
    // Bissexto and not with AnoBiSexto.
    for (const auto& c : ultDia)
        EXPECT_EQ(UltDia(u8(c.date)), c.day) << "UltDia " << c.date;

    const struct
    {
        int month;
        int year;
        int day;
    } ultimo[] = {
        {2, 2016, 29}, {2, 1900, 28}, {2, 2000, 29}, {12, 2016, 31}, {4, 2016, 30}, {0, 2016, 0}, {13, 2016, 0},
    };
    // Applies the century rule (February 1900 gives 28) and returns 0 for a month outside 1 to 12.
    for (const auto& c : ultimo)
        EXPECT_EQ(retorna_ultimo_dia_mes(c.month, c.year), c.day) << c.month << "/" << c.year;
}

TEST(Funcoes, MesExtenso)
{
    // Month names come without the cedilla ("Marco"). Month 0, 13, empty text or non-numeric text
    // gives "".
    const TextCase cases[] = {
        {"1", "Janeiro"}, {"02", "Fevereiro"}, {"03", "Marco"}, {"12", "Dezembro"},
        {"13", ""},       {"0", ""},           {"", ""},        {"x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MesExtenso(u8(c.input)), u8(c.expected)) << "'" << c.input << "'";
}

TEST(Funcoes, DecPeriGoesBackKeepingTheForm)
{
    // Steps back count months and writes the result in the input's form: mm/yyyy, yymm, yyyymm or
    // mm/yy. For example, "01/16" minus 13 goes from January 2016 to December 2014, giving
    // "12/14". Two-digit years wrap ("01/00" gives "12/99"), and "12/0100" back 12 comes out as
    // "12/99". A negative count moves forward, and a non-numeric month gives "".
    const struct
    {
        const char* period;
        int count;
        const char* expected;
    } cases[] = {
        {"01/2016", 1, "12/2015"}, {"1601", 2, "1511"},   {"201601", 1, "201512"}, {"03/16", 2, "01/16"},
        {"01/16", 13, "12/14"},    {"01/2016", 25, "12/2013"}, {"01/00", 1, "12/99"}, {"0001", 1, "9912"},
        {"05/2016", 0, "05/2016"}, {"12/0100", 12, "12/99"},   {"12/2015", -1, "01/2016"},
        {"ab/2016", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecPeri(u8(c.period), c.count), u8(c.expected)) << c.period << " - " << c.count;
}

TEST(Funcoes, ApagaArquivosDeletesMatchingFilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Mixed-case extensions, a hidden dot file, a file with no extension, and (below) a folder
    // named like a match.
    for (const char* name : {"A.TXT", "b.txt", ".e.txt", "c.xml", "noext"}) {
        QFile file(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("d.txt")));

    // A.TXT, b.txt and the hidden .e.txt all go, so matching ignores case and includes hidden
    // files; the d.txt folder stays.
    ApagaArquivos(folder.filePath(QStringLiteral("*.txt")));
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("c.xml"), QStringLiteral("noext")}));
    EXPECT_TRUE(folder.exists(QStringLiteral("d.txt")));

    // "*.*" also removes "noext", which has no dot, and still leaves folders alone.
    ApagaArquivos(folder.filePath(QStringLiteral("*.*")));
    EXPECT_TRUE(folder.entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(folder.exists(QStringLiteral("d.txt")));

    // A pattern in a folder that doesn't exist must not throw.
    EXPECT_NO_THROW(ApagaArquivos(folder.filePath(QStringLiteral("missing/*.txt"))));
}
