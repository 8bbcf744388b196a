/*
 * Converts a Report to and from a JSON layout document. Writing walks the page, bands, groups and
 * element tree, nests each sub-report's whole report, and names enumerations through the Nomes
 * tables; many members are written only when they differ from the reading default. Reading goes
 * through Leitor, which checks each member's type and throws platform::Error naming the member's
 * path, then fills the given report, appending groups and elements. Callbacks, data sources and
 * images set in code are not written, so adoptCode copies them from a built-in report onto a
 * loaded one, matching elements by name.
 */
#include "platform/report/LayoutFile.h"

#include "platform/Errors.h"
#include "platform/files/DiskWrite.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>

namespace platform::report {

namespace {

// Every written layout carries this tag and version, and layoutFromJson refuses a document whose
// tag differs or whose version is not equal to this one.
constexpr const char* Formato = "qv-report-layout";
constexpr int Versao = 1;

// The names of each enumeration in the file, in the enumeration's order.
template <class E, size_t N>
struct Nomes
{
    const char* nomes[N];

    QString de(E valor) const { return QString::fromLatin1(nomes[static_cast<size_t>(valor)]); }
    // An absent member gives the default; a present value must equal one of the names exactly,
    // case included, else Error names both the value and the member path. Example: "Center" for
    // align throws.
    E para(const QJsonValue& v, E padrao, const QString& membro) const
    {
        if (v.isUndefined())
            return padrao;
        const QString texto = v.toString();
        // The match position becomes the enumerator, so "right" in alinhamentos yields the value
        // at index 2.
        for (size_t i = 0; i < N; ++i)
            if (texto == QLatin1String(nomes[i]))
                return static_cast<E>(i);
        throw Error(QStringLiteral("\"%1\" não é um valor de \"%2\"").arg(texto, membro));
    }
};

constexpr Nomes<HAlign, 4> alinhamentos{{"left", "center", "right", "justify"}};
constexpr Nomes<VAlign, 3> alinhamentosV{{"top", "center", "bottom"}};
constexpr Nomes<TextSource, 4> origens{{"literal", "field", "variable", "aggregate"}};
constexpr Nomes<SystemVariable, 6> variaveis{
    {"printDate", "printTime", "printDateTime", "pageNumber", "pageCount", "pageNofM"}};
constexpr Nomes<AggregateFunction, 2> funcoes{{"sum", "count"}};
constexpr Nomes<SumType, 4> somas{{"auto", "money", "float", "integer"}};
constexpr Nomes<LinePosition, 4> posicoes{{"top", "bottom", "left", "right"}};
constexpr Nomes<LineStyle, 3> estilos{{"solid", "dash", "dot"}};
constexpr Nomes<Orientation, 2> orientacoes{{"portrait", "landscape"}};
constexpr Nomes<PreviewZoom, 2> zooms{{"actual", "pageWidth"}};
constexpr Nomes<SubReportMode, 3> modos{{"child", "section", "sideBySide"}};
constexpr Nomes<ElementKind, 6> tipos{{"text", "line", "shape", "image", "region", "subreport"}};

// ---- writing ----------------------------------------------------------------

QJsonArray numeros(std::initializer_list<double> valores)
{
    QJsonArray a;
    for (double v : valores)
        a.append(v);
    return a;
}

// An invalid color is written as null, which Leitor::cor reads back as an invalid color; alpha is
// written, as #aarrggbb, only when the color is not opaque.
QJsonValue cor(const QColor& c)
{
    return c.isValid() ? QJsonValue(c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb)) : QJsonValue();
}

// The source member is left out when empty, since an empty source means the main source.
QJsonObject campo(const FieldRef& f)
{
    QJsonObject o;
    if (!f.source.isEmpty())
        o[QStringLiteral("source")] = f.source;
    o[QStringLiteral("field")] = f.field;
    return o;
}

// Declared ahead because a sub-report element embeds a whole report, so writing recurses between
// this and elementosJson.
QJsonObject relatorioJson(const Report& report);

QJsonArray elementosJson(const ElementContainer& container)
{
    QJsonArray lista;
    for (const auto& e : container.elements()) {
        QJsonObject o;
        o[QStringLiteral("type")] = tipos.de(e->kind());
        if (!e->name.isEmpty())
            o[QStringLiteral("name")] = e->name;
        // Four numbers in the order x, y, width, height, in millimetres, which is the order
        // leElementos reads them back.
        o[QStringLiteral("rect")] = numeros({e->rect.x(), e->rect.y(), e->rect.width(), e->rect.height()});
        // Written only when false, matching the reader's default of true.
        if (!e->visible)
            o[QStringLiteral("visible")] = false;
        switch (e->kind()) {
        case ElementKind::Text: {
            const auto& t = static_cast<const TextElement&>(*e);
            o[QStringLiteral("source")] = origens.de(t.source);
            // Text and field are written whatever the source, and the reader reads both for every
            // text, so a literal keeps any field it holds.
            if (!t.text.isEmpty())
                o[QStringLiteral("text")] = t.text;
            if (t.field.isSet())
                o[QStringLiteral("field")] = campo(t.field);
            if (t.source == TextSource::Variable)
                o[QStringLiteral("variable")] = variaveis.de(t.variable);
            if (t.source == TextSource::Aggregate) {
                QJsonObject a;
                a[QStringLiteral("function")] = funcoes.de(t.aggregate.function);
                if (t.aggregate.field.isSet())
                    a[QStringLiteral("field")] = campo(t.aggregate.field);
                if (!t.aggregate.group.isEmpty())
                    a[QStringLiteral("group")] = t.aggregate.group;
                a[QStringLiteral("type")] = somas.de(t.aggregate.type);
                o[QStringLiteral("aggregate")] = a;
            }
            if (!t.displayFormat.isEmpty())
                o[QStringLiteral("format")] = t.displayFormat;
            QJsonObject fonte;
            fonte[QStringLiteral("family")] = t.font.family;
            fonte[QStringLiteral("size")] = t.font.pointSize;
            fonte[QStringLiteral("bold")] = t.font.bold;
            fonte[QStringLiteral("italic")] = t.font.italic;
            fonte[QStringLiteral("underline")] = t.font.underline;
            o[QStringLiteral("font")] = fonte;
            // color is always written, as null when invalid, while background is left out when
            // invalid; on reading, an absent color becomes black and a null one stays invalid, so
            // both round-trip.
            o[QStringLiteral("color")] = cor(t.color);
            if (t.background.isValid())
                o[QStringLiteral("background")] = cor(t.background);
            o[QStringLiteral("align")] = alinhamentos.de(t.align);
            o[QStringLiteral("valign")] = alinhamentosV.de(t.valign);
            o[QStringLiteral("wordWrap")] = t.wordWrap;
            o[QStringLiteral("stretch")] = t.stretch;
            o[QStringLiteral("blankWhenZero")] = t.blankWhenZero;
            o[QStringLiteral("suppressRepeated")] = t.suppressRepeated;
            break;
        }
        case ElementKind::Line: {
            const auto& l = static_cast<const LineElement&>(*e);
            o[QStringLiteral("position")] = posicoes.de(l.position);
            o[QStringLiteral("weight")] = l.weight;
            o[QStringLiteral("color")] = cor(l.color);
            o[QStringLiteral("style")] = estilos.de(l.style);
            o[QStringLiteral("stretchWithBand")] = l.stretchWithBand;
            break;
        }
        case ElementKind::Shape: {
            const auto& s = static_cast<const ShapeElement&>(*e);
            o[QStringLiteral("brush")] = cor(s.brush);
            o[QStringLiteral("pen")] = cor(s.pen);
            o[QStringLiteral("penWidth")] = s.penWidth;
            o[QStringLiteral("stretchWithBand")] = s.stretchWithBand;
            break;
        }
        case ElementKind::Image: {
            const auto& i = static_cast<const ImageElement&>(*e);
            if (i.field.isSet())
                o[QStringLiteral("field")] = campo(i.field);
            if (!i.filePath.isEmpty())
                o[QStringLiteral("file")] = i.filePath;
            o[QStringLiteral("keepAspect")] = i.keepAspect;
            o[QStringLiteral("center")] = i.center;
            break;
        }
        case ElementKind::Region: {
            const auto& r = static_cast<const Region&>(*e);
            o[QStringLiteral("border")] = cor(r.border);
            o[QStringLiteral("borderWidth")] = r.borderWidth;
            o[QStringLiteral("elements")] = elementosJson(r);
            break;
        }
        case ElementKind::SubReport: {
            const auto& s = static_cast<const SubReportElement&>(*e);
            o[QStringLiteral("mode")] = modos.de(s.mode);
            if (!s.masterField.isEmpty())
                o[QStringLiteral("masterField")] = s.masterField;
            if (!s.childField.isEmpty())
                o[QStringLiteral("childField")] = s.childField;
            // A sub-report without a report writes none; on reading, an absent report leaves the
            // element's own empty Report.
            if (s.report)
                o[QStringLiteral("report")] = relatorioJson(*s.report);
            break;
        }
        }
        lista.append(o);
    }
    return lista;
}

QJsonObject bandaJson(const Band& b)
{
    QJsonObject o;
    // Height is always written; the flags only when they differ from the reader's defaults
    // (visible and printOnFirstPage true, printOnOnlyPage false).
    o[QStringLiteral("height")] = b.height;
    if (!b.visible)
        o[QStringLiteral("visible")] = false;
    if (!b.printOnFirstPage)
        o[QStringLiteral("printOnFirstPage")] = false;
    if (b.printOnOnlyPage)
        o[QStringLiteral("printOnOnlyPage")] = true;
    o[QStringLiteral("elements")] = elementosJson(b);
    return o;
}

QJsonObject relatorioJson(const Report& report)
{
    QJsonObject o;
    if (!report.documentTitle.isEmpty())
        o[QStringLiteral("title")] = report.documentTitle;
    QJsonObject pagina;
    pagina[QStringLiteral("paper")] = numeros({report.page.paperMm.width(), report.page.paperMm.height()});
    pagina[QStringLiteral("orientation")] = orientacoes.de(report.page.orientation);
    const QMarginsF& m = report.page.marginsMm;
    pagina[QStringLiteral("margins")] = numeros({m.left(), m.top(), m.right(), m.bottom()});
    o[QStringLiteral("page")] = pagina;
    o[QStringLiteral("previewZoom")] = zooms.de(report.previewZoom);
    QJsonObject bandas;
    bandas[QStringLiteral("title")] = bandaJson(report.titleBand());
    bandas[QStringLiteral("pageHeader")] = bandaJson(report.pageHeader());
    bandas[QStringLiteral("detail")] = bandaJson(report.detail());
    bandas[QStringLiteral("summary")] = bandaJson(report.summary());
    bandas[QStringLiteral("pageFooter")] = bandaJson(report.pageFooter());
    o[QStringLiteral("bands")] = bandas;
    QJsonArray grupos;
    auto& r = const_cast<Report&>(report);
    // Groups are written in level order and read back in array order.
    for (int i = 0; i < r.groupCount(); ++i) {
        const Group& g = r.group(i);
        QJsonObject go;
        go[QStringLiteral("name")] = g.name;
        go[QStringLiteral("field")] = campo(g.field);
        go[QStringLiteral("newPage")] = g.newPage;
        go[QStringLiteral("keepTogether")] = g.keepTogether;
        go[QStringLiteral("reprintHeader")] = g.reprintHeader;
        go[QStringLiteral("header")] = bandaJson(g.header());
        go[QStringLiteral("footer")] = bandaJson(g.footer());
        grupos.append(go);
    }
    o[QStringLiteral("groups")] = grupos;
    return o;
}

// ---- reading ----------------------------------------------------------------

// Reads one JSON object, naming the member path in every fault.
class Leitor
{
public:
    // The path is the dotted route from the document root, with [i] for list items; it is empty at
    // the root.
    Leitor(const QJsonObject& o, QString caminho) : m_o(o), m_caminho(std::move(caminho)) {}

