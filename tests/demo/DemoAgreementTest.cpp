// The demo agrees with itself: what the cash book moves in an account the
// journal moves in it too, last December's CTB file keys the accounts as this
// year's database does before and after a run, every account opens the year
// with what its cash book opens it with, and at every scale each entity's
// financial balance sheets balance.
#include "app/BaseDados.h"
#include "configuration/VerificacaoContas.h"
#include "db/TestDatabase.h"
#include "db/TestInstallation.h"
#include "demo/DemoData.h"
#include "demo/DemoEntidades.h"
#include "demo/DemoExercicioAnterior.h"
#include "generation/FazAjustes.h"
#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/text/Currency.h"
#include "statements/ContextoImpressao.h"
#include "statements/Leitura.h"
#include "statements/monthly/Financeiro.h"
#include "statements/monthly/Mensal_Anexo_I.h"

#include <QFileInfo>
#include <QTextStream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tuple>

using platform::Currency;
using testsupport::TestDatabase;

namespace {

// Per entity, account and month of January to June: the bank movement of the
// journal's lines that name the account (debits less credits) and of the cash
// book (money in less money out), for the accounts the journal keeps or for
// every account the cash book moves.
using BankKey = std::tuple<int, QString, int>;
struct BankMovement
{
    Currency journal;
    Currency cashBook;
};

enum class KeptAccounts
{
    Journals,
    CashBooks
};

std::map<BankKey, BankMovement> bankMovements(platform::db::Connection& c, const QList<int>& entities,
                                              KeptAccounts kept)
{
    std::map<BankKey, BankMovement> out;
    auto journal = c.query(QStringLiteral(
        "SELECT UG, CONTA, EXTRACT(MONTH FROM DATAE), SUM(COALESCE(DEBIT, 0) - COALESCE(CREDI, 0)) FROM CONDIA_TCE "
        "WHERE CONTA IS NOT NULL AND DATAE BETWEEN '2016-01-01' AND '2016-06-30' GROUP BY 1, 2, 3"));
    journal.execute();
    while (journal.next())
        if (entities.contains(journal.value(0).toInt()))
            out[{journal.value(0).toInt(), journal.value(1).toString().trimmed(), journal.value(2).toInt()}].journal =
                journal.value(3).value<Currency>();
    journal.close();
    auto cash = c.query(QStringLiteral(
        "SELECT C.EMPRESA, O.CONTA, EXTRACT(MONTH FROM O.DTLAN), SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
        "FROM ORDCAI O JOIN DESCON C ON C.CONTA = O.CONTA WHERE (? = 0 OR EXISTS (SELECT 1 FROM CONDIA_TCE J "
        "WHERE J.CONTA = O.CONTA)) AND O.DTLAN BETWEEN '2016-01-01' AND '2016-06-30' GROUP BY 1, 2, 3"));
    cash.execute({kept == KeptAccounts::Journals ? 1 : 0});
    while (cash.next())
        if (entities.contains(cash.value(0).toInt()))
            out[{cash.value(0).toInt(), cash.value(1).toString().trimmed(), cash.value(2).toInt()}].cashBook =
                cash.value(3).value<Currency>();
    cash.close();
    return out;
}

void expectJournalAgreesWithCashBook(platform::db::Connection& c, const QList<int>& entities,
                                     KeptAccounts kept = KeptAccounts::Journals)
{
    const std::map<BankKey, BankMovement> movements = bankMovements(c, entities, kept);
    EXPECT_FALSE(movements.empty());
    for (const auto& [key, m] : movements)
        EXPECT_EQ(m.journal.format(2, true).toStdString(), m.cashBook.format(2, true).toStdString())
            << "entity " << std::get<0>(key) << ", account " << std::get<1>(key).toStdString() << ", month "
            << std::get<2>(key);
}

Currency amountOf(platform::db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    auto q = c.query(sql);
    q.execute(values);
    return q.next() && !q.isNull(0) ? q.value(0).value<Currency>() : Currency();
}

int countOf(platform::db::Connection& c, const QString& sql, const QVariantList& values = {})
{
    auto q = c.query(sql);
    q.execute(values);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

namespace {

// The year's opening in the cash book is its movements of 1 January (money in
// less money out). Every account's registered opening balance is its own, and
// every source detail's is the one of the movements booked to that detail.
void expectOpeningBalancesAreTheCashBooks(platform::db::Connection& c)
{
    const struct
    {
        const char* what;
        const char* sql;
    } registers[] = {
        {"account",
         "SELECT C.EMPRESA, C.CONTA, C.SALDOINICIAL, (SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) "
         "FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.DTLAN <= '2016-01-01') FROM DESCON C ORDER BY 1, 2"},
        {"source detail",
         "SELECT C.EMPRESA, C.CONTA || ' / ' || D.CONTAD, D.SALDOINICIAL, (SELECT SUM(COALESCE(O.CREDI, 0) - "
         "COALESCE(O.DEBIT, 0)) FROM ORDCAI O WHERE O.CONTAD = D.CONTAD AND O.DTLAN <= '2016-01-01') "
         "FROM DESCON_DETALHE D JOIN DESCON C ON C.CONTA = D.CONTA ORDER BY 1, 2"},
    };
    for (const auto& r : registers) {
        int opened = 0;
        auto q = c.query(QString::fromLatin1(r.sql));
        q.execute();
        while (q.next()) {
            const Currency registered = q.isNull(2) ? Currency() : q.value(2).value<Currency>();
            const Currency cashBook = q.isNull(3) ? Currency() : q.value(3).value<Currency>();
            if (!cashBook.isZero())
                ++opened;
            EXPECT_EQ(registered.format(2, true).toStdString(), cashBook.format(2, true).toStdString())
                << r.what << " " << q.value(1).toString().trimmed().toStdString() << " of entity "
                << q.value(0).toInt();
        }
        EXPECT_GT(opened, 0) << "no " << r.what << " opens the year with money";
    }
}

std::pair<Currency, Currency> columnSums(const statements::TabelaBalanco& side)
{
    Currency month;
    Currency year;
    for (const statements::LinhaBalanco& l : side.linhas()) {
        month += l.MES.value_or(Currency());
        year += l.TOTAL.value_or(Currency());
    }
    return {month, year};
}

// The interactive financial balance sheet of months 1 to 6: receipts equal
// payments in the month's column and in the year's, consolidated (entity 0)
// and for each entity.
void expectInteractiveBalanceSheetBalances(app::TDM& dm, int entities)
{
    for (int mes = 1; mes <= 6; ++mes)
        for (int empresa = 0; empresa <= entities; ++empresa) {
            statements::PedidoFinanceiro p;
            p.mes = mes;
            p.ano = 2016;
            if (empresa > 0)
                p.empresa = empresa;
            const statements::BalanceteFinanceiro f =
                statements::emLeitura(dm, [&] { return statements::montaFinanceiro(dm.provider(), p); });
            const auto [receiptsMonth, receiptsYear] = columnSums(f.receita);
            const auto [paymentsMonth, paymentsYear] = columnSums(f.despesa);
            EXPECT_EQ(receiptsMonth.format(2, true).toStdString(), paymentsMonth.format(2, true).toStdString())
                << "month column, month " << mes << ", entity " << empresa;
            EXPECT_EQ(receiptsYear.format(2, true).toStdString(), paymentsYear.format(2, true).toStdString())
                << "year column, month " << mes << ", entity " << empresa;
        }
}

} // namespace

// The prefecture pays the chamber's monthly transfer from its current account
// and the chamber receives it in its own: both journals post it, so in both
// entities every account the journal keeps moves as in the cash book, month
// by month, the FUNDEB deductions of the prefecture's revenue included.
TEST(DemoAgreement, ThePrefecturesAndTheChambersJournalMoveTheirAccountsAsTheCashBook)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {2016, 1});
    auto& c = db.connection();
    expectJournalAgreesWithCashBook(c, {1, 2});

