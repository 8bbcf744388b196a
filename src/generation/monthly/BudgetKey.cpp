/*
 * Builds the 25-digit budget-classification key from either a current-year allocation or an
 * earlier-year commitment, formats it part by part, derives settlement numbers, and checks the key
 * against reference tables through a caller-given lookup. parts() fixes the order and widths that
 * formatted() and RecordValues::key both follow.
 */
#include "generation/monthly/BudgetKey.h"

#include "app/Funcoes.h"
#include "generation/framework/Ret.h"

namespace generation {

namespace {

const QString N = QStringLiteral("N");

// Characters `from` to `to` of a text, counted from 1 (fewer at its end).
QString chars(const QString& text, int from, int to)
{
    return text.mid(from - 1, to - from + 1);
}

} // namespace

std::vector<BudgetKey::Part> BudgetKey::parts() const
{
    // Widths 4+2+2+2+3+1+3+6+2 add up to the key's 25 digits.
    return {
        {"Código do Programa", 4, CodPrograma},
        {"Código do Órgão", 2, CodOrgao},
        {"Código da Unidade", 2, CodUnidade},
        {"Código Função", 2, CodFuncao},
        {"Código Sub Função", 3, CodSubFuncao},
        {"Natureza da Ação", 1, NaturezaAcao},
        {"Número do Projeto/Atividade", 3, NroProjAtiv},
        {"Elemento Despesa", 6, ElementoDespesa},
        {"Sub Elemento", 2, SubElemento},
    };
}

QString BudgetKey::formatted() const
{
    QString text;
    for (const Part& part : parts())
        text += Ret(N, part.value, part.width);
    return text;
}

BudgetKey currentYearKey(const CurrentYearAllocation& sheet, const QString& organ, const QString& unit)
{
    BudgetKey key;
    key.CodPrograma = sheet.PROGRAMA;
    key.CodOrgao = organ;
    key.CodUnidade = unit;
    key.CodFuncao = sheet.FUNCAO;
    key.CodSubFuncao = sheet.SUBFUNCAO;
    const QString projAtiv = sheet.PROJATIV.trimmed();
    // PROJATIV is trimmed first: "2015" splits into nature "2" and number "015".
    key.NaturezaAcao = projAtiv.left(1);
    key.NroProjAtiv = projAtiv.mid(1).trimmed();
    // The four columns are joined and then trimmed, so "3"+"3"+"90"+"39" gives "339039".
    key.ElementoDespesa = (sheet.CATEGORIA + sheet.GRUPO + sheet.MODALIDADE + sheet.ELEMENTO).trimmed();
    key.SubElemento = sheet.DESDOBRO.trimmed();
    return key;
}

BudgetKey earlierYearKey(const EarlierYearAllocation& commitment, const QString& organ, const QString& unit)
{
    const QString& cfpro = commitment.CFPRO_ANT;
    BudgetKey key;
    // Fixed positions in CFPRO_ANT: in "04.122.0001.2.015", function is "04", subfunction "122",
    // program "0001", nature "2" and number "015".
    key.CodPrograma = chars(cfpro, 8, 11);
    key.CodOrgao = organ;
    // A non-empty CODUNI_QV from the commitment takes precedence over the unit passed in.
    key.CodUnidade = commitment.CODUNI_QV && !app::Empty(*commitment.CODUNI_QV) ? *commitment.CODUNI_QV
                                                                                 : app::StrZero(unit, 2);
    key.CodFuncao = chars(cfpro, 1, 2);
    key.CodSubFuncao = chars(cfpro, 4, 6);
    key.NaturezaAcao = chars(cfpro, 13, 13);
    key.NroProjAtiv = chars(cfpro, 14, 16);
    key.ElementoDespesa = commitment.CATEC_ANT.left(9).remove(u'.');
    key.SubElemento = QStringLiteral("00");
    return key;
}

QString settlementZeros()
{
    return QString(21, u'0');
}

QString settlementNumber(const QString& joined)
{
    // Seven or more characters keep only the last six: pkemp "12345" plus numsub "67" gives
    // "1234567" and then "234567"; six characters or fewer are returned whole.
    return joined.size() >= 7 ? joined.right(6) : joined;
}

QString settlementNumber(const QString& pkemp, const QString& numsub)
{
    return settlementNumber(pkemp + numsub);
}

std::vector<KeyIssue> checkBudgetKey(const BudgetKey& key, std::span<const KeyCheck> order,
                                     const ReferenceLookup& lookup)
{
    std::vector<KeyIssue> issues;
    // Checks run in the order the caller gives, and a check listed twice reports twice.
    for (const KeyCheck check : order) {
        switch (check) {
        case KeyCheck::Organ:
            if (app::Empty(key.CodOrgao))
                issues.push_back({QStringLiteral("Código do Órgão"), QStringLiteral("O código do órgão não pode ser vazio"),
                                  QStringLiteral("DUDOD > Configurações > Entidade > Campo Órgão ")});
            break;
        case KeyCheck::Function:
            // An empty function code is skipped here and not reported; a filled one is looked up
            // after Ret pads it to width 2.
            if (!app::Empty(key.CodFuncao) && !lookup(Ret(N, key.CodFuncao, 2), QStringLiteral("FC")))
                issues.push_back({QStringLiteral("Código Função"),
                                  QStringLiteral("O código ") + key.CodFuncao +
                                      QStringLiteral(" de Função não existe na tabela oficial do TCE"),
                                  QString()});
            break;
        case KeyCheck::SubFunction:
            if (!app::Empty(key.CodSubFuncao) && !lookup(Ret(N, key.CodSubFuncao, 3), QStringLiteral("SF")))
                issues.push_back({QStringLiteral("Código Sub Função"),
                                  QStringLiteral("O código ") + key.CodSubFuncao +
                                      QStringLiteral(" de Sub Função não existe na tabela oficial do TCE"),
                                  QString()});
            break;
        case KeyCheck::Element:
            // The element is always looked up, even when empty, and unlike function and
            // sub-function it is not padded.
            if (!lookup(key.ElementoDespesa, QStringLiteral("D")))
                issues.push_back({QStringLiteral("Elemento Despesa"),
                                  QStringLiteral("O código ") + key.ElementoDespesa +
                                      QStringLiteral(" do Elemento De Despesa não existe na tabela oficial do TCE"),
                                  QString()});
            break;
        }
    }
    return issues;
}

} // namespace generation