    QString membro(const char* nome) const
    {
        // Example: on the reader for elements[2].font, membro("size") gives elements[2].font.size.
        return m_caminho.isEmpty() ? QString::fromLatin1(nome) : m_caminho + u'.' + QString::fromLatin1(nome);
    }
    QJsonValue valor(const char* nome) const { return m_o.value(QLatin1String(nome)); }

    // Absent and null both give the default; any other non-string throws.
    QString texto(const char* nome, const QString& padrao = {}) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined() || v.isNull())
            return padrao;
        if (!v.isString())
            throw Error(QStringLiteral("\"%1\" deve ser um texto").arg(membro(nome)));
        return v.toString();
    }
    // Unlike texto, null is not accepted: only an absent member falls back to the default.
    double numero(const char* nome, double padrao) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined())
            return padrao;
        if (!v.isDouble())
            throw Error(QStringLiteral("\"%1\" deve ser um número").arg(membro(nome)));
        return v.toDouble();
    }
    bool logico(const char* nome, bool padrao) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined())
            return padrao;
        if (!v.isBool())
            throw Error(QStringLiteral("\"%1\" deve ser true ou false").arg(membro(nome)));
        return v.toBool();
    }
    // There is no default: an absent member is not an array and throws, as does a wrong length or
    // any non-number item.
    QList<double> numeros(const char* nome, qsizetype quantos) const
    {
        const QJsonValue v = valor(nome);
        const QJsonArray a = v.toArray();
        if (!v.isArray() || a.size() != quantos)
            throw Error(QStringLiteral("\"%1\" deve ser uma lista de %2 números").arg(membro(nome)).arg(quantos));
        QList<double> out;
        for (const QJsonValue& x : a) {
            if (!x.isDouble())
                throw Error(QStringLiteral("\"%1\" deve ser uma lista de %2 números").arg(membro(nome)).arg(quantos));
            out << x.toDouble();
        }
        return out;
    }
    // Absent gives the default and null gives an invalid color (none); a non-string reads as empty
    // text, fails to parse and throws.
    QColor cor(const char* nome, const QColor& padrao) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined())
            return padrao;
        if (v.isNull())
            return QColor();
        const QColor c = QColor::fromString(v.toString());
        if (!v.isString() || !c.isValid())
            throw Error(QStringLiteral("\"%1\" deve ser uma cor (#rrggbb)").arg(membro(nome)));
        return c;
    }
    // An absent optional object yields a reader over an empty object, so every read returns its
    // default while the path still names the member.
    Leitor objeto(const char* nome, bool obrigatorio) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined() && !obrigatorio)
            return Leitor(QJsonObject(), membro(nome));
        if (!v.isObject())
            throw Error(QStringLiteral("\"%1\" deve ser um objeto").arg(membro(nome)));
        return Leitor(v.toObject(), membro(nome));
    }
    QJsonArray lista(const char* nome) const
    {
        const QJsonValue v = valor(nome);
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            throw Error(QStringLiteral("\"%1\" deve ser uma lista").arg(membro(nome)));
        return v.toArray();
    }
    // Absent gives an unset FieldRef; a present one must be an object whose field is a non-empty
    // string, with source optional.
    FieldRef campo(const char* nome) const
    {
        if (valor(nome).isUndefined())
            return {};
        const Leitor c = objeto(nome, true);
        FieldRef f(c.texto("source"), c.texto("field"));
        if (f.field.isEmpty())
            throw Error(QStringLiteral("\"%1\" deve nomear um campo").arg(membro(nome)));
        return f;
    }
    template <class E, size_t N>
    E escolha(const char* nome, const Nomes<E, N>& nomes, E padrao) const
    {
        // Checked here, so a number or boolean gets a type message rather than an unknown-value
        // one.
        if (!valor(nome).isUndefined() && !valor(nome).isString())
            throw Error(QStringLiteral("\"%1\" deve ser um texto").arg(membro(nome)));
        return nomes.para(valor(nome), padrao, membro(nome));
    }
    const QString& caminho() const { return m_caminho; }

