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
#include "statements/Condicoes.h"
#include "statements/ContextoImpressao.h"
#include "statements/Leitura.h"
#include "statements/annexes/BalanceteVerificacao.h"
#include "statements/monthly/Disponibilidade.h"
#include "statements/monthly/Financeiro.h"
#include "statements/monthly/Mensal_Anexo_I.h"
#include "statements/monthly/Mensal_Termo.h"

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

// The hub's choice of June for one entity (0: all of them together).
statements::ContextoImpressao june(int empresa)
{
    statements::ContextoImpressao ctx;
    ctx.exercicio = QStringLiteral("2016");
    ctx.mesIndex = 5;
    ctx.EdtMes = statements::itensMes().at(5);
    ctx.MesATU = ctx.EdtMes.left(2);
    ctx.dataIni = QDate(2016, 6, 1);
    ctx.dataFim = QDate(2016, 6, 30);
    ctx.DataIni = ctx.dataIni.toString(QStringLiteral("dd.MM.yyyy"));
    ctx.DataFim = ctx.dataFim.toString(QStringLiteral("dd.MM.yyyy"));
    ctx.CodEMP = QString::number(empresa);
    if (empresa > 0) {
        ctx.RgEntidade = statements::OpcaoEntidade::Entidade;
        ctx.EdtEmpresa = ctx.CodEMP;
    }
    return ctx;
}

// The closing cash of a balance sheet's payments: its block of balances
// carried to the next month, in the month's column and in the year's.
std::pair<Currency, Currency> closingCash(const statements::TabelaBalanco& despesa)
{
    Currency month;
    Currency year;
    for (const statements::LinhaBalanco& l : despesa.linhas())
        if (l.GRUPO == u"SALDOS PARA O MÊS SEGUINTE") {
            month += l.MES.value_or(Currency());
            year += l.TOTAL.value_or(Currency());
        }
    return {month, year};
}

// What every statement of June states as the cash of an entity (0: of all):
// both financial balance sheets (the monthly's closing block; the
// interactive's closing block in both columns and its year column's opening),
// the financial trial balance (the closing debit of "111110000", cash and
// cash equivalents), the availability statement (its link codes' and its
// accounts' cash) and the cash verification term.
struct StatedCash
{
    Currency monthlySheet;
    Currency interactiveMonth;
    Currency interactiveYear;
    Currency interactiveOpening;
    Currency trialBalance;
    Currency availabilityCodes;
    Currency availabilityAccounts;
    std::optional<Currency> term;
};

