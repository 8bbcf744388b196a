#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>

// The small text, number, date and file routines that every part of the system
// calls. Texts are counted in characters from 1, and "blank" is the space
// character only, never a tab or a line break: the court files are padded with
// spaces, and these routines must leave anything else in place.
namespace app {

// --- Text ---------------------------------------------------------------

// True when the text is empty or holds only blanks.
bool Empty(const QString& texto);
// Removes every blank, inside the text too.
QString AllTrim(const QString& texto);
// Removes the leading blanks.
QString LTrim(const QString& texto);
// Removes the trailing blanks but never the first character: an all-blank text
// gives one blank.
QString RTrim(const QString& texto);
// The last n characters (the whole text when shorter); n of 0 or less gives "".
QString Right(const QString& texto, int n);
// Upper-cases the letters a to z only; accented letters stay as they are.
QString Upper(const QString& texto);
// The character repeated; "" when the count is 0 or less.
QString Replic(int vezes, QChar caracter);
// The text filled on the right with the character up to the width; a longer
// text comes back unchanged.
QString ZerosDireita(const QString& texto, QChar caracter, int tamanho);
QString IifStr(bool condicao, const QString& texto1, const QString& texto2);
// Removes every carriage return and line feed.
QString TiraEnter(const QString& texto);
// Replaces accented vowels and "ç" by their plain letters, "&" by "E", the
// ordinal signs by "o"/"a", and punctuation that the court does not accept by
// blanks.
QString SemAcentos(const QString& texto);

// These three are true when the text occurs, as a whole, in their character
// list ("23" is a digit run, "24" is not); "" gives false.
bool IsDigit(const QString& texto);
bool IsCarac(const QString& texto);
bool IsDigit_Carac(const QString& texto);

// The digits 0 to 9 of the text, in order.
QString Peganumero(const QString& texto);
QString OnlyDigit(const QString& texto);
// The digits, blanks and unaccented letters of the text, in order.
QString OnlyDigit_Carac(const QString& texto);
// Anything that is not an unaccented letter, a blank or a digit becomes a blank,
// then the digits are dropped ("Ação1" gives "A  o").
QString OnlyCarac(const QString& texto);
// True when the text holds a character that is not a digit.
bool SeTemCaracter(const QString& texto);

// A search-as-you-type filter: the typed words travel as bound values, in the
// order of the "?" placeholders of `sql`.
struct CondicaoPesquisa
{
    QString sql;
    QStringList values;
};

// Filter on `campo` (a column name chosen by the program, never typed by the
// user) for the typed text: words are separated by ";", the first must begin
// the column's value and every further one must occur in it, ignoring case.
CondicaoPesquisa PESQUISA(const QString& campo, const QString& valor);

// --- Numbers ------------------------------------------------------------

// The digits of the text, zero-filled on the left to the width and cut to its
// last `casas` characters ("12.345-6" with 5 gives "23456").
QString StrZero(const QString& texto, int casas);
// The decimal form of the integer, zero-filled on the left to the width and cut
// to its last `casas` characters (-5 with 3 gives "0-5").
QString IntZero(qint64 inteiro, int casas);
// 0 for a null or empty value, otherwise its number.
double VarToFloat(const QVariant& valor);
// Formats the number by a picture of "#" places with "." thousands separators
// and a "," before the decimals, blank-filled on the left to the picture's
// length: "###.###,##" and 1234.5 give "  1.234,50".
QString Formatar(const QString& mascara, double valor);
// Punctuates a CNPJ (14 digits), CEI (12) or CPF (11); other counts give the
// digits alone.
QString MascaraCnpjCpfCei(const QString& texto);

// --- Dates --------------------------------------------------------------

// The last day of the month as "28" to "31"; "" when the month is not 1 to 12.
QString PegaDia(const QString& mes, const QString& ano);
// Gregorian leap year.
bool AnoBiSexto(int ano);
// Leap year by the rule of the two-digit years (below 100: above 19 means 19xx,
// otherwise 20xx), then divisible by 4, so 1900 counts as a leap year here.
bool Bissexto(const QString& ano);
// The last day of the month of "dd/mm/yy", "dd/mm/yyyy", "mm/yy" or "mm/yyyy".
int UltDia(const QString& dma);
// The last day of the month; 0 when month or year is not a valid date part.
int retorna_ultimo_dia_mes(int mes, int ano);
// "Janeiro" to "Dezembro" ("Marco" for March); "" for anything else.
QString MesExtenso(const QString& mes);
// The period `qtd` months earlier, in the same form: "mm/yyyy", "mm/yy",
// "yyyymm" or "yymm".
QString DecPeri(const QString& peri, int qtd);

// --- Files and program ----------------------------------------------------

// Deletes every ordinary file of the folder that matches the name mask
// ("/saida/BALANCETE/*.TXT"); the mask ignores case, as every file name of
// this system does.
void ApagaArquivos(const QString& mascara);

// The running program's version "major.minor.release.build".
QString GetBuildInfo();
// The file's four version numbers joined without separators; "0" without version.
QString GetFileVersion(const QString& fileName);

} // namespace app
