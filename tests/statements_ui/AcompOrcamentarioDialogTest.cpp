// The budget follow-up's dialog and the classification lookup, offscreen:
// keys typed in the lookup's edits, its statements prepared once, cancel and
// OK back in the unit edit, the dialog's panels, refusals and focus, two
// prints with two dates, a unit typed with fewer digits, and the hub's item
// that opens it.
#include "HubFixture.h"

#include "app/BaseDados.h"
#include "components/ui/EDateEd.h"
#include "platform/db/Connection.h"
#include "statements/Catalogo.h"
#include "statements/ui/FiltroEntidade.h"
#include "statements/ui/LocalizaDespesa.h"
#include "statements/ui/TFrmAcompOrc.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace statements;

namespace {

// Keys as the user types them: press and release of each character.
void digita(QWidget* w, const QString& texto)
{
    // The window is activated and pending events are processed first, so that setFocus takes
    // effect offscreen and the widget holds focus when the keys arrive.
    w->window()->activateWindow();
    QCoreApplication::processEvents();
    w->setFocus();
    for (const QChar ch : texto) {
        // Only a carriage return gets a key code, Key_Return. Every other character goes as text
        // with key 0.
        const int key = ch == u'\r' ? int(Qt::Key_Return) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        // Each key is sent straight to w, not to the focus widget, as a press followed by a
        // release.
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// The fixture holds three units, shown as 010101, 010201 and 020101, with one sheet each and
// allotments of 1000, 2000 and 3000. The 020101 sheet belongs to entity 2. There is one commitment
// of 250,00 on sheet 12, unit 010201.
class AcompOrcDialog : public hubtest::HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        execute(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30', 'MATERIAL DE CONSUMO')"));
        for (const char* u : {"('01', '01', '01', 'GABINETE DO PREFEITO')", "('01', '02', '01', 'SECRETARIA DE SAÚDE')",
                              "('02', '01', '01', 'SECRETARIA DA CÂMARA')"})
            execute(QStringLiteral("INSERT INTO TABUNIDADE (PODER, ORGAO, CODUNI, NOME) VALUES ") + QString::fromUtf8(u));
        execute(QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOMEPROJATIV) VALUES ('2001', 'MANUTENÇÃO')"));
        const QString ficha = QStringLiteral(
            "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, "
            "MODALIDADE, ELEMENTO, EXTRA, PODER, ORGAO, UNIDADE, DOTAC, ACAO) "
            "VALUES (?, ?, '04', '122', '0004', '2001', '3', '3', '90', '30', 'N', ?, ?, '01', ?, '0000')");
        execute(ficha, {11, 1, QStringLiteral("01"), QStringLiteral("01"), 1000});
        execute(ficha, {12, 1, QStringLiteral("01"), QStringLiteral("02"), 2000});
        execute(ficha, {21, 2, QStringLiteral("02"), QStringLiteral("01"), 3000});
        // Dated 10 May, the commitment is in the 31 May print and not in the 30 April one.
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM) "
                               "VALUES (501, 12, 501, '2016-05-10', 'OR', 250.00)"));
        execute(QStringLiteral("INSERT INTO PARAMORC (LEI, TAMORGAO) VALUES ('LEI 1/2015', 2)"));
    }

    // The dialog opens with a print context for 2016 and a signature date. Its print callback
    // stores each document in m_printed instead of printing it.
    std::unique_ptr<TFrmAcompOrc> abre()
    {
        ContextoImpressao hub;
        hub.exercicio = QStringLiteral("2016");
        hub.vsDataAssinatura = QStringLiteral("31 de Maio de 2016");
        hub.RegiaoESQ = hub.RegiaoCEN = hub.RegiaoDIR = true;
        auto d = std::make_unique<TFrmAcompOrc>(
            nullptr, hub, [this](platform::report::Document doc, const app::PrintSettings&) {
                m_printed.push_back(std::move(doc));
            });
        d->show();
        d->activateWindow();
        QCoreApplication::processEvents();
        // Boxes raised while opening are dropped, so caixas() lists only those the test causes.
        m_boxes->clear();
        return d;
    }
    QStringList caixas() const
    {
        QStringList out;
        // Each request becomes "caption:text", in the order the boxes were raised.
        for (const platform::MessageRequest& r : m_boxes->requests())
            out << r.caption + u':' + r.text;
        return out;
    }
    static QStringList nomes(TFrmLocalizadespesa& l)
    {
        QStringList out;
        platform::ClientDataSet& ds = l.CdsLocaliza();
        // The list is empty while the lookup has not yet opened its data set.
        if (!ds.isActive())
            return out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("NOME")).asString();
        // Walking the rows moves the cursor, so it is left on the first row for the next check.
        ds.first();
        return out;
    }
};

