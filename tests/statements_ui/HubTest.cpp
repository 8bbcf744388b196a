// The statements hub opened from the main window, offscreen.
#include "HubFixture.h"
#include "app/ui/ApplicationExceptionHandler.h"
#include "app/ui/UAguardeVista.h"
#include "app/ui/UPesquisar.h"
#include "statements/Catalogo.h"
#include "statements/StatementRegistry.h"
#include "statements/ui/UDefineAssina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace statements;
using hubtest::HubTest;
using platform::ModalResult;

namespace {

// Runs the event loop until the widget has the focus; false after five seconds.
bool focusOn(QWidget* widget)
{
    // A focus request only takes effect once events are processed. The loop pumps events in 10 ms
    // slices until the widget reports focus or 5000 ms pass.
    widget->setFocus(Qt::TabFocusReason);
    QElapsedTimer timer;
    timer.start();
    while (!widget->hasFocus() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return widget->hasFocus();
}

// Formats a colour as "rgb(r, g, b)" so colours compare as strings and a failing test prints them
// readably; alpha is ignored.
std::string rgb(const QColor& colour)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).toStdString();
}

// The colour the list shows at a row's right end, from a fresh rendering.
std::string rowColour(const QListWidget* list, int row)
{
    // The viewport is grabbed anew, so the colour comes from an actual paint rather than the
    // palette. The sample point is two pixels in from the row's right edge, at mid height.
    const QRect r = list->visualItemRect(list->item(row));
    const QImage shot = list->viewport()->grab().toImage();
    const QPointF at(r.right() - 2, r.center().y());
    // The item rect is in logical pixels and the grab in device pixels, so the point is scaled. At
    // a ratio of 2, logical (100, 10) reads pixel (200, 20).
    return rgb(shot.pixelColor((at * shot.devicePixelRatio()).toPoint()));
}

QStringList itemsOf(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList itemsOf(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

} // namespace

TEST_F(HubTest, OpensFromTheMainWindowWithTheListsVerbatim)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->windowTitle(), QStringLiteral("Anexos"));
    EXPECT_EQ(m_window->activeWorkWindow(), hub);
    EXPECT_EQ(hub->PageGeral()->currentIndex(), 0);
    EXPECT_EQ(hub->PageGeral()->tabText(0), QStringLiteral("Anexos (I.N. 35/2011)"));
    EXPECT_EQ(hub->PageGeral()->tabText(1), QStringLiteral("Balancetes Mensais"));
    EXPECT_EQ(hub->PageGeral()->tabText(2), QStringLiteral("LRF - Simples"));

    const QStringList anexos = itemsOf(hub->CheckAnexosINS());
    // Other tests address items by index (3, 10 and 38 here; 1, 16 and 17 on the balancetes tab),
    // so these sizes and captions pin the order they rely on.
    ASSERT_EQ(anexos.size(), 40);
    EXPECT_EQ(anexos[3], QStringLiteral("ANEXO IV - Demonstrativo das Ocorrências Mensais relativas aos repasses "
                                        "Concedidos"));
    EXPECT_EQ(anexos[0], QStringLiteral("ANEXO I - Cadastro dos Responsáveis"));
    EXPECT_EQ(anexos[7], QStringLiteral("ANEXO VIII - Demonstrativo Analítico das Ocorrências Mensais Relat. às "
                                        "Contrib. Previd. ao Reg. Geral de Previd. Social (RGPS – INSS)"));
    EXPECT_EQ(anexos[10], QStringLiteral("ANEXO XI - Demonstrativo Analítico do Lotacionograma (Folha de Pagamento)"));
    EXPECT_EQ(anexos[38], QStringLiteral("ANEXO XII (LEI 4320/64) - Balancete Orçamentário (Responsabilidade Fiscal)"));
    EXPECT_EQ(anexos[39],
              QStringLiteral("Comparativo da Receita Orçada e a Receita Arrecadada - Por Bimestre"));

    const QStringList balancetes = itemsOf(hub->CheckAnexosBAL());
    ASSERT_EQ(balancetes.size(), 19);
    EXPECT_EQ(balancetes[1], QStringLiteral("ANEXO II - Conciliação Bancária (Controle Bancário)"));
    EXPECT_EQ(balancetes[16], QStringLiteral("OUTROS - Disponibilidade por Codigo de Aplicação"));
    EXPECT_EQ(balancetes[18], QStringLiteral("OUTROS - Acompanhamento Orçamentário"));
    EXPECT_EQ(itemsOf(hub->CheckAnexosLRF()),
              (QStringList{QStringLiteral("Dados para Digitação Receita"),
                           QStringLiteral("Dados pra Digitação Despesa")}));

    EXPECT_EQ(itemsOf(hub->EdtMes()).first(), QStringLiteral("01 - JANEIRO"));
    EXPECT_EQ(itemsOf(hub->EdtMes()).last(), QStringLiteral("12 - DEZEMBRO"));
    EXPECT_TRUE(hub->opcaoEntidade(OpcaoEntidade::Consolidado)->isChecked());
    EXPECT_FALSE(hub->PAINELEMPRESA()->isVisible());
    EXPECT_FALSE(hub->PAINELGRUPO()->isVisible());
    EXPECT_FALSE(hub->GrupoVinculo()->isVisible());
    EXPECT_FALSE(hub->BtnDigita()->isVisible());
    EXPECT_FALSE(hub->CheckData()->isChecked());
    EXPECT_TRUE(hub->CheckUltimaData()->isChecked());
}

