// Extra-budget sheets without unit, without rubric or without any description,
// through both financial balance sheets (the monthly one and the one with its
// own parameters), consolidated and per entity: each sheet prints under its
// own description, or "FICHA" and its number where it has none, and receipts
// equal payments.
//
// The fixture, June 2016. The prefecture (1) transfers 185,00 to the chamber
// (2) from a sheet without unit that only its ledger account names; it also
// collects on a sheet with neither rubric, account nor ledger account, and
// pays from a sheet without unit whose extra-budget account has a blank
// description. The chamber receives the transfer on a sheet without rubric,
// and collects and pays back its withholdings on sheets without rubric and
// without unit that its extra-budget account names. Every movement is matched
// in the cash book, whose 1 January entries are the registered opening
// balances, so that both statements must balance:
//   prefecture: 1.000,00 opening, +5,00 in May, +30,00 − 185,00 − 12,00 in
//   June: 1.005,00 before June, 838,00 at its end;
//   chamber: 100,00 opening, +8,00 − 8,00 in May, +185,00 + 20,00 − 20,00 in
//   June: 100,00 before June, 285,00 at its end.
#include "StatementTestSupport.h"

#include "../app/ReportInstallation.h"
#include "app/BaseDados.h"
#include "platform/report/Layout.h"
#include "platform/report/MemoryTable.h"
#include "statements/BalancoFinanceiro.h"
#include "statements/monthly/Financeiro.h"
#include "statements/monthly/MensalComum.h"
#include "statements/monthly/Mensal_Anexo_I.h"

#include <cmath>