TEST_F(AcompOrcDialog, TheLookupNarrowsAtEveryKeyAndEmptiesTheOtherEdit)
{
    TFrmLocalizadespesa l;
    EXPECT_EQ(l.windowTitle(), QStringLiteral("Localizar..."));
    l.Tag = 3;
    l.setMascara(QStringLiteral("999999;1;_"));
    l.CdsLocaliza().setCommandText(QString::fromLatin1(ListagemUnidades));
    l.show();
    l.activateWindow();
    QCoreApplication::processEvents();
    // With no key typed yet, every unit is listed.
    EXPECT_EQ(nomes(l).size(), 3);

    l.Editnome()->setText(QStringLiteral("GAB"));
    // Typing in the code edit empties the name edit and narrows the list to codes starting with
    // 01: units 010101 and 010201.
    digita(l.editcodigo(), QStringLiteral("01"));
    EXPECT_EQ(l.editcodigo()->displayText(), QStringLiteral("01____"));
    EXPECT_TRUE(l.Editnome()->text().isEmpty());
    EXPECT_EQ(nomes(l), (QStringList{QStringLiteral("GABINETE DO PREFEITO"), QStringLiteral("SECRETARIA DE SAÚDE")}));

    // Further keys run the statement already prepared.
    platform::db::Connection& c = app::DM->Conexao.connection();
    // prepareCount must not grow while "02" narrows the code to 0102, because each key reruns the
    // statement already prepared with new values.
    const auto preparados = c.prepareCount();
    digita(l.editcodigo(), QStringLiteral("02"));
    EXPECT_EQ(nomes(l), QStringList{QStringLiteral("SECRETARIA DE SAÚDE")});
    EXPECT_EQ(c.prepareCount(), preparados);

    // Words split at ';' must all occur, regardless of case, so "secretaria" and "câm" leave only
    // the chamber. Typing here empties the code edit back to its blank mask.
    digita(l.Editnome(), QStringLiteral("secretaria;câm"));
    EXPECT_EQ(l.editcodigo()->displayText(), QStringLiteral("______"));
    EXPECT_EQ(nomes(l), QStringList{QStringLiteral("SECRETARIA DA CÂMARA")});

    // The navigation buttons move along the rows.
    l.Editnome()->clear();
    // "secretaria" leaves two rows, SAÚDE then CÂMARA, for the buttons to move between.
    digita(l.Editnome(), QStringLiteral("secretaria"));
    l.BtnUltimo()->click();
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DA CÂMARA"));
    l.BtnPrimeiro()->click();
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    l.BtnProximo()->click();
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DA CÂMARA"));
    l.BtnAnterior()->click();
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DE SAÚDE"));

    // Title click: by the clicked column, the first row current; again, the
    // other way round.
    l.BtnUltimo()->click();
    // Starting from the last row, the first click orders by column 0 and makes the first row
    // current. The second click reverses the order.
    l.gridpesquisaTitleClick(0);
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DE SAÚDE"));
    l.gridpesquisaTitleClick(0);
    EXPECT_EQ(l.CdsLocaliza().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("SECRETARIA DA CÂMARA"));

    // Enter in the code edit goes to the grid; Enter in the grid is "&Ok".
    digita(l.editcodigo(), QStringLiteral("\r"));
    EXPECT_TRUE(l.gridpesquisa()->hasFocus());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(l.gridpesquisa(), &enter);
    EXPECT_EQ(l.result(), QDialog::Accepted);
}

TEST_F(AcompOrcDialog, TheUnitLookupFillsTheUnitOnOkAndLeavesItOnCancel)
{
    auto d = abre();
    d->Editlocal()->setText(QStringLiteral("020101"));
    onNextModal([](QWidget* modal) {
        auto* l = qobject_cast<TFrmLocalizadespesa*>(modal);
        ASSERT_NE(l, nullptr);
        // The dialog gives the lookup its own six-place mask, and "0102" narrows the list to unit
        // 010201.
        EXPECT_EQ(l->editcodigo()->inputMask(), QStringLiteral("000000;_"));
        digita(l->editcodigo(), QStringLiteral("0102"));
        l->btncancel()->click();
    });
    d->btnpesqsubuniClick();
    // Cancel leaves the unit as it was typed before.
    EXPECT_EQ(textoSemBrancos(*d->Editlocal()), QStringLiteral("020101"));

    onNextModal([](QWidget* modal) {
        auto* l = qobject_cast<TFrmLocalizadespesa*>(modal);
        ASSERT_NE(l, nullptr);
        digita(l->editcodigo(), QStringLiteral("0102"));
        l->btnok()->click();
    });
    d->btnpesqsubuniClick();
    // OK writes the current row's code, 010201, in place of 020101.
    EXPECT_EQ(textoSemBrancos(*d->Editlocal()), QStringLiteral("010201"));
}