TEST_F(HubTest, OneItemTickedAtATime)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    // Ticking item 5 and then item 3 leaves only item 3 ticked. The list keeps a single tick, and
    // `entrada().item` follows it.
    hub->CheckAnexosINS()->item(5)->setCheckState(Qt::Checked);
    hub->CheckAnexosINS()->item(3)->setCheckState(Qt::Checked);
    int ticked = 0;
    for (int i = 0; i < hub->CheckAnexosINS()->count(); ++i)
        ticked += hub->CheckAnexosINS()->item(i)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(hub->entrada().item, 3);
}

TEST_F(HubTest, ADisabledItemShowsItsMessageAndRefusesToPrint)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    // Each case pairs a greyed item with the label shown on selecting it and the refusal shown on
    // printing it. The refusal uses '\r' as its line break and ends with "Impressão Cancelada!".
    const struct
    {
        Aba aba;
        int item;
        QString mensagem;
        QString recusa;
    } casos[] = {
        {Aba::Anexos, 10, "Este Relatório esta disponivel Somente no Módulo Folha de Pagamento!",
         "Este Relatório esta disponivel no Módulo Folha de Pagamento!\rImpressão Cancelada!"},
        {Aba::Anexos, 38,
         "Este Relatório esta disponivel no Módulo Responsabilidade Fiscal. Acesse Relatórios >> Demonstrativos "
         "Fiscais >> S.T.N. >> RREO 407 >>> Anexo I",
         "Este Relatório esta disponivel no Módulo Responsabilidade Fiscal.\rAcesse Relatórios >> Demonstrativos "
         "Fiscais >> S.T.N. >> RREO 407 >>> Anexo I\rImpressão Cancelada!"},
        {Aba::Balancetes, 1,
         "Para imprimir a Conciliação Bancária acesse o Módulo Controle Bancário >> Conta Corrente >> Conciliação "
         "Bancária",
         "Para imprimir a Conciliação Bancária acesse o Módulo Controle Bancário >> Conta Corrente >> Conciliação "
         "Bancária.\rImpressão Cancelada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        hub->PageGeral()->setCurrentIndex(static_cast<int>(c.aba));
        hub->CheckAnexosClick(c.aba, c.item);
        EXPECT_EQ(hub->LabMensagem()->text(), c.mensagem);
        // Boxes are cleared in each round so the count of two belongs to this case alone. The
        // count is the answered "Definir Assinaturas?" question first, then the refusal.
        m_boxes->clear();
        m_boxes->queue(ModalResult::No); // no signatures: print without them
        hub->BtnImprimir()->click();
        ASSERT_EQ(m_boxes->count(), 2u);
        EXPECT_EQ(m_boxes->requests()[0].caption, QStringLiteral("Definir Assinaturas?"));
        EXPECT_EQ(m_boxes->last().text, c.recusa);
        EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(m_boxes->last().type, platform::MessageType::Information);
        EXPECT_TRUE(m_printed.empty());
    }
}

TEST_F(HubTest, ATabChangeResetsTheMonthAndTheLrfTabListsBimesters)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->EdtMes()->setCurrentIndex(5);
    // Moving to the LRF tab replaces the months with six bimesters and resets the selection to the
    // first. Returning to the balancetes tab restores the months at January, not the June chosen
    // before. The link group is visible only on that tab.
    hub->PageGeral()->setCurrentIndex(2);
    EXPECT_EQ(itemsOf(hub->EdtMes()),
              (QStringList{"1º Bimestre", "2º Bimestre", "3º Bimestre", "4º Bimestre", "5º Bimestre", "6º Bimestre"}));
    EXPECT_EQ(hub->EdtMes()->currentIndex(), 0);
    EXPECT_FALSE(hub->GrupoVinculo()->isVisible());
    hub->PageGeral()->setCurrentIndex(1);
    EXPECT_EQ(hub->EdtMes()->currentText(), QStringLiteral("01 - JANEIRO"));
    EXPECT_TRUE(hub->GrupoVinculo()->isVisible());
    hub->PageGeral()->setCurrentIndex(0);
    EXPECT_FALSE(hub->GrupoVinculo()->isVisible());
}