namespace fichasextra {

using namespace statements;
using platform::Currency;

Currency reais(qint64 v)
{
    return Currency::fromCents(v * 100);
}

// "CODIGO|NOME" of every printed row that has a code: the two texts that sit
// on one line of one page.
QStringList codigoENome(const platform::report::Document& d, const QString& codigo, const QString& nome)
{
    QStringList out;
    for (const auto& page : d.pages) {
        std::vector<const platform::report::TextRun*> codigos;
        std::vector<const platform::report::TextRun*> nomes;
        for (const auto& band : page.bands)
            for (const auto& item : band.items)
                if (const auto* t = std::get_if<platform::report::TextRun>(&item)) {
                    if (t->element == codigo && !t->text.isEmpty())
                        codigos.push_back(t);
                    else if (t->element == nome)
                        nomes.push_back(t);
                }
        for (const auto* c : codigos)
            for (const auto* n : nomes)
                if (std::abs(c->origin.y() - n->origin.y()) < 0.01)
                    out << c->text + u'|' + n->text;
    }
    return out;
}

class FichasExtraSemDescricao : public reporttest::Installation
{
protected:
    void SetUp() override
    {
        reporttest::Installation::SetUp();
        insertClient();
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA MUNICIPAL DE SANTA LUZIA', 'T')");
        sql("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CÂMARA MUNICIPAL DE SANTA LUZIA', 'F')");
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311100', 'Caixa')");
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370101', 'REPASSE FINANCEIRO CONCEDIDO')");
        sql("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('42370101', 'REPASSE FINANCEIRO RECEBIDO')");
        // The chamber's withholdings account; the prefecture has an account of
        // the same number with another description, and one with a blank one.
        sql("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO) VALUES (8, 2, 'CONSIGNAÇÕES DA CÂMARA')");
        sql("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO) VALUES (8, 1, 'CONSIGNAÇÕES DA PREFEITURA')");
        sql("INSERT INTO EXTRA (EXTRA, EMPRESA, DESCRICAO) VALUES (9, 1, '   ')");

        // Receipt sheets: none has a rubric.
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (204, 1, 'S')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (203, 2, 'S', '42370101')");
        sql("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (205, 2, 'S', 8)");
        receita(1, 204, {2016, 5, 15}, 5);
        receita(2, 204, {2016, 6, 10}, 30);
        receita(3, 203, {2016, 6, 20}, 185);
        receita(4, 205, {2016, 5, 20}, 8);
        receita(5, 205, {2016, 6, 22}, 20);

        // Payment sheets: none has a unit.
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (902, 1, 'S', '32370101')");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (903, 1, 'S', 9)");
        sql("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (904, 2, 'S', 8)");
        pagamento(1, 902, {2016, 6, 20}, 185);
        pagamento(2, 903, {2016, 6, 21}, 12);
        pagamento(3, 904, {2016, 5, 21}, 8);
        pagamento(4, 904, {2016, 6, 23}, 20);

        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, SALDOINICIAL) VALUES ('C1', 1, 'CAIXA', '311101', 1000)");
        sql("INSERT INTO DESCON (CONTA, EMPRESA, NOME, BALCO, SALDOINICIAL) VALUES ('C2', 2, 'CAIXA', '311102', 100)");
        caixa(1, "C1", {2016, 1, 1}, 1000, 0);
        caixa(2, "C1", {2016, 5, 15}, 5, 0);
        caixa(3, "C1", {2016, 6, 10}, 30, 0);
        caixa(4, "C1", {2016, 6, 20}, 0, 185);
        caixa(5, "C1", {2016, 6, 21}, 0, 12);
        caixa(6, "C2", {2016, 1, 1}, 100, 0);
        caixa(7, "C2", {2016, 5, 20}, 8, 0);
        caixa(8, "C2", {2016, 5, 21}, 0, 8);
        caixa(9, "C2", {2016, 6, 20}, 185, 0);
        caixa(10, "C2", {2016, 6, 22}, 20, 0);
        caixa(11, "C2", {2016, 6, 23}, 0, 20);
    }

    void receita(int nlanc, int ficha, const QDate& data, qint64 v)
    {
        sql(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, DTREC, DTLAN, VAREC) VALUES (?, ?, ?, ?, ?)"),
            {nlanc, ficha, data, data, QVariant::fromValue(reais(v))});
    }
    // A commitment paid whole by one installment on its own date.
    void pagamento(int pkemp, int ficha, const QDate& data, qint64 v)
    {
        sql(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) VALUES (?, ?, ?, ?, 'OR', ?)"),
            {pkemp, ficha, pkemp, data, QVariant::fromValue(reais(v))});
        sql(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALOR, VAPAG, DTPAG) VALUES (?, 1, ?, ?, ?)"),
            {pkemp, QVariant::fromValue(reais(v)), QVariant::fromValue(reais(v)), data});
    }
    void caixa(int ordcai, const char* conta, const QDate& data, qint64 credito, qint64 debito)
    {
        sql(QStringLiteral("INSERT INTO ORDCAI (ORDCAI, CONTA, DTLAN, CREDI, DEBIT) VALUES (?, ?, ?, ?, ?)"),
            {ordcai, QString::fromLatin1(conta), data, QVariant::fromValue(reais(credito)),
             QVariant::fromValue(reais(debito))});
    }

    // The balance sheet with its own parameters, laid out.
    platform::report::Document interativo(std::optional<int> empresa)
    {
        ImpressaoFinanceiro impressao;
        impressao.pedido.mes = 6;
        impressao.pedido.ano = 2016;
        impressao.pedido.empresa = empresa;
        impressao.balancete = montaFinanceiro(app::DM->provider(), impressao.pedido);
        impressao.tit = QStringLiteral("CONSOLIDADO");
        impressao.Tit2 = QStringLiteral("BALANCETE FINANCEIRO DE  JUNHO DE 2016");
        const auto receita = impressao.balancete.receita.fonte();
        const auto despesa = impressao.balancete.despesa.fonte();
        return statementstest::layoutWithFrame([&](platform::report::Report& report, const FontesMoldura& fontes) {
            layoutFinanceiro(report, impressao, statementstest::contextoMes(6),
                             FontesFinanceiro{fontes.cabecalho, fontes.assinatura, nullptr}, *receita, *despesa);
        });
    }

    // The monthly balance sheet, laid out.
    platform::report::Document mensal(std::optional<int> empresa)
    {
        const ContextoImpressao c =
            statementstest::contextoEntidade(6, empresa ? QString::number(*empresa) : QString());
        const BalanceteMensal b = montaBalanceteMensal(app::DM->provider(), c);
        const auto receita = b.receita.fonte();
        const auto despesa = b.despesa.fonte();
        return statementstest::layoutWithFrame([&](platform::report::Report& report, const FontesMoldura& fontes) {
            layoutMensalAnexoI(report, c, fontes, *receita, *despesa);
        });
    }
};

