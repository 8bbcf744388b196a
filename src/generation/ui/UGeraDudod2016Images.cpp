/*
 * Draws the status pictures of the generation window at run time and holds its legend and the
 * fixed help text of "Soluções". ImgStatus maps each FileStatusImage to one drawing function.
 * Three pictures start from a filled disc and paint a white or dark symbol over it; the empty disc
 * and the warning triangle start from a bare transparent pixmap. Each ImgStatus call paints a new
 * pixmap, while the legend is built once and then shared.
 */
#include "generation/ui/UGeraDudod2016Images.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace generation {

namespace {

// Side in pixels of every picture; the drawing coordinates below are laid out for a 16 by 16
// canvas, centred on (8, 8).
constexpr int kSize = 16;

// A new QPixmap's pixels are undefined, so each picture starts from a transparent fill and only
// the painted shapes show over the list's row colour.
QPixmap blank()
{
    QPixmap pm(kSize, kSize);
    pm.fill(Qt::transparent);
    return pm;
}

// The circle spans 1.5 to 14.5 on each axis, centred on (8, 8); with a pen of 1.2 the outline
// reaches 0.9 to 15.1, so it stays inside the 16-pixel canvas.
QPixmap disc(const QColor& fill, const QColor& outline)
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    return pm;
}

// The cross runs from 5.5 to 10.5 on both axes, symmetric about the disc's centre at 8, so it sits
// in the middle of the red disc.
QPixmap errorPicture()
{
    QPixmap pm = disc(QColor(210, 35, 35), QColor(120, 0, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    return pm;
}

// Round caps and joins keep the tick's ends and its bend at (7, 11) from showing sharp corners at
// this small size.
QPixmap successPicture()
{
    QPixmap pm = disc(QColor(40, 160, 60), QColor(0, 90, 20));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(4.5, 8.5), QPointF(7, 11), QPointF(11.5, 5)}));
    return pm;
}

QPixmap inProgressPicture()
{
    QPixmap pm = disc(QColor(250, 210, 40), QColor(150, 110, 0));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 80, 0), 1.5, Qt::SolidLine, Qt::RoundCap));
    // The hands of a clock: the file is still being written.
    p.drawLine(QPointF(8, 8), QPointF(8, 4.5));
    p.drawLine(QPointF(8, 8), QPointF(10.5, 9.5));
    return pm;
}

// The circle spans 2 to 14 on each axis; with a pen of 1.5 it reaches 1.25 to 14.75, so the
// outline stays inside the canvas.
QPixmap emptyPicture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 120, 120), 1.5));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return pm;
}

// The triangle's apex at (8, 1.5) and base at 14.5 fill the canvas height; the stroke from 6 to 10
// and the dot at 12.5 form the "!" below the apex.
QPixmap warningPicture()
{
    QPixmap pm = blank();
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 80, 0), 1));
    p.setBrush(QColor(250, 150, 20));
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5)}));
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 6), QPointF(8, 10));
    p.drawPoint(QPointF(8, 12.5));
    return pm;
}

} // namespace

// Any value outside the five listed cases falls through the switch and gets a transparent picture
// rather than no pixmap.
QPixmap ImgStatus(FileStatusImage image)
{
    switch (image) {
    case FileStatusImage::EmAndamento:
        return inProgressPicture();
    case FileStatusImage::ComErros:
        return errorPicture();
    case FileStatusImage::Sucesso:
        return successPicture();
    case FileStatusImage::Vazio:
        return emptyPicture();
    case FileStatusImage::ComAdvertencia:
        return warningPicture();
    }
    return blank();
}

// The static vector is built on the first call and then reused, so the returned reference stays
// valid for the rest of the process.
const std::vector<LegendEntry>& statusLegend()
{
    static const std::vector<LegendEntry> legend = {
        {FileStatusImage::ComErros, QStringLiteral("Dados incorretos")},
        {FileStatusImage::Sucesso, QStringLiteral("Com Sucesso")},
        {FileStatusImage::ComAdvertencia, QStringLiteral("Com Advertência")},
        {FileStatusImage::EmAndamento, QStringLiteral("Sendo Preenchido")},
        {FileStatusImage::Vazio, QStringLiteral("Nenhuma Informação")},
    };
    return legend;
}

// Plain text broken into lines with "\n", built anew on each call; Memo4 on the page "Soluções"
// shows it as it stands.
QString solucoesText()
{
    return QStringLiteral(
        "SOLUÇÃO DE INCONSISTÊNCIAS DO DUDOD\n"
        "\n"
        "1) \"Último saldo por fonte de recurso não encontrado\"\n"
        "   O TCE não encontrou, para a conta bancária e a fonte de recurso informadas no arquivo CTB, o saldo "
        "final enviado no mês anterior.\n"
        "   Solução: no Contas, acesse Conta Corrente > Manutenção e confira a Fonte de Recurso da conta indicada. "
        "O saldo de abertura por fonte deve ser o mesmo saldo final enviado no CTB do mês anterior; se a fonte da "
        "conta foi alterada depois do envio, volte a fonte anterior ou faça a transferência entre fontes (arquivo "
        "TFR) e gere novamente a prestação de contas.\n"
        "\n"
        "2) \"Nova fonte de recurso sem alteração orçamentária do tipo 16\"\n"
        "   Uma dotação passou a usar uma fonte de recurso que não constava do orçamento sem a alteração "
        "orçamentária que a inclui.\n"
        "   Solução: no Contas, lance o crédito adicional que inclui a nova fonte na dotação e, neste sistema, "
        "acesse Configurações > Dotação e informe para esse lançamento o tipo 16 (inclusão de fonte de recurso). "
        "Depois gere novamente o arquivo AOC do mês.\n"
        "\n"
        "3) \"Valor da arrecadação diferente do somatório por fonte de recurso\"\n"
        "   A receita arrecadada foi distribuída entre as fontes de recurso com valores cuja soma não fecha com o "
        "valor arrecadado.\n"
        "   Solução: no Contas, acesse Receita > Lançamentos, localize o lançamento da receita indicada e refaça a "
        "distribuição por fonte de recurso de modo que a soma seja igual ao valor arrecadado; confira também a "
        "Fonte de Recurso da ficha de receita.\n"
        "\n"
        "4) \"Valor do pagamento incompatível com o saldo liquidado\"\n"
        "   O pagamento, ou o rateio do cheque entre os empenhos, foi lançado com valor maior que o saldo "
        "liquidado da parcela do empenho.\n"
        "   Solução: no Contas, confira a liquidação da parcela e o rateio do pagamento em Conta Corrente > "
        "6-Ordem de pagamento > 6-Efetuar Rateio dos cheques p/ empenhos. Utilize também o Menu \"Relatorios > "
        "1.Boletim Caixa > 1.Analisar Inconsistências\" para verificar possíveis diferenças nos pagamentos.\n"
        "\n"
        "5) \"Lançamentos do CTB incompatíveis com os lançamentos da receita por conta e fonte de recurso\"\n"
        "   A receita foi depositada numa conta bancária ou numa fonte de recurso diferente da informada no "
        "lançamento da receita.\n"
        "   Solução: no Contas, confira a Ordem de Crédito de cada lançamento de receita da conta indicada: a "
        "conta bancária e a fonte de recurso devem ser as mesmas da ficha de receita. Após a correção, gere "
        "novamente os arquivos REC, ARE e CTB do mês.\n"
        "\n"
        "Última atualização em: 03/04/2014");
}

} // namespace generation
