// The interactive financial balance sheet's dialog, offscreen: its panels, the
// link box, the refusals, a group without members, two runs in a row and the
// hub's item that opens it.
#include "HubFixture.h"

#include "statements/Catalogo.h"
#include "statements/ui/TFrmFinanceiro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace statements;

namespace {

// Fixture for the financial balance sheet dialog. It inherits the hub fixture, so it reuses that
// fixture's seeded entities and groups, its recorded message boxes in `m_boxes` and the
// `m_printed` list of documents.
class FinanceiroDialog : public hubtest::HubTest
{
protected:
    // Builds the dialog on its own, without the hub, from a 2016 print context. The default month
    // index 5 is the sixth entry, which the first test reads as "06 - Junho". The print callback
    // appends each document to `m_printed` instead of showing it. The dialog is shown and pending
    // events are processed before the boxes are cleared, so each test sees only the boxes its own
    // clicks raise.
    std::unique_ptr<TFrmFinanceiro> abre(int mesIndex = 5)
    {
        ContextoImpressao hub;
        hub.mesIndex = mesIndex;
        hub.exercicio = QStringLiteral("2016");
        hub.vsDataAssinatura = QStringLiteral("30 de Junho de 2016");
        auto d = std::make_unique<TFrmFinanceiro>(
            nullptr, hub, [this](platform::report::Document doc, const app::PrintSettings&) {
                m_printed.push_back(std::move(doc));
            });
        d->show();
        QCoreApplication::processEvents();
        m_boxes->clear();
        return d;
    }
    // Flattens each recorded box into "caption:text". A test can then compare the whole sequence
    // as one string, e.g. "Atenção:Selecione uma Entidade!".
    QStringList caixas() const
    {
        QStringList out;
        for (const platform::MessageRequest& r : m_boxes->requests())
            out << r.caption + u':' + r.text;
        return out;
    }
};

TEST_F(FinanceiroDialog, PanelsFollowTheEntityChoiceAndTheLinkBoxEmptiesItsEdits)
{
    auto d = abre();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Financeiro"));
    EXPECT_EQ(d->cbMesRef()->currentText(), QStringLiteral("06 - Junho"));
    EXPECT_TRUE(d->che()->isChecked());
    // Each entity option shows at most one panel: Entidade the company panel, Grupo the group
    // panel, Consolidado neither. The option is streamed into the failure message as an int so a
    // failing row can be identified.
    const struct
    {
        OpcaoEntidade opcao;
        bool empresa;
        bool grupo;
    } casos[] = {{OpcaoEntidade::Entidade, true, false},
                 {OpcaoEntidade::Grupo, false, true},
                 {OpcaoEntidade::Consolidado, false, false}};
    for (const auto& c : casos) {
        d->REntidade(c.opcao)->click();
        EXPECT_EQ(d->PAINELEMPRESA()->isVisible(), c.empresa) << static_cast<int>(c.opcao);
        EXPECT_EQ(d->PAINELGRUPO()->isVisible(), c.grupo) << static_cast<int>(c.opcao);
    }
    // Ticking the link box shows its panel. Unticking it hides the panel and empties both link
    // edits, which were filled with "100" and "001" to prove it.
    d->chvinculo()->click();
    EXPECT_TRUE(d->pvinc()->isVisible());
    d->editvincpre()->setText(QStringLiteral("100"));
    d->editvinccod()->setText(QStringLiteral("001"));
    d->chvinculo()->click();
    EXPECT_FALSE(d->pvinc()->isVisible());
    EXPECT_TRUE(d->editvincpre()->text().isEmpty());
    EXPECT_TRUE(d->editvinccod()->text().isEmpty());
}

TEST_F(FinanceiroDialog, RefusalsPrintNothing)
{
    auto d = abre();
    // Index -1 leaves the month combo with no selection, which is the first refusal. Each later
    // step removes the previous cause, so the three boxes arrive in a fixed order: month, entity,
    // group.
    d->cbMesRef()->setCurrentIndex(-1);
    d->BitBtn1()->click();
    d->cbMesRef()->setCurrentIndex(5);
    d->REntidade(OpcaoEntidade::Entidade)->click();
    d->BitBtn1()->click();
    d->REntidade(OpcaoEntidade::Grupo)->click();
    d->BitBtn1()->click();
    EXPECT_EQ(caixas().join(u'\n').toStdString(),
              "Atenção:Especifique o mês de referencia!\nAtenção:Selecione uma Entidade!\n"
              "Atenção:Selecione um Grupo de Entidades!");
    EXPECT_TRUE(m_printed.empty());
    // The override cursor stack is empty afterwards, so no refused run leaves a cursor pushed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FinanceiroDialog, AGroupWithoutMembersPrintsConsolidatedAndTheDialogStaysForAnotherRun)
{
    auto d = abre();
    d->REntidade(OpcaoEntidade::Grupo)->click();
    // Group 2 has no members in the fixture. The dialog warns with a box naming "Consolidado" yet
    // still prints one document, whose `tit` reads CONSOLIDADO.
    d->edgrupo()->setText(QStringLiteral("2"));
    d->BitBtn1()->click();
    EXPECT_EQ(caixas().join(u'\n').toStdString(),
              "Atenção:Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("tit")), QStringList{QStringLiteral("CONSOLIDADO")});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("Tit2")),
              QStringList{QStringLiteral("BALANCETE FINANCEIRO DE  JUNHO DE 2016")});

    // Another run with other choices: entity 3, March, reserve left out.
    d->REntidade(OpcaoEntidade::Entidade)->click();
    // Entity 3 is "FUNDO MUNICIPAL DE SAÚDE" in the fixture. Combo index 2 is March, which the
    // second title must show.
    d->editempresa()->setText(QStringLiteral("3"));
    d->cbMesRef()->setCurrentIndex(2);
    d->che()->setChecked(false);
    d->BitBtn1()->click();
    ASSERT_EQ(m_printed.size(), 2u);
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("Tit2")),
              QStringList{QStringLiteral("BALANCETE FINANCEIRO DE  MARÇO DE 2016")});
    EXPECT_EQ(texts(m_printed[1], QStringLiteral("NOME_ENTIDADE")),
              QStringList{QStringLiteral("FUNDO MUNICIPAL DE SAÚDE")});
    // The entity's header carries its own name: no `tit`.
    EXPECT_TRUE(texts(m_printed[1], QStringLiteral("tit")).isEmpty());
    // The dialog is still visible after two runs, so printing does not close it.
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FinanceiroDialog, TheHubsItemOpensIt)
{
    statements::TFrmAnexos* hub = openHub();
    ASSERT_NE(hub, nullptr);
    // The item's caption is checked before it is used, so a reordered catalogue fails here instead
    // of opening some other dialog.
    const int item = 17;
    ASSERT_EQ(itensAba(Aba::Balancetes).at(item).texto, QStringLiteral("OUTROS - Balancete Financeiro KLAV"));
    hub->PageGeral()->setCurrentIndex(1);
    hub->CheckAnexosClick(Aba::Balancetes, item);
    hub->EdtMes()->setCurrentIndex(5);
    bool aberto = false;
    // The hub opens the dialog modally, and the callback runs inside that modal loop. It prints
    // once through BitBtn1 and then clicks BitBtn2, which must end the loop for BtnImprimir's
    // click to return.
    onNextModal([&aberto](QWidget* modal) {
        auto* d = qobject_cast<TFrmFinanceiro*>(modal);
        aberto = d != nullptr;
        if (d) {
            d->BitBtn1()->click();
            d->BitBtn2()->click();
        }
    });
    // The answer is queued before the click because the box is requested from inside the click's
    // own call.
    m_boxes->queue(platform::ModalResult::No); // no signatures: print without them
    hub->BtnImprimir()->click();
    EXPECT_TRUE(aberto);
    EXPECT_EQ(m_printed.size(), 1u);
}

} // namespace
