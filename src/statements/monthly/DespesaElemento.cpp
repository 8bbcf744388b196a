/*
 * Builds the monthly expenditure-by-classification statement. One query over the commitments'
 * situation at the month's end sums what was committed, settled and paid, plus the two
 * still-to-pay amounts, for each full classification code, filtered by link and entity through
 * condicaoVinculo. fonte() turns those rows into a memory table and adds the composite keys KGRUPO
 * and KMODALIDADE. layoutDespesaElemento breaks on those keys in four nested groups, printing only
 * the group headings with their sums, and ends with a grand total. Mensal_DespElem hands the build
 * and the layout to imprimeDados.
 */
#include "statements/monthly/DespesaElemento.h"

#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"


namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

namespace {

// The link condition of both queries: the group and, with it, the code; a
// code typed without a group is ignored. Then the entity.
Condicao condicaoVinculo(const ContextoImpressao& contexto, const QString& procedimento, const QString& ficha)
{
    // Each parameter is appended together with the SQL text that names it, so the condition's text
    // and its bound values always stay in step. `procedimento` is the alias whose VINGRUPO and
    // VINCODIGO are tested; `ficha` is the alias whose EMPRESA takes the entity condition.
    Condicao c;
    if (!contexto.EdVingrupo.isEmpty()) {
        c.sql = QStringLiteral(" AND ") + procedimento + QStringLiteral(".VINGRUPO = :VINGRUPO");
        c.valores.append({QStringLiteral("VINGRUPO"), contexto.EdVingrupo});
        if (!contexto.EdVinCodigo.isEmpty()) {
            c.sql += QStringLiteral(" AND ") + procedimento + QStringLiteral(".VINCODIGO = :VINCODIGO");
            c.valores.append({QStringLiteral("VINCODIGO"), contexto.EdVinCodigo});
        }
    }
    // condicaoCodEmp is consulted whether or not a group was typed.
    c += condicaoCodEmp(contexto, QStringLiteral(" AND ") + ficha + QStringLiteral(".EMPRESA"));
    return c;
}

// The classification's full code as the classification table keys it; a
// sheet without a breakdown counts under "00" rather than dropping out of the
// totals.
QString codigoCompleto(const QString& alias)
{
    // Builds an SQL expression, not a value. For alias X with category 3, group 1, modality 90,
    // element 11 and a null breakdown, a row yields '3.1.90.11.00', which the INNER JOIN matches
    // against TABCATEC.CATEC; because that join is inner, a sheet whose code has no TABCATEC row
    // drops out of the result.
    return alias + QStringLiteral(".CATEGORIA || '.' || ") + alias + QStringLiteral(".GRUPO || '.' || ") + alias +
           QStringLiteral(".MODALIDADE || '.' || ") + alias + QStringLiteral(".ELEMENTO || '.' || COALESCE(") + alias +
           QStringLiteral(".DESDOBRO, '00')");
}

} // namespace

