/*
 * Prints the monthly health, education and basic education fund statements. Each public entry
 * point calls imprime with its Aplicacao. imprime picks the database procedure, binds the month's
 * first and last day as INICIO and FIM, and passes the query to imprimeConsulta with a layout
 * callback. layoutAplicacao builds a portrait letter frame with a code, name and current value
 * table, plus one group per GRUPO whose header shows NGRUPO and DADOS. Only the fund variant gets
 * a two-line value caption, a taller title row and a percent sign on some lines.
 */
#include "statements/monthly/Mensal_Saude_Ensino.h"

#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

namespace statements {

using platform::report::FieldRef;
using platform::report::HAlign;

namespace {

// Saude and Ensino return inside the switch, but Fundeb breaks out, so the fund's procedure is the
// final return and also covers any value outside the three.
QString procedimento(Aplicacao aplicacao)
{
    switch (aplicacao) {
    case Aplicacao::Saude:
        return QStringLiteral("SAUDE_QV");
    case Aplicacao::Ensino:
        return QStringLiteral("ENSINO_QV");
    case Aplicacao::Fundeb:
        break;
    }
    return QStringLiteral("FUNDEF_QV");
}

// The lambda captures aplicacao and contexto by reference, so it stays valid only while this call
// is on the stack.
void imprime(Aplicacao aplicacao, const ContextoImpressao& contexto, StatementHost& host)
{
    const Periodo p = periodoMensal(contexto);
    Consulta c;
    // The procedure is selected from like a table, and its two dates are bound as named parameters
    // held in one Condicao.
    c << QStringLiteral("SELECT * FROM ") + procedimento(aplicacao) + QStringLiteral("(:INICIO, :FIM)");
    Condicao datas;
    datas.valores.append({QStringLiteral("INICIO"), p.inicio});
    datas.valores.append({QStringLiteral("FIM"), p.fim});
    c << datas;
    imprimeConsulta(contexto, host, c, [&](platform::report::Report& r, const FontesMoldura& f) {
        layoutAplicacao(r, aplicacao, contexto, f);
    });
}

} // namespace

// The year is the exercise parsed with toInt. So 2007 or later gives the FUNDEB title, while 2006,
// earlier years or a non-numeric exercise (which parses to 0) give the FUNDEF title.
QString tituloAplicacao(Aplicacao aplicacao, int ano)
{
    switch (aplicacao) {
    case Aplicacao::Saude:
        return QStringLiteral("TCE QV - APLICAÇÃO NA SAÚDE - E.C. 29");
    case Aplicacao::Ensino:
        return QStringLiteral("TCE QV - APLICAÇÃO NO ENSINO - Art. 212 C.F.");
    case Aplicacao::Fundeb:
        break;
    }
    return ano > 2006 ? QStringLiteral("TCE QV - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEB - Lei 11.494/07")
                      : QStringLiteral("TCE QV - DEMONSTRATIVO DA APLICAÇÃO DO FUNDEF - Lei 9424/96");
}

void layoutAplicacao(platform::report::Report& report, Aplicacao aplicacao, const ContextoImpressao& contexto,
                     const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    o.titulo = tituloAplicacao(aplicacao, contexto.exercicio.toInt());
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    const bool fundeb = aplicacao == Aplicacao::Fundeb;
    // The name column takes the width the frame leaves after the 22-wide code and 34-wide value
    // columns, so a frame 190 wide gives it 134.
    const TabelaColunas tabela({
        {QString(), QStringLiteral("CODIGO"), 22.0, HAlign::Left, {}},
        {QString(), QStringLiteral("NOME"), frame.largura() - 22.0 - 34.0, HAlign::Left, {}, false, true},
        {fundeb ? QStringLiteral("VALOR R$\nLiquidada") : QString(), QStringLiteral("ATUAL"), 34.0, HAlign::Right,
         QString::fromLatin1(FormatoValor)},
    });
    // The fund's title row is 8 high instead of 4 to fit the two-line value caption, and the page
    // header is closed at that same height.
    tabela.titulos(report.pageHeader(), frame.topoTitulos(), fundeb ? 8.0 : 4.0);
    frame.fechaCabecalho(fundeb ? 8.0 : 4.0);

    // Rows are grouped by the GRUPO field in the order the procedure returns them. The 10-high
    // header stacks NGRUPO at 1 and DADOS at 5.5, each 4 high.
    platform::report::Group& g = report.addGroup(QStringLiteral("GRUPO"), FieldRef(QStringLiteral("GRUPO")));
    platform::report::Band& cabeca = g.header();
    cabeca.height = 10.0;
    auto& ngrupo = cabeca.addField(QRectF(0.0, 1.0, frame.largura(), 4.0), FieldRef(QStringLiteral("NGRUPO")));
    ngrupo.name = QStringLiteral("NGRUPO");
    ngrupo.font = fontes::total();
    auto& dados = cabeca.addField(QRectF(0.0, 5.5, frame.largura(), 4.0), FieldRef(QStringLiteral("DADOS")));
    dados.name = QStringLiteral("DADOS");
    dados.font = fontes::tituloColuna();

    tabela.detalhe(report.detail(), 0.0, 4.0);
    frame.fechaDetalhe(4.0);
    // Only the fund's ATUAL field is hooked. At print time, a row whose NOME starts with three
    // spaces and a 5 gets '%' appended to its formatted value. If no element is named ATUAL, no
    // hook is set.
    if (fundeb) {
        // The percentages of the fund's application lines ("   5...").
        if (auto* atual = report.find<platform::report::TextElement>(QStringLiteral("ATUAL"))) {
            atual->beforePrint = [](platform::report::PrintContext& ctx) {
                if (ctx.value(QStringLiteral("NOME")).toString().startsWith(QStringLiteral("   5")))
                    ctx.text += u'%';
            };
        }
    }
    frame.fechaResumo(0.0);
}

// The three entry points differ only in the Aplicacao they pass to imprime.
void Mensal_Saude_I(const ContextoImpressao& contexto, StatementHost& host)
{
    imprime(Aplicacao::Saude, contexto, host);
}

void Mensal_Ensino_212(const ContextoImpressao& contexto, StatementHost& host)
{
    imprime(Aplicacao::Ensino, contexto, host);
}

void Mensal_Ensino_Fundef(const ContextoImpressao& contexto, StatementHost& host)
{
    imprime(Aplicacao::Fundeb, contexto, host);
}

} // namespace statements
