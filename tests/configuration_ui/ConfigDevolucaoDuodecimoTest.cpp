/*
 * Tests the window that links a duodecimo devolution (a TRANSFENTIDADE row) to the payment or
 * receipt it undoes. The fixture seeds one devolution of -1000 dated 2016-03-15 from account 111
 * to account 222. It also seeds three payments and one receipt, each linked to an extra-budget
 * record through sheet 40. Each test opens a search from the window and calls Transferir on the
 * chosen row; the window refuses a payment smaller than the devolution and a receipt into another
 * account. A save writes the chosen link back to TRANSFENTIDADE.
 */
#include "RegistryFixture.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UConfigDevolucaoDuodecimo.h"
#include "platform/data/ClientDataSet.h"

using configuration::ui::TFrmConfigDevolucaoDuodecimo;

namespace {

class Devolucao : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // TRAVA is set so the final check can show that saving leaves it at 2016-03-31.
        execute(QStringLiteral("UPDATE CADCLI SET TRAVA = '2016-03-31'"));
        execute(QStringLiteral("INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, ENTIDADEORIGEM, ENTIDADEDESTINO, "
                               "CONTAORIGEM, CONTADESTINO, DTLAN, FICHADESPESA, VALOR) "
                               "VALUES (1, 1, 2, '111', '222', '2016-03-15', 40, -1000)"));
        execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (7, 1, '218811', 'INSS')"));
        execute(QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (8, 2, '218811', 'DUOD')"));
        // Sheet 40 of entity 1 is extra-budget and tied to extra 7, and commitment 500 below is
        // drawn on it.
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (40, 1, 'S', 7)"));
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (500, 40, 1)"));
        const QString pagamento = QStringLiteral(
            "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, CONTA, VALOR, DTLAN) VALUES (?, 1, 500, '111', ?, ?)");
        // Payments 55 (800, March 10) and 56 (1200, March 12) come before the devolution, and both
        // are paid from account 111.
        execute(pagamento, {55, 800, QDate(2016, 3, 10)});
        execute(pagamento, {56, 1200, QDate(2016, 3, 12)});
        execute(pagamento, {57, 1500, QDate(2016, 3, 20)}); // after the devolution
        // On the receipt side, sheet 40 of entity 2 is tied to extra 8, and receipt 66 of 1000
        // lands in account 333.
        execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA) VALUES (40, 2, 'S', 8)"));
        execute(QStringLiteral("INSERT INTO RECEIT (NLANC, FICHA, CONTA, VAREC, DTLAN) "
                               "VALUES (66, 40, '333', 1000, '2016-03-12')"));
    }
    TFrmConfigDevolucaoDuodecimo* janela()
    {
        return openItem<TFrmConfigDevolucaoDuodecimo>(QStringLiteral("Devolução Duod./Transf."));
    }
};

} // namespace

TEST_F(Devolucao, PaymentTooSmallRefusedLargerLinkedAndSaved)
{
    TFrmConfigDevolucaoDuodecimo* w = janela();
    ASSERT_NE(w, nullptr);
    auto* p = w->PesquisarPagamentos();
    ASSERT_NE(p, nullptr);
    // Newest first, up to the devolution's date.
    ASSERT_EQ(p->CdsPesquisa().recordCount(), 2);
    // ID 56, dated March 12, is newer than 55 and so comes first.
    EXPECT_EQ(p->CdsPesquisa().fieldByName(QStringLiteral("ID")).asInteger(), 56);
    // The last row is payment 55, whose 800 is below the 1000 returned, so it is refused.
    p->CdsPesquisa().last();
    p->Transferir();
    EXPECT_TRUE(m_boxes->last().text.startsWith(
        QStringLiteral("Valor Transferido: 800,00 é menor que Valor Devolvido: 1.000,00\r")));
    p->CdsPesquisa().first();
    p->Transferir();
    // Lets queued events run before the link on the devolution is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->CdsDevolucao().fieldByName(QStringLiteral("IDEXTRAANULADO_QV")).asInteger(), 56);
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Salvo com sucesso!"));
    // The link is stored as payment 56, and the lock date is unchanged.
    EXPECT_EQ(rows(QStringLiteral("SELECT IDEXTRAANULADO_QV, (SELECT TRAVA FROM CADCLI) FROM TRANSFENTIDADE")),
              QStringList({"56|2016-03-31"}));
}

TEST_F(Devolucao, ReceiptIntoAnotherAccountRefusedNamingBoth)
{
    TFrmConfigDevolucaoDuodecimo* w = janela();
    ASSERT_NE(w, nullptr);
    auto* p = w->PesquisarReceitas();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->CdsPesquisa().recordCount(), 1);
    // The receipt went into account 333, not the devolution's account 222, so the link stays null.
    p->Transferir();
    EXPECT_TRUE(m_boxes->last().text.startsWith(
        QStringLiteral("Conta Bancária da Arrecadação: 333 é diferente que do Estorno: 222\r")));
    EXPECT_TRUE(w->CdsDevolucao().fieldByName(QStringLiteral("IDEXTRAANULADO_QV2")).isNull());
    runDeferredDeletes();
}