DespesaElemento montaDespesaElemento(platform::DataProvider& provider, const ContextoImpressao& contexto)
{
    // Only the month's end is bound; CALCULA_SITUACAO receives no start date.
    Condicao fim;
    fim.valores = {{QStringLiteral("DATAFIM"), periodoMensal(contexto).fim}};
    ConsultaBalanco q(provider);

    Consulta situacao;
    // GROUP BY 1 to 11 names every non-aggregate column, so each full code with its names gives
    // one row. Still-to-pay example: a commitment of 100 with 80 settled and 50 paid adds 30 to
    // LIQAPAGAR and 20 to NLIQAPAGAR, while one with VADEM equal to VAPAG adds to neither.
    situacao << QStringLiteral("SELECT X.CATEGORIA AS CODCATEGORIA, X.GRUPO AS CODGRUPO, X.MODALIDADE AS CODMODALIDADE, "
                               "X.ELEMENTO AS CODELEMENTO, COALESCE(X.DESDOBRO, '00') AS CODDESDOBRO, "
                               "A.CATEC AS CODCATEC, "
                               "A.NOME AS CATEC, B.NOME AS CATEGORIA, C.NOME AS GRUPO, D.NOME AS MODALIDADE, "
                               "E.NOME AS ELEMENTO, SUM(X.VADEM) AS VEMP, SUM(X.VALIQ) AS VLIQ, SUM(X.VAPAG) AS VAPG, "
                               // What is still to pay of the classification's
                               // commitments (those whose commitment and payment
                               // differ), from the same pass.
                               "SUM(CASE WHEN X.VADEM <> X.VAPAG THEN X.VALIQ - X.VAPAG END) AS LIQAPAGAR, "
                               "SUM(CASE WHEN X.VADEM <> X.VAPAG THEN X.VADEM - X.VALIQ END) AS NLIQAPAGAR "
                               "FROM CALCULA_SITUACAO(:DATAFIM) X "
                               "INNER JOIN TABCATEC A ON A.CATEC = ") +
                    codigoCompleto(QStringLiteral("X")) +
                    QStringLiteral(" INNER JOIN TABCATEGORIA B ON B.CATEGORIA = X.CATEGORIA "
                                   "INNER JOIN TABGRUPO C ON C.GRUPO = X.GRUPO "
                                   "INNER JOIN TABMODALIDADE D ON D.MODALIDADE = X.MODALIDADE "
                                   "INNER JOIN TABELEMENTO E ON E.ELEMENTO = X.ELEMENTO "
                                   "INNER JOIN DESDIS F ON F.FICHA = X.FICHA WHERE 1 = 1")
             << condicaoVinculo(contexto, QStringLiteral("X"), QStringLiteral("F"))
             << QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
                               // The report's groups need the rows in the order of the code parts.
                               "ORDER BY 1, 2, 3, 4, 5")
             << fim;
    q.abre(situacao);
    DespesaElemento d;
    // Each result row becomes one LinhaDespesaElemento, keeping the ORDER BY sequence that the
    // report's group breaks depend on.
    for (; !q.eof(); q.next()) {
        LinhaDespesaElemento l;
        l.CODCATEGORIA = q.texto("CODCATEGORIA");
        l.CODGRUPO = q.texto("CODGRUPO");
        l.CODMODALIDADE = q.texto("CODMODALIDADE");
        l.CODELEMENTO = q.texto("CODELEMENTO");
        l.CODDESDOBRO = q.texto("CODDESDOBRO");
        l.CODCATEC = q.texto("CODCATEC");
        l.CATEC = q.texto("CATEC");
        l.CATEGORIA = q.texto("CATEGORIA");
        l.GRUPO = q.texto("GRUPO");
        l.MODALIDADE = q.texto("MODALIDADE");
        l.ELEMENTO = q.texto("ELEMENTO");
        l.VEMP = q.valor("VEMP");
        l.VLIQ = q.valor("VLIQ");
        l.VAPG = q.valor("VAPG");
        l.LIQAPAGAR = q.valor("LIQAPAGAR");
        l.NLIQAPAGAR = q.valor("NLIQAPAGAR");
        d.linhas.push_back(std::move(l));
    }
    return d;
}

