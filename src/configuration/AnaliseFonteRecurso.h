#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace platform::db {
class Connection;
}

// The resource-source analysis: the expense sheets, bank accounts and revenue
// sheets whose source (group.especificação.detail) disagrees with the court's
// standard table of 2016 and "QV", the replacements the user picks, and the
// rewriting of the database's own descriptions from the standard table.
namespace configuration {

// A part still to be replaced shows this marker.
inline const QString MarcadorGrupo = QStringLiteral("X");
inline const QString MarcadorEspecificacao = QStringLiteral("XX");
inline const QString MarcadorDetalhamento = QStringLiteral("XXX");

// One sheet or account found wrong (a row of the work table).
struct LinhaAnalise
{
    QString tipo;      // "DESPESA", "BANCO" or "RECEITA"
    QString categoria; // expense: CATEC; bank: ""; revenue: the rubric's digits
    int empresa = 0;
    QString ficha; // the sheet, or the bank account
    QString fonteRecurso;
    // The current part, or its marker while it is wrong.
    QString fonteGrupo;
    QString fonteEspecificacao;
    QString fonteDetalhamento;
    QString fonteSubDetalhamento; // the link code
    QString erro;                 // at most 100 characters
    bool erroGrupo = false;
    bool erroEspecif = false;
    bool erroDetalhe = false;
    bool erroCatec = false; // the rubric has no row in the standard table
    // What the lookups offer for a wrong revenue part: quoted codes joined by
    // "," (see codigosDoCriterio).
    QString criterioGRU;
    QString criterioESP;
    QString criterioDET;
};

// Runs the analysis. Expense sheets (FICHA_EXTRA null) and bank accounts are
// checked part by part against each code's own row of the standard table and
// the first 25 characters of its description ("Grupo ", "Descrição do Grupo ",
// ..., then "Inválido"). Revenue sheets (EXTRA "N") are listed exactly when
// the generation run's rule (generation::fonteCompativelComNatureza) rejects
// them: a rubric without rows ("Rúbrica inválida para consistência. ..."),
// otherwise the failing parts marked. The rows come ordered by type,
// category, entity and sheet; the standard table is read once.
std::vector<LinhaAnalise> analisarFontes(platform::db::Connection& conexao);

// The codes of a criterion ("'00','01'" gives 00 and 01).
QStringList codigosDoCriterio(const QString& criterio);
// A criterion restricts a list unless it is empty or holds a code made of
// wildcards only ("X", "XX", "XXX": any code).
bool criterioRestringe(const QString& criterio);
// The SQL condition on `coluna` that a restricting criterion makes, with its
// values as named parameters (":CRITERIO0"...) appended to `parametros`: the
// codes themselves, and for a code such as "5XX" the codes that begin with its
// digits. Empty when it does not restrict.
using ParametrosCriterio = std::vector<std::pair<QString, QVariant>>;
QString condicaoCriterio(const QString& coluna, const QString& criterio, ParametrosCriterio& parametros);

// Whether a row has a replaced part waiting to be written.
bool temSubstituicao(const LinhaAnalise& linha);

// What "Confirmar" did.
struct Confirmacao
{
    bool ok = true;
    QString mensagem; // the failure's box text
    int linhasGravadas = 0;
};

// Writes the replaced parts of every row in one transaction: a bank row into
// DESCON by CONTA, an expense row into DESDIS and DESORC, a revenue row into
// RECORC and RECDIS, by FICHA; a new detail whose group has no link gets link
// "000". Only parts whose flag is set and marker gone are written. A refusal
// rolls everything back and gives the message of the kind of row, with
// the database's text.
Confirmacao confirmarFontes(platform::db::Connection& conexao, const std::vector<LinhaAnalise>& linhas);

// "Descrição FR": the descriptions of FONGRUPO, FONCODIGO and VINGRUPO (its
// first 40 characters) replaced by the standard ones where those exist and
// differ (compared upper-cased), in one transaction.
void atualizarDescricoesFontes(platform::db::Connection& conexao);

} // namespace configuration
