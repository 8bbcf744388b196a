/*
 * Keeps the table that ties the action file (AMP) to the expense file (DSP) within one run. On the
 * AMP side, startEmpty is called, then append for each action, then save, which writes the XML
 * file. On the DSP side, load reads that file back and indexes it on the seven key fields, and
 * then each budget line is checked. The value check compares the located action's resource for the
 * exercise year with the budget's allocation. That allocation comes from a hash filled from one
 * query on first use; the plan's first year is cached the same way.
 */
#include "generation/writers/planning/AmpDspTable.h"

#include "app/Funcoes.h"
#include "app/TrataErros.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "platform/Errors.h"
#include "platform/files/FileLookup.h"

#include <QFile>
#include <QFileInfo>

namespace generation {

namespace {

// The order matters: keyValues gives the values in this same order, both for appendRecord, which
// fills columns by position, and for locate, which pairs them with these names.
const char* const kKeyFields[] = {"CODPROGRAMA",  "CODORGAO",     "CODUNIDADE", "CODFUNCAO",
                                  "CODSUBFUNCAO", "NATUREZAACAO", "NROPROJATIV"};
constexpr int kKeyWidth = 20;

// The budget's allocation of every action: the lines of its programme, organ,
// function, subfunction and project or activity, whatever the unit, summed.
// Read once per file instead of once per budget line.
constexpr WriterQuery kDotacoes{
    "dotacao_acoes",
    "SELECT D.PROGRAMA, E.CODAUDESP AS ORGAO, D.FUNCAO, D.SUBFUNCAO, SUBSTRING(D.PROJATIV FROM 1 FOR 1) AS NATUREZA, "
    "SUBSTRING(D.PROJATIV FROM 2 FOR 3) AS NUMERO, SUM(D.DOTAC) AS DOTACAO "
    "FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA GROUP BY 1, 2, 3, 4, 5, 6"};

// The first year of the first PPA law by CODLEI; the value check counts the plan's years from it.
constexpr WriterQuery kPrimeiroAno{"primeiro_ano_ppa",
                                   "SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE MODULO = 'PPA' ORDER BY CODLEI"};

QVariantList keyValues(const ActionKey& k)
{
    return {k.programa, k.orgao, k.unidade, k.funcao, k.subfuncao, k.natureza, k.projativ};
}

using planning::sqlKey;

// The action's key as the database compares it: texts without their trailing
// blanks, the organ a number. Nothing when the organ is not a number (it
// matches no line).
std::optional<QString> allocationKey(const QString& programa, const QVariant& orgao, const QString& funcao,
                                     const QString& subfuncao, const QString& natureza, const QString& numero)
{
    if (orgao.isNull())
        return std::nullopt;
    // The unit is not part of this key, so the lines of every unit of an action add up under one
    // entry. The organ goes through toInt, so the text "01" of a budget line and the integer 1 of
    // the query both give "1".
    return sqlKey({programa, QString::number(orgao.toInt()), funcao, subfuncao, natureza, numero});
}

QString money(const platform::Currency& value)
{
    return app::AllTrim(app::Formatar(QStringLiteral("###.###.###.###.##0,00"), value.toDouble()));
}

} // namespace

const QString AmpDspTable::kActionsWritten = QStringLiteral("AMP");

AmpDspTable::AmpDspTable(WriterContext& ctx) : m_ctx(ctx)
{
}

QString AmpDspTable::filePath()
{
    return platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("AMP_DSP.XML"));
}

void AmpDspTable::startEmpty()
{
    const QString path = filePath();
    // A missing file is not an error. A file that exists but cannot be removed throws, so no rows
    // of an earlier run can carry into this one.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw platform::FileError(QStringLiteral("Não foi possível apagar o arquivo ") + path);
    m_cds.close();
    platform::FieldDefs& defs = m_cds.fieldDefs();
    defs.clear();
    for (const char* name : kKeyFields)
        defs.add(QString::fromLatin1(name), platform::FieldType::String, kKeyWidth);
    // There is one float column per year of the plan; the value check reads RECURSOn for plan year
    // n.
    for (int n = 1; n <= 4; ++n)
        defs.add(QStringLiteral("RECURSO%1").arg(n), platform::FieldType::Float);
    m_cds.createDataSet();
    m_cds.emptyDataSet();
}

void AmpDspTable::append(const ActionKey& key, const std::array<platform::Currency, 4>& recursos)
{
    // Seven key texts followed by the four resources as doubles, the order in which startEmpty
    // defined the columns.
    QVariantList values = keyValues(key);
    for (const platform::Currency& r : recursos)
        values.append(r.toDouble());
    m_cds.appendRecord(values);
}

void AmpDspTable::save()
{
    m_cds.saveToFile(filePath());
}

QString AmpDspTable::keyFields()
{
    QStringList fields;
    for (const char* name : kKeyFields)
        fields.append(QString::fromLatin1(name));
    // A semicolon-separated list of the key columns, the form the index and locate take.
    return fields.join(u';');
}

