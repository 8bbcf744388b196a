/*
 * Edits the entity records of the data module's CdsEntidade through a declarative RegistryWindow.
 * declaracao lists the grid columns, fields, key and callbacks, and the constructor adds a label
 * for the chosen organ's type. On each programmatic show the organs of the client's municipality
 * are loaded from the organ file into the CODAUDESP combo and into m_orgaos, keyed by organ code;
 * if the file is missing, the window warns and closes itself. Picking an organ while editing
 * copies its type into TIPO_TCE, each loaded record refreshes the label, and a save needs an organ
 * that no other entity holds.
 */
#include "configuration/ui/UEntidade.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "configuration/OrgaosMunicipio.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// Field name shared by the grid column, the organ editor, the label lookup and the uniqueness
// check.
const QString kOrgao = QStringLiteral("CODAUDESP");

// The declaration's callbacks receive the base window. declaracao is private and is used only by
// this class's constructor, so the window they get is a TFrmEntidade.
TFrmEntidade& janela(app::RegistryWindow& w)
{
    return static_cast<TFrmEntidade&>(w);
}

void erro(const QString& texto)
{
    platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), texto, MessageButton::Ok);
}

} // namespace

app::DeclaracaoRegistro TFrmEntidade::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmEntidade");
    d.legenda = QString::fromUtf8("Configurações da Entidade");
    d.titulo = d.legenda;
    d.dataSet = &app::DM->CdsEntidade;
    d.chave = {QStringLiteral("EMPRESA")};
    d.paleta = app::Paleta::Zebrada;
    d.colunas = {app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 70),
                 app::coluna(QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), 420),
                 app::coluna(kOrgao, QString::fromUtf8("Cod. Orgão"), 90),
                 app::coluna(QStringLiteral("COD_UNID"), QString::fromUtf8("Cód. Unid."), 90)};
    d.pagina = QStringLiteral("Dados Entidade");

    // Key and name are shown read-only. EMPRESA is also the value podeGravar excludes from its
    // duplicate search.
    app::CampoRegistro codigo = app::campoRegistro("EMPRESA", "DbEmpresa", "Cód.", app::TipoCampo::Inteiro, 6);
    codigo.somenteLeitura = true;
    d.campos.push_back(codigo);
    app::CampoRegistro nome = app::campoRegistro("NOME", "DbNome", "Nome da Entidade", app::TipoCampo::Texto);
    nome.somenteLeitura = true;
    d.campos.push_back(nome);
    d.campos.push_back(app::campoRegistro("CGC", "DbCgc", "CNPJ", app::TipoCampo::Texto, 24));
    d.campos.push_back(app::campoRegistro("ENDERECO", "DbEndereco", "Endereço", app::TipoCampo::Texto));
    d.campos.push_back(app::campoRegistro("BAIRRO", "DbBairro", "Bairro", app::TipoCampo::Texto));
    d.campos.push_back(app::campoRegistro("CEP", "DbCep", "CEP", app::TipoCampo::Texto, 10));
    d.campos.push_back(app::campoRegistro("FONE", "DbFone", "Telefone", app::TipoCampo::Texto, 16));
    d.campos.push_back(app::campoRegistro("FAX", "DbFax", "FAX", app::TipoCampo::Texto, 16));
    d.campos.push_back(app::campoRegistro("TIPO_TCE", "DbTipoTce", "Tipo Órgäo/Unid. Orçam.", app::TipoCampo::Inteiro, 4));
    d.campos.push_back(app::campoRegistro("COD_UNID", "DbCodUnid", "Unid. Orçam.", app::TipoCampo::Inteiro, 6));
    app::CampoRegistro consolidacao = app::campoRegistro("COD_TCE", "DbCodTce", "Num. Consolid.", app::TipoCampo::Texto, 10);
    consolidacao.dica = QString::fromUtf8(
        "Informar com 00, EXCETO SE o tipo de órgão = 01(Poder Executivo) E tipo de unidade = 04 (Fundos "
        "Especiais). Neste caso, deverá ser informado o número de consolidação dos balancetes, a partir do número "
        "51.");
    d.campos.push_back(consolidacao);
    app::CampoRegistro orgao = app::campoRegistro("CODAUDESP", "CbEnt", "Código do Órgão", app::TipoCampo::Lista, 60);
    // Leaving the organ gives an entity without unit the organ's code.
    orgao.aoSair = [](app::RegistryWindow& w) {
        const QString codigo = w.texto(kOrgao);
        // Only a blank unit is filled, and spaces count as blank. For example, organ 12 with
        // COD_UNID of two spaces sets the unit to 12, while an existing unit is kept.
        if (!codigo.isEmpty() && w.texto(QStringLiteral("COD_UNID")).trimmed().isEmpty())
            w.setTexto(QStringLiteral("COD_UNID"), codigo);
    };
    d.campos.push_back(orgao);
    app::CampoRegistro balanco =
        app::campoRegistro("TIPO_TCE2", "CbBalancoGeral", "Definição da Entidade para o Balanço Geral", app::TipoCampo::Lista, 36);
    const char* tipos[] = {"AUTARQUIA",          "CAMARA MUNICIPAL",        "CONSORCIOS",
                           "EMPRESA PUBLICA",    "FUNDACAO",                "FUNDEB",
                           "FUNDO MUNICIPAL",    "FUNDO MUNICIPAL DE SAUDE", "PREFEITURA MUNICIPAL",
                           "RPPS MUNICIPAL",     "SECRETARIA DE MUNICIPIO", "SOCIEDADE DE ECONOMIA MISTA",
                           "SEM MOVIMENTO"};
    // Each option pairs a label with a zero-padded two-digit code in list order: AUTARQUIA gets
    // 01, PREFEITURA MUNICIPAL gets 09 and SEM MOVIMENTO gets 13.
    int n = 0;
    for (const char* t : tipos)
        balanco.opcoes.push_back({QString::fromLatin1(t), QStringLiteral("%1").arg(++n, 2, 10, QChar(u'0'))});
    d.campos.push_back(balanco);

    d.foco = QStringLiteral("CGC");
    d.botoes.incluir.clear();
    d.botoes.excluir.clear();
    // Saving and loading reach the instance methods through janela.
    d.podeGravar = [](app::RegistryWindow& w) { return janela(w).podeGravar(); };
    d.aoCarregar = [](app::RegistryWindow& w) { janela(w).mostrarTipo(); };
    return d;
}

