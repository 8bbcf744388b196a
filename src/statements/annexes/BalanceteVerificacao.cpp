/*
 * Builds annexes II and III, the trial balances of the financial and budget account systems, in
 * the analytic or synthetic kind the user picks. imprimeBalancete asks for the kind and the
 * entity, then reads the limits of the listing's period. When the listing stays inside the journal
 * read, one pass over the journal (consultaBalanceteUnico, read by leBalanceteUnico) gives both
 * the accounts and their sums. Otherwise two queries are run: consultaContasBalancete for the
 * accounts and consultaSomasBalancete for the sums. In both paths the sums are keyed by the same
 * code as the accounts. calculaBalancete then derives each row's balances, preencheTabela loads
 * them into a MemoryTable, and layoutBalancete prints them under a two-level header.
 */
#include "statements/annexes/BalanceteVerificacao.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "statements/LayoutHelpers.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace statements {

using platform::Currency;
using platform::report::HAlign;
using platform::report::VAlign;

namespace {

const QString TituloII = QStringLiteral("TCE QV - SUBANEXO II - BALANCETE DE VERIFICAÇÃO DO SISTEMA FINANCEIRO");
const QString TituloIII = QStringLiteral("TCE QV - SUBANEXO III - BALANCETE DE VERIFICAÇÃO DO SISTEMA ORÇAMENTÁRIO");

// The accounts of each system in the court's chart.
QString condicaoSistema(SistemaContas sistema)
{
    // Financial accounts are those marked 'F' in IDENTIFICADOR_SUP_FINAN, and budget accounts
    // those of GRUPO 'O'. Both texts begin with " and " so they can follow any WHERE clause.
    return sistema == SistemaContas::Financeiro ? QStringLiteral(" and P.IDENTIFICADOR_SUP_FINAN = 'F' ")
                                                : QStringLiteral(" and P.GRUPO = 'O' ");
}

// The accounts an entry was posted to, by code: the journal's month lines up
// to the reference month (annex II) or of the month itself (annex III), of the
// client row's exercise, read through the journal's date index.
Condicao condicaoMesListagem(SistemaContas sistema, const ContextoImpressao& contexto)
{
    // The true flag for the financial system is what makes annex II list the months up to the
    // reference month. MES is bound as an integer.
    Condicao c;
    c.sql = QStringLiteral(" and ") +
            mesDoExercicioSql(QStringLiteral("C.DATAE"), QStringLiteral(":MES"), sistema == SistemaContas::Financeiro);
    c.valores.append({QStringLiteral("MES"), contexto.MesATU.toInt()});
    return c;
}

// The sums of the accounts whose code begins with `prefixo` (the listing's
// codes shorter than a whole account).
SomasConta somaPorPrefixo(const QHash<QString, SomasConta>& somas, const QString& prefixo)
{
    // Every key in the hash is scanned on each call. Prefix "11" adds the sums of "111000000" and
    // "112010000" but not those of "121000000". With no match it returns SomasConta's initial
    // values.
    SomasConta total;
    for (auto it = somas.cbegin(); it != somas.cend(); ++it) {
        if (!it.key().startsWith(prefixo))
            continue;
        total.anteriorDebito += it->anteriorDebito;
        total.anteriorCredito += it->anteriorCredito;
        total.mesDebito += it->mesDebito;
        total.mesCredito += it->mesCredito;
    }
    return total;
}

} // namespace

// Takes at most nine characters and strips trailing zeros: "112030000" becomes "11203",
// "100000000" becomes "1", and all zeros become "". The result is only the row's displayed code;
// the sums are still looked up by the whole level-5 code.
QString prefixoSintetico(const QString& codigo)
{
    const QString nove = codigo.left(9);
    qsizetype fim = nove.size();
    while (fim > 0 && nove.at(fim - 1) == u'0')
        --fim;
    return nove.left(fim);
}

