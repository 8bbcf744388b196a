/*
 * Builds a code field from a Pesquisa: a digits-only edit, a picker button and a bold name label.
 * The event filter turns the edit's focus-out into sair(). sair() reads the name for the typed
 * code through valorPorCodigo on the data module's provider, and when no value comes back it may
 * open the picker through pesquisar(). The m_ocupado flag stops focus changes caused by the picker
 * from running sair() again or opening a second picker.
 */
#include "app/ui/CampoPesquisa.h"

#include "app/BaseDados.h"
#include "app/ValorPorCodigo.h"
#include "app/ui/DialogRunner.h"
#include "app/ui/ULocEmpresa.h"
#include "platform/data/ClientDataSet.h"

#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace app {

QString campoEscolhido(platform::ClientDataSet& ds, const char* campo)
{
    platform::Field* f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || ds.isEmpty() ? QString() : f->asString();
}

Pesquisa pesquisaEntidade()
{
    Pesquisa p;
    p.sqlNome = QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :CODIGO");
    // The picker is created with the field's window as owner, because pesquisar() passes window().
    p.criarDialogo = [](QWidget* dono) -> QDialog* { return new TFrmLocEmpresa(dono); };
    p.escolha = [](QDialog& d) {
        platform::ClientDataSet& ds = static_cast<TFrmLocEmpresa&>(d).CdsLocEmpresa();
        return std::make_pair(campoEscolhido(ds, "EMPRESA"), campoEscolhido(ds, "NOME"));
    };
    return p;
}

CampoPesquisa::CampoPesquisa(Pesquisa pesquisa, const QString& nomeEdit, const QString& nomeBotao,
                             const QString& nomeRotulo, QWidget* parent)
    : QWidget(parent), m_pesquisa(std::move(pesquisa))
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(nomeEdit);
    // The pattern accepts the empty text too, so the code can be cleared; signs, spaces and
    // separators are refused.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_edit));
    // Room for ten digits plus 16 pixels for the frame and margins.
    m_edit->setMaximumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 16);
    m_edit->installEventFilter(this);
    m_botao = new QToolButton(this);
    m_botao->setObjectName(nomeBotao);
    m_botao->setText(QStringLiteral("..."));
    m_botao->setToolTip(QStringLiteral("Pesquisar"));
    m_botao->setCursor(Qt::PointingHandCursor);
    m_rotulo = new QLabel(this);
    m_rotulo->setObjectName(nomeRotulo);
    QFont negrito = m_rotulo->font();
    negrito.setBold(true);
    m_rotulo->setFont(negrito);
    // Without a name for its label the field shows no name.
    m_rotulo->setVisible(!m_pesquisa.sqlNome.isEmpty() && !nomeRotulo.isEmpty());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    layout->addWidget(m_botao);
    layout->addWidget(m_rotulo, 1);
    // Without its name the code and button keep to the left.
    if (m_rotulo->isHidden())
        layout->addStretch(1);
    // Giving focus to the whole field puts it in the edit.
    setFocusProxy(m_edit);

    connect(m_botao, &QToolButton::clicked, this, [this] { pesquisar(); });
}

QString CampoPesquisa::codigo() const
{
    return m_edit->text().trimmed();
}

void CampoPesquisa::setCodigo(const QString& codigo)
{
    m_edit->setText(codigo);
}

std::optional<QString> CampoPesquisa::nome(const QString& codigo) const
{
    // With no query or no data module the name is an empty string rather than nullopt, so sair()
    // never opens the picker in that case.
    if (m_pesquisa.sqlNome.isEmpty() || DM == nullptr)
        return QString();
    bool ok = false;
    // Empty text, or digits beyond the qlonglong range (for example 20 nines), fail here; nullopt
    // then counts as an unknown code.
    const qlonglong numero = codigo.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return valorPorCodigo(DM->provider(), m_pesquisa.sqlNome, numero);
}

void CampoPesquisa::mostrarNome()
{
    if (m_pesquisa.sqlNome.isEmpty())
        return;
    const QString c = codigo();
    // An unknown code clears the label instead of leaving the previous name.
    m_rotulo->setText(c.isEmpty() ? QString() : nome(c).value_or(QString()));
}

void CampoPesquisa::sair()
{
    // The picker is open and has taken the focus; the user has not left the field.
    if (m_ocupado)
        return;
    const QString c = codigo();
    if (!c.isEmpty() && !m_pesquisa.sqlNome.isEmpty()) {
        if (const std::optional<QString> n = nome(c)) {
            m_rotulo->setText(*n);
        } else if (m_pesquisa.abreQuandoDesconhecido) {
            // saiu() is not emitted here: pesquisar() emits it only after a choice, so a cancelled
            // picker leaves no signal at all.
            pesquisar();
            return;
        }
    }
    Q_EMIT saiu();
}

bool CampoPesquisa::pesquisar()
{
    if (m_ocupado || !m_pesquisa.criarDialogo)
        return false;
    m_ocupado = true;
    bool escolheu = false;
    // The dialog may delete itself while it runs, so the guarded pointer is checked again after
    // runDialog.
    QPointer<QDialog> dialogo = m_pesquisa.criarDialogo(window());
    if (dialogo && runDialog(*dialogo) == QDialog::Accepted && dialogo) {
        const auto [codigo, nome] = m_pesquisa.escolha(*dialogo);
        m_edit->setText(codigo);
        m_rotulo->setText(nome);
        escolheu = true;
    }
    delete dialogo.data();
    // Focus returns while m_ocupado still holds, so a focus change caused here cannot start
    // sair().
    if (m_edit->isEnabled())
        m_edit->setFocus();
    m_ocupado = false;
    if (escolheu) {
        // Qualified with this so it names the signal, not the local flag of the same name.
        Q_EMIT this->escolheu();
        Q_EMIT saiu();
    }
    return escolheu;
}

bool CampoPesquisa::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_edit && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A picker or a box opening over the window takes the focus away
        // without the user leaving the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_edit->isEnabled())
            sair();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace app