TFrmEntidade::TFrmEntidade(QWidget* parent) : app::RegistryWindow(declaracao(), parent)
{
    // Because of WA_DeleteOnClose, closing the window, including the deferred close from
    // showEvent, also deletes it.
    setAttribute(Qt::WA_DeleteOnClose);
    // Leaves room for at least eight rows of the default row height.
    DBGrid1()->setMinimumHeight(DBGrid1()->verticalHeader()->defaultSectionSize() * 8);
    resize(1000, 720);
    auto* caixa = new QWidget(this);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8("Descrição do Tipo de Órgão/Unid. Orçamentária"), caixa));
    m_tipoOrgao = new QLabel(caixa);
    m_tipoOrgao->setObjectName(QStringLiteral("LblTipoOrgao"));
    QFont negrito = m_tipoOrgao->font();
    negrito.setBold(true);
    m_tipoOrgao->setFont(negrito);
    layout->addWidget(m_tipoOrgao);
    inserirAbaixoDosCampos(caixa);
    // activated fires only on a user's choice, so the setCurrentIndex(-1) in carregarOrgaos never
    // reaches CbEntChange.
    connect(CbEnt(), &QComboBox::activated, this, &TFrmEntidade::CbEntChange);
}

QComboBox* TFrmEntidade::CbEnt() const
{
    return qobject_cast<QComboBox*>(editor(kOrgao));
}

QComboBox* TFrmEntidade::CbBalancoGeral() const
{
    return qobject_cast<QComboBox*>(editor(QStringLiteral("TIPO_TCE2")));
}

