/*
 * Builds and lays out annex IV: one query lists each non-extra budget sheet with its names, and
 * grouped derived tables joined by sheet add its commitments and alterations; the layout then
 * groups those rows by power, organ, local and programme line, with totals. Each Condicao carries
 * an SQL fragment, and the pieces are combined with += and <<, so every helper's fragment lands at
 * the point where it is appended. The layout's fields read the query's column aliases (CATEC,
 * ORCAMENTARIO, TOTAL, MES and so on), so renaming one side means renaming the other.
 * Mensal_Anexo_IV passes the query and the layout together to imprimeConsulta.
 */
#include "statements/monthly/Mensal_Anexo_IV.h"

#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

namespace {

// The commitments of a sheet before the month (ANTES) and up to its end
// (VALOR), under the link filter of the commitments and the entity of the
// sheet. The engine evaluates the derived table once per sheet, reaching its
// commitments by the sheet's key; the date is compared on those rows only
// ("+ 0" keeps the date index out, which would read the whole period once per
// sheet).
Condicao empenhada(const ContextoImpressao& contexto)
{
    // :DATAINI and :DATAFIM are not bound here; consultaMensalAnexoIV binds both at its end
    // through datas(periodoMensal(...)).
    Condicao c;
    // ANTES has no ELSE, so a sheet with no commitment before the month gets NULL, and readers
    // wrap it in COALESCE. Example: 100 committed last month and 40 this month give ANTES 100,
    // VALOR 140 and, in the main query, MES 140 - 100 = 40.
    c.sql = QStringLiteral(" LEFT JOIN (SELECT E.FICHA, SUM(CASE WHEN E.DATAE < :DATAINI THEN E.VADEM END) AS ANTES, "
                           "SUM(E.VADEM) AS VALOR FROM DESPES E "
                           "INNER JOIN DESDIS D ON D.FICHA = E.FICHA WHERE E.DATAE + 0 <= :DATAFIM");
    // The monthly filter applies to the commitment rows (alias E), and the entity is read from the
    // sheet joined as D.
    c += filtroMensal(contexto, QStringLiteral("E"), QStringLiteral("D.EMPRESA"));
    // Grouping by sheet gives at most one row per sheet, so the LEFT JOIN never repeats a sheet
    // row; R is the alias that MES and REALIZADA read.
    c.sql += QStringLiteral(" GROUP BY E.FICHA) R ON R.FICHA = F.FICHA");
    return c;
}

// The alterations up to the month's end of the sheets with an allocation
// (`DOTAC` not zero) or of the special credits (`DOTAC` zero).
Condicao alteracoes(const ContextoImpressao& contexto, const QString& apelido, const QString& dotacao)
{
    // dotacao is pasted as raw SQL after COALESCE(D.DOTAC, 0), so it must be a whole comparison
    // such as "<> 0" or "= 0". apelido names the derived table, which lets the two calls join as
    // AD and CE in the same query.
    Condicao c;
    c.sql = QStringLiteral(" LEFT JOIN (SELECT L.FICHA, SUM(L.VALOR) AS VALOR FROM DESALD L "
                           "INNER JOIN DESDIS D ON D.FICHA = L.FICHA WHERE COALESCE(D.DOTAC, 0) ") +
            dotacao + QStringLiteral(" AND L.DTLAN <= :DATAFIM");
    // Only the entity narrows the alterations; the link filter used for the commitments is not
    // applied here.
    c += condicaoCodEmp(contexto, QStringLiteral(" AND D.EMPRESA"));
    // One row per sheet again, so both alteration joins keep the sheet rows unique.
    c.sql += QStringLiteral(" GROUP BY L.FICHA) ") + apelido + QStringLiteral(" ON ") + apelido +
             QStringLiteral(".FICHA = F.FICHA");
    return c;
}

} // namespace

QString nomeLinhaProgramatica(const QString& codigoAcao, const QString& nomeAcao, const QString& nomeProjAtiv)
{
    // Trimming first makes a blank or space-padded code count as empty: " 0000 " and "" both give
    // nomeProjAtiv, while "1023" gives nomeAcao.
    const QString codigo = codigoAcao.trimmed();
    return !codigo.isEmpty() && codigo != QLatin1String("0000") ? nomeAcao : nomeProjAtiv;
}