private:
    QJsonObject m_o;
    QString m_caminho;
};

void leRelatorio(Report& report, const Leitor& l);

void leElementos(ElementContainer& container, const Leitor& pai)
{
    // Elements are appended in array order after any the container already holds.
    const QJsonArray lista = pai.lista("elements");
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QString caminho = pai.membro("elements") + u'[' + QString::number(i) + u']';
        if (!lista.at(i).isObject())
            throw Error(QStringLiteral("\"%1\" deve ser um objeto").arg(caminho));
        const Leitor l(lista.at(i).toObject(), caminho);
        // rect is required for every kind and is read before type, so a missing rect is reported
        // first.
        const QList<double> r = l.numeros("rect", 4);
        const QRectF rect(r[0], r[1], r[2], r[3]);
        const QString tipo = l.texto("type");
        // A missing type reads as empty text, which matches no name and throws, as an unknown type
        // does.
        const ElementKind kind = tipos.para(QJsonValue(tipo), ElementKind::Text, l.membro("type"));
        Element* e = nullptr;
        switch (kind) {
        case ElementKind::Text: {
            auto& t = container.add(std::make_unique<TextElement>(rect));
            t.source = l.escolha("source", origens, TextSource::Literal);
            t.text = l.texto("text");
            t.field = l.campo("field");
            // variable is read for every text and defaults to PrintDate when absent.
            t.variable = l.escolha("variable", variaveis, SystemVariable::PrintDate);
            if (t.source == TextSource::Field && !t.field.isSet())
                throw Error(QStringLiteral("\"%1\" deve nomear um campo").arg(l.membro("field")));
            if (t.source == TextSource::Aggregate) {
                // An aggregate text requires the aggregate object; within it a sum must name a
                // field, while a count need not.
                const Leitor a = l.objeto("aggregate", true);
                t.aggregate.function = a.escolha("function", funcoes, AggregateFunction::Sum);
                t.aggregate.field = a.campo("field");
                t.aggregate.group = a.texto("group");
                t.aggregate.type = a.escolha("type", somas, SumType::Auto);
                if (t.aggregate.function == AggregateFunction::Sum && !t.aggregate.field.isSet())
                    throw Error(QStringLiteral("\"%1\" deve nomear um campo").arg(a.membro("field")));
            }
            t.displayFormat = l.texto("format");
            const Leitor f = l.objeto("font", false);
            // Family and size keep the element's current values when absent, while the style flags
            // default to false.
            t.font.family = f.texto("family", t.font.family);
            t.font.pointSize = f.numero("size", t.font.pointSize);
            t.font.bold = f.logico("bold", false);
            t.font.italic = f.logico("italic", false);
            t.font.underline = f.logico("underline", false);
            // Checked after reading, so a zero or negative size throws with the path of font.size.
            if (t.font.pointSize <= 0.0)
                throw Error(QStringLiteral("\"%1\" deve ser maior que zero").arg(f.membro("size")));
            t.color = l.cor("color", Qt::black);
            t.background = l.cor("background", QColor());
            t.align = l.escolha("align", alinhamentos, HAlign::Left);
            t.valign = l.escolha("valign", alinhamentosV, VAlign::Top);
            t.wordWrap = l.logico("wordWrap", false);
            t.stretch = l.logico("stretch", false);
            t.blankWhenZero = l.logico("blankWhenZero", false);
            t.suppressRepeated = l.logico("suppressRepeated", false);
            e = &t;
            break;
        }
        case ElementKind::Line: {
            auto& x = container.add(std::make_unique<LineElement>(rect));
            x.position = l.escolha("position", posicoes, LinePosition::Top);
            x.weight = l.numero("weight", x.weight);
            x.color = l.cor("color", Qt::black);
            x.style = l.escolha("style", estilos, LineStyle::Solid);
            x.stretchWithBand = l.logico("stretchWithBand", false);
            e = &x;
            break;
        }
        case ElementKind::Shape: {
            auto& s = container.add(std::make_unique<ShapeElement>(rect));
            s.brush = l.cor("brush", QColor());
            s.pen = l.cor("pen", Qt::black);
            s.penWidth = l.numero("penWidth", s.penWidth);
            s.stretchWithBand = l.logico("stretchWithBand", false);
            e = &s;
            break;
        }
        case ElementKind::Image: {
            auto& im = container.add(std::make_unique<ImageElement>(rect));
            im.field = l.campo("field");
            im.filePath = l.texto("file");
            im.keepAspect = l.logico("keepAspect", true);
            im.center = l.logico("center", true);
            e = &im;
            break;
        }
        case ElementKind::Region: {
            auto& g = container.add(std::make_unique<Region>(rect));
            g.border = l.cor("border", QColor());
            g.borderWidth = l.numero("borderWidth", g.borderWidth);
            // Recurses with this element's reader, so nested paths read like
            // elements[0].elements[1].
            leElementos(g, l);
            e = &g;
            break;
        }
        case ElementKind::SubReport: {
            auto& s = container.add(std::make_unique<SubReportElement>(rect));
            s.mode = l.escolha("mode", modos, SubReportMode::Child);
            s.masterField = l.texto("masterField");
            s.childField = l.texto("childField");
            // Read into the Report the element made on construction, so the nested bands, groups
            // and elements land in it.
            if (!l.valor("report").isUndefined())
                leRelatorio(*s.report, l.objeto("report", true));
            e = &s;
            break;
        }
        }
        // name and visible are common to all kinds and are read after the kind-specific members.
        e->name = l.texto("name");
        e->visible = l.logico("visible", true);
    }
}

