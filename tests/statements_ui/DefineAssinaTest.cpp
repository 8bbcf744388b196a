// The signatures dialog offscreen, over the signature file of the data folder.
#include "HubFixture.h"
#include "platform/data/ClientDataSet.h"
#include "statements/ui/UDefineAssina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>

using namespace statements;
using hubtest::HubTest;

namespace {

using DefineAssina = HubTest;

// The rows of the file as saved: code and the left block's fields.
QStringList fileRows(const QString& path)
{
    platform::ClientDataSet cds(QStringLiteral("Arquivo"));
    cds.setFileName(path);
    cds.open();
    QStringList out;
    for (cds.first(); !cds.eof(); cds.next()) {
        QStringList cells;
        for (const char* f : {"COD_EMPRESA", "FAZ_ESQUERDA", "NOME_ESQUERDA", "CARGO_ESQUERDA", "CPF_ESQUERDA",
                              "TIPO_ESQUERDA", "FAZ_CENTRO", "NOME_CENTRO", "TIPO_CENTRO"})
            cells << cds.fieldByName(QString::fromLatin1(f)).asString();
        out << cells.join(u'|');
    }
    cds.setFileName(QString()); // closing must not write the file back
    cds.close();
    return out;
}

} // namespace

TEST_F(DefineAssina, ConsolidatedEditsTheZeroRowAndMakesTheMissingFile)
{
    // The fixture starts with no signature file. Showing the dialog creates it with no rows, even
    // before any confirm.
    ASSERT_FALSE(QFileInfo::exists(signatureFile()));
    TFDefineAssina dialog;
    // An empty code is shown as entity 0, "Consolidado", and the row it saves carries code 0.
    dialog.VarCodEMP = QString();
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.LabEMP()->text(), QStringLiteral(" Empresa: 0 - Consolidado. "));
    EXPECT_TRUE(QFileInfo::exists(signatureFile()));
    EXPECT_TRUE(fileRows(signatureFile()).isEmpty());
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("JOÃO"));
    dialog.BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{"Salvo com Sucesso!"});
    // The expected row reads: code 0, left ticked, name JOÃO, empty position and CPF, type 0, then
    // the centre block ticked with no name and type 0.
    EXPECT_EQ(fileRows(signatureFile()), QStringList{"0|True|JOÃO|||0|True||0"});
}

TEST_F(DefineAssina, ANewEntityShowsThreeTickedEmptyBlocksAndConfirmSavesItsRow)
{
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("007");
    dialog.show();
    QCoreApplication::processEvents();
    // Showing the dialog rewrites the code without its leading zeros, so "007" becomes "7". The
    // label and the saved row both use "7".
    EXPECT_EQ(dialog.VarCodEMP, QStringLiteral("7"));
    EXPECT_EQ(dialog.LabEMP()->text(), QStringLiteral(" Empresa: 7 - Consolidado. "));
    for (Posicao p : {Posicao::Esquerda, Posicao::Centro, Posicao::Direita}) {
        EXPECT_TRUE(dialog.Check(p)->isChecked());
        EXPECT_TRUE(dialog.EdtNome(p)->text().isEmpty());
        EXPECT_EQ(dialog.ComboTipo(p)->currentIndex(), 0);
    }
    // Only the left block is unticked, so the row saves FAZ_ESQUERDA as False while FAZ_CENTRO
    // stays True.
    dialog.Check(Posicao::Esquerda)->setChecked(false);
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("MARIA"));
    dialog.EdtCargo(Posicao::Esquerda)->setText(QStringLiteral("PREFEITA"));
    dialog.EdtCpf(Posicao::Esquerda)->setText(QStringLiteral("123"));
    dialog.BtnConfirmaClick();
    EXPECT_EQ(fileRows(signatureFile()), QStringList{"7|False|MARIA|PREFEITA|123|0|True||0"});
}

