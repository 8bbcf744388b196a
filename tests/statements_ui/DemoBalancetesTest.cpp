// The trial balances, the revenue comparison and the LRF sheets printed on the
// demo installation through the hub's preparation and dispatch, as the README
// shows them.
#include "demo/DemoStatements.h"

#include "app/BaseDados.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "demo/DemoData.h"
#include "platform/Messages.h"
#include "platform/db/Connection.h"
#include "platform/report/Document.h"
#include "platform/text/BrFormat.h"
#include "platform/text/Currency.h"
#include "platform/ui/MessageDialogs.h"
#include "statements/Catalogo.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/UAnexos.h"

#include <QComboBox>
#include <QHash>
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace statements;
using platform::ModalResult;

namespace {

class DemoBalancetes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        {
            platform::db::Connection db(m_installation->databasePath(), testsupport::TestDatabase::password());
            demo::fillDatabase(db, {2016, 1});
            demo::writeAssinaturas(db, m_installation->data());
        }
        m_dm = std::make_unique<app::TDM>(m_prompter, [] {});
        m_dm->setMissingLibraryCheck([](const QString&) { return QString(); });
        app::DM = m_dm.get();
    }
    void TearDown() override
    {
        m_dm.reset();
        app::DM = nullptr;
        m_installation.reset();
    }

    class Host : public StatementHost
    {
    public:
        explicit Host(platform::Prompter& p) : m_p(p) {}
        platform::Prompter& prompter() override { return m_p; }
        app::ShowReport showReport() override
        {
            return
                [this](platform::report::Document d, const app::PrintSettings&) { documents.push_back(std::move(d)); };
        }
        std::vector<platform::report::Document> documents;

    private:
        platform::Prompter& m_p;
    };

    // One print of the consolidated entities; `resposta` answers the
    // statement's first question, when it asks one.
    // `empresa` 0 prints the consolidated entities, any other the entity.
    platform::report::Document print(Aba aba, int item, int indice, ModalResult resposta = ModalResult::None,
                                     int empresa = 0)
    {
        EntradaImpressao e;
        e.aba = aba;
        e.item = item;
        e.mesIndex = indice;
        e.mesTexto = aba == Aba::LrfSimples ? itensBimestre().at(indice) : itensMes().at(indice);
        e.exercicio = QStringLiteral("2016");
        if (empresa > 0) {
            e.opcao = OpcaoEntidade::Entidade;
            e.empresa = QString::number(empresa);
        }
        ServicosDM servicos;
        const PreparacaoImpressao p = preparaImpressao(e, servicos);
        EXPECT_EQ(p.resultado, PreparacaoImpressao::Resultado::Pronto);
        if (resposta != ModalResult::None)
            m_prompter.queue(resposta);
        Host host(m_prompter);
        EXPECT_EQ(despacha(p.contexto, host), Despacho::Impresso);
        EXPECT_EQ(host.documents.size(), 1u);
        return host.documents.empty() ? platform::report::Document() : std::move(host.documents.front());
    }

    static QStringList texts(const platform::report::Document& d, const QString& element)
    {
        QStringList out;
        for (const auto& page : d.pages)
            for (const auto& band : page.bands)
                for (const auto& item : band.items)
                    if (const auto* t = std::get_if<platform::report::TextRun>(&item))
                        if (!t->text.isEmpty() && t->element == element)
                            out << t->text;
        return out;
    }

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

// The amount a cell shows, back in cents.
qint64 centavos(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(u'.');
    t.replace(u',', u'.');
    return qRound64(t.toDouble() * 100);
}

} // namespace

