/*
 * UI tests for TFrmCadExtra, opened as "Extra Inválido", which stores a replacement number
 * (NUMEROPARA) for each line of a payment order in DUDOD_QV_CONTROLE_EXTRA. A search by entity and
 * order reads the order's lines from RATEIO_PAGAMENTO into CdsLinhas. A double-click on the grid
 * starts editing the current line, and confirming saves it. Message boxes are captured in m_boxes
 * and checked by text and caption.
 */
#include "RegistryFixture.h"
#include "app/ui/CampoPesquisa.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UCadExtra.h"

#include <QAbstractItemModel>
#include <QLineEdit>

using configuration::ui::TFrmCadExtra;

namespace {

class CadExtra : public configtest::RegistryFixture
{
protected:
    // Order 51's line shares date and amount with order 50's second line and already has 777
    // stored. A match on date and amount alone would show 777 under order 50, which the first test
    // rules out.
    void SetUp() override
    {
        RegistryFixture::SetUp();
        const QString linha = QStringLiteral(
            "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, ORDPG, NUMSUB, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?, ?)");
        // Order 50 of the prefecture: two lines of different dates and amounts.
        execute(linha, {1, 1, 50, 2, QDate(2016, 6, 10), 1234.56});
        execute(linha, {2, 1, 50, 1, QDate(2016, 6, 3), 200.10});
        // Order 51 has a line of the same date and amount, with a replacement.
        execute(linha, {3, 1, 51, 1, QDate(2016, 6, 10), 1234.56});
        execute(QStringLiteral("INSERT INTO DUDOD_QV_CONTROLE_EXTRA (EMPRESA, ORDPG, DTLAN, VALOR, NUMEROPARA) "
                               "VALUES (1, 51, '2016-06-10', 1234.56, 777)"));
    }

    TFrmCadExtra* extra() { return openItem<TFrmCadExtra>(QString::fromUtf8("Extra Inválido")); }

    // Sets the entity and the order, then runs the search as the button would.
    static void filtrar(TFrmCadExtra* w, const QString& empresa, const QString& ordem)
    {
        w->EdEmpresa()->setCodigo(empresa);
        w->EdExtraInvalida()->setText(ordem);
        w->Button1Click();
    }

    // Walks the set from its first record, so the cursor ends past the last. Each line reads
    // order|ISO date|amount with two decimals|number or "null".
    static QStringList lines(platform::ClientDataSet& ds)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(ds.fieldByName(QStringLiteral("ORDPG")).asString(),
                            ds.fieldByName(QStringLiteral("DTLAN")).asDate().toString(Qt::ISODate),
                            QString::number(ds.fieldByName(QStringLiteral("VALOR")).asFloat(), 'f', 2),
                            ds.fieldByName(QStringLiteral("NUMEROPARA")).isNull()
                                ? QStringLiteral("null")
                                : ds.fieldByName(QStringLiteral("NUMEROPARA")).asString());
        return out;
    }

    // VALOR is rounded to NUMERIC(15,2) before becoming text, so an amount stored as
    // 200.1000000001 reads "200.10".
    QStringList stored()
    {
        return rows(QStringLiteral(
            "SELECT EMPRESA, ORDPG, DTLAN, CAST(CAST(VALOR AS NUMERIC(15,2)) AS VARCHAR(20)), NUMEROPARA "
            "FROM DUDOD_QV_CONTROLE_EXTRA ORDER BY ORDPG, DTLAN"));
    }
};

} // namespace

// Lines come in date order, and both show no number although order 51 stores 777 for the same date
// and amount.
TEST_F(CadExtra, TheLinesOfTheOrderShowOnlyTheirOwnReplacements)
{
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("TCE - QV"));
    filtrar(w, QStringLiteral("1"), QStringLiteral("50"));
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(lines(w->CdsLinhas()),
              (QStringList{QStringLiteral("50|2016-06-03|200.10|null"), QStringLiteral("50|2016-06-10|1234.56|null")}));
}

// The amount column is found by its header text. Amounts show a thousands separator and always two
// decimals: 1234.56 reads "1.234,56".
TEST_F(CadExtra, TheGridShowsTheAmountsWithTwoDecimals)
{
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    filtrar(w, QStringLiteral("1"), QStringLiteral("50"));
    QAbstractItemModel* model = w->DBGrid1()->model();
    ASSERT_NE(model, nullptr);
    int valor = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == QStringLiteral("VALOR"))
            valor = c;
    ASSERT_GE(valor, 0);
    // "200,1" would read as a different amount from the order's.
    EXPECT_EQ(model->index(0, valor).data().toString(), QStringLiteral("200,10"));
    EXPECT_EQ(model->index(1, valor).data().toString(), QStringLiteral("1.234,56"));
}

