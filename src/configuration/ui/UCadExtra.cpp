/*
 * Runs a dialog that records, for each line of an extra-budget payment order, the number to report
 * in place of a refused one. Button1Click checks entity and order and loads the order's lines into
 * m_linhas, which the grid shows; DBGrid1DblClick opens the matching row of the data module's
 * replacement dataset, appending one when there is none, and sets m_editando; BtnConfirmaClick
 * writes NUMEROPARA and saves it through gravar. descartar cancels any pending replacement before
 * each filter, double click, close and destruction, and mostrarSubstituto copies the open row into
 * the edits, blanking them when no row is being edited.
 */
#include "configuration/ui/UCadExtra.h"

#include "app/BaseDados.h"
#include "configuration/ControleExtra.h"
#include "app/Gravacao.h"
#include "app/ui/CampoPesquisa.h"
#include "configuration/ui/FieldNavigation.h"
#include "app/ui/GradeRegistro.h"
#include "platform/Errors.h"
#include "platform/text/BrFormat.h"
#include "platform/ui/MessageDialogs.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Every replacement row goes through this one data-module dataset, so only one replacement can be
// pending at a time.
platform::ClientDataSet& substituto()
{
    return app::DM->cdsDUDOD_QV_CONTROLE_EXTRA;
}

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QStringLiteral("Atenção"), texto, MessageButton::Ok);
}

QLineEdit* digitos(QWidget* parent, const QString& nome)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    // Accepts at most nine digits and nothing else, which keeps any typed value within int range
    // for toInt; an empty text is also accepted.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit));
    return edit;
}

QLineEdit* somenteLeitura(QWidget* parent, const QString& nome)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(nome);
    // Disabled rather than read-only, so these copies of the row take no focus and cannot be
    // changed.
    edit->setEnabled(false);
    return edit;
}

} // namespace

TFrmCadExtra::TFrmCadExtra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCadExtra"));
    setWindowTitle(QStringLiteral("TCE - QV"));
    montar();
}

TFrmCadExtra::~TFrmCadExtra()
{
    // The grid is a child widget, deleted by the QWidget destructor only after the member m_linhas
    // it was configured with is gone, so it is released first.
    m_grade->soltar();
    // substituto() goes through app::DM, so the pending row is discarded only while the data
    // module still exists.
    if (app::DM != nullptr)
        descartar();
}

