// The signatures dialog offscreen, over the signature file of the data folder.
#include "HubFixture.h"
#include "platform/data/ClientDataSet.h"
#include "statements/ui/UDefineAssina.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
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
    ASSERT_FALSE(QFileInfo::exists(signatureFile()));
    TFDefineAssina dialog;
    dialog.VarCodEMP = QString();
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.LabEMP()->text(), QStringLiteral(" Empresa: 0 - Consolidado. "));
    EXPECT_TRUE(QFileInfo::exists(signatureFile()));
    EXPECT_TRUE(fileRows(signatureFile()).isEmpty());
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("JOÃO"));
    dialog.BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), QStringList{"Salvo com Sucesso!"});
    EXPECT_EQ(fileRows(signatureFile()), QStringList{"0|True|JOÃO|||0|True||0"});
}

TEST_F(DefineAssina, ANewEntityShowsThreeTickedEmptyBlocksAndConfirmSavesItsRow)
{
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("007");
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.VarCodEMP, QStringLiteral("7"));
    EXPECT_EQ(dialog.LabEMP()->text(), QStringLiteral(" Empresa: 7 - Consolidado. "));
    for (Posicao p : {Posicao::Esquerda, Posicao::Centro, Posicao::Direita}) {
        EXPECT_TRUE(dialog.Check(p)->isChecked());
        EXPECT_TRUE(dialog.EdtNome(p)->text().isEmpty());
        EXPECT_EQ(dialog.ComboTipo(p)->currentIndex(), 0);
    }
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
        EXPECT_EQ(first.LabEMP()->text(), QStringLiteral(" Empresa: 2 - CÂMARA MUNICIPAL DE TESTE"));
        first.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("SALVO"));
        first.BtnConfirmaClick();
    }
    TFDefineAssina dialog;
    dialog.VarCodEMP = QStringLiteral("2");
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.EdtNome(Posicao::Esquerda)->text(), QStringLiteral("SALVO"));
    dialog.EdtNome(Posicao::Direita)->setText(QStringLiteral("DIGITADO"));
    dialog.ComboTipo(Posicao::Esquerda)->setCurrentIndex(2); // CONTADOR
    EXPECT_EQ(dialog.EdtNome(Posicao::Esquerda)->text(), QStringLiteral("CONTADOR 2"));
    EXPECT_EQ(dialog.EdtCargo(Posicao::Esquerda)->text(), QStringLiteral("CONTADOR"));
    EXPECT_EQ(dialog.EdtCpf(Posicao::Esquerda)->text(), QStringLiteral("000.000.000-02"));
    // The other blocks are not touched.
    EXPECT_EQ(dialog.EdtNome(Posicao::Direita)->text(), QStringLiteral("DIGITADO"));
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
    dialog.ComboTipo(Posicao::Centro)->setCurrentIndex(2);
    dialog.BtnConfirmaClick();
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("SEGUNDA"));
    dialog.BtnConfirmaClick();
    EXPECT_EQ(fileRows(signatureFile()), QStringList{"3|True|SEGUNDA|||0|True|CONTADOR 3|2"});
}

TEST_F(DefineAssina, ATypeForTheConsolidatedRowFallsBackToTheSavedValues)
{
    TFDefineAssina dialog;
    dialog.show();
    QCoreApplication::processEvents();
    dialog.EdtNome(Posicao::Esquerda)->setText(QStringLiteral("NÃO SALVO"));
    dialog.ComboTipo(Posicao::Esquerda)->setCurrentIndex(1);
    EXPECT_TRUE(dialog.EdtNome(Posicao::Esquerda)->text().isEmpty());
    EXPECT_TRUE(dialog.Check(Posicao::Esquerda)->isChecked());
}
