/*
 * Builds the registry window for the TIPO_EXTRA table and adds a link mode on top of it. The
 * static declaracao describes the query, the grid columns and the five edit fields, and its leave
 * handlers chain together. Leaving the type proposes a subtype. Leaving the subtype fills a
 * default description and proposes a breakdown. Leaving the breakdown copies the subtype
 * description when the breakdown description is blank. setFicha with a sheet hides the fields and
 * edit buttons, so a double click calls vincular instead of editing, and validar answers the save
 * hook.
 */
#include "configuration/ui/UCadTipoExtra.h"

#include "app/BaseDados.h"
#include "configuration/TiposExtra.h"
#include "app/ui/DialogRunner.h"
#include "configuration/ui/ULocSubTipo.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/WidgetTag.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Field names of TIPO_EXTRA shared by the column list, the edit fields and the handlers that read
// and write them through texto and setTexto.
const QString kTipo = QStringLiteral("CODTIPO");
const QString kSubtipo = QStringLiteral("CODSUBTIPO");
const QString kDesdobramento = QStringLiteral("CODDESDSUBTIPO");
const QString kDescrSubtipo = QStringLiteral("DESCR_SUBTIPO");
const QString kDescrDesdobra = QStringLiteral("DESCR_DESDOBRA");

// Downcast for the declaration's callbacks, which receive the base RegistryWindow; declaracao is
// private and reaches the base only through this class's constructor, so the static_cast lands on
// a TFrmCadTipoExtra.
TFrmCadTipoExtra& janela(app::RegistryWindow& w)
{
    return static_cast<TFrmCadTipoExtra&>(w);
}

// Trims the text, then parses it; empty or non-numeric text gives nullopt, which callers treat as
// not filled. Example: " 12 " gives 12, "1a" gives nullopt.
std::optional<int> numero(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Zero-pads to at least three digits for messages: 7 becomes "007", 12 becomes "012", and 1234
// stays "1234".
QString tresDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
}

void aviso(const QString& texto)
{
    platform::ui::messageBox(MessageType::Warning, QString::fromUtf8("Atenção"), texto, MessageButton::Ok);
}

// Text of the read-only memo under the fields; the save checks do not read it, they go through
// recusaDesdobramento in validar.
const char* const kRegras =
    "TIPO 01 - Depósitos e Consignações: SubTipos reservados 001 – INSS, 002 – RPPS, 003 – IRRF e 004 – ISSQN, com "
    "Desdobramento obrigatório (diferente de zero); a partir do 005 o Desdobramento deve ser 000.\n"
    "TIPO 04 - Transferências Financeiras: SubTipo 001 – Câmara Municipal, com Desdobramento obrigatório: 001 – "
    "Duodécimo, 002 – Sessão Extraordinária, 003 – Inativos e 004 em diante para outras transferências; SubTipo 002 – "
    "FUNDEB, Desdobramento 000; SubTipo 003 – FMS, Desdobramento 001 – Transferência do Fundo Nacional de Saúde ou "
    "002 – Transferência do Poder Executivo; a partir do 004 o Desdobramento deve ser 000.\n"
    "TIPOS 02, 03 e 05: SubTipos numerados a partir do 001, Desdobramento 000.";

} // namespace

