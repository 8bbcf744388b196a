#include "components/EExtenso.h"

#include "platform/text/BrFormat.h"

#include <algorithm>

namespace components {

namespace {

const char* const unitWords[] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
const char* const tensWords[] = {"",          "dez",      "vinte",   "trinta",  "quarenta",
                                 "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const char* const hundredsWords[] = {"",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
                                     "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
const char* const teenWords[] = {"",       "onze",      "doze",      "treze",   "quatorze",
                                 "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};

// A group of three digits (0 to 999) in words, followed by its suffix: the
// singular one below 2, the plural one from 2 on.
QString groupWords(int group, const QString& singular, const QString& plural)
{
    if (group == 0)
        return QString();
    const int hundreds = group / 100;
    const int tens = group / 10 % 10;
    const int units = group % 10;
    const QString hundredsText = QString::fromUtf8(group == 100 ? "cem" : hundredsWords[hundreds]);
    QString tensText;
    QString unitsText;
    if (tens == 1 && units != 0) {
        tensText = QString::fromUtf8(teenWords[units]);
    } else {
        tensText = QString::fromUtf8(tensWords[tens]);
        unitsText = QString::fromUtf8(unitWords[units]);
    }
    QString text = hundredsText;
    for (const QString& part : {tensText, unitsText}) {
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text += QStringLiteral(" e ");
        text += part;
    }
    return text + (group < 2 ? singular : plural);
}

// A group that does not end in a round hundred reads as a list item of its own
// ("um mil, duzentos e trinta e quatro"); a round one joins with "e" ("um mil e cem").
QString separatorBefore(int group)
{
    return group >= 100 && group % 100 != 0 ? QStringLiteral(", ") : QStringLiteral(" e ");
}

} // namespace

TEvExtenso::TEvExtenso(QObject* parent)
    : QObject(parent), m_currency{QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                                  QStringLiteral("centavos")}
{
}

void TEvExtenso::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    recompute();
}

void TEvExtenso::setCurrency(const QStringList& lines)
{
    for (qsizetype i = 0; i < std::min<qsizetype>(4, lines.size()); ++i)
        m_currency[i] = lines[i];
    recompute();
}

void TEvExtenso::recompute()
{
    m_text.clear();
    if (!(m_value > 0) || !(m_value < 1e12))
        return;
    // Everything is said of the amount rounded to the cent: 1,999 is "dois reais",
    // and an amount that rounds up to a trillion is out of range like a trillion.
    const QString amount = platform::br::formatNumber(m_value, 2, false);
    const qsizetype comma = amount.indexOf(u',');
    if (comma < 0 || comma > 12)
        return;
    const qint64 whole = amount.left(comma).toLongLong();
    const QString digits = (QString(12, u'0') + amount).right(15);
    const int billions = digits.mid(0, 3).toInt();
    const int millions = digits.mid(3, 3).toInt();
    const int thousands = digits.mid(6, 3).toInt();
    const int hundreds = digits.mid(9, 3).toInt();
    const int cents = digits.mid(13, 2).toInt();

    const QString billionsText = groupWords(billions, QString::fromUtf8(" bilhão"), QString::fromUtf8(" bilhões"));
    const QString millionsText = groupWords(millions, QString::fromUtf8(" milhão"), QString::fromUtf8(" milhões"));
    const QString thousandsText = groupWords(thousands, QStringLiteral(" mil"), QStringLiteral(" mil"));
    const QString hundredsText = groupWords(hundreds, QString(), QString());
    const QString centsText = groupWords(cents, u' ' + m_currency[2], u' ' + m_currency[3]);

    QString text = billionsText;
    if (!text.isEmpty() && !millionsText.isEmpty()) {
        if (millions >= 100 && millions % 100 != 0)
            text += QStringLiteral(", ");
        else
            text += thousands != 0 || hundreds != 0 ? QStringLiteral(", ") : QStringLiteral(" e ");
    }
    text += millionsText;
    // Round millions take "de" before the unit: "dois milhões de reais".
    if (!text.isEmpty()) {
        if (thousands == 0 && hundreds == 0)
            text += QStringLiteral(" de");
        else if (thousands != 0 && hundreds != 0)
            text += QStringLiteral(", ");
        else if (!thousandsText.isEmpty())
            text += separatorBefore(thousands);
    }
    text += thousandsText;
    if (!text.isEmpty() && !hundredsText.isEmpty())
        text += separatorBefore(hundreds);
    text += hundredsText;
    if (whole >= 2)
        text += u' ' + m_currency[1];
    else if (whole >= 1)
        text += u' ' + m_currency[0];
    if (!text.isEmpty() && !centsText.isEmpty())
        text += QStringLiteral(" e ");
    text += centsText;
    m_text = text;
}

} // namespace components
