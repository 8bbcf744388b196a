/*
 * Holds, for each generation type, the writers in the order a run calls them and the items of the
 * file-choice list the user ticks. Each writer entry pairs a file code with a GeraDudod2016
 * routine and a flag saying whether it can be ticked. The choice arrays carry the list's own order
 * and text. The file code is the only link between the two: writers picks the table of a type,
 * writerAvailable scans it by code, and fileChoiceItems formats the matching choice array.
 */
#include "generation/GeraDudod2016.h"

namespace generation {

namespace {

using G = GeraDudod2016;

// Planning run: IDE has no trailer; AMP saves the table that DSP reads.
const std::vector<WriterEntry> kPlanning = {
    {QStringLiteral("IDE"), &G::ANEXO_I_IDE, true}, {QStringLiteral("ORGAO"), &G::ANEXO_I_ORGAO, true},
    {QStringLiteral("ISI"), &G::ANEXO_I_ISI, true}, {QStringLiteral("UOC"), &G::ANEXO_I_UOC, true},
    {QStringLiteral("LPP"), &G::ANEXO_I_LPP, true}, {QStringLiteral("PRO"), &G::ANEXO_I_PRO, true},
    {QStringLiteral("AMP"), &G::ANEXO_I_AMP, true}, {QStringLiteral("LDO"), &G::ANEXO_I_LDO, true},
    {QStringLiteral("LOC"), &G::ANEXO_I_LOC, true}, {QStringLiteral("REC"), &G::ANEXO_I_REC, true},
    {QStringLiteral("DSP"), &G::ANEXO_I_DSP, true},
};

// Monthly run: every writer that notes journal keys (REC, AOC, EMP, ANL, LQD,
// ALQ, OPS, TRB) comes before LNC, which reads them; CTB comes last, since it
// completes the bank account by resource source cross-check.
const std::vector<WriterEntry> kMonthly = {
    {QStringLiteral("IDE"), &G::ANEXO_II_IDE, false}, {QStringLiteral("ORGAO"), &G::ANEXO_II_ORGAO, false},
    {QStringLiteral("ISI"), &G::ANEXO_II_ISI, false}, {QStringLiteral("UOC"), &G::ANEXO_II_UOC, false},
    {QStringLiteral("REC"), &G::ANEXO_II_REC, false}, {QStringLiteral("ARE"), &G::ANEXO_II_ARE, false},
    {QStringLiteral("AOC"), &G::ANEXO_II_AOC, false}, {QStringLiteral("COB"), &G::ANEXO_II_COB, false},
    {QStringLiteral("EMP"), &G::ANEXO_II_EMP, false}, {QStringLiteral("ANL"), &G::ANEXO_II_ANL, false},
    {QStringLiteral("EOC"), &G::ANEXO_II_EOC, false}, {QStringLiteral("LQD"), &G::ANEXO_II_LQD, false},
    {QStringLiteral("ALQ"), &G::ANEXO_II_ALQ, false}, {QStringLiteral("EXT"), &G::ANEXO_II_EXT, false},
    {QStringLiteral("AEX"), &G::ANEXO_II_AEX, false}, {QStringLiteral("OPS"), &G::ANEXO_II_OPS, false},
    {QStringLiteral("AOP"), &G::ANEXO_II_AOP, false}, {QStringLiteral("RSP"), &G::ANEXO_II_RSP, false},
    {QStringLiteral("CON"), &G::ANEXO_II_CON, false}, {QStringLiteral("CVC"), &G::ANEXO_II_CVC, true},
    {QStringLiteral("ECL"), &G::ANEXO_II_ECL, true},  {QStringLiteral("DFR"), &G::ANEXO_II_DFR, true},
    {QStringLiteral("DIC"), &G::ANEXO_II_DIC, true},  {QStringLiteral("DCL"), &G::ANEXO_II_DCL, true},
    {QStringLiteral("PAR"), &G::ANEXO_II_PAR, true},  {QStringLiteral("PCT"), &G::ANEXO_II_PCT, false},
    {QStringLiteral("TRB"), &G::ANEXO_II_TRB, false}, {QStringLiteral("TFR"), &G::ANEXO_II_TFR, false},
    {QStringLiteral("AAL"), &G::ANEXO_II_AAL, true},  {QStringLiteral("ABL"), &G::ANEXO_II_ABL, false},
    {QStringLiteral("ARP"), &G::ANEXO_II_ARP, false}, {QStringLiteral("DMR"), &G::ANEXO_II_DMR, false},
    {QStringLiteral("DSI"), &G::ANEXO_II_DSI, false}, {QStringLiteral("HBL"), &G::ANEXO_II_HBL, false},
    {QStringLiteral("HML"), &G::ANEXO_II_HML, false}, {QStringLiteral("JGL"), &G::ANEXO_II_JGL, false},
    {QStringLiteral("LNC"), &G::ANEXO_II_LNC, false}, {QStringLiteral("PRL"), &G::ANEXO_II_PRL, false},
    {QStringLiteral("RPL"), &G::ANEXO_II_RPL, false}, {QStringLiteral("CTB"), &G::ANEXO_II_CTB, false},
};

// One row of the file-choice list: the file code, which separator follows it, and the description
// as UTF-8 text that itemsOf converts.
struct ChoiceItem
{
    const char* code;
    // True selects the en dash "–" as the separator and false the hyphen. In these tables only
    // AAL, DMR, LNC, PCT and RPL set it.
    bool enDash;
    const char* description;
};

// The planning choice list, sorted by code. Its eleven codes are the eleven writers of kPlanning.
const ChoiceItem kCheckPPA[] = {
    {"AMP", false, "ARQUIVO DAS AÇÕES E METAS DO PPA"},
    {"DSP", false, "ARQUIVO DAS DESPESAS DO ORÇAMENTO"},
    {"IDE", false, "ARQUIVO DE IDENTIFICAÇÃO"},
    {"ISI", false, "ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA"},
    {"LDO", false, "ARQUIVO DAS LEIS DE DIRETRIZES ORÇAMENTÁRIAS E METAS FISCAIS"},
    {"LOC", false, "ARQUIVO DAS LEIS DO ORÇAMENTO E PERCENTUAIS"},
    {"LPP", false, "ARQUIVO DAS LEIS DO PPA – PLANO PLURIANUAL"},
    {"ORGAO", false, "ARQUIVO DOS ÓRGÃOS"},
    {"PRO", false, "ARQUIVO DOS PROGRAMAS DO PPA"},
    {"REC", false, "ARQUIVO DAS RECEITAS DO ORÇAMENTO"},
    {"UOC", false, "ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS"},
};

// The monthly choice list, sorted by code. It has forty-one items but kMonthly has forty writers:
// BLC is listed with no writer, so writerAvailable finds no entry for it and returns false.
const ChoiceItem kCheckBal[] = {
    {"AAL", true, "ARQUIVO DE ALTERAÇÃO DE ÓRGÃO / UNIDADE"},
    {"ABL", false, "ABERTURA DA LICITAÇÃO (Novo 2014)"},
    {"AEX", false, "ARQUIVO DE ANULAÇÃO DAS EXTRAORÇAMENTÁRIAS"},
    {"ALQ", false, "ARQUIVO DE ANULAÇÃO DA LIQUIDAÇÃO DE DESPESA"},
    {"ANL", false, "ARQUIVO DE ANULAÇÃO DE EMPENHOS"},
    {"AOC", false, "ARQUIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS"},
    {"AOP", false, "ARQUIVO DAS ANULAÇÕES DAS ORDENS DE PAGAMENTO"},
    {"ARE", false, "ARQUIVO DE ANULAÇÃO DE RECEITAS"},
    {"ARP", false, "ADESÃO A REGISTRO DE PREÇOS (Novo 2014)"},
    {"BLC", false, "ARQUIVO DO BALANCETE CONTÁBIL (vetado)"},
    {"COB", false, "ARQUIVO DO CADASTRO DE OBRAS EM ANDAMENTO"},
    {"CON", false, "ARQUIVO DOS CONTRATOS"},
    {"CTB", false, "ARQUIVO DAS CONTAS BANCÁRIAS E CAIXA"},
    {"CVC", false, "ARQUIVO DO CADASTRO DE VEÍCULOS EM SITUAÇÃO DE CONSUMO / COMBUSTÍVEL"},
    {"DCL", false, "ARQUIVO DE DADOS COMPLEMENTARES À LRF"},
    {"DFR", false, "ARQUIVO DE DETALHAMENTO DA FONTE DE RECURSO"},
    {"DIC", false, "ARQUIVO DA DÍVIDA CONSOLIDADA"},
    {"DMR", true, "DECRETO MUNICIPAL REGULAMENTADOR DO PREGÃO / REGISTRO DE PREÇOS (Novo 2014)"},
    {"DSI", false, "DISPENSA OU INEXIGIBILIDADE (Novo 2014)"},
    {"ECL", false, "ARQUIVO DE ESTOQUE DE COMBUSTÍVEL / LUBRIFICANTE"},
    {"EMP", false, "ARQUIVO DOS EMPENHOS DO MÊS"},
    {"EOC", false, "VÍNCULO DE EMPENHO EXISTENTE COM OBRA E/OU CONTRATO"},
    {"EXT", false, "ARQUIVO DAS EXTRAORÇAMENTÁRIAS"},
    {"HBL", false, "HABILITAÇÃO DA LICITAÇÃO (Novo 2014)"},
    {"HML", false, "HOMOLOGAÇÃO DA LICITAÇÃO (Novo 2014)"},
    {"IDE", false, "IDENTIFICAÇÃO DO MUNICÍPIO"},
    {"ISI", false, "ARQUIVO DE INFORMAÇÕES DO SISTEMA DE INFORMÁTICA"},
    {"JGL", false, "JULGAMENTO DA LICITAÇÃO (Novo 2014)"},
    {"LNC", true, "ARQUIVO DE LANÇAMENTOS CONTÁBEIS"},
    {"LQD", false, "ARQUIVO DA LIQUIDAÇÃO DE DESPESA"},
    {"OPS", false, "ARQUIVO DAS ORDENS DE PAGAMENTO"},
    {"ORGAO", false, "ARQUIVO DO ÓRGÃO"},
    {"PAR", false, "ARQUIVO DE PROJEÇÃO ATUARIAL DO RPPS"},
    {"PCT", true, "ARQUIVO DO PLANO DE CONTAS"},
    {"PRL", false, "PARECER DA LICITAÇÃO (Novo 2014)"},
    {"REC", false, "ARQUIVO DAS RECEITAS"},
    {"RPL", true, "RESPONSÁVEIS PELA LICITAÇÃO (Novo 2014)"},
    {"RSP", false, "ARQUIVO DOS MOVIMENTOS DE RESTOS A PAGAR"},
    {"TFR", false, "TRANSFERÊNCIA DE FONTES DE RECURSOS NAS CONTAS BANCÁRIAS"},
    {"TRB", false, "ARQUIVO DAS TRANSFERÊNCIAS BANCÁRIAS"},
    {"UOC", false, "ARQUIVO DAS UNIDADES ORÇAMENTÁRIAS"},
};

// "IDE   - ARQUIVO DE IDENTIFICAÇÃO": the code padded to six characters, the
// separator, a blank and the description.
template <std::size_t N> QStringList itemsOf(const ChoiceItem (&items)[N])
{
    QStringList list;
    // "AAL" becomes "AAL" plus three blanks, then "–", a blank and the description, while "ORGAO"
    // gets one blank. leftJustified pads but never cuts, so a code longer than six characters
    // would stay whole and push the separator right.
    for (const ChoiceItem& item : items)
        list.append(QString::fromLatin1(item.code).leftJustified(6, u' ') +
                    (item.enDash ? QStringLiteral("–") : QStringLiteral("-")) + u' ' +
                    QString::fromUtf8(item.description));
    return list;
}

} // namespace

// Planejamento selects kPlanning and every other type gets kMonthly. The reference points at a
// namespace-scope table, so it stays valid for the whole program.
const std::vector<WriterEntry>& GeraDudod2016::writers(GenerationType type)
{
    return type == GenerationType::Planejamento ? kPlanning : kMonthly;
}

// Only the first three letters are compared, so a bare code or a whole choice item both work.
// "ORGAO - ARQUIVO DO ÓRGÃO" gives "ORG", which matches the entry "ORGAO"; "CVC" plus padding and
// text matches CVC, whose flag is true. The first entry that matches decides.
bool GeraDudod2016::writerAvailable(GenerationType type, const QString& code)
{
    // The file-choice list matches files by their first three letters.
    for (const WriterEntry& entry : writers(type))
        if (entry.code.left(3) == code.left(3))
            return entry.available;
    // Reached for BLC or an empty code, since no entry's first three letters match either, so that
    // file cannot be ticked.
    return false;
}

QStringList GeraDudod2016::fileChoiceItems(GenerationType type)
{
    // The items are rebuilt from the arrays on every call. The choice between types is the same
    // one writers makes, so a list and its run always come from the same type.
    return type == GenerationType::Planejamento ? itemsOf(kCheckPPA) : itemsOf(kCheckBal);
}

} // namespace generation