// Describes the whole registry: a query ordered by type, subtype and breakdown, key CODIGO,
// columns, fields with their leave handlers, messages, and the insert, save and double-click
// hooks. It is evaluated as the constructor's argument, before the base class runs.
app::DeclaracaoRegistro TFrmCadTipoExtra::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadTipoExtra");
    d.titulo = QString::fromUtf8("Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária");
    d.nomeDataSet = QStringLiteral("CdsTipoExtra");
    d.sql = QStringLiteral("SELECT CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, DESCR_DESDOBRA FROM "
                           "TIPO_EXTRA ORDER BY CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO");
    d.tabela = QStringLiteral("TIPO_EXTRA");
    d.chave = {QStringLiteral("CODIGO")};
    d.paleta = app::Paleta::Zebrada;
    d.colunas = {app::coluna(QStringLiteral("CODIGO"), QString::fromUtf8("Código"), 60),
                 app::coluna(kTipo, QStringLiteral("Tipo"), 50),
                 app::coluna(kSubtipo, QStringLiteral("SubTipo"), 60),
                 app::coluna(kDesdobramento, QStringLiteral("Desdobram."), 80),
                 app::coluna(kDescrSubtipo, QString::fromUtf8("Descrição do SubTipo"), 260),
                 app::coluna(kDescrDesdobra, QString::fromUtf8("Descrição do Desdobramento do SubTipo"), 300)};

    app::CampoRegistro tipo = app::campoRegistro(kTipo, "ComboTipo", "Tipo", app::TipoCampo::Lista, 36);
    // Options come from tiposLancamentoExtra in order, with 1-based stored values: the first entry
    // is saved as "1", the second as "2". The list order therefore fixes the type codes.
    for (int i = 0; i < tiposLancamentoExtra().size(); ++i)
        tipo.opcoes.push_back({tiposLancamentoExtra().at(i), QString::number(i + 1)});
    // Leaving the type proposes the next free subtype for it.
    tipo.aoSair = [](app::RegistryWindow& w) { janela(w).proporSubtipo(); };
    d.campos.push_back(tipo);
    app::CampoRegistro subtipo = app::campoRegistro(kSubtipo, "DbSubTipo", "Sub Tipo", app::TipoCampo::Inteiro, 4);
    subtipo.dica = QString::fromUtf8(
        "Tipo 1: 001 INSS, 002 RPPS, 003 IRRF, 004 ISSQN, demais a partir do 005. Tipo 4: 001 Câmara Municipal, 002 "
        "FUNDEB, 003 FMS, demais a partir do 004. Demais tipos: numerar a partir do 001.");
    // Leaving the subtype fills the default description first and then proposes a breakdown (see
    // proporDesdobramento).
    subtipo.aoSair = [](app::RegistryWindow& w) { janela(w).proporDesdobramento(); };
    d.campos.push_back(subtipo);
    app::CampoRegistro desdobramento = app::campoRegistro(kDesdobramento, "DbDesdobramento", "Desdobram.", app::TipoCampo::Inteiro, 4);
    // Copies the subtype description only into a blank breakdown description, so typed text is
    // never overwritten.
    desdobramento.aoSair = [](app::RegistryWindow& w) {
        if (w.texto(kDescrDesdobra).trimmed().isEmpty())
            w.setTexto(kDescrDesdobra, w.texto(kDescrSubtipo));
    };
    d.campos.push_back(desdobramento);
    app::CampoRegistro descrSubtipo = app::campoRegistro(kDescrSubtipo, "DbDescrSubTipo", "Descrição do SubTipo", app::TipoCampo::Texto);
    // Leaving the subtype description re-applies the default for the type and subtype; when a
    // default exists, it replaces what was typed.
    descrSubtipo.aoSair = [](app::RegistryWindow& w) { janela(w).descricaoPadrao(); };
    d.campos.push_back(descrSubtipo);
    d.campos.push_back(app::campoRegistro(kDescrDesdobra, "DbDescrDesdobra", "Descrição do Desdobramento", app::TipoCampo::Texto));

    d.foco = kTipo;
    d.botoes.cancelar = QStringLiteral("Cancela&r");
    d.mensagens.semRegistroAlterar = QStringLiteral("Não existem registros para alterar!!!");
    d.mensagens.tituloSemRegistroAlterar = QString::fromUtf8("Informação");
    d.mensagens.tipoSemRegistroAlterar = MessageType::Information;
    d.mensagens.semRegistroExcluir = QStringLiteral("Não existem registros para excluir!!!");
    d.mensagens.tituloSemRegistroExcluir = QString::fromUtf8("Informação");
    d.mensagens.tipoSemRegistroExcluir = MessageType::Information;
    d.mensagens.erroExcluir = QStringLiteral("Erro ao Excluir o Regitro!!!");
    d.mensagens.sucesso = QStringLiteral("Salvo com sucesso!");
    d.mensagens.excluido = QString::fromUtf8("Registro Excluído com Sucesso!!!");
    // A new row gets the next CODIGO, type 1 and the next free subtype of type 1. When
    // proximoSubtipo has no value, the subtype stays as the insert left it.
    d.aoIncluir = [](app::RegistryWindow& w) {
        w.dataSet().fieldByName(QStringLiteral("CODIGO")).setAsInteger(proximoCodigoTipoExtra(app::DM->provider()));
        w.dataSet().fieldByName(kTipo).setAsInteger(1);
        const std::optional<int> s = proximoSubtipo(app::DM->provider(), 1);
        if (s)
            w.dataSet().fieldByName(kSubtipo).setAsInteger(*s);
    };
    // The save hook is answered by validar, which warns and focuses the failing field before
    // returning false.
    d.podeGravar = [](app::RegistryWindow& w) { return janela(w).validar(); };
    // While the fields show, a double click edits the row; otherwise it links the row to the
    // sheet. setFicha with a sheet hides the fields, so linking holds until Adicionar/Alterar
    // shows them.
    d.duploClique = [](app::RegistryWindow& w) {
        if (janela(w).camposVisiveis())
            w.BtnAlterarClick();
        else
            janela(w).vincular();
    };
    return d;
}