    // What the prefecture grants each month is what the chamber receives, six
    // transfers, June's the 185.000,00 of the statements.
    const QString granted = QStringLiteral("SELECT SUM(DEBIT) FROM CONDIA_TCE WHERE UG = 1 AND BALCO = '351120100' "
                                           "AND EXTRACT(MONTH FROM DATAE) = ?");
    const QString received = QStringLiteral("SELECT SUM(CREDI) FROM CONDIA_TCE WHERE UG = 2 AND BALCO = '451120100' "
                                            "AND EXTRACT(MONTH FROM DATAE) = ?");
    for (int month = 1; month <= 6; ++month) {
        EXPECT_FALSE(amountOf(c, granted, {month}).isZero()) << month;
        EXPECT_EQ(amountOf(c, granted, {month}).format(2, true).toStdString(),
                  amountOf(c, received, {month}).format(2, true).toStdString())
            << month;
    }
    EXPECT_EQ(amountOf(c, granted, {6}).format(2, true).toStdString(), "185.000,00");
    // Each payment names the order that pays it, which the journal file keys.
    EXPECT_EQ(countOf(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE J JOIN RATEIO_PAGAMENTO A ON A.ORDPGSEQ = "
                                    "J.ORDPGSEQ AND A.CONTA = J.CONTA AND A.DTLAN = J.DATAE AND A.VALOR = J.CREDI "
                                    "WHERE J.UG = 1 AND J.BALCO = '111110100' AND A.ORDPG IN (SELECT O.ORDPG "
                                    "FROM ORDPAG O JOIN SUBORD S ON S.ORDPG = O.ORDPG JOIN DESPES D ON D.PKEMP = "
                                    "S.PKEMP JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.BALCO = '32370101')")),
              6);
}

