/*
 * Compiles a filter text into a tree of filter nodes that is then evaluated once per row. The
 * Parser constructor splits the whole text into tokens, ending with an End token. parse() then
 * descends by precedence (OR, AND, NOT, predicate) and resolves field names to column indexes
 * against the FieldDefs as it goes. Each comparison is bound on the spot to a domain, the kind in
 * which both sides are compared, and its literals are converted to that domain once, so rows only
 * convert fields whose stored kind differs. Every fault is thrown as CompileFailure, which
 * compile() turns into a DataSetError.
 */
#include "platform/data/FilterExpression.h"

#include "platform/data/DataSetError.h"
#include "platform/data/FieldValue.h"
#include "platform/data/FilterNodes.h"

namespace platform {

namespace {

using namespace filter;

// ---------------------------------------------------------------- tokens

struct Token
{
    // QuotedName comes from "..." or [...], Text from '...'; End is pushed once after the last
    // real token.
    enum Type
    {
        End,
        Name,
        QuotedName,
        Text,
        Number,
        Operator,
        LParen,
        RParen,
        Comma
    };
    Type type = End;
    QString text;
    // Zero-based index of the token's first character; messages show it plus one.
    qsizetype pos = 0;
};

// What a parsed operand is before it is bound to a comparison.
struct Operand
{
    enum Kind
    {
        Field,
        Text,
        Number,
        Null
    };
    Kind kind = Null;
    // Index into the FieldDefs, set only for Field operands.
    int column = -1;
    // The field's stored kind; meaningful only for Field operands.
    FieldType type = FieldType::String;
    QString text; // the literal, or the field's name
};

// Carries only the detail text; compile() catches it and adds the owner name and the whole filter
// text.
class CompileFailure
{
public:
    explicit CompileFailure(QString detail) : detail(std::move(detail)) {}
    QString detail;
};

class Parser
{
public:
    // Tokenizing happens here, so quoting and symbol errors are thrown from the constructor before
    // parse() is called.
    Parser(const QString& text, const FieldDefs& fields, bool caseInsensitive)
        : m_text(text), m_fields(fields), m_cs(caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive)
    {
        tokenize();
    }

    // An empty or blank text yields a constant true node that accepts every row. Otherwise every
    // token must be consumed, so 'A = 1 B' fails at 'B' rather than ignoring it.
    NodePtr parse()
    {
        if (peek().type == Token::End)
            return std::make_unique<ConstNode>(true);
        NodePtr root = parseOr();
        if (peek().type != Token::End)
            unexpected(peek());
        return root;
    }

private:
    // ---------------- tokenizer
    static bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
    // '$' is accepted inside a name but not as its first character, since isNameStart admits only
    // letters and '_'.
    static bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