TEST_F(DemoBalancetes, JunesOrdinaryLinesAreItsMovement)
{
    const QString banco = QStringLiteral("111110100 - BANCOS CONTA MOVIMENTO");
    const auto d = print(Aba::Anexos, 1, 5, ModalResult::Yes);
    const auto linha = texts(d, QStringLiteral("NOME_CONTA")).indexOf(banco);
    ASSERT_GE(linha, 0);
    // Every line of June on the bank account is an ordinary entry (the
    // transfer of type 2 is January's): the bank's collections, payments and
    // transfers, and the entry of 10 June, are June's movement.
    qint64 debito = 0;
    qint64 credito = 0;
    {
        platform::db::Connection db(m_installation->databasePath(), testsupport::TestDatabase::password());
        auto q = db.query(QStringLiteral("SELECT SUM(DEBIT), SUM(CREDI) FROM CONDIA_TCE WHERE BALCO = '111110100' "
                                         "AND DATAE BETWEEN '2016-06-01' AND '2016-06-30'"));
        q.execute();
        ASSERT_TRUE(q.next());
        debito = q.value(0).value<platform::Currency>().cents();
        credito = q.value(1).value<platform::Currency>().cents();
    }
    EXPECT_GT(debito, 0);
    EXPECT_GE(credito, 30000);
    EXPECT_EQ(centavos(texts(d, QStringLiteral("DEBITOMES")).value(linha)), debito);
    EXPECT_EQ(centavos(texts(d, QStringLiteral("CREDITOMES")).value(linha)), credito);
    const qint64 anterior = centavos(texts(d, QStringLiteral("DEVANT")).value(linha));
    EXPECT_EQ(centavos(texts(d, QStringLiteral("DEVSAL")).value(linha)), anterior + debito - credito);
}

// As the README says: the closing balance of a month is the previous balance
// of the next, for every account of both trial balances, January to June,
// consolidated and for each entity. Annex II lists the accounts posted up to
// the month, so an account it no longer lists closed the month before at
// zero; annex III lists the accounts posted in the month, compared where both
// months list them.
TEST_F(DemoBalancetes, EachMonthOpensWithThePreviousMonthsClosingBalance)
{
    struct Saldos
    {
        qint64 abertura;
        qint64 fechamento;
    };
    // Each printed row (a band with the account's name, which may wrap) by
    // the account's name.
    const auto saldos = [](const platform::report::Document& d) {
        QHash<QString, Saldos> out;
        for (const auto& page : d.pages) {
            for (const auto& band : page.bands) {
                QHash<QString, QString> celula;
                for (const auto& item : band.items)
                    if (const auto* t = std::get_if<platform::report::TextRun>(&item))
                        celula[t->element] += (celula.contains(t->element) ? QStringLiteral(" ") : QString()) + t->text;
                if (!celula.contains(QStringLiteral("NOME_CONTA")))
                    continue;
                const auto v = [&celula](const char* e) { return centavos(celula.value(QString::fromLatin1(e))); };
                out.insert(celula.value(QStringLiteral("NOME_CONTA")).section(u' ', 0, 0),
                           {v("DEVANT") - v("CREANT"), v("DEVSAL") - v("CRESAL")});
            }
        }
        return out;
    };
    for (const int item : {1, 2}) {
        for (int empresa = 0; empresa <= 3; ++empresa) {
            QHash<QString, Saldos> anterior;
            int comparadas = 0;
            for (int mes = 1; mes <= 6; ++mes) {
                const QHash<QString, Saldos> atual = saldos(print(Aba::Anexos, item, mes - 1, ModalResult::Yes, empresa));
                if (mes > 1) {
                    for (auto c = atual.cbegin(); c != atual.cend(); ++c) {
                        if (item == 2 && !anterior.contains(c.key()))
                            continue;
                        ++comparadas;
                        EXPECT_EQ(c.value().abertura, anterior.value(c.key(), {0, 0}).fechamento)
                            << "annex item " << item << ", entity " << empresa << ", month " << mes << ": "
                            << c.key().toStdString();
                    }
                    if (item == 1) {
                        for (auto c = anterior.cbegin(); c != anterior.cend(); ++c) {
                            EXPECT_TRUE(atual.contains(c.key()) || c.value().fechamento == 0)
                                << "entity " << empresa << ", month " << mes << ": " << c.key().toStdString();
                        }
                    }
                }
                anterior = atual;
            }
            EXPECT_GT(comparadas, 0) << "annex item " << item << ", entity " << empresa;
        }
    }
}

