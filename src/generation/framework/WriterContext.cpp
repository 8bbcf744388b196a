/*
 * Gives a writer its only path into the run: record text and writes go to the FileFramework,
 * problems go to the error log on the state's current sequence or on a given line, labels and
 * progress go through the host channel, and journal keys and the cross-check are reached only when
 * they were supplied and enabled. Each query gets one dataset per query name, created on first use
 * and reused for the life of the context. A QueryProvider is hooked to the dataset only while it
 * opens and is unhooked on both the normal and the throwing path. step() is the point where a
 * user's stop turns into RunStopped.
 */
#include "generation/framework/WriterContext.h"

#include "generation/RunHost.h"
#include "generation/RunState.h"
#include "generation/framework/CrossCheck.h"
#include "generation/framework/ErrorLog.h"
#include "generation/framework/HostChannel.h"
#include "generation/framework/JournalKeys.h"
#include "generation/framework/Writer.h"
#include "platform/Errors.h"
#include "platform/data/DataProvider.h"

namespace generation {

namespace {

// A writer's dataset reads through the run's query source, which knows the
// query by its name as well as by its text.
class QueryProvider : public platform::DataProvider
{
public:
    QueryProvider(QuerySource& source, const WriterQuery& query) : m_source(source), m_query(query) {}

    // The command text the dataset passes is ignored: the stored WriterQuery is handed on instead,
    // so the source gets the query's name as well as its SQL.
    void fetch(const QString&, const platform::ParamList& params, platform::DataSetBuilder& out) override
    {
        m_source.fetch(m_query, params, out);
    }
    std::vector<platform::ChangeResult> applyChanges(const platform::UpdateTarget&,
                                                     const std::vector<platform::Change>&, int) override
    {
        // These datasets are read-only; any attempt to send edits back raises this error.
        throw platform::Error(QStringLiteral("As consultas de um arquivo do TCE não gravam no banco de dados."));
    }

private:
    QuerySource& m_source;
    WriterQuery m_query;
};

} // namespace

void openQuery(QuerySource& source, const WriterQuery& query, const SqlParams& params, platform::ClientDataSet& rows)
{
    QueryProvider provider(source, query);
    // The dataset may be reused from an earlier lookup, so it is closed and its filter and index
    // are cleared before it is reopened.
    rows.close();
    rows.setFiltered(false);
    rows.setIndexFieldNames(QString());
    rows.setFilter(QString());
    rows.setProvider(&provider);
    try {
        rows.setCommandText(query.sqlText());
        // Each parameter must match a ":NAME" marker of the text, because it is bound through
        // paramByName.
        for (const auto& [name, value] : params)
            rows.paramByName(name).setValue(value);
        rows.open();
        rows.first();
    } catch (...) {
        // The provider is a local of this function, so the dataset must not keep its address after
        // an exception either.
        rows.setProvider(nullptr);
        throw;
    }
    rows.setProvider(nullptr);
}

void ProviderQuerySource::fetch(const WriterQuery& query, const platform::ParamList& params,
                                platform::DataSetBuilder& out)
{
    m_provider.fetch(query.sqlText(), params, out);
}

// m_records is given this context while the context is still being built; it is initialized after
// the reference members declared before it.
WriterContext::WriterContext(const Parts& parts)
    : m_run(parts.run), m_state(parts.state), m_file(parts.file), m_log(parts.log), m_channel(parts.channel),
      m_queries(parts.queries), m_keys(parts.keys), m_crossCheck(parts.crossCheck),
      m_records(parts.file, parts.state, *this)
{
}

WriterContext::~WriterContext() = default;

int WriterContext::sequence() const
{
    return m_state.Seq;
}

QString WriterContext::fileName() const
{
    return m_state.Arq;
}

QString WriterContext::lastLine() const
{
    return m_state.VsLinha;
}

void WriterContext::report(Severity severity, const QString& field, const QString& description, const QString& where)
{
    // Logged on m_state.Seq, the number the next record will get, so the problem appears on the
    // line about to be written.
    m_log.record(severity, m_state.Arq, field, description, where, m_state.Seq);
}

void WriterContext::fileError(const QString& field, const QString& description, const QString& where)
{
    m_log.record(Severity::Error, m_state.Arq, field, description, where, 0);
}

void WriterContext::reportOnLine(int line, Severity severity, const QString& field, const QString& description,
                                 const QString& where)
{
    m_log.record(severity, m_state.Arq, field, description, where, line);
}

void WriterContext::errorIn(const QString& file, const QString& field, const QString& description,
                            const QString& where)
{
    // Same line as report(), but the entry is filed under the given file code rather than under
    // m_state.Arq.
    m_log.record(Severity::Error, file, field, description, where, m_state.Seq);
}

void WriterContext::beginRecordType(std::string_view description)
{
    // The layout descriptions are UTF-8 text, converted here before the label is set.
    beginRecordType(QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())));
}

