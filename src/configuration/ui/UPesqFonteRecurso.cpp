/*
 * A lookup of funding sources whose query depends on vsTipoPesquisa. FONGRUPO lists every group,
 * and FONCODIGO lists specifications filtered by the condition that condicaoCriterio builds from
 * vsCriterio. Each non-spontaneous show reruns carregar. Confirmar or a double click accepts, and
 * codigo then gives the trimmed CODIGO of the current row.
 */
#include "configuration/ui/UPesqFonteRecurso.h"

#include "app/BaseDados.h"
#include "configuration/AnaliseFonteRecurso.h"
#include "app/ui/GradeRegistro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace configuration::ui {

TFrmPesqFonteRecurso::TFrmPesqFonteRecurso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPesqFonteRecurso"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    m_titulo = new QLabel(QStringLiteral("Pesquisa Fonte de Recurso"), this);
    m_titulo->setObjectName(QStringLiteral("lbTipo"));
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    m_grade = new app::GradeRegistro(this);
    m_grade->configurar(&m_localiza,
                        {app::coluna(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70),
                         app::coluna(QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 420)},
                        app::Paleta::SoSelecionada, false);
    m_btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirmar->setObjectName(QStringLiteral("RzBitBtn2"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_btnCancelar->setObjectName(QStringLiteral("RzBitBtn3"));
    connect(m_btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double click presses Confirmar, so both routes accept the same way.
    connect(m_grade, &app::GradeRegistro::duploClique, m_btnConfirmar, &QPushButton::click);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirmar);
    botoes->addWidget(m_btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_grade, 1);
    layout->addLayout(botoes);
    resize(560, 420);
}

TFrmPesqFonteRecurso::~TFrmPesqFonteRecurso()
{
    // The grid is detached before the dataset it shows is closed and then destroyed with the
    // dialog's members.
    m_grade->soltar();
    m_localiza.close();
}

void TFrmPesqFonteRecurso::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        carregar();
}

void TFrmPesqFonteRecurso::carregar()
{
    // The old query is closed first. With any other search type the method returns below, leaving
    // the dataset closed and the title unchanged.
    m_localiza.close();
    QString sql;
    ParametrosCriterio parametros;
    if (vsTipoPesquisa == u"FONGRUPO") {
        m_titulo->setText(QStringLiteral("Pesquisa Fonte de Recurso - Grupo"));
        sql = QStringLiteral("SELECT FONGRUPO AS CODIGO, FONGRUPODESC AS DESCRICAO FROM FONGRUPO ORDER BY FONGRUPO");
    } else if (vsTipoPesquisa == u"FONCODIGO") {
        m_titulo->setText(QString::fromUtf8("Pesquisa Fonte de Recurso - Especificação"));
        // Any values the condition needs come back in parametros and are bound by name once the
        // SQL is set. A condition "X" gives "... FROM FONCODIGO WHERE X ORDER BY FONCODIGO"; an
        // empty one drops the WHERE.
        const QString condicao = condicaoCriterio(QStringLiteral("FONCODIGO"), vsCriterio, parametros);
        sql = QStringLiteral("SELECT FONCODIGO AS CODIGO, FONCODIGODESC AS DESCRICAO FROM FONCODIGO ") +
              (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u' ') +
              QStringLiteral("ORDER BY FONCODIGO");
    } else {
        return;
    }
    m_localiza.setProvider(&app::DM->provider());
    m_localiza.setCommandText(sql);
    for (const auto& [nome, valor] : parametros)
        m_localiza.paramByName(nome).setValue(valor);
    m_localiza.open();
}

QString TFrmPesqFonteRecurso::codigo() const
{
    // Returns an empty string when nothing is loaded or the query found no rows.
    if (!m_localiza.isActive() || m_localiza.isEmpty())
        return QString();
    return m_localiza.fieldByName(QStringLiteral("CODIGO")).asString().trimmed();
}

} // namespace configuration::ui
