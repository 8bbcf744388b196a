/*
 * Tests the window that records monthly sends in TCE_ENVIO per entity. It covers the entity list
 * and its count label, the insert and edit form shown through cadastroVisivel() and editando(),
 * deletion after a confirmation, and the printed list. seed() adds three months for entity 3, one
 * for entity 1, and one row of entity 3 under another UF. Tests call the button handlers directly.
 * Answers to confirmations are queued on the fixture's message recorder, and the report is
 * captured through setShowReport.
 */
#include "RegistryFixture.h"
#include "app/Funcoes.h"
#include "configuration/ui/ComboEntidade.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UCadTceEnvio.h"
#include "platform/report/Document.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using configuration::ui::TFrmCadTceEnvio;
using platform::MessageButton;
using platform::MessageType;
using platform::ModalResult;

namespace {

class ControleEnvio : public configtest::RegistryFixture
{
protected:
    TFrmCadTceEnvio* envios() { return openItem<TFrmCadTceEnvio>(QStringLiteral("Controle de Envios")); }

    QStringList sent()
    {
        return rows(QStringLiteral("SELECT UF, EMPRESA, ANO, MES, DTENVIO FROM TCE_ENVIO ORDER BY EMPRESA, ANO, MES"));
    }

    void seed()
    {
        // The 'ZZ' row repeats entity 3, year 2016 and month 2. Later tests show it is never
        // listed, deleted or printed.
        for (const char* row : {"('QV', 3, 2016, 1, '2016-02-10')", "('QV', 3, 2016, 2, '2016-03-09')",
                                "('QV', 3, 2016, 3, '2016-04-11')", "('QV', 1, 2016, 2, '2016-03-15')",
                                "('ZZ', 3, 2016, 2, '2016-03-15')"})
            execute(QStringLiteral("INSERT INTO TCE_ENVIO (UF, EMPRESA, ANO, MES, DTENVIO) VALUES ") +
                    QString::fromLatin1(row));
    }
};

} // namespace

// Inserting fills entity 3, year 2016 and the entity's name, and puts focus on the month. The
// saved row takes UF "QV" and VERSAO equal to app::GetBuildInfo(), and the date typed as
// 10/06/2016 is stored as 2016-06-10.
TEST_F(ControleEnvio, ANewMonthTakesTheEntityTheExerciseTheStateInCapitalsAndTheProgramsVersion)
{
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Controle de Envios ao TCE"));
    EXPECT_FALSE(w->cadastroVisivel());
    EXPECT_EQ(w->ComboTipoENT()->count(), 3);
    EXPECT_EQ(w->ComboTipoENT()->itemText(2), QStringLiteral("0003 - FUNDO MUNICIPAL DE SAÚDE DE TESTE"));
    configuration::ui::escolherEntidade(w->ComboTipoENT(), 3);

    w->BtnInserirClick();
    EXPECT_TRUE(w->cadastroVisivel());
    EXPECT_TRUE(w->BtnOk()->isEnabled());
    EXPECT_FALSE(w->BtnInserir()->isEnabled());
    EXPECT_EQ(w->DbEmpresa()->text(), QStringLiteral("3"));
    EXPECT_EQ(w->DbAno()->text(), QStringLiteral("2016"));
    EXPECT_EQ(w->LbEmpresa()->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE DE TESTE"));
    EXPECT_EQ(w->focusWidget(), w->DbMes());
    w->DbMes()->setText(QStringLiteral("5"));
    // The exit handler is called directly because setting the text moves no focus; it is where the
    // month is validated.
    w->DbMesExit();
    w->DbDtEnvio()->setText(QStringLiteral("10/06/2016"));
    w->BtnOkClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT UF, EMPRESA, ANO, MES, DTENVIO, VERSAO FROM TCE_ENVIO")),
              QStringList{QStringLiteral("QV|3|2016|5|2016-06-10|") + app::GetBuildInfo()});
    EXPECT_FALSE(w->cadastroVisivel());
    EXPECT_FALSE(w->editando());
    // After saving, the form hides and the count label is refreshed to the one new row.
    EXPECT_EQ(w->LabRegistros()->text(), QStringLiteral(".: 1 Registros encontrados."));
}

