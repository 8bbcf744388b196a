#pragma once

// The compiled form of a dataset filter: a tree of nodes evaluated per row.
// Built by FilterExpression's parser; nothing else uses it.
#include "platform/data/FieldDef.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace platform::filter {

using Row = std::vector<QVariant>;

struct Node
{
    virtual ~Node() = default;
    virtual bool eval(const Row& row) const = 0;
};

using NodePtr = std::unique_ptr<Node>;

// One side of a comparison, bound to the kind in which the comparison is
// made: a field (converted per row when its own kind differs) or a constant.
struct Value
{
    int column = -1;
    FieldType sourceType = FieldType::String;
    bool convert = false;
    QVariant constant;

    const QVariant& get(const Row& row, FieldType domain, QVariant& scratch) const;
};

enum class Op
{
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge
};

// The operator seen from the other side: a < b is b > a.
Op mirrored(Op op);

struct ConstNode : Node
{
    explicit ConstNode(bool value) : value(value) {}
    bool eval(const Row&) const override { return value; }
    bool value;
};

struct AndNode : Node
{
    NodePtr a, b;
    bool eval(const Row& row) const override { return a->eval(row) && b->eval(row); }
};

struct OrNode : Node
{
    NodePtr a, b;
    bool eval(const Row& row) const override { return a->eval(row) || b->eval(row); }
};

struct NotNode : Node
{
    NodePtr a;
    bool eval(const Row& row) const override { return !a->eval(row); }
};

// Text compares with null as empty text; in any other kind a null makes the
// comparison false.
struct CompareNode : Node
{
    Value a, b;
    FieldType domain = FieldType::String;
    Op op = Op::Eq;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;

    bool eval(const Row& row) const override;
};

struct IsNullNode : Node
{
    int column = -1;
    bool negate = false;
    bool eval(const Row& row) const override;
};

// LIKE: '%' matches any run of characters, '_' one character. Constant
// patterns of the usual shapes are matched without the general matcher.
struct LikeNode : Node
{
    enum class Shape
    {
        General,
        Equals,
        StartsWith,
        EndsWith,
        Contains
    };
    Value subject;
    Value pattern; // a field, when the pattern is not a constant
    Shape shape = Shape::General;
    QString fixed; // the constant pattern, or its literal middle part
    bool negate = false;
    Qt::CaseSensitivity cs = Qt::CaseSensitive;

    void setConstantPattern(const QString& p);
    bool eval(const Row& row) const override;
};

} // namespace platform::filter
