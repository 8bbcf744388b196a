/*
 * A search dialog over TIPO_EXTRA whose rows follow the text typed in a Localizar box. The
 * constructor has montarPesquisa build the grid and buttons, inserts the search line, and runs
 * pesquisar once so that rows appear before any typing. Each edit of the box reruns pesquisar,
 * which closes the dataset, swaps its SQL and reopens it. escolhido reads the current row's CODIGO
 * once the dialog is accepted.
 */
#include "configuration/ui/ULocSubTipo.h"

#include "app/BaseDados.h"
#include "configuration/ui/LookupDialog.h"
#include "platform/ui/DataSetTableModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace configuration::ui {

namespace {

// Builds a grid column from a Latin-1 field name, a title and a width in pixels.
platform::ui::DataSetColumn coluna(const char* campo, const QString& titulo, int largura)
{
    platform::ui::DataSetColumn c;
    c.fieldName = QString::fromLatin1(campo);
    c.title = titulo;
    c.width = largura;
    return c;
}

// This is the SELECT shared by both queries. COALESCE turns a null description into an empty
// string, so a row with only a subtype description still gets a DESCRICAO such as "ABC - " instead
// of a null.
const QString kCampos = QStringLiteral(
    "SELECT CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, COALESCE(DESCR_SUBTIPO, '') || ' - ' || "
    "COALESCE(DESCR_DESDOBRA, '') AS DESCRICAO FROM TIPO_EXTRA");

} // namespace

TFrmLocSubTipo::TFrmLocSubTipo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLocSubTipo"));
    m_tipos.setProvider(&app::DM->provider());
    LookupParts partes = montarPesquisa(
        *this, QString::fromUtf8("Pesquisa Tipo de Lançamento de Ficha Extra Orçamentária"), m_tipos,
        {coluna("CODIGO", QStringLiteral("CODIGO"), 60), coluna("CODTIPO", QStringLiteral("CODTIPO"), 60),
         coluna("CODSUBTIPO", QStringLiteral("SubTipo"), 60), coluna("CODDESDSUBTIPO", QStringLiteral("Desd. SubTipo"), 90),
         coluna("DESCRICAO", QString::fromUtf8("Descrição"), 360)},
        false);
    partes.cancelar->setText(QStringLiteral("Fechar"));
    m_localizar = new QLineEdit(this);
    m_localizar->setObjectName(QStringLiteral("EdLocalizar"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    linha->addWidget(m_localizar, 1);
    // The search line goes at index 1 of the box layout that montarPesquisa installed, just below
    // its first item. If the layout is not a QBoxLayout, the line is not placed.
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout()))
        layout->insertLayout(1, linha);
    connect(m_localizar, &QLineEdit::textChanged, this, &TFrmLocSubTipo::pesquisar);
    resize(700, 460);
    pesquisar();
}

// The typed text travels as a bound value.
void TFrmLocSubTipo::pesquisar()
{
    const QString texto = m_localizar->text().trimmed();
    m_tipos.close();
    if (texto.isEmpty()) {
        m_tipos.setCommandText(kCampos + QStringLiteral(" ORDER BY CODTIPO, CODSUBTIPO, CODDESDSUBTIPO"));
    } else {
        // CONTAINING matches the text anywhere in the column. The same trimmed text is bound
        // twice, as T1 and T2, once for each description column.
        m_tipos.setCommandText(kCampos + QStringLiteral(" WHERE DESCR_SUBTIPO CONTAINING :T1 OR DESCR_DESDOBRA "
                                                        "CONTAINING :T2 ORDER BY DESCR_SUBTIPO, DESCR_DESDOBRA"));
        m_tipos.paramByName(QStringLiteral("T1")).setValue(texto);
        m_tipos.paramByName(QStringLiteral("T2")).setValue(texto);
    }
    m_tipos.open();
}

std::optional<int> TFrmLocSubTipo::escolhido() const
{
    // Returns empty when the dialog was not accepted, when the query is closed, or when it found
    // no rows.
    if (result() != QDialog::Accepted || !m_tipos.isActive() || m_tipos.isEmpty())
        return std::nullopt;
    return m_tipos.fieldByName(QStringLiteral("CODIGO")).asInteger();
}

} // namespace configuration::ui
