/*
 * Builds the entity filter's widgets under the owner. These are a group box of three radio options
 * and two hidden panels, each with a caption, a digits-only number edit, a lookup button and a
 * name label. An option click shows the entity panel for the second option and the group panel for
 * the third. An event filter on both edits resolves the typed number into a name when focus
 * leaves, opening the lookup when the number names nothing. Handlers reached from signals or
 * events run through protegido, which hands exceptions to the application's handler instead of
 * Qt's event loop.
 */
#include "statements/ui/FiltroEntidade.h"

#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/FieldNavigation.h"
#include "statements/HubConsultas.h"
#include "statements/ui/PesquisasHub.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace statements {

namespace {

// The edit takes up to six digits (the validator also accepts empty text) and is 70 pixels wide.
// The validator is parented to the edit, so both are deleted together.
QLineEdit* edicaoNumero(QWidget* parent, const QString& nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setMaxLength(6);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    e->setFixedWidth(70);
    return e;
}

// A panel: caption, number edit, lookup button, name label.
QFrame* painel(QWidget* dono, const QString& nome, const QString& legenda, QLineEdit*& edit, const QString& nomeEdit,
               QToolButton*& botao, const QString& nomeBotao, QLabel*& rotulo, const QString& nomeRotulo)
{
    auto* p = new QFrame(dono);
    p->setObjectName(nome);
    auto* l = new QHBoxLayout(p);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new QLabel(legenda, p));
    edit = edicaoNumero(p, nomeEdit);
    l->addWidget(edit);
    botao = new QToolButton(p);
    botao->setObjectName(nomeBotao);
    botao->setText(QStringLiteral("..."));
    l->addWidget(botao);
    rotulo = new QLabel(p);
    rotulo->setObjectName(nomeRotulo);
    l->addWidget(rotulo, 1);
    // Panels start hidden until REntidadeClick shows the one whose option is checked. The
    // reference parameters hand the new widgets back to the caller's members.
    p->hide();
    return p;
}

} // namespace

FiltroEntidade::FiltroEntidade(QWidget* dono, const QString& rotulo, const QString& botaoEmpresa,
                               const QStringList& textos)
    : QObject(dono), m_dono(dono)
{
    m_rEntidade = new QGroupBox(rotulo, dono);
    m_rEntidade->setObjectName(QStringLiteral("REntidade"));
    auto* opcoes = new QHBoxLayout(m_rEntidade);
    auto* grupo = new QButtonGroup(m_rEntidade);
    // Button ids 0 to 2 match the OpcaoEntidade values that escolhida casts from the index. A
    // caption missing from textos gives empty text through value.
    for (int i = 0; i < 3; ++i) {
        m_opcoes[i] = new QRadioButton(textos.value(i), m_rEntidade);
        grupo->addButton(m_opcoes[i], i);
        opcoes->addWidget(m_opcoes[i], 1);
    }
    // The first option starts checked with both panels hidden, which matches what REntidadeClick
    // would set for it.
    m_opcoes[0]->setChecked(true);
    m_painelEmpresa = painel(dono, QStringLiteral("PAINELEMPRESA"), QStringLiteral("Entidade"), m_editEmpresa,
                             QStringLiteral("editempresa"), m_botaoEmpresa, botaoEmpresa, m_labelEmpresa,
                             QStringLiteral("LABELEMPRESA"));
    m_painelGrupo = painel(dono, QStringLiteral("PAINELGRUPO"), QStringLiteral("Grupo de Entidade"), m_edGrupo,
                           QStringLiteral("edgrupo"), m_spGrupo, QStringLiteral("spGrupo"), m_lblGrupo,
                           QStringLiteral("LBLGRUPO"));

    // idClicked fires on clicks, not on setChecked, so code that changes the option must call
    // REntidadeClick itself to update the panels.
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { REntidadeClick(); });
    connect(m_botaoEmpresa, &QToolButton::clicked, this, [this] { protegido([this] { pesquisaEmpresa(); }); });
    connect(m_spGrupo, &QToolButton::clicked, this, [this] { protegido([this] { pesquisaGrupoEntidade(); }); });
    for (QLineEdit* e : {m_editEmpresa, m_edGrupo}) {
        // This object filters both edits' events, so eventFilter sees them before the edits do.
        e->installEventFilter(this);
        app::navegarComTeclas(e);
    }
}

// Returns the first checked option's index as OpcaoEntidade, or Consolidado when none is checked.
OpcaoEntidade FiltroEntidade::escolhida() const
{
    for (int i = 0; i < 3; ++i)
        if (m_opcoes[i]->isChecked())
            return static_cast<OpcaoEntidade>(i);
    return OpcaoEntidade::Consolidado;
}

void FiltroEntidade::protegido(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        // Any exception, whatever its type, is passed on as the current exception with the owner
        // as its parent widget.
        app::handleApplicationException(m_dono, std::current_exception());
    }
}

bool FiltroEntidade::eventFilter(QObject* watched, QEvent* event)
{
    // Only focus loss triggers the name check. The event is then passed on as usual, so the edit
    // still loses focus.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_editEmpresa)
            protegido([this] { editempresaExit(); });
        else if (watched == m_edGrupo)
            protegido([this] { edgrupoExit(); });
    }
    return QObject::eventFilter(watched, event);
}

void FiltroEntidade::REntidadeClick()
{
    m_painelEmpresa->setVisible(m_opcoes[1]->isChecked());
    m_painelGrupo->setVisible(m_opcoes[2]->isChecked());
}

// A blank edit clears the label, and a number that nomeEntidade resolves shows its name. Otherwise
// the label is cleared and the entity lookup opens; edgrupoExit follows the same steps for groups.
void FiltroEntidade::editempresaExit()
{
    if (m_editEmpresa->text().trimmed().isEmpty()) {
        m_labelEmpresa->clear();
        return;
    }
    if (const auto nome = nomeEntidade(m_editEmpresa->text())) {
        m_labelEmpresa->setText(*nome);
        return;
    }
    m_labelEmpresa->clear();
    pesquisaEmpresa();
}

void FiltroEntidade::edgrupoExit()
{
    if (m_edGrupo->text().trimmed().isEmpty()) {
        m_lblGrupo->clear();
        return;
    }
    if (const auto nome = nomeGrupoEntidade(m_edGrupo->text())) {
        m_lblGrupo->setText(*nome);
        return;
    }
    m_lblGrupo->clear();
    pesquisaGrupoEntidade();
}

void FiltroEntidade::pesquisaEmpresa()
{
    // The lookup opens over the owner and is given this panel's edit and label.
    pesquisaEntidade(m_dono, m_editEmpresa, m_labelEmpresa);
}

void FiltroEntidade::pesquisaGrupoEntidade()
{
    pesquisaGrupo(m_dono, m_edGrupo, m_lblGrupo);
}

} // namespace statements