void leBanda(Band& b, const Leitor& l)
{
    // Defaults to 0 and may not be negative.
    b.height = l.numero("height", 0.0);
    if (b.height < 0.0)
        throw Error(QStringLiteral("\"%1\" não pode ser negativo").arg(l.membro("height")));
    b.visible = l.logico("visible", true);
    b.printOnFirstPage = l.logico("printOnFirstPage", true);
    b.printOnOnlyPage = l.logico("printOnOnlyPage", false);
    leElementos(b, l);
}

void leRelatorio(Report& report, const Leitor& l)
{
    report.documentTitle = l.texto("title");
    // page is required, with a paper size of two numbers that are both above zero.
    const Leitor p = l.objeto("page", true);
    const QList<double> papel = p.numeros("paper", 2);
    if (papel[0] <= 0.0 || papel[1] <= 0.0)
        throw Error(QStringLiteral("\"%1\" deve ter medidas maiores que zero").arg(p.membro("paper")));
    report.page.paperMm = QSizeF(papel[0], papel[1]);
    report.page.orientation = p.escolha("orientation", orientacoes, Orientation::Portrait);
    // Absent margins leave the report's current margins.
    if (!p.valor("margins").isUndefined()) {
        const QList<double> m = p.numeros("margins", 4);
        report.page.marginsMm = QMarginsF(m[0], m[1], m[2], m[3]);
    }
    // Checked once paper, orientation and margins are all set.
    if (report.page.bodyWidthMm() <= 0.0)
        throw Error(QStringLiteral("as margens de \"%1\" não deixam espaço na página").arg(p.caminho()));
    report.previewZoom = l.escolha("previewZoom", zooms, PreviewZoom::Actual);
    // bands is optional, and each fixed band is read only when present, so a missing band keeps
    // what the report already holds.
    const Leitor bandas = l.objeto("bands", false);
    const std::pair<const char*, Band*> fixas[] = {{"title", &report.titleBand()},
                                                   {"pageHeader", &report.pageHeader()},
                                                   {"detail", &report.detail()},
                                                   {"summary", &report.summary()},
                                                   {"pageFooter", &report.pageFooter()}};
    for (const auto& [nome, banda] : fixas)
        if (!bandas.valor(nome).isUndefined())
            leBanda(*banda, bandas.objeto(nome, true));
    // Each entry adds one group through addGroup, in array order, and must name a field; header
    // and footer are read only when present.
    const QJsonArray grupos = l.lista("groups");
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QString caminho = l.membro("groups") + u'[' + QString::number(i) + u']';
        if (!grupos.at(i).isObject())
            throw Error(QStringLiteral("\"%1\" deve ser um objeto").arg(caminho));
        const Leitor g(grupos.at(i).toObject(), caminho);
        const FieldRef campo = g.campo("field");
        if (!campo.isSet())
            throw Error(QStringLiteral("\"%1\" deve nomear um campo").arg(g.membro("field")));
        Group& grupo = report.addGroup(g.texto("name"), campo);
        grupo.newPage = g.logico("newPage", false);
        grupo.keepTogether = g.logico("keepTogether", false);
        grupo.reprintHeader = g.logico("reprintHeader", false);
        if (!g.valor("header").isUndefined())
            leBanda(grupo.header(), g.objeto("header", true));
        if (!g.valor("footer").isUndefined())
            leBanda(grupo.footer(), g.objeto("footer", true));
    }
}

