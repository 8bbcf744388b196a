/*
 * Fills the hub's edits and name labels from lookups. pesquisa runs a TFrmPesquisar over a fixed
 * SQL; on OK with a row, it writes the chosen code into the edit and passes the row to a callback
 * that sets the name. The link lookup reads the data module's CdsLocVinculo instead. The two
 * checks look up a typed link group or code by name and warn when nothing matches.
 */
#include "statements/ui/PesquisasHub.h"

#include "app/BaseDados.h"
#include "app/ui/LocalizaVinculo.h"
#include "app/ui/UPesquisar.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/HubConsultas.h"

#include <QLabel>
#include <QLineEdit>

namespace statements {

namespace {

void pesquisa(QWidget* parent, const QString& titulo, const char* sql, const QString& codigo, QLineEdit* edit,
              const std::function<void(const QString&, const platform::ClientDataSet&)>& escolhido)
{
    app::TFrmPesquisar p(parent);
    p.LabTitulo()->setText(titulo);
    p.VarPesqSQL = QString::fromLatin1(sql);
    // Cancel or an empty result leaves the edit and its label unchanged and skips the callback.
    if (p.exec() == QDialog::Accepted && !p.CdsPesquisa().isEmpty()) {
        const QString valor = p.CdsPesquisa().fieldByName(codigo).asString();
        edit->setText(valor);
        escolhido(valor, p.CdsPesquisa());
    }
    // The focus returns whatever the outcome, but only to an edit that can take it.
    if (edit->isEnabled() && edit->isVisible())
        edit->setFocus();
}

} // namespace

void pesquisaEntidade(QWidget* parent, QLineEdit* edit, QLabel* nome)
{
    pesquisa(parent, QStringLiteral("Pesquisar Entidade"), PesquisaEntidadeSql, QStringLiteral("EMPRESA"), edit,
             [nome](const QString& empresa, const platform::ClientDataSet&) {
                 // The name comes from a separate lookup by number; when that finds nothing, the
                 // label keeps its old text.
                 if (const auto n = nomeEntidade(empresa))
                     nome->setText(*n);
             });
}

void pesquisaGrupo(QWidget* parent, QLineEdit* edit, QLabel* nome)
{
    pesquisa(parent, QStringLiteral("Pesquisar Grupo de Entidade"), PesquisaGrupoSql, QStringLiteral("GRUPO"), edit,
             [nome](const QString&, const platform::ClientDataSet& linha) {
                 // The description is read from the chosen row itself.
                 nome->setText(linha.fieldByName(QStringLiteral("DESCRICAO")).asString());
             });
}

void pesquisaVinculo(QWidget* parent, QLineEdit* grupo, QLineEdit* codigo, QLabel* nomeGrupo, QLabel* nomeCodigo)
{
    app::TFrmPesquisaVinculo pesquisa(parent);
    // The row is read from the data module's CdsLocVinculo only when that module exists and holds
    // an open, non-empty set; otherwise nothing is written.
    if (pesquisa.exec() == QDialog::Accepted && app::DM && app::DM->CdsLocVinculo.isActive() &&
        !app::DM->CdsLocVinculo.isEmpty()) {
        platform::ClientDataSet& v = app::DM->CdsLocVinculo;
        grupo->setText(v.fieldByName(QStringLiteral("VINGRUPO")).asString());
        codigo->setText(v.fieldByName(QStringLiteral("VINCODIGO")).asString());
        nomeGrupo->setText(v.fieldByName(QStringLiteral("VINGRUPONOME")).asString());
        nomeCodigo->setText(v.fieldByName(QStringLiteral("VINCODIGONOME")).asString());
    }
    // The focus goes to the group's edit even after Cancel.
    grupo->setFocus();
}

bool confereVinGrupo(const QString& grupo, QLabel* nome)
{
    if (const auto n = nomeVinGrupo(grupo)) {
        nome->setText(*n);
        return true;
    }
    // When nothing matches, the label keeps its text and only the warning is shown.
    platform::tell(platform::ui::messageService(), platform::MessageType::Warning, QStringLiteral("Atenção"),
                   QStringLiteral("Não existem vinculos iniciando com ") + grupo);
    return false;
}

bool confereVinCodigo(const QString& grupo, const QString& codigo, QLabel* nome)
{
    if (const auto n = nomeVinCodigo(grupo, codigo)) {
        nome->setText(*n);
        return true;
    }
    platform::tell(platform::ui::messageService(), platform::MessageType::Warning, QStringLiteral("Atenção"),
                   QStringLiteral("Não existem vinculos iniciando com grupo \"") + grupo +
                       QStringLiteral("\" and subgrupo iniciando com \"") + codigo + u'"');
    return false;
}

} // namespace statements
