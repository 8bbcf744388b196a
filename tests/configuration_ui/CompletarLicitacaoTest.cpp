/*
 * Tests the window that links non-requirement ("Inexigibilidade") commitments of a chosen month
 * and entity to a procurement process. It also tests numeroModalidade, the helper that builds the
 * modality number the window saves. The fixture seeds commitments that should be listed beside
 * ones that differ in a single respect, plus two CADLICITACAO records. pesquisa scripts the
 * procurement search dialog. Each test picks a month and entity, opens the panel with Alterar,
 * runs the search and saves with Confirma, then reads the DESPES columns back through kLinkados.
 */
#include "RegistryFixture.h"
#include "app/ui/PesqLicita.h"
#include "configuration/LicitacaoEmpenho.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UCompletarLicitacao.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using configuration::ui::TFrmCompletarLicitacao;

namespace {

// The prefecture's commitments of July and August beside those the window
// leaves out, and two modality records to link them to.
class CompletarLicitacao : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Sheet 10 is the ordinary entity-1 sheet, sheet 11 is entity 1's extra-budget sheet ('S')
        // and sheet 20 belongs to entity 2.
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'S')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'N')"));
        // PKEMP, FICHA, NEMPG, DATAE, VADEM, LICIT, FUNDLEGAL, REFORCO
        empenho(1, 10, 100, "2016-07-04", 500, nullptr, "INEXIGIBILIDADE", "N");
        // The remaining July rows differ from a listed commitment in one way each: procurement
        // text instead of legal basis (101), reinforcement (102), zero value (103), null value
        // (104), waiver (105), extra-budget sheet (106), entity 2 (107), June (108), or linked
        // already (109).
        empenho(2, 10, 101, "2016-07-05", 300, "INEXIGIBILIDADE", nullptr, nullptr);
        empenho(3, 10, 102, "2016-07-06", 50, "INEXIGIBILIDADE", nullptr, "S");
        empenho(4, 10, 103, "2016-07-07", 0, "INEXIGIBILIDADE", nullptr, "N");
        empenho(5, 10, 104, "2016-07-08", QVariant(), "INEXIGIBILIDADE", nullptr, "N");
        empenho(6, 10, 105, "2016-07-09", 80, "DISPENSA", nullptr, "N");
        empenho(7, 11, 106, "2016-07-10", 90, "INEXIGIBILIDADE", nullptr, "N");
        empenho(8, 20, 107, "2016-07-11", 70, "INEXIGIBILIDADE", nullptr, "N");
        empenho(9, 10, 108, "2016-06-30", 60, "INEXIGIBILIDADE", nullptr, "N");
        empenho(10, 10, 109, "2016-07-12", 40, "PREGÃO PRESENCIAL", "INEXIGIBILIDADE (ART. 25)", "N");
        // Two commitments alike in every listed column.
        empenho(21, 10, 200, "2016-08-02", 150, "INEXIGIBILIDADE", nullptr, "N");
        // Rows 21 and 22 can be told apart only by PKEMP, so a save that does not go by that key
        // would touch both.
        empenho(22, 10, 200, "2016-08-02", 150, "INEXIGIBILIDADE", nullptr, "N");
        // NUMLIC, NLICITACAO, PROCLIC, MODLIC, LICITACAO, OBS
        modalidade(50, 77, "000012/16", "IN01", "7", "SHOW DE ANIVERSÁRIO");
        // LICITACAO "3/2016" carries its own year, unlike "7" above.
        modalidade(51, 78, "000031/16", "IN01", "3/2016", "CURSO DE CAPACITAÇÃO");
    }

    // Inserts an 'OR' commitment. A null text pointer becomes an SQL NULL through texto, and an
    // empty QVariant value leaves VADEM null.
    void empenho(int pkemp, int ficha, int nempg, const char* data, const QVariant& valor, const char* licit,
                 const char* fundlegal, const char* reforco)
    {
        auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, LICIT, FUNDLEGAL, REFORCO) "
                               "VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?)"),
                {pkemp, ficha, nempg, QString::fromLatin1(data), valor, texto(licit), texto(fundlegal),
                 texto(reforco)});
    }

    void modalidade(int numlic, int nlicitacao, const char* proclic, const char* modlic, const char* numero,
                    const char* obs)
    {
        execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, "
                               "OBS) VALUES (?, ?, 1, ?, ?, ?, ?)"),
                {numlic, nlicitacao, QString::fromLatin1(proclic), QString::fromLatin1(modlic),
                 QString::fromLatin1(numero), QString::fromUtf8(obs)});
    }

    // The month combo is 0-based, so mes 7 selects index 6, which is July. Entity 1 is chosen
    // last, and the list is filled once both combos are set. A window that fails to open yields
    // nullptr, which the callers' ASSERT_NE catches.
    TFrmCompletarLicitacao* janela(int mes)
    {
        TFrmCompletarLicitacao* w = openItem<TFrmCompletarLicitacao>(QStringLiteral("Licitação no Empenho"));
        if (w == nullptr)
            return nullptr;
        w->ComboMes()->setCurrentIndex(mes - 1);
        w->ComboTipoENT()->setCurrentIndex(w->ComboTipoENT()->findData(1));
        return w;
    }

    // Collects NEMPG from every row, in dataset order, leaving the cursor past the end.
    static QStringList numeros(platform::ClientDataSet& ds)
    {
        QStringList n;
        for (ds.first(); !ds.eof(); ds.next())
            n.append(ds.fieldByName(QStringLiteral("NEMPG")).asString());
        return n;
    }

    // The procurement search as the user leaves it: the record of that key
    // chosen and confirmed, or the search cancelled (`nlicitacao` 0).
    static app::DialogRunner pesquisa(int nlicitacao, bool confirma = true)
    {
        return [nlicitacao, confirma](QDialog& dialog) {
            // A dialog of another type fails the test and is rejected, so the caller goes on
            // without a chosen process.
            auto* p = qobject_cast<app::TFrmPesqLicita*>(&dialog);
            EXPECT_NE(p, nullptr);
            if (p == nullptr)
                return int(QDialog::Rejected);
            // With a key, the record of that NLICITACAO is located in Query1. With 0, Query1 is
            // closed so no record is chosen, which stands for an empty search.
            dialog.show();
            if (nlicitacao != 0)
                EXPECT_TRUE(p->Query1().locate(QStringLiteral("NLICITACAO"), {nlicitacao}));
            else
                p->Query1().close();
            // confirma decides whether the caller sees an accepted or a rejected dialog.
            return int(confirma ? QDialog::Accepted : QDialog::Rejected);
        };
    }

    // %1 takes a comma list of PKEMPs, and rows() renders each SQL NULL as "null".
    static constexpr const char* kLinkados =
        "SELECT PKEMP, NUMLIC, PROCLIC, NUMLICMOD, LICIT, FUNDLEGAL FROM DESPES WHERE PKEMP IN (%1) ORDER BY PKEMP";
};

} // namespace