TEST_F(HubTest, WithoutSignaturesYesOpensTheDialogAndNoPrintsWithoutBlocks)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->CheckAnexosClick(Aba::Anexos, 3);
    hub->EdtMes()->setCurrentIndex(2);

    QString dialogTitle;
    // Answering Yes opens the signatures dialog modally. The callback records its title and closes
    // it, and that run ends without a document.
    onNextModal([&](QWidget* modal) {
        dialogTitle = modal->windowTitle();
        modal->close();
    });
    m_boxes->queue(ModalResult::Yes);
    hub->BtnImprimir()->click();
    EXPECT_EQ(m_boxes->requests().at(0).caption, QStringLiteral("Definir Assinaturas?"));
    EXPECT_EQ(dialogTitle, QStringLiteral("Definições de Assinaturas para os Relatórios"));
    EXPECT_TRUE(m_printed.empty());

    m_boxes->clear();
    // With No, the question names entity "0" while no entity is chosen, and printing continues.
    // None of the three signature regions is set, and no NOME_ESQUERDA text reaches the page.
    m_boxes->queue(ModalResult::No);
    hub->BtnImprimir()->click();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().text,
              QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"0\" \rDeseja definir as assinaturas "
                             "agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."));
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_FALSE(hub->contexto().RegiaoESQ || hub->contexto().RegiaoCEN || hub->contexto().RegiaoDIR);
    EXPECT_TRUE(texts(m_printed[0], QStringLiteral("NOME_ESQUERDA")).isEmpty());
    // The fixture's 1500.25 appears as "1.500,25". The period reads March, from combo index 2.
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("VAPAG")), QStringList{"1.500,25"});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("Periodo")), QStringList{"MÊS/ANO:  MARÇO DE 2016"});
}

TEST_F(HubTest, AnnexFourOfAnEntityReachesThePreviewWithItsSignatures)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    // The entity's signatures, through the dialog.
    hub->opcaoEntidade(OpcaoEntidade::Entidade)->click();
    EXPECT_TRUE(hub->PAINELEMPRESA()->isVisible());
    // The entity edit keeps only digits: "0a0 1" becomes "001". The exit handler is then called
    // directly to run the name lookup.
    hub->EdtEmpresa()->setText(QStringLiteral("0a0 1"));
    EXPECT_EQ(hub->EdtEmpresa()->text(), QStringLiteral("001"));
    hub->EdtEmpresaExit();
    EXPECT_EQ(hub->NomeEmpresa()->text(), QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"));
    // In the signatures dialog, the centre position's type is set to index 2 and confirmed. The
    // print then shows entity 1's NOME_CONT and CPF_CONT values in the centre block.
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TFDefineAssina*>(modal);
        ASSERT_TRUE(dialog);
        dialog->ComboTipo(Posicao::Centro)->setCurrentIndex(2);
        dialog->BtnConfirmaClick();
        dialog->close();
    });
    hub->btnAssinaturas()->click();

    hub->CheckAnexosClick(Aba::Anexos, 3);
    hub->EdtMes()->setCurrentIndex(2);
    m_boxes->clear();
    hub->BtnImprimir()->click();
    // With signatures defined, no question box is raised. The context keeps the entity code as
    // "1", without the edit's leading zeros.
    EXPECT_EQ(m_boxes->count(), 0u);
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_EQ(hub->contexto().CodEMP, QStringLiteral("1"));
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("NOME_CENTRO")), QStringList{"CONTADOR 1"});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("CPF_CENTRO")), QStringList{"CPF: 000.000.000-01"});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("TotalVAPAG")), QStringList{"1.500,25"});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("NOME_ENTIDADE")), QStringList{"PREFEITURA MUNICIPAL DE TESTE"});
}

