#pragma once

#include "generation/framework/Writer.h"

#include <memory>

// The writer of every court file, by its routine name. Each is defined in the
// writer's own file under writers/planning or writers/monthly; the registry
// (WriterRegistry.cpp) names the ones that are built. A name declared here
// whose writer is not built yet is simply not referenced.
namespace generation::writers {

// ---- planning return (ANEXO I)
std::unique_ptr<Writer> ANEXO_I_IDE();
std::unique_ptr<Writer> ANEXO_I_ORGAO();
std::unique_ptr<Writer> ANEXO_I_ISI();
std::unique_ptr<Writer> ANEXO_I_UOC();
std::unique_ptr<Writer> ANEXO_I_LPP();
std::unique_ptr<Writer> ANEXO_I_PRO();
std::unique_ptr<Writer> ANEXO_I_AMP();
std::unique_ptr<Writer> ANEXO_I_LDO();
std::unique_ptr<Writer> ANEXO_I_LOC();
std::unique_ptr<Writer> ANEXO_I_REC();
std::unique_ptr<Writer> ANEXO_I_DSP();

// ---- monthly return (ANEXO II)
std::unique_ptr<Writer> ANEXO_II_IDE();
std::unique_ptr<Writer> ANEXO_II_ORGAO();
std::unique_ptr<Writer> ANEXO_II_ISI();
std::unique_ptr<Writer> ANEXO_II_UOC();
std::unique_ptr<Writer> ANEXO_II_REC();
std::unique_ptr<Writer> ANEXO_II_ARE();
std::unique_ptr<Writer> ANEXO_II_AOC();
std::unique_ptr<Writer> ANEXO_II_COB();
std::unique_ptr<Writer> ANEXO_II_EMP();
std::unique_ptr<Writer> ANEXO_II_ANL();
std::unique_ptr<Writer> ANEXO_II_EOC();
std::unique_ptr<Writer> ANEXO_II_LQD();
std::unique_ptr<Writer> ANEXO_II_ALQ();
std::unique_ptr<Writer> ANEXO_II_EXT();
std::unique_ptr<Writer> ANEXO_II_AEX();
std::unique_ptr<Writer> ANEXO_II_OPS();
std::unique_ptr<Writer> ANEXO_II_AOP();
std::unique_ptr<Writer> ANEXO_II_RSP();
std::unique_ptr<Writer> ANEXO_II_CON();
std::unique_ptr<Writer> ANEXO_II_CVC();
std::unique_ptr<Writer> ANEXO_II_ECL();
std::unique_ptr<Writer> ANEXO_II_DFR();
std::unique_ptr<Writer> ANEXO_II_DIC();
std::unique_ptr<Writer> ANEXO_II_DCL();
std::unique_ptr<Writer> ANEXO_II_PAR();
std::unique_ptr<Writer> ANEXO_II_PCT();
std::unique_ptr<Writer> ANEXO_II_TRB();
std::unique_ptr<Writer> ANEXO_II_TFR();
std::unique_ptr<Writer> ANEXO_II_AAL();
std::unique_ptr<Writer> ANEXO_II_ABL();
std::unique_ptr<Writer> ANEXO_II_ARP();
std::unique_ptr<Writer> ANEXO_II_DMR();
std::unique_ptr<Writer> ANEXO_II_DSI();
std::unique_ptr<Writer> ANEXO_II_HBL();
std::unique_ptr<Writer> ANEXO_II_HML();
std::unique_ptr<Writer> ANEXO_II_JGL();
std::unique_ptr<Writer> ANEXO_II_LNC();
std::unique_ptr<Writer> ANEXO_II_PRL();
std::unique_ptr<Writer> ANEXO_II_RPL();
std::unique_ptr<Writer> ANEXO_II_CTB();

} // namespace generation::writers
