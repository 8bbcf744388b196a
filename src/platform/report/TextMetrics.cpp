/*
 * Measures text in millimetres and breaks it into lines for a given width. Fonts live in a
 * per-thread map keyed by the fallback families and the spec, and each font keeps its own cache of
 * measured widths. A ring of four recent specs per TextMetrics finds a font without building that
 * key. advance() is the single path to a width: the cache first, then a numeral sum, then real
 * measurement, and lines() wraps through it.
 */
#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace platform::report::detail {

namespace {

// Family, size and one letter per style flag, so specs that differ in any of these never share a
// font entry.
QString fontKey(const FontSpec& f)
{
    return QStringLiteral("%1|%2|%3%4%5")
        .arg(f.family)
        .arg(f.pointSize)
        .arg(f.bold ? 'b' : '-')
        .arg(f.italic ? 'i' : '-')
        .arg(f.underline ? 'u' : '-');
}

// Words with the blanks that follow them, so that a line keeps the spacing it
// was given.
QStringList tokens(const QString& paragraph)
{
    // A match is a word with the blanks around it, or blanks alone: "  ab  cd" gives "  ab  " and
    // "cd", so only a first token can start with blanks.
    static const QRegularExpression re(QStringLiteral("\\s*\\S+\\s*|\\s+"));
    QStringList out;
    auto it = re.globalMatch(paragraph);
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

QString trimmedRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    return s.left(n);
}

// The characters of a printed amount.
const QString Numerals = QStringLiteral("0123456789.,-()");

bool isNumeral(QChar c)
{
    return c.unicode() < 128 && Numerals.contains(c);
}

} // namespace

TextMetrics::TextMetrics()
    // Fonts made with other fallback families measure differently.
    : m_families(fallbackFamilies().join(u',') + u'#')
{
}

std::unordered_map<QString, TextMetrics::Font>& TextMetrics::fonts()
{
    // One map per thread, so no lock guards it and no font is shared across threads.
    thread_local std::unordered_map<QString, Font> fonts;
    return fonts;
}

TextMetrics::Font& TextMetrics::font(const FontSpec& spec)
{
    for (const Recent& recent : m_recent)
        if (recent.font && recent.spec == spec)
            return *recent.font;
    const QString key = m_families + fontKey(spec);
    auto& byKey = fonts();
    auto it = byKey.find(key);
    if (it == byKey.end())
        it = byKey.emplace(key, Font(QFontMetricsF(textFont(spec)))).first;
    // Slots are reused round robin. The pointer stays valid because map nodes do not move on
    // insertion and this code never erases them.
    Recent& slot = m_recent[m_nextRecent];
    m_nextRecent = (m_nextRecent + 1) % std::size(m_recent);
    slot.spec = spec;
    slot.font = &it->second;
    return *slot.font;
}

bool TextMetrics::numeralsAdd(Font& f)
{
    if (f.numeralsAdd >= 0)
        return f.numeralsAdd == 1;
    for (QChar c : Numerals)
        f.numeral[c.unicode()] = f.metrics.horizontalAdvance(QString(c));
    // Every pair of them, and a few whole amounts, must measure exactly the
    // sum of their characters; otherwise every text is shaped.
    bool adds = true;
    for (QChar a : Numerals)
        for (QChar b : Numerals)
            if (f.metrics.horizontalAdvance(QString(a) + b) != f.numeral[a.unicode()] + f.numeral[b.unicode()])
                adds = false;
    for (const QString& amount : {QStringLiteral("1.234.567,89"), QStringLiteral("-0,01"),
                                  QStringLiteral("(9.999.999,99)"), QStringLiteral("10,00")}) {
        qreal sum = 0;
        for (QChar c : amount)
            sum += f.numeral[c.unicode()];
        if (f.metrics.horizontalAdvance(amount) != sum)
            adds = false;
    }
    // The answer is kept in the font, so the pair test runs once per font and thread.
    f.numeralsAdd = adds ? 1 : 0;
    return adds;
}

qreal TextMetrics::advance(Font& f, const QString& text)
{
    const auto it = f.advances.constFind(text);
    if (it != f.advances.constEnd())
        return *it;
    // A numeral text of two or more characters is summed from the table and not stored, so varying
    // amounts leave the cache alone.
    if (text.size() > 1 && std::all_of(text.cbegin(), text.cend(), isNumeral) && numeralsAdd(f)) {
        qreal sum = 0;
        for (QChar c : text)
            sum += f.numeral[c.unicode()];
        return sum;
    }
    const qreal width = f.metrics.horizontalAdvance(text);
    // A long session measures many texts once: the cache starts again
    // rather than grow without end.
    if (f.advances.size() >= 100000)
        f.advances.clear();
    f.advances.insert(text, width);
    return width;
}

double TextMetrics::widthMm(const FontSpec& spec, const QString& text)
{
    return advance(font(spec), text) / TextUnitsPerMm;
}

double TextMetrics::lineHeightMm(const FontSpec& spec)
{
    return font(spec).lineSpacing / TextUnitsPerMm;
}

double TextMetrics::ascentMm(const FontSpec& spec)
{
    return font(spec).ascent / TextUnitsPerMm;
}

std::vector<TextLine> TextMetrics::lines(const FontSpec& spec, const QString& text, double widthMm, bool wrap)
{
    std::vector<TextLine> out;
    if (text.isEmpty())
        return out;
    Font& f = font(spec);
    const auto width = [&f](const QString& t) { return advance(f, t); };
    // Half a text unit of slack: a text may pass the width by that much and still fit on the line.
    const double limit = widthMm * TextUnitsPerMm + 0.5;
    const auto paragraphLines = [&](const QString& paragraph) {
        // Without wrap, a paragraph is one line that keeps its trailing blanks; with wrap, a
        // paragraph that fits is one line without them.
        if (!wrap || width(trimmedRight(paragraph)) <= limit) {
            out.push_back({wrap ? trimmedRight(paragraph) : paragraph, true});
            return;
        }
        QString line;
        for (QString token : tokens(paragraph)) {
            const QString candidate = line + token;
            // The first token always enters, even when too wide; the cut below then splits it.
            if (line.isEmpty() || width(trimmedRight(candidate)) <= limit) {
                line = candidate;
            } else {
                out.push_back({trimmedRight(line), false});
                line = token.trimmed().isEmpty() ? QString() : token;
                // Lines start at a word, not at the blanks that separated it.
                while (!line.isEmpty() && line[0].isSpace())
                    line.remove(0, 1);
            }
            // A word wider than the element is cut where the width ends.
            while (width(trimmedRight(line)) > limit && trimmedRight(line).size() > 1) {
                // n starts at 1 and grows while one more character fits, so each cut takes at
                // least one character. A 30-character word where 12 fit gives a line of 12 and
                // keeps 18.
                qsizetype n = 1;
                while (n < line.size() && width(line.left(n + 1)) <= limit)
                    ++n;
                out.push_back({line.left(n), false});
                line = line.mid(n);
            }
        }
        out.push_back({trimmedRight(line), true});
    };
    // Most texts are one paragraph: no copy, no list of paragraphs.
    if (!text.contains(u'\n') && !text.contains(u'\r')) {
        paragraphLines(text);
        return out;
    }
    QString normalised = text;
    // "\r\n" must be replaced before lone "\r", or "a\r\nb" would get an empty line between "a"
    // and "b".
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    // Each empty paragraph, as after a trailing break, still yields one empty line.
    for (const QString& paragraph : normalised.split(u'\n'))
        paragraphLines(paragraph);
    return out;
}

} // namespace platform::report::detail