// Builds the base window from declaracao and then adds its own widgets. A strip with the sheet
// label and the two buttons goes above the grid, followed by the hint strip, and the rules memo
// goes below the fields. It ends in registry mode.
TFrmCadTipoExtra::TFrmCadTipoExtra(QWidget* parent) : app::RegistryWindow(declaracao(), parent)
{
    m_labFicha = new QLabel(this);
    m_labFicha->setObjectName(QStringLiteral("LabFicha"));
    QFont negrito = m_labFicha->font();
    negrito.setBold(true);
    m_labFicha->setFont(negrito);
    m_adicionar = new QPushButton(QStringLiteral("Adicionar/Alterar"), this);
    m_adicionar->setObjectName(QStringLiteral("btnAdicionar"));
    m_localizar = new QPushButton(QStringLiteral("Localizar"), this);
    m_localizar->setObjectName(QStringLiteral("btnLocalizar"));
    // Keeps these buttons from becoming the default button when they take focus, so Enter does not
    // press them.
    for (QPushButton* b : {m_adicionar, m_localizar})
        b->setAutoDefault(false);
    connect(m_adicionar, &QPushButton::clicked, this, &TFrmCadTipoExtra::btnAdicionarClick);
    connect(m_localizar, &QPushButton::clicked, this, &TFrmCadTipoExtra::btnLocalizarClick);
    auto* topo = new QWidget(this);
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(m_labFicha);
    linha->addStretch(1);
    linha->addWidget(m_localizar);
    linha->addWidget(m_adicionar);
    inserirAcimaDaGrade(topo);

    m_labDica = new QLabel(this);
    m_labDica->setObjectName(QStringLiteral("LabDica"));
    auto* regras = new QPlainTextEdit(QString::fromUtf8(kRegras), this);
    regras->setObjectName(QStringLiteral("MemoRegras"));
    regras->setReadOnly(true);
    // Kept as written whatever the window's state.
    platform::ui::setTag(regras, 99);
    // Caps the memo at about seven text lines; longer text scrolls.
    regras->setMaximumHeight(regras->fontMetrics().height() * 7);
    inserirAbaixoDosCampos(regras);
    auto* dica = new QWidget(this);
    auto* layoutDica = new QHBoxLayout(dica);
    layoutDica->setContentsMargins(0, 0, 0, 0);
    layoutDica->addWidget(m_labDica);
    inserirAcimaDaGrade(dica);
    // Starts in registry mode: no sheet, the fields and edit buttons shown, and the hint about
    // changing a row.
    setFicha(QString(), 0);
    resize(900, 640);
}

