/*
 * Prints the monthly cash verification term. Mensal_Termo first reads the cash accounts' balance
 * up to the month's end through consultaTermo. It stores that balance, with its amount in words
 * from extensoTermo, in a one-row memory table, then finds the state's name and builds the term
 * with layoutTermo. The declaration memo keeps placeholders that preencheDeclaracao fills at print
 * time from the context. When a TERMO.LAY file exists in the data folder, it is printed instead,
 * after taking over code and frame choices from the built-in report.
 */
#include "statements/monthly/Mensal_Termo.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "app/TrataErros.h"
#include "components/EExtenso.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"
#include "platform/ini/IniFile.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/LayoutFile.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "platform/text/BrFormat.h"
#include "statements/LayoutHelpers.h"
#include "statements/monthly/MensalComum.h"

#include <QFileInfo>

namespace statements {

using platform::Currency;
using platform::report::FieldRef;
using platform::report::HAlign;

// The COUNT guard gives NULL when no ORDCAI row of an account whose BALCO starts with 3111 falls
// on or before DATAFIM. Otherwise the result is credits minus debits: for example, credits of 500
// and 200 with a debit of 150 give 550.
Consulta consultaTermo(const ContextoImpressao& contexto)
{
    // A side with only empty amounts counts as zero; with no movement at all
    // the balance stays empty.
    Condicao fim;
    fim.valores.append({QStringLiteral("DATAFIM"), periodoMensal(contexto).fim});
    Consulta c;
    c << QStringLiteral("SELECT CASE WHEN COUNT(*) = 0 THEN NULL ELSE "
                        "SUM(COALESCE(ORDCAI.CREDI, 0)) - SUM(COALESCE(ORDCAI.DEBIT, 0)) END AS SALDO "
                        "FROM ORDCAI INNER JOIN DESCON ON DESCON.CONTA = ORDCAI.CONTA "
                        "WHERE DESCON.BALCO LIKE '3111%' AND ORDCAI.DTLAN <= :DATAFIM")
      << filtroMensal(contexto, QStringLiteral("DESCON"), QStringLiteral("DESCON.EMPRESA")) << fim;
    return c;
}

// An empty balance is written as zero. The value reaches the words component as a double. When the
// formatted figures start with '-', the minus is moved before the currency sign, so text '-X'
// becomes '-R$X' followed by the words in parentheses.
QString extensoTermo(const std::optional<Currency>& saldo)
{
    const Currency valor = saldo.value_or(Currency());
    components::TEvExtenso valor_Ext;
    valor_Ext.setCurrency({QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                           QStringLiteral("centavos")});
    valor_Ext.setValue(valor.toDouble());
    const QString numero = platform::br::formatNumber(valor.toDouble(), 2, true);
    const bool negativo = numero.startsWith(u'-');
    return (negativo ? QStringLiteral("-R$") + numero.mid(1) : QStringLiteral("R$") + numero) + QStringLiteral(" (") +
           valor_Ext.Text() + u')';
}

// Scans left to right in one pass, copying plain characters. At each '<' it finds the next '>' and
// appends the value for the name between them. Any other name adds nothing, so it is dropped along
// with its brackets. A '<' with no later '>' ends the output there, which drops the rest of the
// text.
QString preencheDeclaracao(const QString& texto, const ContextoImpressao& contexto)
{
    QString out;
    out.reserve(texto.size());
    qsizetype i = 0;
    while (i < texto.size()) {
        if (texto.at(i) != u'<') {
            out += texto.at(i++);
            continue;
        }
        const qsizetype fecha = texto.indexOf(u'>', i + 1);
        if (fecha < 0)
            break;
        const QString nome = texto.mid(i + 1, fecha - i - 1);
        if (nome == u"nome")
            out += QStringLiteral("Caixa");
        else if (nome == u"mes")
            out += contexto.EdtMes.mid(4, 20);
        else if (nome == u"ano")
            out += contexto.exercicio;
        i = fecha + 1;
    }
    return out;
}

// The state is inserted now, while the three placeholders stay in the text for the memo's
// beforePrint hook to fill.
QString declaracaoTermo(const QString& estado)
{
    return QStringLiteral("Nesta data, em cumprimento à exigências legais do Egrégio Tribunal de Contas do Estado de ") +
           estado +
           QStringLiteral(", o abaixo assinado, que o presente subscreve designado <nome>, do período contábil de <mes> "
                          "de <ano>, tendo encontrado em moeda corrente do País, a quantia equivalente ao valor de :");
}

void layoutTermo(platform::report::Report& report, const ContextoImpressao& contexto, const FontesMoldura& fontes,
                 const QString& estado)
{
    OpcoesMoldura o;
    o.titulo = QStringLiteral("TCE QV - TERMO DE CONFERÊNCIA DE CAIXA");
    o.periodo = periodoMes(contexto);
    o.tipoRelatorio = false;
    o.sombreamento = false;
    o.pagina = platform::report::PageSetup::letter(platform::report::Orientation::Portrait);
    StatementFrame frame(report, contexto, o, fontes);
    // The term carries no print date.
    if (auto* data = report.find<platform::report::TextElement>(QStringLiteral("PpDataRodape")))
        data->visible = false;
    frame.fechaCabecalho(2.0);
    const double w = frame.largura();
    platform::report::Band& detail = report.detail();
    auto& memo = detail.addMemo(QRectF(0.0, 4.0, w, 5.0), declaracaoTermo(estado), true);
    memo.name = QStringLiteral("ppMemo1");
    memo.font = fontes::periodo();
    memo.font.bold = false;
    memo.font.pointSize = 10;
    // The hook captures contexto by reference, so the context must outlive printing. The text is
    // rewritten on every print of the memo.
    memo.beforePrint = [&contexto](platform::report::PrintContext& ctx) {
        ctx.text = preencheDeclaracao(ctx.text, contexto);
    };
    // The amount in words is printed from the EXTENSO column of the single row, in the
    // declaration's font but bold.
    auto& extenso = detail.addFieldMemo(QRectF(0.0, 10.0, w, 5.0), FieldRef(QStringLiteral("EXTENSO")));
    extenso.name = QStringLiteral("EXTENSO");
    extenso.font = memo.font;
    extenso.font.bold = true;
    frame.fechaDetalhe(16.0);

    platform::report::Band& summary = report.summary();
    auto& contada = summary.addMemo(
        QRectF(0.0, 4.0, w, 5.0),
        QStringLiteral("A importância acima foi contada por mim, na presença dos Senhores(as) abaixo discriminados, que "
                       "também assinam o presente, conferindo com o livro caixa existente na tesouraria."),
        true);
    contada.name = QStringLiteral("ppMemo2");
    contada.font = memo.font;
    auto& verdade = summary.addLabel(QRectF(0.0, 14.0, w, 5.0), QStringLiteral("Por ser verdade, firmamos o presente."));
    verdade.name = QStringLiteral("ppLabVerdade");
    verdade.font = memo.font;
    frame.fechaResumo(20.0);
}

namespace {

// The state's name in the declaration: "ESTADO_TERMO" of "TCEQVPARAM.INI" in
// the data folder, else the client's state.
QString estadoDoTermo(app::TDM& dm)
{
    // The INI value wins only when it is non-blank after trimming. Otherwise the result is the
    // trimmed EST of the row CADCLI returns first, or an empty string when CADCLI has no rows.
    const QString pasta = app::CaminhoDB(QStringLiteral("D"));
    const QString arquivo = platform::lookupFile(pasta, QStringLiteral("TCEQVPARAM.INI"));
    if (QFileInfo::exists(arquivo)) {
        const QString estado =
            platform::IniFile(arquivo).readString(QStringLiteral("TCEQV"), QStringLiteral("ESTADO_TERMO"), QString());
        if (!estado.trimmed().isEmpty())
            return estado.trimmed();
    }
    platform::ClientDataSet q(QStringLiteral("QrEstado"));
    q.setProvider(&dm.provider());
    q.setCommandText(QStringLiteral("SELECT FIRST 1 EST FROM CADCLI"));
    q.open();
    const QString estado = q.eof() ? QString() : q.fieldByName(QStringLiteral("EST")).asString().trimmed();
    q.close();
    return estado;
}

} // namespace

void Mensal_Termo(const ContextoImpressao& contexto, StatementHost& host)
{
    // Stops before anything runs without the data module, since the provider and the header and
    // signature data sets all come from it.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    app::TDM& dm = *app::DM;
    app::Retorna_Entidade(contexto.CodEMP.toInt());
    platform::ClientDataSet q(QStringLiteral("CdsRelatorio"));
    q.setProvider(&dm.provider());
    consultaTermo(contexto).abre(q);
    std::optional<Currency> saldo;
    // If there is no row or SALDO is NULL, saldo stays empty. The table then holds a null SALDO
    // while EXTENSO still reads zero.
    if (!q.eof() && !q.fieldByName(QStringLiteral("SALDO")).isNull())
        saldo = q.fieldByName(QStringLiteral("SALDO")).asCurrency();
    q.close();
    platform::report::MemoryTable CdsRelatorio({QStringLiteral("SALDO"), QStringLiteral("EXTENSO")});
    CdsRelatorio.appendRow({saldo ? QVariant::fromValue(*saldo) : QVariant(), extensoTermo(saldo)});
    const QString estado = estadoDoTermo(dm);
    // These sources are handed to the frame by address, so they must stay alive until printing
    // ends.
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    platform::report::Report Relatorio;
    Relatorio.setMainSource(&CdsRelatorio);
    layoutTermo(Relatorio, contexto, FontesMoldura{&cabecalho, &assinatura}, estado);

    // "TERMO.LAY" in the data folder replaces the built-in layout for this
    // print; a file that cannot be used prints nothing and says why.
    const QString arquivoLayout = platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("TERMO.LAY"));
    // Without the layout file, the built-in report prints directly.
    if (!QFileInfo::exists(arquivoLayout)) {
        app::RBPrint(Relatorio, host.showReport());
        return;
    }
    platform::report::Report doArquivo;
    // A file that fails to load is reported as an error message, and nothing prints.
    try {
        platform::report::loadLayout(doArquivo, arquivoLayout);
    } catch (const platform::Error& e) {
        platform::tell(host.prompter(), platform::MessageType::Error, QString(), e.message());
        return;
    }
    // Runs only after the built-in layout is fully built, so the loaded report can take what
    // adoptCode and copiaEscolhasDaMoldura copy from it.
    platform::report::adoptCode(doArquivo, Relatorio);
    copiaEscolhasDaMoldura(doArquivo, Relatorio);
    app::RBPrint(doArquivo, host.showReport());
}

} // namespace statements
