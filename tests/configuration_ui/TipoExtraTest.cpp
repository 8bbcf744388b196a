/*
 * Tests the extra-type registry window and the "Ficha Extra" sheet list against seeded TIPO_EXTRA
 * and EXTRA rows. The registry window is created directly by registro rather than through a
 * caption, and the fixture deletes it in TearDown. tipo chooses a combo item by prefix and subtipo
 * sets a text; both then call sair to run that field's exit handling. Tests compare the proposed
 * values, the box texts and the table rows after each step.
 */
#include "RegistryFixture.h"
#include "app/ui/GradeRegistro.h"
#include "configuration/ui/UCadTipoExtra.h"
#include "configuration/ui/UExtraConfig.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using configuration::ui::TFrmCadTipoExtra;
using configuration::ui::TFrmExtraConfig;

namespace {

// Type 1 with subtypes 1 to 4 (subtype 2 with breakdowns 1 and 2); sheets
// 10 and 11 of entity 1, 10 of entity 2 and 12 of entity 1 of account 3211.
class TipoExtra : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Codes 1 to 5 are given in order, so a new row proposes 6. Subtype 2 already uses
        // breakdowns 1 and 2, so 3 is proposed for it.
        const int linhas[][3] = {{1, 1, 1}, {1, 2, 1}, {1, 2, 2}, {1, 3, 1}, {1, 4, 1}};
        int codigo = 0;
        for (const auto& l : linhas)
            execute(QStringLiteral("INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, "
                                   "DESCR_SUBTIPO) VALUES (?, ?, ?, ?, 'X')"),
                    {++codigo, l[0], l[1], l[2]});
        const QString ficha = QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO, DESCRICAO) VALUES (?, ?, ?, ?)");
        execute(ficha, {10, 1, QStringLiteral("218810"), QStringLiteral("INSS RETIDO")});
        // A null description is listed as "..." in the sheet list.
        execute(ficha, {11, 1, QStringLiteral("218820"), QString()});
        execute(ficha, {10, 2, QStringLiteral("218810"), QStringLiteral("INSS DA CÂMARA")});
        execute(ficha, {12, 1, QStringLiteral("321100"), QStringLiteral("DESPESA")});
    }

    TFrmCadTipoExtra* registro()
    {
        // Kept in m_windows so the fixture's TearDown deletes it.
        auto* w = new TFrmCadTipoExtra;
        m_windows.push_back(w);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }

    static void tipo(TFrmCadTipoExtra& w, const QString& item)
    {
        auto* combo = qobject_cast<QComboBox*>(w.editor(QStringLiteral("CODTIPO")));
        // Prefix matching lets a code such as "04" pick the item whose text starts with it.
        combo->setCurrentIndex(combo->findText(item, Qt::MatchStartsWith));
        w.sair(QStringLiteral("CODTIPO"));
    }

    static void subtipo(TFrmCadTipoExtra& w, const QString& s)
    {
        w.setTexto(QStringLiteral("CODSUBTIPO"), s);
        w.sair(QStringLiteral("CODSUBTIPO"));
    }
};

} // namespace

TEST_F(TipoExtra, ANewRowIsProposedItsSubtypeBreakdownAndDefaultDescription)
{
    TFrmCadTipoExtra* w = registro();
    EXPECT_TRUE(w->LabFicha()->text().isEmpty());
    w->BtnIncluirClick();
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("CODIGO")).asInteger(), 6);
    EXPECT_EQ(w->texto(QStringLiteral("CODTIPO")), QStringLiteral("1"));
    // Subtypes 1 to 4 are used for type 1, so the new row proposes 5. Leaving it gives breakdown 0
    // and no description.
    EXPECT_EQ(w->texto(QStringLiteral("CODSUBTIPO")), QStringLiteral("5"));
    w->sair(QStringLiteral("CODSUBTIPO"));
    EXPECT_EQ(w->texto(QStringLiteral("CODDESDSUBTIPO")), QStringLiteral("0"));
    EXPECT_TRUE(w->texto(QStringLiteral("DESCR_SUBTIPO")).isEmpty());

    subtipo(*w, QStringLiteral("2"));
    EXPECT_EQ(w->texto(QStringLiteral("DESCR_SUBTIPO")), QStringLiteral("RPPS"));
    // Switching to subtype 2 gives the description "RPPS" and the next free breakdown, 3.
    EXPECT_EQ(w->texto(QStringLiteral("CODDESDSUBTIPO")), QStringLiteral("3"));
    w->sair(QStringLiteral("CODDESDSUBTIPO"));
    EXPECT_EQ(w->texto(QStringLiteral("DESCR_DESDOBRA")), QStringLiteral("RPPS"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO FROM TIPO_EXTRA "
                                  "WHERE CODIGO = 6")),
              QStringList{QStringLiteral("6|1|2|3|RPPS")});
}

