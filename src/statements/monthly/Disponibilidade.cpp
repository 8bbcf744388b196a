/*
 * Builds the monthly cash-availability statement per link code. One query sums, for each link
 * group and code, what was committed, settled and paid up to the month's end, along with the
 * cash-book balance of the code's accounts. A second query lists each account of the six cash
 * kinds with its balance. Both results become memory tables keyed by 'group/code': the codes drive
 * the main report, grouped by link group and code, and the accounts feed a child subreport under
 * each code, grouped by kind. A code whose cash falls short of what it still has to pay gets a
 * marker, which the page footer explains.
 */
#include "statements/monthly/Disponibilidade.h"

#include "platform/data/ClientDataSet.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/report/SubReportElement.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::Currency;
using platform::report::FieldRef;
using platform::report::HAlign;

const std::vector<TipoConta>& tiposConta()
{
    // Built once on first use and shared by both halves of the build: its prefixes become the SQL
    // CASE that sorts an account into a kind, and its titles label that kind. The six prefixes are
    // distinct four-character codes, none a prefix of another, so an account matches at most one.
    static const std::vector<TipoConta> tipos{
        {"3111", "TESOURARIA"},
        {"3112", "BANCOS, CONTA MOVIMENTO"},
        {"3113", "BANCOS, CONTA ESPECIAL"},
        {"3114", "APLICAÇÕES FINANCEIRAS"},
        {"3115", "OUTRAS DISPONIBILIDADES"},
        {"3121", "BANCOS, CONTA VINCULADA"},
    };
    return tipos;
}

namespace {

QString chave(const QString& grupo, const QString& codigo)
{
    // Links a code's row to its accounts in the subreport. Group '01' with code '100' gives
    // '01/100'; the separator keeps group '0' with code '1100' ('0/1100') apart from it.
    return grupo + u'/' + codigo;
}

Condicao dataFim(const QDate& fim)
{
    // A condition with no SQL text, used only to bind DATAFIM at the end of a query.
    Condicao c;
    c.valores = {{QStringLiteral("DATAFIM"), fim}};
    return c;
}

} // namespace

std::unique_ptr<platform::report::MemoryTable> Disponibilidade::fonteCodigos() const
{
    auto t = std::make_unique<platform::report::MemoryTable>(QStringList{
        QStringLiteral("CHAVE"), QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPONOME"), QStringLiteral("VINCODIGO"),
        QStringLiteral("VINCODIGONOME"), QStringLiteral("EMP"), QStringLiteral("VALIQ"), QStringLiteral("VAPAG"),
        QStringLiteral("APAGAR"), QStringLiteral("APAGARLIQ"), QStringLiteral("SALDO")});
    // APAGAR and APAGARLIQ are not stored in the line; they come from its methods as each row is
    // appended. The values must follow the column list's order.
    for (const LinhaDisponibilidade& l : codigos)
        t->appendRow({chave(l.VINGRUPO, l.VINCODIGO), l.VINGRUPO, l.VINGRUPONOME, l.VINCODIGO, l.VINCODIGONOME,
                      QVariant::fromValue(l.EMP), QVariant::fromValue(l.VALIQ), QVariant::fromValue(l.VAPAG),
                      QVariant::fromValue(l.APAGAR()), QVariant::fromValue(l.APAGARLIQ()),
                      QVariant::fromValue(l.SALDO)});
    t->first();
    return t;
}

