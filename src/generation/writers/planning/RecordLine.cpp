/*
 * Builds one fixed-width line by appending fields formatted by Ret in layout order. A value longer
 * than its field is written cut to the field's width and logged as an error naming the field, and
 * write closes the line with the six-position sequence number before handing it to the context.
 */
#include "generation/writers/planning/RecordLine.h"

#include "app/Funcoes.h"
#include "generation/framework/Ret.h"
#include "generation/framework/WriterContext.h"

namespace generation {

// The type codes passed to Ret.
const QString RecordLine::S = QStringLiteral("S");
const QString RecordLine::N = QStringLiteral("N");
const QString RecordLine::V = QStringLiteral("V");
const QString RecordLine::DSBarra = QStringLiteral("DSBarra");
const QString RecordLine::CPFSemPontos = QStringLiteral("CPFSemPontos");

RecordLine::RecordLine(WriterContext& ctx) : m_ctx(ctx)
{
}

RecordLine& RecordLine::literal(const QString& text)
{
    m_line += text;
    return *this;
}

// Only an overlong result is changed: with tamanho 9, "1234567890" has ten positions, so
// "123456789" is appended and the error quotes both texts. A shorter result is appended as Ret
// returned it.
RecordLine& RecordLine::field(const QString& tipo, const QString& valor, int tamanho, const QString& campo)
{
    const QString formatted = Ret(tipo, valor, tamanho);
    if (formatted.size() <= tamanho) {
        m_line += formatted;
        return *this;
    }
    const QString written = formatted.left(tamanho);
    m_ctx.error(campo,
                QStringLiteral("O valor \"") + formatted + QStringLiteral("\" não cabe nas ") +
                    QString::number(tamanho) + QStringLiteral(" posições do campo ") + campo +
                    QStringLiteral(" no layout do TCE; foi gravado \"") + written + QStringLiteral("\"."),
                QStringLiteral("Corrija o valor no cadastro de origem do campo ") + campo +
                    QStringLiteral(" para que tenha no máximo ") + QString::number(tamanho) +
                    QStringLiteral(" posições."));
    m_line += written;
    return *this;
}

void RecordLine::write()
{
    // The sequence goes through field, so a sequence longer than six positions is cut and logged
    // like any other field.
    field(N, QString::number(m_ctx.sequence()), 6, QStringLiteral("Sequencial"));
    m_ctx.writeLine(m_line);
}

QString dateOrZeros(const QString& valor)
{
    // An empty value gives eight zeros; any other goes through Ret with DSBarra and width 8.
    return app::Empty(valor) ? QStringLiteral("00000000") : Ret(RecordLine::DSBarra, valor, 8);
}

} // namespace generation
