/*
 * Declares the registry window for changes of an entity's organ and unit codes, over the data
 * module's CdsAltOrg keyed by ID. declaracao builds a DeclaracaoRegistro with grid columns, edit
 * fields, required-field messages and initial focus, and the constructor hands it to
 * RegistryWindow. The entity field's leave hook, proporOrigem, fills the origin organ and unit of
 * a row being inserted from orgaoUnidadeDaEntidade, so the user mostly types the destination and
 * the period.
 */
#include "configuration/ui/UAltOrgUnid.h"

#include "app/BaseDados.h"
#include "configuration/Registros.h"

namespace configuration::ui {

namespace {

// Builds an edit field with navigation turned off; the field and object names are read as Latin-1,
// while the label and hint are read as UTF-8 so accented text such as "Orgão Origem" keeps its
// accents.
app::CampoRegistro campo(const char* nomeCampo, const char* nome, const char* rotulo, app::TipoCampo tipo, const char* dica,
                    int largura = 0)
{
    app::CampoRegistro c;
    c.campo = QString::fromLatin1(nomeCampo);
    c.nome = QString::fromLatin1(nome);
    c.rotulo = QString::fromUtf8(rotulo);
    c.tipo = tipo;
    c.dica = QString::fromUtf8(dica);
    c.largura = largura;
    c.navegacao = false;
    return c;
}

// A new change starts from the organ and unit the entity has now.
void proporOrigem(app::RegistryWindow& w)
{
    // Only a row being inserted with a non-empty entity gets proposed values, so editing a saved
    // row never overwrites the origin it was saved with.
    const QString entidade = w.texto(QStringLiteral("EMPRESA")).trimmed();
    if (!w.inserindo() || entidade.isEmpty())
        return;
    // QString::toInt gives 0 for text that is not a number, so such text looks up entity 0; when
    // no organ and unit come back, both origin edits are left as they are.
    const std::optional<OrgaoUnidade> atual = orgaoUnidadeDaEntidade(app::DM->provider(), entidade.toInt());
    if (!atual)
        return;
    // An invalid organ or unit clears its edit rather than writing the text of a null value, so a
    // partial result still overwrites both origin edits.
    w.setTexto(QStringLiteral("ORGAO_ORI"), atual->orgao.isValid() ? atual->orgao.toString() : QString());
    w.setTexto(QStringLiteral("UNID_ORI"), atual->unidade.isValid() ? atual->unidade.toString() : QString());
}

} // namespace

app::DeclaracaoRegistro TFrmAltOrgUnid::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmAltOrgUnid");
    d.titulo = QStringLiteral("Alteração de Orgão / Unidade Orçamentária");
    d.dataSet = &app::DM->CdsAltOrg;
    d.chave = {QStringLiteral("ID")};
    d.paleta = app::Paleta::Zebrada;
    d.colunas = {
        app::coluna(QStringLiteral("ID"), QStringLiteral("Código"), 60),
        app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 60),
        app::coluna(QStringLiteral("ORGAO_ORI"), QStringLiteral("Orgão Origem"), 90),
        app::coluna(QStringLiteral("UNID_ORI"), QStringLiteral("Unid. Origem"), 90),
        app::coluna(QStringLiteral("ORGAO_DEST"), QStringLiteral("Orgão Destino"), 90),
        app::coluna(QStringLiteral("UNID_DEST"), QStringLiteral("Unid. Destino"), 90),
        app::coluna(QStringLiteral("DATA_INICIO"), QStringLiteral("Data Inicio"), 85),
        app::coluna(QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim"), 85),
        app::coluna(QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Justificativa"), 200),
    };

    // The entity is the one edit here with navigation on, a lookup (pesquisaEntidade) with its
    // button and label, and a leave hook.
    app::CampoRegistro entidade = campo("EMPRESA", "DbEmpresa", "Entidade", app::TipoCampo::Codigo, "");
    entidade.nomeBotao = QStringLiteral("LocEmpresa");
    entidade.nomeRotulo = QStringLiteral("LbEmpresa");
    entidade.pesquisa = &app::pesquisaEntidade;
    entidade.navegacao = true;
    entidade.aoSair = &proporOrigem;
    d.campos.push_back(entidade);
    d.campos.push_back(campo("ORGAO_ORI", "DbOrgaoOri", "Orgão Origem", app::TipoCampo::Inteiro,
                             "Código do órgão de origem", 6));
    d.campos.push_back(campo("UNID_ORI", "DbUnidOri", "Unidade Origem", app::TipoCampo::Inteiro,
                             "Código da unidade orçamentária de origem", 6));
    d.campos.push_back(campo("ORGAO_DEST", "DbOrgaoDest", "Orgão Destino", app::TipoCampo::Inteiro,
                             "Código do órgão de destino", 6));
    d.campos.push_back(campo("UNID_DEST", "DbUnidDest", "Unidade Destino", app::TipoCampo::Inteiro,
                             "Código da unidade orçamentária de destino", 6));
    d.campos.push_back(campo("DATA_INICIO", "DbDataInicio", "Data Inicio", app::TipoCampo::Data,
                             "Data de início da existência do órgão/unidade na origem"));
    d.campos.push_back(campo("DATA_FIM", "DbDataFim", "Data Fim", app::TipoCampo::Data,
                             "Data de final da existência do órgão/unidade na origem"));
    d.campos.push_back(campo("JUSTIFICATIVA", "DbJustificativa", "Justificativa", app::TipoCampo::TextoMaiusculo,
                             "Justificativa da alteração."));

    // Each required field is paired with the message for when it is empty; JUSTIFICATIVA is not
    // listed, so a change may be saved without a justification.
    d.obrigatorios = {
        {QStringLiteral("ORGAO_ORI"), QStringLiteral("Campo Orgão Origem Obrigatório!")},
        {QStringLiteral("UNID_ORI"), QStringLiteral("Campo Unidade Origem Obrigatório!")},
        {QStringLiteral("ORGAO_DEST"), QStringLiteral("Campo Orgão Destino Obrigatório!")},
        {QStringLiteral("UNID_DEST"), QStringLiteral("Campo Unidade Destino Obrigatório!")},
        {QStringLiteral("DATA_INICIO"), QStringLiteral("Data Inicio Obrigatório!")},
        {QStringLiteral("DATA_FIM"), QStringLiteral("Data Fim Obrigatório!")},
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Entidade Obrigatório!")},
    };
    // Focus starts on the entity, whose exit fills the origin fields of a new row.
    d.foco = QStringLiteral("EMPRESA");
    return d;
}

// declaracao is static so the declaration can be built before the base class is constructed.
TFrmAltOrgUnid::TFrmAltOrgUnid(QWidget* parent) : app::RegistryWindow(declaracao(), parent) {}

} // namespace configuration::ui
