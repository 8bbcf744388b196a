/*
 * Declares the registry window for the groups in the data module's cdsVinGru, with a code and a
 * name. Leaving the code field rewrites it through codigoTresDigitos, VINGRUPO is required, and
 * deletion is refused for a group where grupoTemVinculos answers true. The constructor only adds a
 * digit validator to the code editor the base built from the declaration.
 */
#include "configuration/ui/UCadVinGrupo.h"

#include "app/BaseDados.h"
#include "configuration/Vinculos.h"
#include "platform/ui/MessageDialogs.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace configuration::ui {

app::DeclaracaoRegistro TfrmcadVingrupo::declaracao()
{
    app::DeclaracaoRegistro d;
    d.nomeObjeto = QStringLiteral("frmcadVingrupo");
    d.legenda = QString::fromUtf8("Cadastro de Grupos de Vínculos");
    d.titulo = QStringLiteral("   GRUPO DE VINCULOS");
    d.dataSet = &app::DM->cdsVinGru;
    d.chave = {QStringLiteral("VINGRUPO")};
    d.colunas = {app::coluna(QStringLiteral("VINGRUPO"), QStringLiteral("Grupo"), 70),
                 app::coluna(QStringLiteral("VINGRUPONOME"), QStringLiteral("Nome"), 380)};
    d.paleta = app::Paleta::Zebrada;

    app::CampoRegistro grupo;
    grupo.campo = QStringLiteral("VINGRUPO");
    grupo.nome = QStringLiteral("dbVinGrupo");
    grupo.rotulo = QStringLiteral("Grupo");
    grupo.largura = 5;
    // Rewrites the typed code on leave, so the value saved is what codigoTresDigitos returns, not
    // the raw text.
    grupo.aoSair = [](app::RegistryWindow& w) {
        w.setTexto(QStringLiteral("VINGRUPO"), codigoTresDigitos(w.texto(QStringLiteral("VINGRUPO"))));
    };
    d.campos.push_back(grupo);

    app::CampoRegistro nome;
    nome.campo = QStringLiteral("VINGRUPONOME");
    nome.nome = QStringLiteral("DBNOME");
    nome.rotulo = QStringLiteral("Nome");
    d.campos.push_back(nome);

    d.obrigatorios = {{QStringLiteral("VINGRUPO"), QString::fromUtf8("Digite o Códito do Grupo!")}};
    d.botoes.incluir = QStringLiteral("&Inserir");
    d.botoes.alterar = QStringLiteral("&Alterar");
    d.botoes.excluir = QStringLiteral("&Excluir");
    d.botoes.confirmar = QStringLiteral("&Confirmar");
    d.botoes.fechar = QStringLiteral("Sair (Esc)");
    d.botoes.cancelar = QStringLiteral("Cancela&r");
    d.mensagens.confirmaExclusao = QStringLiteral("Excluir Grupo de Vinculo?");
    d.mensagens.tituloConfirmaExclusao = QStringLiteral("Confirma");
    d.podeExcluir = [](app::RegistryWindow& w) {
        // The group is trimmed before the lookup; true lets deletion go on, and false stops it
        // after the warning.
        const QString g = w.dataSet().fieldByName(QStringLiteral("VINGRUPO")).asString().trimmed();
        if (!grupoTemVinculos(app::DM->provider(), g))
            return true;
        platform::ui::messageBox(platform::MessageType::Warning, QString::fromUtf8("Atenção"),
                                 QString::fromUtf8("Não pode ser eliminado! Essa Grupo de Vínculo esta sendo usado !"),
                                 platform::MessageButton::Ok);
        return false;
    };
    // TFrmCadVinculo::BTNVINGRUPOClick takes the current group only when this window returns
    // Accepted, and this flag ties that result to Confirmar while browsing.
    d.confirmarNavegandoAceita = true;
    return d;
}

// qobject_cast gives null when the VINGRUPO editor is not a QLineEdit, and then no validator is
// set.
TfrmcadVingrupo::TfrmcadVingrupo(QWidget* parent) : app::RegistryWindow(declaracao(), parent)
{
    // Digits only, the group's three.
    if (auto* edit = qobject_cast<QLineEdit*>(editor(QStringLiteral("VINGRUPO"))))
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edit));
}

} // namespace configuration::ui
