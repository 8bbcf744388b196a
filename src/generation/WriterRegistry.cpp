/*
 * Defines the planning and monthly writer tables and the lookups over them. writers hands out a
 * table in its declared order, the order the monthly comment relies on. find and writerAvailable
 * search that table by code. fileChoiceItems lists every entry's choice text sorted by code,
 * leaving the tables untouched. codeOfChoice turns a chosen item back into a code.
 * WriterEntry::fileName names each output file from its code and the run's Exerc or MesAno.
 */
#include "generation/WriterRegistry.h"

#include "generation/writers/Writers.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace generation {

namespace {

using P = FileNamePattern;

// Each entry: the file's code, the writer's routine name, how the file is
// named and its file-choice item; on the entry's second line the writer, or
// nullptr while it is not built. Building a writer changes that line only
// (the tables keep this shape by hand, so that writers built at the same time
// change lines apart from each other).

// Planning run: IDE has no trailer; AMP keeps the table that DSP reads.
// clang-format off
const WriterEntry kPlanning[] = {
    {"IDE", "ANEXO_I_IDE", P::Code, "IDE   - ARQUIVO DE IDENTIFICAÇÃO",
     &writers::ANEXO_I_IDE},
    {"ORGAO", "ANEXO_I_ORGAO", P::Code, "ORGAO - ARQUIVO DOS ÓRGÃOS",
     &writers::ANEXO_I_ORGAO},
    {"ISI", "ANEXO_I_ISI", P::CodeYear, "ISI   - ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA",
     &writers::ANEXO_I_ISI},
    {"UOC", "ANEXO_I_UOC", P::CodeYear, "UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS",
     &writers::ANEXO_I_UOC},
    {"LPP", "ANEXO_I_LPP", P::CodeYear, "LPP   - ARQUIVO DAS LEIS DO PPA – PLANO PLURIANUAL",
     &writers::ANEXO_I_LPP},
    {"PRO", "ANEXO_I_PRO", P::CodeYear, "PRO   - ARQUIVO DOS PROGRAMAS DO PPA",
     &writers::ANEXO_I_PRO},
    {"AMP", "ANEXO_I_AMP", P::CodeYear, "AMP   - ARQUIVO DAS AÇÕES E METAS DO PPA",
     &writers::ANEXO_I_AMP},
    {"LDO", "ANEXO_I_LDO", P::CodeYear, "LDO   - ARQUIVO DAS LEIS DE DIRETRIZES ORÇAMENTÁRIAS E METAS FISCAIS",
     &writers::ANEXO_I_LDO},
    {"LOC", "ANEXO_I_LOC", P::CodeYear, "LOC   - ARQUIVO DAS LEIS DO ORÇAMENTO E PERCENTUAIS",
     &writers::ANEXO_I_LOC},
    {"REC", "ANEXO_I_REC", P::CodeYear, "REC   - ARQUIVO DAS RECEITAS DO ORÇAMENTO",
     &writers::ANEXO_I_REC},
    {"DSP", "ANEXO_I_DSP", P::CodeYear, "DSP   - ARQUIVO DAS DESPESAS DO ORÇAMENTO",
     &writers::ANEXO_I_DSP},
};
// clang-format on

// Monthly run: every writer that notes journal keys (REC, AOC, EMP, ANL, LQD,
// ALQ, OPS, TRB) comes before LNC, which reads them; CTB comes last, since it
// completes the bank account by resource source cross-check. BLC, vetoed by
// the court, is listed for the choice only and never written.
// clang-format off
const WriterEntry kMonthly[] = {
    {"IDE", "ANEXO_II_IDE", P::Code, "IDE   - IDENTIFICAÇÃO DO MUNICÍPIO",
     &writers::ANEXO_II_IDE},
    {"ORGAO", "ANEXO_II_ORGAO", P::Code, "ORGAO - ARQUIVO DO ÓRGÃO",
     &writers::ANEXO_II_ORGAO},
    {"ISI", "ANEXO_II_ISI", P::CodeMonthYear, "ISI   - ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA",
     &writers::ANEXO_II_ISI},
    {"UOC", "ANEXO_II_UOC", P::CodeMonthYear, "UOC   - ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS",
     &writers::ANEXO_II_UOC},
    {"REC", "ANEXO_II_REC", P::CodeMonthYear, "REC   - ARQUIVO DAS RECEITAS",
     &writers::ANEXO_II_REC},
    {"ARE", "ANEXO_II_ARE", P::CodeMonthYear, "ARE   - ARQUIVO DE ANULAÇÃO DE RECEITAS",
     &writers::ANEXO_II_ARE},
    {"AOC", "ANEXO_II_AOC", P::CodeMonthYear, "AOC   - ARQUIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS",
     &writers::ANEXO_II_AOC},
    {"COB", "ANEXO_II_COB", P::CodeMonthYear, "COB   - ARQUIVO DO CADASTRO DE OBRAS EM ANDAMENTO",
     &writers::ANEXO_II_COB},
    {"EMP", "ANEXO_II_EMP", P::CodeMonthYear, "EMP   - ARQUIVO DOS EMPENHOS DO MÊS",
     &writers::ANEXO_II_EMP},
    {"ANL", "ANEXO_II_ANL", P::CodeMonthYear, "ANL   - ARQUIVO DE ANULAÇÃO DE EMPENHOS",
     &writers::ANEXO_II_ANL},
    {"EOC", "ANEXO_II_EOC", P::CodeMonthYear, "EOC   - VÍNCULO DE EMPENHO EXISTENTE COM OBRA E/OU CONTRATO",
     &writers::ANEXO_II_EOC},
    {"LQD", "ANEXO_II_LQD", P::CodeMonthYear, "LQD   - ARQUIVO DA LIQUIDAÇÃO DE DESPESA",
     &writers::ANEXO_II_LQD},
    {"ALQ", "ANEXO_II_ALQ", P::CodeMonthYear, "ALQ   - ARQUIVO DE ANULAÇÃO DA LIQUIDAÇÃO DE DESPESA",
     &writers::ANEXO_II_ALQ},
    {"EXT", "ANEXO_II_EXT", P::CodeMonthYear, "EXT   - ARQUIVO DAS EXTRAORÇAMENTÁRIAS",
     &writers::ANEXO_II_EXT},
    {"AEX", "ANEXO_II_AEX", P::CodeMonthYear, "AEX   - ARQUIVO DE ANULAÇÃO DAS EXTRAORÇAMENTÁRIAS",
     &writers::ANEXO_II_AEX},
    {"OPS", "ANEXO_II_OPS", P::CodeMonthYear, "OPS   - ARQUIVO DAS ORDENS DE PAGAMENTO",
     &writers::ANEXO_II_OPS},
    {"AOP", "ANEXO_II_AOP", P::CodeMonthYear, "AOP   - ARQUIVO DAS ANULAÇÕES DAS ORDENS DE PAGAMENTO",
     &writers::ANEXO_II_AOP},
    {"RSP", "ANEXO_II_RSP", P::CodeMonthYear, "RSP   - ARQUIVO DOS MOVIMENTOS DE RESTOS A PAGAR",
     &writers::ANEXO_II_RSP},
    {"CON", "ANEXO_II_CON", P::CodeMonthYear, "CON   - ARQUIVO DOS CONTRATOS",
     &writers::ANEXO_II_CON},
    {"CVC", "ANEXO_II_CVC", P::CodeMonthYear, "CVC   - ARQUIVO DO CADASTRO DE VEÍCULOS EM SITUAÇÃO DE CONSUMO / COMBUSTÍVEL",
     &writers::ANEXO_II_CVC},
    {"ECL", "ANEXO_II_ECL", P::CodeMonthYear, "ECL   - ARQUIVO DE ESTOQUE DE COMBUSTÍVEL / LUBRIFICANTE",
     &writers::ANEXO_II_ECL},
    {"DFR", "ANEXO_II_DFR", P::CodeMonthYear, "DFR   - ARQUIVO DE DETALHAMENTO DA FONTE DE RECURSO",
     &writers::ANEXO_II_DFR},
    {"DIC", "ANEXO_II_DIC", P::CodeMonthYear, "DIC   - ARQUIVO DA DÍVIDA CONSOLIDADA",
     &writers::ANEXO_II_DIC},
    {"DCL", "ANEXO_II_DCL", P::CodeMonthYear, "DCL   - ARQUIVO DE DADOS COMPLEMENTARES À LRF",
     &writers::ANEXO_II_DCL},
    {"PAR", "ANEXO_II_PAR", P::CodeMonthYear, "PAR   - ARQUIVO DE PROJEÇÃO ATUARIAL DO RPPS",
     &writers::ANEXO_II_PAR},
    {"PCT", "ANEXO_II_PCT", P::CodeMonthYear, "PCT   – ARQUIVO DO PLANO DE CONTAS",
     &writers::ANEXO_II_PCT},
    {"TRB", "ANEXO_II_TRB", P::CodeMonthYear, "TRB   - ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS",
     &writers::ANEXO_II_TRB},
    {"TFR", "ANEXO_II_TFR", P::CodeMonthYear, "TFR   - TRANSFERÊNCIA DE FONTES DE RECURSOS NAS CONTAS BANCÁRIAS",
     &writers::ANEXO_II_TFR},
    {"AAL", "ANEXO_II_AAL", P::CodeMonthYear, "AAL   – ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE",
     &writers::ANEXO_II_AAL},
    {"ABL", "ANEXO_II_ABL", P::CodeMonthYear, "ABL   - ABERTURA DA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_ABL},
    {"ARP", "ANEXO_II_ARP", P::CodeMonthYear, "ARP   - ADESÃO A REGISTRO DE PREÇOS (Novo 2014)",
     &writers::ANEXO_II_ARP},
    {"DMR", "ANEXO_II_DMR", P::CodeMonthYear, "DMR   – DECRETO MUNICIPAL REGULAMENTADOR DO PREGÃO / REGISTRO DE PREÇOS (Novo 2014)",
     &writers::ANEXO_II_DMR},
    {"DSI", "ANEXO_II_DSI", P::CodeMonthYear, "DSI   - DISPENSA OU INEXIGIBILIDADE (Novo 2014)",
     &writers::ANEXO_II_DSI},
    {"HBL", "ANEXO_II_HBL", P::CodeMonthYear, "HBL   - HABILITAÇÃO DA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_HBL},
    {"HML", "ANEXO_II_HML", P::CodeMonthYear, "HML   - HOMOLOGAÇÃO DA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_HML},
    {"JGL", "ANEXO_II_JGL", P::CodeMonthYear, "JGL   - JULGAMENTO DA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_JGL},
    {"LNC", "ANEXO_II_LNC", P::CodeMonthYear, "LNC   – ARQUIVO DE LANÇAMENTOS CONTÁBEIS",
     &writers::ANEXO_II_LNC},
    {"PRL", "ANEXO_II_PRL", P::CodeMonthYear, "PRL   - PARECER DA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_PRL},
    {"RPL", "ANEXO_II_RPL", P::CodeMonthYear, "RPL   – RESPONSÁVEIS PELA LICITAÇÃO (Novo 2014)",
     &writers::ANEXO_II_RPL},
    {"CTB", "ANEXO_II_CTB", P::CodeMonthYear, "CTB   - ARQUIVO DAS CONTAS BANCÁRIAS E CAIXA",
     &writers::ANEXO_II_CTB},
    {"BLC", "", P::CodeMonthYear, "BLC   - ARQUIVO DO BALANCETE CONTÁBIL (vetado)",
     nullptr},
};
// clang-format on

} // namespace

// With code "REC" and Exerc "2016", CodeYear gives "REC2016". CodeMonthYear appends MesAno
// instead, and Code gives the code alone. The final return covers a pattern value outside the
// three.
QString WriterEntry::fileName(const RunContext& run) const
{
    switch (pattern) {
    case FileNamePattern::Code:
        return codeText();
    case FileNamePattern::CodeYear:
        return codeText() + run.Exerc;
    case FileNamePattern::CodeMonthYear:
        return codeText() + run.MesAno;
    }
    return codeText();
}

namespace registry {

// Every type other than Planejamento gets the monthly table. The span refers to a static array, so
// it stays valid for the whole program.
std::span<const WriterEntry> writers(GenerationType type)
{
    if (type == GenerationType::Planejamento)
        return kPlanning;
    return kMonthly;
}

// A linear search that returns the first entry whose codeText() equals the code exactly. Its
// result is nullptr for an unknown code.
const WriterEntry* find(GenerationType type, const QString& code)
{
    for (const WriterEntry& entry : writers(type))
        if (entry.codeText() == code)
            return &entry;
    return nullptr;
}

// False when the code has no entry; otherwise the entry's built() decides.
bool writerAvailable(GenerationType type, const QString& code)
{
    const WriterEntry* entry = find(type, code);
    return entry != nullptr && entry->built();
}

// Pointers are sorted so that the tables keep their own order. strcmp compares the raw bytes of
// code: "OPS" comes before "ORGAO" because 'P' precedes 'R'. Every entry is listed, including
// those without a writer.
QStringList fileChoiceItems(GenerationType type)
{
    std::vector<const WriterEntry*> entries;
    for (const WriterEntry& entry : writers(type))
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const WriterEntry* a, const WriterEntry* b) { return std::strcmp(a->code, b->code) < 0; });
    QStringList items;
    for (const WriterEntry* entry : entries)
        items.append(entry->choiceText());
    return items;
}

// The code is the text before the first space, so an item such as "IDE   - ARQUIVO DE
// IDENTIFICAÇÃO" gives "IDE". An item with no space is returned whole.
QString codeOfChoice(const QString& item)
{
    const qsizetype end = item.indexOf(u' ');
    return end < 0 ? item : item.left(end);
}

} // namespace registry

} // namespace generation