// ---- code of the built-in layout ---------------------------------------------


void adotaElemento(Element& e, const Report& origem)
{
    // Unnamed elements cannot be matched and take nothing from the built-in report.
    if (e.name.isEmpty())
        return;
    // Matched by name through the built-in report's findElement, and used only when the kinds
    // agree.
    Element* de = const_cast<Report&>(origem).findElement(e.name);
    if (!de || de->kind() != e.kind())
        return;
    // Only gaps are filled: a callback the loaded element already has is kept.
    if (!e.beforePrint)
        e.beforePrint = de->beforePrint;
    if (e.kind() == ElementKind::Text) {
        auto& t = static_cast<TextElement&>(e);
        const auto& dt = static_cast<const TextElement&>(*de);
        if (!t.aggregate.includeRow)
            t.aggregate.includeRow = dt.aggregate.includeRow;
    } else if (e.kind() == ElementKind::Image) {
        auto& im = static_cast<ImageElement&>(e);
        // The built-in image is copied only when the loaded element has no other picture source:
        // no field, no file and no image.
        if (!im.field.isSet() && im.filePath.isEmpty() && im.image.isNull())
            im.image = static_cast<const ImageElement&>(*de).image;
    } else if (e.kind() == ElementKind::SubReport) {
        auto& s = static_cast<SubReportElement&>(e);
        const auto& ds = static_cast<const SubReportElement&>(*de);
        // Nested reports adopt recursively, so callbacks reach sub-reports at any depth.
        if (s.report && ds.report)
            adoptCode(*s.report, *ds.report);
    }
}