// The number is the part of LICITACAO before any "/", left-padded to four digits, then "/" and the
// year that follows "/" in PROCLIC. For example, "3/2016" with "000031/16" gives "0003/16", and an
// empty number gives "0000/16".
TEST(LicitacaoEmpenho, TheModalityNumberIsTheNumberInFourDigitsAndTheProcessYear)
{
    const struct
    {
        const char* licitacao;
        const char* proclic;
        const char* esperado;
    } casos[] = {
        {"7", "000012/16", "0007/16"},
        {"0012", "000005/15", "0012/15"},
        // A number carrying its year is the number before the "/".
        {"3/2016", "000031/16", "0003/16"},
        {"", "000031/16", "0000/16"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(configuration::numeroModalidade(QString::fromLatin1(c.licitacao), QString::fromLatin1(c.proclic)),
                  QString::fromLatin1(c.esperado))
            << c.licitacao;
}

TEST_F(CompletarLicitacao, ListsTheMonthsNonRequirementCommitmentsByLegalBasisOrProcurementText)
{
    // Opened without janela, so both combos keep their initial state.
    TFrmCompletarLicitacao* w = openItem<TFrmCompletarLicitacao>(QStringLiteral("Licitação no Empenho"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(),
              QStringLiteral("Configuração de Licitação Relacionada no Empenho - ( Inexigibilidade )"));
    // Nothing is listed until a list changes.
    EXPECT_EQ(w->ComboTipoENT()->currentIndex(), -1);
    EXPECT_EQ(w->ComboTipoENT()->itemText(0), QStringLiteral("0001 - PREFEITURA MUNICIPAL DE TESTE"));
    EXPECT_EQ(w->ComboMes()->currentText(), QStringLiteral("01 - JANEIRO"));
    EXPECT_FALSE(w->Cds().isActive());
    // With Cds closed, Alterar only reports that there is nothing to change.
    w->BtnAlterarClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Não há Registros para Alterar!"));

    w->ComboMes()->setCurrentIndex(6);
    w->ComboTipoENT()->setCurrentIndex(w->ComboTipoENT()->findData(1));
    // By legal basis (100), by procurement text (101), one linked already
    // (109); not the reinforcement, the zero or empty values, the waiver,
    // the extra-budget sheet, another entity or another month.
    EXPECT_EQ(numeros(w->Cds()), (QStringList{"100", "101", "109"}));
    // PKEMP is kept in the dataset as the save key but is never a grid column.
    EXPECT_TRUE(w->Cds().findField(QStringLiteral("PKEMP")) != nullptr);
    for (const app::ColunaGrade& c : w->DBGrid1()->colunas())
        EXPECT_NE(c.campo, QStringLiteral("PKEMP"));
    w->Cds().first();
    // The edits show the current row formatted as a day/month/year date and a comma-decimal value.
    EXPECT_EQ(w->edNumero()->text(), QStringLiteral("100"));
    EXPECT_EQ(w->edData()->text(), QStringLiteral("04/07/2016"));
    EXPECT_EQ(w->edValor()->text(), QStringLiteral("500,00"));
    // The data panel and Confirma stay disabled until Alterar or a double click opens the row for
    // editing.
    EXPECT_FALSE(w->PainelDados()->isEnabled());
    EXPECT_FALSE(w->BtnConfirma()->isEnabled());
    // A double click on the list opens the panel as "&Alterar" does.
    Q_EMIT w->DBGrid1()->duploClique();
    EXPECT_TRUE(w->PainelDados()->isEnabled());
    EXPECT_EQ(w->Cds().state(), platform::DataSetState::Edit);
}

TEST_F(CompletarLicitacao, TheChosenProcessIsSavedOnTheCommitmentOfThatKeyOnly)
{
    // Month 8 lists only the two identical August rows.
    TFrmCompletarLicitacao* w = janela(8);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(numeros(w->Cds()), (QStringList{"200", "200"}));
    w->Cds().last();
    w->BtnAlterarClick();
    EXPECT_TRUE(w->PainelDados()->isEnabled());
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
    {
        app::ScopedDialogRunner runner(pesquisa(77));
        w->sbPesq_LicitacaoClick();
    }
    EXPECT_EQ(w->edProcLic()->text(), QStringLiteral("000012/16"));
    // The box count is taken before the save so the check below can prove the save shows no
    // message.
    const int caixas = static_cast<int>(m_boxes->requests().size());
    w->BtnConfirmaClick();
    // Saved without a word.
    EXPECT_EQ(static_cast<int>(m_boxes->requests().size()), caixas);
    EXPECT_FALSE(w->PainelDados()->isEnabled());
    // Only row 22 changes. It gets NUMLIC 77, PROCLIC "000012/16" and NUMLICMOD "0007/16", built
    // from "7" and "000012/16", and FUNDLEGAL becomes "INEXIGIBILIDADE (ART. 25)".
    EXPECT_EQ(rows(QString::fromLatin1(kLinkados).arg(QStringLiteral("21, 22"))),
              (QStringList{"21|null|null|null|INEXIGIBILIDADE|null",
                           "22|77|000012/16|0007/16|INEXIGIBILIDADE|INEXIGIBILIDADE (ART. 25)"}));
    // After the save the cursor is still on the row that was saved.
    EXPECT_EQ(w->Cds().fieldByName(QStringLiteral("PKEMP")).asInteger(), 22);

    // A process of another modality keeps the commitment listed by its legal basis.
    w->Cds().first();
    w->BtnAlterarClick();
    {
        app::ScopedDialogRunner runner(pesquisa(78));
        w->sbPesq_LicitacaoClick();
    }
    w->BtnConfirmaClick();
    // Process 78 gives NUMLICMOD "0003/16" from "3/2016" and "000031/16".
    EXPECT_EQ(rows(QString::fromLatin1(kLinkados).arg(21)),
              QStringList{"21|78|000031/16|0003/16|INEXIGIBILIDADE|INEXIGIBILIDADE (ART. 25)"});
}

TEST_F(CompletarLicitacao, ACancelledOrEmptySearchKeepsTheLinkedProcess)
{
    // Row 10 is linked to process 78 beforehand, so the searches below have a link to keep.
    execute(QStringLiteral("UPDATE DESPES SET NUMLIC = 78, PROCLIC = '000031/16', NUMLICMOD = '0003/16' "
                           "WHERE PKEMP = 10"));
    TFrmCompletarLicitacao* w = janela(7);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Cds().locate(QStringLiteral("PKEMP"), {10}));
    w->BtnAlterarClick();
    // A cancelled search and a confirmed empty one must both leave the shown process unchanged.
    for (const bool confirma : {false, true}) {
        app::ScopedDialogRunner runner(pesquisa(0, confirma));
        w->sbPesq_LicitacaoClick();
        EXPECT_EQ(w->edProcLic()->text(), QStringLiteral("000031/16")) << confirma;
    }
    w->BtnConfirmaClick();
    // The saved row keeps its own LICIT text, "PREGÃO PRESENCIAL".
    EXPECT_EQ(rows(QString::fromLatin1(kLinkados).arg(10)),
              QStringList{"10|78|000031/16|0003/16|PREGÃO PRESENCIAL|INEXIGIBILIDADE (ART. 25)"});
}

TEST_F(CompletarLicitacao, ARefusedSaveSaysSoAndKeepsThePanelOpen)
{
    TFrmCompletarLicitacao* w = janela(7);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Cds().locate(QStringLiteral("PKEMP"), {2}));
    w->BtnAlterarClick();
    {
        app::ScopedDialogRunner runner(pesquisa(77));
        w->sbPesq_LicitacaoClick();
    }
    // Someone else removed the commitment meanwhile.
    execute(QStringLiteral("DELETE FROM DESPES WHERE PKEMP = 2"));
    // Confirming now fails because row 2 no longer exists.
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Erro"));
    // After the failure the panel and Confirma stay enabled, so the user can retry.
    EXPECT_TRUE(w->PainelDados()->isEnabled());
    EXPECT_TRUE(w->BtnConfirma()->isEnabled());
}