void AmpDspTable::load()
{
    m_cds.close();
    m_cds.loadFromFile(filePath());
    // Every budget line looks its action up: by the index, not a scan.
    m_cds.setIndexFieldNames(keyFields());
}

bool AmpDspTable::locate(const ActionKey& key)
{
    // This is false when load never ran, so a table that was not loaded finds no action. A
    // successful locate also makes the found row current, and the value check reads its resource
    // from that row.
    return m_cds.isActive() && m_cds.locate(keyFields(), keyValues(key));
}

platform::Currency AmpDspTable::allocation(const ActionKey& key)
{
    // Only the first call fills the hash; later calls only look up.
    if (!m_allocations) {
        m_allocations.emplace();
        platform::ClientDataSet& rows = m_ctx.lookup(kDotacoes);
        const platform::Field& programa = rows.fieldByName(QStringLiteral("PROGRAMA"));
        const platform::Field& orgao = rows.fieldByName(QStringLiteral("ORGAO"));
        const platform::Field& funcao = rows.fieldByName(QStringLiteral("FUNCAO"));
        const platform::Field& subfuncao = rows.fieldByName(QStringLiteral("SUBFUNCAO"));
        const platform::Field& natureza = rows.fieldByName(QStringLiteral("NATUREZA"));
        const platform::Field& numero = rows.fieldByName(QStringLiteral("NUMERO"));
        const platform::Field& dotacao = rows.fieldByName(QStringLiteral("DOTACAO"));
        for (rows.first(); !rows.eof(); rows.next()) {
            // A line with a part of the key missing is never equal to any key.
            if (programa.isNull() || funcao.isNull() || subfuncao.isNull() || natureza.isNull() || numero.isNull())
                continue;
            const std::optional<QString> k =
                allocationKey(programa.asString(), orgao.isNull() ? QVariant() : QVariant(orgao.asInteger()),
                              funcao.asString(), subfuncao.asString(), natureza.asString(), numero.asString());
            if (k)
                m_allocations->insert(*k, dotacao.isNull() ? platform::Currency() : dotacao.asCurrency());
        }
    }
    // An action whose key cannot be built gets zero, as does a key that has no budget lines.
    const std::optional<QString> k = allocationKey(key.programa, planning::integerOrNull(key.orgao), key.funcao,
                                                   key.subfuncao, key.natureza, key.projativ);
    return k ? m_allocations->value(*k) : platform::Currency();
}

bool AmpDspTable::AMP_VERIFICA_CHAVES(const ActionKey& key)
{
    if (!m_ctx.marked(kActionsWritten))
        return true;
    return locate(key);
}

bool AmpDspTable::AMP_VERIFICA_VALOR_RECURSO(const ActionKey& key, const QString& empresa)
{
    if (!m_ctx.marked(kActionsWritten))
        return true;
    // Besides rejecting unknown actions, locate moves to the action's row, and the RECURSO read
    // below relies on that.
    if (!locate(key))
        return false;

    const platform::Currency dsp = allocation(key);

    // The plan's years are counted from its first; outside them the plan
    // gives nothing for the exercise.
    const int ano = m_ctx.run().exercise - firstYearOfPlan() + 1;
    const int n = ano >= 1 && ano <= 4 ? ano : 0;
    const platform::Currency amp =
        n == 0 ? platform::Currency()
               : platform::Currency::fromDouble(m_cds.fieldByName(QStringLiteral("RECURSO%1").arg(n)).asFloat());
    if (dsp == amp)
        return true;
    // When the values differ, the log names year n, which is 0 when the exercise falls outside the
    // plan.
    m_ctx.error(QStringLiteral("Integridade entre os arquivos AMP e DSP"),
                QStringLiteral("O somatório dos Recursos do DSP é diferente dos Recursos do ") + QString::number(n) +
                    QStringLiteral("º ano no AMP. ") + QStringLiteral("ENT: ") + empresa + QStringLiteral(", PROGR: ") +
                    key.programa + QStringLiteral(", ORG/UNID: ") + key.orgao + QStringLiteral(", FUNÇÃO: ") +
                    key.funcao + QStringLiteral(", SUBFUNÇÃO: ") + key.subfuncao + QStringLiteral(", NAT.AÇÃO: ") +
                    key.natureza + QStringLiteral(", PROJ.ATIV: ") + key.projativ + QStringLiteral(". Valor AMP: ") +
                    money(amp) + QStringLiteral(" - Valor DSP: ") + money(dsp),
                QStringLiteral("Efetuar conferência no sistema entre Orçamento e PPA."));
    return false;
}

int AmpDspTable::firstYearOfPlan()
{
    if (!m_firstYear) {
        const platform::ClientDataSet& q = m_ctx.lookup(kPrimeiroAno);
        const platform::Field& ano = q.fieldByName(QStringLiteral("ANOINI"));
        // Without a PPA row or its first year, the result is 0. Any exercise from 4 on then counts
        // as past the fourth year, so the plan's value is zero.
        m_firstYear = q.isEmpty() || ano.isNull() ? 0 : ano.asInteger();
    }
    return *m_firstYear;
}

} // namespace generation
