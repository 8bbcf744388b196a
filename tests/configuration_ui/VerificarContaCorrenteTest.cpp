/*
 * Tests the "Verificar Contas" window, which pairs the bank accounts of the DESCON table with the
 * records of a CTB1215 file in the folder typed into its location field. Each test opens the
 * window through the fixture, selects entry type 1, points the location at a temporary folder and
 * presses Verificar. It then checks the message boxes the fixture records and the rows of the
 * window's CdsTemp1 table.
 */
#include "RegistryFixture.h"
#include "configuration/ui/UVerificarContaCorrente.h"
#include "platform/data/ClientDataSet.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using configuration::ui::TFrmVerificarContaCorrente;

namespace {

class VerificarContas : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // Seeds one account of company 1 with an opening balance of 1000, so every test has one
        // database account to pair or to list.
        execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, CLASSPI, BANCO, AGENCIA, FONGRUPO, FONCODIGO, "
                               "VINGRUPO, SALDOINICIAL) VALUES ('12345-6', 1, '1', '001', '1234', '1', '00', '001', "
                               "1000)"));
    }
    // Returns null when the menu item could not be opened; otherwise it selects the type combo
    // entry whose data is 1 before handing the window over.
    TFrmVerificarContaCorrente* janela()
    {
        auto* w = openItem<TFrmVerificarContaCorrente>(QStringLiteral("Verificar Contas"));
        if (w != nullptr)
            w->ComboTipoENT()->setCurrentIndex(w->ComboTipoENT()->findData(1));
        return w;
    }
    // Each fixture gets its own empty folder, which is removed with the fixture, so no test sees
    // another's file.
    QTemporaryDir m_pasta;
};

} // namespace

TEST_F(VerificarContas, TheFileBesideTheDatabase)
{
    // The sample comes from the source tree named by QV_SOURCE_DIR; if that variable is unset, the
    // copy fails and the test stops here.
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/configuration/data/CTB1215.TXT"),
                            m_pasta.path() + QStringLiteral("/CTB1215.TXT")));
    TFrmVerificarContaCorrente* w = janela();
    ASSERT_NE(w, nullptr);
    w->edtLocal()->setText(m_pasta.path() + u'/');
    // Clearing first means the count afterwards holds only the messages of this check.
    m_boxes->clear();
    w->BtnVerificarClick();
    EXPECT_EQ(m_boxes->count(), 0u);
    // Six records 11 of the file; the database's account pairs with the first.
    EXPECT_EQ(w->CdsTemp1().recordCount(), 6);
    ASSERT_TRUE(w->CdsTemp1().locate(QStringLiteral("CONTA"), {QStringLiteral("12345-6")}));
    EXPECT_EQ(w->CdsTemp1().fieldByName(QStringLiteral("SALDOFINAL")).asCurrency().format(2), QStringLiteral("1000,00"));
    EXPECT_EQ(w->CdsTemp1().fieldByName(QStringLiteral("SALDOINICIAL")).asCurrency().format(2),
              QStringLiteral("1000,00"));
}

TEST_F(VerificarContas, MissingFileSaysSoAndShowsTheDatabase)
{
    TFrmVerificarContaCorrente* w = janela();
    ASSERT_NE(w, nullptr);
    w->edtLocal()->setText(m_pasta.path() + u'/');
    w->BtnVerificarClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Atenção! No Local Indicado, Não Achou o Arquivo CTB1215.txt !\r"
                                                   "Tecle OK para continuar a verificação!"));
    // With no file, the warning is shown and the check still goes on, listing the one seeded
    // account.
    EXPECT_EQ(w->CdsTemp1().recordCount(), 1);
}

TEST_F(VerificarContas, AFileWithoutBankRecordsIsNamedAndNoAccountIsShownAsMissing)
{
    const QString caminho = m_pasta.path() + QStringLiteral("/CTB1215.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes a 10-byte file, named in lower case unlike the copied sample, which holds no record
    // 11.
    f.write(QByteArray("\xff\xfe" "1\0" "0\0" "0\0" "3\0", 10));
    f.close();
    TFrmVerificarContaCorrente* w = janela();
    ASSERT_NE(w, nullptr);
    w->edtLocal()->setText(m_pasta.path() + u'/');
    m_boxes->clear();
    w->BtnVerificarClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(m_boxes->last().text,
              QStringLiteral("Atenção! O Arquivo %1 Não Contém Nenhum Registro de Conta Bancária (Registro 11) !\r"
                             "Indique o Arquivo CTB de Dezembro enviado ao DUDOD e tecle Verificar novamente!")
                  .arg(QDir::toNativeSeparators(caminho)));
    // No account is listed at all, so none is reported as absent from the file.
    EXPECT_EQ(w->CdsTemp1().recordCount(), 0);
}
