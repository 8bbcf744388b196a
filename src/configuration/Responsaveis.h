#pragma once

#include <QString>
#include <optional>

namespace platform::db {
class Connection;
}

// The registry of responsible persons (RESPONSAVEIS): who answers for each
// entity before the court. Codes are unique over the whole table.
namespace configuration {

// The fields a person takes from the entity table's phone and street texts.
// "(12) 3456-7890": area code "12" (the first two digits), telephone
// "34567890" (digits three to twelve).
QString dddDoTelefone(const QString& fone);
QString numeroDoTelefone(const QString& fone);
// The house number: the last four of the address's digits ("RUA A, 1234" gives "1234").
QString numeroDoEndereco(const QString& endereco);

// The code a new person gets: the largest code of the table plus one.
int proximoCodigoResponsavel(platform::db::Connection& conexao);

// On a registry without any person, the persons of the entity table's six
// role groups (accountant, treasurer, authoriser, finance, authority,
// manager), each group with a name becoming one person, codes after the
// largest of the table. One transaction: a failure leaves the registry empty
// (the next opening tries again) and gives the database's message. Nothing is
// done when the registry has a person. Texts longer than the registry's
// columns are cut to them.
struct ImportacaoEntidades
{
    int importados = 0;
    std::optional<QString> erro;
};
ImportacaoEntidades importarResponsaveisDasEntidades(platform::db::Connection& conexao);

// Copies the previous exercise's registry into this one, in one transaction
// on `atual`: with `excluirAnteriores` the current persons are deleted first;
// a person whose entity and code are both here already is skipped; one whose
// code another entity holds here gets the next free code; every copy gets the
// mandate of the whole exercise (1 January to 31 December of `exercicio`).
// A refusal rolls everything back, the deletion included, and throws the
// database's error.
int importarResponsaveisDoExercicioAnterior(platform::db::Connection& atual, platform::db::Connection& anterior,
                                            bool excluirAnteriores, int exercicio);

} // namespace configuration