StatedCash statedCash(app::TDM& dm, int empresa)
{
    return statements::emLeitura(dm, [&] {
        StatedCash s;
        const statements::ContextoImpressao ctx = june(empresa);
        s.monthlySheet = closingCash(statements::montaBalanceteMensal(dm.provider(), ctx).despesa).first;

        statements::PedidoFinanceiro p;
        p.mes = 6;
        p.ano = 2016;
        if (empresa > 0)
            p.empresa = empresa;
        const statements::BalanceteFinanceiro f = statements::montaFinanceiro(dm.provider(), p);
        std::tie(s.interactiveMonth, s.interactiveYear) = closingCash(f.despesa);
        for (const statements::LinhaBalanco& l : f.receita.linhas())
            if (l.GRUPO == u"SALDO ANTERIOR")
                s.interactiveOpening += l.TOTAL.value_or(Currency());

        platform::RecordingPrompter prompter;
        const auto entidade = statements::condicaoEntidadeAnexo(ctx, QStringLiteral(" and coalesce(C.UG, 0)"),
                                                                prompter);
        platform::ClientDataSet somas(QStringLiteral("CdsSomas"));
        somas.setProvider(&dm.provider());
        statements::consultaSomasBalancete(statements::SistemaContas::Financeiro, statements::TipoBalancete::Sintetico,
                                           ctx, entidade.value_or(statements::Condicao()))
            .abre(somas);
        QHash<QString, statements::SomasConta> porConta;
        for (somas.first(); !somas.eof(); somas.next())
            porConta.insert(somas.fieldByName(QStringLiteral("CHAVE")).asString().trimmed(),
                            {somas.fieldByName(QStringLiteral("ANT_D")).asCurrency(),
                             somas.fieldByName(QStringLiteral("ANT_C")).asCurrency(),
                             somas.fieldByName(QStringLiteral("MES_D")).asCurrency(),
                             somas.fieldByName(QStringLiteral("MES_C")).asCurrency()});
        const auto linhas = statements::calculaBalancete(
            statements::TipoBalancete::Sintetico,
            {{QStringLiteral("1"), QStringLiteral("111110000"), QStringLiteral("111110000"), QStringLiteral("D"),
              QStringLiteral("S")}},
            porConta);
        if (!linhas.empty())
            s.trialBalance = linhas.front().devSal;

        const statements::Disponibilidade d = statements::montaDisponibilidade(dm.provider(), ctx);
        for (const statements::LinhaDisponibilidade& l : d.codigos)
            s.availabilityCodes += l.SALDO;
        for (const statements::ContaDisponivel& c : d.contas)
            s.availabilityAccounts += c.SALDO;

        platform::ClientDataSet termo(QStringLiteral("CdsRelatorio"));
        termo.setProvider(&dm.provider());
        statements::consultaTermo(ctx).abre(termo);
        termo.first();
        if (!termo.eof() && !termo.fieldByName(QStringLiteral("SALDO")).isNull())
            s.term = termo.fieldByName(QStringLiteral("SALDO")).asCurrency();
        return s;
    });
}

// June's cash of an entity (0: of all) as its accounts hold it: the cash book
// up to 30 June of every account, of the cash accounts (class 3), and the
// accounts' registered openings.
struct HeldCash
{
    Currency all;
    Currency cash;
    Currency openings;
};

HeldCash heldCash(platform::db::Connection& c, int empresa)
{
    HeldCash h;
    h.all = amountOf(c, QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                                       "JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN <= '2016-06-30' "
                                       "AND (? = 0 OR C.EMPRESA = ?)"),
                     {empresa, empresa});
    h.cash = amountOf(c, QStringLiteral("SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O "
                                        "JOIN DESCON C ON C.CONTA = O.CONTA WHERE O.DTLAN <= '2016-06-30' "
                                        "AND C.CLASSPI = '3' AND (? = 0 OR C.EMPRESA = ?)"),
                      {empresa, empresa});
    h.openings = amountOf(c, QStringLiteral("SELECT SUM(SALDOINICIAL) FROM DESCON WHERE (? = 0 OR EMPRESA = ?)"),
                          {empresa, empresa});
    return h;
}

std::string money(const Currency& c)
{
    return c.format(2, true).toStdString();
}

// For each entity and for all together, June's statements state the cash the
// accounts hold: both balance sheets' closing blocks, the trial balance and
// the availability statement the same, the interactive sheet's year column
// opening with the registered openings, and the cash verification term the
// cash accounts' own, in figures and in words.
void expectEveryStatementStatesTheSameCash(app::TDM& dm, platform::db::Connection& c, int entities)
{
    for (int empresa = 0; empresa <= entities; ++empresa) {
        SCOPED_TRACE("entity " + std::to_string(empresa));
        const HeldCash held = heldCash(c, empresa);
        const StatedCash stated = statedCash(dm, empresa);
        EXPECT_FALSE(held.all.isZero());
        EXPECT_EQ(money(stated.trialBalance), money(held.all));
        EXPECT_EQ(money(stated.monthlySheet), money(held.all));
        EXPECT_EQ(money(stated.interactiveMonth), money(held.all));
        EXPECT_EQ(money(stated.interactiveYear), money(held.all));
        EXPECT_EQ(money(stated.availabilityCodes), money(held.all));
        EXPECT_EQ(money(stated.availabilityAccounts), money(held.all));
        EXPECT_EQ(money(stated.interactiveOpening), money(held.openings));
        EXPECT_EQ(money(stated.term.value_or(Currency())), money(held.cash));
        EXPECT_EQ(statements::extensoTermo(stated.term).toStdString(),
                  statements::extensoTermo(held.cash).toStdString());
    }
}