// Every entity's journal moves every bank and cash account as its cash book
// does, month by month: the payments of the ordinary orders, the collections
// and annulments, the fund's June and closed agreement account, the
// collection, special, in-transit and treasury cash accounts, and the year's
// opening balances. Each payment names its order and each collection without
// a credit order, and each annulment, its revenue entry, which the journal
// file keys.
TEST(DemoAgreement, EveryEntitysJournalMovesEveryCashAccountAsTheCashBook)
{
    TestDatabase db;
    demo::fillDatabase(db.connection(), {2016, 1});
    auto& c = db.connection();
    expectJournalAgreesWithCashBook(c, {1, 2, 3}, KeptAccounts::CashBooks);
    EXPECT_EQ(countOf(c, QStringLiteral(
                             "SELECT COUNT(*) FROM RATEIO_PAGAMENTO A WHERE A.CONTAD IS NOT NULL AND A.VALOR <> 0 "
                             "AND COALESCE(A.CHEQN, '') <> 'DESCONTO' AND A.DTLAN <= '2016-06-30' AND NOT EXISTS "
                             "(SELECT 1 FROM CONDIA_TCE J WHERE J.ORDPGSEQ = A.ORDPG AND J.CONTA = A.CONTA "
                             "AND J.DATAE = A.DTLAN)")),
              0);
    EXPECT_EQ(countOf(c, QStringLiteral(
                             "SELECT COUNT(*) FROM RECEIT R JOIN DESCON_DETALHE D ON D.CONTAD = R.CONTAD "
                             "WHERE R.VAREC <> 0 AND (R.ORDCRE IS NULL OR R.VAREC < 0) AND R.DTLAN <= '2016-06-30' "
                             "AND NOT EXISTS (SELECT 1 FROM "
                             "CONDIA_TCE J WHERE J.RECEIT = R.NLANC AND J.CONTA = D.CONTA AND J.DATAE = R.DTLAN)")),
              0);
}

// Last December's CTB file and this year's accounts, in "Verificar Contas":
// every record of the file pairs with the prefecture's account it stated, and
// every account with its record, on the database as the demo makes it and
// again once a June run has filled the court's bank fields it fills.
TEST(DemoAgreement, LastDecembersFilePairsEveryAccountBeforeAndAfterARun)
{
    testsupport::TestInstallation at;
    {
        platform::db::Connection db(at.databasePath(), TestDatabase::password());
        demo::fillDatabase(db, {2016, 1});
    }
    QString report;
    QTextStream out(&report);
    demo::prepareExercicioAnterior(at.databasePath(), at.previousDatabasePath(), TestDatabase::password(), out);
    const auto file = configuration::arquivoCtbDezembro(QFileInfo(at.previousDatabasePath()).absolutePath(), 2016);
    ASSERT_TRUE(file.has_value());
    platform::db::Connection c(at.databasePath(), TestDatabase::password());

    const auto pairs = [&](const char* when) {
        platform::ClientDataSet table(QStringLiteral("CdsTemp1"));
        configuration::verificarContasCorrentes(table, c, 1, file);
        QStringList accounts;
        for (table.first(); !table.eof(); table.next()) {
            const QString account = table.fieldByName(QStringLiteral("CONTA")).asString().trimmed();
            accounts.append(account);
            EXPECT_FALSE(table.fieldByName(QStringLiteral("BANCO1")).asString().isEmpty())
                << when << ": account " << account.toStdString() << " has no record in the file";
            EXPECT_FALSE(account.isEmpty())
                << when << ": the record of " << table.fieldByName(QStringLiteral("CONTACORRENTE1")).asString().toStdString()
                << "-" << table.fieldByName(QStringLiteral("DV1")).asString().toStdString() << " pairs with no account";
        }
        return accounts;
    };
    const QStringList before = pairs("before the run");
    EXPECT_TRUE(before.contains(QStringLiteral("58.213-X")));
    EXPECT_TRUE(before.contains(QStringLiteral("ARR-1")));

    generation::CorrectionScope june;
    june.entidade = QStringLiteral("1");
    june.exercicio = QStringLiteral("2016");
    june.mes = QStringLiteral("06");
    june.inicio = QDate(2016, 6, 1);
    june.fim = QDate(2016, 6, 30);
    generation::FazAjustes(c, june);
    EXPECT_EQ(pairs("after the run"), before);
}