// A non-empty ficha enters link mode. The label names the sheet in quotes, the hint explains
// linking, and the fields and the Incluir/Alterar/Excluir/Confirma buttons hide. An empty ficha
// restores all of them. empresa is only stored, for vincular.
void TFrmCadTipoExtra::setFicha(const QString& ficha, int empresa)
{
    m_ficha = ficha;
    m_empresa = empresa;
    const bool vinculando = !ficha.isEmpty();
    m_labFicha->setText(vinculando ? QStringLiteral("Vinculando na FICHA: \"") + ficha + u'"' : QString());
    m_labDica->setText(vinculando
                           ? QStringLiteral("Clique 2 vezes na grade acima para vincular o código escolhido a ficha "
                                            "selecionada.")
                           : QStringLiteral("Clique 2 vezes na grade acima para alterar o código escolhido."));
    setCamposVisiveis(!vinculando);
    for (QPushButton* b : {BtnIncluir(), BtnAlterar(), BtnExcluir(), BtnConfirma()})
        b->setVisible(!vinculando);
}

// Shows or hides the fields and the four edit buttons together; in link mode this lets the
// registry be maintained, and a second click goes back to linking by double click.
void TFrmCadTipoExtra::btnAdicionarClick()
{
    const bool mostrar = !camposVisiveis();
    setCamposVisiveis(mostrar);
    for (QPushButton* b : {BtnIncluir(), BtnAlterar(), BtnExcluir(), BtnConfirma()})
        b->setVisible(mostrar);
}

// Opens the subtype search modally. Only an accepted result with a chosen code moves the grid, to
// the row whose CODIGO equals it; otherwise the position stays.
void TFrmCadTipoExtra::btnLocalizarClick()
{
    TFrmLocSubTipo busca(this);
    if (app::runDialog(busca) != QDialog::Accepted || !busca.escolhido())
        return;
    dataSet().locate(QStringLiteral("CODIGO"), {*busca.escolhido()});
}

// Links the current row's CODIGO to sheet m_ficha of entity m_empresa, converting the sheet text
// with toInt. It needs rows, a non-null CODIGO and a non-blank sheet; otherwise it warns and
// stops.
void TFrmCadTipoExtra::vincular()
{
    // findField is asked only when the dataset has rows, so an empty grid gives a null pointer and
    // the warning.
    const platform::Field* codigo = dataSet().isEmpty() ? nullptr : dataSet().findField(QStringLiteral("CODIGO"));
    if (codigo == nullptr || codigo->isNull() || m_ficha.trimmed().isEmpty()) {
        aviso(QString::fromUtf8("É necessário escolher um código antes de gravar!\nProcesso Cancelado!"));
        return;
    }
    try {
        vincularTipoExtra(app::DM->Conexao.connection(), m_empresa, m_ficha.toInt(), codigo->asInteger());
    } catch (const platform::Error&) {
        // Only the failure is told; the window stays for another try.
        platform::ui::messageBox(MessageType::Warning, QString::fromUtf8("Atenção"),
                                 QString::fromUtf8("Erro no processo de gravação do registro.\nTente Novamente!"),
                                 MessageButton::Ok);
        return;
    }
    platform::ui::messageBox(MessageType::Information, QString::fromUtf8("Informação"),
                             QStringLiteral("Gravação na Ficha Extra \"") + m_ficha +
                                 QStringLiteral("\" efetuada com Sucesso!"),
                             MessageButton::Ok);
    // After the success message the window closes, ending the link session.
    close();
}

