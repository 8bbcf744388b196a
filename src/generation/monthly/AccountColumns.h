#pragma once

#include "generation/RunContext.h"
#include "generation/framework/WriterQuery.h"

// The columns BANCO, AGENCIA, CONTACORRENTE and TipoConta of a bank or cash
// account under the alias H, as PreparaSQL_ContaCorrente gives them, spelled
// as fixed texts so that a writer's query stays a constant: one text for the
// accounts' own columns, one for the court's columns (ContaTce "S"). A test
// holds both to PreparaSQL_ContaCorrente.
#define QV_CONTA_H_CASE(v3, v4, v5, other, column)                                                                   \
    "CASE WHEN H.CLASSPI = '3' THEN '" v3 "' WHEN H.CLASSPI = '4' THEN '" v4 "' WHEN H.CLASSPI = '5' THEN '" v5     \
    "' ELSE " other " END AS " column ", "

#define QV_CONTA_H_PROPRIA                                                                                            \
    QV_CONTA_H_CASE("999", "888", "777", "COALESCE(H.BANCO, '000')", "BANCO")                                      \
    QV_CONTA_H_CASE("9999", "8888", "7777", "COALESCE(H.AGENCIA, '0000')", "AGENCIA")                              \
    QV_CONTA_H_CASE("999999999999", "888888888888", "777777777777", "COALESCE(H.CONTA, '000000000000')",           \
                    "CONTACORRENTE")                                                                                \
    "H.CLASSPI AS TipoConta, "

#define QV_CONTA_H_TCE                                                                                                \
    QV_CONTA_H_CASE("999", "888", "777", "COALESCE(H.BANCO, '000')", "BANCO")                                      \
    QV_CONTA_H_CASE("9999", "8888", "7777", "COALESCE(H.AGENCIA_XML, '0000')", "AGENCIA")                          \
    QV_CONTA_H_CASE("999999999999", "888888888888", "777777777777",                                                \
                    "COALESCE(H.CONTA_XML || H.DV_CONTA_XML, '000000000000')", "CONTACORRENTE")                    \
    "H.CLASSPI AS TipoConta, "

namespace generation {

// A writer's query in its two spellings of the account columns. Its name is
// its own: two classes of one name in this namespace would share the mangled
// name of `of`, and a call could reach the other one's code.
struct AccountQuerySpellings
{
    WriterQuery propria;
    WriterQuery tce;

    const WriterQuery& of(const RunContext& run) const { return run.ContaTce == u"S" ? tce : propria; }
};

} // namespace generation