std::vector<LinhaBalancete> calculaBalancete(TipoBalancete tipo, const std::vector<ContaBalancete>& contas,
                                             const QHash<QString, SomasConta>& somas)
{
    std::vector<LinhaBalancete> linhas;
    linhas.reserve(contas.size());
    for (const ContaBalancete& conta : contas) {
        LinhaBalancete l;
        l.ordem = conta.ordem;
        // The account name is cut to 114 characters.
        l.nomeConta = conta.nome.left(114);
        l.dc = conta.dc;
        l.tipo = conta.tipo;
        SomasConta s;
        if (tipo == TipoBalancete::Sintetico) {
            // Every entry whose account lies under the level-5 account, and
            // only those: a sibling that shares the prefix's digits is apart.
            l.balco = prefixoSintetico(conta.codigo);
            s = somas.value(conta.codigo);
        } else {
            l.balco = conta.codigo;
            // A one-character code is looked up padded with eight zeros, so "1" reads "100000000".
            // A code shorter than nine characters sums every code that starts with it. A code of
            // nine or more is read exactly.
            if (l.balco.size() == 1)
                s = somas.value(l.balco + QStringLiteral("00000000"));
            else if (l.balco.size() < 9)
                s = somaPorPrefixo(somas, l.balco);
            else
                s = somas.value(l.balco);
        }
        // An account of nature "D" with 100 previous debit, 30 previous credit, 50 month debit and
        // 20 month credit gets devAnt 70 and devSal 50 - 20 + 70 = 100. Any other nature,
        // including an empty one, fills the credit side instead. The unused side keeps
        // LinhaBalancete's initial values.
        if (conta.dc == u"D") {
            l.devAnt = s.anteriorDebito - s.anteriorCredito;
            l.devSal = s.mesDebito - s.mesCredito + l.devAnt;
        } else {
            l.creAnt = s.anteriorCredito - s.anteriorDebito;
            l.creSal = s.mesCredito - s.mesDebito + l.creAnt;
        }
        // These are the "Até o Mês" columns. With the numbers above, devMov = 70 + 50 = 120 and
        // creMov = creAnt + 20.
        l.devMov = l.devAnt + s.mesDebito;
        l.creMov = l.creAnt + s.mesCredito;
        l.debitoMes = s.mesDebito;
        l.creditoMes = s.mesCredito;
        // A row with all six balances zero is dropped, except when its code has at most one
        // character. That keeps the class rows, such as "1", even when they are empty.
        const bool zerada = l.devAnt.isZero() && l.creAnt.isZero() && l.devMov.isZero() && l.creMov.isZero() &&
                            l.devSal.isZero() && l.creSal.isZero();
        if (zerada && l.balco.size() > 1)
            continue;
        linhas.push_back(std::move(l));
    }
    return linhas;
}

namespace {

// A journal line's debit or credit on the side it counts: the previous
// balance where `anterior` holds, the month's movement otherwise.
QString ladoDoBalancete(const QString& anterior, bool antes, const char* coluna)
{
    // With antes true and column DEBIT this gives "case when <anterior> then C.DEBIT else 0 end".
    // With antes false it gives "case when <anterior> then 0 else C.DEBIT end". So each journal
    // line lands on exactly one side.
    const QString valor = QStringLiteral("C.") + QString::fromLatin1(coluna);
    return QStringLiteral("case when ") + anterior + QStringLiteral(" then ") +
           (antes ? valor + QStringLiteral(" else 0") : QStringLiteral("0 else ") + valor) + QStringLiteral(" end");
}

} // namespace