void adotaElementos(const ElementContainer& destino, const Report& origem)
{
    for (const auto& e : destino.elements()) {
        adotaElemento(*e, origem);
        // The region itself adopts first, then its contents, to any depth.
        if (e->kind() == ElementKind::Region)
            adotaElementos(static_cast<const Region&>(*e), origem);
    }
}

void adotaBanda(Band& destino, const Band& origem, const Report& relatorioOrigem)
{
    // The band callback comes from the matching built-in band, while elements are matched by name
    // over the whole built-in report.
    if (!destino.beforePrint)
        destino.beforePrint = origem.beforePrint;
    adotaElementos(destino, relatorioOrigem);
}

} // namespace

QByteArray layoutToJson(const Report& report)
{
    QJsonObject o = relatorioJson(report);
    // Tag and version go on the top level only; nested sub-report objects carry neither, and
    // leRelatorio does not look for them.
    o[QStringLiteral("format")] = QString::fromLatin1(Formato);
    o[QStringLiteral("version")] = Versao;
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

void saveLayout(const Report& report, const QString& path)
{
    // saveFile reports failure as an optional reason rather than by throwing; that reason becomes
    // an Error naming the path.
    if (const std::optional<platform::SaveFailure> failed = platform::saveFile(path, layoutToJson(report)))
        throw Error(QStringLiteral("O layout não pôde ser gravado em \"%1\": %2").arg(path, failed->reason));
}

void layoutFromJson(Report& report, const QByteArray& json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError)
        throw Error(QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(erro.errorString()));
    if (!doc.isObject())
        throw Error(QStringLiteral("o arquivo não é um layout de relatório"));
    const Leitor l(doc.object(), QString());
    // A missing format reads as empty text and fails here, so any object without the tag is
    // refused before its contents are read.
    if (l.texto("format") != QLatin1String(Formato))
        throw Error(QStringLiteral("o arquivo não é um layout de relatório (\"format\" deve ser \"%1\")")
                        .arg(QLatin1String(Formato)));
    // A missing version reads as 0 and is refused; a non-number throws from numero.
    if (l.numero("version", 0) != Versao)
        throw Error(QStringLiteral("versão de layout não suportada (\"version\" deve ser %1)").arg(Versao));
    // Fills the given report in place: bands present in the file overwrite their settings, and
    // elements and groups are appended to what is there.
    leRelatorio(report, l);
}

