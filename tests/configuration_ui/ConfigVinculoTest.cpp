/*
 * Tests the window that links resource pairs (FONGRUPO, FONCODIGO) to lines of a chosen annex,
 * stored per annex in CADVINCULO_FR_BG_QV. SetUp seeds three FONCODIGO rows, revenue and expense
 * sheets and one stored link for "ANEXO 13". Each test picks an annex in the combo, which fills
 * the window's dataset, edits VINCULO through escolher(), and saves with BtnConfirmaClick. grade()
 * reads the grid back and gravados() the table, after a success and after a failed save.
 */
#include "RegistryFixture.h"
#include "configuration/VinculoBalanco.h"
#include "configuration/ui/UConfigVinculo.h"
#include "platform/data/ClientDataSet.h"

using configuration::ui::TFrmConfigVinculo;

namespace {

// "Especificação" 01 used by revenue and expense sheets, 02 by an expense
// sheet only, 03 only by an extra-budget sheet.
class ConfigVinculo : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Pair 1/01 sits on revenue sheet 1 and expense sheet 10 but is listed once. Pair 1/03 is
        // only on the extra-budget revenue sheet 2 and is not listed. That leaves two grid rows:
        // 1/01 and 2/02.
        for (const char* e : {"01", "02", "03"})
            execute(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES (?, ?)"),
                    {QString::fromLatin1(e), QStringLiteral("ESPECIFICACAO ") + QString::fromLatin1(e)});
        execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES "
                               "(1, 1, '1', '01', 'N')"));
        execute(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES "
                               "(2, 1, '1', '03', 'S')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES "
                               "(10, 1, '1', '01', 'N')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, FONGRUPO, FONCODIGO, EXTRA) VALUES "
                               "(11, 1, '2', '02', 'N')"));
        execute(QStringLiteral("INSERT INTO CADVINCULO_FR_BG_QV (BALANCO, FONGRUPO, FONCODIGO, VINCULO) VALUES "
                               "('ANEXO 13', '1', '01', 'FUNDEB')"));
    }

    TFrmConfigVinculo* janela()
    {
        return openItem<TFrmConfigVinculo>(QString::fromUtf8("Vínculo com o Balanço Geral"));
    }

    QStringList gravados()
    {
        return rows(QStringLiteral("SELECT BALANCO, FONGRUPO, FONCODIGO, VINCULO FROM CADVINCULO_FR_BG_QV "
                                   "ORDER BY BALANCO, FONGRUPO, FONCODIGO"));
    }

    // Reads columns 0, 1 and 3 by position, trimming the first two, and joins them with "|".
    // Walking the set leaves the cursor at eof, so callers reposition before editing.
    QStringList grade(TFrmConfigVinculo& w)
    {
        QStringList out;
        platform::ClientDataSet& ds = w.CdsFonte();
        for (ds.first(); !ds.eof(); ds.next())
            out << QStringList{ds.field(0).asString().trimmed(), ds.field(1).asString().trimmed(),
                               ds.field(3).asString()}
                       .join(u'|');
        return out;
    }

    // Record numbers are counted from 1 here: row 1 is pair 1/01 and row 2 is pair 2/02. The post
    // changes only the dataset.
    static void escolher(TFrmConfigVinculo& w, int linha, const QString& vinculo)
    {
        w.CdsFonte().setRecNo(linha);
        w.CdsFonte().edit();
        w.CdsFonte().fieldByName(QStringLiteral("VINCULO")).setAsString(vinculo);
        w.CdsFonte().post();
    }
};

} // namespace

TEST_F(ConfigVinculo, TheAnnexListsEachBudgetPairOnceWithItsStoredLine)
{
    TFrmConfigVinculo* w = janela();
    ASSERT_NE(w, nullptr);
    // No annex is chosen at first, so the dataset stays closed and saving shows no message.
    EXPECT_EQ(w->ComboTipoBalanco()->currentIndex(), -1);
    EXPECT_FALSE(w->CdsFonte().isActive());
    // Nothing chosen: "Gravar" writes nothing.
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 0u);
    w->ComboTipoBalanco()->setCurrentText(QStringLiteral("ANEXO 13"));
    // Pair 1/01 shows the stored FUNDEB line, and pair 2/02 has none yet.
    EXPECT_EQ(grade(*w), (QStringList{QStringLiteral("1|01|FUNDEB"), QStringLiteral("2|02|")}));
    EXPECT_EQ(configuration::linhasDoBalanco(QStringLiteral("ANEXO 13")).size(), 22);
    EXPECT_EQ(configuration::linhasDoBalanco(QStringLiteral("ANEXO 14C")).size(), 28);
}

TEST_F(ConfigVinculo, SavingOneAnnexRewritesItWithEmptyLinesAndLeavesTheOther)
{
    TFrmConfigVinculo* w = janela();
    ASSERT_NE(w, nullptr);
    w->ComboTipoBalanco()->setCurrentText(QStringLiteral("ANEXO 14C"));
    // Saving writes every pair of ANEXO 14C, including 2/02 with an empty line, and leaves the
    // ANEXO 13 row as it was.
    escolher(*w, 1, QString::fromUtf8("12Transferências do FUNDEB 60%"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(gravados(), (QStringList{QStringLiteral("ANEXO 13|1|01|FUNDEB"),
                                       QString::fromUtf8("ANEXO 14C|1|01|12Transferências do FUNDEB 60%"),
                                       QStringLiteral("ANEXO 14C|2|02|")}));
}

TEST_F(ConfigVinculo, AFailedSaveKeepsTheAnnexTheGridAndNoOpenTransaction)
{
    // The check makes the second row's insert fail after the first row has already been sent.
    execute(QStringLiteral("ALTER TABLE CADVINCULO_FR_BG_QV ADD CONSTRAINT CK_TESTE CHECK (VINCULO <> 'FALHA')"));
    TFrmConfigVinculo* w = janela();
    ASSERT_NE(w, nullptr);
    w->ComboTipoBalanco()->setCurrentText(QStringLiteral("ANEXO 13"));
    escolher(*w, 1, QString::fromUtf8("ORDINÁRIA"));
    escolher(*w, 2, QStringLiteral("FALHA"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Erro ao Gravar o Registro!")});
    // After the failure no transaction is left open, and the table still holds only the original
    // ANEXO 13 row, so the first row's write was undone too.
    EXPECT_FALSE(app::DM->Conexao.inTransaction());
    EXPECT_EQ(gravados(), QStringList{QStringLiteral("ANEXO 13|1|01|FUNDEB")});
    EXPECT_EQ(grade(*w), (QStringList{QString::fromUtf8("1|01|ORDINÁRIA"), QStringLiteral("2|02|FALHA")}));
    // The next save starts afresh and writes only its own rows.
    escolher(*w, 2, QString());
    w->BtnConfirmaClick();
    EXPECT_EQ(gravados(), (QStringList{QString::fromUtf8("ANEXO 13|1|01|ORDINÁRIA"), QStringLiteral("ANEXO 13|2|02|")}));
}
