/*
 * Text, number, date and file helpers built on plain character tests: only the ASCII blank counts
 * as a blank, and only ASCII digits and letters are classified, so accented letters and tabs fall
 * outside every check. PegaDia, Bissexto, MesExtenso and DecPeri read their numbers with
 * readInteger, which takes at most nine digits with an optional sign, and give empty text or false
 * when a part cannot be read. Number formatting builds on platform::br's Brazilian text, with a
 * comma for decimals and a point for thousands.
 */
#include "app/Funcoes.h"

#include "platform/text/BrFormat.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <optional>

namespace app {

namespace {

constexpr QChar Blank = u' ';

// ASCII only: other Unicode digits do not count.
bool isDigitChar(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isPlainLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The character lists of the checks, kept letter for letter (including
// their "UVXYWZ" order) because the checks look for a whole text inside them.
const QString& digitList()
{
    static const QString list = QStringLiteral("0123456789");
    return list;
}

const QString& letterList()
{
    static const QString list = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVXYWZabcdefghijklmnopqrstuvxywz");
    return list;
}

bool occursIn(const QString& texto, const QString& list)
{
    return !texto.isEmpty() && list.contains(texto);
}

// Blanks removed at both ends; tabs and line breaks are not blanks.
QString trimBlanks(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio] == Blank)
        ++inicio;
    while (fim > inicio && texto[fim - 1] == Blank)
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// A whole number in decimal digits with an optional sign, blanks around it
// allowed; anything else is not a number.
std::optional<int> readInteger(const QString& texto)
{
    const QString t = trimBlanks(texto);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    // At most nine digits, so toInt cannot overflow; empty text or a lone sign is not a number.
    if (i == t.size() || t.size() - i > 9)
        return std::nullopt;
    for (qsizetype j = i; j < t.size(); ++j) {
        if (!isDigitChar(t[j]))
            return std::nullopt;
    }
    return t.toInt();
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

} // namespace

// --- Text ---------------------------------------------------------------

bool Empty(const QString& texto)
{
    for (const QChar c : texto) {
        if (c != Blank)
            return false;
    }
    return true;
}

QString AllTrim(const QString& texto)
{
    QString result = texto;
    // Inner blanks go too: "a b " gives "ab".
    result.remove(Blank);
    return result;
}

QString LTrim(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == Blank)
        ++i;
    return texto.mid(i);
}

QString RTrim(const QString& texto)
{
    qsizetype n = texto.size();
    // n > 1 keeps the first character: three blanks give one blank, not empty text.
    while (n > 1 && texto[n - 1] == Blank)
        --n;
    return texto.left(n);
}

QString Right(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.right(n);
}

QString Upper(const QString& texto)
{
    QString result = texto;
    for (QChar& c : result) {
        // Only ASCII letters change; accented ones such as ã stay lower case.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return result;
}

QString Replic(int vezes, QChar caracter)
{
    return vezes <= 0 ? QString() : QString(vezes, caracter);
}

QString ZerosDireita(const QString& texto, QChar caracter, int tamanho)
{
    // Pads on the right up to tamanho and never cuts a longer text.
    return texto.leftJustified(tamanho, caracter, false);
}

QString IifStr(bool condicao, const QString& texto1, const QString& texto2)
{
    return condicao ? texto1 : texto2;
}

QString TiraEnter(const QString& texto)
{
    QString result = texto;
    result.remove(QChar(u'\r'));
    result.remove(QChar(u'\n'));
    return result;
}

QString SemAcentos(const QString& texto)
{
    // Each character of the first list becomes the one at the same place in the second.
    static const QString from = QStringLiteral("*?!@&") + QStringLiteral("àâêôûãõáéíóúçü") +
                                QStringLiteral("ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ") + QStringLiteral("º°ª") +
                                QStringLiteral("#$%´`¨^~\"'");
    static const QString to = QStringLiteral("    E") + QStringLiteral("aaeouaoaeioucu") +
                              QStringLiteral("AAEOUAOAEIOUCU") + QStringLiteral("ooa") + QString(10, Blank);
    Q_ASSERT(from.size() == to.size());
    QString result = texto;
    for (QChar& c : result) {
        // & becomes E, the rest of the punctuation in the list a blank; characters outside the
        // list stay as they are.
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return result;
}

bool IsDigit(const QString& texto)
{
    // The whole text must occur as one run of the list: "345" is true, "35" and "" are false.
    return occursIn(texto, digitList());
}

bool IsCarac(const QString& texto)
{
    return occursIn(texto, letterList());
}

bool IsDigit_Carac(const QString& texto)
{
    // Digits then letters form one list, so a run across the join such as "89 AB" also counts.
    static const QString list = digitList() + letterList();
    return occursIn(texto, list);
}

QString Peganumero(const QString& texto)
{
    return OnlyDigit(texto);
}

QString OnlyDigit(const QString& texto)
{
    QString result;
    for (const QChar c : texto) {
        if (isDigitChar(c))
            result += c;
    }
    return result;
}

QString OnlyDigit_Carac(const QString& texto)
{
    QString result;
    for (const QChar c : texto) {
        if (isDigitChar(c) || isPlainLetter(c) || c == Blank)
            result += c;
    }
    return result;
}

QString OnlyCarac(const QString& texto)
{
    QString result;
    for (const QChar c : texto) {
        if (isDigitChar(c))
            continue;
        // Digits vanish and any other non-letter becomes a blank: "a1-b" gives "a b".
        result += (isPlainLetter(c) || c == Blank) ? c : Blank;
    }
    return result;
}

bool SeTemCaracter(const QString& texto)
{
    // Empty text gives false; any non-digit, even a blank, gives true.
    for (const QChar c : texto) {
        if (!isDigitChar(c))
            return true;
    }
    return false;
}

CondicaoPesquisa PESQUISA(const QString& campo, const QString& valor)
{
    // One LIKE term per ";" part, all ANDed: campo NOME and "jo; sil" give values "JO%" and "%
    // SIL%", the first a prefix match, the later ones anywhere; empty valor gives one term
    // matching "%".
    const QStringList partes = valor.split(u';');
    CondicaoPesquisa condicao;
    QStringList termos;
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // The last word is still being typed: its blanks are part of the search.
        const QString palavra = Upper(i + 1 < partes.size() ? trimBlanks(partes[i]) : partes[i]);
        condicao.values << (i == 0 ? palavra + u'%' : u'%' + palavra + u'%');
        termos << QStringLiteral(" (Upper(") + campo + QStringLiteral(") like ?)");
    }
    condicao.sql = termos.join(QStringLiteral(" AND "));
    return condicao;
}

// --- Numbers ------------------------------------------------------------

QString StrZero(const QString& texto, int casas)
{
    if (casas <= 0)
        return QString();
    // Only the digits count, padded with zeros and cut to the rightmost casas: ("1-2", 4) gives
    // "0012", ("12345", 3) gives "345".
    return OnlyDigit(texto).rightJustified(casas, u'0', false).right(casas);
}

QString IntZero(qint64 inteiro, int casas)
{
    if (casas <= 0)
        return QString();
    // (1234, 2) gives "34"; (7, 3) gives "007".
    return QString::number(inteiro).rightJustified(casas, u'0', false).right(casas);
}

double VarToFloat(const QVariant& valor)
{
    // Null, invalid and unreadable values all give 0.0 rather than failing.
    if (!valor.isValid() || valor.isNull())
        return 0.0;
    if (valor.typeId() == QMetaType::QString) {
        const QString texto = valor.toString();
        // The Brazilian reading is tried first; the point-decimal reading is only its fallback.
        if (const auto numero = platform::br::tryStrToFloat(texto))
            return *numero;
        // Decimal columns may arrive as text with a decimal point.
        bool ok = false;
        const double numero = QLocale::c().toDouble(trimBlanks(texto), &ok);
        return ok ? numero : 0.0;
    }
    bool ok = false;
    const double numero = valor.toDouble(&ok);
    return ok ? numero : 0.0;
}

QString Formatar(const QString& mascara, double valor)
{
    const qsizetype virgulaMascara = mascara.indexOf(u',');
    // casas counts the picture characters after its comma: "###.###,##" gives 2.
    const int casas = virgulaMascara < 0 ? 0 : int(mascara.size() - virgulaMascara - 1);

    QString texto;
    for (const QChar c : platform::br::formatNumber(valor, casas, true)) {
        if (isDigitChar(c) || c == u'-' || c == u',')
            texto += c;
    }
    qsizetype virgula = texto.indexOf(u',');
    if (virgula < 0) {
        texto += u',';
        virgula = texto.size() - 1;
    }
    // Decimals are cut or padded to casas: "1234,5" with casas 2 gives "1234,50".
    texto = texto.left(virgula + 1) + texto.mid(virgula + 1).left(casas).leftJustified(casas, u'0');
    // A picture without decimals has no "," to line up with: the text's own
    // comma would shift every thousands point by one place.
    if (virgulaMascara < 0)
        texto.chop(1);

    // Walk the picture from the right; k is the 1-based text position that
    // lines up with the picture's current character.
    qsizetype k = texto.size();
    // Trace for "###.###,##" and text "1234,50": k starts at 7 and drops to 1 over the seven
    // characters from the right, the point then goes in after "1", and the next "#" stops the loop
    // at k 0, giving "1.234,50", padded to "  1.234,50".
    for (qsizetype i = mascara.size() - 1; i >= 0 && k >= 1; --i) {
        if (mascara[i] == u'.')
            texto.insert(k, u'.');
        else
            --k;
    }
    // Nothing is cut: a number wider than the picture stays wider.
    texto = texto.rightJustified(mascara.size(), Blank, false);

    // A point right after the minus sign (-.123,45) leaves the sign in front of the digits.
    const qsizetype primeiro = texto.size() - LTrim(texto).size();
    if (primeiro + 1 < texto.size() && texto[primeiro] == u'-' && texto[primeiro + 1] == u'.') {
        texto[primeiro] = Blank;
        texto[primeiro + 1] = u'-';
    }
    return texto;
}

QString MascaraCnpjCpfCei(const QString& texto)
{
    const QString d = OnlyDigit(texto);
    // Chosen by digit count after punctuation is dropped: "12345678901" gives "123.456.789-01";
    // any other count returns the bare digits.
    switch (d.size()) {
    case 14: // CNPJ
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
    case 12: // CEI
        return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 5) + u'-' + d.mid(10, 2);
    case 11: // CPF
        return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
    default:
        return d;
    }
}

// --- Dates --------------------------------------------------------------

QString PegaDia(const QString& mes, const QString& ano)
{
    const auto m = readInteger(mes);
    if (!m)
        return QString();
    // A month outside 1 to 12 gives empty text.
    switch (*m) {
    case 2: {
        // Without a readable year February has no known last day.
        const auto a = readInteger(ano);
        if (!a)
            return QString();
        return AnoBiSexto(*a) ? QStringLiteral("29") : QStringLiteral("28");
    }
    case 4:
    case 6:
    case 9:
    case 11:
        return QStringLiteral("30");
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return QStringLiteral("31");
    default:
        return QString();
    }
}

bool AnoBiSexto(int ano)
{
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

bool Bissexto(const QString& ano)
{
    const auto lido = readInteger(ano);
    if (!lido)
        return false;
    int a = *lido;
    // Two-digit years from 20 go to the 1900s and lower ones to the 2000s, so "24" is 2024; the
    // test is then divisibility by 4 alone, so "1900" counts as leap.
    if (a < 100)
        a += a > 19 ? 1900 : 2000;
    return a % 4 == 0;
}

int UltDia(const QString& dma)
{
    // mm/yy and mm/yyyy get a day in front so the month sits at 3: "02/2024" becomes "01/02/2024",
    // whose year digits at 8 are "24", giving 29.
    const QString data = (dma.size() == 5 || dma.size() == 7) ? QStringLiteral("01/") + dma : dma;
    const QString mes = data.mid(3, 2);
    if (mes == QStringLiteral("02"))
        return Bissexto(data.mid(data.size() == 8 ? 6 : 8, 2)) ? 29 : 28;
    if (!mes.isEmpty() && QStringLiteral("04,06,09,11").contains(mes))
        return 30;
    // Any other month, unreadable ones included, gives 31.
    return 31;
}

int retorna_ultimo_dia_mes(int mes, int ano)
{
    // Out-of-range arguments give 0 instead of reaching QDate.
    if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
        return 0;
    return QDate(ano, mes, 1).daysInMonth();
}

QString MesExtenso(const QString& mes)
{
    static const QStringList nomes = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Marco"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
    };
    const auto m = readInteger(mes);
    // Names carry no cedilla ("Marco").
    if (!m || *m < 1 || *m > 12)
        return QString();
    return nomes[*m - 1];
}

QString DecPeri(const QString& peri, int qtd)
{
    const qsizetype barra = peri.indexOf(u'/');
    std::optional<int> mes;
    std::optional<int> ano;
    if (barra >= 0) {
        mes = readInteger(peri.left(barra));
        ano = readInteger(peri.mid(barra + 1));
    } else {
        // "yyyymm" when longer than five characters, otherwise "yymm".
        const QString t = trimBlanks(peri);
        const int digitosAno = t.size() > 5 ? 4 : 2;
        ano = readInteger(t.left(digitosAno));
        mes = readInteger(t.mid(digitosAno, 2));
    }
    if (!mes || !ano)
        return QString();

    // Goes back qtd months, wrapping the year: "01/2016" less 2 gives m -1, then 11 in 2015,
    // "11/2015"; "1601" less 1 gives "1512".
    int m = *mes - qtd;
    int a = *ano;
    while (m <= 0) {
        m += 12;
        --a;
    }
    // A negative count moves forward; the month still has to stay within the year.
    while (m > 12) {
        m -= 12;
        ++a;
    }
    // Going back from year 00 gives -1, shown as 99: "0001" less 1 gives "9912".
    if (a < 0)
        a = 99;

    // The year is written with four digits from 100 up and with two below, so a two-digit year
    // stays two digits.
    const QString textoAno = QStringLiteral("%1").arg(a, a >= 100 ? 4 : 2, 10, QChar(u'0'));
    return barra >= 0 ? twoDigits(m) + u'/' + textoAno : textoAno + twoDigits(m);
}

// --- Files --------------------------------------------------------------

void ApagaArquivos(const QString& mascara)
{
    const QFileInfo info(mascara);
    QString filtro = info.fileName();
    if (filtro.isEmpty())
        return;
    // "*.*" means every file, with or without an extension.
    if (filtro == QStringLiteral("*.*"))
        filtro = QStringLiteral("*");
    // Only files of that one folder match, hidden ones included; subfolders are not entered and a
    // failed remove is ignored.
    QDir pasta = info.dir();
    const QStringList nomes = pasta.entryList({filtro}, QDir::Files | QDir::Hidden);
    for (const QString& nome : nomes)
        pasta.remove(nome);
}

} // namespace app
