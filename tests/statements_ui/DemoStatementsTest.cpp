// Annex IV of June on the demo installation, as the README shows it.
#include "demo/DemoStatements.h"

#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "demo/DemoData.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "statements/StatementRegistry.h"

#include <gtest/gtest.h>

using namespace statements;

namespace {

// Each test gets a fresh installation whose database holds the demo data and the demo signatures.
// The data module is then built over it and published through the global app::DM, so statement
// code that reads that global finds it.
class DemoStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        {
            // The connection lives only in this inner scope, so it is destroyed before the data
            // module is created over the same database path.
            platform::db::Connection db(m_installation->databasePath(), testsupport::TestDatabase::password());
            demo::fillDatabase(db, {2016, 1});
            demo::writeAssinaturas(db, m_installation->data());
        }
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        // The global pointer is set only after construction, and TearDown clears it again, so no
        // test sees a pointer to a destroyed module.
        app::DM = m_dm.get();
    }
    void TearDown() override
    {
        // The data module is released first, then the global is cleared, and only then is the
        // installation it was built over destroyed.
        m_dm.reset();
        app::DM = nullptr;
        m_installation.reset();
    }

    // Stands in for the statement's host: it hands over the fixture's recording prompter and keeps
    // every document the report callback receives instead of displaying it.
    class Host : public StatementHost
    {
    public:
        explicit Host(platform::Prompter& p) : m_p(p) {}
        platform::Prompter& prompter() override { return m_p; }
        // The returned callback captures this, so it must not be called after the Host is gone.
        // The print settings are ignored.
        app::ShowReport showReport() override
        {
            return
                [this](platform::report::Document d, const app::PrintSettings&) { documents.push_back(std::move(d)); };
        }
        std::vector<platform::report::Document> documents;

    private:
        platform::Prompter& m_p;
    };

    // Prepares and dispatches one statement for June 2016 and returns every non-empty text of the
    // text runs named `element`, in document, page, band and item order. For example, the
    // consolidated option with element "VAPAG" yields {"185.000,00"}.
    QStringList print(OpcaoEntidade opcao, const QString& empresa, const QString& grupo, const QString& element,
                      int item = 3)
    {
        EntradaImpressao e;
        e.item = item;
        // Index 5 is paired with the text of the sixth month. Both fields are filled because the
        // entry carries them separately.
        e.mesIndex = 5;
        e.mesTexto = QStringLiteral("06 - JUNHO");
        e.opcao = opcao;
        e.empresa = empresa;
        e.grupo = grupo;
        e.exercicio = QStringLiteral("2016");
        ServicosDM servicos;
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        // EXPECT rather than ASSERT: a failed preparation is reported, yet dispatching still runs
        // on whatever context came back.
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        Host host(m_prompter);
        despacha(p.contexto, host);
        // Exactly one document per print. A second document would still be walked, so its texts
        // would also appear in the result.
        EXPECT_EQ(host.documents.size(), 1u);
        QStringList out;
        // Items that are not TextRun are skipped, and so are runs with empty text.
        for (const auto& d : host.documents)
            for (const auto& page : d.pages)
                for (const auto& band : page.bands)
                    for (const auto& item : band.items)
                        if (const auto* t = std::get_if<platform::report::TextRun>(&item))
                            if (!t->text.isEmpty() && t->element == element)
                                out << t->text;
        return out;
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    // One prompter is shared by every print call of a test, so its count() adds up the questions
    // over all of them.
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

} // namespace

TEST_F(DemoStatements, JunesTransferToTheChamberWithTheDemoSignatures)
{
    // The consolidated, group "1" and entity "2" options read the same figures through different
    // element names. Entity "2" totals 0,00.
    EXPECT_EQ(print(OpcaoEntidade::Consolidado, {}, {}, QStringLiteral("VAPAG")), QStringList{"185.000,00"});
    EXPECT_EQ(print(OpcaoEntidade::Consolidado, {}, {}, QStringLiteral("DTPAG")), QStringList{"20/06/2016"});
    EXPECT_EQ(print(OpcaoEntidade::Grupo, {}, QStringLiteral("1"), QStringLiteral("TotalVAPAG")),
              QStringList{"185.000,00"});
    EXPECT_EQ(print(OpcaoEntidade::Entidade, QStringLiteral("2"), {}, QStringLiteral("TotalVAPAG")),
              QStringList{"0,00"});
    // The demo's signature rows "0" to "3": no question was asked.
    EXPECT_EQ(m_prompter.count(), 0u);
    // The signature date is printed in long form, built from the month and year of the entry.
    EXPECT_EQ(print(OpcaoEntidade::Consolidado, {}, {}, QStringLiteral("ppDataAssinatura")),
              QStringList{"30 de Junho de 2016"});
    // Only the number of texts is checked here, not the name itself.
    EXPECT_EQ(print(OpcaoEntidade::Consolidado, {}, {}, QStringLiteral("NOME_ESQUERDA")).size(), 1);
}

// June's accountability annexes of group 1 (the prefecture and the health
// fund): a query (the bank accounts), a sum (the pension grid filled by the
// fill) and blocks (the aliquots per entity).
TEST_F(DemoStatements, JunesAnnexesOfTheGroup)
{
    const QString grupo = QStringLiteral("1");
    const QStringList contas = print(OpcaoEntidade::Grupo, {}, grupo, QStringLiteral("DENOMINACAO"), 25);
    EXPECT_FALSE(contas.isEmpty());
    EXPECT_FALSE(contas.filter(QStringLiteral("APLICAÇÃO")).isEmpty()) << contas.join(u',').toStdString();
    // The health sheets' pension contributions settled in June, in VII and VIII.
    for (int item : {6, 7}) {
        const QStringList saude = print(OpcaoEntidade::Grupo, {}, grupo, QStringLiteral("SA_VALOR2"), item);
        ASSERT_EQ(saude.size(), 1) << item;
        EXPECT_NE(saude.front(), QStringLiteral("0,00")) << item;
    }
    EXPECT_EQ(print(OpcaoEntidade::Grupo, {}, grupo, QStringLiteral("VALOR"), 9).size(), 1);
    EXPECT_EQ(print(OpcaoEntidade::Grupo, {}, grupo, QStringLiteral("GrupoENTIDADE"), 31).size(), 2);
    EXPECT_EQ(m_prompter.count(), 0u);
}