Consulta consultaContasBalancete(SistemaContas sistema, TipoBalancete tipo, const ContextoImpressao& contexto,
                                 const Condicao& entidade)
{
    // The accounts posted in the period, each once, before the chart is
    // joined: one lookup per account, not per journal line.
    // Annex III lists every account of the budget system posted in the month,
    // whatever its entity and type; its amounts still follow the entity.
    Condicao lancadas;
    // A derived table of the distinct posted codes. The month condition added below brings its MES
    // value along with its text.
    lancadas.sql = QStringLiteral("(select distinct C.BALCO from CONDIA_TCE C where C.BALCO is not null ");
    if (tipo == TipoBalancete::Sintetico || sistema == SistemaContas::Financeiro)
        lancadas += entidade;
    lancadas += condicaoMesListagem(sistema, contexto);
    lancadas.sql += QStringLiteral(") C ");
    Consulta c;
    if (tipo == TipoBalancete::Sintetico) {
        // One row per level-5 account, with its own title, type and nature
        // (the first nature posted under it when it has none).
        c << QStringLiteral("select substring(C.BALCO from 1 for 1) as ORDEM, P.N5 as CODIGO, "
                            "P.N5 || ' - ' || coalesce(N.TITCO, '') as NOME, N.D_C as DC_N5, "
                            "min(P.D_C) as DC_LANCADA, N.TIPO as TIPO from ")
          << lancadas
          << QStringLiteral("inner join CONPLA_TCE P on P.BALCO = C.BALCO "
                            "left join CONPLA_TCE N on N.BALCO = P.N5 "
                            "where C.BALCO is not null and P.N5 is not null ")
          << condicaoSistema(sistema) << QStringLiteral("group by 1, 2, 3, 4, 6 order by 1, 2");
        return c;
    }
    c << QStringLiteral("select substring(C.BALCO from 1 for 1) as ORDEM, C.BALCO as CODIGO, "
                        "C.BALCO || ' - ' || coalesce(P.TITCO, '') as NOME, P.D_C as DC_N5, "
                        "P.D_C as DC_LANCADA, P.TIPO as TIPO from ")
      << lancadas
      << QStringLiteral("inner join CONPLA_TCE P on P.BALCO = C.BALCO "
                        "where C.BALCO is not null ");
    // The financial analytic listing keeps only accounts of TIPO 'A'; the budget listing keeps
    // every type.
    if (sistema == SistemaContas::Financeiro)
        c << QStringLiteral(" and P.TIPO = 'A' ");
    // Ordered by class digit, code and then nature; leBalanceteUnico's analytic sort copies this
    // order.
    c << condicaoSistema(sistema) << QStringLiteral("group by 1, 2, 3, 4, 5, 6 order by 1, 2, 4");
    return c;
}

Consulta consultaSomasBalancete(SistemaContas sistema, TipoBalancete tipo, const ContextoImpressao& contexto,
                                const Condicao& entidade)
{
    // Every line of the year up to the month's end counts once: before the
    // month's first day, or as the month's opening, closing and transfer lines
    // (types 0 to 2), on the previous side; the month's other lines as its
    // movement. The lines are summed per account first, and the chart joined
    // to those sums (an account that the chart holds twice counts twice, as a
    // join of each line would).
    const QString chave = tipo == TipoBalancete::Sintetico ? QStringLiteral("P.N5") : QStringLiteral("C.BALCO");
    const QString anterior = QStringLiteral("(C.DATAE < :DATAINI or C.IE in (0, 1, 2))");
    const auto soma = [&anterior](bool antes, const char* coluna) {
        return QStringLiteral("sum(") + ladoDoBalancete(anterior, antes, coluna) + u')';
    };
    Consulta c;
    // The inner select sums each posted code's lines, leaving out types 30 and above and every
    // line after :DATAFIM. The outer select joins the chart and adds those sums up by the chosen
    // key (column 1), the level-5 code or the posted code.
    c << QStringLiteral("select ") + chave +
             QStringLiteral(" as CHAVE, sum(C.ANT_D) as ANT_D, sum(C.ANT_C) as ANT_C, sum(C.MES_D) as MES_D, "
                            "sum(C.MES_C) as MES_C from (select C.BALCO, ") +
             soma(true, "DEBIT") + QStringLiteral(" as ANT_D, ") + soma(true, "CREDI") + QStringLiteral(" as ANT_C, ") +
             soma(false, "DEBIT") + QStringLiteral(" as MES_D, ") + soma(false, "CREDI") +
             QStringLiteral(" as MES_C from CONDIA_TCE C where C.IE < 30 and C.DATAE <= :DATAFIM ")
      << entidade
      << QStringLiteral(" group by C.BALCO) C inner join CONPLA_TCE P on P.BALCO = C.BALCO where 1 = 1 ")
      << condicaoSistema(sistema) << QStringLiteral(" group by 1");
    // The dates travel as a condition without text, so << only adds their values to the query's
    // binds.
    Condicao datas;
    datas.valores.append({QStringLiteral("DATAINI"), contexto.dataIni});
    datas.valores.append({QStringLiteral("DATAFIM"), contexto.dataFim});
    c << datas;
    return c;
}