TEST_F(HubTest, EntityAndGroupRefusals)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->CheckAnexosClick(Aba::Anexos, 3);

    // Each refusal removes one missing piece in turn: the entity code, then the group code, then a
    // group with members. The boxes are cleared between steps so `last()` is this step's box.
    hub->opcaoEntidade(OpcaoEntidade::Entidade)->click();
    hub->BtnImprimir()->click();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Empresa deve ser informada!"));

    hub->opcaoEntidade(OpcaoEntidade::Grupo)->click();
    EXPECT_TRUE(hub->PAINELGRUPO()->isVisible());
    EXPECT_FALSE(hub->PAINELEMPRESA()->isVisible());
    m_boxes->clear();
    hub->BtnImprimir()->click();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Grupo deve ser informado!"));

    hub->EdtGrupo()->setText(QStringLiteral("2"));
    hub->EdtGrupoExit();
    EXPECT_EQ(hub->NomeGrupo()->text(), QStringLiteral("SEM MEMBROS"));
    m_boxes->clear();
    hub->BtnImprimir()->click();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo!"));
    EXPECT_TRUE(m_printed.empty());

    // The group's members only, and its name on the page.
    hub->EdtGrupo()->setText(QStringLiteral("1"));
    hub->EdtGrupoExit();
    m_boxes->clear();
    m_boxes->queue(ModalResult::No);
    hub->EdtMes()->setCurrentIndex(2);
    hub->BtnImprimir()->click();
    ASSERT_EQ(m_printed.size(), 1u);
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("TipoRelatorio")), QStringList{"PODER EXECUTIVO"});
    EXPECT_EQ(texts(m_printed[0], QStringLiteral("VAPAG")), QStringList{"1.500,25"});
}

TEST_F(HubTest, AGroupThatIsNotANumberGetsTheInvalidNumberMessage)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    std::vector<QString> handled;
    // The handler captures `handled` by reference. It is cleared again before the assertions, so a
    // failing ASSERT cannot leave it pointing at a dead local.
    app::setApplicationExceptionHandler([&](QObject*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const platform::ConversionError& error) {
            handled.push_back(error.message());
        } catch (...) {
            handled.push_back(QStringLiteral("other"));
        }
    });
    hub->CheckAnexosClick(Aba::Anexos, 3);
    hub->opcaoEntidade(OpcaoEntidade::Grupo)->click();
    // The group text is not a number. The print fails with a ConversionError routed to the
    // handler, exactly once, and nothing is printed.
    hub->EdtGrupo()->setText(QStringLiteral("1 OR 1=1"));
    hub->BtnImprimir()->click();
    app::setApplicationExceptionHandler({});
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_TRUE(m_printed.empty());
}

TEST_F(HubTest, NoWaitWindowIsLeftAfterAFailingStatement)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    int failures = 0;
    app::setApplicationExceptionHandler([&](QObject*, std::exception_ptr) { ++failures; });
    // The statement's view is gone: its query fails.
    execute(QStringLiteral("DROP VIEW VIEWVAPAG"));
    hub->CheckAnexosClick(Aba::Anexos, 3);
    m_boxes->queue(ModalResult::No);
    hub->BtnImprimir()->click();
    app::setApplicationExceptionHandler({});
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(m_printed.empty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<app::TfrmAguardeVista*>(w), nullptr);
}

TEST_F(HubTest, EveryItemOfTheListsPrintsOrSaysWhereToPrintIt)
{
    // The lists mark no item as missing: each one prints, or is greyed with
    // the module that prints it.
    for (Aba aba : {Aba::Anexos, Aba::Balancetes, Aba::LrfSimples}) {
        const auto& itens = itensAba(aba);
        for (int i = 0; i < static_cast<int>(itens.size()); ++i)
            EXPECT_TRUE(itens[static_cast<size_t>(i)].desabilitado() || hasStatement(aba, i))
                << "tab " << static_cast<int>(aba) << ", item " << i << ": "
                << itens[static_cast<size_t>(i)].texto.toStdString();
    }
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->PageGeral()->setCurrentIndex(1);
    hub->CheckAnexosClick(Aba::Balancetes, 16);
    // The label is found by object name, so this also checks that the hub exposes it as
    // "LabMensagem".
    auto* mensagem = hub->findChild<QLabel*>(QStringLiteral("LabMensagem"));
    ASSERT_NE(mensagem, nullptr);
    EXPECT_FALSE(mensagem->text().contains(QStringLiteral("disponível"))) << mensagem->text().toStdString();
}