    void tokenize()
    {
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_text[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.pos = i;
            if (c == u'\'') {
                t.type = Token::Text;
                i = readQuoted(i, u'\'', t.text);
            } else if (c == u'"') {
                t.type = Token::QuotedName;
                i = readQuoted(i, u'"', t.text);
            } else if (c == u'[') {
                // A bracketed name runs to the first ']' with no escape, and blanks inside are
                // trimmed, so '[ Valor Total ]' looks up 'Valor Total'.
                const qsizetype end = m_text.indexOf(u']', i + 1);
                if (end < 0)
                    throw CompileFailure(
                        QStringLiteral("nome de campo sem ']' de fechamento na posição %1").arg(i + 1));
                t.type = Token::QuotedName;
                t.text = m_text.mid(i + 1, end - i - 1).trimmed();
                i = end + 1;
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && m_text[i + 1].isDigit())) {
                // Digits with an optional '.' and fraction: '12', '1.5', '.5' and '12.' are each
                // one token. A sign is never part of the token; parseOperand joins it later.
                qsizetype j = i;
                while (j < n && m_text[j].isDigit())
                    ++j;
                if (j < n && m_text[j] == u'.') {
                    ++j;
                    while (j < n && m_text[j].isDigit())
                        ++j;
                }
                t.type = Token::Number;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (isNameStart(c)) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(m_text[j]))
                    ++j;
                t.type = Token::Name;
                t.text = m_text.mid(i, j - i);
                i = j;
            } else if (c == u'(' || c == u')' || c == u',') {
                t.type = c == u'(' ? Token::LParen : (c == u')' ? Token::RParen : Token::Comma);
                t.text = QString(c);
                ++i;
            } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!' || c == u'-' || c == u'+') {
                // '<>', '<=', '>=' and '!=' are read as two characters. A lone '!' is rejected,
                // while '-' and '+' stay operator tokens so that parseOperand can fold them into a
                // signed number.
                qsizetype len = 1;
                if (i + 1 < n) {
                    const QChar d = m_text[i + 1];
                    if ((c == u'<' && (d == u'>' || d == u'=')) || (c == u'>' && d == u'=') || (c == u'!' && d == u'='))
                        len = 2;
                }
                if (c == u'!' && len == 1)
                    throw CompileFailure(QStringLiteral("símbolo '!' inesperado na posição %1").arg(i + 1));
                t.type = Token::Operator;
                t.text = m_text.mid(i, len);
                i += len;
            } else {
                throw CompileFailure(QStringLiteral("símbolo '%1' inesperado na posição %2").arg(c).arg(i + 1));
            }
            m_tokens.push_back(std::move(t));
        }
        // peek() relies on this final token to stay inside the vector once the input is used up.
        Token end;
        end.pos = n;
        m_tokens.push_back(end);
    }

    // Starts at the opening quote, appends the content to out and returns the index just past the
    // closing quote. A doubled quote stands for one, so 'it''s' gives it's. An unclosed quote
    // throws, reporting the opening position.
    qsizetype readQuoted(qsizetype start, QChar quote, QString& out)
    {
        const qsizetype n = m_text.size();
        qsizetype i = start + 1;
        while (i < n) {
            if (m_text[i] == quote) {
                if (i + 1 < n && m_text[i + 1] == quote) {
                    out.append(quote);
                    i += 2;
                    continue;
                }
                return i + 1;
            }
            out.append(m_text[i]);
            ++i;
        }
        throw CompileFailure(QStringLiteral("texto sem aspas de fechamento a partir da posição %1").arg(start + 1));
    }

    // ---------------- parser
    const Token& peek() const { return m_tokens[m_next]; }
    const Token& take() { return m_tokens[m_next++]; }

    // Keywords are bare Name tokens matched ignoring case, whatever m_cs is. A quoted name such as
    // "AND" or [OR] is a QuotedName and therefore always a field, never a keyword.
    bool isKeyword(const Token& t, const char* word) const
    {
        return t.type == Token::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool acceptKeyword(const char* word)
    {
        if (!isKeyword(peek(), word))
            return false;
        ++m_next;
        return true;
    }

    [[noreturn]] void unexpected(const Token& t) const
    {
        if (t.type == Token::End)
            throw CompileFailure(QStringLiteral("fim inesperado da expressão"));
        throw CompileFailure(QStringLiteral("'%1' inesperado na posição %2").arg(t.text).arg(t.pos + 1));
    }

    // Left-associative: 'a OR b OR c' builds Or(Or(a, b), c). AND binds tighter because each side
    // is parsed by parseAnd.
    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (acceptKeyword("OR")) {
            auto node = std::make_unique<OrNode>();
            node->a = std::move(left);
            node->b = parseAnd();
            left = std::move(node);
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (acceptKeyword("AND")) {
            auto node = std::make_unique<AndNode>();
            node->a = std::move(left);
            node->b = parseNot();
            left = std::move(node);
        }
        return left;
    }

    // Prefix NOT recurses, so 'NOT NOT x' nests. It binds tighter than AND, so 'NOT a AND b' is
    // (NOT a) AND b.
    NodePtr parseNot()
    {
        if (acceptKeyword("NOT")) {
            auto node = std::make_unique<NotNode>();
            node->a = parseNot();
            return node;
        }
        return parsePredicate();
    }

    NodePtr parsePredicate()
    {
        // A parenthesised group restarts at parseOr and is a complete predicate. It cannot be a
        // comparison operand, so '(A) = 1' fails at '='.
        if (peek().type == Token::LParen) {
            take();
            NodePtr inner = parseOr();
            if (peek().type != Token::RParen) {
                if (peek().type == Token::End)
                    throw CompileFailure(QStringLiteral("falta ')'"));
                unexpected(peek());
            }
            take();
            return inner;
        }
        const Operand left = parseOperand();
        const Token& t = peek();
        if (t.type == Token::Operator) {
            const QString opText = take().text;
            Op op;
            if (opText == u"=")
                op = Op::Eq;
            else if (opText == u"<>" || opText == u"!=")
                op = Op::Ne;
            else if (opText == u"<")
                op = Op::Lt;
            else if (opText == u">")
                op = Op::Gt;
            else if (opText == u"<=")
                op = Op::Le;
            else if (opText == u">=")
                op = Op::Ge;
            else
                unexpected(m_tokens[m_next - 1]);
            const Operand right = parseOperand();
            return comparison(left, op, right);
        }
        // IS [NOT] NULL. The left side may also be a literal, which nullTest folds into a
        // constant.
        if (isKeyword(t, "IS")) {
            take();
            const bool negate = acceptKeyword("NOT");
            if (!acceptKeyword("NULL"))
                throw CompileFailure(QStringLiteral("esperado NULL depois de IS"));
            return nullTest(left, negate);
        }
        bool negate = false;
        // This is the infix NOT of NOT LIKE and NOT IN and must be followed by one of them; the
        // prefix form is handled in parseNot.
        if (isKeyword(t, "NOT")) {
            take();
            negate = true;
            if (!isKeyword(peek(), "LIKE") && !isKeyword(peek(), "IN"))
                throw CompileFailure(QStringLiteral("esperado LIKE ou IN depois de NOT"));
        }
        if (acceptKeyword("LIKE"))
            return like(left, parseOperand(), negate);
        if (acceptKeyword("IN"))
            return inList(left, negate);
        // An operand standing alone, such as 'A', is reported with that operand's text.
        if (t.type == Token::End)
            throw CompileFailure(QStringLiteral("falta o operador depois de '%1'").arg(left.text));
        unexpected(peek());
    }

    // Takes one token and turns it into an operand. The bare word NULL becomes a Null operand,
    // while a quoted "NULL" is looked up as a field. A '+' or '-' directly before a number is
    // folded into it, so '- 3' gives -3 and '+3' gives 3.
    Operand parseOperand()
    {
        const Token& t = take();
        Operand o;
        switch (t.type) {
        case Token::Name:
            if (isKeyword(t, "NULL")) {
                o.kind = Operand::Null;
                return o;
            }
            return field(t.text);
        case Token::QuotedName:
            return field(t.text);
        case Token::Text:
            o.kind = Operand::Text;
            o.text = t.text;
            return o;
        case Token::Number:
            o.kind = Operand::Number;
            o.text = t.text;
            return o;
        case Token::Operator:
            if ((t.text == u"-" || t.text == u"+") && peek().type == Token::Number) {
                o.kind = Operand::Number;
                o.text = (t.text == u"-" ? QStringLiteral("-") : QString()) + take().text;
                return o;
            }
            break;
        default:
            break;
        }
        --m_next;
        unexpected(t);
    }

    // Looks the name up through FieldDefs and keeps the field's own spelling from its definition,
    // which later error messages use.
    Operand field(const QString& name) const
    {
        const int column = m_fields.indexOf(name);
        if (column < 0)
            throw CompileFailure(QStringLiteral("campo '%1' não encontrado").arg(name));
        Operand o;
        o.kind = Operand::Field;
        o.column = column;
        o.type = m_fields.at(column).type;
        o.text = m_fields.at(column).name;
        return o;
    }

    // ---------------- binding

    static FieldType domainOf(FieldType t)
    {
        // Collapses field kinds into comparison domains: every text kind to String, every integer
        // width to LargeInt, every exact kind to Currency. Other kinds stay as they are.
        if (isTextType(t))
            return FieldType::String;
        if (isIntegerType(t))
            return FieldType::LargeInt;
        if (isExactType(t))
            return FieldType::Currency;
        return t;
    }

    // Whether values of kind `t` are already stored as the comparison of
    // `domain` reads them (whole numbers of every width are read as 64-bit).
    static bool storedAs(FieldType t, FieldType domain)
    {
        switch (domain) {
        case FieldType::String:
            return isTextType(t);
        case FieldType::LargeInt:
            return isIntegerType(t);
        case FieldType::Currency:
            return isExactType(t);
        default:
            return t == domain;
        }
    }

    // Binds a field to its column and sets convert only when its stored kind differs from the
    // domain. For example, an integer field in a Float comparison is converted per row, while any
    // integer field in a LargeInt comparison is read as stored.
    static Value fieldValue(const Operand& o, FieldType domain)
    {
        Value v;
        v.column = o.column;
        v.sourceType = o.type;
        v.convert = !storedAs(o.type, domain);
        return v;
    }

    static std::optional<double> cNumber(const QString& text)
    {
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }

    // Converts a literal into the domain once, at compile time. In a text domain the literal is
    // kept as written. A number becomes a qlonglong for LargeInt, a Currency for Currency, or a
    // normalized double otherwise. A text literal goes through fieldvalue::fromText, and an
    // invalid result there counts as a conversion failure.
    Value constant(const Operand& literal, FieldType domain, const Operand& field) const
    {
        Value v;
        try {
            if (domain == FieldType::String) {
                v.constant = literal.text;
            } else if (literal.kind == Operand::Number) {
                const auto d = cNumber(literal.text);
                // literalDomain has already moved numbers containing '.' to Float, so only whole
                // numbers reach toLongLong.
                if (domain == FieldType::LargeInt)
                    v.constant = QVariant(literal.text.toLongLong());
                else if (domain == FieldType::Currency)
                    v.constant = QVariant::fromValue(*Currency::parse(literal.text));
                else
                    v.constant = fieldvalue::normalize(QVariant(d.value_or(0.0)), domain);
            } else {
                v.constant = fieldvalue::fromText(literal.text, domain);
                if (!v.constant.isValid())
                    throw ConversionError(QString());
            }
        } catch (const ConversionError&) {
            // A number written with a decimal point is accepted too.
            const auto d = isNumericType(domain) ? cNumber(literal.text.trimmed()) : std::nullopt;
            // A failure is reported, naming both the literal and the field, when the domain is not
            // numeric or the text is not a C-locale number either, e.g. 'abc' against a date
            // field.
            if (!d)
                throw CompileFailure(
                    QStringLiteral("'%1' não é um valor válido para o campo '%2'").arg(literal.text, field.text));
            v.constant = fieldvalue::normalize(QVariant(*d), domain);
        }
        return v;
    }

    // A NULL on either side becomes an IS [NOT] NULL test on the other side, so 'A = NULL' and
    // 'NULL <> A' both work. Ordering operators with NULL are rejected.
    NodePtr comparison(Operand left, Op op, Operand right)
    {
        if (left.kind == Operand::Null || right.kind == Operand::Null) {
            const Operand& other = left.kind == Operand::Null ? right : left;
            if (op != Op::Eq && op != Op::Ne)
                throw CompileFailure(QStringLiteral("NULL só pode ser comparado com = ou <>"));
            return nullTest(other, op == Op::Ne);
        }
        // A literal on the left with a field on the right is swapped and the operator mirrored, so
        // '10 < A' becomes 'A > 10' and the field/literal branch below finds the field in a.
        if (left.kind != Operand::Field && right.kind == Operand::Field) {
            std::swap(left, right);
            op = mirrored(op);
        }
        auto node = std::make_unique<CompareNode>();
        node->op = op;
        node->cs = m_cs;
        if (left.kind == Operand::Field && right.kind == Operand::Field) {
            node->domain = commonDomain(left.type, right.type);
            node->a = fieldValue(left, node->domain);
            node->b = fieldValue(right, node->domain);
        } else if (left.kind == Operand::Field) {
            node->domain = literalDomain(left, right);
            node->a = fieldValue(left, node->domain);
            node->b = constant(right, node->domain, left);
        } else {
            // Two constants: numbers as numbers, anything else as text.
            const bool numbers = left.kind == Operand::Number && right.kind == Operand::Number;
            node->domain = numbers ? FieldType::Float : FieldType::String;
            node->a.constant = numbers ? QVariant(cNumber(left.text).value_or(0)) : QVariant(left.text);
            node->b.constant = numbers ? QVariant(cNumber(right.text).value_or(0)) : QVariant(right.text);
        }
        return node;
    }

    // Two fields of one domain compare in it. Mixed numeric kinds compare as Float if either is
    // Float, otherwise as Currency, e.g. an integer against a currency field. Date mixed with
    // date-time compares as DateTime, and any other mix falls back to text.
    static FieldType commonDomain(FieldType a, FieldType b)
    {
        const FieldType da = domainOf(a);
        const FieldType db = domainOf(b);
        if (da == db)
            return da;
        if (isNumericType(a) && isNumericType(b)) {
            if (a == FieldType::Float || b == FieldType::Float)
                return FieldType::Float;
            return FieldType::Currency;
        }
        if ((da == FieldType::Date || da == FieldType::DateTime) &&
            (db == FieldType::Date || db == FieldType::DateTime))
            return FieldType::DateTime;
        return FieldType::String;
    }

    // A text literal is read in the field's domain, with Blob compared as text. A number against a
    // text field makes the comparison Float, so non-numeric codes become null in Value::get and
    // fail. A number with '.' against an integer field also becomes Float, so 'N = 1.5' is not
    // truncated.
    static FieldType literalDomain(const Operand& field, const Operand& literal)
    {
        const FieldType d = domainOf(field.type);
        if (literal.kind == Operand::Text)
            return d == FieldType::Blob ? FieldType::String : d;
        // A number.
        if (d == FieldType::String)
            return FieldType::Float;
        if (d == FieldType::LargeInt && literal.text.contains(u'.'))
            return FieldType::Float;
        // Numbers cannot be compared with date, time, date-time or Blob fields.
        if (d == FieldType::Date || d == FieldType::Time || d == FieldType::DateTime || d == FieldType::Blob)
            throw CompileFailure(
                QStringLiteral("o número %1 não pode ser comparado com o campo '%2'").arg(literal.text, field.text));
        return d;
    }

    // For a literal the answer is known at compile time: 'NULL IS NULL' is true and ''x' IS NULL'
    // false, each flipped by negate.
    NodePtr nullTest(const Operand& o, bool negate)
    {
        if (o.kind != Operand::Field)
            return std::make_unique<ConstNode>((o.kind == Operand::Null) != negate);
        auto node = std::make_unique<IsNullNode>();
        node->column = o.column;
        node->negate = negate;
        return node;
    }

    // Both sides are read as text. A constant pattern is analysed once by setConstantPattern,
    // while a field pattern is matched per row by the general matcher.
    NodePtr like(const Operand& subject, const Operand& pattern, bool negate)
    {
        auto node = std::make_unique<LikeNode>();
        node->negate = negate;
        node->cs = m_cs;
        if (subject.kind == Operand::Field)
            node->subject = fieldValue(subject, FieldType::String);
        else
            node->subject.constant = subject.text;
        if (pattern.kind == Operand::Field)
            node->pattern = fieldValue(pattern, FieldType::String);
        else
            node->setConstantPattern(pattern.text);
        return node;
    }

    // Expands 'A IN (x, y, z)' into Or(Or(A = x, A = y), A = z) through comparison(), so each item
    // is bound like an ordinary equality and a NULL item becomes an IS NULL test. NOT IN wraps the
    // whole disjunction in a NotNode. An empty list fails at ')'.
    NodePtr inList(const Operand& subject, bool negate)
    {
        if (take().type != Token::LParen)
            throw CompileFailure(QStringLiteral("esperado '(' depois de IN"));
        NodePtr any;
        for (;;) {
            NodePtr eq = comparison(subject, Op::Eq, parseOperand());
            if (any) {
                auto node = std::make_unique<OrNode>();
                node->a = std::move(any);
                node->b = std::move(eq);
                any = std::move(node);
            } else {
                any = std::move(eq);
            }
            const Token& t = take();
            if (t.type == Token::RParen)
                break;
            if (t.type != Token::Comma) {
                --m_next;
                unexpected(t);
            }
        }
        if (!negate)
            return any;
        auto node = std::make_unique<NotNode>();
        node->a = std::move(any);
        return node;
    }

    // Held by reference; compile() keeps the text and the fields alive for the whole life of the
    // Parser.
    const QString& m_text;
    const FieldDefs& m_fields;
    Qt::CaseSensitivity m_cs;
    std::vector<Token> m_tokens;
    // Index of the next token; it moves back by one only just before some errors are thrown.
    std::size_t m_next = 0;
};

} // namespace

FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;

std::unique_ptr<FilterExpression> FilterExpression::compile(const QString& text, const FieldDefs& fields,
                                                            bool caseInsensitive, const QString& ownerName)
{
    // Built with new because the constructor is private to the class.
    std::unique_ptr<FilterExpression> expr(new FilterExpression);
    try {
        Parser parser(text, fields, caseInsensitive);
        expr->m_root = parser.parse();
    } catch (const CompileFailure& failure) {
        // The owner name, when given, leads the message followed by ': '.
        const QString prefix = ownerName.isEmpty() ? QString() : ownerName + QStringLiteral(": ");
        throw DataSetError(prefix +
                           QStringLiteral("Expressão de filtro inválida: \"%1\" (%2)").arg(text, failure.detail));
    }
    return expr;
}

// row holds the values in FieldDefs column order, and the bound columns index into it directly, so
// it must cover every column the filter names.
bool FilterExpression::matches(const std::vector<QVariant>& row) const
{
    return m_root->eval(row);
}

} // namespace platform