namespace {

Consulta consultaBalanceteUnico(SistemaContas sistema, TipoBalancete tipo, const ContextoImpressao& contexto,
                                const Condicao& entidade, const Periodo& listagem)
{
    // One pass over the journal up to the month's end, grouped by posted
    // account: the sums as consultaSomasBalancete reads them (types below
    // 30), and whether the account was posted in the listing's period (any
    // type), as consultaContasBalancete lists it.
    const QString anterior = QStringLiteral("(C.DATAE < :DATAINI or C.IE in (0, 1, 2))");
    // Each sum is also wrapped in IE < 30. Types 30 and above are read in this pass only to mark
    // whether an account is listed, and must not count in the sums.
    const auto soma = [&anterior](bool antes, const char* coluna) {
        return QStringLiteral("sum(case when C.IE < 30 then ") + ladoDoBalancete(anterior, antes, coluna) +
               QStringLiteral(" else 0 end)");
    };
    Condicao diario;
    // LISTADA is 1 when any line falls in the half-open interval [LISTAINI, LISTAFIM), whatever
    // its type. The exclusive end is why imprimeBalancete lets fim go up to the day after the
    // month's end.
    diario.sql = QStringLiteral("(select C.BALCO, max(case when C.DATAE >= :LISTAINI and C.DATAE < :LISTAFIM "
                                "then 1 else 0 end) as LISTADA, ") +
                 soma(true, "DEBIT") + QStringLiteral(" as ANT_D, ") + soma(true, "CREDI") + QStringLiteral(" as ANT_C, ") +
                 soma(false, "DEBIT") + QStringLiteral(" as MES_D, ") + soma(false, "CREDI") +
                 QStringLiteral(" as MES_C from CONDIA_TCE C where C.DATAE <= :DATAFIM ");
    diario += entidade;
    diario.sql += QStringLiteral(" group by C.BALCO) C inner join CONPLA_TCE P on P.BALCO = C.BALCO where 1 = 1 ") +
                  condicaoSistema(sistema);
    Condicao datas;
    datas.valores.append({QStringLiteral("DATAINI"), contexto.dataIni});
    datas.valores.append({QStringLiteral("DATAFIM"), contexto.dataFim});
    datas.valores.append({QStringLiteral("LISTAINI"), listagem.inicio});
    datas.valores.append({QStringLiteral("LISTAFIM"), listagem.fim});
    Consulta c;
    // DC_LANCADA takes the min nature over the listed lines only; the case gives null for the
    // others and min skips nulls. LISTADA is 1 when any account under the level-5 code was posted
    // in the period.
    if (tipo == TipoBalancete::Sintetico) {
        // Per class digit and level-5 account; the level-5 account's own
        // title, nature and type joined after the grouping, and the first
        // nature of the accounts posted in the period under it.
        c << QStringLiteral("select S.ORDEM, S.CODIGO, S.LISTADA, S.DC_LANCADA, S.ANT_D, S.ANT_C, S.MES_D, S.MES_C, "
                            "N.TITCO, N.D_C, N.TIPO from (select substring(C.BALCO from 1 for 1) as ORDEM, "
                            "P.N5 as CODIGO, max(C.LISTADA) as LISTADA, "
                            "min(case when C.LISTADA = 1 then P.D_C end) as DC_LANCADA, sum(C.ANT_D) as ANT_D, "
                            "sum(C.ANT_C) as ANT_C, sum(C.MES_D) as MES_D, sum(C.MES_C) as MES_C from ")
          << diario
          << QStringLiteral(" group by 1, 2) S left join CONPLA_TCE N on N.BALCO = S.CODIGO");
    } else {
        // The analytic query gives one row per posted code, with the chart's nature as both
        // DC_LANCADA and D_C.
        c << QStringLiteral("select substring(C.BALCO from 1 for 1) as ORDEM, C.BALCO as CODIGO, C.LISTADA, "
                            "P.D_C as DC_LANCADA, C.ANT_D, C.ANT_C, C.MES_D, C.MES_C, P.TITCO, P.D_C, P.TIPO from ")
          << diario;
    }
    c << datas;
    return c;
}

void leBalanceteUnico(platform::ClientDataSet& ds, SistemaContas sistema, TipoBalancete tipo,
                      std::vector<ContaBalancete>& contas, QHash<QString, SomasConta>& somas)
{
    // What the listing's grouping and order would give: each distinct row
    // once, by class digit, code, then nature (analytic) or name.
    struct Chave
    {
        // The fields the listing's grouping and ORDER BY compared. dcLancada is carried along but
        // left out of the comparison.
        QString ordem, codigo, nome, dc, dcLancada, tipo;
        // Because false sorts before true in std::tie, a row with a null nature comes ahead of one
        // with a nature.
        bool dcPresente = false; // a null nature sorts first

    };
    std::vector<Chave> listadas;
    // A level-5 code the chart holds twice gives more than one row for the same class digit and
    // code. The set makes sure only the first such row adds to the sums.
    QSet<QString> somados; // synthetic: each class digit and level-5 account once
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString ordem = ds.fieldByName(QStringLiteral("ORDEM")).asString();
        const auto& codigoCampo = ds.fieldByName(QStringLiteral("CODIGO"));
        // A row without a code adds neither sums nor a listing row.
        if (codigoCampo.isNull())
            continue;
        const QString codigo = codigoCampo.asString();
        const bool primeira = tipo == TipoBalancete::Analitico ||
                              !somados.contains(ordem + u'|' + codigo);
        if (primeira) {
            if (tipo == TipoBalancete::Sintetico)
                somados.insert(ordem + u'|' + codigo);
            SomasConta& s = somas[codigo];
            s.anteriorDebito += ds.fieldByName(QStringLiteral("ANT_D")).asCurrency();
            s.anteriorCredito += ds.fieldByName(QStringLiteral("ANT_C")).asCurrency();
            s.mesDebito += ds.fieldByName(QStringLiteral("MES_D")).asCurrency();
            s.mesCredito += ds.fieldByName(QStringLiteral("MES_C")).asCurrency();
        }
        // An account with no line in the period still adds to its sums but gets no row of its own.
        if (ds.fieldByName(QStringLiteral("LISTADA")).asInteger() != 1)
            continue;
        const QString tipoConta = ds.fieldByName(QStringLiteral("TIPO")).asString();
        // Matches consultaContasBalancete's TIPO = 'A' filter for the financial analytic listing.
        if (tipo == TipoBalancete::Analitico && sistema == SistemaContas::Financeiro && tipoConta != u"A")
            continue;
        Chave k;
        k.ordem = ordem;
        k.codigo = codigo;
        k.nome = codigo + QStringLiteral(" - ") + ds.fieldByName(QStringLiteral("TITCO")).asString();
        k.dc = ds.fieldByName(QStringLiteral("D_C")).asString();
        k.dcPresente = !ds.fieldByName(QStringLiteral("D_C")).isNull();
        k.dcLancada = ds.fieldByName(QStringLiteral("DC_LANCADA")).asString();
        k.tipo = tipoConta;
        listadas.push_back(std::move(k));
    }
    const bool analitico = tipo == TipoBalancete::Analitico;
    // The analytic order is class digit, code, nature (null first) and then name, like ORDER BY 1,
    // 2, 4. The synthetic order puts the name before the nature.
    const auto menor = [analitico](const Chave& a, const Chave& b) {
        if (analitico)
            return std::tie(a.ordem, a.codigo, a.dcPresente, a.dc, a.nome, a.tipo) <
                   std::tie(b.ordem, b.codigo, b.dcPresente, b.dc, b.nome, b.tipo);
        return std::tie(a.ordem, a.codigo, a.nome, a.dcPresente, a.dc, a.tipo) <
               std::tie(b.ordem, b.codigo, b.nome, b.dcPresente, b.dc, b.tipo);
    };
    std::sort(listadas.begin(), listadas.end(), menor);
    // Rows that menor cannot tell apart count as duplicates and are kept once, as the listing's
    // GROUP BY would keep them. Such rows can still differ in dcLancada.
    listadas.erase(std::unique(listadas.begin(), listadas.end(),
                               [&menor](const Chave& a, const Chave& b) { return !menor(a, b) && !menor(b, a); }),
                   listadas.end());
    contas.reserve(listadas.size());
    for (const Chave& k : listadas) {
        ContaBalancete c;
        c.ordem = k.ordem;
        c.codigo = k.codigo;
        c.nome = k.nome;
        // The account's own nature wins, and the nature posted under it is used only when that one
        // is blank.
        c.dc = k.dc.trimmed();
        if (c.dc.isEmpty())
            c.dc = k.dcLancada.trimmed();
        c.tipo = k.tipo;
        contas.push_back(std::move(c));
    }
}

} // namespace

