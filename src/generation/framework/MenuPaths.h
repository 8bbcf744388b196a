#pragma once

#include <QString>
#include <string_view>

// The places of the system where the user corrects what a check found, as the
// error log's column "Como Resolver" shows them. Each is named once here; the
// layouts and the writers use the names. The texts are the log's own, trailing
// blanks included: the log compares and shows them as they are.
namespace generation {

// One "where to correct" menu path (UTF-8).
struct MenuPath
{
    std::string_view text;

    QString toString() const { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
    operator QString() const { return toString(); }
};

namespace menu {

// ---- DUDOD: this system's configuration and registries
inline constexpr MenuPath EntidadeOrgao{"DUDOD > Configurações > Entidade > Campo Órgão "};
inline constexpr MenuPath EntidadeCodigoOrgao{"DUDOD > Configurações > Entidade > Campo Código do Orgão"};
inline constexpr MenuPath Entidade{"DUDOD > Configurações > Entidade"};
inline constexpr MenuPath EntidadeCpfAutoridade{"DUDOD > Configurações > Entidade > Aba Autoridade > Campo CPF "};
inline constexpr MenuPath EntidadeCnpj{"DUDOD > Configurações > Entidade > Aba Dados Entidade > Campo CNPJ "};
inline constexpr MenuPath Municipio{"DUDOD > Configurações > Municipio > Campo Municipio"};
inline constexpr MenuPath Responsaveis{"DUDOD > Cadastro > Responsáveis"};
inline constexpr MenuPath ConfiguracoesResponsaveis{"DUDOD > Configurações > Responsáveis"};
inline constexpr MenuPath TipoFichaExtra{"DUDOD > Configurações > Tipo Ficha Extra > Procure por FICHA: "};
inline constexpr MenuPath TipoDeFichaExtra{"DUDOD > Configurações > Tipo de Ficha Extra > Procure por FICHA: "};
inline constexpr MenuPath TipoDeFicha{"DUDOD > Configurações > Tipo de Ficha > Procure por FICHA: "};
inline constexpr MenuPath CategoriaEconomica{"Este Sistema > Configurações > Categoria Economica "};
inline constexpr MenuPath UnidadeOrcamentaria{"Corrigir em Configurações > Unidade Orçamentária. Orgão: "};
inline constexpr MenuPath EntidadeCadastro{"DUDOD > Configurações > Entidade "};
inline constexpr MenuPath ResponsaveisGestor{"DUDOD > Configurações > Responsáveis > Procure por Gestor."};
// The correlation of the database's chart with the court's (the accounts' court codes).
inline constexpr MenuPath Pcasp{"DUDOD > Cadastros > PCASP"};
// Followed by the role ("GESTOR", "Setor Juridico") and the field.
inline constexpr MenuPath ResponsaveisProcurePor{"DUDOD > Cadastro > Responsáveis > Procure por "};

// ---- Contas: the accounting product
inline constexpr MenuPath Liquidacao{"Contas > Despesa > Liquidação"};
inline constexpr MenuPath OrdemPagamento{"Contas > Ordem de Pagamento"};
inline constexpr MenuPath OrdemPagamentoDocumento{"Contas > Ordem de Pagamento > Campo Numero do Documento"};
inline constexpr MenuPath EntidadeTesoureiro{
    "Contas > Cadastros Auxiliares > Entidades Contábeis > Aba Cargos da Entidade > Campo Tesoureiro"};
inline constexpr MenuPath AutorizadorDespesa{
    "Contas > Cadastros Auxiliares > Autorizador de Despesa por Unidade Orçamentária "};
inline constexpr MenuPath Fornecedores{"Contas > Cadastros Auxiliares > Fornecedores"};
inline constexpr MenuPath Contratos{"Contas > Cadastros Auxiliares > Contratos"};
// The process number of a procurement process ("NNNNNN/AA").
inline constexpr MenuPath LicitacaoProcesso{"Contas > Licitações > Cadastro de Licitações > Campo Processo "};
inline constexpr MenuPath Obras{"Contas > Cadastros Auxiliares > 15 - Cadastro de Obras"};
inline constexpr MenuPath FiscaisObra{"Contas > Cadastros Auxiliares > 15 - Cadastro de Fiscais de Obra "};
inline constexpr MenuPath ObraFiscais{
    "Contas > Cadastros Auxiliares > 15 - Cadastro de Obras > Edite a Obra > Botão \"Fiscais\" "};
inline constexpr MenuPath FichasExtras{"Contas > Fichas Extras > Procure por FICHA: "};
inline constexpr MenuPath Suplementacao{"Contas > Despesas > Manutenção de Dotação > Suplementação ou Remanejamento "};
inline constexpr MenuPath ContaCorrente{"Contas > Conta Corrente > Manutenção"};
inline constexpr MenuPath ContaCorrenteFonte{"Contas > Conta Corrente > Manutenção > Fonte de Recurso "};
inline constexpr MenuPath ContaCorrenteBanco{"Contas > Conta Corrente > Manutenção > Campo Banco"};
inline constexpr MenuPath ContaCorrenteAgencia{"Contas > Conta Corrente > Manutenção > Campo Agencia"};
inline constexpr MenuPath ContaCorrenteConta{"Contas > Conta Corrente > Manutenção > Campo Conta"};
inline constexpr MenuPath ContaCorrenteClassificacao{
    "Contas > Conta Corrente > Manutenção > Campo Classificação das Contas Correntes"};

// ---- Orçamento and PPA/LDO modules
inline constexpr MenuPath ParametrosOrcamentarios{"Módulo Orçamento > Parâmetros > Orçamentário"};
inline constexpr MenuPath LeiPpaLei{"Módulo PPA/LDO > Lei do PPA > Campo Lei"};
inline constexpr MenuPath LeiPpaDataLei{"Módulo PPA/LDO > Lei do PPA > Campo Data da Lei"};
inline constexpr MenuPath LeiPpaDataPublicacao{"Módulo PPA/LDO > Lei do PPA > Campo Data de Publicação"};
inline constexpr MenuPath LdoMetasFiscais{"Módulo PPA/LDO > Lei da LDO > Aba Metas Fiscais e Bimestrais"};
inline constexpr MenuPath LdoMetasBimestrais{"Módulo PPA/LDO > Lei da LDO > Aba Metas Bimestrais"};
inline constexpr MenuPath PpaAcoes{"Módulo PPA/LDO > Programas PPA > Ações"};
inline constexpr MenuPath PpaLdoProgramas{"PPA/LDO > Programas PPA e LDO"};
inline constexpr MenuPath ProjAtivIndicador{"Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ. > Campo Indicador"};
inline constexpr MenuPath ProjAtivDescricao{"Módulo PPA/LDO > Tabelas Auxiliares > Proj.Ativ. > Campo Descrição"};

} // namespace menu

} // namespace generation
