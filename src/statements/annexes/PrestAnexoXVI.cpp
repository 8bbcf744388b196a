/*
 * Prints Annex XVI: each contract with its commitments, payment orders, invoices and ISS/IR
 * withholdings. Prest_Anexo_XVI takes the ranges from iniciaContratos and opens the main query and
 * the two withholding queries on the data module's provider. leRetencoes folds the withholdings
 * into hash maps. montaLinhasAnexoXVI copies the main rows into a MemoryTable, blanking repeats
 * within a contract. layoutAnexoXVI builds the report over that table: a group per CODIGO with the
 * contract block and captions, a detail row shaded by SOMBRA, and footer sums. Both the grouping
 * and the repeat detection depend on rows arriving ordered by contract.
 */
#include "statements/annexes/PrestAnexoXVI.h"

#include "app/BaseDados.h"
#include "app/RBPrint.h"
#include "app/ReportServices.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/report/ClientDataSetSource.h"
#include "platform/report/MemoryTable.h"
#include "platform/report/PrintContext.h"
#include "statements/LayoutHelpers.h"

#include <QSet>

namespace statements {

using platform::report::Band;
using platform::report::FieldRef;
using platform::report::HAlign;
using platform::report::PrintContext;
using platform::report::Report;
using platform::report::ShapeElement;

namespace {

// Dialog name handed to iniciaContratos to ask for the contract range and the term option.
const char* const kSelecaoDialogo = "TFSelecaoContrato";

// The term passes the exercise year, by the contract or an amendment.
const char* const kVigencia =
    "(EXTRACT(YEAR FROM I.VIGENF) > (SELECT CADCLI.MEXER FROM CADCLI) "
    "OR EXTRACT(YEAR FROM K.DATAENCERRAMENTO) > (SELECT CADCLI.MEXER FROM CADCLI)) ";

// Turns a UTF-8 C string into a QString; used for the SQL texts and the term condition.
QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

Consulta consultaAnexoXVI(const Condicao& entidade, const FaixaContratos& faixa)
{
    Consulta c;
    // DISTINCT collapses the copies that the amendment LEFT JOIN produces. Without it, a contract
    // with several amendments would repeat each of its commitment, order and invoice rows.
    c << texto("SELECT DISTINCT J.EMPRESA AS EMPRESA, I.CODIGO AS CODIGO, COALESCE(I.MODALI, I.FLEGAL) AS MODALIDADE, "
               "I.CODIF AS CODIF, R.NOME AS NOME, I.NPROLI AS NPROLI, CAST(I.VALCON AS NUMERIC(18,2)) AS VALCON, "
               "I.VIGENI AS VIGENI, I.VIGENF AS VIGENF, I.OBJETO AS OBJETO, A.PKEMP AS PKEMP, A.NEMPG AS CODEMP, "
               "A.DATAE AS DATEMP, CAST(A.VADEM AS NUMERIC(18,2)) AS VALEMP, E.ORDPG AS ORDPG, "
               "E.ORDPGSEQ AS CODORD, E.DATAE AS DATORD, CAST(E.VALOR AS NUMERIC(18,2)) AS VALORD, "
               "F.NOTA AS CODNOT, F.NUMSUB AS NUMSUBNOT, F.DTLAN AS DATNOT, CAST(F.VALOR AS NUMERIC(18,2)) AS VALNOT, "
               "D.NUMSUB AS NUMSUB "
               "FROM DESPES A "
               "INNER JOIN CONTRATOS I ON I.CODIGO = A.CONTRATO "
               "INNER JOIN DESDIS J ON J.FICHA = A.FICHA "
               "LEFT JOIN CONTRATOSADITAMENTO K ON K.CONTRATO = A.CONTRATO "
               "LEFT JOIN NOTA F ON F.PKEMP = A.PKEMP "
               "INNER JOIN SUBORD D ON D.PKEMP = F.PKEMP "
               "INNER JOIN ORDPAG E ON E.ORDPG = D.ORDPG "
               "INNER JOIN DESFOR R ON R.CODIF = I.CODIF ");
    // Conditions are added in a fixed order (entity, contract range, term) and junta combines them
    // under the " WHERE " prefix.
    CondicoesContratos condicoes;
    condicoes.adiciona(entidade);
    if (faixa.temContratos())
        condicoes.faixa(QStringLiteral("A.CONTRATO"), QStringLiteral("CONTRATO"), faixa.contratoDe, faixa.contratoAte);
    // The term condition is plain SQL text with no bound values.
    if (faixa.vigencia) {
        Condicao vigencia;
        vigencia.sql = texto(kVigencia);
        condicoes.adiciona(vigencia);
    }
    const Condicao todas = condicoes.junta(QStringLiteral(" WHERE "));
    // Sorting by I.CODIGO first keeps each contract's rows together. The report group on CODIGO
    // and the reset in montaLinhasAnexoXVI both rely on this. Within a contract, rows follow
    // entity, commitment number, order sequence and invoice.
    c << todas << QStringLiteral(" ORDER BY I.CODIGO, J.EMPRESA, A.NEMPG, E.ORDPGSEQ, F.NOTA ");
    return c;
}

Consulta consultaRetencaoISS()
{
    // Withheld from an installment that a payment order pays, on the ISS
    // account; the installments of commitments with a contract only.
    Consulta c;
    // Grouped by (PKEMP, NUMSUB), so each installment yields one summed amount. The EXISTS keeps
    // only installments that have a SUBORD row.
    c << texto("SELECT B.PKEMP, B.NUMSUB, CAST(SUM(B.VALOR) AS NUMERIC(18,2)) AS VALOR FROM RECDIS A "
               "INNER JOIN DESCSUB B ON B.FICHA = A.FICHA "
               "INNER JOIN DESPES P ON P.PKEMP = B.PKEMP "
               "WHERE P.CONTRATO IS NOT NULL AND SUBSTRING(A.BALCO_TCE FROM 1 FOR 9) = '218810108' "
               "AND A.EXTRA = 'S' "
               "AND EXISTS (SELECT 1 FROM SUBORD D WHERE D.PKEMP = B.PKEMP AND D.NUMSUB = B.NUMSUB) "
               "GROUP BY B.PKEMP, B.NUMSUB");
    return c;
}

Consulta consultaRetencaoIR()
{
    Consulta c;
    // IR is summed per commitment only, with no check on payment orders, and leRetencoes keys it
    // by PKEMP alone.
    c << texto("SELECT B.PKEMP, CAST(SUM(B.VALOR) AS NUMERIC(18,2)) AS VALOR FROM RECDIS A "
               "INNER JOIN DESCSUB B ON B.FICHA = A.FICHA "
               "INNER JOIN DESPES P ON P.PKEMP = B.PKEMP "
               "WHERE P.CONTRATO IS NOT NULL AND SUBSTRING(A.BALCO_TCE FROM 1 FOR 9) = '218810104' "
               "AND A.EXTRA = 'S' GROUP BY B.PKEMP");
    return c;
}

// Walks each dataset from first to eof. The GROUP BY in each query makes every key appear once, so
// no insert overwrites another.
RetencoesXVI leRetencoes(platform::ClientDataSet& iss, platform::ClientDataSet& ir)
{
    RetencoesXVI r;
    for (iss.first(); !iss.eof(); iss.next())
        r.iss.insert({iss.fieldByName(QStringLiteral("PKEMP")).asInteger(),
                      iss.fieldByName(QStringLiteral("NUMSUB")).asInteger()},
                     iss.fieldByName(QStringLiteral("VALOR")).asCurrency());
    for (ir.first(); !ir.eof(); ir.next())
        r.ir.insert(ir.fieldByName(QStringLiteral("PKEMP")).asInteger(),
                    ir.fieldByName(QStringLiteral("VALOR")).asCurrency());
    return r;
}

QStringList colunasAnexoXVI()
{
    // Twenty-one columns whose order must match the value list that montaLinhasAnexoXVI appends
    // for each row. Swapping one here without the other shifts every later value into the wrong
    // column.
    return {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"), QStringLiteral("MODALIDADE"),
            QStringLiteral("CODIF"),   QStringLiteral("NOME"),   QStringLiteral("VALCON"),
            QStringLiteral("VIGENI"),  QStringLiteral("VIGENF"), QStringLiteral("OBJETO"),
            QStringLiteral("CODEMP"),  QStringLiteral("DATEMP"), QStringLiteral("VALEMP"),
            QStringLiteral("CODORD"),  QStringLiteral("DATORD"), QStringLiteral("VALORD"),
            QStringLiteral("CODNOT"),  QStringLiteral("DATNOT"), QStringLiteral("VALNOT"),
            QStringLiteral("ISS"),     QStringLiteral("IR"),     QStringLiteral("SOMBRA")};
}

void montaLinhasAnexoXVI(platform::ClientDataSet& q, const RetencoesXVI& retencoes,
                         platform::report::MemoryTable& linhas)
{
    // v returns the raw field value for copying; i returns it as an integer for the keys and the
    // sets.
    const auto v = [&q](const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).value(); };
    const auto i = [&q](const char* campo) { return q.fieldByName(QString::fromLatin1(campo)).asInteger(); };
    // Per-contract state: the current code and the commitments, orders and invoices already shown
    // for it.
    QString contrato;
    QSet<int> empenhos;
    QSet<int> ordens;
    QSet<QString> notas;
    // Example: contract 10 has rows (commitment 5, order 7, invoice A) and then (5, 8, B). The
    // second row blanks CODEMP, DATEMP and VALEMP and gets SOMBRA "B", but it shows order 8 and
    // invoice B. The footer sums therefore count each commitment's value once per contract.
    for (q.first(); !q.eof(); q.next()) {
        const QString codigo = q.fieldByName(QStringLiteral("CODIGO")).asString();
        if (codigo != contrato) {
            // What a contract's group shows and sums starts anew.
            contrato = codigo;
            empenhos.clear();
            ordens.clear();
            notas.clear();
        }
        const int pkemp = i("PKEMP");
        const bool empenho = !empenhos.contains(pkemp);
        empenhos.insert(pkemp);
        const bool ordem = !ordens.contains(i("ORDPG"));
        ordens.insert(i("ORDPG"));
        // The invoice key joins commitment, installment and invoice code with '|'. The same
        // invoice code under another commitment or installment therefore counts as a new invoice.
        const QString nota = QStringLiteral("%1|%2|%3").arg(pkemp).arg(i("NUMSUBNOT")).arg(
            q.fieldByName(QStringLiteral("CODNOT")).asString());
        // A null CODNOT, where there is no invoice, never shows as new. Its key is still inserted,
        // which has no effect on later non-null invoices.
        const bool novaNota = !q.fieldByName(QStringLiteral("CODNOT")).isNull() && !notas.contains(nota);
        notas.insert(nota);
        const auto se = [](bool mostra, const QVariant& valor) { return mostra ? valor : QVariant(); };
        linhas.appendRow({v("EMPRESA"), codigo, v("MODALIDADE"), v("CODIF"), v("NOME"), v("VALCON"), v("VIGENI"),
                          v("VIGENF"), v("OBJETO"), se(empenho, v("CODEMP")), se(empenho, v("DATEMP")),
                          se(empenho, v("VALEMP")), se(ordem, v("CODORD")), se(ordem, v("DATORD")),
                          se(ordem, v("VALORD")), se(novaNota, v("CODNOT")), se(novaNota, v("DATNOT")),
                          se(novaNota, v("VALNOT")), QVariant::fromValue(retencoes.iss.value({pkemp, i("NUMSUB")})),
                          QVariant::fromValue(retencoes.ir.value(pkemp)),
                          empenho ? QStringLiteral("V") : QStringLiteral("B")});
    }
}

void layoutAnexoXVI(Report& report, const ContextoImpressao& contexto, bool vigencia, const FontesMoldura& fontes)
{
    OpcoesMoldura o;
    // The title depends only on the term option chosen in the dialog.
    o.titulo = vigencia ? QStringLiteral("TCE QV - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS COM VIGÊNCIA "
                                         "ULTRAPASSANDO O EXERCÍCIO FINANCEIRO")
                        : QStringLiteral("TCE QV - SUBANEXO XVI - DEMONSTRATIVO/PLANILHA DOS CONTRATOS - NORMATIVA "
                                         "35/2011");
    o.periodo = periodoMes(contexto);
    StatementFrame frame(report, contexto, o, fontes);
    const double w = frame.largura();
    const QString data = QString::fromLatin1(FormatoData);
    const QString valor = QString::fromLatin1(FormatoValor);
    // The ten fixed widths add up to 230, and ISS and IR split the rest equally. On a frame 277
    // wide each gets 23.5. Indexes 0 to 11 in this list are the ones secao and the footer loop
    // use.
    const TabelaColunas tabela({
        {QStringLiteral("ENT"), QStringLiteral("EMPRESA"), 12.0, HAlign::Center, {}},
        {QStringLiteral("N°"), QStringLiteral("CODEMP"), 20.0, HAlign::Center, {}},
        {QStringLiteral("DATA"), QStringLiteral("DATEMP"), 22.0, HAlign::Center, data, false},
        {QStringLiteral("VALOR"), QStringLiteral("VALEMP"), 28.0, HAlign::Right, valor, true},
        {QStringLiteral("N°"), QStringLiteral("CODORD"), 20.0, HAlign::Center, {}},
        {QStringLiteral("DATA"), QStringLiteral("DATORD"), 22.0, HAlign::Center, data, false},
        {QStringLiteral("VALOR"), QStringLiteral("VALORD"), 28.0, HAlign::Right, valor, true},
        {QStringLiteral("N°"), QStringLiteral("CODNOT"), 28.0, HAlign::Center, {}},
        {QStringLiteral("DATA"), QStringLiteral("DATNOT"), 22.0, HAlign::Center, data, false},
        {QStringLiteral("VALOR"), QStringLiteral("VALNOT"), 28.0, HAlign::Right, valor, true},
        {QStringLiteral("ISS"), QStringLiteral("ISS"), (w - 230.0) / 2.0, HAlign::Right, valor},
        {QStringLiteral("IR"), QStringLiteral("IR"), (w - 230.0) / 2.0, HAlign::Right, valor},
    });
    frame.fechaCabecalho(0.0);

    // The contract's block and the column headings open each group.
    platform::report::Group& grupo = report.addGroup(QStringLiteral("CODIGO"), FieldRef(QStringLiteral("CODIGO")));
    grupo.reprintHeader = true;
    Band& cab = grupo.header();
    const auto rotulo = [&cab](double x, double y, double largura, const QString& t) {
        auto& l = cab.addLabel(QRectF(x, y, largura, 4.5), t);
        l.font = fontes::tituloColuna();
        return &l;
    };
    const auto campo = [&cab](double x, double y, double largura, const char* nome, const QString& formato = {}) {
        auto& f = cab.addField(QRectF(x, y, largura, 4.5), FieldRef(QString::fromLatin1(nome)), formato);
        f.name = QString::fromLatin1(nome);
        f.font = fontes::detalhe();
        return &f;
    };
    // The contract block fills three rows at y 1, 6 and 11, each 4.5 tall.
    rotulo(0.0, 1.0, 18.0, QStringLiteral("Contrato:"));
    campo(18.0, 1.0, 25.0, "CODIGO");
    rotulo(45.0, 1.0, 14.0, QStringLiteral("Fornec:"));
    campo(59.0, 1.0, 14.0, "CODIF");
    campo(73.0, 1.0, 110.0, "NOME");
    rotulo(185.0, 1.0, 22.0, QStringLiteral("Modalidade:"));
    campo(207.0, 1.0, w - 207.0, "MODALIDADE");
    rotulo(0.0, 6.0, 24.0, QStringLiteral("Vigência de: "));
    campo(24.0, 6.0, 22.0, "VIGENI", data);
    rotulo(47.0, 6.0, 9.0, QStringLiteral("Até:"));
    campo(56.0, 6.0, 22.0, "VIGENF", data);
    rotulo(85.0, 6.0, 34.0, QStringLiteral("Valor do Contrato: "));
    // VALCON is the only right-aligned field in the block.
    campo(119.0, 6.0, 30.0, "VALCON", valor)->align = HAlign::Right;
    rotulo(0.0, 11.0, 16.0, QStringLiteral("Objeto: "));
    // OBJETO is added as a memo field that runs from after its label to the frame's right edge.
    auto& objeto = cab.addFieldMemo(QRectF(16.0, 11.0, w - 16.0, 4.5), FieldRef(QStringLiteral("OBJETO")));
    objeto.name = QStringLiteral("OBJETO");
    objeto.font = fontes::detalhe();
    // Section captions over the column captions.
    const double yTitulos = 17.0;
    // Adds up the widths of colunas consecutive columns from primeira and centres the caption over
    // them. For example, secao(1, 3) spans 20 + 22 + 28 = 70 from CODEMP's left edge. Column 0
    // (ENT) gets no section caption.
    const auto secao = [&](size_t primeira, size_t colunas, const QString& t) {
        double largura = 0.0;
        for (size_t k = primeira; k < primeira + colunas; ++k)
            largura += tabela.colunas()[k].largura;
        auto* l = rotulo(tabela.esquerdaDe(primeira), yTitulos, largura, t);
        l->align = HAlign::Center;
    };
    secao(1, 3, QStringLiteral("NOTA DE EMPENHO"));
    secao(4, 3, QStringLiteral("ORDEM DE PAGAMENTO"));
    secao(7, 3, QStringLiteral("NOTA FISCAL"));
    secao(10, 2, QStringLiteral("RETENÇÕES"));
    cab.addLine(QRectF(0.0, yTitulos, w, 0.0));
    // Column captions sit at 21.5, and the band height of 26.5 leaves them 4.5 tall plus 0.5
    // below.
    tabela.titulos(cab, yTitulos + 4.5, 4.5);
    cab.height = yTitulos + 9.5;

    tabela.detalhe(report.detail(), 0.5, 3.5);
    frame.fechaDetalhe(4.5);
    // The commitment's first row is green, its other rows white.
    report.beforePrint = {};
    report.detail().beforePrint = [](PrintContext& ctx) {
        // If the frame has no shape named "PpQuadro", the row prints without a colour change. Only
        // SOMBRA "V" selects the green brush.
        if (auto* q = ctx.find<ShapeElement>(QStringLiteral("PpQuadro")))
            q->brush = ctx.value(QStringLiteral("SOMBRA")).toString() == u"V" ? verdeDinheiro() : branco();
    };

    Band& rodape = grupo.footer();
    // For k = 3, 6 and 9 the label sits in the DATA column k - 1 and the sum sits under VALEMP,
    // VALORD or VALNOT. Each sum is tied to the CODIGO group.
    for (size_t k : {3u, 6u, 9u}) {
        auto& l = rodape.addLabel(QRectF(tabela.esquerdaDe(k - 1), 0.5, tabela.colunas()[k - 1].largura, 4.0),
                                  QStringLiteral("TOTAL:  "));
        l.font = fontes::total();
        l.align = HAlign::Right;
        const Coluna& c = tabela.colunas()[k];
        auto& t = rodape.addSum(QRectF(tabela.esquerdaDe(k), 0.5, c.largura, 4.0), FieldRef(c.campo), valor,
                                QStringLiteral("CODIGO"));
        t.name = QStringLiteral("Total") + c.campo;
        t.font = fontes::total();
        t.align = HAlign::Right;
    }
    rodape.addLine(QRectF(0.0, 0.0, w, 0.0));
    rodape.height = 6.0;
    frame.fechaResumo(0.0);
}

void Prest_Anexo_XVI(const ContextoImpressao& contexto, StatementHost& host)
{
    const std::optional<InicioContratos> inicio =
        iniciaContratos(contexto, host, kSelecaoDialogo, QStringLiteral(" E.EMPRESA"));
    // No result means the user closed the range dialog, so nothing is opened or printed.
    if (!inicio)
        return;
    const FaixaContratos& faixa = inicio->faixa;
    const Condicao& entidade = inicio->entidade;
    // The data module supplies the provider and the Cabecalho and CdsAssinatura datasets used for
    // the frame.
    app::TDM& dm = moduloComCabecalho(contexto);
    platform::ClientDataSet CdsRelatorio(QStringLiteral("CdsRelatorio"));
    CdsRelatorio.setProvider(&dm.provider());
    platform::ClientDataSet CdsISS(QStringLiteral("CdsISS"));
    CdsISS.setProvider(&dm.provider());
    platform::ClientDataSet CdsIR(QStringLiteral("CdsIR"));
    CdsIR.setProvider(&dm.provider());
    consultaAnexoXVI(entidade, faixa).abre(CdsRelatorio);
    consultaRetencaoISS().abre(CdsISS);
    consultaRetencaoIR().abre(CdsIR);
    platform::report::MemoryTable DbpRelatorio(colunasAnexoXVI());
    // The withholding maps are built before the rows because each row looks up its ISS and IR.
    // CdsRelatorio can close right after, since the report reads only the MemoryTable copy.
    montaLinhasAnexoXVI(CdsRelatorio, leRetencoes(CdsISS, CdsIR), DbpRelatorio);
    CdsRelatorio.close();

    // FontesMoldura keeps these sources' addresses, so both must stay alive until RBPrint returns.
    platform::report::ClientDataSetSource cabecalho(dm.Cabecalho);
    platform::report::ClientDataSetSource assinatura(dm.CdsAssinatura);
    Report Relatorio;
    Relatorio.setMainSource(&DbpRelatorio);
    layoutAnexoXVI(Relatorio, contexto, faixa.vigencia, FontesMoldura{&cabecalho, &assinatura});
    app::RBPrint(Relatorio, host.showReport());
}

} // namespace statements