QStringList colunasBalancete()
{
    // The order must match the values preencheTabela appends for each row.
    return {QStringLiteral("ORDEM"),  QStringLiteral("BALCO"),     QStringLiteral("NOME_CONTA"),
            QStringLiteral("D_C"),    QStringLiteral("DEVANT"),    QStringLiteral("CREANT"),
            QStringLiteral("DEVMOV"), QStringLiteral("CREMOV"),    QStringLiteral("DEVSAL"),
            QStringLiteral("CRESAL"), QStringLiteral("DEBITOMES"), QStringLiteral("CREDITOMES"),
            QStringLiteral("GRUPO"),  QStringLiteral("TIPO")};
}

void preencheTabela(platform::report::MemoryTable& tabela, const std::vector<LinhaBalancete>& linhas)
{
    for (const LinhaBalancete& l : linhas) {
        // The GRUPO column is filled with two spaces in every row.
        tabela.appendRow({l.ordem, l.balco, l.nomeConta, l.dc, QVariant::fromValue(l.devAnt),
                          QVariant::fromValue(l.creAnt), QVariant::fromValue(l.devMov), QVariant::fromValue(l.creMov),
                          QVariant::fromValue(l.devSal), QVariant::fromValue(l.creSal),
                          QVariant::fromValue(l.debitoMes), QVariant::fromValue(l.creditoMes), QStringLiteral("  "),
                          l.tipo});
    }
    // Moves back to the first row, so the report starts reading from the top.
    tabela.first();
}

