/*
 * Checks the budget alteration window. Choosing an entity and a month in its two combos filters
 * the alterations listed, each shown with its sheet's classification, and an edited type is saved
 * as its full text. SetUp stores two sheets and three alterations. lancamentos reads the listed
 * rows from the window's data set, and escolher picks a combo item by prefix; the window reacts to
 * that choice before the rows are read.
 */
#include "RegistryFixture.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UDotacao.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>

using configuration::ui::TFrmDotacao;

namespace {

// Alterations of entity 1 in March and April and of entity 2 in March.
class Dotacao : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, CATEGORIA, "
                               "GRUPO, MODALIDADE, ELEMENTO, EXTRA) VALUES (10, 1, '0001', '04', '122', '2001', '3', "
                               "'3', '90', '39', 'N')"));
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, PROGRAMA, FUNCAO, SUBFUNCAO, PROJATIV, EXTRA) "
                               "VALUES (20, 2, '0002', '01', '031', '2002', 'N')"));
        // Alterations 1 and 2 use sheet 10, in March and April; alteration 3 uses sheet 20, in
        // March. Only alteration 2 has a type.
        alteracao(1, 10, "2016-03-10", {});
        alteracao(2, 10, "2016-04-05", QStringLiteral("02 - Suplementação – Excesso de Arrecadação"));
        alteracao(3, 20, "2016-03-15", {});
    }

    // Every alteration gets the same value, decree and IE; an empty tipo is bound as null.
    void alteracao(int nlanc, int ficha, const char* data, const QVariant& tipo)
    {
        execute(QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR, DECRETO, IE, TIPO_QV) VALUES "
                               "(?, ?, ?, 1500.25, '12/2016', 1, ?)"),
                {nlanc, ficha, QString::fromLatin1(data), tipo});
    }

    static QStringList lancamentos(TFrmDotacao& w)
    {
        QStringList out;
        platform::ClientDataSet& ds = w.CdsDotacao();
        // Walks the data set from its first row, which moves its cursor, and joins NLANC and CATEC
        // with '|'.
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QStringLiteral("NLANC")).asString() + u'|' +
                       ds.fieldByName(QStringLiteral("CATEC")).asString();
        return out;
    }

    static void escolher(QComboBox* combo, const QString& inicio)
    {
        // Picks the first item that starts with inicio; if none does, the test fails and reports
        // that prefix.
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) {
                combo->setCurrentIndex(i);
                return;
            }
        FAIL() << inicio.toStdString();
    }
};

} // namespace

TEST_F(Dotacao, TheEntityAndTheMonthChooseTheAlterationsShownWithTheirSheetsClassification)
{
    TFrmDotacao* w = openItem<TFrmDotacao>(QString::fromUtf8("Dotações"));
    ASSERT_NE(w, nullptr);
    escolher(w->ComboTipoENT(), QStringLiteral("0001"));
    escolher(w->ComboMes(), QStringLiteral("03"));
    EXPECT_EQ(lancamentos(*w), QStringList{QStringLiteral("1|3.3.90.39")});
    escolher(w->ComboMes(), QStringLiteral("04"));
    EXPECT_EQ(lancamentos(*w), QStringList{QStringLiteral("2|3.3.90.39")});
    escolher(w->ComboTipoENT(), QStringLiteral("0002"));
    EXPECT_TRUE(lancamentos(*w).isEmpty());
    escolher(w->ComboMes(), QStringLiteral("03"));
    // Sheet 20 has no classification, so CATEC comes back empty.
    EXPECT_EQ(lancamentos(*w), QStringList{QStringLiteral("3|")});
    // The looked-up columns do not sort.
    const platform::Bookmark antes = w->CdsDotacao().bookmark();
    w->Dbxml()->ordenarPor(6);
    EXPECT_TRUE(w->CdsDotacao().indexFieldNames().isEmpty());
    (void)antes;
    // The list of alteration types has 16 entries.
    EXPECT_EQ(TFrmDotacao::tiposAlteracao().size(), 16);
}

TEST_F(Dotacao, TheTypeIsStoredWholeAsChosenOrTyped)
{
    TFrmDotacao* w = openItem<TFrmDotacao>(QString::fromUtf8("Dotações"));
    ASSERT_NE(w, nullptr);
    escolher(w->ComboTipoENT(), QStringLiteral("0001"));
    // With no month chosen, both alterations of the first entity are listed.
    w->ComboMes()->setCurrentIndex(-1);
    ASSERT_EQ(w->CdsDotacao().recordCount(), 2);
    w->CdsDotacao().first();
    w->CdsDotacao().edit();
    // The eleventh listed type is stored as its whole text; the next row gets a text not in the
    // list, which is kept as typed.
    w->CdsDotacao().fieldByName(QStringLiteral("TIPO_QV")).setAsString(TFrmDotacao::tiposAlteracao().at(10));
    w->CdsDotacao().post();
    w->CdsDotacao().next();
    w->CdsDotacao().edit();
    w->CdsDotacao().fieldByName(QStringLiteral("TIPO_QV")).setAsString(QStringLiteral("99 - OUTRO"));
    w->CdsDotacao().post();
    w->BtnConfirmaClick();
    // The save reports success, and alteration 3 keeps its null type.
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(rows(QStringLiteral("SELECT NLANC, TIPO_QV FROM DESALD ORDER BY NLANC")),
              (QStringList{QString::fromUtf8("1|11 - Crédito Extraordinário"), QStringLiteral("2|99 - OUTRO"),
                           QStringLiteral("3|null")}));
}
