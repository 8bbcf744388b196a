/*
 * Declares the registry of responsible persons as data for RegistryWindow: fields, list columns,
 * required checks, buttons, messages and hooks, all built by the static declaracao() before the
 * base class exists. The constructor hands that declaration to RegistryWindow, then finds by
 * object name the import button and checkbox made by the botoesProprios hook, and wires the button
 * to BitImportarClick. The import checks the sending client's year, opens the previous year's
 * database, asks for confirmation and copies its persons into the current connection, closing the
 * window on success.
 */
#include "configuration/ui/UCadResponsavel.h"

#include "app/BaseDados.h"
#include "app/ExercicioAnterior.h"
#include "app/Funcoes.h"
#include "components/EChkCPF.h"
#include "configuration/ControleEnvio.h"
#include "configuration/Responsaveis.h"
#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageDialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace configuration::ui {

using platform::MessageButton;
using platform::MessageType;

namespace {

// The 27 two-letter codes offered for UF_CRC, each used as both value and label, listed in the
// order the choice list shows them.
const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Turns each text into a list option whose two members are the same UTF-8 string, so the stored
// value equals what the user sees, accented letters included (FINANÇAS).
std::vector<app::OpcaoLista> opcoes(std::initializer_list<const char*> textos)
{
    std::vector<app::OpcaoLista> lista;
    for (const char* t : textos)
        lista.push_back({QString::fromUtf8(t), QString::fromUtf8(t)});
    return lista;
}

// Shorthand for one form field: field and edit names are plain ASCII, so fromLatin1 suffices,
// while the label goes through fromUtf8 because it carries accented letters. Unless given, the
// type is upper-case text and the width is 0.
app::CampoRegistro campo(const char* nomeCampo, const char* edit, const char* rotulo,
                    app::TipoCampo tipo = app::TipoCampo::TextoMaiusculo, int largura = 0)
{
    app::CampoRegistro c;
    c.campo = QString::fromLatin1(nomeCampo);
    c.nome = QString::fromLatin1(edit);
    c.rotulo = QString::fromUtf8(rotulo);
    c.tipo = tipo;
    c.largura = largura;
    return c;
}

void informacao(const QString& titulo, const QString& texto)
{
    platform::ui::messageBox(MessageType::Information, titulo, texto, MessageButton::Ok);
}

} // namespace