namespace {

// A demo of a larger municipality in an installation, with the data module on it.
class DemoAgreementAtScale : public ::testing::Test
{
protected:
    virtual int scale() const { return 2; }

    void SetUp() override
    {
        m_installation = std::make_unique<testsupport::TestInstallation>();
        {
            platform::db::Connection db(m_installation->databasePath(), TestDatabase::password());
            demo::fillDatabase(db, {2016, scale()});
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

    std::unique_ptr<testsupport::TestInstallation> m_installation;
    platform::RecordingPrompter m_prompter;
    std::unique_ptr<app::TDM> m_dm;
};

// The small town's demo, in an installation with the data module on it.
class DemoAgreementSmallTown : public DemoAgreementAtScale
{
protected:
    int scale() const override { return 1; }
};

} // namespace

// Every account and source detail of the small town opens the year with what
// the cash book opens it with, so the financial balance sheet's year column,
// which starts from the registered openings, balances as its month column does.
TEST_F(DemoAgreementSmallTown, OpeningBalancesAreTheCashBooksAndTheYearColumnBalances)
{
    platform::db::Connection c(m_installation->databasePath(), TestDatabase::password());
    expectOpeningBalancesAreTheCashBooks(c);
    expectInteractiveBalanceSheetBalances(*m_dm, 3);
}

// Every entity of the larger municipality that collects or pays keeps a bank
// account of the chart's cash headings, whose cash book and journal move
// alike, and collects and pays after the day of last year's balances; the
// monthly financial balance sheet balances in every month, for each entity
// and for all together.
TEST_F(DemoAgreementAtScale, EveryEntityHasItsCashAndEveryBalanceSheetBalances)
{
    platform::db::Connection c(m_installation->databasePath(), TestDatabase::password());
    const QString moves = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM RECEIT R JOIN RECDIS D ON D.FICHA = R.FICHA WHERE D.EMPRESA = ?) + "
        "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE EMPRESA = ?) FROM RDB$DATABASE");
    const QString cash = QStringLiteral(
        "SELECT COUNT(*) FROM DESCON C WHERE C.EMPRESA = ? AND (C.BALCO LIKE '311%' OR C.BALCO LIKE '312%') "
        "AND EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = C.CONTA)");
    for (int entity = 1; entity <= demo::kEscalaEntities; ++entity) {
        ASSERT_GT(countOf(c, moves, {entity, entity}), 0) << entity;
        EXPECT_GT(countOf(c, cash, {entity}), 0) << entity;
    }
    expectJournalAgreesWithCashBook(c, {4, 5, 6, 7, 8, 9, 10});
    expectJournalAgreesWithCashBook(c, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, KeptAccounts::CashBooks);
    // 1 January holds only last year's balances: no collection or payment falls on it.
    EXPECT_EQ(countOf(c, QStringLiteral("SELECT (SELECT COUNT(*) FROM RECEIT WHERE DTLAN = '2016-01-01') + "
                                        "(SELECT COUNT(*) FROM RATEIO_PAGAMENTO WHERE DTLAN = '2016-01-01') "
                                        "FROM RDB$DATABASE")),
              0);

    for (int mes = 1; mes <= 6; ++mes) {
        for (int empresa = 0; empresa <= demo::kEscalaEntities; ++empresa) {
            statements::ContextoImpressao ctx;
            ctx.exercicio = QStringLiteral("2016");
            ctx.mesIndex = mes - 1;
            ctx.EdtMes = statements::itensMes().at(mes - 1);
            ctx.CodEMP = QString::number(empresa);
            if (empresa > 0)
                ctx.RgEntidade = statements::OpcaoEntidade::Entidade;
            const statements::BalanceteMensal b = statements::montaBalanceteMensal(app::DM->provider(), ctx);
            EXPECT_EQ(b.receita.somaTotal().format(2, true).toStdString(),
                      b.despesa.somaTotal().format(2, true).toStdString())
                << "month " << mes << ", entity " << empresa;
        }
    }
}

// The same at scale, over the ten entities.
TEST_F(DemoAgreementAtScale, OpeningBalancesAreTheCashBooksAndTheYearColumnBalances)
{
    platform::db::Connection c(m_installation->databasePath(), TestDatabase::password());
    expectOpeningBalancesAreTheCashBooks(c);
    expectInteractiveBalanceSheetBalances(*m_dm, demo::kEscalaEntities);
}