TEST_F(ControleEnvio, AMonthOutsideOneToTwelveIsRefusedAndCleared)
{
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    configuration::ui::escolherEntidade(w->ComboTipoENT(), 2);
    w->BtnInserirClick();
    // Boxes are cleared on each pass, so each value's check counts only its own message. 13 and 0
    // are refused and cleared, while the bounds 12 and 1 are kept.
    for (const char* month : {"13", "0", "12", "1"}) {
        SCOPED_TRACE(month);
        m_boxes->clear();
        w->DbMes()->setText(QString::fromLatin1(month));
        w->DbMesExit();
        const bool invalid = QByteArray(month) == "13" || QByteArray(month) == "0";
        if (invalid) {
            ASSERT_EQ(m_boxes->count(), 1u);
            EXPECT_EQ(m_boxes->last().text, QStringLiteral("Mês Inválido"));
            EXPECT_TRUE(w->DbMes()->text().isEmpty());
        } else {
            EXPECT_EQ(m_boxes->count(), 0u);
            EXPECT_EQ(w->DbMes()->text(), QString::fromLatin1(month));
        }
    }
}

// Before an entity is chosen the list is empty, and each of the three buttons refuses with its own
// message without entering edit mode.
TEST_F(ControleEnvio, WithoutAnEntityNothingIsListedAndTheButtonsSaySo)
{
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LabRegistros()->text(), QStringLiteral(".: 0 Registros encontrados."));
    w->BtnInserirClick();
    w->BtnAlterarClick();
    w->BtnExcluirClick();
    EXPECT_EQ(boxTexts(), (QStringList{QStringLiteral("Escolher Entidade para inclusão!"),
                                       QStringLiteral("Escolher Entidade para alteração!"),
                                       QStringLiteral("Escolher Entidade para exclusão!")}));
    EXPECT_FALSE(w->editando());
}

// The count is not cleared between the two deletes. The three boxes are the first question, the
// second question answered Yes and the success message.
TEST_F(ControleEnvio, DeletingAnsweredNoKeepsTheRowAndYesRemovesExactlyIt)
{
    seed();
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    configuration::ui::escolherEntidade(w->ComboTipoENT(), 3);
    EXPECT_EQ(w->LabRegistros()->text(), QStringLiteral(".: 3 Registros encontrados."));
    ASSERT_TRUE(w->CdsLista().locate(QStringLiteral("MES"), {2}));

    m_boxes->queue(ModalResult::No);
    w->BtnExcluirClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().caption, QStringLiteral("CONTROLE TCE"));
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Confirma exclusão do registro ?"));
    EXPECT_EQ(m_boxes->last().buttons, MessageButton::Yes | MessageButton::No);
    // Answering No leaves all five seeded rows.
    EXPECT_EQ(sent().size(), 5);

    ASSERT_TRUE(w->CdsLista().locate(QStringLiteral("MES"), {2}));
    m_boxes->queue(ModalResult::Yes);
    w->BtnExcluirClick();
    ASSERT_EQ(m_boxes->count(), 3u);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Controle de Envio excluído com Sucesso!"));
    // Only QV, entity 3, month 2 is gone. The ZZ row of the same entity and month stays, and the
    // label drops from 3 to 2.
    EXPECT_EQ(sent(), (QStringList{QStringLiteral("QV|1|2016|2|2016-03-15"), QStringLiteral("QV|3|2016|1|2016-02-10"),
                                   QStringLiteral("ZZ|3|2016|2|2016-03-15"),
                                   QStringLiteral("QV|3|2016|3|2016-04-11")}));
    EXPECT_EQ(w->LabRegistros()->text(), QStringLiteral(".: 2 Registros encontrados."));
}

