#pragma once

#include "generation/framework/WriterQuery.h"

#include <QString>

// Checks that recur across the court files: whether a code occurs in the
// court's reference tables, whether an entity's organ and organ type agree
// with the court's organ table, whether a resource-source code or its detail
// is acceptable, and whether an old commitment carries the economic category
// it needs. Every finding goes to the caller's sink, which places it (the
// record being written, in a writer); the caller goes on.
namespace generation {

class CheckContext;
class IssueSink;

// Whether `Valor` occurs as `Codigo` in the court's reference table of `Tipo`
// (folder CaminhoDB("TD")): "F" resource sources ("QV_Fontes_Recursos_2012.xml",
// then "QV_fonte_recursos_indireta_fundos.xml"), "FC" functions
// ("QV_Funcao.xml"), "SF" subfunctions ("QV_SubFuncao.xml"); always true for
// "D" (element of expenditure), false for any other type. A missing table
// throws platform::FileError.
bool Valida_Campos_Arquivos(const QString& Valor, const QString& Tipo);

// Checks the entity's organ code and organ type against the court's organ
// table "TIPO_ORGAO.xml" of the data folder (CaminhoDB("D")), filtered by the
// organ code and the run's municipality CodMunic. Returns `TipoOrgaoFDB`
// unchanged.
QString BuscaOrgao(CheckContext& ctx, const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgaoFDB);
// The form the treasury and journal writers call, with the organ type also
// passed on its own; only TipoOrgaoFDB takes part in the check.
QString BuscaOrgao(CheckContext& ctx, const QString& Entidade, const QString& CodAudesp, const QString& TipoOrgao,
                   const QString& TipoOrgaoFDB);

// Logs an empty resource-source code of an account, or one of five characters
// or fewer (blanks not counted).
void VerificaFonteRecurso(IssueSink& issues, const QString& CodFonte, const QString& Conta);

// Whether a resource-source detail code (its digits, zero-padded to three) is
// one of the court's 47 detail codes.
bool ValidarDetalhamentoFR(const QString& Codigo);

// Warns about a commitment of 2014 or earlier, on a sheet of earlier years'
// allocations (BALCO 3211...), of the run's entity, that lacks its old
// economic category CATEC_ANT2 (also when no such commitment is found). The
// warning names the commitment as the caller's record shows it
// (`NroEmpenho`; `NumEmpenho` when it passes none).
void VerificaDotacao(CheckContext& ctx, const QString& NumEmpenho, const QString& NroEmpenho = QString());

// Whether two entities share one organ code (`VerificaOrgaoDuplicado`).
bool VerificaOrgaoDuplicado(CheckContext& ctx);

// The lookup of VerificaDotacao: a commitment of the entity by its number.
extern const WriterQuery kVerificaDotacao;

} // namespace generation