TEST_F(TipoExtra, TheBreakdownRulesRefuseInTheirOrder)
{
    TFrmCadTipoExtra* w = registro();
    struct Caso
    {
        const char* tipo;
        const char* subtipo;
        const char* desdobramento;
        const char* mensagem; // empty: saved
    };
    const Caso casos[] = {
        {"04", "3", "3",
         "O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 quando o Tipo for 4 e o "
         "SubTipo for 003"},
        {"04", "3", "0",
         "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 4 e o SubTipo for 003"},
        {"02", "1", "1", "O Desdobramento de Subtipo do Lançamento precisa ser Zero."},
        {"02", "0", "", "O Códido do SubTipo do Lançamento Extra não pode ser ZERO."},
        {"01", "2", "0",
         "O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o SubTipo for 001,002,003 "
         "ou 004"},
        {"01", "2", "2", "Este código de Desdobramento já foi utilizado!\nCódigo indicado para utilização: \"003\""},
        {"04", "3", "2", ""},
    };
    // Each case ends in exactly one box: either a refusal or "Salvo com sucesso!". A refused row
    // is still being edited and is closed before the next case.
    for (const Caso& c : casos) {
        w->BtnIncluirClick();
        tipo(*w, QString::fromLatin1(c.tipo));
        w->setTexto(QStringLiteral("CODSUBTIPO"), QString::fromLatin1(c.subtipo));
        w->setTexto(QStringLiteral("CODDESDSUBTIPO"), QString::fromLatin1(c.desdobramento));
        const std::size_t antes = m_boxes->count();
        w->BtnConfirmaClick();
        // The streamed values name the failing case in the assertion output.
        ASSERT_EQ(m_boxes->count(), antes + 1) << c.tipo << '/' << c.subtipo << '/' << c.desdobramento;
        const QString esperado = *c.mensagem ? QString::fromUtf8(c.mensagem) : QStringLiteral("Salvo com sucesso!");
        EXPECT_EQ(boxTexts().last(), esperado) << c.tipo << '/' << c.subtipo << '/' << c.desdobramento;
        if (w->editando())
            w->BtnFecharClick();
    }
    // Only the final case 4/3/2 was saved, so exactly one type-4 row exists.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM TIPO_EXTRA WHERE CODTIPO = 4")), QStringList{QStringLiteral("1")});
}

TEST_F(TipoExtra, TheSheetListAttachesTheChosenTypeToThatSheetOnly)
{
    TFrmExtraConfig* lista = openItem<TFrmExtraConfig>(QStringLiteral("Ficha Extra"));
    ASSERT_NE(lista, nullptr);
    lista->ComboTipoENT()->setCurrentIndex(0);
    // The list with the first type selected holds two sheets.
    EXPECT_EQ(lista->CdsExtra().recordCount(), 2) << "no sheet of account 3211";
    ASSERT_TRUE(lista->CdsExtra().locate(QStringLiteral("EXTRA"), {10}));
    EXPECT_EQ(lista->LabExtra()->text(), QStringLiteral("Descr. Ficha Extra: INSS RETIDO"));
    lista->CdsExtra().locate(QStringLiteral("EXTRA"), {11});
    EXPECT_EQ(lista->LabExtra()->text(), QStringLiteral("Descr. Ficha Extra: ..."));

    // The link mode as the double click opens it, the sheet 10 of entity 1.
    TFrmCadTipoExtra* w = registro();
    // Link mode for sheet 10 of entity 1 hides the fields and the Incluir button.
    w->setFicha(QStringLiteral("10"), 1);
    EXPECT_EQ(w->LabFicha()->text(), QStringLiteral("Vinculando na FICHA: \"10\""));
    EXPECT_FALSE(w->camposVisiveis());
    EXPECT_FALSE(w->BtnIncluir()->isVisible());
    w->dataSet().locate(QStringLiteral("CODIGO"), {3});
    // Links code 3 (type 1, subtype 2, breakdown 2) to sheet 10 of entity 1 only. Sheet 10 of
    // entity 2 keeps a null type.
    w->vincular();
    EXPECT_EQ(boxTexts().last(), QString::fromUtf8("Gravação na Ficha Extra \"10\" efetuada com Sucesso!"));
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA, EXTRA, COD_TIPOEXTRA FROM EXTRA ORDER BY EMPRESA, EXTRA")),
              (QStringList{QStringLiteral("1|10|3"), QStringLiteral("1|11|null"), QStringLiteral("1|12|null"),
                           QStringLiteral("2|10|null")}));
    // btnAdicionarClick brings the fields back.
    w->btnAdicionarClick();
    EXPECT_TRUE(w->camposVisiveis());
}