TEST_F(DemoBalancetes, TheFiveOfJuneAndTheThirdBimesterPrint)
{
    const auto ii = print(Aba::Anexos, 1, 5, ModalResult::No);
    EXPECT_TRUE(texts(ii, QStringLiteral("NOME_CONTA"))
                    .join(u' ')
                    .contains(QStringLiteral("111110000 - CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL")));
    const auto iii = print(Aba::Anexos, 2, 5, ModalResult::Yes);
    EXPECT_FALSE(texts(iii, QStringLiteral("NOME_CONTA")).isEmpty());
    EXPECT_EQ(texts(iii, QStringLiteral("PpLabSistema")), QStringList{"do Sistema Orçamentário"});

    // Annex XII: the general totals are the level-1 rows and the deductions.
    const auto xii = print(Aba::Anexos, static_cast<int>(itensAba(Aba::Anexos).size()) - 1, 5);
    const QStringList codigos = texts(xii, QStringLiteral("CODRE"));
    const QStringList orcadas = texts(xii, QStringLiteral("ORC2"));
    qint64 soma = 0;
    for (qsizetype i = 0; i < codigos.size(); ++i)
        if (codigos[i].mid(1, 2) == u"00")
            soma += centavos(orcadas.value(i));
    EXPECT_TRUE(codigos.contains(QStringLiteral("90000.00.00.00")));
    EXPECT_EQ(centavos(texts(xii, QStringLiteral("ppLabOrc2")).value(0)), soma);
    EXPECT_GT(soma, 0);

    // The LRF sheets of the third bimester: the revenue's totals add its rows.
    const auto receita = print(Aba::LrfSimples, 0, 2);
    qint64 atual = 0;
    for (const QString& v : texts(receita, QStringLiteral("MES_ATUAL")))
        atual += centavos(v);
    EXPECT_EQ(centavos(texts(receita, QStringLiteral("TotalMES_ATUAL")).value(0)), atual);
    EXPECT_GT(atual, 0);
    const auto despesa = print(Aba::LrfSimples, 1, 2);
    EXPECT_FALSE(texts(despesa, QStringLiteral("CATEC")).isEmpty());
    EXPECT_EQ(texts(despesa, QStringLiteral("Periodo")).value(0), QStringLiteral("Bimestre/ANO: 3º BIMESTRE DE 2016"));
}

// Every item of "Balancetes Mensais" for June prints lines on the demo (the
// demo has no basic-education fund, whose statement prints its heading).
TEST_F(DemoBalancetes, TheMonthlyBalanceStatementsOfJunePrintTheirLines)
{
    const struct
    {
        int item;
        const char* elemento;
        ModalResult resposta;
    } casos[] = {
        {2, "N7", ModalResult::None},      {3, "CATEC", ModalResult::None},   {4, "NEMPG", ModalResult::None},
        {5, "NEMPG", ModalResult::No},     {6, "NEMPG", ModalResult::None},   {7, "DECRETO", ModalResult::None},
        {8, "N7", ModalResult::None},      {9, "EXTENSO", ModalResult::None}, {10, "NOME", ModalResult::None},
        {11, "NOME", ModalResult::None},   {12, "PpTitulo1", ModalResult::None},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        const auto d = print(Aba::Balancetes, c.item, 5, c.resposta);
        EXPECT_FALSE(texts(d, QString::fromLatin1(c.elemento)).isEmpty());
    }
    // The cash of every entity's cash accounts: the prefecture's treasury
    // 1.570,50 (1.500,00 in, 250,00 out and June's 320,50 in; July's deposit
    // is after the month) and 1.409,35 in its cash account, the chamber's
    // 15.720,48, the fund's 47.471,60 and 200,00 in its treasury.
    EXPECT_EQ(texts(print(Aba::Balancetes, 9, 5), QStringLiteral("EXTENSO")).join(u' ').left(11),
              QStringLiteral("R$66.371,93"));
    // June's decree: the annulment that pays for a supplement (its number
    // shown once), and a special credit.
    const auto viii = print(Aba::Balancetes, 7, 5);
    EXPECT_TRUE(texts(viii, QStringLiteral("DECRETO")).contains(QStringLiteral("061/2016")));
    EXPECT_TRUE(texts(viii, QStringLiteral("DECRETO")).contains(QStringLiteral("066/2016")));
}