app::DeclaracaoRegistro TFrmCadResponsavel::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("FrmCadResponsavel");
    d.legenda = QStringLiteral("Cadastro de Responsáveis");
    d.titulo = QStringLiteral("Cadastro de Responsáveis");
    d.nomeDataSet = QStringLiteral("CdsResponsavel");
    // Ordering by EMPRESA first keeps each entity's persons together in the list; the four later
    // keys only break ties within an entity.
    d.sql = QStringLiteral("SELECT * FROM RESPONSAVEIS ORDER BY EMPRESA, CODIGO, CPF, NOME, TIPO_RELAT");
    d.tabela = QStringLiteral("RESPONSAVEIS");
    // Codes are unique over the whole table.
    d.chave = {QStringLiteral("CODIGO")};
    // The last column shows TIPO_RELAT under the caption CARGO, while the separate CARGO field
    // appears only in the form and on the search page.
    d.colunas = {app::coluna(QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA"), 70),
                 app::coluna(QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70),
                 app::coluna(QStringLiteral("CPF"), QStringLiteral("CPF"), 120),
                 app::coluna(QStringLiteral("NOME"), QStringLiteral("NOME"), 320),
                 app::coluna(QStringLiteral("TIPO_RELAT"), QStringLiteral("CARGO"), 160)};
    d.paleta = app::Paleta::Lista;
    d.colunasCampos = 2;

    // The entity code gets a search button (LocEmpresa) that runs pesquisaEntidade and a label
    // (LbEmpresa) beside the edit.
    app::CampoRegistro empresa = campo("EMPRESA", "DbEmpresa", "Entidade:", app::TipoCampo::Codigo);
    empresa.nomeBotao = QStringLiteral("LocEmpresa");
    empresa.nomeRotulo = QStringLiteral("LbEmpresa");
    empresa.pesquisa = &app::pesquisaEntidade;
    d.campos.push_back(empresa);
    // Read-only, so the code cannot be typed; aoIncluir below sets it.
    app::CampoRegistro codigo = campo("CODIGO", "DbCodigo", "Código:", app::TipoCampo::Inteiro, 8);
    codigo.somenteLeitura = true;
    d.campos.push_back(codigo);
    d.campos.push_back(campo("NOME", "DbNome", "Nome do Responsável:"));
    d.campos.push_back(campo("CARGO", "DbCargo", "Cargo do Responsável:"));
    // TIPO_RELAT is limited to these eight roles, and obrigatorios below also requires it.
    app::CampoRegistro papel = campo("TIPO_RELAT", "CbTipoRelat", "Tipo de Cargo:", app::TipoCampo::Lista, 22);
    papel.opcoes = opcoes({"AUTORIDADE", "CONTADOR", "FINANÇAS", "GESTOR", "ORDENADOR", "TESOUREIRO",
                           "CONTROLE INTERNO", "SETOR JURIDICO"});
    d.campos.push_back(papel);
    app::CampoRegistro provimento = campo("PROVIMENTO", "CbProvimento", "Situação do Cargo:", app::TipoCampo::Lista, 24);
    provimento.opcoes =
        opcoes({"CARGO EFETIVO", "CARGO COMISSÃO", "TERC. PESSOA FISICA", "TERC. PESSOA JURIDICA"});
    d.campos.push_back(provimento);
    d.campos.push_back(campo("MATRICULA", "DbMatricula", "Nº da Matricula:", app::TipoCampo::TextoMaiusculo, 30));
    d.campos.push_back(campo("RG", "DbRG", "RG:", app::TipoCampo::TextoMaiusculo, 11));
    d.campos.push_back(campo("ORGAO_EXP", "DbOrgaoExp", "Órgão Exped.:", app::TipoCampo::TextoMaiusculo, 11));
    app::CampoRegistro cpf = campo("CPF", "DbCPF", "CPF:", app::TipoCampo::TextoMaiusculo, 14);
    // On leaving the CPF edit, non-empty text is replaced by MascaraCnpjCpfCei's result; text that
    // trims to empty is left exactly as typed, spaces included.
    cpf.aoSair = [](app::RegistryWindow& w) {
        const QString t = w.texto(QStringLiteral("CPF")).trimmed();
        if (!t.isEmpty())
            w.setTexto(QStringLiteral("CPF"), app::MascaraCnpjCpfCei(t));
    };
    d.campos.push_back(cpf);
    d.campos.push_back(campo("ENDERECO", "DbEndereco", "Endereço:"));
    d.campos.push_back(campo("NUMERO", "DbNumero", "Numero:", app::TipoCampo::TextoMaiusculo, 4));
    d.campos.push_back(campo("COMPLEMENTO", "DbComplemento", "Complemento:"));
    d.campos.push_back(campo("BAIRRO", "DbBairro", "Bairro:"));
    d.campos.push_back(campo("MUNICIPIO", "DbMunicipio", "Cidade:"));
    d.campos.push_back(campo("ESTADO", "DbEstado", "Estado:", app::TipoCampo::TextoMaiusculo, 2));
    d.campos.push_back(campo("CEP", "DbCep", "Cep:", app::TipoCampo::TextoMaiusculo, 9));
    d.campos.push_back(campo("DDDFONE", "DbDDD", "DDD:", app::TipoCampo::TextoMaiusculo, 2));
    d.campos.push_back(campo("FONE", "DbFone", "Telefone:", app::TipoCampo::TextoMaiusculo, 10));
    d.campos.push_back(campo("FILIACAO", "DbFiliacao", "Filiação:"));
    d.campos.push_back(campo("EMAIL", "DbEmail", "E-Mail:", app::TipoCampo::Texto));
    d.campos.push_back(campo("DATA_INICIO", "DbDataInicio", "Inicio do Mandato:", app::TipoCampo::Data));
    d.campos.push_back(campo("DATA_FIM", "DbDataFim", "Fim do Mandato:", app::TipoCampo::Data));
    d.campos.push_back(campo("CRC", "DbCRC", "CRC/OAB", app::TipoCampo::TextoMaiusculo, 20));
    app::CampoRegistro ufCrc = campo("UF_CRC", "CbUFCRC", "UF CRC/OAB", app::TipoCampo::Lista, 4);
    for (const char* uf : kUFs)
        ufCrc.opcoes.push_back({QString::fromLatin1(uf), QString::fromLatin1(uf)});
    d.campos.push_back(ufCrc);
    d.campos.push_back(campo("RAZAO_EMPRESA_TERC", "DbRazaoEmpresaTerc",
                             "Razão Social da Empresa Terceirizada (Cont. e S. Juridico):"));
    d.campos.push_back(
        campo("CNPJ_EMPRESA_TERC", "DbCnpjEmpresaTerc", "CNPJ da Empresa Terceirizada: (Cont. Jur.)",
              app::TipoCampo::TextoMaiusculo, 18));

    // EMPRESA and TIPO_RELAT carry only a message, while CPF also carries a test applied to its
    // text.
    d.obrigatorios = {
        {QStringLiteral("EMPRESA"), QStringLiteral("Código da Empresa do Responsável precisa ser Informado!")},
        {QStringLiteral("CPF"), QStringLiteral("CPF do Responsável Inválido!"),
         [](const QString& t) {
             // Text that trims to empty passes without any check; anything else is judged on
             // OnlyDigit's result rather than on the typed text with its mask.
             const QString digitos = app::OnlyDigit(t);
             return t.trimmed().isEmpty() || components::TEvCheckCPF::IsValid(digitos);
         }},
        {QStringLiteral("TIPO_RELAT"), QStringLiteral("Tipo de Cargo necessário informar!")},
    };
    // A new row takes the next code from proximoCodigoResponsavel on the main connection; since
    // the edit is read-only, this is the only place in this code where CODIGO gets a value.
    d.aoIncluir = [](app::RegistryWindow& w) {
        w.dataSet().fieldByName(QStringLiteral("CODIGO"))
            .setAsInteger(proximoCodigoResponsavel(app::DM->Conexao.connection()));
    };
    d.foco = QStringLiteral("EMPRESA");
    d.botoes.incluir = QStringLiteral("&Inserir");
    d.botoes.alterar = QStringLiteral("&Alterar");
    d.botoes.excluir = QStringLiteral("&Excluir");
    d.botoes.confirmar = QStringLiteral("&Ok");
    d.botoes.cancelar = QStringLiteral("&Cancelar");
    d.botoes.fechar = QStringLiteral("&Voltar");
    d.cancelarSeparado = true;
    d.perguntarExclusao = false;
    d.setas = true;
    d.mensagens.excluido = QStringLiteral("Responsável excluido com Sucesso!");
    d.mensagens.erroAbrir = QStringLiteral("Erro ao Abrir o Registro!");
    d.mensagens.prefixoErroGravar = QStringLiteral("ERRO ao Salvar o Registro: ");
    d.mensagens.prefixoErroExcluir = QStringLiteral("ERRO ao Excluir o Registro: ");
    // Search page: five fields, each searching the column of the same name, starting on NOME.
    app::PaginasRegistro paginas;
    paginas.camposPesquisa = {{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                              {QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                              {QStringLiteral("CPF"), QStringLiteral("CPF")},
                              {QStringLiteral("NOME"), QStringLiteral("NOME")},
                              {QStringLiteral("CARGO"), QStringLiteral("CARGO")}};
    paginas.campoInicial = QStringLiteral("NOME");
    d.paginas = paginas;
    // A registry without any person starts from the entity table; a failure
    // leaves it empty, to be tried again at the next opening.
    d.botoesProprios = [](app::RegistryWindow& w, QBoxLayout& botoes) {
        // Both widgets take the window as parent; the constructor finds them by these object
        // names, so renaming either side leaves its pointer null.
        auto* importar = new QPushButton(QStringLiteral("Im&portar"), &w);
        importar->setObjectName(QStringLiteral("BitImportar"));
        importar->setAutoDefault(false);
        auto* excluir = new QCheckBox(QStringLiteral("Excluir dados anteriores"), &w);
        excluir->setObjectName(QStringLiteral("CkExcluirDadosAnteriores"));
        botoes.addWidget(importar);
        botoes.addWidget(excluir);
        botoes.addStretch(1);
    };
    d.aoMostrar = [](app::RegistryWindow&) { importarResponsaveisDasEntidades(app::DM->Conexao.connection()); };
    return d;
}

// The declaration is built before the base constructor runs, which works because declaracao() is
// static and reads no state of this object.
TFrmCadResponsavel::TFrmCadResponsavel(QWidget* parent) : app::RegistryWindow(declaracao(), parent)
{
    resize(1000, 640);
    m_importar = findChild<QPushButton*>(QStringLiteral("BitImportar"));
    m_excluirAnteriores = findChild<QCheckBox*>(QStringLiteral("CkExcluirDadosAnteriores"));
    // m_importar comes from findChild, so the button exists here only if the botoesProprios hook
    // ran while the base constructor built the window.
    connect(m_importar, &QPushButton::clicked, this, &TFrmCadResponsavel::BitImportarClick);
}

void TFrmCadResponsavel::BitImportarClick()
{
    // Without a sending client the year is 0, which fails the test below just like any year other
    // than 2016; either way the user is told and the window closes.
    const std::optional<ClienteEnvio> cliente = clienteEnvio(app::DM->provider());
    const int exercicio = cliente ? cliente->ano : 0;
    if (exercicio != 2016) {
        informacao(QStringLiteral("Informação"), QStringLiteral("Configuração válida apenas no Exercício de 2016. "));
        close();
        return;
    }
    // A missing previous-year database raises BaseAnteriorAusente: its message is shown and the
    // window stays open; other exceptions leave this method.
    std::unique_ptr<platform::db::Connection> anterior;
    try {
        anterior = app::abrirExercicioAnterior(app::DM->Conexao, QString::number(exercicio));
    } catch (const app::BaseAnteriorAusente& e) {
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Erro"), e.mensagem, MessageButton::Ok);
        return;
    }
    platform::MessageRequest pergunta;
    pergunta.type = MessageType::Confirmation;
    pergunta.caption = QStringLiteral("Importação");
    pergunta.text = QStringLiteral("Confirma importação dos dados do exercício anterior ?");
    pergunta.buttons = MessageButton::Yes | MessageButton::No;
    pergunta.buttonCaptions = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // Anything but Yes returns before the import; the previous-year connection is released when
    // anterior goes out of scope.
    if (platform::ui::ask(pergunta) != platform::ModalResult::Yes)
        return;
    try {
        // The checkbox state is read at the moment of the click and passed along with the same
        // year that passed the check above.
        importarResponsaveisDoExercicioAnterior(app::DM->Conexao.connection(), *anterior,
                                                m_excluirAnteriores->isChecked(), exercicio);
    } catch (const platform::Error& e) {
        // After a failed import the window's data is reloaded before the message, so the list
        // shows what the database holds; the window stays open for another try.
        recarregar();
        platform::ui::messageBox(MessageType::Error, QStringLiteral("Atenção"),
                                 QStringLiteral("ERRO ao Salvar o Registro: ") + QString::fromUtf8(e.what()),
                                 MessageButton::Ok);
        return;
    }
    // Only a complete import reaches this point; the window then closes.
    informacao(QStringLiteral("Importação"), QStringLiteral("Importação realizada com sucesso !"));
    close();
}

} // namespace configuration::ui