Consulta consultaMensalAnexoIV(const ContextoImpressao& contexto)
{
    // An empty result means no link was chosen; comVinculo records that, and it decides the shape
    // of the value columns and of the list limit.
    const Condicao vinculo = contexto.RETORNA_FILTRO(QStringLiteral("F"));
    // The fragment starts with " AND", so it can only follow an existing condition.
    const Condicao empresa = condicaoCodEmp(contexto, QStringLiteral(" AND F.EMPRESA"));
    const bool comVinculo = !vinculo.isEmpty();

    // Under a link filter the authorisation belongs to the sheets that carry
    // the link; a sheet listed only through its commitments shows none of it
    // and its difference is minus what was committed.
    const auto autorizada = [&](const QString& expressao) {
        Condicao c;
        if (!comVinculo) {
            c.sql = expressao;
            return c;
        }
        // The link fragment is appended after a condition, as it is after F.FICHA > 0 below, so "1
        // = 1" gives it one to follow inside the CASE test.
        c.sql = QStringLiteral("CASE WHEN 1 = 1");
        c += vinculo;
        // The zero is cast so that both CASE branches have the type NUMERIC(15,2).
        c.sql += QStringLiteral(" THEN ") + expressao + QStringLiteral(" ELSE CAST(0 AS NUMERIC(15,2)) END");
        return c;
    };
    // Example: DOTAC 1000 with alterations AD 200 gives ORCAMENTARIO 1200. With no special credit,
    // CRED_ESP is 0 and TOTAL is 1200.
    const QString orcamentario = QStringLiteral("CAST(COALESCE(F.DOTAC, 0) + COALESCE(AD.VALOR, 0) AS NUMERIC(15,2))");
    const QString credEsp = QStringLiteral("CAST(COALESCE(CE.VALOR, 0) AS NUMERIC(15,2))");
    const QString total = QStringLiteral("CAST(COALESCE(F.DOTAC, 0) + COALESCE(AD.VALOR, 0) + COALESCE(CE.VALOR, 0) "
                                         "AS NUMERIC(15,2))");
    const QString realizada = QStringLiteral("CAST(COALESCE(R.VALOR, 0) AS NUMERIC(15,2))");

    Consulta c;
    // LINHA uses COALESCE on ACAO because || with NULL yields NULL, which would merge every
    // action-less line into one null key. DIFERENCA is worked out in SQL: with TOTAL 1200 and
    // REALIZADA 140 it is 1060, and for a sheet outside the link it is 0 - 140 = -140.
    c << QStringLiteral("SELECT F.PODER, P.NOME AS NPODER, F.ORGAO, O.NORGAO, F.CODLO, U.NOME AS UNIDADE, "
                        "F.CFPRO, F.CFPRO || '/' || COALESCE(F.ACAO, '') AS LINHA, F.ACAO AS CODACAO, "
                        "A.NOME AS NOMEACAO, PA.NOMEPROJATIV AS PROJATIV, F.CATEC, T.NOME AS CATEGORIA, F.FICHA, "
                        "CAST(COALESCE(F.DOTAC, 0) AS NUMERIC(15,2)) AS DOTAC, ")
      << autorizada(orcamentario) << QStringLiteral(" AS ORCAMENTARIO, ") << autorizada(credEsp)
      << QStringLiteral(" AS CRED_ESP, ") << autorizada(total) << QStringLiteral(" AS TOTAL, ")
      << QStringLiteral("CAST(COALESCE(R.VALOR, 0) - COALESCE(R.ANTES, 0) AS NUMERIC(15,2)) AS MES, ") << realizada
      << QStringLiteral(" AS REALIZADA, ") << autorizada(total) << QStringLiteral(" - ") << realizada
      << QStringLiteral(" AS DIFERENCA FROM DESDIS F "
                        "LEFT JOIN TABPODER P ON P.PODER = F.PODER "
                        "LEFT JOIN TABORGAO O ON O.PODER = F.PODER AND O.ORGAO = F.ORGAO "
                        "LEFT JOIN TABUNIDADE U ON U.PODER = F.PODER AND U.ORGAO = F.ORGAO AND U.CODUNI = F.UNIDADE "
                        "LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = F.PROJATIV "
                        "LEFT JOIN TABACAO A ON A.ACAO = F.ACAO "
                        "LEFT JOIN TABCATEC T ON T.CATEC = F.CATEC")
      << empenhada(contexto)
      << alteracoes(contexto, QStringLiteral("AD"), QStringLiteral("<> 0"))
      << alteracoes(contexto, QStringLiteral("CE"), QStringLiteral("= 0")) << QStringLiteral(" WHERE F.EXTRA = 'N'");
    // A link or an entity limits the list to the sheets with commitments under
    // it and to the sheets that carry the link themselves.
    const Condicao comprometidas = [&] {
        // The filter is built for the name DESPES because the subquery below reads that table
        // without an alias.
        Condicao f1 = contexto.RETORNA_FILTRO(QStringLiteral("DESPES"));
        f1 += empresa;
        return f1;
    }();
    // With neither a link nor an entity, no limit is added, and every non-extra sheet is listed,
    // even one with no commitment.
    if (!comprometidas.isEmpty()) {
        Condicao limite;
        // VADEM <> 0 keeps sheets whose only commitments are zero out of the first branch.
        limite.sql = QStringLiteral(" AND (F.FICHA IN (SELECT DISTINCT FICHA FROM DESPES WHERE VADEM <> 0");
        limite += comprometidas;
        // Without a link, this branch is just F.FICHA > 0, so only the entity condition appended
        // after the parenthesis narrows the list.
        limite.sql += QStringLiteral(") OR (F.FICHA > 0");
        if (comVinculo) {
            limite += vinculo;
            limite += empresa;
        }
        limite.sql += QStringLiteral("))");
        // The entity is appended outside the OR as well, so it also limits the sheets reached
        // through their commitments.
        c << limite << empresa;
    }
    // The groups break whenever the value changes, so this order must follow their nesting: power,
    // organ, local, then CFPRO and ACAO, which make up LINHA.
    c << QStringLiteral(" ORDER BY F.PODER, F.ORGAO, F.CODLO, F.CFPRO, F.ACAO, F.CATEC, F.FICHA")
      << datas(periodoMensal(contexto));
    return c;
}