void layoutBalancete(platform::report::Report& report, SistemaContas sistema, TipoBalancete tipo,
                     const ContextoImpressao& contexto, const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = sistema == SistemaContas::Financeiro ? TituloII : TituloIII;
    o.periodo = periodoMes(contexto);
    o.primeiraLinhaBranca = sistema == SistemaContas::Financeiro;
    StatementFrame frame(report, contexto, o, fontes);
    const QString valor = QString::fromLatin1(FormatoValor);
    // The eight value columns are 26 wide each, and the account name takes the rest of the page
    // width. Each heading below spans two of these columns (52).
    const double conta = frame.largura() - 8 * 26.0;
    const TabelaColunas tabela({
        {QString(), QStringLiteral("NOME_CONTA"), conta, HAlign::Left, {}, false, true},
        {QStringLiteral("Devedor"), QStringLiteral("DEVANT"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("Credor"), QStringLiteral("CREANT"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("No Mês"), QStringLiteral("DEBITOMES"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("Até o Mês"), QStringLiteral("DEVMOV"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("No Mês"), QStringLiteral("CREDITOMES"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("Até o Mês"), QStringLiteral("CREMOV"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("Devedor"), QStringLiteral("DEVSAL"), 26.0, HAlign::Right, valor, true},
        {QStringLiteral("Credor"), QStringLiteral("CRESAL"), 26.0, HAlign::Right, valor, true},
    });

    // The kind over the system, then the four headings over their two
    // sub-headings each.
    platform::report::Band& header = report.pageHeader();
    const double y = frame.topoTitulos();
    // The kind and the system sit over the account column at y and y + 4. The column captions sit
    // at y + 4, 4 high, which is why the header closes at 8.5.
    auto& kind = header.addLabel(QRectF(0.0, y, conta, 4.0), tipo == TipoBalancete::Analitico
                                                                 ? QStringLiteral("Contas Analíticas")
                                                                 : QStringLiteral("Contas Sintéticas"));
    kind.name = QStringLiteral("PpLabAnalSint");
    kind.font = fontes::tituloColuna();
    auto& sys = header.addLabel(QRectF(0.0, y + 4.0, conta, 4.0), sistema == SistemaContas::Financeiro
                                                                      ? QStringLiteral("do Sistema Financeiro")
                                                                      : QStringLiteral("do Sistema Orçamentário"));
    sys.name = QStringLiteral("PpLabSistema");
    sys.font = fontes::tituloColuna();
    const QString titulos[] = {QStringLiteral("Saldo do Mês Anterior (R$)"), QStringLiteral("Movimento a Débito (R$)"),
                               QStringLiteral("Movimento a Crédito (R$)"),
                               QStringLiteral("Saldo para o Mês Seguinte (R$)")};
    for (int i = 0; i < 4; ++i) {
        // Columns 1, 3, 5 and 7 start the four pairs: previous balance, debit movement, credit
        // movement and next balance.
        auto& t = header.addLabel(QRectF(tabela.esquerdaDe(1 + 2 * i), y, 52.0, 4.0), titulos[i]);
        t.name = QStringLiteral("Grupo") + QString::number(i + 1);
        t.font = fontes::tituloColuna();
        t.align = HAlign::Center;
        t.valign = VAlign::Center;
    }
    tabela.titulos(header, y + 4.0, 4.0);
    frame.fechaCabecalho(8.5);

    platform::report::Band& detail = report.detail();
    tabela.detalhe(detail, 0.0, 4.0);
    frame.fechaDetalhe(4.0);

    // The summary band prints the totals of the summed columns, under the label "Totais".
    tabela.totais(report.summary(), 0.5, 4.5, QStringLiteral("Totais"));
    frame.fechaResumo(6.0);
}

namespace {

std::optional<TipoBalancete> perguntaTipo(platform::Prompter& prompter)
{
    platform::MessageRequest r;
    r.type = platform::MessageType::Confirmation;
    r.caption = QStringLiteral("Escolha um Tipo");
    r.text = QStringLiteral("Escolha que tipo de Relatorio deseja Emitir Abaixo.");
    r.buttons = platform::MessageButton::Yes | platform::MessageButton::No;
    r.defaultButton = platform::MessageButton::No;
    r.buttonCaptions = {QStringLiteral("&Analitica"), QStringLiteral("&Sintética")};
    // Yes, labelled "Analítica", gives the analytic kind. Any other answer, closing the box
    // included, gives the synthetic kind, so a value is always returned.
    return prompter.ask(r) == platform::ModalResult::Yes ? TipoBalancete::Analitico : TipoBalancete::Sintetico;
}

std::vector<ContaBalancete> leContas(platform::ClientDataSet& ds)
{
    std::vector<ContaBalancete> contas;
    for (ds.first(); !ds.eof(); ds.next()) {
        ContaBalancete c;
        c.ordem = ds.fieldByName(QStringLiteral("ORDEM")).asString();
        c.codigo = ds.fieldByName(QStringLiteral("CODIGO")).asString();
        c.nome = ds.fieldByName(QStringLiteral("NOME")).asString();
        c.dc = ds.fieldByName(QStringLiteral("DC_N5")).asString().trimmed();
        if (c.dc.isEmpty())
            c.dc = ds.fieldByName(QStringLiteral("DC_LANCADA")).asString().trimmed();
        c.tipo = ds.fieldByName(QStringLiteral("TIPO")).asString();
        contas.push_back(std::move(c));
    }
    return contas;
}

QHash<QString, SomasConta> leSomas(platform::ClientDataSet& ds)
{
    QHash<QString, SomasConta> somas;
    for (ds.first(); !ds.eof(); ds.next()) {
        SomasConta s;
        s.anteriorDebito = ds.fieldByName(QStringLiteral("ANT_D")).asCurrency();
        s.anteriorCredito = ds.fieldByName(QStringLiteral("ANT_C")).asCurrency();
        s.mesDebito = ds.fieldByName(QStringLiteral("MES_D")).asCurrency();
        s.mesCredito = ds.fieldByName(QStringLiteral("MES_C")).asCurrency();
        // Keys come from GROUP BY 1, so each CHAVE is read once. insert would otherwise keep the
        // last row read for a repeated key.
        somas.insert(ds.fieldByName(QStringLiteral("CHAVE")).asString(), s);
    }
    return somas;
}

void imprimeBalancete(SistemaContas sistema, const ContextoImpressao& contexto, StatementHost& host)
{
    const TipoBalancete tipo = *perguntaTipo(host.prompter());
    const std::optional<Condicao> entidade =
        condicaoEntidadeAnexo(contexto, QStringLiteral(" and coalesce(C.UG, 0)"), host.prompter());
    if (!entidade)
        return;
    // The data module must exist before its provider and its header and signature datasets are
    // used.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    app::Retorna_Entidade(contexto.CodEMP.toInt());

    // The listing's period, to tell its accounts apart in the pass over the
    // journal up to the month's end. Two queries instead when the listing
    // reaches beyond the month's end or does not follow the entity (annex
    // III's analytic kind lists every entity's accounts).
    std::vector<ContaBalancete> contas;
    QHash<QString, SomasConta> somas;
    Periodo listagem;
    {
        platform::ClientDataSet CdsLimites(QStringLiteral("CdsLimites"));
        CdsLimites.setProvider(&dm.provider());
        Consulta limites;
        limites << limitesMesDoExercicioSql(QStringLiteral(":MES"), sistema == SistemaContas::Financeiro);
        limites.valores.append({QStringLiteral("MES"), contexto.MesATU.toInt()});
        limites.abre(CdsLimites);
        // Only the first row's INICIO and FIM are read. Null limits give invalid dates, which
        // force the two-query path.
        listagem.inicio = CdsLimites.fieldByName(QStringLiteral("INICIO")).asDate();
        listagem.fim = CdsLimites.fieldByName(QStringLiteral("FIM")).asDate();
    }
    // One pass needs valid limits and a listing end no later than the day after the month's end;
    // that end is exclusive, so the listing stays inside the journal read up to :DATAFIM. It also
    // needs a listing that follows the entity: synthetic, financial, or no entity condition at
    // all. Annex III's analytic kind with an entity takes two queries instead.
    const bool umaPassagem = listagem.inicio.isValid() && listagem.fim.isValid() &&
                             listagem.fim <= contexto.dataFim.addDays(1) &&
                             (tipo == TipoBalancete::Sintetico || sistema == SistemaContas::Financeiro ||
                              entidade->sql.isEmpty());
    if (umaPassagem) {
        platform::ClientDataSet CdsBalancete(QStringLiteral("CdsBalancete"));
        CdsBalancete.setProvider(&dm.provider());
        consultaBalanceteUnico(sistema, tipo, contexto, *entidade, listagem).abre(CdsBalancete);
        leBalanceteUnico(CdsBalancete, sistema, tipo, contas, somas);
    } else {
        platform::ClientDataSet CdsAnalitico(QStringLiteral("CdsAnalitico"));
        CdsAnalitico.setProvider(&dm.provider());
        consultaContasBalancete(sistema, tipo, contexto, *entidade).abre(CdsAnalitico);
        contas = leContas(CdsAnalitico);
        // The accounts' dataset is closed before the sums are opened, so only one query's rows are
        // held at a time.
        CdsAnalitico.close();

        platform::ClientDataSet CdsSomas(QStringLiteral("CdsSomas"));
        CdsSomas.setProvider(&dm.provider());
        consultaSomasBalancete(sistema, tipo, contexto, *entidade).abre(CdsSomas);
        somas = leSomas(CdsSomas);
    }

    platform::report::MemoryTable DbpAnalitico(colunasBalancete());
    // The rows are computed from the accounts and sums read above and loaded into the in-memory
    // table that the report uses as its main source.
    preencheTabela(DbpAnalitico, calculaBalancete(tipo, contas, somas));
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    platform::report::Report Relatorio1;
    Relatorio1.setMainSource(&DbpAnalitico);
    // The data module's header and signature datasets feed the frame's header and signature.
    layoutBalancete(Relatorio1, sistema, tipo, contexto, FontesMoldura{&cabecalho, &assinatura});
    app::RBPrint(Relatorio1, host.showReport());
}

} // namespace

// Annex II is the financial system's trial balance.
void Prest_Anexo_II(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeBalancete(SistemaContas::Financeiro, contexto, host);
}

// Annex III is the budget system's trial balance.
void Prest_Anexo_III(const ContextoImpressao& contexto, StatementHost& host)
{
    imprimeBalancete(SistemaContas::Orcamentario, contexto, host);
}

} // namespace statements
