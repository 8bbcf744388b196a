/*
 * A registry window for the organs of one municipality. declaracao describes the columns, fields,
 * required fields and messages to RegistryWindow and plugs in hooks that read the municipality
 * combo and write the organ file. Each non-spontaneous show reads the client's stored municipality
 * code and the file's path, then fills the combo from the court's list. carregarTabela, run
 * through the abrir hook, loads the organ table filtered to that code. Choosing another combo item
 * stores the code in the database at once and rereads; saving or deleting posts to the dataset and
 * rewrites the whole file.
 */
#include "configuration/ui/UMunicipio.h"

#include "app/BaseDados.h"
#include "app/TrataErros.h"
#include "configuration/OrgaosMunicipio.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/WidgetTag.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

const QString kCampoMunicipio = QStringLiteral("CodMunicipio");
const QString kCampoOrgao = QStringLiteral("CodOrgao");
const QString kCampoTipo = QStringLiteral("CodTipoOrgao");

// Casts a hook's window back to TFrmMunicipio. This holds because declaracao is private and only
// this class's constructor passes it to RegistryWindow.
TFrmMunicipio& janela(app::RegistryWindow& w)
{
    return static_cast<TFrmMunicipio&>(w);
}

// The municipality's code and name: the parts of the list item.
QString parteDoItem(const QString& item, int parte)
{
    // For "3550308 - Cidade" the separator is at index 7. Part 0 gives "3550308", and part 1 skips
    // the three characters of " - " and gives "Cidade". An item with no separator is all code,
    // with an empty name.
    const int separador = item.indexOf(QStringLiteral(" - "));
    if (separador < 0)
        return parte == 0 ? item.trimmed() : QString();
    return parte == 0 ? item.left(separador).trimmed() : item.mid(separador + 3).trimmed();
}

void carregarListaDoTribunal(platform::ClientDataSet& lista)
{
    // The court's list is read from the file that arquivoListaOrgaos names inside the "TD"
    // database path.
    lista.loadFromFile(arquivoListaOrgaos(app::CaminhoDB(QStringLiteral("TD"))));
}

} // namespace