void layoutMensalAnexoIV(platform::report::Report& report, const ContextoImpressao& contexto,
                         const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - ANEXO IV - COMPARATIVO DA DESPESA AUTORIZADA COM A REALIZADA");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Landscape);
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    // v is the width of each of the six value columns, and the title column takes what is left: on
    // a width of 260 that is 260 - 22 - 156 = 82.
    const double v = 26.0;
    const TabelaColunas tabela({
        {QStringLiteral("Código"), QStringLiteral("CATEC"), 22.0, HAlign::Left, {}},
        {QStringLiteral("Título"),
         QStringLiteral("CATEGORIA"),
         frame.largura() - 22.0 - 6 * v,
         HAlign::Left,
         {},
         false,
         true},
        {QStringLiteral("Orçamentário e\nSuplementares"), QStringLiteral("ORCAMENTARIO"), v, HAlign::Right, valor,
         true},
        {QStringLiteral("Especiais e\nExtraorçamentário"), QStringLiteral("CRED_ESP"), v, HAlign::Right, valor, true},
        {QStringLiteral("Total"), QStringLiteral("TOTAL"), v, HAlign::Right, valor, true},
        {QStringLiteral("No Mês"), QStringLiteral("MES"), v, HAlign::Right, valor, true},
        {QStringLiteral("Realizada"), QStringLiteral("REALIZADA"), v, HAlign::Right, valor, true},
        {QStringLiteral("Diferença"), QStringLiteral("DIFERENCA"), v, HAlign::Right, valor, true},
    });
    // The titles are 8 high and begin at the frame's title top; the header is then closed with the
    // same height.
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), 8.0);
    frame.fechaCabecalho(8.0);

    // Each group's heading: its code and its name.
    const auto cabecalho = [&](platform::report::Group& g, const QString& codigo, const QString& nome) {
        platform::report::Band& b = g.header();
        b.height = 5.0;
        auto& c = b.addField(QRectF(0.0, 0.5, 26.0, 4.0), FieldRef(codigo));
        c.name = QStringLiteral("Grupo") + codigo;
        c.font = fontes::total();
        auto& n = b.addField(QRectF(27.0, 0.5, frame.largura() - 27.0, 4.0), FieldRef(nome));
        n.name = QStringLiteral("Grupo") + nome;
        n.font = fontes::total();
        return &n;
    };
    // totais receives the group's name as its last argument, so these totals belong to that
    // group's footer.
    const auto rodape = [&](platform::report::Group& g, const QString& rotulo, const QString& nome) {
        platform::report::Band& pe = g.footer();
        pe.height = 5.5;
        tabela.totais(pe, 0.5, 4.5, rotulo, nome);
    };
    // The groups follow the query's sort order. The power footer's label is given as "Total
    // Orgão", and the organ group gets no footer, so no totals are printed per organ.
    platform::report::Group& poder = report.addGroup(QStringLiteral("PODER"), FieldRef(QStringLiteral("PODER")));
    cabecalho(poder, QStringLiteral("PODER"), QStringLiteral("NPODER"));
    rodape(poder, QStringLiteral("Total Orgão"), QStringLiteral("PODER"));
    platform::report::Group& orgao = report.addGroup(QStringLiteral("ORGAO"), FieldRef(QStringLiteral("ORGAO")));
    cabecalho(orgao, QStringLiteral("ORGAO"), QStringLiteral("NORGAO"));
    platform::report::Group& local = report.addGroup(QStringLiteral("CODLO"), FieldRef(QStringLiteral("CODLO")));
    cabecalho(local, QStringLiteral("CODLO"), QStringLiteral("UNIDADE"));
    rodape(local, QStringLiteral("Total Local"), QStringLiteral("CODLO"));
    // The group breaks on LINHA (CFPRO/ACAO), so two sheets with the same CFPRO but different
    // actions start separate groups, while the heading still shows CFPRO.
    platform::report::Group& linha = report.addGroup(QStringLiteral("cfpro"), FieldRef(QStringLiteral("LINHA")));
    auto* nomeLinha = cabecalho(linha, QStringLiteral("CFPRO"), QStringLiteral("PROJATIV"));
    nomeLinha->name = QStringLiteral("NomeLinha");
    // At print time the PROJATIV text is replaced with the action's name or the project's name,
    // chosen from the current row's CODACAO, NOMEACAO and PROJATIV.
    nomeLinha->beforePrint = [](platform::report::PrintContext& ctx) {
        ctx.text = nomeLinhaProgramatica(ctx.value(QStringLiteral("CODACAO")).toString(),
                                         ctx.value(QStringLiteral("NOMEACAO")).toString(),
                                         ctx.value(QStringLiteral("PROJATIV")).toString());
    };
    rodape(linha, QStringLiteral("Total Funcional (Projeto/Atividade)"), QStringLiteral("cfpro"));

    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    brancoQuandoZero(report, {QStringLiteral("ORCAMENTARIO"), QStringLiteral("CRED_ESP"), QStringLiteral("TOTAL"),
                              QStringLiteral("MES"), QStringLiteral("REALIZADA"), QStringLiteral("DIFERENCA")});
    // The summary totals are labelled "Total Orçamentário" and are not tied to any group.
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("Total Orçamentário"));
    // The summary leaves the month's column out.
    if (auto* mes = report.find<platform::report::TextElement>(QStringLiteral("TotalMES")))
        mes->visible = false;
    frame.fechaResumo(6.0);
}

void Mensal_Anexo_IV(const ContextoImpressao& contexto, StatementHost& host)
{
    // The query is built before the layout runs, and the layout lambda captures contexto by
    // reference for the length of this call.
    imprimeConsulta(contexto, host, consultaMensalAnexoIV(contexto),
                    [&](platform::report::Report& r, const FontesMoldura& f) { layoutMensalAnexoIV(r, contexto, f); });
}

} // namespace statements
