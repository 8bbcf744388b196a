/*
 * Builds the item lists of the hub's three tabs and their captions. Private builders fill vectors
 * in list order from two helpers: `imprime` for an item this program prints, and `daFolha` for one
 * the payroll module prints, which carries both a message and a refusal and so shows greyed. Two
 * items are built by hand because their message and refusal texts follow a pattern that neither
 * helper produces. `itensAba` builds every list once, on its first call, and hands out references
 * to them; the caption and banner functions are plain switches.
 */
#include "statements/Catalogo.h"

namespace statements {

namespace {

// The other modules of the accounting product, by what they do.
const QString ModuloFolha = QStringLiteral("Módulo Folha de Pagamento");
const QString ModuloFiscal = QStringLiteral("Módulo Responsabilidade Fiscal");
const QString ModuloBancario = QStringLiteral("Módulo Controle Bancário");
// Menu path quoted to the user by the fiscal balance item of the annexes tab; only `anexos` uses
// it.
const QString CaminhoRreo = QStringLiteral("Relatórios >> Demonstrativos Fiscais >> S.T.N. >> RREO 407 >>> Anexo I");

// A printable item: `mensagem` and `recusa` stay empty, so `desabilitado()` is false and choosing
// it shows no message. With `digitacao` true the item also opens its data-entry window. The text
// is decoded as UTF-8 because it carries accented letters.
ItemCatalogo imprime(const char* texto, bool digitacao = false)
{
    ItemCatalogo i;
    i.texto = QString::fromUtf8(texto);
    i.digitacao = digitacao;
    return i;
}

// An item printed by the payroll module: the list text gains the suffix " (Folha de Pagamento)",
// the message names that module, and the non-empty refusal greys the item and is shown in place of
// printing. The "\r" separates the refusal's two sentences; `digitacao` stays false.
ItemCatalogo daFolha(const char* texto)
{
    ItemCatalogo i;
    i.texto = QString::fromUtf8(texto) + QStringLiteral(" (Folha de Pagamento)");
    i.mensagem = QStringLiteral("Este Relatório esta disponivel Somente no ") + ModuloFolha + u'!';
    i.recusa =
        QStringLiteral("Este Relatório esta disponivel no ") + ModuloFolha + QStringLiteral("!\rImpressão Cancelada!");
    return i;
}

// The annexes tab. List order is the order of the pushes, not of the numerals: the numerals go
// from XIII to XV and from XXII to XXIV, and the balance item of Law 4320 sits near the end. The
// ten items passed `true` (VII, VIII, XXIV, XXV and XXIX to XXXIV) also offer data entry.
std::vector<ItemCatalogo> anexos()
{
    std::vector<ItemCatalogo> v;
    v.push_back(imprime("ANEXO I - Cadastro dos Responsáveis"));
    v.push_back(imprime("ANEXO II - Balancete de Verificação do Sistema Financeiro"));
    v.push_back(imprime("ANEXO III - Balancete de Verificação do Sistema Orçamentário"));
    v.push_back(imprime("ANEXO IV - Demonstrativo das Ocorrências Mensais relativas aos repasses Concedidos"));
    v.push_back(imprime("ANEXO V - Demonstrativo Analítico dos Repasses Recebidos"));
    v.push_back(imprime("ANEXO VI - Demonstrativo Analítico das ocorrências Mensais Relativas às Receitas e "
                        "Despesas Extraorçamentárias"));
    v.push_back(imprime("ANEXO VII - Demonstrativo Analítico das Ocorrências Mensais Relativas às Contrib. Previd. "
                        "ao Regime Próprio de Previd. Social (RPPS)",
                        true));
    v.push_back(imprime("ANEXO VIII - Demonstrativo Analítico das Ocorrências Mensais Relat. às Contrib. Previd. ao "
                        "Reg. Geral de Previd. Social (RGPS – INSS)",
                        true));
    v.push_back(imprime("ANEXO IX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Adiantamentos "
                        "Concedidos"));
    v.push_back(imprime("ANEXO X - Demonstrativo Analítico das Ocorrências Mensais Relativas a Diárias Concedidas"));
    // Items XI, XII, XIII and XV are refused here because they print only in the payroll module.
    v.push_back(daFolha("ANEXO XI - Demonstrativo Analítico do Lotacionograma"));
    v.push_back(daFolha("ANEXO XII - Demonstrativo Analítico das Ocorrências Mensais Relativas ao Pessoal Admitido"));
    v.push_back(daFolha("ANEXO XIII - Demonstrativo Analítico das Ocorrências Mensais Relativas ao Pessoal "
                        "Exonerado/Demitido"));
    v.push_back(daFolha("ANEXO XV - Demonstrativo Analítico das Ocorrências Mensais Relativas aos Concursos Públicos "
                        "para Admissão de Pessoal"));
    v.push_back(imprime("ANEXO XVI - Demonstrativo/Planilha dos Contratos com Vigência Ultrapassando o Exercício "
                        "Financeiro"));
    v.push_back(imprime("ANEXO XVII - Demonstrativo/Contrato/Instrumentos Hábeis/Provenientes de Processo "
                        "Licitatório"));
    v.push_back(imprime("ANEXO XVIII - Demonstrativo/Contratos/Termos Aditivos"));
    v.push_back(imprime("ANEXO XIX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações "
                        "Contratuais"));
    v.push_back(imprime("ANEXO XX - Demonstrativo Analítico das Ocorrências Mensais Relativas a Convênios"));
    v.push_back(imprime("ANEXO XXI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Alterações de "
                        "Convênios"));
    v.push_back(imprime("ANEXO XXII - Demonstrativo Analítico das Ocorrências Mensais Relativas a Transferências de "
                        "Convênios Recebidas e Concedidas"));
    v.push_back(imprime("ANEXO XXIV - Demonstrativo Analítico das Ocorrências Mensais Relativas a Benefícios Fiscais "
                        "Concedidos",
                        true));
    v.push_back(
        imprime("ANEXO XXV - Demonstrativo Analítico do Cadastro de Beneficiários de Benefícios Fiscais", true));
    v.push_back(imprime("ANEXO XXVI - Demonstrativo Analítico das Ocorrências Mensais Relativas a Bens Móveis e "
                        "Imóveis Adquiridos"));
    v.push_back(imprime("ANEXO XXVII - Demonstrativo Analítico das Ocorrências Mensais Relativas a bens Móveis e "
                        "Imóveis Baixados"));
    v.push_back(imprime("ANEXO XXVIII - Demonstrativo Analítico das Contas Bancárias"));
    v.push_back(
        imprime("ANEXO XXIX - Demonstrativo dos Processos de Tomadas de Contas Especiais Iniciados no mês", true));
    v.push_back(
        imprime("ANEXO XXX - Demonstrativo dos Processos de Tomadas de Contas Especiais Concluídos no mês", true));
    v.push_back(imprime("ANEXO XXXI - Demonstrativo Analítico das Ocorrências Mensais Relativas às Origens dos "
                        "Recursos Previdenciários",
                        true));
    v.push_back(imprime("ANEXO XXXII - Demonstrativo Analítico da Utilização dos recursos", true));
    v.push_back(imprime("ANEXO XXXIII - Demonstrativo do Valor Total da Remuneração Utilizada como base de Cálculo "
                        "da Contribuição Previdenciária",
                        true));
    v.push_back(imprime("ANEXO XXXIV - Demonstrativo das Alíquotas de Contribuição ao RPPS", true));
    // XXXV to XL, the RPPS benefit and insured items, are likewise left to the payroll module.
    v.push_back(daFolha("ANEXO XXXV - Demonstrativo dos Benefícios Previd. Custeados pelo RPPS (Termo da Avaliação "
                        "Atuarial e da Lei da Previdência)"));
    v.push_back(daFolha("ANEXO XXXVI - Demonstrativo Analítico dos Aposentados e Pensionistas do RPPS"));
    v.push_back(daFolha("ANEXO XXXVII - Demonstrativo dos Processos de Concessão de Benefícios pelo RPPS, cujos "
                        "Benef. com Tempo de Serv. Certif. pelo RGPS"));
    v.push_back(daFolha("ANEXO XXXVIII - Demonstrativo Analítico dos Beneficiários do Salário família e Auxílio "
                        "Reclusão pelo RPPS"));
    v.push_back(daFolha("ANEXO XXXIX - Demonstrativo Analítico dos Servidores Vinculados ao RPPS: Cedidos, "
                        "Licenciados e Afastados"));
    v.push_back(daFolha("ANEXO XL - Demonstrativo da Remuneração, Proventos e Pensões dos Segurados Vinculados ao "
                        "RPPS no Exercício Anterior"));
    // Built by hand: the message and the refusal both name the fiscal module and quote the menu
    // path. The message puts it after ". Acesse ", while the refusal puts it after ".\rAcesse "
    // and adds the cancel notice, so `daFolha` cannot produce this item.
    ItemCatalogo rreo;
    rreo.texto = QStringLiteral("ANEXO XII (LEI 4320/64) - Balancete Orçamentário (Responsabilidade Fiscal)");
    rreo.mensagem =
        QStringLiteral("Este Relatório esta disponivel no ") + ModuloFiscal + QStringLiteral(". Acesse ") + CaminhoRreo;
    rreo.recusa = QStringLiteral("Este Relatório esta disponivel no ") + ModuloFiscal + QStringLiteral(".\rAcesse ") +
                  CaminhoRreo + QStringLiteral("\rImpressão Cancelada!");
    v.push_back(rreo);
    v.push_back(imprime("Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre"));
    return v;
}

// The monthly balances tab: Annex I, the refused bank reconciliation, then seventeen printable
// titles, nineteen items in all, none with data entry.
std::vector<ItemCatalogo> balancetes()
{
    std::vector<ItemCatalogo> v;
    v.push_back(imprime("ANEXO I - Balancete Financeiro"));
    ItemCatalogo conciliacao;
    conciliacao.texto = QStringLiteral("ANEXO II - Conciliação Bancária (Controle Bancário)");
    conciliacao.mensagem = QStringLiteral("Para imprimir a Conciliação Bancária acesse o ") + ModuloBancario +
                           QStringLiteral(" >> Conta Corrente >> Conciliação Bancária");
    // The refusal repeats the message and adds only the cancel notice, so the label and the box
    // give the same directions.
    conciliacao.recusa = conciliacao.mensagem + QStringLiteral(".\rImpressão Cancelada!");
    v.push_back(conciliacao);
    // The braced list of string literals deduces as an initializer list of `const char*`, so each
    // title goes through `imprime` with data entry off.
    for (const char* t :
         {"ANEXO III - Comparativo da Receita Orçada com a Arrecadada",
          "ANEXO IV - Comparativo da Despesa Autorizada com a Realizada", "ANEXO V - Relação de Empenhos Emitidos",
          "ANEXO VI - Relação dos Empenhos Pagos", "ANEXO VII - Relação dos Empenhos a Pagar no Ano",
          "ANEXO VIII - Alterações Orçamentárias", "QUADRO - Rendas Locais", "TERMO - Termo de Conferência de Caixa",
          "SAÚDE - Aplicação dos Recursos na Saúde E.C.29", "ENSINO - Aplicação na Manutenção do Ensino Art. 212 C.F.",
          "FUNDEF/FUNDEB - Aplicação do FUNDEF/FUNDEB - Lei 11.494/97",
          "ORÇAMENTO - Análise da Execução para o Exercício Seguinte", "OUTROS - Balancete Analítico",
          "OUTROS - Despesa por Elemento", "OUTROS - Disponibilidade por Codigo de Aplicação",
          "OUTROS - Balancete Financeiro KLAV", "OUTROS - Acompanhamento Orçamentário"})
        v.push_back(imprime(t));
    return v;
}

std::vector<ItemCatalogo> lrf()
{
    return {imprime("Dados para Digitação Receita"), imprime("Dados pra Digitação Despesa")};
}

} // namespace

// Function-local statics: all three lists are built together on the first call, whichever tab is
// asked for, and live until exit, so the returned reference stays valid. The language runs each
// initialisation once, even under concurrent first calls.
const std::vector<ItemCatalogo>& itensAba(Aba aba)
{
    static const std::vector<ItemCatalogo> a = anexos();
    static const std::vector<ItemCatalogo> b = balancetes();
    static const std::vector<ItemCatalogo> l = lrf();
    switch (aba) {
    case Aba::Anexos:
        return a;
    case Aba::Balancetes:
        return b;
    // LrfSimples, and any value outside the enumerators, falls through to the LRF list; the return
    // after the switch gives every path a result.
    case Aba::LrfSimples:
        break;
    }
    return l;
}

QString tituloAba(Aba aba)
{
    switch (aba) {
    case Aba::Anexos:
        return QStringLiteral("Anexos (I.N. 35/2011)");
    case Aba::Balancetes:
        return QStringLiteral("Balancetes Mensais");
    case Aba::LrfSimples:
        break;
    }
    return QStringLiteral("LRF - Simples");
}

// Banner over a tab's list. For the monthly balances and LRF tabs it equals the caption; only the
// annexes banner differs.
QString bannerAba(Aba aba)
{
    switch (aba) {
    case Aba::Anexos:
        return QStringLiteral("Prestação de Contas Mensal - Instrução Normativa 035/2011");
    case Aba::Balancetes:
        return QStringLiteral("Balancetes Mensais");
    case Aba::LrfSimples:
        break;
    }
    return QStringLiteral("LRF - Simples");
}

} // namespace statements
