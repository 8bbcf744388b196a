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

const QFontMetricsF& TextMetrics::metrics(const FontSpec& font)
{
    const QString key = fontKey(font);
    auto it = m_cache.find(key);
    if (it == m_cache.end())
        it = m_cache.insert(key, QFontMetricsF(textFont(font)));
    return *it;
}

double TextMetrics::widthMm(const FontSpec& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) / TextUnitsPerMm;
}

double TextMetrics::lineHeightMm(const FontSpec& font)
{
    return metrics(font).lineSpacing() / TextUnitsPerMm;
}

double TextMetrics::ascentMm(const FontSpec& font)
{
    return metrics(font).ascent() / TextUnitsPerMm;
}

std::vector<TextLine> TextMetrics::lines(const FontSpec& font, const QString& text, double widthMm, bool wrap)
{
    std::vector<TextLine> out;
    if (text.isEmpty())
        return out;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    const QStringList paragraphs = normalised.split(u'\n');
    const QFontMetricsF& fm = metrics(font);
    const double limit = widthMm * TextUnitsPerMm + 0.5;
    for (const QString& paragraph : paragraphs) {
        if (!wrap || fm.horizontalAdvance(trimmedRight(paragraph)) <= limit) {
            out.push_back({wrap ? trimmedRight(paragraph) : paragraph, true});
            continue;
        }
        QString line;
        for (QString token : tokens(paragraph)) {
            const QString candidate = line + token;
            if (line.isEmpty() || fm.horizontalAdvance(trimmedRight(candidate)) <= limit) {
                line = candidate;
            } else {
                out.push_back({trimmedRight(line), false});
                line = token.trimmed().isEmpty() ? QString() : token;
                // Lines start at a word, not at the blanks that separated it.
                while (!line.isEmpty() && line[0].isSpace())
                    line.remove(0, 1);
            }
            // A word wider than the element is cut where the width ends.
            while (fm.horizontalAdvance(trimmedRight(line)) > limit && trimmedRight(line).size() > 1) {
                qsizetype n = 1;
                while (n < line.size() && fm.horizontalAdvance(line.left(n + 1)) <= limit)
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