TEST_F(AcompOrcDialog, RefusalsKeepTheDialogAndTheDateGetsTheFocus)
{
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Acompanhamento Orçamentário"));
    FiltroEntidade& f = d->filtro();
    EXPECT_EQ(f.REntidade()->title(), QStringLiteral("  Escolha o Tipo de Filtro para Entidade   "));
    const struct
    {
        OpcaoEntidade opcao;
        bool empresa;
        bool grupo;
    } casos[] = {{OpcaoEntidade::Entidade, true, false},
                 {OpcaoEntidade::Grupo, false, true},
                 {OpcaoEntidade::Consolidado, false, false}};
    // Each option shows only its own panel: the entity panel for Entidade, the group panel for
    // Grupo, and neither for Consolidado.
    for (const auto& c : casos) {
        f.opcao(c.opcao)->click();
        EXPECT_EQ(f.PAINELEMPRESA()->isVisible(), c.empresa) << static_cast<int>(c.opcao);
        EXPECT_EQ(f.PAINELGRUPO()->isVisible(), c.grupo) << static_cast<int>(c.opcao);
    }
    f.opcao(OpcaoEntidade::Entidade)->click();
    d->dataref()->setDateValue(QDate(2016, 5, 31));
    // The first refusal comes from the entity option with no entity typed.
    d->BtnImprimir()->click();
    f.editempresa()->setText(QStringLiteral("1"));
    d->dataref()->setDateValue(QDate());
    d->Editlocal()->setFocus();
    // The second refusal comes from an empty reference date while focus is elsewhere. The refusal
    // moves focus to the date.
    d->BtnImprimir()->click();
    EXPECT_TRUE(d->dataref()->hasFocus());
    d->dataref()->setDateValue(QDate(2016, 5, 31));
    d->Editlocal()->setText(QStringLiteral("0103"));
    // The third refusal comes because no unit has code 0103, so there is nothing to print.
    d->BtnImprimir()->click();
    // The three boxes appear in this order, nothing is printed, and the dialog stays open after
    // each refusal.
    EXPECT_EQ(caixas().join(u'\n').toStdString(),
              "Atenção:Empresa deve ser informada!\nAtenção:Informe a data de Referência!!!\nAtenção:Nada a imprimir!");
    EXPECT_TRUE(m_printed.empty());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(AcompOrcDialog, TwoPrintsWithTwoDatesAndAUnitTypedWithFewerDigits)
{
    auto d = abre();
    d->dataref()->setDateValue(QDate(2016, 4, 30));
    // With no unit typed, every unit is printed, each with no commitment by 30 April and so 0,00
    // each.
    d->BtnImprimir()->click();
    d->dataref()->setDateValue(QDate(2016, 5, 31));
    // Six digits are typed into an edit with seven places, and the unit still matches 010201.
    digita(d->Editlocal(), QStringLiteral("010201"));
    EXPECT_EQ(d->Editlocal()->displayText(), QStringLiteral("010201_"));
    d->BtnImprimir()->click();
    ASSERT_EQ(m_printed.size(), 2u);
    // Every unit, each on its page; then the one unit, its page signed.
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("PpLbData")).value(0), QStringLiteral("30/04/2016"));
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("CODLO")),
              (QStringList{QStringLiteral("010101"), QStringLiteral("010201"), QStringLiteral("020101")}));
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("TotalEMPENHO_CODLO")),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("PpLbData")), QStringList{QStringLiteral("31/05/2016")});
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("CODLO")), QStringList{QStringLiteral("010201")});
    // At 31 May the commitment is 250,00 and the balance 2000,00 - 250,00 = 1.750,00.
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("TotalEMPENHO_CODLO")), QStringList{QStringLiteral("250,00")});
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("TotalSALDO_CODLO")), QStringList{QStringLiteral("1.750,00")});
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("ppDataAssinatura")), QStringList{QStringLiteral("31 de Maio de 2016")});
    EXPECT_TRUE(d->isVisible());
}

TEST_F(AcompOrcDialog, TheHubsItemOpensIt)
{
    statements::TFrmAnexos* hub = openHub();
    ASSERT_NE(hub, nullptr);
    const int item = 18;
    // The text of item 18 on the Balancetes tab is checked before clicking it, so a reordered list
    // fails here and not later.
    ASSERT_EQ(itensAba(Aba::Balancetes).at(item).texto, QStringLiteral("OUTROS - Acompanhamento Orçamentário"));
    hub->PageGeral()->setCurrentIndex(1);
    hub->CheckAnexosClick(Aba::Balancetes, item);
    hub->EdtMes()->setCurrentIndex(4);
    bool aberto = false;
    // The hub opens the dialog modally. The handler prints once and then cancels, so exactly one
    // document comes back.
    onNextModal([&aberto](QWidget* modal) {
        auto* d = qobject_cast<TFrmAcompOrc*>(modal);
        aberto = d != nullptr;
        if (d) {
            d->dataref()->setDateValue(QDate(2016, 5, 31));
            d->BtnImprimir()->click();
            d->btncancel()->click();
        }
    });
    m_boxes->queue(platform::ModalResult::No); // no signatures: print without them
    hub->BtnImprimir()->click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(m_printed.size(), 1u);
}

} // namespace