// Every account the journal posts is in the court chart under a level-5
// account of the chart that has a title, as the synthetic trial balances list it.
void expectEveryJournalAccountHasItsLevelFive(platform::db::Connection& c)
{
    auto q = c.query(QStringLiteral(
        "SELECT DISTINCT J.BALCO FROM CONDIA_TCE J WHERE J.BALCO IS NOT NULL AND NOT EXISTS (SELECT 1 "
        "FROM CONPLA_TCE P JOIN CONPLA_TCE S ON S.BALCO = P.N5 WHERE P.BALCO = J.BALCO "
        "AND TRIM(COALESCE(S.TITCO, '')) <> '') ORDER BY 1"));
    q.execute();
    QStringList missing;
    while (q.next())
        missing << q.value(0).toString().trimmed();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    EXPECT_GT(countOf(c, QStringLiteral("SELECT COUNT(DISTINCT BALCO) FROM CONDIA_TCE")), 10);
}

// No liability (the court chart's "21" and "22", of credit nature) of any
// entity closes a month of January to June with a debit balance.
void expectNoLiabilityWithADebitBalance(platform::db::Connection& c)
{
    auto q = c.query(QStringLiteral(
        "SELECT J.UG, J.BALCO, CASE WHEN J.DATAE < '2016-01-01' THEN 0 ELSE EXTRACT(MONTH FROM J.DATAE) END, "
        "SUM(COALESCE(J.CREDI, 0) - COALESCE(J.DEBIT, 0)) FROM CONDIA_TCE J "
        "WHERE (J.BALCO STARTING WITH '21' OR J.BALCO STARTING WITH '22') AND J.DATAE <= '2016-06-30' "
        "AND J.IE < 30 GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"));
    q.execute();
    std::map<std::pair<int, QString>, std::map<int, Currency>> moved;
    while (q.next())
        moved[{q.value(0).toInt(), q.value(1).toString().trimmed()}][q.value(2).toInt()] = q.value(3).value<Currency>();
    EXPECT_FALSE(moved.empty());
    for (const auto& [account, months] : moved) {
        Currency balance;
        for (int month = 0; month <= 6; ++month) {
            const auto it = months.find(month);
            if (it != months.end())
                balance += it->second;
            if (month > 0) {
                EXPECT_GE(balance.cents(), 0) << "entity " << account.first << ", account "
                                              << account.second.toStdString() << ", month " << month << ": "
                                              << money(balance);
            }
        }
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

// The small town's cash accounts have their ledger account under the cash
// heading, so June's statements state the same cash for each entity and for
// all together; its journal's accounts roll up to level-5 accounts of the
// chart, and the suppliers' liability is owed at the settlement before the
// payment takes it back, so no liability reads as a debit.
TEST_F(DemoAgreementSmallTown, EveryStatementStatesTheSameCashAndTheJournalKeepsItsChart)
{
    platform::db::Connection c(m_installation->databasePath(), TestDatabase::password());
    EXPECT_FALSE(heldCash(c, 3).cash.isZero());
    expectEveryStatementStatesTheSameCash(*m_dm, c, 3);
    expectEveryJournalAccountHasItsLevelFive(c);
    expectNoLiabilityWithADebitBalance(c);
}

// The same over the ten entities of the larger municipality.
TEST_F(DemoAgreementAtScale, EveryStatementStatesTheSameCashAndTheJournalKeepsItsChart)
{
    platform::db::Connection c(m_installation->databasePath(), TestDatabase::password());
    expectEveryStatementStatesTheSameCash(*m_dm, c, demo::kEscalaEntities);
    expectEveryJournalAccountHasItsLevelFive(c);
    expectNoLiabilityWithADebitBalance(c);
}
