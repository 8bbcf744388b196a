#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The signatures of the statements, per entity, kept in the data module's
// `CdsAssinatura` and saved to "ASSINATURA_RELATORIO.XML" of the data folder:
// what the signatures dialog reads and writes. No widgets.
namespace statements {

// One of the three blocks: left, centre, right.
struct BlocoAssinatura
{
    bool mostrar = true; // "Mostrar Assinatura no Relatorio"
    int tipo = 0;        // index of tiposAssinatura()
    QString nome;
    QString cargo;
    QString cpf;

    friend bool operator==(const BlocoAssinatura&, const BlocoAssinatura&) = default;
};

enum class Posicao
{
    Esquerda,
    Centro,
    Direita,
};

struct LinhaAssinatura
{
    QString codEmpresa;
    BlocoAssinatura blocos[3];

    BlocoAssinatura& bloco(Posicao p) { return blocos[static_cast<int>(p)]; }
    const BlocoAssinatura& bloco(Posicao p) const { return blocos[static_cast<int>(p)]; }
};

// The type list of every block: blank, "AUTORIDADE", "CONTADOR", "TESOUREIRO",
// "AUTORIZADOR DE DESPESA", "SECRETÁRIO DE FINANÇAS".
const QStringList& tiposAssinatura();

// The entity as the signature rows name it: the digits, padded to four and
// read as a number, so that "" gives "0" and "007" gives "7".
QString codigoAssinatura(const QString& varCodEmp);

// `LabEMP`: " Empresa: 0 - Consolidado. " for "0" and for a code without an
// entity row, else " Empresa: " + code + " - " + the entity's name.
QString tituloEmpresa(const QString& codigo);

// Opens `DM.CdsAssinatura` unfiltered on the data folder's file, made empty
// (and saved) when it does not exist.
void abreAssinaturas();

// How many characters the open file keeps of a block's name, office and CPF
// (position 0 left, 1 centre, 2 right): the file's own field lengths, so that
// an edit stops where the save would cut. 0 for a field without a length.
struct TamanhosAssinatura
{
    int nome = 0;
    int cargo = 0;
    int cpf = 0;
};
TamanhosAssinatura tamanhosAssinatura(int posicao);

// The saved row of the entity, when there is one (`AchaAssinaturaManual`).
std::optional<LinhaAssinatura> assinaturaSalva(const QString& codigo);

// `Retorna_Assinatura`: the name, office and CPF of the entity's registry row
// for the type (1 to 5); nothing when the type is blank or the entity has no row.
std::optional<BlocoAssinatura> assinaturaDoCadastro(const QString& codigo, int tipo);

// `BtnConfirmaClick`: edits the entity's row or appends one, and saves the
// whole table to the file (one row per entity).
void salvaAssinatura(const LinhaAssinatura& linha);

} // namespace statements