void WriterContext::beginRecordType(const QString& description)
{
    m_state.DescrREG = description;
    m_channel.host().setLabel(RunLabel::LabRegAtu, QStringLiteral("Gerando Registro ") + m_state.DescrREG);
}

platform::ClientDataSet& WriterContext::datasetOf(const WriterQuery& query)
{
    const QString name = query.nameText();
    // operator[] inserts an empty pointer for a new name; two queries with the same name therefore
    // share one dataset, and each open replaces its rows.
    std::shared_ptr<platform::ClientDataSet>& slot = m_datasets[name];
    if (!slot)
        slot = std::make_shared<platform::ClientDataSet>(name);
    return *slot;
}

platform::ClientDataSet& WriterContext::open(const WriterQuery& query, const SqlParams& params)
{
    platform::ClientDataSet& rows = datasetOf(query);
    // The provider lives only while the query opens: the rows stay in the dataset.
    QueryProvider provider(m_queries, query);
    rows.setProvider(&provider);
    try {
        // ExecutaSQL runs the query and echoes it; the provider is only needed during this call,
        // because the rows remain in the dataset afterwards.
        m_file.ExecutaSQL(query.sqlText(), rows, params);
    } catch (...) {
        rows.setProvider(nullptr);
        throw;
    }
    rows.setProvider(nullptr);
    return rows;
}

platform::ClientDataSet& WriterContext::lookup(const WriterQuery& query, const SqlParams& params)
{
    platform::ClientDataSet& rows = datasetOf(query);
    // Unlike open(), this goes through openQuery, which resets the dataset and binds the
    // parameters without an echo.
    openQuery(m_queries, query, params, rows);
    return rows;
}

void WriterContext::writeLine(const QString& line)
{
    m_file.GravaLinha(line);
}

void WriterContext::mark(const QString& what)
{
    m_state.marks.insert(what);
}

bool WriterContext::marked(const QString& what) const
{
    return m_state.marks.contains(what);
}

void WriterContext::setProgressTotal(int parts)
{
    m_channel.host().setProgressTotalParts(ProgressBar::ProgParcial, parts);
}

void WriterContext::step()
{
    // The progress bar moves before the stop check, so the step that throws has already been
    // counted on the bar.
    m_channel.host().stepProgress(ProgressBar::ProgParcial);
    m_channel.processEvents();
    // The stop button is read while window messages run, so right after them.
    if (m_state.Fechar)
        throw RunStopped{};
}

void WriterContext::attach(const QString& path)
{
    m_file.attach(path);
}

void WriterContext::next(platform::ClientDataSet& rows)
{
    // The dataset moves first and then step() runs, so a stop can leave the dataset on an
    // unwritten row.
    rows.next();
    step();
}

void WriterContext::GravaLNC(const QString& criterion, const QString& fileNumber, int length)
{
    // Without journal keys or with plan-of-accounts generation off, this is a no-op; unlike the
    // criterion overloads, this form leaves VsLinha as it is.
    if (m_keys == nullptr || !m_run.options.gerarPlanoConta)
        return;
    m_keys->GravaLNC(criterion, fileNumber, QString::number(length));
}

void WriterContext::GravaLNC(const JournalCriterion& criterion, const QString& fileNumber, int length)
{
    if (m_keys == nullptr || !m_run.options.gerarPlanoConta)
        return;
    m_keys->GravaLNC(criterion, fileNumber, length);
    // The line is noted once: a later note before the next record has no line to take.
    m_state.VsLinha.clear();
}

void WriterContext::GravaLNC(const std::vector<JournalCriterion>& criteria, const QString& fileNumber, int length)
{
    if (m_keys == nullptr || !m_run.options.gerarPlanoConta)
        return;
    // Every criterion is recorded against the same VsLinha; it is cleared only after the loop, and
    // an empty list still clears it.
    for (const JournalCriterion& criterion : criteria)
        m_keys->GravaLNC(criterion, fileNumber, length);
    m_state.VsLinha.clear();
}

QString WriterContext::Obter_Chave_Arquivo(const QString& VsSequencia) const
{
    // "00" is the same value the header documents for an entry that has no key, so callers cannot
    // tell the two cases apart.
    if (m_keys == nullptr || !m_run.options.gerarPlanoConta)
        return QStringLiteral("00");
    return m_keys->Obter_Chave_Arquivo(VsSequencia);
}

void WriterContext::GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia, const QString& Conta,
                                             const QString& DV, const QString& TC, const QString& FR,
                                             const QString& TIPO, const QString& Registro, platform::Currency Valor)
{
    // A run without a cross-check simply drops the amount.
    if (m_crossCheck != nullptr)
        m_crossCheck->GravarARQ_FR_Comparativo(Banco, Agencia, Conta, DV, TC, FR, TIPO, Registro, Valor);
}

} // namespace generation