void loadLayout(Report& report, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("O layout \"%1\" não pôde ser lido: %2").arg(path, f.errorString()));
    const QByteArray json = f.readAll();
    // Content errors are rethrown with the path in front, as the open error already carries it.
    try {
        layoutFromJson(report, json);
    } catch (const Error& e) {
        throw Error(QStringLiteral("O layout \"%1\" é inválido: %2").arg(path, e.message()));
    }
}

void adoptCode(Report& loaded, const Report& builtIn)
{
    // Sources, the main one included, are taken only where the loaded report has none under that
    // name.
    if (!loaded.mainSource())
        loaded.setMainSource(builtIn.mainSource());
    for (auto it = builtIn.sources().cbegin(); it != builtIn.sources().cend(); ++it)
        if (!loaded.source(it.key()))
            loaded.addSource(it.key(), it.value());
    // Each callback is copied only where the loaded report has none, so code set on the loaded
    // report wins.
    if (!loaded.beforePrint)
        loaded.beforePrint = builtIn.beforePrint;
    adotaBanda(loaded.titleBand(), builtIn.titleBand(), builtIn);
    adotaBanda(loaded.pageHeader(), builtIn.pageHeader(), builtIn);
    adotaBanda(loaded.detail(), builtIn.detail(), builtIn);
    adotaBanda(loaded.summary(), builtIn.summary(), builtIn);
    adotaBanda(loaded.pageFooter(), builtIn.pageFooter(), builtIn);
    auto& origem = const_cast<Report&>(builtIn);
    for (int i = 0; i < loaded.groupCount(); ++i) {
        Group& g = loaded.group(i);
        // Groups are matched by name; a group the built-in report lacks gets no band callbacks,
        // but its elements still adopt by name.
        const int nivel = origem.groupLevel(g.name);
        if (nivel < 0) {
            adotaElementos(g.header(), builtIn);
            adotaElementos(g.footer(), builtIn);
            continue;
        }
        adotaBanda(g.header(), origem.group(nivel).header(), builtIn);
        adotaBanda(g.footer(), origem.group(nivel).footer(), builtIn);
    }
}

} // namespace platform::report
