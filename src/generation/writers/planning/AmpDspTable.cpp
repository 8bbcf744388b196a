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

const char* const kKeyFields[] = {"CODPROGRAMA",  "CODORGAO",     "CODUNIDADE", "CODFUNCAO",
                                  "CODSUBFUNCAO", "NATUREZAACAO", "NROPROJATIV"};
constexpr int kKeyWidth = 20;

// The budget's allocation of an action: every line of its programme, organ,
// function, subfunction and project or activity, whatever the unit.
constexpr WriterQuery kDotacao{
    "dotacao_acao",
    "SELECT SUM(D.DOTAC) AS DOTACAO FROM DESORC D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.PROGRAMA = :PROGRAMA AND E.CODAUDESP = :ORGAO AND D.FUNCAO = :FUNCAO AND D.SUBFUNCAO = :SUBFUNCAO "
    "AND SUBSTRING(D.PROJATIV FROM 1 FOR 1) = :NATUREZA AND SUBSTRING(D.PROJATIV FROM 2 FOR 3) = :NUMERO"};

constexpr WriterQuery kPrimeiroAno{"primeiro_ano_ppa",
                                   "SELECT FIRST 1 ANOINI FROM PPA_CADASTRO WHERE MODULO = 'PPA' ORDER BY CODLEI"};

QVariantList keyValues(const ActionKey& k)
{
    return {k.programa, k.orgao, k.unidade, k.funcao, k.subfuncao, k.natureza, k.projativ};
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
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw platform::FileError(QStringLiteral("Não foi possível apagar o arquivo ") + path);
    m_cds.close();
    platform::FieldDefs& defs = m_cds.fieldDefs();
    defs.clear();
    for (const char* name : kKeyFields)
        defs.add(QString::fromLatin1(name), platform::FieldType::String, kKeyWidth);
    for (int n = 1; n <= 4; ++n)
        defs.add(QStringLiteral("RECURSO%1").arg(n), platform::FieldType::Float);
    m_cds.createDataSet();
    m_cds.emptyDataSet();
}

void AmpDspTable::append(const ActionKey& key, const std::array<platform::Currency, 4>& recursos)
{
    QVariantList values = keyValues(key);
    for (const platform::Currency& r : recursos)
        values.append(r.toDouble());
    m_cds.appendRecord(values);
}

void AmpDspTable::save()
{
    m_cds.saveToFile(filePath());
}

void AmpDspTable::load()
{
    m_cds.close();
    m_cds.loadFromFile(filePath());
}

bool AmpDspTable::locate(const ActionKey& key)
{
    QStringList fields;
    for (const char* name : kKeyFields)
        fields.append(QString::fromLatin1(name));
    return m_cds.isActive() && m_cds.locate(fields.join(u';'), keyValues(key));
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
    if (!locate(key))
        return false;

    const platform::ClientDataSet& dotacao =
        m_ctx.lookup(kDotacao, {{QStringLiteral("PROGRAMA"), key.programa},
                                {QStringLiteral("ORGAO"), planning::integerOrNull(key.orgao)},
                                {QStringLiteral("FUNCAO"), key.funcao},
                                {QStringLiteral("SUBFUNCAO"), key.subfuncao},
                                {QStringLiteral("NATUREZA"), key.natureza},
                                {QStringLiteral("NUMERO"), key.projativ}});
    const platform::Currency dsp =
        dotacao.isEmpty() ? platform::Currency() : dotacao.fieldByName(QStringLiteral("DOTACAO")).asCurrency();

    // The plan's years are counted from its first; outside them the plan
    // gives nothing for the exercise.
    const int ano = m_ctx.run().exercise - firstYearOfPlan() + 1;
    const int n = ano >= 1 && ano <= 4 ? ano : 0;
    const platform::Currency amp =
        n == 0 ? platform::Currency()
               : platform::Currency::fromDouble(m_cds.fieldByName(QStringLiteral("RECURSO%1").arg(n)).asFloat());
    if (dsp == amp)
        return true;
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
        m_firstYear = q.isEmpty() || ano.isNull() ? 0 : ano.asInteger();
    }
    return *m_firstYear;
}

} // namespace generation
