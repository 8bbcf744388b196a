/*
 * Builds named buttons and bold headings for the configuration windows. JanelaGrade declares
 * functions with the same names in the same namespace; their parameters differ in order and type,
 * so both sets coexist as overloads.
 */
#include "configuration/ui/PartesJanela.h"

#include <QLabel>
#include <QPushButton>

namespace configuration::ui {

QPushButton* botaoJanela(QWidget* dono, const char* nome, const QString& legenda, int largura)
{
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    // With a minimum width of, say, the default 90, short captions such as "Ok" still get a button
    // of matching size in a row.
    b->setMinimumWidth(largura);
    return b;
}

QLabel* tituloJanela(QWidget* dono, const QString& texto)
{
    auto* titulo = new QLabel(texto, dono);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.2);
    titulo->setFont(negrito);
    return titulo;
}

} // namespace configuration::ui
