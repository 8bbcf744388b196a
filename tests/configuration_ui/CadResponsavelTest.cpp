/*
 * UI tests for TFrmCadResponsavel, the registry of responsible persons. Opening it on an empty
 * registry imports the persons named in the entity table. Adding a person takes the next code and
 * checks the entity, then the CPF, then the role before saving. Deleting needs no question. Last
 * year's import asks for confirmation, sets the mandate to the current year, and names the missing
 * database with its path.
 */
#include "RegistryFixture.h"
#include "configuration/ui/UCadResponsavel.h"
#include "platform/data/ClientDataSet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using configuration::ui::TFrmCadResponsavel;
using platform::ModalResult;

namespace {

class CadResponsavel : public configtest::RegistryFixture
{
protected:
    TFrmCadResponsavel* janela() { return openItem<TFrmCadResponsavel>(QStringLiteral("Responsáveis")); }

    QStringList pessoas()
    {
        return rows(QStringLiteral("SELECT EMPRESA, CODIGO, NOME, TIPO_RELAT, CPF FROM RESPONSAVEIS ORDER BY CODIGO"));
    }

    // Last year's database of the installation, with its registry.
    std::unique_ptr<platform::db::Connection> anterior()
    {
        // Creates the previous-year database of the test installation and opens it with the test
        // password; the caller owns the connection.
        m_installation->createPreviousDatabase();
        return std::make_unique<platform::db::Connection>(m_installation->previousDatabasePath(),
                                                          testsupport::TestDatabase::password());
    }
};

} // namespace

TEST_F(CadResponsavel, OpeningAnEmptyRegistryTakesTheEntityTablesPersons)
{
    // Only entity 2 names an accountant and a manager, so opening imports two persons with codes 1
    // and 2 and no CPF.
    execute(QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'ANA', NOME_GESTOR = 'JOSÉ' WHERE EMPRESA = 2"));
    TFrmCadResponsavel* w = janela();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pessoas(), QStringList({"2|1|ANA|CONTADOR|null", "2|2|JOSÉ|GESTOR|null"}));
    EXPECT_EQ(w->LbRegistros()->text(), QStringLiteral(".: 2 Registros encontrados."));
    EXPECT_EQ(w->Paginas()->tabText(0), QStringLiteral(" Cadastro "));
    EXPECT_EQ(w->Paginas()->tabText(1), QStringLiteral(" Visualizar "));

    // The list page searches the chosen column, in any case.
    w->Paginas()->setCurrentIndex(1);
    // The search defaults to NOME and ignores case: "jos" finds "JOSÉ", the count falls to 1 and
    // the cursor moves to the match.
    EXPECT_EQ(w->CbCampoPesquisa()->currentText(), QStringLiteral("NOME"));
    w->EdPesquisa()->setText(QStringLiteral("jos"));
    EXPECT_EQ(w->LbRegistros()->text(), QStringLiteral(".: 1 Registros encontrados."));
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("JOSÉ"));
}

TEST_F(CadResponsavel, NewPersonTakesTheNextCodeAndTheCpfIsChecked)
{
    // Code 41 belongs to entity 3, yet the new person gets 42, so codes run across all entities;
    // the code field is disabled.
    execute(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (3, 41, 'X', 'GESTOR')"));
    TFrmCadResponsavel* w = janela();
    ASSERT_NE(w, nullptr);
    w->BtnIncluirClick();
    EXPECT_EQ(w->texto(QStringLiteral("CODIGO")), QStringLiteral("42"));
    EXPECT_FALSE(w->editor(QStringLiteral("CODIGO"))->isEnabled());
    setText(w->editor(QStringLiteral("NOME")), QStringLiteral("MARIA"));
    setText(w->editor(QStringLiteral("TIPO_RELAT")), QStringLiteral("CONTADOR"));

    // Entity first, then the tax number, then the role.
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"));
    setText(w->editor(QStringLiteral("EMPRESA")), QStringLiteral("1"));
    // 11144477736 differs from the valid 11144477735 only in its last digit and is refused, and
    // nothing is stored.
    setText(w->editor(QStringLiteral("CPF")), QStringLiteral("11144477736"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("CPF do Responsável Inválido!"));
    EXPECT_EQ(pessoas().size(), 1);

    // Leaving the tax number masks it; an empty one is accepted as well.
    setText(w->editor(QStringLiteral("CPF")), QStringLiteral("11144477735"));
    w->sair(QStringLiteral("CPF"));
    EXPECT_EQ(w->texto(QStringLiteral("CPF")), QStringLiteral("111.444.777-35"));
    w->BtnConfirmaClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(pessoas(), QStringList({"3|41|X|GESTOR|null", "1|42|MARIA|CONTADOR|111.444.777-35"}));

    // The third person gets 43 and is saved with an empty CPF.
    w->BtnIncluirClick();
    setText(w->editor(QStringLiteral("EMPRESA")), QStringLiteral("2"));
    setText(w->editor(QStringLiteral("NOME")), QStringLiteral("SEM CPF"));
    setText(w->editor(QStringLiteral("TIPO_RELAT")), QStringLiteral("TESOUREIRO"));
    w->BtnConfirmaClick();
    EXPECT_EQ(pessoas().last(), QStringLiteral("2|43|SEM CPF|TESOUREIRO|null"));
}

TEST_F(CadResponsavel, DeleteNeedsNoQuestionAndSaysSo)
{
    execute(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (1, 1, 'X', 'GESTOR')"));
    TFrmCadResponsavel* w = janela();
    ASSERT_NE(w, nullptr);
    m_boxes->clear();
    // Exactly one box appears, the success message, so no confirmation was asked.
    w->BtnExcluirClick();
    ASSERT_EQ(m_boxes->count(), 1u);
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Responsável excluido com Sucesso!"));
    EXPECT_TRUE(pessoas().isEmpty());
}

// With deletion of current data checked, answering No leaves X. Answering Yes replaces X with last
// year's Y, which keeps its code 9 and gets the 2016 mandate.
TEST_F(CadResponsavel, AnsweringNoToLastYearsImportKeepsTheRegistry)
{
    execute(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (1, 1, 'X', 'GESTOR')"));
    auto passado = anterior();
    passado->execute(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) "
                                    "VALUES (1, 9, 'Y', 'CONTADOR')"));
    TFrmCadResponsavel* w = janela();
    ASSERT_NE(w, nullptr);
    w->CkExcluirDadosAnteriores()->setChecked(true);
    m_boxes->queue(ModalResult::No);
    w->BitImportarClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Confirma importação dos dados do exercício anterior ?"));
    EXPECT_EQ(m_boxes->last().buttonCaptions, QStringList({"Sim", "Não"}));
    EXPECT_EQ(pessoas(), QStringList({"1|1|X|GESTOR|null"}));

    m_boxes->queue(ModalResult::Yes);
    w->BitImportarClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Importação realizada com sucesso !"));
    EXPECT_EQ(pessoas(), QStringList({"1|9|Y|CONTADOR|null"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DATA_INICIO, DATA_FIM FROM RESPONSAVEIS")),
              QStringList({"2016-01-01|2016-12-31"}));
}

TEST_F(CadResponsavel, MissingLastYearIsNamedWithItsPath)
{
    // No previous database was created, so the import names the year before 2016 and the expected
    // path.
    TFrmCadResponsavel* w = janela();
    ASSERT_NE(w, nullptr);
    w->BitImportarClick();
    EXPECT_EQ(m_boxes->last().text, QStringLiteral("Base de 2015 não encontrada. \rErro: ") +
                                        m_installation->previousDatabasePath());
}