// The budget analysis for June on the demo: the prefecture's journal with
// June's simulated results, every system closed by its total.
TEST_F(DemoBalancetes, TheBudgetAnalysisOfJunePrintsEverySystem)
{
    const auto analise = print(Aba::Balancetes, 13, 5);
    const QStringList contas = texts(analise, QStringLiteral("BALCO"));
    for (const char* c : {"1", "15", "153101", "16", "2", "24", "3", "31", "311201", "36", "39", "4", "46", "49"})
        EXPECT_TRUE(contas.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(texts(analise, QStringLiteral("RotuloTotal_ORDEM")).size(), 4);
}

// The projection (both answers), the expenditure by element and the
// availability by application code print their rows for June on the demo.
TEST_F(DemoBalancetes, TheOtherItemsOfJunePrintTheirRows)
{
    EXPECT_FALSE(texts(print(Aba::Balancetes, 14, 5, ModalResult::Yes), QStringLiteral("CATEC")).isEmpty());
    EXPECT_FALSE(texts(print(Aba::Balancetes, 14, 5, ModalResult::No), QStringLiteral("CODRE")).isEmpty());
    const auto elemento = print(Aba::Balancetes, 15, 5);
    EXPECT_EQ(texts(elemento, QStringLiteral("CodigoCODCATEGORIA")), (QStringList{"3", "4"}));
    EXPECT_FALSE(texts(elemento, QStringLiteral("CodigoCODCATEC")).isEmpty());
    // Codes with commitments and cash (the ordinary resources, under the
    // court's detail 000) and with cash only (the fund's basic-care block)
    // print; those with neither do not.
    const auto disponivel = print(Aba::Balancetes, 16, 5);
    EXPECT_EQ(texts(disponivel, QStringLiteral("CabecaVINGRUPO")), (QStringList{"000", "008"}));
    EXPECT_EQ(texts(disponivel, QStringLiteral("CabecaVINCODIGO")), (QStringList{"000", "001"}));
    EXPECT_FALSE(texts(disponivel, QStringLiteral("ContaBANCO")).isEmpty());
}

// The hub window itself, offscreen, prints the four items for June: each
// ticked in "Balancetes Mensais" and "Imprimir" pressed.
TEST_F(DemoBalancetes, TheHubWindowPrintsTheNewItemsOfJune)
{
    auto boxes = std::make_unique<platform::RecordingPrompter>();
    platform::RecordingPrompter* seen = boxes.get();
    platform::ui::ScopedMessageDialogHandler handler(std::move(boxes));
    std::vector<platform::report::Document> printed;
    auto hub = std::make_unique<TFrmAnexos>();
    hub->setAttribute(Qt::WA_DeleteOnClose, false);
    hub->setShowReport(
        [&printed](platform::report::Document d, const app::PrintSettings&) { printed.push_back(std::move(d)); });
    hub->show();
    QCoreApplication::processEvents();
    hub->PageGeral()->setCurrentIndex(static_cast<int>(Aba::Balancetes));
    const struct
    {
        int item;
        const char* elemento;
    } itens[] = {{13, "BALCO"}, {14, "CATEC"}, {15, "CodigoCODCATEC"}, {16, "CabecaVINCODIGO"}};
    for (const auto& i : itens) {
        SCOPED_TRACE(i.item);
        if (i.item == 14)
            seen->queue(ModalResult::Yes);
        hub->CheckAnexosClick(Aba::Balancetes, i.item);
        hub->EdtMes()->setCurrentIndex(5);
        const size_t antes = printed.size();
        hub->BtnImprimir()->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(printed.size(), antes + 1);
        EXPECT_FALSE(texts(printed.back(), QString::fromLatin1(i.elemento)).isEmpty());
    }
    // The projection's question was the one box.
    ASSERT_EQ(seen->count(), 1u);
    EXPECT_EQ(seen->last().caption, QStringLiteral("Escolha um Tipo"));
}
