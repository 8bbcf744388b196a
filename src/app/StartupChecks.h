#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the main window checks when it is first shown, and the pending data
// updates that some items run before their window opens. These read and write
// the database and the program's folder; the main window only shows what they
// answer and closes itself on a refusal. Nothing here shows a box but
// AplicaUpdate, through ExecSQL.
namespace app {

class TDM;

// The exercise this build of the program accepts.
inline const QString kExercicioPermitido = QStringLiteral("2016");
// The oldest structure of the accounting database the program can read.
inline constexpr int kMenorNroScript = 10515;
// The oldest version of the auxiliary executable, as GetFileVersion writes it.
inline constexpr int kMenorVersaoAuxiliar = 800212;

// "Não foi possível efetuar a conexão com a base de dados"
QString MensagemSemConexao();

// Connects the main connection (its before-connect step names the database).
// On a failure, the one box to show: MensagemSemConexao() and, below it, what
// went wrong in the words of the application's error translation (a server
// that did not answer within TIMEOUT_CONEXAO, a database held by another
// program, ...). Nothing when connected; nothing is shown here.
std::optional<QString> ConectarBase(TDM& dm);

// Switches on the protection triggers that a save killed midway left off
// (app::religarGatilhosMarcados). The box to show when one could not be
// switched on, or nothing.
std::optional<QString> ReligarGatilhosProtecao(TDM& dm);

// The CADCLI row as the main window shows it.
struct DadosCliente
{
    // MEXER as text: the exercise of the database.
    QString AnoATU;
    // CLNT1, the client's name.
    QString clnt1;
};

// Closes and reopens DM.CdsCliente and reads its row (empty texts when the
// table has none). Database errors reach the caller.
DadosCliente LerCliente(TDM& dm);

// The refusal of a database of another exercise, or nothing for 2016.
std::optional<QString> RecusaExercicio(const QString& anoAtu);

// NROSCRIPT of the first VERSAO row, through DM.QrAtualiza; 0 when the table
// has no row or the column is empty. Database errors reach the caller.
int LerNroScript(TDM& dm);

// The refusal of a database structure older than kMenorNroScript, or nothing.
// `exercicio` is the text the main window shows as the exercise.
std::optional<QString> RecusaEstrutura(int nroScript, const QString& exercicio);

// The refusals for the accounting product's auxiliary executable "qorvex.exe"
// in `programFolder` (its name looked up ignoring case), in the order they are
// shown: its absence, then a version below kMenorVersaoAuxiliar (a missing
// file or one without version information has version "0", so a missing file
// gives both). A version text that is not a number stops the check silently.
QStringList RecusasAuxiliar(const QString& programFolder, const QString& exercicio);

// True when FONTEREC_PADRAO has no row for 2016 and 'QV' (read through
// DM.CdsAux, closed afterwards).
bool FaltaFonteRecursoPadrao(TDM& dm);

// The pending data updates, run on DM.CdsAux and through ExecSQL, each time
// they are asked for:
// 1. when the registry of extra-budget types (TIPO_EXTRA) is empty, fill it
//    from the court's seed table, type each extra-budget sheet by its old type
//    and subtype, and clear the old typing of the sheets whose new typing is
//    set;
// 2. give every entity without a unit code its organ code as unit code.
// A failing statement shows ExecSQL's box and the next one runs.
void AplicaUpdate(TDM& dm);

// The file of the program itself in `programFolder`: "TCEQV2016.exe" as the
// installation names it, or "TCEQV2016" as this system builds it (looked up
// ignoring case). Nothing when neither is there.
std::optional<QString> ArquivoPrograma(const QString& programFolder);

// The main window's caption: with the program's file in the folder,
// "KLAV 8.0 - MÓDULO TCE/QV (DUDOD) - Atualizado dia " + its last-write date
// and time + " - Versão : " + the running program's version; otherwise the
// designed "DUDOD - 2016".
QString CaptionPrincipal(const QString& programFolder);

} // namespace app