void TFrmEntidade::showEvent(QShowEvent* event)
{
    // Organs are reloaded on every programmatic show. When the organ file is missing, the dialog
    // is still shown and warns, and the close is deferred to the event loop so that it runs after
    // this show has finished.
    if (!event->spontaneous() && !carregarOrgaos()) {
        QDialog::showEvent(event);
        platform::ui::messageBox(
            MessageType::Warning, QString::fromUtf8("Atenção"),
            QString::fromUtf8("Cadastro de TIPO DE ORGAO ainda não definido.\n\nEntre em Configurações > "
                              "\"Municipio/Tipo de Orgão\" para criar a nova tabela de inserção de Códigos e volte "
                              "a abrir esta janela."),
            MessageButton::Ok);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    app::RegistryWindow::showEvent(event);
}

// The organs of the client's municipality, from the organ table.
bool TFrmEntidade::carregarOrgaos()
{
    const QString arquivo = arquivoTipoOrgao(app::CaminhoDB(QStringLiteral("D")));
    if (!QFileInfo::exists(arquivo))
        return false;
    platform::ClientDataSet tabela(QStringLiteral("CdsEnt"));
    tabela.loadFromFile(arquivo);
    const std::optional<int> municipio = codigoMunicipio(app::DM->provider());
    QComboBox* combo = CbEnt();
    combo->clear();
    m_orgaos.clear();
    const platform::Field& codMunic = tabela.fieldByName(QStringLiteral("CodMunicipio"));
    const platform::Field& codigo = tabela.fieldByName(QStringLiteral("CodOrgao"));
    for (tabela.first(); !tabela.eof(); tabela.next()) {
        // A row is skipped when the client's municipality is unknown, when it belongs to another
        // municipality, or when either code is null. An unknown municipality therefore leaves the
        // combo empty even though the method returns true.
        if (!municipio || codMunic.isNull() || codMunic.asInteger() != *municipio || codigo.isNull())
            continue;
        const int c = codigo.asInteger();
        // Item text reads code, dash, organ name, and the item data is the bare code. For example,
        // code 5 gives the text 5 - name and the data 5, which CbEntChange looks up.
        combo->addItem(QStringLiteral("%1 - %2").arg(c).arg(tabela.fieldByName(QStringLiteral("Orgao")).asString()),
                       QString::number(c));
        // QHash::insert replaces an existing entry, so a code repeated in the file keeps its last
        // type here while the combo lists it twice.
        m_orgaos.insert(c, {tabela.fieldByName(QStringLiteral("CodTipoOrgao")).asInteger(),
                            tabela.fieldByName(QStringLiteral("TipoOrgao")).asString()});
    }
    // The combo is left without a selection after filling.
    combo->setCurrentIndex(-1);
    return true;
}

void TFrmEntidade::mostrarTipo()
{
    const QString codigo = texto(kOrgao);
    // An empty or unmatched code shows the placeholder. A non-numeric code converts to 0 and is
    // looked up as 0.
    const auto it = codigo.isEmpty() ? m_orgaos.cend() : m_orgaos.constFind(codigo.toInt());
    if (it == m_orgaos.cend()) {
        m_tipoOrgao->setText(QStringLiteral("Nenhum Orgão foi escolhido..."));
        return;
    }
    m_tipoOrgao->setText(QStringLiteral("%1 - %2").arg(it->tipo).arg(it->descricaoTipo));
}

void TFrmEntidade::CbEntChange(int indice)
{
    // Index -1 comes from a cleared combo. Outside edit mode a choice changes neither TIPO_TCE nor
    // the label.
    if (indice < 0 || !editando())
        return;
    const auto it = m_orgaos.constFind(CbEnt()->itemData(indice).toInt());
    // An organ missing from m_orgaos leaves TIPO_TCE as it was, but the label is still refreshed.
    if (it != m_orgaos.cend())
        setTexto(QStringLiteral("TIPO_TCE"), QString::number(it->tipo));
    mostrarTipo();
}

bool TFrmEntidade::podeGravar()
{
    const QString codigo = texto(kOrgao);
    // An empty organ blocks the save and moves focus to the organ editor.
    if (codigo.isEmpty()) {
        erro(QString::fromUtf8("O campo Orgão da Entidade é de preenchimento obrigatório para validação dos "
                               "arquivos DUDOD"));
        focar(kOrgao);
        return false;
    }
    // The organ's own code decides, whatever its number of digits.
    platform::ClientDataSet outra(QStringLiteral("CdsAux"));
    outra.setProvider(&app::DM->provider());
    outra.setCommandText(QStringLiteral(
        "SELECT FIRST 1 EMPRESA FROM TABEMPRESA WHERE CODAUDESP = :ORGAO AND EMPRESA <> :EMPRESA ORDER BY EMPRESA"));
    // Both sides are compared as integers, so codes 007 and 7 name the same organ.
    outra.paramByName(QStringLiteral("ORGAO")).setValue(codigo.toInt());
    // Excluding the current record's EMPRESA lets an entity keep its own organ when it is saved
    // again.
    outra.paramByName(QStringLiteral("EMPRESA")).setValue(dataSet().fieldByName(QStringLiteral("EMPRESA")).asInteger());
    outra.open();
    // Any row at all means another entity already holds this organ.
    if (!outra.isEmpty()) {
        erro(QStringLiteral("Este Código de Orgão ja esta sendo utilizado por outra Entidade. Escolha Outro!"));
        focar(kOrgao);
        return false;
    }
    return true;
}

} // namespace configuration::ui