TEST_F(DefineAssina, ATypeCopiesTheRegistryAndTheBlankTypeRestoresTheSavedBlock)
{
    {
        TFDefineAssina first;
        first.VarCodEMP = QStringLiteral("2");
        first.show();
        QCoreApplication::processEvents();
        // Entity 2 has a registered name, so the label shows that name and no "Consolidado."
        // suffix.
        EXPECT_EQ(first.LabEMP()->text(), QStringLiteral(" Empresa: 2 - CÂMARA MUNICIPAL DE TESTE"));
        first.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("SALVO"));
        // The first dialog is confirmed and destroyed inside this block. The second dialog must
        // therefore read the left name from the file, not from a live form.
        first.BtnConfirmaClick();
    }
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("2");
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.EdtNome(Posicao::Esquerda)->text(), QStringLiteral("SALVO"));
    dialog.EdtNome(Posicao::Direita)->setText(QStringLiteral("DIGITADO"));
    // Picking a type overwrites only that block's name, position and CPF with the registry's
    // values for entity 2. The typed right-hand name stays as it was.
    dialog.ComboTipo(Posicao::Esquerda)->setCurrentIndex(2); // CONTADOR
    EXPECT_EQ(dialog.EdtNome(Posicao::Esquerda)->text(), QStringLiteral("CONTADOR 2"));
    EXPECT_EQ(dialog.EdtCargo(Posicao::Esquerda)->text(), QStringLiteral("CONTADOR"));
    EXPECT_EQ(dialog.EdtCpf(Posicao::Esquerda)->text(), QStringLiteral("000.000.000-02"));
    // The other blocks are not touched.
    EXPECT_EQ(dialog.EdtNome(Posicao::Direita)->text(), QStringLiteral("DIGITADO"));
    // Going back to index 0 reloads the left block from the saved row. The name returns to SALVO,
    // and the position is empty again because nothing was saved there.
    dialog.ComboTipo(Posicao::Esquerda)->setCurrentIndex(0);
    EXPECT_EQ(dialog.EdtNome(Posicao::Esquerda)->text(), QStringLiteral("SALVO"));
    EXPECT_TRUE(dialog.EdtCargo(Posicao::Esquerda)->text().isEmpty());
}

TEST_F(DefineAssina, ConfirmingTwiceKeepsOneRowPerEntity)
{
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("3");
    dialog.show();
    QCoreApplication::processEvents();
    // The first confirm saves centre type 2 with the name "CONTADOR 3". The second confirm
    // rewrites that same row rather than appending one, so the file ends with a single row holding
    // both changes.
    dialog.ComboTipo(Posicao::Centro)->setCurrentIndex(2);
    dialog.BtnConfirmaClick();
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("SEGUNDA"));
    dialog.BtnConfirmaClick();
    EXPECT_EQ(fileRows(signatureFile()), QStringList{"3|True|SEGUNDA|||0|True|CONTADOR 3|2"});
}

TEST_F(DefineAssina, ATypeForTheConsolidatedRowFallsBackToTheSavedValues)
{
    // VarCodEMP is never set here, so the dialog edits the consolidated row. There is no saved row
    // yet, so type 1 clears the typed name and leaves the tick on.
    TFDefineAssina dialog;
    dialog.show();
    QCoreApplication::processEvents();
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("NÃO SALVO"));
    dialog.ComboTipo(Posicao::Esquerda)->setCurrentIndex(1);
    EXPECT_TRUE(dialog.EdtNome(Posicao::Esquerda)->text().isEmpty());
    EXPECT_TRUE(dialog.Check(Posicao::Esquerda)->isChecked());
}

// A signature file of its own layout (shorter fields than the dialog's usual
// ones): what is typed stops at the file's lengths, so the save keeps it whole.
TEST_F(DefineAssina, TypedTextsStopAtTheLengthsOfTheFile)
{
    {
        // The file is built up front with short lengths: code 6, names 40, positions 30, CPFs 14.
        // The three integer TIPO fields come after all the blocks. The dialog must take its limits
        // from this file.
        platform::ClientDataSet file(QStringLiteral("Arquivo"));
        platform::FieldDefs& defs = file.fieldDefs();
        defs.add(QStringLiteral("COD_EMPRESA"), platform::FieldType::String, 6);
        for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"}) {
            const QString s = QString::fromLatin1(lado);
            defs.add(QStringLiteral("FAZ_") + s, platform::FieldType::Boolean);
            defs.add(QStringLiteral("NOME_") + s, platform::FieldType::String, 40);
            defs.add(QStringLiteral("CARGO_") + s, platform::FieldType::String, 30);
            defs.add(QStringLiteral("CPF_") + s, platform::FieldType::String, 14);
        }
        for (const char* lado : {"ESQUERDA", "CENTRO", "DIREITA"})
            defs.add(QStringLiteral("TIPO_") + QString::fromLatin1(lado), platform::FieldType::Integer);
        file.createDataSet();
        file.saveToFile(signatureFile());
    }
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("1");
    dialog.show();
    QCoreApplication::processEvents();
    // Each case targets a different block and field, and types ten keys past the field's length.
    const struct
    {
        QLineEdit* edit;
        int length;
    } cases[] = {{dialog.EdtNome(Posicao::Esquerda), 40},
                 {dialog.EdtCargo(Posicao::Centro), 30},
                 {dialog.EdtCpf(Posicao::Direita), 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        // Typed key by key, as the user does.
        for (int i = 0; i < c.length + 10; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
            QApplication::sendEvent(c.edit, &press);
        }
        EXPECT_EQ(c.edit->text(), QString(c.length, u'A'));
    }
    dialog.BtnConfirmaClick();
    // Only the left name appears among the fields fileRows reads. Its 40 A's come back unchanged,
    // so the save did not cut them.
    EXPECT_EQ(fileRows(signatureFile()),
              QStringList{QStringLiteral("1|True|%1|||0|True||0").arg(QString(40, u'A'))});
}
