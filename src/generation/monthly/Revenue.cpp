/*
 * Maps a revenue code to the court's nine-digit rubric and checks rubrics against the court's
 * revenue table, which is loaded from a file. courtRubric keeps only the digits, takes the first
 * nine and pads them on the left; logCutRubric reports a code whose dropped digits were not all
 * zero. CourtRevenueTable reads the table once into a hash by rubric. check looks a rubric up,
 * reports a missing one or an amount on a synthetic account, and returns the description to write.
 */
#include "generation/monthly/Revenue.h"

#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "generation/framework/IssueSink.h"
#include "platform/files/FileLookup.h"

namespace generation {

namespace {

constexpr int kRubricWidth = 9;

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

const QString kConfigReceitas =
    QStringLiteral("Configurações - Config. Receitas - Procure o Código de Receita e Altere para um válido.");

} // namespace

CourtRubric courtRubric(const QString& COD_QV)
{
    const QString digits = app::OnlyDigit(COD_QV);
    CourtRubric out;
    out.rubrica = digits.left(kRubricWidth).rightJustified(kRubricWidth, u'0');
    // std::min keeps the start of the slice inside the text when there are fewer than nine digits,
    // leaving nothing to scan.
    for (const QChar c : QStringView(digits).mid(std::min<qsizetype>(digits.size(), kRubricWidth)))
        if (c != u'0')
            out.cut = true;
    return out;
}

void logCutRubric(IssueSink& issues, const QString& COD_QV, const QString& rubrica)
{
    issues.error(QStringLiteral("Rubrica da Receita"),
                 QStringLiteral("O Código da Receita ") + quoted(COD_QV.trimmed()) +
                     QStringLiteral(" tem mais de 9 dígitos e foi enviado como ") + quoted(rubrica) +
                     QStringLiteral(", que o TCE não distingue de outro código"),
                 kConfigReceitas);
}

CourtRevenueTable::CourtRevenueTable(const QString& fileName) : m_CdsREC(QStringLiteral("CdsREC"))
{
    // The table file is looked up under the database path named "TD".
    m_CdsREC.loadFromFile(platform::lookupFile(app::CaminhoDB(QStringLiteral("TD")), fileName));
    m_CdsREC.setIndexFieldNames(QStringLiteral("codigo"));
    const platform::Field& codigo = m_CdsREC.fieldByName(QStringLiteral("codigo"));
    const platform::Field& especificacao = m_CdsREC.fieldByName(QStringLiteral("ESPECIFICACAO"));
    const platform::Field& tipo = m_CdsREC.fieldByName(QStringLiteral("Tipo"));
    for (m_CdsREC.first(); !m_CdsREC.eof(); m_CdsREC.next()) {
        // The first code of each court form wins, as a locate on the index would find it.
        const QString rubrica = courtRubric(codigo.asString()).rubrica;
        if (!m_rubrics.contains(rubrica))
            m_rubrics.insert(rubrica, {especificacao.asString().trimmed(), tipo.asString() == u"Sintética"});
    }
}

const CourtRevenueTable::Rubric* CourtRevenueTable::find(const QString& rubrica) const
{
    const auto it = m_rubrics.constFind(rubrica);
    // The pointer refers into the hash and stays valid only while the table is not modified.
    return it == m_rubrics.constEnd() ? nullptr : &*it;
}

QString CourtRevenueTable::check(IssueSink& issues, const QString& rubrica, platform::Currency amount) const
{
    const Rubric* found = find(rubrica);
    if (found == nullptr) {
        issues.error(QStringLiteral("Rubrica não Encontrada"),
                     QStringLiteral("O Código da Receita ") + quoted(rubrica) +
                         QStringLiteral(" não foi encontrada na tabela de Receitas do TCE"),
                     kConfigReceitas);
        // An unknown rubric yields an empty description after the error is logged.
        return QString();
    }
    // Only a positive amount is reported; zero or negative amounts pass, and the description is
    // returned in both cases.
    if (found->sintetica && amount.cents() > 0)
        issues.error(QStringLiteral("Rubrica não pode aceitar Valor"),
                     QStringLiteral("O Código da Receita ") + quoted(rubrica) +
                         QStringLiteral(" não  pode aceitar valores por ser uma conta ") +
                         quoted(QStringLiteral("Sintética")),
                     QStringLiteral("Configurações - Config. Receitas - Procure o Código de Receita e Altere para uma "
                                    "Conta Analitica."));
    return found->ESPECIFICACAO;
}

} // namespace generation