app::DeclaracaoRegistro TFrmMunicipio::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmMunicipio");
    d.legenda = QString::fromUtf8("Configuração do Código do Municipio e dos Tipos de Orgãos");
    d.titulo = d.legenda;
    d.nomeDataSet = QStringLiteral("CdsEnt");
    // CodOrgao alone is the key. The filter set in carregarTabela limits the view to one
    // municipality's rows.
    d.chave = {kCampoOrgao};
    d.paleta = app::Paleta::Zebrada;
    d.colunas = {app::coluna(kCampoMunicipio, QString::fromUtf8("Cód. Munic."), 80),
                 app::coluna(QStringLiteral("Municipio"), QStringLiteral("Municipio"), 180),
                 app::coluna(kCampoOrgao, QString::fromUtf8("Cód. Orgão"), 80),
                 app::coluna(QStringLiteral("Orgao"), QString::fromUtf8("Descrição do Orgão"), 320),
                 app::coluna(kCampoTipo, QString::fromUtf8("Tipo Orgão"), 80),
                 app::coluna(QStringLiteral("TipoOrgao"), QString::fromUtf8("Descrição do Tipo do Orgão"), 300)};

    // Code and name are read-only because aoIncluir copies them from the combo item, so the user
    // fills in only the organ fields.
    app::CampoRegistro municipio = app::campoRegistro("CodMunicipio", "DbCodMunic", "Cód. Munic.", app::TipoCampo::Inteiro, 8);
    municipio.somenteLeitura = true;
    d.campos.push_back(municipio);
    app::CampoRegistro nome = app::campoRegistro("Municipio", "DbMunicipio", "Municipio", app::TipoCampo::Texto);
    nome.somenteLeitura = true;
    d.campos.push_back(nome);
    d.campos.push_back(app::campoRegistro("CodOrgao", "DbCodOrgao", "Cód. Orgão", app::TipoCampo::Inteiro, 8));
    d.campos.push_back(app::campoRegistro("Orgao", "DbOrgao", "Descrição do Orgão", app::TipoCampo::TextoMaiusculo));
    app::CampoRegistro tipo =
        app::campoRegistro("CodTipoOrgao", "ComboTipoOrgao", "Tipo Orgão  - Descrição do Tipo do Orgão", app::TipoCampo::Lista, 50);
    // Each option pairs a type's display item with its code as a string, and that string is what
    // CodTipoOrgao stores.
    for (const TipoOrgao& t : tiposOrgao())
        tipo.opcoes.push_back({t.item, QString::number(t.codigo)});
    d.campos.push_back(tipo);

    d.obrigatorios = {
        {kCampoMunicipio, QString::fromUtf8("Campo \"Código do Municipio\" Obrigatório!!!")},
        {QStringLiteral("Municipio"), QString::fromUtf8("Campo \"Municipio\" Obrigatório!!!")},
        {kCampoOrgao, QString::fromUtf8("Campo \"Código do Orgão\" Obrigatório!!!")},
        {QStringLiteral("Orgao"), QString::fromUtf8("Campo \"Descrição do Orgão\" Obrigatório!!!")},
        {kCampoTipo, QString::fromUtf8("Campo \"Tipo de Orgão\" Obrigatório!!!")},
    };
    d.foco = kCampoOrgao;
    d.botoes.cancelar = QStringLiteral("Cancela&r");
    d.mensagens.semRegistroAlterar = QStringLiteral("Não existem registros para alterar!!!");
    d.mensagens.tituloSemRegistroAlterar = QString::fromUtf8("Informação");
    d.mensagens.tipoSemRegistroAlterar = MessageType::Information;
    d.mensagens.sucesso = QStringLiteral("Registro Gravado com Sucesso!!!");
    d.mensagens.excluido = QString::fromUtf8("Registro Excluído com Sucesso!!!");

    d.abrir = [](app::RegistryWindow& w) { janela(w).carregarTabela(); };
    // A new row takes its municipality code and name from the combo's current text, split by
    // parteDoItem.
    d.aoIncluir = [](app::RegistryWindow& w) {
        const QString item = janela(w).ComboMUN()->currentText();
        w.dataSet().fieldByName(kCampoMunicipio).setAsString(parteDoItem(item, 0));
        w.dataSet().fieldByName(QStringLiteral("Municipio")).setAsString(parteDoItem(item, 1));
    };
    d.podeGravar = [](app::RegistryWindow& w) {
        // Only inserts are checked against the saved file; saving an edit of an existing row
        // passes this check.
        if (!w.inserindo() || !janela(w).codigoJaExiste())
            return true;
        platform::ui::messageBox(MessageType::Warning, QString::fromUtf8("Atenção"),
                                 QStringLiteral("O Código do Orgão informado ja existe no Cadastro!!!"),
                                 MessageButton::Ok);
        w.focar(kCampoOrgao);
        return false;
    };
    // The type's description is the chosen item's, from its sixth character.
    d.antesDeGravar = [](app::RegistryWindow& w) {
        const auto* combo = qobject_cast<QComboBox*>(w.editor(kCampoTipo));
        w.dataSet().fieldByName(QStringLiteral("TipoOrgao")).setAsString(descricaoDoItemTipo(combo->currentText()));
    };
    d.gravar = [](app::RegistryWindow& w) {
        // The post comes before the file is written, so the saved table includes the new or
        // changed row.
        w.dataSet().post();
        salvarTabelaOrgaos(w.dataSet(), janela(w).m_arquivo);
        return app::Gravacao{app::Gravacao::Status::Gravado, {}, 0};
    };
    d.excluir = [](app::RegistryWindow& w) {
        // The row is removed from the dataset first, so the rewritten file no longer holds it.
        w.dataSet().deleteRecord();
        salvarTabelaOrgaos(w.dataSet(), janela(w).m_arquivo);
        return app::Gravacao{app::Gravacao::Status::Gravado, {}, 0};
    };
    // The municipality is chosen while no organ is being edited.
    d.aoCarregar = [](app::RegistryWindow& w) {
        // The combo is locked while a row is edited. Outside an edit, include, change and delete
        // stay disabled until a municipality code is known.
        janela(w).ComboMUN()->setEnabled(!w.editando());
        const bool comMunicipio = janela(w).m_codMunic.has_value();
        if (!w.editando())
            for (QPushButton* b : {w.BtnIncluir(), w.BtnAlterar(), w.BtnExcluir()})
                b->setEnabled(comMunicipio);
    };
    return d;
}

