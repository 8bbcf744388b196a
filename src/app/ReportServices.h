#pragma once

#include <QString>
#include <QVariantList>

namespace platform {
class ParamList;
}

// The data module's services to the statements: the signatures of the chosen
// entity, the report header and the members of an entity group. Retorna_Entidade,
// ACHA_GRUPO and ACHA_GRUPO_XML close and reuse DM.CdsAux: no caller keeps rows
// in it across these calls. DM must exist; database errors reach the caller.
namespace app {

// `VerificaAssinatura`: opens DM.CdsAssinatura from the signature file of the
// data folder (made empty, with the signature fields in their order, when it is
// missing), filters it to COD_EMPRESA = the entity code without leading zeros
// ("0012" gives "12"; only the code's digits count) and, when the entity has no
// row, asks through DM's prompter whether to define the signatures now. False
// only when the user answers Yes (define them first); true when the entity has
// signatures or the user declines. The filter stays on.
bool VerificaAssinatura(const QString& CodEMP);

// `Retorna_Entidade`: fills DM.Cabecalho with one row for the entity: its own
// name (with "  (Cód. TCE - " + COD_TCE + ")" when it has a court code),
// address and CNPJ when its TABEMPRESA row has MNOME = "T"; otherwise, also
// when it has no row (0, the consolidated prints), the client's CLNT1, ENDERE
// and CGC from CADCLI. DM.CdsCliente is opened anew.
void Retorna_Entidade(int entidade);

// The members of an entity group, for an SQL IN list: the codes travel as bound
// values, never as text pasted into the statement.
struct ListaEntidades
{
    // "(?,?,?) " with one "?" per member in `values`; "" when the group has none.
    QString sql;
    // The members' entity codes (integers), in the order TABEMPREL gives them.
    QVariantList values;

    bool isEmpty() const { return values.isEmpty(); }
    // The same list with named markers for a dataset's command text:
    // "(:P1,:P2) " for the prefix "P"; "" when empty.
    QString namedSql(const QString& prefix) const;
    // Sets the named markers' values (after the command text is set, so that
    // the parameters exist).
    void bind(platform::ParamList& params, const QString& prefix) const;
};

// `ACHA_GRUPO`: the entities of the group (the group code as typed; a text that
// is not a whole number throws platform::ConversionError).
ListaEntidades ACHA_GRUPO(const QString& grupo);

// `ACHA_GRUPO_XML`: the entities of the group as a filter on the field `campo`
// of an in-memory dataset: "( (campo = '1' ) OR (campo = '2' ) )", each code
// quoted with apostrophes doubled; "" when the group has no member. `campo` is a
// field name chosen by the program (letters, digits, "_"); any other text throws
// platform::Error.
QString ACHA_GRUPO_XML(const QString& campo, const QString& grupo);

} // namespace app
