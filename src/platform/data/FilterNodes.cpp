/*
 * Evaluates compiled filter nodes against a row of QVariant values. Value::get fetches each side:
 * a constant, the raw row entry, or that entry converted into the comparison's domain. Comparisons
 * map a three-way result through holds(). LIKE uses shortcuts prepared by setConstantPattern for
 * constant patterns and a backtracking matcher otherwise.
 */
#include "platform/data/FilterNodes.h"

#include "platform/Errors.h"
#include "platform/data/FieldValue.h"

namespace platform::filter {

namespace {

// Maps a three-way result (negative, zero, positive) onto the operator, e.g. Le with c = -1 is
// true.
bool holds(Op op, int c)
{
    switch (op) {
    case Op::Eq:
        return c == 0;
    case Op::Ne:
        return c != 0;
    case Op::Lt:
        return c < 0;
    case Op::Gt:
        return c > 0;
    case Op::Le:
        return c <= 0;
    case Op::Ge:
        return c >= 0;
    }
    return false;
}

// A null (invalid) value reads as empty text. A valid one is taken as the QString it holds, so
// callers pass only values produced for the String domain.
const QString& textOf(const QVariant& v)
{
    static const QString empty;
    return v.isValid() ? *static_cast<const QString*>(v.constData()) : empty;
}

bool sameChar(QChar a, QChar b, Qt::CaseSensitivity cs)
{
    return a == b || (cs == Qt::CaseInsensitive && a.toCaseFolded() == b.toCaseFolded());
}

// Greedy matching with one backtrack point. At '%' it records the pattern and subject positions;
// on a mismatch '%' swallows one more character and the rest is retried. Example: 'ABC' against
// 'A%C' matches 'A', records si=1, fails 'C' against 'B', retries from si=2 and matches 'C'.
// Trailing '%' may match nothing.
bool likeMatch(QStringView s, QStringView p, Qt::CaseSensitivity cs)
{
    qsizetype si = 0, pi = 0, starP = -1, starS = 0;
    while (si < s.size()) {
        if (pi < p.size() && p[pi] == u'%') {
            starP = pi++;
            starS = si;
        } else if (pi < p.size() && (p[pi] == u'_' || sameChar(p[pi], s[si], cs))) {
            ++si;
            ++pi;
        } else if (starP >= 0) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

} // namespace

// Returns a reference to the constant, the row entry or scratch, so the caller's scratch must
// outlive any use of the result. Nulls are returned as they are, never converted.
const QVariant& Value::get(const Row& row, FieldType domain, QVariant& scratch) const
{
    if (column < 0)
        return constant;
    const QVariant& v = row[static_cast<std::size_t>(column)];
    if (!convert || !v.isValid())
        return v;
    // The String domain renders the value as text in the field's own kind. Other domains normalize
    // it, and a value that cannot be normalized becomes null.
    if (domain == FieldType::String) {
        scratch = fieldvalue::toText(v, sourceType);
    } else {
        try {
            scratch = fieldvalue::normalize(v, domain);
        } catch (const ConversionError&) {
            // A text that is not a number simply does not match.
            scratch = QVariant();
        }
    }
    return scratch;
}

Op mirrored(Op op)
{
    switch (op) {
    case Op::Lt:
        return Op::Gt;
    case Op::Gt:
        return Op::Lt;
    case Op::Le:
        return Op::Ge;
    case Op::Ge:
        return Op::Le;
    default:
        return op;
    }
}

bool CompareNode::eval(const Row& row) const
{
    QVariant sa, sb;
    const QVariant& va = a.get(row, domain, sa);
    const QVariant& vb = b.get(row, domain, sb);
    if (domain == FieldType::String)
        return holds(op, QString::compare(textOf(va), textOf(vb), cs));
    if (!va.isValid() || !vb.isValid())
        return false;
    // Integers of every width are compared as 64-bit values directly, without fieldvalue::compare.
    if (domain == FieldType::LargeInt) {
        // Whole numbers of every width, read without conversion.
        const qlonglong x = va.toLongLong();
        const qlonglong y = vb.toLongLong();
        return holds(op, x < y ? -1 : (y < x ? 1 : 0));
    }
    return holds(op, fieldvalue::compare(va, vb, domain, cs));
}

bool IsNullNode::eval(const Row& row) const
{
    // With negate false the result is true only for an invalid (null) value.
    return row[static_cast<std::size_t>(column)].isValid() == negate;
}

// Picks a shortcut when the pattern has no '_' and its '%' signs sit only at the ends: 'AB' is
// Equals, 'AB%' StartsWith 'AB', '%AB' EndsWith 'AB', '%AB%' Contains 'AB'. Anything else, such as
// 'A%B', stays General with the whole pattern. A lone '%' becomes StartsWith with an empty fixed
// part and matches every row.
void LikeNode::setConstantPattern(const QString& p)
{
    fixed = p;
    shape = Shape::General;
    if (p.contains(u'_'))
        return;
    const qsizetype count = p.count(u'%');
    if (count == 0) {
        shape = Shape::Equals;
    } else if (count == 1 && p.endsWith(u'%')) {
        shape = Shape::StartsWith;
        fixed.chop(1);
    } else if (count == 1 && p.startsWith(u'%')) {
        shape = Shape::EndsWith;
        fixed.remove(0, 1);
    } else if (count == 2 && p.size() >= 2 && p.startsWith(u'%') && p.endsWith(u'%')) {
        shape = Shape::Contains;
        fixed = p.mid(1, p.size() - 2);
    }
}

bool LikeNode::eval(const Row& row) const
{
    QVariant scratch;
    // A null subject reads as empty text, so it matches '%' and fails 'A%'.
    const QString& s = textOf(subject.get(row, FieldType::String, scratch));
    bool match = false;
    switch (shape) {
    case Shape::Equals:
        match = QString::compare(s, fixed, cs) == 0;
        break;
    case Shape::StartsWith:
        match = s.startsWith(fixed, cs);
        break;
    case Shape::EndsWith:
        match = s.endsWith(fixed, cs);
        break;
    case Shape::Contains:
        match = s.contains(fixed, cs);
        break;
    case Shape::General:
        if (pattern.column >= 0) {
            QVariant ps;
            match = likeMatch(s, textOf(pattern.get(row, FieldType::String, ps)), cs);
        } else {
            match = likeMatch(s, fixed, cs);
        }
        break;
    }
    return match != negate;
}

} // namespace platform::filter
