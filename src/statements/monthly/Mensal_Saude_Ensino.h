#pragma once

#include "statements/StatementFrame.h"

namespace platform::report {
class Report;
}

// The minimum-spending statements of health, education and the basic
// education fund: the lines the accounting database's procedures compute for
// the month, grouped as they come. Only the header follows the entity chosen.
namespace statements {

enum class Aplicacao
{
    Saude,  // "SAUDE_QV"
    Ensino, // "ENSINO_QV"
    Fundeb, // "FUNDEF_QV"
};

// The statement's title: the fund's by the exercise year (the FUNDEB from
// 2007, the FUNDEF before).
QString tituloAplicacao(Aplicacao aplicacao, int ano);

void layoutAplicacao(platform::report::Report& report, Aplicacao aplicacao, const ContextoImpressao& contexto,
                     const FontesMoldura& fontes);

// `TFrmMen_Saude_I`, `TFrm_Ensino_212` and `TFrm_Ensino_FUNDEF`.
void Mensal_Saude_I(const ContextoImpressao& contexto, StatementHost& host);
void Mensal_Ensino_212(const ContextoImpressao& contexto, StatementHost& host);
void Mensal_Ensino_Fundef(const ContextoImpressao& contexto, StatementHost& host);

} // namespace statements