TEST_F(HubTest, LinkEditsLookUpTheirNamesOrSayNoneBeginsSo)
{
    // A link group "100" with code "002" is seeded. Both lookups then find names and raise no box,
    // and `entrada()` carries the two codes.
    execute(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('100', 'RECURSOS ORDINÁRIOS')"));
    execute(
        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('100', '002', 'LIVRES')"));
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->PageGeral()->setCurrentIndex(1);
    hub->EdVingrupo()->setText(QStringLiteral("100"));
    hub->EdVingrupoExit();
    EXPECT_EQ(hub->LGRUPO()->text(), QStringLiteral("RECURSOS ORDINÁRIOS"));
    hub->EdVinCodigo()->setText(QStringLiteral("002"));
    hub->EdVinCodigoExit();
    EXPECT_EQ(hub->LCODIGO()->text(), QStringLiteral("LIVRES"));
    EXPECT_EQ(m_boxes->count(), 0u);
    const EntradaImpressao e = hub->entrada();
    EXPECT_EQ(e.vinGrupo, QStringLiteral("100"));
    EXPECT_EQ(e.vinCodigo, QStringLiteral("002"));

    // A code no link begins with: the message, then the link picker.
    QString picker;
    onNextModal([&](QWidget* modal) {
        picker = modal->metaObject()->className();
        modal->close();
    });
    // No code under group "100" begins with "009". A box names both prefixes, and then the link
    // picker opens modally. The queued callback closes the picker and records its class name.
    hub->EdVinCodigo()->setText(QStringLiteral("009"));
    hub->EdVinCodigoExit();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Não existem vinculos iniciando com grupo \"100\" and subgrupo "
                                                   "iniciando com \"009\""));
    EXPECT_EQ(picker, QStringLiteral("app::TFrmPesquisaVinculo"));

    // Emptying the group clears the code and both names.
    hub->EdVingrupo()->clear();
    hub->EdVingrupoExit();
    EXPECT_TRUE(hub->EdVinCodigo()->text().isEmpty());
    EXPECT_TRUE(hub->LGRUPO()->text().isEmpty());
    EXPECT_TRUE(hub->LCODIGO()->text().isEmpty());
}

TEST_F(HubTest, AnUnknownEntityOpensTheEntityLookupWithItsTitle)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    hub->opcaoEntidade(OpcaoEntidade::Entidade)->click();
    // No entity 99 exists. Leaving the edit opens the search dialog titled "Pesquisar Entidade",
    // and the name stays empty once that dialog closes without a choice.
    hub->EdtEmpresa()->setText(QStringLiteral("99"));
    QString title;
    onNextModal([&](QWidget* modal) {
        if (auto* pesquisa = qobject_cast<app::TFrmPesquisar*>(modal))
            title = pesquisa->LabTitulo()->text();
        modal->close();
    });
    hub->EdtEmpresaExit();
    EXPECT_TRUE(hub->NomeEmpresa()->text().isEmpty());
    EXPECT_EQ(title, QStringLiteral("Pesquisar Entidade"));
}

// The main window's focus colour paints the focused list of annexes whole,
// rows of annexes II and III alike, and gives it back its own two colours.
TEST_F(HubTest, TheFocusedListOfAnnexesIsPaintedWholeInMoneyGreen)
{
    TFrmAnexos* hub = openHub();
    ASSERT_TRUE(hub);
    m_window->activateWindow();
    QListWidget* list = hub->CheckAnexosINS();
    ASSERT_TRUE(list->alternatingRowColors());
    const QColor ownBase = list->palette().color(QPalette::Base);
    const QColor ownAlternate = list->palette().color(QPalette::AlternateBase);
    // The list's own base and alternate colours must differ, or the later row checks could not
    // tell plain and alternate rows apart.
    ASSERT_NE(rgb(ownBase), rgb(ownAlternate));
    const std::string moneyGreen = rgb(QColor(192, 220, 192));

    ASSERT_TRUE(focusOn(list));
    // Row 1 is an alternate row and row 2 a plain one. With focus, both must show the same green.
    EXPECT_EQ(rowColour(list, 1), moneyGreen);
    EXPECT_EQ(rowColour(list, 2), moneyGreen);

    // Moving focus to the print button gives the list back its palette. Row 1 then shows the
    // alternate colour and row 2 the base, because the alternation starts with the base at row 0.
    ASSERT_TRUE(focusOn(hub->BtnImprimir()));
    EXPECT_EQ(rgb(list->palette().color(QPalette::Base)), rgb(ownBase));
    EXPECT_EQ(rgb(list->palette().color(QPalette::AlternateBase)), rgb(ownAlternate));
    EXPECT_EQ(rowColour(list, 1), rgb(ownAlternate));
    EXPECT_EQ(rowColour(list, 2), rgb(ownBase));
}
