#include "generation/GeraDudod2016.h"

// Writers whose file layouts are not built yet. Their codes are marked not
// available in the writer table (WriterTable.cpp), so the window keeps them
// unticked and the run, which calls every writer of its order, writes nothing
// for them. Each moves to a file of its own, with its table entry marked
// available, when its layout is built.
namespace generation {

void GeraDudod2016::ANEXO_II_IDE()
{
}
void GeraDudod2016::ANEXO_II_ORGAO()
{
}
void GeraDudod2016::ANEXO_II_ISI()
{
}
void GeraDudod2016::ANEXO_II_UOC()
{
}
void GeraDudod2016::ANEXO_II_REC()
{
}
void GeraDudod2016::ANEXO_II_ARE()
{
}
void GeraDudod2016::ANEXO_II_AOC()
{
}
void GeraDudod2016::ANEXO_II_COB()
{
}
void GeraDudod2016::ANEXO_II_EMP()
{
}
void GeraDudod2016::ANEXO_II_ANL()
{
}
void GeraDudod2016::ANEXO_II_EOC()
{
}
void GeraDudod2016::ANEXO_II_LQD()
{
}
void GeraDudod2016::ANEXO_II_ALQ()
{
}
void GeraDudod2016::ANEXO_II_EXT()
{
}
void GeraDudod2016::ANEXO_II_AEX()
{
}
void GeraDudod2016::ANEXO_II_OPS()
{
}
void GeraDudod2016::ANEXO_II_AOP()
{
}
void GeraDudod2016::ANEXO_II_RSP()
{
}
void GeraDudod2016::ANEXO_II_CON()
{
}
void GeraDudod2016::ANEXO_II_PCT()
{
}
void GeraDudod2016::ANEXO_II_TRB()
{
}
void GeraDudod2016::ANEXO_II_TFR()
{
}
void GeraDudod2016::ANEXO_II_ABL()
{
}
void GeraDudod2016::ANEXO_II_ARP()
{
}
void GeraDudod2016::ANEXO_II_DMR()
{
}
void GeraDudod2016::ANEXO_II_DSI()
{
}
void GeraDudod2016::ANEXO_II_HBL()
{
}
void GeraDudod2016::ANEXO_II_HML()
{
}
void GeraDudod2016::ANEXO_II_JGL()
{
}
void GeraDudod2016::ANEXO_II_LNC()
{
}
void GeraDudod2016::ANEXO_II_PRL()
{
}
void GeraDudod2016::ANEXO_II_RPL()
{
}
void GeraDudod2016::ANEXO_II_CTB()
{
}

} // namespace generation
