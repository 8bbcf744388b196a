/*
 * Builds the widgets that the registry grid windows share. Each widget is given `dono` as its
 * parent, so Qt deletes it with the window. The layout from linhaBotoes has no parent until the
 * caller adds it to a layout.
 */
#include "configuration/ui/JanelaGrade.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace configuration::ui {

QLabel* tituloJanela(const QString& texto, QWidget* dono)
{
    auto* titulo = new QLabel(texto, dono);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    // The size is taken from the label's current font; for example, 8 pt becomes 10 pt.
    negrito.setPointSizeF(negrito.pointSizeF() * 1.25);
    titulo->setFont(negrito);
    return titulo;
}

QPushButton* botaoJanela(const QString& nome, const QString& legenda, QWidget* dono)
{
    auto* b = new QPushButton(legenda, dono);
    b->setObjectName(nome);
    // With autoDefault off, pressing Enter inside a dialog does not press this button.
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QHBoxLayout* linhaBotoes(std::initializer_list<QWidget*> esquerda, std::initializer_list<QWidget*> direita)
{
    auto* linha = new QHBoxLayout;
    for (QWidget* w : esquerda)
        linha->addWidget(w);
    linha->addStretch(1);
    for (QWidget* w : direita)
        linha->addWidget(w);
    return linha;
}

app::ColunaGrade colunaLeitura(const char* campo, const char* titulo, int largura, const QString& formato)
{
    // The field name is read as Latin-1 and the title as UTF-8, so accented titles such as "Órgão"
    // keep their letters.
    app::ColunaGrade c = app::coluna(QString::fromLatin1(campo), QString::fromUtf8(titulo), largura);
    c.somenteLeitura = true;
    c.formato = formato;
    return c;
}

} // namespace configuration::ui
