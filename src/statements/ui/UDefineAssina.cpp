/*
 * Edits the three signatures (left, centre, right) that reports print for one entity code. The
 * constructor builds one panel per position with painel and keeps its widgets in m_blocos, indexed
 * by the position. Nothing is read until the first show. FormShow then resolves VarCodEMP, limits
 * each edit to its field size and loads every block from the saved row. Changing a type combo goes
 * through Retorna_Assinatura, which copies nome, cargo and cpf from the registry or restores the
 * saved values. Confirmar writes all three blocks back as one row.
 */
#include "statements/ui/UDefineAssina.h"

#include "platform/ui/MessageDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace statements {

namespace {

// The edits keep what is typed in capitals, as the statements print it.
QLineEdit* upperEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // textEdited fires only on typing, never on setText, so loading from the saved row or the
    // registry skips this. The cursor is restored because setText moves it to the end.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            edit->setCursorPosition(cursor);
        }
    });
    return edit;
}

// Indexed by the integer value of Posicao, like m_blocos, so Esquerda, Centro and Direita must map
// to 0, 1 and 2. The suffix names each panel's widgets, e.g. CheckCEN.
const char* const Sufixos[] = {"ESQ", "CEN", "DIR"};

} // namespace

TFDefineAssina::TFDefineAssina(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FDefineAssina"));
    setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
    auto* layout = new QVBoxLayout(this);
    m_labEmp = new QLabel(QStringLiteral("Empresa: 0 - Consolidado"), this);
    m_labEmp->setObjectName(QStringLiteral("LabEMP"));
    QFont f = m_labEmp->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    m_labEmp->setFont(f);
    layout->addWidget(m_labEmp);
    auto* paineis = new QHBoxLayout;
    paineis->addWidget(painel(Posicao::Esquerda, QStringLiteral("Assinatura da Esquerda")));
    paineis->addWidget(painel(Posicao::Centro, QStringLiteral("Assinatura do Centro")));
    paineis->addWidget(painel(Posicao::Direita, QStringLiteral("Assinatura da Direita")));
    layout->addLayout(paineis);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_btnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("RzBitBtn3"));
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnFechar);
    layout->addLayout(botoes);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFDefineAssina::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 260);
}

QWidget* TFDefineAssina::painel(Posicao p, const QString& titulo)
{
    const QString s = QString::fromLatin1(Sufixos[static_cast<int>(p)]);
    auto* box = new QGroupBox(titulo, this);
    box->setObjectName(QStringLiteral("Panel") + s);
    auto* form = new QFormLayout(box);
    Bloco& b = m_blocos[static_cast<int>(p)];
    b.check = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), box);
    b.check->setObjectName(QStringLiteral("Check") + s);
    b.check->setChecked(true);
    form->addRow(b.check);
    b.tipo = new QComboBox(box);
    b.tipo->setObjectName(QStringLiteral("ComboTipo") + s);
    b.tipo->addItems(tiposAssinatura());
    form->addRow(QStringLiteral("Redefinir para:"), b.tipo);
    b.nome = upperEdit(box, QStringLiteral("EdtNome") + s);
    b.cargo = upperEdit(box, QStringLiteral("EdtCargo") + s);
    b.cpf = upperEdit(box, QStringLiteral("EdtCpf") + s);
    form->addRow(QStringLiteral("Nome:"), b.nome);
    form->addRow(QStringLiteral("Cargo:"), b.cargo);
    form->addRow(QStringLiteral("CPF:"), b.cpf);
    // AchaAssinaturaManual sets m_filling while it sets the combos. Without that guard, loading a
    // saved type would call ComboTipoChange and replace the saved nome, cargo and cpf with the
    // registry's.
    connect(b.tipo, &QComboBox::currentIndexChanged, this, [this, p] {
        if (!m_filling)
            ComboTipoChange(p);
    });
    return box;
}

void TFDefineAssina::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show, so showing the dialog again keeps what was typed.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFDefineAssina::FormShow()
{
    // The opener must set VarCodEMP first. It is replaced by the code from codigoAssinatura, which
    // is then used for the title, the loads and the save.
    VarCodEMP = codigoAssinatura(VarCodEMP);
    m_labEmp->setText(tituloEmpresa(VarCodEMP));
    abreAssinaturas();
    // Each edit takes no more than the file's field keeps, so nothing typed
    // is cut when it is saved.
    const auto limita = [](QLineEdit* edit, int tamanho) { edit->setMaxLength(tamanho > 0 ? tamanho : 32767); };
    for (int i = 0; i < 3; ++i) {
        const TamanhosAssinatura t = tamanhosAssinatura(i);
        const Bloco& b = m_blocos[i];
        // A size of 0 or less leaves Qt's default maximum length of 32767.
        limita(b.nome, t.nome);
        limita(b.cargo, t.cargo);
        limita(b.cpf, t.cpf);
    }
    AchaAssinaturaManual(std::nullopt);
}

void TFDefineAssina::AchaAssinaturaManual(std::optional<Posicao> posicao)
{
    const std::optional<LinhaAssinatura> salva = assinaturaSalva(VarCodEMP);
    m_filling = true;
    for (int i = 0; i < 3; ++i) {
        if (posicao && static_cast<int>(*posicao) != i)
            continue;
        Bloco& b = m_blocos[i];
        const BlocoAssinatura valores = salva ? salva->blocos[i] : BlocoAssinatura{};
        b.check->setChecked(salva ? valores.mostrar : true);
        b.nome->setText(valores.nome);
        b.cargo->setText(valores.cargo);
        b.cpf->setText(valores.cpf);
        // The combo is set only when all blocks are filled; for one block it already holds the
        // type just chosen. A saved type outside the list is clamped, e.g. 7 with four entries
        // becomes 3.
        if (!posicao)
            b.tipo->setCurrentIndex(salva ? std::clamp(valores.tipo, 0, b.tipo->count() - 1) : 0);
    }
    m_filling = false;
}

void TFDefineAssina::ComboTipoChange(Posicao p)
{
    Retorna_Assinatura(p, ComboTipo(p)->currentIndex());
}

void TFDefineAssina::Retorna_Assinatura(Posicao posicao, int tipo)
{
    // Type 0, or a type with no registry row, restores this block from the saved row, including
    // its check. A registry copy changes only the three edits.
    const std::optional<BlocoAssinatura> cadastro = tipo > 0 ? assinaturaDoCadastro(VarCodEMP, tipo) : std::nullopt;
    if (!cadastro) {
        AchaAssinaturaManual(posicao);
        return;
    }
    EdtNome(posicao)->setText(cadastro->nome);
    EdtCargo(posicao)->setText(cadastro->cargo);
    EdtCpf(posicao)->setText(cadastro->cpf);
}

void TFDefineAssina::BtnConfirmaClick()
{
    LinhaAssinatura linha;
    linha.codEmpresa = VarCodEMP;
    for (int i = 0; i < 3; ++i) {
        const Bloco& b = m_blocos[i];
        linha.blocos[i] = {b.check->isChecked(), b.tipo->currentIndex(), b.nome->text(), b.cargo->text(),
                           b.cpf->text()};
    }
    salvaAssinatura(linha);
    platform::ui::ShowMessage(QStringLiteral("Salvo com Sucesso!"));
}

} // namespace statements