// The values appended below must follow this column list's order. Category 3, group 1 and modality
// 90 give KGRUPO '3.1' and KMODALIDADE '3.1.90', so a modality code repeated under another group
// still breaks as a new group. The element and breakdown codes are not copied, since CODCATEC
// already carries them.
std::unique_ptr<platform::report::MemoryTable> DespesaElemento::fonte() const
{
    auto t = std::make_unique<platform::report::MemoryTable>(QStringList{
        QStringLiteral("CODCATEGORIA"), QStringLiteral("KGRUPO"), QStringLiteral("KMODALIDADE"),
        QStringLiteral("CODCATEC"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"), QStringLiteral("MODALIDADE"),
        QStringLiteral("CATEC"), QStringLiteral("VEMP"), QStringLiteral("VLIQ"), QStringLiteral("LIQAPAGAR"),
        QStringLiteral("NLIQAPAGAR"), QStringLiteral("VAPG")});
    for (const LinhaDespesaElemento& l : linhas) {
        const QString grupo = l.CODCATEGORIA + u'.' + l.CODGRUPO;
        t->appendRow({l.CODCATEGORIA, grupo, grupo + u'.' + l.CODMODALIDADE, l.CODCATEC, l.CATEGORIA, l.GRUPO,
                      l.MODALIDADE, l.CATEC, QVariant::fromValue(l.VEMP), QVariant::fromValue(l.VLIQ),
                      QVariant::fromValue(l.LIQAPAGAR), QVariant::fromValue(l.NLIQAPAGAR),
                      QVariant::fromValue(l.VAPG)});
    }
    // Leaves the table's cursor on its first row before the report takes it over.
    t->first();
    return t;
}

// Mirrors condicaoVinculo: a code typed without a group gives no subtitle, just as it filters
// nothing.
QStringList subtitulosVinculo(const ContextoImpressao& contexto)
{
    QStringList t;
    if (contexto.EdVingrupo.isEmpty())
        return t;
    t << QStringLiteral("GRUPO : ") + contexto.EdVingrupo + QStringLiteral(" - ") + contexto.LGRUPO;
    if (!contexto.EdVinCodigo.isEmpty())
        t << QStringLiteral("CODIGO : ") + contexto.EdVinCodigo + QStringLiteral(" - ") + contexto.LCODIGO;
    return t;
}

void layoutDespesaElemento(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - DESPESA POR ELEMENTO CONSOLIDADO");
    o.outrosTitulos = subtitulosVinculo(contexto);
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.sombreamento = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    const double v = 22.0;
    const double codigo = 22.0;
    // The description column takes whatever width is left after the 22-wide code column and five
    // 22-wide amount columns; for example, a frame width of 190 leaves 190 - 22 - 110 = 58.
    const TabelaColunas tabela({
        {QStringLiteral("Código"), QStringLiteral("CODCATEC"), codigo, HAlign::Left, {}},
        {QStringLiteral("Descrição"), QStringLiteral("CATEC"), frame.largura() - codigo - 5 * v, HAlign::Left, {}},
        {QStringLiteral("Empenhada"), QStringLiteral("VEMP"), v, HAlign::Right, valor, true},
        {QStringLiteral("Liquidada"), QStringLiteral("VLIQ"), v, HAlign::Right, valor, true},
        {QStringLiteral("Liq. à Pagar"), QStringLiteral("LIQAPAGAR"), v, HAlign::Right, valor, true},
        {QStringLiteral("Não Liq. à Pagar"), QStringLiteral("NLIQAPAGAR"), v, HAlign::Right, valor, true},
        {QStringLiteral("Paga"), QStringLiteral("VAPG"), v, HAlign::Right, valor, true},
    });
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 7.0);
    frame.fechaCabecalho(7.0);

    // Four nested groups, each one line: its code, its name and the five sums
    // over its rows, printed ahead of them; the rows themselves do not print.
    struct Nivel
    {
        const char* grupo;
        const char* nome;
    };
    // Each level's name is indented 2 more than its parent's: 0, 2, 4 and 6 for category, group,
    // modality and classification.
    double recuo = 0.0;
    for (const Nivel& n : {Nivel{"CODCATEGORIA", "CATEGORIA"}, Nivel{"KGRUPO", "GRUPO"},
                           Nivel{"KMODALIDADE", "MODALIDADE"}, Nivel{"CODCATEC", "CATEC"}}) {
        const QString grupo = QString::fromLatin1(n.grupo);
        // Groups are added outermost first, so category encloses group, group encloses modality,
        // and modality encloses the classification code.
        platform::report::Group& g = report.addGroup(grupo, FieldRef(grupo));
        platform::report::Band& cabeca = g.header();
        cabeca.height = 4.0;
        // The innermost level stands in for the hidden detail rows, so it takes the detail font;
        // the three outer levels use the total font.
        const bool ultimo = grupo == u"CODCATEC";
        auto& cod = cabeca.addField(QRectF(0.5, 0.3, codigo - 1.0, 3.5), FieldRef(grupo));
        cod.name = QStringLiteral("Codigo") + grupo;
        cod.font = ultimo ? fontes::detalhe() : fontes::total();
        auto& nome = cabeca.addField(QRectF(tabela.esquerdaDe(1) + 0.5 + recuo, 0.3,
                                            tabela.colunas()[1].largura - 1.0 - recuo, 3.5),
                                     FieldRef(QString::fromLatin1(n.nome)));
        nome.name = QStringLiteral("Nome") + grupo;
        nome.font = cod.font;
        // Columns from index 2 on are the five amounts. Each sum is scoped to this group, so it
        // resets at the group's break, and its name carries the group key so that fields stay
        // distinct across the four heading bands.
        for (size_t i = 2; i < tabela.colunas().size(); ++i) {
            const Coluna& c = tabela.colunas()[i];
            auto& t = cabeca.addSum(QRectF(tabela.esquerdaDe(i) + 0.5, 0.3, c.largura - 1.0, 3.5), FieldRef(c.campo),
                                    c.formato, grupo);
            t.aggregate.type = platform::report::SumType::Money;
            t.name = QStringLiteral("Total") + c.campo + u'_' + grupo;
            t.font = cod.font;
            t.align = HAlign::Right;
        }
        recuo += 2.0;
    }
    // The rows print nothing themselves: with one row per classification code, the CODCATEC
    // heading already shows each row's amounts.
    report.detail().height = 0.0;
    report.detail().visible = false;

    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("TOTAL: "));
    frame.fechaResumo(6.0);
}

void Mensal_DespElem(const ContextoImpressao& contexto, StatementHost& host)
{
    // The data lambda turns the build into the main data source, and the layout lambda only adds
    // bands; both read the same `contexto`.
    imprimeDados(
        contexto, host,
        [&](platform::DataProvider& provider) {
            return std::unique_ptr<platform::report::DataSource>(montaDespesaElemento(provider, contexto).fonte());
        },
        [&](platform::report::Report& r, const FontesMoldura& f) { layoutDespesaElemento(r, contexto, f); });
}

} // namespace statements