// Editing fixes year and month and opens on the date, shown as dd/MM/yyyy. After OK the month
// field is enabled again for the next insert.
TEST_F(ControleEnvio, ADoubleClickEditsTheDateOfTheRowWithYearAndMonthFixed)
{
    seed();
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    configuration::ui::escolherEntidade(w->ComboTipoENT(), 3);
    ASSERT_TRUE(w->CdsLista().locate(QStringLiteral("MES"), {3}));
    w->DBGrid1DblClick();
    ASSERT_TRUE(w->editando());
    EXPECT_FALSE(w->DbAno()->isEnabled());
    EXPECT_FALSE(w->DbMes()->isEnabled());
    EXPECT_EQ(w->focusWidget(), w->DbDtEnvio());
    EXPECT_EQ(w->DbDtEnvio()->text(), QStringLiteral("11/04/2016"));
    w->DbDtEnvio()->setText(QStringLiteral("12/04/2016"));
    w->BtnOkClick();
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    EXPECT_TRUE(rows(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE UF = 'QV' AND EMPRESA = 3 AND MES = 3"))
                    .contains(QStringLiteral("2016-04-12")));
    EXPECT_TRUE(w->DbMes()->isEnabled());

    // "Cancelar" drops an edit.
    ASSERT_TRUE(w->CdsLista().locate(QStringLiteral("MES"), {1}));
    w->DBGrid1DblClick();
    w->DbDtEnvio()->setText(QStringLiteral("01/01/2017"));
    // Cancel leaves edit mode and clears the name label; the stored date of month 1 is unchanged.
    w->BtnCancelClick();
    EXPECT_FALSE(w->editando());
    EXPECT_TRUE(w->LbEmpresa()->text().isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT DTENVIO FROM TCE_ENVIO WHERE UF = 'QV' AND EMPRESA = 3 AND MES = 1"))
                    .contains(QStringLiteral("2016-02-10")));
}

TEST_F(ControleEnvio, TheListPrintsOneGroupPerEntityWithItsMonthsInOrder)
{
    seed();
    TFrmCadTceEnvio* w = envios();
    ASSERT_NE(w, nullptr);
    QStringList texts;
    int pages = 0;
    // Report items are a variant, so std::get_if keeps only the text runs. The texts are gathered
    // from every band of every page in printing order.
    w->setShowReport([&](platform::report::Document document, const app::PrintSettings&) {
        pages = static_cast<int>(document.pages.size());
        for (const auto& page : document.pages)
            for (const auto& band : page.bands)
                for (const auto& item : band.items)
                    if (const auto* run = std::get_if<platform::report::TextRun>(&item))
                        texts.append(run->text);
    });
    // No entity is chosen, yet both entities with sends are printed.
    w->BtnImprimirClick();
    ASSERT_EQ(pages, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("CONTROLE DE ENVIO AO TCE")));
    EXPECT_TRUE(texts.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    // Entity headings (E), names (P prefecture, F fund) and dates of 2016,
    // in printing order; the client's name heads the page.
    QStringList marks;
    for (const QString& t : texts) {
        if (t.startsWith(QStringLiteral("Entidade")))
            marks << QStringLiteral("E");
        else if (t.startsWith(QStringLiteral("PREFEITURA")))
            marks << QStringLiteral("P");
        else if (t.startsWith(QStringLiteral("FUNDO")))
            marks << QStringLiteral("F");
        else if (t.endsWith(QStringLiteral("/2016")))
            marks << t;
    }
    // The first P is the client's name heading the page. Entity 1 (the prefecture) comes with its
    // one date, and entity 3 (the fund) with its three dates in month order.
    EXPECT_EQ(marks.join(u' '), QStringLiteral("P E P 15/03/2016 E F 10/02/2016 09/03/2016 11/04/2016"));
    // Another state's rows are not listed.
    EXPECT_EQ(texts.count(QStringLiteral("15/03/2016")), 1);
}
