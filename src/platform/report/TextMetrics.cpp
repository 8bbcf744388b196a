#include "platform/report/TextMetrics.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform::report::detail {

namespace {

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

} // namespace

TextMetrics::Font& TextMetrics::font(const FontSpec& spec)
{
    if (m_last && spec == m_lastSpec)
        return *m_last;
    const QString key = fontKey(spec);
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.emplace(key, Font(QFontMetricsF(textFont(spec)))).first;
    m_lastSpec = spec;
    m_last = &it->second;
    return *m_last;
}

qreal TextMetrics::advance(Font& f, const QString& text)
{
    const auto it = f.advances.constFind(text);
    if (it != f.advances.constEnd())
        return *it;
    const qreal width = f.metrics.horizontalAdvance(text);
    f.advances.insert(text, width);
    return width;
}

double TextMetrics::widthMm(const FontSpec& spec, const QString& text)
{
    return advance(font(spec), text) / TextUnitsPerMm;
}

double TextMetrics::lineHeightMm(const FontSpec& spec)
{
    return font(spec).metrics.lineSpacing() / TextUnitsPerMm;
}

double TextMetrics::ascentMm(const FontSpec& spec)
{
    return font(spec).metrics.ascent() / TextUnitsPerMm;
}

std::vector<TextLine> TextMetrics::lines(const FontSpec& spec, const QString& text, double widthMm, bool wrap)
{
    std::vector<TextLine> out;
    if (text.isEmpty())
        return out;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList paragraphs = normalised.split(u'\n');
    Font& f = font(spec);
    const auto width = [&f](const QString& t) { return advance(f, t); };
    const double limit = widthMm * TextUnitsPerMm + 0.5;
    for (const QString& paragraph : paragraphs) {
        if (!wrap || width(trimmedRight(paragraph)) <= limit) {
            out.push_back({wrap ? trimmedRight(paragraph) : paragraph, true});
            continue;
        }
        QString line;
        for (QString token : tokens(paragraph)) {
            const QString candidate = line + token;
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
                qsizetype n = 1;
                while (n < line.size() && width(line.left(n + 1)) <= limit)
                    ++n;
                out.push_back({line.left(n), false});
                line = line.mid(n);
            }
        }
        out.push_back({trimmedRight(line), true});
    }
    return out;
}

} // namespace platform::report::detail
