#include "generation/FonteRecursoComparativo.h"

#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "platform/files/FileLookup.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

namespace generation {

using platform::Currency;
using platform::FieldType;

namespace {

const QString kArquivo = QStringLiteral("FONTES_RECURSOS.XML");

// The key fields of a row, with their widths.
struct Chave
{
    const char* campo;
    int tamanho;
};
const Chave kChave[] = {{"BANCO", 3},     {"AGENCIA", 4}, {"CONTA", 12},      {"DIGVERIF", 1},
                        {"TIPOCONTA", 2}, {"TIPO", 3},    {"FONTERECURSO", 6}};

const char* const kColunas[] = {"CTB", "AEX", "AOP", "ARE", "EXT", "REC", "TFR", "TRB", "OPS"};

QHash<const GeraDudod2016*, FonteRecursoComparativo*>& instalados()
{
    static QHash<const GeraDudod2016*, FonteRecursoComparativo*> registry;
    return registry;
}

// The row's key as the table holds it: each value cut to its field.
QString chaveDe(const QStringList& valores)
{
    QString chave;
    for (qsizetype i = 0; i < valores.size(); ++i)
        chave += valores.at(i).left(kChave[i].tamanho) + u'\x1f';
    return chave;
}

Currency valorDe(const platform::ClientDataSet& cds, const char* coluna)
{
    const platform::Field& f = cds.fieldByName(QString::fromLatin1(coluna));
    return f.isNull() ? Currency() : f.asCurrency();
}

bool marcavel(const QString& item)
{
    return item.right(8).toUpper() != u"(VETADO)" &&
           registry::writerAvailable(GenerationType::Balancete, registry::codeOfChoice(item));
}

} // namespace

FonteRecursoComparativo::FonteRecursoComparativo(GeraDudod2016& run) : m_run(run)
{
    instalados().insert(&run, this);
}

FonteRecursoComparativo::~FonteRecursoComparativo()
{
    if (instalados().value(&m_run) == this)
        instalados().remove(&m_run);
}

FonteRecursoComparativo* FonteRecursoComparativo::of(const GeraDudod2016& run)
{
    return instalados().value(&run, nullptr);
}

bool FonteRecursoComparativo::ativo() const
{
    for (const FileChoice& choice : m_run.request().choices)
        if (!choice.checked && marcavel(choice.text))
            return false;
    return true;
}

QString FonteRecursoComparativo::caminho() const
{
    return platform::lookupFile(m_run.request().local, kArquivo);
}

void FonteRecursoComparativo::CriarARQ_FR_Comparativo(GeraDudod2016&)
{
    if (!ativo())
        return;
    m_caminho = caminho();
    if (QFileInfo::exists(m_caminho))
        QFile::remove(m_caminho);
    // Whatever the spelling of an older file, the new one has the system's.
    m_caminho = QFileInfo(m_caminho).absolutePath() + u'/' + kArquivo;

    platform::ClientDataSet& cds = m_run.CdsFR();
    cds.close();
    cds.setFiltered(false);
    cds.setFilter(QString());
    cds.setIndexFieldNames(QString());
    platform::FieldDefs& defs = cds.fieldDefs();
    defs.clear();
    for (const Chave& k : kChave)
        defs.add(QString::fromLatin1(k.campo), FieldType::String, k.tamanho);
    for (const char* coluna : kColunas)
        defs.add(QString::fromLatin1(coluna), FieldType::Currency);
    defs.add(QStringLiteral("ERRO"), FieldType::String, 4);
    cds.createDataSet();
    cds.saveToFile(m_caminho);
    cds.emptyDataSet();
    m_linhas.clear();
    m_pendente = false;
}

void FonteRecursoComparativo::GravarARQ_FR_Comparativo(const QString& Banco, const QString& Agencia,
                                                       const QString& Conta, const QString& DV, const QString& TC,
                                                       const QString& FR, const QString& TIPO, const QString& Registro,
                                                       Currency Valor)
{
    platform::ClientDataSet& cds = m_run.CdsFR();
    if (!cds.isActive() || m_caminho.isEmpty() || !ativo())
        return;

    // The order of kChave.
    const QStringList valores{Banco, Agencia, Conta, DV, TC, TIPO, FR};
    const QString chave = chaveDe(valores);
    const auto found = m_linhas.constFind(chave);
    if (found != m_linhas.constEnd() && cds.gotoBookmark(found.value())) {
        cds.edit();
    } else {
        cds.append();
        for (qsizetype i = 0; i < valores.size(); ++i)
            cds.fieldByName(QString::fromLatin1(kChave[i].campo)).setAsString(valores.at(i));
    }
    platform::Field& coluna = cds.fieldByName(Registro);
    coluna.setAsCurrency((coluna.isNull() ? Currency() : coluna.asCurrency()) + Valor);

    // An exit is matched against the payment orders, an entry against their
    // annulments; the comparison is in cents.
    Currency soma = valorDe(cds, "REC") + valorDe(cds, "ARE") + valorDe(cds, "EXT") + valorDe(cds, "AEX") +
                    valorDe(cds, "TRB") + valorDe(cds, "TFR");
    soma += TIPO == u"SAI" ? valorDe(cds, "OPS") : valorDe(cds, "AOP");
    cds.fieldByName(QStringLiteral("ERRO"))
        .setAsString(valorDe(cds, "CTB").cents() != soma.cents() ? QStringLiteral("ERRO") : QString());
    cds.post();
    m_linhas.insert(chave, cds.bookmark());

    m_pendente = true;
    if (m_lotes == 0)
        salvar();
}

void FonteRecursoComparativo::salvar()
{
    if (!m_pendente)
        return;
    platform::ClientDataSet& cds = m_run.CdsFR();
    cds.mergeChangeLog();
    cds.saveToFile(m_caminho);
    m_pendente = false;
}

QString FonteRecursoComparativo::textoValor(Currency valor)
{
    return valor.format(2, true);
}

void GravarARQ_FR_Comparativo(GeraDudod2016& run, const QString& Banco, const QString& Agencia, const QString& Conta,
                              const QString& DV, const QString& TC, const QString& FR, const QString& TIPO,
                              const QString& Registro, Currency Valor)
{
    if (FonteRecursoComparativo* comparativo = FonteRecursoComparativo::of(run))
        comparativo->GravarARQ_FR_Comparativo(Banco, Agencia, Conta, DV, TC, FR, TIPO, Registro, Valor);
}

CrossCheckBatch::CrossCheckBatch(GeraDudod2016& run) : m_comparativo(FonteRecursoComparativo::of(run))
{
    // The window's table of the cross-check is told of the batch's amounts
    // once, when it ends: moved to each amount's row, it would scroll and lay
    // itself out again per amount, a window cost per record.
    if (m_comparativo && m_comparativo->m_lotes++ == 0)
        m_comparativo->m_run.CdsFR().disableControls();
}

CrossCheckBatch::~CrossCheckBatch() noexcept(false)
{
    if (!m_comparativo || --m_comparativo->m_lotes > 0)
        return;
    // After the save (which tells the views too), also when it fails.
    struct ControlsBack
    {
        platform::ClientDataSet& cds;
        ~ControlsBack() { cds.enableControls(); }
    } controlsBack{m_comparativo->m_run.CdsFR()};
    if (std::uncaught_exceptions() > 0) {
        // The writer failed: the file still gets what was added, but the
        // writer's own error is the one that reaches the user.
        try {
            m_comparativo->salvar();
        } catch (...) {
        }
        return;
    }
    m_comparativo->salvar();
}

} // namespace generation
