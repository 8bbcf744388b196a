/*
 * Declares the registry window for the municipal decrees that regulate auctions and price
 * registries, over the data module's CdsCadDecretoPregao. declaracao lists the entity lookup,
 * decree number, decree type and issue and publication dates, all of them required, and the
 * constructor passes the result to RegistryWindow.
 */
#include "configuration/ui/UCadDecretoPregao.h"

#include "app/BaseDados.h"

namespace configuration::ui {

app::DeclaracaoRegistro TFrmCadDecretoPregao::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadDecretoPregao");
    d.titulo = QStringLiteral("Decreto Municipal Regulamentador do Pregão / Registro de Preços");
    d.dataSet = &app::DM->CdsCadDecretoPregao;
    // The key includes the type, so for entity 1 the decree number 45 may exist once as type "1"
    // and once as type "2" as two separate rows.
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("TIPO")};
    d.paleta = app::Paleta::SoSelecionada;

    app::CampoRegistro empresa;
    empresa.campo = QStringLiteral("EMPRESA");
    empresa.nome = QStringLiteral("DbEmpresa");
    empresa.nomeBotao = QStringLiteral("LocEmpresa");
    empresa.nomeRotulo = QStringLiteral("LbEmpresa");
    empresa.rotulo = QStringLiteral("Entidade");
    empresa.tipo = app::TipoCampo::Codigo;
    empresa.pesquisa = &app::pesquisaEntidade;
    d.campos.push_back(empresa);

    // Only the entity edit moves on with Enter and the arrows.
    app::CampoRegistro numero;
    numero.campo = QStringLiteral("NUMERO");
    numero.nome = QStringLiteral("DbNumero");
    numero.rotulo = QStringLiteral("Número do Decreto Municipal");
    numero.tipo = app::TipoCampo::Inteiro;
    numero.largura = 10;
    numero.navegacao = false;
    d.campos.push_back(numero);

    app::CampoRegistro tipo;
    tipo.campo = QStringLiteral("TIPO");
    tipo.nome = QStringLiteral("DbTipo");
    tipo.rotulo = QStringLiteral("Tipo de Decreto Regulamentador");
    // Each option pairs the shown text with the stored value, so TIPO, part of the key, holds "1"
    // or "2" rather than the label.
    tipo.tipo = app::TipoCampo::Lista;
    tipo.largura = 24;
    tipo.opcoes = {{QStringLiteral("1 - Registro de Preço"), QStringLiteral("1")},
                   {QStringLiteral("2 - Pregão"), QStringLiteral("2")}};
    tipo.navegacao = false;
    d.campos.push_back(tipo);

    app::CampoRegistro emissao;
    emissao.campo = QStringLiteral("DATAEMISSAO");
    emissao.nome = QStringLiteral("DbDataEmissao");
    emissao.rotulo = QStringLiteral("Data do Decreto Municipal");
    emissao.tipo = app::TipoCampo::Data;
    emissao.navegacao = false;
    d.campos.push_back(emissao);

    app::CampoRegistro publicacao;
    publicacao.campo = QStringLiteral("DATAPUBLICACAO");
    publicacao.nome = QStringLiteral("DbDataPublicacao");
    publicacao.rotulo = QStringLiteral("Data da Publicação do Decreto Municipal");
    publicacao.tipo = app::TipoCampo::Data;
    publicacao.navegacao = false;
    d.campos.push_back(publicacao);

    d.obrigatorios = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Campo Empresa Obrigatório!")},
        {QStringLiteral("NUMERO"), QStringLiteral("Campo Número Obrigatório!")},
        {QStringLiteral("TIPO"), QStringLiteral("Campo Tipo Obrigatório!")},
        {QStringLiteral("DATAEMISSAO"), QStringLiteral("Campo Data de Emissão Obrigatório!")},
        {QStringLiteral("DATAPUBLICACAO"), QStringLiteral("Campo Data de Publicação Obrigatório!")},
    };
    // Focus starts on the entity, the one edit that keeps navigation with Enter and the arrows.
    d.foco = QStringLiteral("EMPRESA");
    d.aposGravar = app::AposGravar::Atualizar;
    return d;
}

TFrmCadDecretoPregao::TFrmCadDecretoPregao(QWidget* parent) : app::RegistryWindow(declaracao(), parent) {}

} // namespace configuration::ui