// Needs a numeric type. While inserting it always replaces the subtype; on an existing row it only
// fills a blank subtype. Example: inserting with the type changed to 4 sets the subtype to
// proximoSubtipo(4), or empties it when that has no value.
void TFrmCadTipoExtra::proporSubtipo()
{
    const std::optional<int> tipo = numero(texto(kTipo));
    if (!tipo || !(inserindo() || texto(kSubtipo).trimmed().isEmpty()))
        return;
    const std::optional<int> s = proximoSubtipo(app::DM->provider(), *tipo);
    setTexto(kSubtipo, s ? QString::number(*s) : QString());
}

// Needs a numeric type and subtype. The description changes only when descricaoPadraoSubtipo
// returns text, so subtypes without a default keep what was typed.
void TFrmCadTipoExtra::descricaoPadrao()
{
    const std::optional<int> tipo = numero(texto(kTipo));
    const std::optional<int> subtipo = numero(texto(kSubtipo));
    if (!tipo || !subtipo)
        return;
    const QString padrao = descricaoPadraoSubtipo(*tipo, *subtipo);
    if (!padrao.isEmpty())
        setTexto(kDescrSubtipo, padrao);
}

// Uses the same guard as proporSubtipo, applied to the breakdown field and also requiring a
// numeric subtype. It fills the default description first. When numeraDesdobramento answers true
// for this type and subtype, the breakdown becomes proximoDesdobramento (or empty); otherwise it
// is set to 0.
void TFrmCadTipoExtra::proporDesdobramento()
{
    const std::optional<int> tipo = numero(texto(kTipo));
    const std::optional<int> subtipo = numero(texto(kSubtipo));
    if (!tipo || !subtipo || !(inserindo() || texto(kDesdobramento).trimmed().isEmpty()))
        return;
    descricaoPadrao();
    if (numeraDesdobramento(*tipo, *subtipo)) {
        const std::optional<int> d = proximoDesdobramento(app::DM->provider(), *tipo, *subtipo);
        setTexto(kDesdobramento, d ? QString::number(*d) : QString());
    } else {
        setTexto(kDesdobramento, QStringLiteral("0"));
    }
}

// The save's checks in their order, each focusing its field.
bool TFrmCadTipoExtra::validar()
{
    // Shared refusal: warns, moves focus to the failing field and returns false so each check can
    // return it directly.
    auto recusa = [this](const QString& mensagem, const QString& foco) {
        aviso(mensagem);
        focar(foco);
        return false;
    };
    const std::optional<int> tipo = numero(texto(kTipo));
    if (!tipo)
        return recusa(QStringLiteral("Selecione o Tipo de Lançamento!!!"), kTipo);
    const std::optional<int> subtipo = numero(texto(kSubtipo));
    if (!subtipo)
        return recusa(QString::fromUtf8("Informe o Código do SubTipo!!!"), kSubtipo);
    // Subtype 0 parses but is refused.
    if (*subtipo == 0)
        return recusa(QString::fromUtf8("O Códido do SubTipo do Lançamento Extra não pode ser ZERO."), kSubtipo);
    const std::optional<int> desdobramento = numero(texto(kDesdobramento));
    if (!desdobramento)
        return recusa(QString::fromUtf8("Informe o Código do Desdobramento do SubTipo!!!"), kDesdobramento);
    // A message from recusaDesdobramento refuses the combination of type, subtype and breakdown;
    // nullopt lets it pass.
    if (const std::optional<QString> m = recusaDesdobramento(*tipo, *subtipo, *desdobramento))
        return recusa(*m, kDesdobramento);
    // The duplicate check runs only on insert. The message suggests proximoDesdobramento for this
    // type and subtype, or 1 when it has no value, padded, so 2 shows as "002".
    if (inserindo() && tipoExtraExiste(app::DM->provider(), *tipo, *subtipo, *desdobramento)) {
        const int proximo = proximoDesdobramento(app::DM->provider(), *tipo, *subtipo).value_or(1);
        return recusa(QString::fromUtf8("Este código de Desdobramento já foi utilizado!\nCódigo indicado para "
                                        "utilização: \"") +
                          tresDigitos(proximo) + u'"',
                      kDesdobramento);
    }
    return true;
}

} // namespace configuration::ui