TEST_F(FichasExtraSemDescricao, BothBalanceSheetsNameEverySheetAndBalance)
{
    const struct
    {
        const char* escopo;
        std::optional<int> empresa;
        QStringList recebimentos; // the extra-budget receipt sheets, in print order
        QStringList pagamentos;   // the extra-budget payment sheets, in print order
        // Receipts = payments: the interactive sheet's month and year columns,
        // the monthly sheet's total.
        const char* mes;
        const char* ano;
        const char* mensal;
    } casos[] = {
        {"consolidated",
         {},
         {"204|FICHA 204", "205|CONSIGNAÇÕES DA CÂMARA", "203|REPASSE FINANCEIRO RECEBIDO"},
         {"903|FICHA 903", "904|CONSIGNAÇÕES DA CÂMARA", "902|REPASSE FINANCEIRO CONCEDIDO"},
         // June's 235,00 received and 1.105,00 before it; 217,00 paid and
         // 1.123,00 at its end.
         "1.340,00",
         // 248,00 received in the year and 1.100,00 of opening; 225,00 paid
         // and 1.123,00 at the end.
         "1.348,00",
         "1.348,00"},
        {"prefecture", 1, {"204|FICHA 204"}, {"903|FICHA 903", "902|REPASSE FINANCEIRO CONCEDIDO"}, "1.035,00",
         "1.035,00", "1.035,00"},
        {"chamber",
         2,
         {"205|CONSIGNAÇÕES DA CÂMARA", "203|REPASSE FINANCEIRO RECEBIDO"},
         {"904|CONSIGNAÇÕES DA CÂMARA"},
         "305,00",
         "313,00",
         "313,00"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.escopo);
        const platform::report::Document d = interativo(caso.empresa);
        EXPECT_LINES_EQ(codigoENome(d, QStringLiteral("CODIGORec"), QStringLiteral("NOMERec")), caso.recebimentos);
        EXPECT_LINES_EQ(codigoENome(d, QStringLiteral("CODIGODes"), QStringLiteral("NOMEDes")), caso.pagamentos);
        EXPECT_LINES_EQ(statementstest::texts(d, QStringLiteral("TotalMESRec")), QStringList{caso.mes});
        EXPECT_LINES_EQ(statementstest::texts(d, QStringLiteral("TotalMESDes")), QStringList{caso.mes});
        EXPECT_LINES_EQ(statementstest::texts(d, QStringLiteral("TotalTOTALRec")), QStringList{caso.ano});
        EXPECT_LINES_EQ(statementstest::texts(d, QStringLiteral("TotalTOTALDes")), QStringList{caso.ano});

        // The monthly sheet lists its sheets by number, the deposits under
        // their heading; its opening block is the 1 January entries.
        const platform::report::Document m = mensal(caso.empresa);
        QStringList recebimentos = caso.recebimentos;
        QStringList pagamentos = caso.pagamentos;
        recebimentos.sort();
        pagamentos.sort();
        EXPECT_LINES_EQ(codigoENome(m, QStringLiteral("CODIGO"), QStringLiteral("NOME")), recebimentos + pagamentos);
        EXPECT_LINES_EQ(statementstest::texts(m, QStringLiteral("TotalSecao")),
                        (QStringList{caso.mensal, caso.mensal}));
    }
}

} // namespace fichasextra