void TFrmCadExtra::montar()
{
    auto* titulo = new QLabel(QStringLiteral("Configuração de Número Extra Inválido"), this);
    titulo->setObjectName(QStringLiteral("PnTitulo"));
    titulo->setAlignment(Qt::AlignCenter);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    titulo->setFont(negrito);

    m_empresa = new app::CampoPesquisa(app::pesquisaEntidade(), QStringLiteral("EdEmpresa"), QStringLiteral("LocEmpresa"),
                                  QStringLiteral("LbEmpresa"), this);
    m_ordem = digitos(this, QStringLiteral("EdExtraInvalida"));
    m_ordem->setMaximumWidth(140);
    m_btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    m_btnFiltrar->setObjectName(QStringLiteral("Button1"));
    // With auto-default off, Enter in an edit does not press this button; the same is done below
    // for Confirmar and Fechar.
    m_btnFiltrar->setAutoDefault(false);
    auto* filtro = new QFormLayout;
    filtro->addRow(QStringLiteral("Entidade"), m_empresa);
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(m_ordem);
    ordem->addWidget(m_btnFiltrar);
    ordem->addStretch(1);
    filtro->addRow(QStringLiteral("Extraorçamentária inválida"), ordem);

    m_grade = new app::GradeRegistro(this);
    // Amounts with their two decimals, as the edit below shows them.
    app::ColunaGrade valor = app::coluna(QStringLiteral("VALOR"), QStringLiteral("VALOR"), 120);
    valor.formato = QStringLiteral("#,##0.00");
    m_grade->configurar(&m_linhas,
                        {app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 80),
                         app::coluna(QStringLiteral("ORDPG"), QStringLiteral("ORDPG"), 80),
                         app::coluna(QStringLiteral("DTLAN"), QStringLiteral("DTLAN"), 100),
                         valor,
                         app::coluna(QStringLiteral("NUMEROPARA"), QStringLiteral("NUMEROPARA"), 100)},
                        app::Paleta::SoSelecionada, false);

    auto* caixa = new QGroupBox(this);
    m_numeroPara = digitos(caixa, QStringLiteral("DbNumeroPara"));
    m_linhaEmpresa = somenteLeitura(caixa, QStringLiteral("DbEmpresa"));
    m_linhaOrdem = somenteLeitura(caixa, QStringLiteral("DbOrdpg"));
    m_linhaData = somenteLeitura(caixa, QStringLiteral("DbDtlan"));
    m_linhaValor = somenteLeitura(caixa, QStringLiteral("DbValor"));
    navegarComTeclas(m_numeroPara);
    // The filter on the replacement-number edit is what applies the default-to-ORDPG rule when
    // focus leaves it.
    m_numeroPara->installEventFilter(this);
    auto* campos = new QFormLayout(caixa);
    campos->addRow(QStringLiteral("Número Extra Para.."), m_numeroPara);
    campos->addRow(QStringLiteral("EMPRESA"), m_linhaEmpresa);
    campos->addRow(QStringLiteral("ORDPG"), m_linhaOrdem);
    campos->addRow(QStringLiteral("DTLAN"), m_linhaData);
    campos->addRow(QStringLiteral("VALOR"), m_linhaValor);

    m_btnConfirma = new QPushButton(QStringLiteral("Confirmar"), this);
    m_btnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
    m_btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_btnFechar->setObjectName(QStringLiteral("BtnFechar"));
    for (QPushButton* b : {m_btnConfirma, m_btnFechar}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnConfirma);
    botoes->addWidget(m_btnFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(filtro);
    layout->addWidget(m_grade, 1);
    layout->addWidget(caixa);
    layout->addLayout(botoes);
    resize(640, 560);

    connect(m_btnFiltrar, &QPushButton::clicked, this, &TFrmCadExtra::Button1Click);
    connect(m_btnConfirma, &QPushButton::clicked, this, &TFrmCadExtra::BtnConfirmaClick);
    connect(m_btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(m_grade, &app::GradeRegistro::duploClique, this, &TFrmCadExtra::DBGrid1DblClick);
    // Runs once at build time with m_editando false, so the number edit starts disabled and all
    // the row's edits start empty.
    mostrarSubstituto();
}

std::optional<int> TFrmCadExtra::numero(const QLineEdit* edit) const
{
    bool ok = false;
    // Surrounding spaces are ignored; empty or non-numeric text gives nullopt, while "0" gives 0.
    const int n = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void TFrmCadExtra::closeEvent(QCloseEvent* event)
{
    descartar();
    QDialog::closeEvent(event);
}

bool TFrmCadExtra::eventFilter(QObject* watched, QEvent* event)
{
    // Focus lost to a popup or to another window is ignored, so opening a menu or switching
    // applications leaves the number alone; only an edit in progress gets the default.
    if (watched == m_numeroPara && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && m_editando)
            DbNumeroParaExit();
    }
    // The event is never consumed, so the edit still gets its own focus-out.
    return QDialog::eventFilter(watched, event);
}

void TFrmCadExtra::descartar()
{
    // Cancels when a row is open or when the dataset still holds changes even with no row marked
    // open.
    if (m_editando || substituto().changeCount() > 0)
        cancelar(substituto(), app::DM->Conexao);
    m_editando = false;
    // Refreshes the edits, which now go blank, and disables the number edit.
    mostrarSubstituto();
}

void TFrmCadExtra::Button1Click()
{
    // The entity is checked before the order, so with both empty only the entity warning appears.
    const std::optional<int> empresa = numero(m_empresa->edit());
    if (!empresa) {
        aviso(QStringLiteral("Escolher Entidade!"));
        m_empresa->edit()->setFocus();
        return;
    }
    const std::optional<int> ordem = numero(m_ordem);
    if (!ordem) {
        aviso(QStringLiteral("Campo ORDPG.. Obrigatório!"));
        m_ordem->setFocus();
        return;
    }
    // A pending replacement is dropped before the list is reloaded, since its line may no longer
    // be listed.
    descartar();
    abrirLinhasPagamento(m_linhas, app::DM->provider(), *empresa, *ordem);
}

void TFrmCadExtra::DBGrid1DblClick()
{
    // With the list inactive or empty the double click does nothing, so no field of a missing row
    // is read.
    if (!m_linhas.isActive() || m_linhas.isEmpty())
        return;
    // Any other pending replacement is dropped first, since the shared dataset holds one row at a
    // time.
    descartar();
    const int empresa = m_linhas.fieldByName(QStringLiteral("EMPRESA")).asInteger();
    const int ordem = m_linhas.fieldByName(QStringLiteral("ORDPG")).asInteger();
    const QDate data = m_linhas.fieldByName(QStringLiteral("DTLAN")).asDate();
    // The amount as the line holds it, never through its text.
    const double valor = m_linhas.fieldByName(QStringLiteral("VALOR")).asFloat();
    platform::ClientDataSet& ds = substituto();
    // The replacement is looked up by the line's entity, order, date and amount, the same four
    // values a new row is appended with.
    abrirSubstituto(ds, empresa, ordem, data, valor);
    if (ds.isEmpty()) {
        ds.append();
        ds.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
        ds.fieldByName(QStringLiteral("ORDPG")).setAsInteger(ordem);
        ds.fieldByName(QStringLiteral("DTLAN")).setAsDate(data);
        ds.fieldByName(QStringLiteral("VALOR")).setAsFloat(valor);
    } else {
        ds.edit();
    }
    m_editando = true;
    mostrarSubstituto();
    m_numeroPara->setFocus();
}

void TFrmCadExtra::mostrarSubstituto()
{
    platform::ClientDataSet& ds = substituto();
    // The edits show the dataset only while a row is being edited and the dataset is active;
    // otherwise every edit is blanked.
    const bool aberto = m_editando && ds.isActive();
    auto texto = [&](const char* campo) {
        platform::Field* f = aberto ? ds.findField(QString::fromLatin1(campo)) : nullptr;
        return f == nullptr || f->isNull() ? QString() : f->asString();
    };
    m_numeroPara->setText(texto("NUMEROPARA"));
    m_linhaEmpresa->setText(texto("EMPRESA"));
    m_linhaOrdem->setText(texto("ORDPG"));
    platform::Field* data = aberto ? ds.findField(QStringLiteral("DTLAN")) : nullptr;
    // Date and amount go through the Brazilian formatters, the amount with two decimals like the
    // grid's VALOR column.
    m_linhaData->setText(data == nullptr || data->isNull() ? QString() : platform::br::dateToStr(data->asDate()));
    platform::Field* valor = aberto ? ds.findField(QStringLiteral("VALOR")) : nullptr;
    m_linhaValor->setText(valor == nullptr || valor->isNull() ? QString()
                                                              : platform::br::formatNumber(valor->asFloat(), 2, true));
    m_numeroPara->setEnabled(m_editando);
}

void TFrmCadExtra::DbNumeroParaExit()
{
    if (!m_editando)
        return;
    const QString texto = m_numeroPara->text().trimmed();
    // An empty or zero number, "000" included, falls back to the line's ORDPG as shown in its
    // edit: leaving "0" on a line of order 512 puts "512". Only the edit changes; Confirmar copies
    // it into the dataset.
    if (texto.isEmpty() || texto.toLongLong() == 0)
        m_numeroPara->setText(m_linhaOrdem->text());
}

void TFrmCadExtra::BtnConfirmaClick()
{
    // The entity and order filters must still be filled even though the row came from the grid,
    // because the list is reloaded with them after a save.
    if (m_empresa->codigo().trimmed().isEmpty()) {
        aviso(QStringLiteral("Campo Empresa Obrigatório!"));
        m_empresa->edit()->setFocus();
        return;
    }
    if (m_ordem->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Campo ORDPG.. Obrigatório!"));
        m_ordem->setFocus();
        return;
    }
    // With no open row the same message is shown but focus is not moved, since the number edit is
    // disabled then.
    if (!m_editando || m_numeroPara->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Campo Número Extra para.. Obrigatório!"));
        if (m_editando)
            m_numeroPara->setFocus();
        return;
    }
    platform::ClientDataSet& ds = substituto();
    app::Gravacao g;
    try {
        // The nine-digit validator keeps the text within int range for toInt.
        ds.fieldByName(QStringLiteral("NUMEROPARA")).setAsInteger(m_numeroPara->text().trimmed().toInt());
        g = gravar(ds, app::DM->Conexao);
    } catch (const platform::Error& e) {
        g.status = app::Gravacao::Status::Recusado;
        g.mensagem = e.message();
    }
    // The refused list from the result is stored on app::DM->Erros whether or not the save worked.
    app::DM->Erros = g.recusadas;
    if (!g.ok()) {
        // After a failure the row is put back in edit if the dataset went back to browse, so the
        // number can be corrected and confirmed again; m_editando stays true.
        if (ds.state() == platform::DataSetState::Browse && !ds.isEmpty())
            ds.edit();
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Atenção"),
                                 QStringLiteral("ERRO ao Salvar o Registro: ") + g.mensagem, MessageButton::Ok);
        return;
    }
    // On success the edits are blanked and the list is reloaded with the current filters, so the
    // grid's NUMEROPARA column can show the saved number.
    m_editando = false;
    mostrarSubstituto();
    const std::optional<int> empresa = numero(m_empresa->edit());
    const std::optional<int> ordem = numero(m_ordem);
    // If a filter edit no longer holds a number, the list is left as it was.
    if (empresa && ordem)
        abrirLinhasPagamento(m_linhas, app::DM->provider(), *empresa, *ordem);
}

} // namespace configuration::ui