TFrmMunicipio::TFrmMunicipio(QWidget* parent) : app::RegistryWindow(declaracao(), parent)
{
    m_municipios = new QComboBox(this);
    m_municipios->setObjectName(QStringLiteral("ComboMUN"));
    m_municipios->setMinimumWidth(360);
    // Kept by the window, not cleared by the browse state.
    platform::ui::setDataField(m_municipios, QStringLiteral("COD_MUNIC"));
    // activated fires only on a user's choice, not on setCurrentIndex. Filling the list in
    // showEvent therefore writes nothing to the database.
    connect(m_municipios, &QComboBox::activated, this, &TFrmMunicipio::ComboMUNChange);
    auto* linha = new QWidget(this);
    auto* caixa = new QHBoxLayout(linha);
    caixa->setContentsMargins(0, 0, 0, 0);
    auto* rotulo = new QLabel(QStringLiteral("Municipio"), linha);
    rotulo->setBuddy(m_municipios);
    caixa->addWidget(rotulo);
    caixa->addWidget(m_municipios);
    caixa->addStretch(1);
    inserirAcimaDaGrade(linha);
    resize(980, 600);
}

void TFrmMunicipio::showEvent(QShowEvent* event)
{
    // Reloading happens only on shows the application itself triggers. A show sent by the window
    // system, such as a restore, keeps the current list and table.
    if (!event->spontaneous()) {
        m_codMunic = codigoMunicipio(app::DM->provider());
        m_arquivo = arquivoTipoOrgao(app::CaminhoDB(QStringLiteral("D")));
        platform::ClientDataSet lista(QStringLiteral("CdsMunicipio"));
        carregarListaDoTribunal(lista);
        m_municipios->clear();
        // This is the index of the item whose code equals the stored one; it stays 0, the first
        // item, when none matches. An empty list gets index -1.
        int escolhido = 0;
        for (const Municipio& m : municipiosDaLista(lista)) {
            if (m_codMunic && m.codigo == *m_codMunic)
                escolhido = m_municipios->count();
            m_municipios->addItem(itemMunicipio(m), m.codigo);
        }
        m_municipios->setCurrentIndex(m_municipios->count() > 0 ? escolhido : -1);
    }
    app::RegistryWindow::showEvent(event);
    // With no stored code, the user is warned and focus moves to the combo so a municipality can
    // be chosen.
    if (!event->spontaneous() && !m_codMunic) {
        platform::ui::messageBox(MessageType::Warning, QString::fromUtf8("Atenção"),
                                 QString::fromUtf8("Escolha um Municipio para listar as Opções ja cadastradas!"),
                                 MessageButton::Ok);
        m_municipios->setFocus();
    }
}

void TFrmMunicipio::carregarTabela()
{
    platform::ClientDataSet& tabela = dataSet();
    // Without a municipality, the table is created if it is not open yet and filtered to code -1.
    // Only rows carrying -1 could pass that filter.
    if (!m_codMunic) {
        if (!tabela.isActive())
            criarTabelaOrgaos(tabela);
        tabela.setFilter(QStringLiteral("CodMunicipio = -1"));
        tabela.setFiltered(true);
        return;
    }
    // The organ table is prepared from the saved file and the court's list for this code. It is
    // then filtered to that code and moved to its first row.
    platform::ClientDataSet lista(QStringLiteral("CdsMunicipio"));
    carregarListaDoTribunal(lista);
    prepararTabelaOrgaos(tabela, m_arquivo, *m_codMunic, lista);
    tabela.setFilter(QStringLiteral("CodMunicipio = %1").arg(*m_codMunic));
    tabela.setFiltered(true);
    tabela.first();
}

bool TFrmMunicipio::codigoJaExiste()
{
    // Returns false when the typed organ code is not an integer (" 12 " trims to 12 and passes) or
    // when the file has not been written yet. The check reads the saved file, not the edited
    // dataset, so unsaved rows do not count.
    bool ok = false;
    const int codigo = texto(kCampoOrgao).trimmed().toInt(&ok);
    if (!ok || !QFileInfo::exists(m_arquivo))
        return false;
    platform::ClientDataSet salvo(QStringLiteral("CdsEnt"));
    salvo.loadFromFile(m_arquivo);
    return orgaoExiste(salvo, codigo);
}

void TFrmMunicipio::ComboMUNChange(int indice)
{
    // The event is ignored when there is no item or while a row is being edited, since the combo's
    // code feeds the new row.
    if (indice < 0 || editando())
        return;
    const int codigo = m_municipios->itemData(indice).toInt();
    try {
        gravarCodigoMunicipio(app::DM->Conexao.connection(), codigo);
    } catch (const platform::Error&) {
        // The old code stays, in the database and on screen.
        m_municipios->setCurrentIndex(m_codMunic ? m_municipios->findData(*m_codMunic) : -1);
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"),
                                 QStringLiteral("Erro ao Gravar o Registro do Municipio!"), MessageButton::Ok);
        return;
    }
    // m_codMunic changes only after the database accepted the code; the window then rereads its
    // data for the new municipality.
    m_codMunic = codigo;
    reler();
}

} // namespace configuration::ui