std::unique_ptr<platform::report::MemoryTable> Disponibilidade::fonteContas() const
{
    auto t = std::make_unique<platform::report::MemoryTable>(
        QStringList{QStringLiteral("CHAVE"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                    QStringLiteral("COD"), QStringLiteral("TIT"), QStringLiteral("BANCO"), QStringLiteral("CONTA"),
                    QStringLiteral("RECUR"), QStringLiteral("SALDO")});
    // Each account gets the same key as its code, which is how the child subreport finds it.
    for (const ContaDisponivel& c : contas)
        t->appendRow({chave(c.VINGRUPO, c.VINCODIGO), c.VINGRUPO, c.VINCODIGO, c.COD, c.TIT, c.BANCO, c.CONTA, c.RECUR,
                      QVariant::fromValue(c.SALDO)});
    t->first();
    return t;
}

Disponibilidade montaDisponibilidade(platform::DataProvider& provider, const ContextoImpressao& contexto)
{
    const Periodo periodo = periodoMensal(contexto);
    // Two forms of the entity condition: the expense branches test the sheet's entity (DESDIS),
    // and the cash-book branches test the account's (DESCON).
    const Condicao despesa = condicaoCodEmp(contexto, QStringLiteral(" AND DESDIS.EMPRESA"));
    const Condicao contas = condicaoCodEmp(contexto, QStringLiteral(" AND DESCON.EMPRESA"));
    ConsultaBalanco q(provider);
    Disponibilidade d;

    // Every link code with its four sums: one pass over the commitments,
    // settlements and payments up to the month's end and the cash book,
    // grouped by link, then joined to the codes by key. (A code with none of
    // them would print nothing.)
    const QString nada = QStringLiteral("CAST(NULL AS NUMERIC(15,2))");
    // The first branch casts its NULLs to NUMERIC(15,2) so the union's value columns get a
    // declared numeric type, and every branch then fills only its own column. SUM skips NULLs, so
    // a code with 1000 committed, 800 settled, 600 paid and cash lines of credit 500 and debit 200
    // ends with EMP 1000, VALIQ 800, VAPAG 600 and SALDO 300.
    Consulta c;
    // The settlement branch reaches its link through the commitment it settles (PKEMP). The three
    // expense branches keep only sheets with EXTRA = 'N'; the cash-book branch takes every line up
    // to the date. After summing, the INNER JOIN keeps only pairs with a VINCODIGO row, while the
    // LEFT JOIN keeps a code whose group has no VINGRUPO row, leaving its group name unfilled.
    c << QStringLiteral("SELECT V.VINGRUPO, G.VINGRUPONOME, V.VINCODIGO, V.VINCODIGONOME, S.EMP, S.VALIQ, S.VAPAG, "
                        "S.SALDO FROM (SELECT X.VINGRUPO, X.VINCODIGO, SUM(X.EMP) AS EMP, SUM(X.VALIQ) AS VALIQ, "
                        "SUM(X.VAPAG) AS VAPAG, SUM(X.SALDO) AS SALDO FROM ("
                        "SELECT D.VINGRUPO, D.VINCODIGO, D.VADEM AS EMP, ") +
             nada + QStringLiteral(" AS VALIQ, ") + nada + QStringLiteral(" AS VAPAG, ") + nada +
             QStringLiteral(" AS SALDO FROM DESPES D "
                            "INNER JOIN DESDIS ON DESDIS.FICHA = D.FICHA WHERE DESDIS.EXTRA = 'N' "
                            "AND D.DATAE <= :DATAFIM")
      << despesa
      << QStringLiteral(" UNION ALL SELECT X.VINGRUPO, X.VINCODIGO, NULL, D.VADEM, NULL, NULL FROM VIEWLIQ D "
                        "INNER JOIN DESPES X ON X.PKEMP = D.PKEMP INNER JOIN DESDIS ON DESDIS.FICHA = X.FICHA "
                        "WHERE DESDIS.EXTRA = 'N' AND D.DATAE <= :DATAFIM")
      << despesa
      << QStringLiteral(" UNION ALL SELECT D.VINGRUPO, D.VINCODIGO, NULL, NULL, D.VAPAG, NULL FROM VIEWVAPAG D "
                        "INNER JOIN DESDIS ON DESDIS.FICHA = D.FICHA WHERE DESDIS.EXTRA = 'N' "
                        "AND D.DTPAG <= :DATAFIM")
      << despesa
      << QStringLiteral(" UNION ALL SELECT DESCON.VINGRUPO, DESCON.VINCODIGO, NULL, NULL, NULL, "
                        "COALESCE(D.CREDI, 0) - COALESCE(D.DEBIT, 0) FROM ORDCAI D "
                        "INNER JOIN DESCON ON DESCON.CONTA = D.CONTA WHERE D.DTLAN <= :DATAFIM")
      << contas
      << QStringLiteral(") X GROUP BY X.VINGRUPO, X.VINCODIGO) S "
                        "INNER JOIN VINCODIGO V ON V.VINGRUPO = S.VINGRUPO AND V.VINCODIGO = S.VINCODIGO "
                        "LEFT JOIN VINGRUPO G ON G.VINGRUPO = V.VINGRUPO WHERE 1 = 1")
      << contexto.RETORNA_FILTRO(QStringLiteral("V")) << QStringLiteral(" ORDER BY V.VINGRUPO, V.VINCODIGO")
      << dataFim(periodo.fim);
    q.abre(c);
    for (; !q.eof(); q.next()) {
        LinhaDisponibilidade l;
        l.VINGRUPO = q.texto("VINGRUPO");
        l.VINGRUPONOME = q.texto("VINGRUPONOME");
        l.VINCODIGO = q.texto("VINCODIGO");
        l.VINCODIGONOME = q.texto("VINCODIGONOME");
        l.EMP = q.valor("EMP");
        l.VALIQ = q.valor("VALIQ");
        l.VAPAG = q.valor("VAPAG");
        l.SALDO = q.valor("SALDO");
        // A code that committed nothing and holds no cash does not print.
        if (l.EMP.isZero() && l.SALDO.isZero())
            continue;
        d.codigos.push_back(std::move(l));
    }

    // The accounts of the six kinds, each balanced up to the month's end. A
    // cash account without a bank still prints.
    QString tipo = QStringLiteral("CASE");
    // Builds, for example, CASE WHEN DESCON.BALCO LIKE '3111%' THEN '3111' … END. An account under
    // none of the six prefixes gets NULL and is dropped by the outer WHERE Y.COD IS NOT NULL.
    for (const TipoConta& t : tiposConta())
        tipo += QStringLiteral(" WHEN DESCON.BALCO LIKE '%1%' THEN '%1'").arg(QString::fromLatin1(t.cod));
    tipo += QStringLiteral(" END");
    // Balances are summed per link, kind, bank, account and resource, and zero balances are kept.
    // The ORDER BY keeps each code's accounts together and, within them, each kind together, which
    // the child's COD group needs.
    Consulta a;
    a << QStringLiteral("SELECT Y.VINGRUPO, Y.VINCODIGO, Y.COD, Y.BANCO, Y.CONTA, Y.RECUR, SUM(Y.VALOR) AS SALDO "
                        "FROM (SELECT DESCON.VINGRUPO, DESCON.VINCODIGO, ") +
             tipo +
             QStringLiteral(" AS COD, BANCOS.NOME AS BANCO, DESCON.CONTA, DESCON.RECUR, "
                            "COALESCE(D.CREDI, 0) - COALESCE(D.DEBIT, 0) AS VALOR FROM ORDCAI D "
                            "INNER JOIN DESCON ON DESCON.CONTA = D.CONTA "
                            "LEFT JOIN BANCOS ON BANCOS.BANCO = DESCON.BANCO WHERE D.DTLAN <= :DATAFIM")
      << contas
      << QStringLiteral(") Y WHERE Y.COD IS NOT NULL GROUP BY Y.VINGRUPO, Y.VINCODIGO, Y.COD, Y.BANCO, Y.CONTA, Y.RECUR "
                        "ORDER BY Y.VINGRUPO, Y.VINCODIGO, Y.COD, Y.CONTA")
      << dataFim(periodo.fim);
    q.abre(a);
    for (; !q.eof(); q.next()) {
        ContaDisponivel k;
        k.VINGRUPO = q.texto("VINGRUPO");
        k.VINCODIGO = q.texto("VINCODIGO");
        k.COD = q.texto("COD");
        // COD came out of the CASE built from this same table, so the loop always finds exactly
        // one title.
        for (const TipoConta& t : tiposConta())
            if (k.COD == QLatin1String(t.cod))
                k.TIT = QString::fromUtf8(t.tit);
        k.BANCO = q.texto("BANCO");
        k.CONTA = q.texto("CONTA");
        k.RECUR = q.texto("RECUR");
        k.SALDO = q.valor("SALDO");
        d.contas.push_back(std::move(k));
    }
    return d;
}

namespace {

// The columns of the link codes; the account lines use the same edges.
std::vector<Coluna> colunasCodigos(double largura)
{
    const QString valor = QString::fromLatin1(FormatoValor);
    const double v = 25.0;
    // Ten columns: three fixed ones of 13, 42 and 17 (72 in all), the code's name taking the rest,
    // and six amounts of 25. For example, a width of 260 leaves 260 - 72 - 150 = 38 for the name.
    // The amounts start at index 4, which cabecaGrupo, faixasContas and the summary rely on.
    return {{QStringLiteral("GRUPO"), QStringLiteral("VINGRUPO"), 13.0, HAlign::Left, {}},
            {QStringLiteral("NOME GRUPO"), QStringLiteral("VINGRUPONOME"), 42.0, HAlign::Left, {}},
            {QStringLiteral("CÓDIGO"), QStringLiteral("VINCODIGO"), 17.0, HAlign::Left, {}},
            {QStringLiteral("NOME DO CÓDIGO DE APLICAÇÃO"), QStringLiteral("VINCODIGONOME"),
             largura - 72.0 - 6 * v, HAlign::Left, {}},
            {QStringLiteral("Empenhado"), QStringLiteral("EMP"), v, HAlign::Right, valor, true},
            {QStringLiteral("Liquidado"), QStringLiteral("VALIQ"), v, HAlign::Right, valor, true},
            {QStringLiteral("Pago"), QStringLiteral("VAPAG"), v, HAlign::Right, valor, true},
            {QStringLiteral("A Pagar\nTotal"), QStringLiteral("APAGAR"), v, HAlign::Right, valor, true},
            {QStringLiteral("A Pagar\nLiquidado"), QStringLiteral("APAGARLIQ"), v, HAlign::Right, valor, true},
            {QStringLiteral("Disponibilidade\nFinanceira"), QStringLiteral("SALDO"), v, HAlign::Right, valor, true}};
}

// A heading of the link codes' groups: the key and name in their columns and
// the six sums over the group, computed ahead of its rows.
void cabecaGrupo(platform::report::Report& report, const TabelaColunas& tabela, const QString& grupo, size_t coluna,
                 const QString& nome)
{
    // The order of the calls sets the nesting, so the link group must be added before the code.
    platform::report::Group& g = report.addGroup(grupo, FieldRef(grupo));
    platform::report::Band& cabeca = g.header();
    cabeca.height = 4.5;
    // The name takes the room up to the amounts (the group's name also the
    // code's columns, which its heading leaves empty).
    for (size_t i : {coluna, coluna + 1}) {
        const Coluna& c = tabela.colunas()[i];
        // For the group level (coluna 0), the name runs from column 1's edge to column 4's,
        // spanning the group name, code and code name columns; for the code level (coluna 2), it
        // covers column 3 alone.
        const double largura = i == coluna ? c.largura : tabela.esquerdaDe(4) - tabela.esquerdaDe(i);
        auto& t = cabeca.addField(QRectF(tabela.esquerdaDe(i) + 0.5, 0.5, largura - 1.0, 3.8),
                                  FieldRef(i == coluna ? grupo : nome));
        t.name = QStringLiteral("Cabeca") + c.campo;
        t.font = fontes::total();
    }
    // The six sums start at column 4 and are scoped to this group, so each heading shows its own
    // group's totals. Their names carry the group key so the two levels' fields stay distinct.
    for (size_t i = 4; i < tabela.colunas().size(); ++i) {
        const Coluna& c = tabela.colunas()[i];
        auto& t = cabeca.addSum(QRectF(tabela.esquerdaDe(i) + 0.5, 0.5, c.largura - 1.0, 3.8), FieldRef(c.campo),
                                c.formato, grupo);
        t.aggregate.type = platform::report::SumType::Money;
        t.name = QStringLiteral("Total") + c.campo + u'_' + grupo;
        t.font = fontes::total();
        t.align = HAlign::Right;
    }
}

// Where the account lines print, under the codes' columns: kind and title
// under the code and its name, the bank under the first two amounts, the
// account and its resource under the next three, the balance last.
struct Faixa
{
    const char* campo;
    const char* titulo;
    double x;
    double largura;
    HAlign alinhamento;
};
std::vector<Faixa> faixasContas(const TabelaColunas& t)
{
    const double conta = 16.0;
    // The entries' order matters: 0 and 1 print in the kind heading, 2 to 5 in each account line,
    // and entry 5's position also holds the kind's sum. CONTA is a fixed 16 wide starting at
    // column 6, and RECUR takes the rest up to column 9.
    return {{"COD", "COD.BALCO", t.esquerdaDe(2), t.esquerdaDe(3) - t.esquerdaDe(2), HAlign::Left},
            {"TIT", "TITULO", t.esquerdaDe(3), t.esquerdaDe(4) - t.esquerdaDe(3), HAlign::Left},
            {"BANCO", "BANCO", t.esquerdaDe(4), t.esquerdaDe(6) - t.esquerdaDe(4), HAlign::Left},
            {"CONTA", "CONTA", t.esquerdaDe(6), conta, HAlign::Left},
            {"RECUR", "RECURSO", t.esquerdaDe(6) + conta, t.esquerdaDe(9) - t.esquerdaDe(6) - conta, HAlign::Left},
            {"SALDO", "Saldo da Conta", t.esquerdaDe(9), t.colunas()[9].largura, HAlign::Right}};
}

} // namespace

void layoutDisponibilidade(platform::report::Report& report, const ContextoImpressao& contexto,
                           const FontesMoldura& fontes, platform::report::DataSource& contas)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - DISPONIBILIDADES POR CÓDIGO DE APLICAÇÃO");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.sombreamento = false;
    StatementFrame frame(report, contexto, o, fontes);
    const TabelaColunas tabela(colunasCodigos(frame.largura()));

    // The captions of the codes, then those of the account lines.
    platform::report::Band& cabeca = report.pageHeader();
    const double y = frame.topoTitulos();
    tabela.titulos(cabeca, y, 7.0);
    const std::vector<Faixa> faixas = faixasContas(tabela);
    for (const Faixa& f : faixas) {
        // The account captions sit 7.3 below the codes' captions, in italics.
        auto& t = cabeca.addLabel(QRectF(f.x + 0.5, y + 7.3, f.largura - 1.0, 3.5), QString::fromUtf8(f.titulo));
        t.name = QStringLiteral("TituloConta") + QString::fromLatin1(f.campo);
        t.font = fontes::tituloColuna();
        t.font.italic = true;
        t.align = f.alinhamento;
    }
    // The rule at 11 closes both caption rows; fechaCabecalho(11.5) takes the header just past it.
    auto& baixo = cabeca.addLine(QRectF(0.0, y + 11.0, tabela.largura(), 0.1));
    baixo.name = QStringLiteral("LinhaTitulosContas");
    frame.fechaCabecalho(11.5);

    // The link group becomes group 0 and the code group 1; report.group(1) below depends on this
    // order.
    cabecaGrupo(report, tabela, QStringLiteral("VINGRUPO"), 0, QStringLiteral("VINGRUPONOME"));
    cabecaGrupo(report, tabela, QStringLiteral("VINCODIGO"), 2, QStringLiteral("VINCODIGONOME"));
    // A code whose cash does not cover what it has still to pay is marked.
    auto& marca = report.group(1).header().addLabel(QRectF(tabela.esquerdaDe(2) - 7.0, 0.5, 6.5, 3.8),
                                                   QStringLiteral("-->"));
    marca.name = QStringLiteral("Insuficiencia");
    marca.font = fontes::total();
    marca.align = HAlign::Right;
    // The main table has one row per code, so within the code's heading the row's SALDO and APAGAR
    // are the code's own. For example, SALDO 300 against APAGAR 450 keeps '-->', while a SALDO of
    // 450 or more clears it.
    marca.beforePrint = [](platform::report::PrintContext& ctx) {
        const Currency saldo = ctx.value(QStringLiteral("SALDO")).value<Currency>();
        const Currency apagar = ctx.value(QStringLiteral("APAGAR")).value<Currency>();
        if (saldo >= apagar)
            ctx.text.clear();
    };

    // Under each code its accounts, by kind.
    platform::report::Band& detalhe = report.detail();
    // The detail band only holds the child subreport; the code's amounts already print in its
    // group heading.
    detalhe.height = 0.5;
    auto& sub = detalhe.addSubReport(QRectF(0.0, 0.0, tabela.largura(), 0.5), QStringLiteral("SubContas"));
    // Child mode ties the subreport to the current code through CHAVE, so under each code it lists
    // the accounts whose key equals that code's.
    sub.mode = platform::report::SubReportMode::Child;
    sub.masterField = QStringLiteral("CHAVE");
    sub.childField = QStringLiteral("CHAVE");
    platform::report::Report& filho = *sub.report;
    // `contas` is not owned here, so the caller must keep it alive until printing ends.
    filho.setMainSource(&contas);
    platform::report::Group& porTipo = filho.addGroup(QStringLiteral("COD"), FieldRef(QStringLiteral("COD")));
    platform::report::Band& tipo = porTipo.header();
    tipo.height = 4.0;
    // Places faixas[indice] in a band at the detail font and returns the field so the caller can
    // adjust it further.
    const auto campo = [&](platform::report::Band& band, size_t indice) {
        const Faixa& f = faixas[indice];
        auto& t = band.addField(QRectF(f.x + 0.5, 0.3, f.largura - 1.0, 3.5), FieldRef(QString::fromLatin1(f.campo)),
                                QString::fromLatin1(FormatoValor));
        t.name = QStringLiteral("Conta") + QString::fromLatin1(f.campo);
        t.font = fontes::detalhe();
        t.align = f.alinhamento;
        return &t;
    };
    campo(tipo, 0)->font.italic = true;
    campo(tipo, 1)->font.italic = true;
    // The kind heading shows the kind's code and title in italics and, under the balance, the sum
    // of its accounts' balances, reset at each change of COD.
    auto& somaTipo = tipo.addSum(QRectF(faixas[5].x + 0.5, 0.3, faixas[5].largura - 1.0, 3.5),
                                 FieldRef(QStringLiteral("SALDO")), QString::fromLatin1(FormatoValor),
                                 QStringLiteral("COD"));
    somaTipo.aggregate.type = platform::report::SumType::Money;
    somaTipo.name = QStringLiteral("TotalSALDO_COD");
    somaTipo.font = fontes::detalhe();
    somaTipo.font.italic = true;
    somaTipo.align = HAlign::Right;
    platform::report::Band& linha = filho.detail();
    linha.height = 3.8;
    // Each account line prints entries 2 to 5: bank, account, resource and balance.
    for (size_t i = 2; i < faixas.size(); ++i)
        campo(linha, i);

    platform::report::Band& resumo = report.summary();
    auto& linhaTotal = resumo.addLine(QRectF(0.0, 0.5, tabela.largura(), 0.1));
    linhaTotal.name = QStringLiteral("LinhaTotal");
    auto& rotulo = resumo.addLabel(QRectF(tabela.esquerdaDe(3) + 0.5, 1.0, 40.0, 4.0), QStringLiteral("TOTAL"));
    rotulo.name = QStringLiteral("RotuloTotal");
    rotulo.font = fontes::total();
    // Grand totals for the listed amount columns, summed over every code row, beneath a rule and
    // the TOTAL label at column 3.
    for (size_t i : {size_t(4), size_t(5), size_t(7), size_t(8), size_t(9)}) {
        const Coluna& c = tabela.colunas()[i];
        auto& t = resumo.addSum(QRectF(tabela.esquerdaDe(i) + 0.5, 1.0, c.largura - 1.0, 4.0), FieldRef(c.campo),
                                c.formato);
        t.aggregate.type = platform::report::SumType::Money;
        t.name = QStringLiteral("Total") + c.campo;
        t.font = fontes::total();
        t.align = HAlign::Right;
    }
    frame.fechaResumo(6.0);

    // The footer legend explains the '-->' marker on every page.
    platform::report::Band& rodape = report.pageFooter();
    auto& legenda = rodape.addLabel(QRectF(tabela.largura() / 2 - 30.0, 1.0, 60.0, 3.5),
                                    QStringLiteral("--> Insuficiência financeira"));
    legenda.name = QStringLiteral("LegendaInsuficiencia");
    legenda.font = fontes::rodape();
    legenda.align = HAlign::Center;
}

void Mensal_Disponivel_vinculo(const ContextoImpressao& contexto, StatementHost& host)
{
    // Declared outside both lambdas so the accounts table built by the data lambda outlives that
    // lambda and reaches the layout lambda. The layout lambda dereferences it, so it relies on the
    // data lambda having run first.
    std::unique_ptr<platform::report::MemoryTable> CdsDisp;
    imprimeDados(
        contexto, host,
        [&](platform::DataProvider& provider) {
            const Disponibilidade d = montaDisponibilidade(provider, contexto);
            CdsDisp = d.fonteContas();
            // Only the codes become the main source; the accounts reach the report through the
            // subreport's own source.
            return std::unique_ptr<platform::report::DataSource>(d.fonteCodigos());
        },
        [&](platform::report::Report& r, const FontesMoldura& f) { layoutDisponibilidade(r, contexto, f, *CdsDisp); });
}

} // namespace statements