// The first line is 2016-06-03. Leaving the number empty, or typing 0, fills it with the order
// number 50 on exit. The second line keeps the typed 4321. Order 51's 777 stays untouched.
TEST_F(CadExtra, AnEmptyNumberStoresTheOrderAndEachLineGetsItsOwnRow)
{
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    filtrar(w, QStringLiteral("1"), QStringLiteral("50"));
    w->CdsLinhas().first();
    w->DBGrid1DblClick();
    ASSERT_TRUE(w->editando());
    EXPECT_EQ(w->focusWidget(), w->DbNumeroPara());
    EXPECT_EQ(w->DbOrdpg()->text(), QStringLiteral("50"));
    EXPECT_EQ(w->DbDtlan()->text(), QStringLiteral("03/06/2016"));
    EXPECT_EQ(w->DbValor()->text(), QStringLiteral("200,10"));
    EXPECT_TRUE(w->DbNumeroPara()->text().isEmpty());
    w->DbNumeroParaExit();
    EXPECT_EQ(w->DbNumeroPara()->text(), QStringLiteral("50"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_FALSE(w->editando());

    ASSERT_TRUE(w->CdsLinhas().locate(QStringLiteral("DTLAN"), {QDate(2016, 6, 10)}));
    w->DBGrid1DblClick();
    w->DbNumeroPara()->setText(QStringLiteral("0"));
    w->DbNumeroParaExit();
    EXPECT_EQ(w->DbNumeroPara()->text(), QStringLiteral("50"));
    w->DbNumeroPara()->setText(QStringLiteral("4321"));
    w->BtnConfirmaClick();
    EXPECT_EQ(stored(),
              (QStringList{QStringLiteral("1|50|2016-06-03|200.10|50"), QStringLiteral("1|50|2016-06-10|1234.56|4321"),
                           QStringLiteral("1|51|2016-06-10|1234.56|777")}));
    // The list is read again with the numbers stored.
    EXPECT_EQ(lines(w->CdsLinhas()),
              (QStringList{QStringLiteral("50|2016-06-03|200.10|50"), QStringLiteral("50|2016-06-10|1234.56|4321")}));
}

// The stored 200.1000000001 matches the line of 200.10, so editing updates that row instead of
// adding one; order 50 ends with the single number 61.
TEST_F(CadExtra, AReplacementStoredWithAFloatingAmountIsFoundAtTheCentAndEdited)
{
    // Stored by an earlier version through the amount's text.
    execute(QStringLiteral("INSERT INTO DUDOD_QV_CONTROLE_EXTRA (EMPRESA, ORDPG, DTLAN, VALOR, NUMEROPARA) "
                           "VALUES (1, 50, '2016-06-03', 200.1000000001, 60)"));
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    filtrar(w, QStringLiteral("1"), QStringLiteral("50"));
    EXPECT_EQ(lines(w->CdsLinhas()).first(), QStringLiteral("50|2016-06-03|200.10|60"));
    w->CdsLinhas().first();
    w->DBGrid1DblClick();
    EXPECT_EQ(w->DbNumeroPara()->text(), QStringLiteral("60"));
    w->DbNumeroPara()->setText(QStringLiteral("61"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT NUMEROPARA FROM DUDOD_QV_CONTROLE_EXTRA WHERE ORDPG = 50")),
              QStringList{QStringLiteral("61")});
}

// The searches stop with the entity check, then the order check. The confirmations then check
// entity, order and number in that order. The list stays closed, and only the seeded row is
// stored.
TEST_F(CadExtra, MissingFieldsAreNamedInOrderAndNothingIsRead)
{
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    w->Button1Click();
    w->EdEmpresa()->setCodigo(QStringLiteral("1"));
    w->Button1Click();
    EXPECT_FALSE(w->CdsLinhas().isActive());
    w->EdEmpresa()->setCodigo(QString());
    w->BtnConfirmaClick();
    w->EdEmpresa()->setCodigo(QStringLiteral("1"));
    w->BtnConfirmaClick();
    w->EdExtraInvalida()->setText(QStringLiteral("50"));
    w->BtnConfirmaClick();
    EXPECT_EQ(
        boxTexts(),
        (QStringList{QStringLiteral("Escolher Entidade!"), QString::fromUtf8("Campo ORDPG.. Obrigatório!"),
                     QString::fromUtf8("Campo Empresa Obrigatório!"), QString::fromUtf8("Campo ORDPG.. Obrigatório!"),
                     QString::fromUtf8("Campo Número Extra para.. Obrigatório!")}));
    for (const platform::MessageRequest& r : m_boxes->requests())
        EXPECT_EQ(r.caption, QString::fromUtf8("Atenção"));
    EXPECT_TRUE(stored().size() == 1);
}

// Closing while editing cancels the line, so nothing is written and the data module's set keeps no
// pending change.
TEST_F(CadExtra, ClosingDropsAnUnsavedReplacement)
{
    TFrmCadExtra* w = extra();
    ASSERT_NE(w, nullptr);
    filtrar(w, QStringLiteral("1"), QStringLiteral("50"));
    w->CdsLinhas().first();
    w->DBGrid1DblClick();
    w->DbNumeroPara()->setText(QStringLiteral("99"));
    w->close();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(m_dm->cdsDUDOD_QV_CONTROLE_EXTRA.changeCount(), 0);
}
