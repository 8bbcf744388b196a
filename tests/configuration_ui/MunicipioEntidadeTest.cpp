/*
 * Covers the municipality/organ window and the entity window, which share an organ table file in
 * the data folder. SetUp writes the municipality list that the municipality window reads. Choosing
 * a municipality stores its code on the client row and writes the organ table from that list,
 * adding a type name for each organ. The entity window reads this table to offer organs and
 * refuses an organ held by another entity. When the table is missing it closes with a message, so
 * a test that needs the table opens the municipality window first.
 */
#include "RegistryFixture.h"
#include "app/TrataErros.h"
#include "configuration/ui/UEntidade.h"
#include "configuration/ui/UMunicipio.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using configuration::ui::TFrmEntidade;
using configuration::ui::TFrmMunicipio;
using platform::ModalResult;

namespace {

// A court list of two municipalities: 7001 with organs 1, 12 and 123 (123 of
// type 3), 7002 with organ 5; the database's client has no municipality yet.
class MunicipioEntidade : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        // The list goes in the folder that app::CaminhoDB gives for TD, which is created if
        // needed.
        const QString folder = app::CaminhoDB(QStringLiteral("TD"));
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile lista(folder + QStringLiteral("QV_municipio_orgaos.xml"));
        ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
        // A client data set XML packet: field metadata first, then one ROW per organ.
        lista.write(QString::fromUtf8(
                        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                        "<FIELD attrname=\"codMunicipio\" fieldtype=\"i4\"/>"
                        "<FIELD attrname=\"Municipio\" fieldtype=\"string\" WIDTH=\"100\"/>"
                        "<FIELD attrname=\"CodOrgao\" fieldtype=\"i4\"/>"
                        "<FIELD attrname=\"Tipo\" fieldtype=\"string\" WIDTH=\"250\"/>"
                        "<FIELD attrname=\"CodTipoOrgao\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                        "<ROW codMunicipio=\"7001\" Municipio=\"SERRA AZUL\" CodOrgao=\"1\" Tipo=\"PREFEITURA\" "
                        "CodTipoOrgao=\"1\"/>"
                        "<ROW codMunicipio=\"7001\" Municipio=\"SERRA AZUL\" CodOrgao=\"12\" Tipo=\"CÂMARA\" "
                        "CodTipoOrgao=\"2\"/>"
                        "<ROW codMunicipio=\"7001\" Municipio=\"SERRA AZUL\" CodOrgao=\"123\" Tipo=\"FUNDEB\" "
                        "CodTipoOrgao=\"3\"/>"
                        "<ROW codMunicipio=\"7002\" Municipio=\"LAGOA SECA\" CodOrgao=\"5\" Tipo=\"PREFEITURA\" "
                        "CodTipoOrgao=\"1\"/>"
                        "</ROWDATA></DATAPACKET>")
                        .toUtf8());
    }

    QString arquivo() const
    {
        // Path of the organ table file in the installation's data folder, as platform::lookupFile
        // finds it.
        return platform::lookupFile(m_installation->data(), QStringLiteral("TIPO_ORGAO.XML"));
    }

    // The organ table's rows: municipality, organ, organ name, type, type name.
    QStringList tabela() const
    {
        // Reads the file again on each call, so it shows what was last written, and joins each
        // row's fields with '|'.
        platform::ClientDataSet t(QStringLiteral("CdsEnt"));
        t.loadFromFile(arquivo());
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList c;
            for (int i = 0; i < t.fieldCount(); ++i)
                c << t.field(i).asString();
            out << c.join(u'|');
        }
        return out;
    }

    TFrmMunicipio* municipio() { return openItem<TFrmMunicipio>(QString::fromUtf8("Município/Órgão")); }
    TFrmEntidade* entidades() { return openItem<TFrmEntidade>(QStringLiteral("Entidades")); }

    void escolherMunicipio(TFrmMunicipio& w, const QString& item)
    {
        // A missing item fails the test here. The change handler is then called directly, so the
        // window reacts as it does to a user's choice.
        const int i = w.ComboMUN()->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        w.ComboMUN()->setCurrentIndex(i);
        w.ComboMUNChange(i);
    }
};

} // namespace

TEST_F(MunicipioEntidade, WithoutAMunicipalityTheWindowAsksForOneAndChoosingItSeedsItsOrgans)
{
    TFrmMunicipio* w = municipio();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Configuração do Código do Municipio e dos Tipos de Orgãos"));
    // With no municipality on the client, the window asks for one.
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8("Escolha um Municipio para listar as Opções ja cadastradas!")});
    EXPECT_EQ(w->ComboMUN()->count(), 2);
    EXPECT_EQ(w->ComboMUN()->itemText(0), QStringLiteral("7001 - SERRA AZUL"));
    EXPECT_TRUE(w->ComboMUN()->isEnabled());
    // Incluir stays disabled until a municipality is chosen, and the table file does not exist
    // yet.
    EXPECT_FALSE(w->BtnIncluir()->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(arquivo()));

    escolherMunicipio(*w, QStringLiteral("7001 - SERRA AZUL"));
    // Choosing stores the code on the client row and writes every organ of 7001, each with the
    // name for its type code.
    EXPECT_EQ(rows(QStringLiteral("SELECT COD_MUNIC FROM CADCLI")), QStringList{QStringLiteral("7001")});
    EXPECT_EQ(tabela(), (QStringList{QStringLiteral("7001|SERRA AZUL|1|PREFEITURA|1|PODER EXECUTIVO"),
                                     QString::fromUtf8("7001|SERRA AZUL|12|CÂMARA|2|PODER LEGISLATIVO"),
                                     QStringLiteral("7001|SERRA AZUL|123|FUNDEB|3|FUNDEF / FUNDEB")}));
    EXPECT_EQ(w->dataSet().recordCount(), 3);
    EXPECT_TRUE(w->BtnIncluir()->isEnabled());
    // Only the data folder's own spelling of the file exists.
    EXPECT_EQ(QDir(m_installation->data()).entryList({QStringLiteral("tipo_orgao.xml")}).size(), 1);

    // Another municipality empties the table and seeds its own organs.
    escolherMunicipio(*w, QStringLiteral("7002 - LAGOA SECA"));
    // The second choice leaves only the new municipality's organ.
    EXPECT_EQ(tabela(), QStringList{QStringLiteral("7002|LAGOA SECA|5|PREFEITURA|1|PODER EXECUTIVO")});
}

TEST_F(MunicipioEntidade, OrgansAreAddedWithTheirTypeFromTheListAndADuplicateCodeIsRefused)
{
    // With the code already set, opening the window raises no box and selects that municipality.
    execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = 7001"));
    TFrmMunicipio* w = municipio();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m_boxes->count(), 0u);
    EXPECT_EQ(w->ComboMUN()->currentText(), QStringLiteral("7001 - SERRA AZUL"));
    // The seeded type 3 shows its item in the list.
    w->dataSet().last();
    EXPECT_EQ(qobject_cast<QComboBox*>(w->editor(QStringLiteral("CodTipoOrgao")))->currentText(),
              QStringLiteral("03 - FUNDEF/FUNDEB"));

    // Incluir fills in the municipality code and name and disables the code editor.
    w->BtnIncluirClick();
    EXPECT_EQ(w->texto(QStringLiteral("CodMunicipio")), QStringLiteral("7001"));
    EXPECT_EQ(w->texto(QStringLiteral("Municipio")), QStringLiteral("SERRA AZUL"));
    EXPECT_FALSE(w->editor(QStringLiteral("CodMunicipio"))->isEnabled());
    // The five required fields, in order.
    w->setTexto(QStringLiteral("CodMunicipio"), QString());
    // Each confirm fails on the first field still empty, so filling one more field per step gives
    // the four messages in field order; code 12 then clashes with the seeded CÂMARA.
    w->BtnConfirmaClick();
    w->setTexto(QStringLiteral("CodMunicipio"), QStringLiteral("7001"));
    w->BtnConfirmaClick();
    setText(w->editor(QStringLiteral("CodOrgao")), QStringLiteral("12"));
    w->BtnConfirmaClick();
    setText(w->editor(QStringLiteral("Orgao")), QStringLiteral("FUNDO DA EDUCAÇÃO"));
    w->BtnConfirmaClick();
    setText(w->editor(QStringLiteral("CodTipoOrgao")), QStringLiteral("03 - FUNDEF/FUNDEB"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), (QStringList{QString::fromUtf8("Campo \"Código do Municipio\" Obrigatório!!!"),
                                       QString::fromUtf8("Campo \"Código do Orgão\" Obrigatório!!!"),
                                       QString::fromUtf8("Campo \"Descrição do Orgão\" Obrigatório!!!"),
                                       QString::fromUtf8("Campo \"Tipo de Orgão\" Obrigatório!!!"),
                                       QStringLiteral("O Código do Orgão informado ja existe no Cadastro!!!")}));
    EXPECT_TRUE(w->editando());

    // Codes of one and three digits are told apart from those of two.
    setText(w->editor(QStringLiteral("CodOrgao")), QStringLiteral("13"));
    w->BtnConfirmaClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Registro Gravado com Sucesso!!!"));
    // The type is taken from the combo item, so its name is stored as FUNDEF/FUNDEB, unlike the
    // seeded FUNDEF / FUNDEB.
    EXPECT_EQ(tabela().last(), QString::fromUtf8("7001|SERRA AZUL|13|FUNDO DA EDUCAÇÃO|3|FUNDEF/FUNDEB"));
    EXPECT_EQ(tabela().size(), 4);

    // Deleting asks first.
    m_boxes->queue(ModalResult::Yes);
    // Yes is queued for the confirmation; one organ is removed and three rows remain.
    w->BtnExcluirClick();
    EXPECT_EQ(boxTexts().last(), QString::fromUtf8("Registro Excluído com Sucesso!!!"));
    EXPECT_EQ(tabela().size(), 3);
}

TEST_F(MunicipioEntidade, AMunicipalityWithoutOrgansLeavesBothWindowsEmpty)
{
    // Code 7999 is not in the list, so no organs are written.
    execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = 7999"));
    TFrmMunicipio* w = municipio();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->dataSet().recordCount(), 0);
    w->BtnAlterarClick();
    EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("Não existem registros para alterar!!!")});
    // This notice uses the caption Informação rather than a warning caption.
    EXPECT_EQ(m_boxes->requests().back().caption, QString::fromUtf8("Informação"));
    TFrmEntidade* e = entidades();
    ASSERT_NE(e, nullptr);
    // The entity window then has no organ to offer and shows no type.
    EXPECT_EQ(e->CbEnt()->count(), 0);
    EXPECT_EQ(e->LblTipoOrgao()->text(), QStringLiteral("Nenhum Orgão foi escolhido..."));
}

TEST_F(MunicipioEntidade, WithoutTheOrganTableTheEntityWindowSaysWhereToMakeItAndCloses)
{
    // QPointer turns null if the window is deleted, so the check below holds whether it was hidden
    // or destroyed.
    QPointer<TFrmEntidade> e = entidades();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(
                              "Cadastro de TIPO DE ORGAO ainda não definido.\n\nEntre em Configurações > "
                              "\"Municipio/Tipo de Orgão\" para criar a nova tabela de inserção de Códigos e volte a "
                              "abrir esta janela.")});
    // Pending events and deferred deletes run here so that the window's close takes effect.
    QCoreApplication::processEvents();
    runDeferredDeletes();
    EXPECT_TRUE(e.isNull() || !e->isVisible());
}

TEST_F(MunicipioEntidade, AnEntityTakesAnOrganNotUsedElsewhereWithItsTypeAndUnit)
{
    execute(QStringLiteral("UPDATE CADCLI SET COD_MUNIC = 7001"));
    // Entity 1 holds organ 2, entity 2 organ 3, entity 3 organ 4 (fixture);
    // entity 2 now takes organ 123 and entity 3 organ 1.
    execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 123, TIPO_TCE = 3 WHERE EMPRESA = 2"));
    execute(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1, COD_UNID = NULL WHERE EMPRESA = 3"));
    {
        // Opening the municipality window writes the organ table that the entity window needs; it
        // is closed at once.
        TFrmMunicipio* m = municipio();
        ASSERT_NE(m, nullptr);
        m->close();
    }
    TFrmEntidade* w = entidades();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(m_boxes->count(), 0u) << boxTexts().join(u'\n').toStdString();
    // All three organs of 7001 are offered.
    EXPECT_EQ(w->CbEnt()->count(), 3);
    EXPECT_EQ(w->CbEnt()->itemText(2), QStringLiteral("123 - FUNDEB"));
    // The balance combo offers 13 items.
    EXPECT_EQ(w->CbBalancoGeral()->count(), 13);
    // Entity 1's organ 2 is not in the table.
    EXPECT_EQ(w->LblTipoOrgao()->text(), QStringLiteral("Nenhum Orgão foi escolhido..."));
    // Entity 2's organ 123 has type 3, which is shown with its name.
    w->dataSet().locate(QStringLiteral("EMPRESA"), {2});
    EXPECT_EQ(w->LblTipoOrgao()->text(), QStringLiteral("3 - FUNDEF / FUNDEB"));

    // Entity 1 without an organ is refused; organ 12 is free and 123 used by entity 2.
    w->dataSet().locate(QStringLiteral("EMPRESA"), {1});
    w->BtnAlterarClick();
    ASSERT_TRUE(w->editando());
    // A confirm with no organ gives the first message; choosing 123 gives the second, because
    // entity 2 holds it.
    w->BtnConfirmaClick();
    setText(w->CbEnt(), QStringLiteral("123 - FUNDEB"));
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts(), (QStringList{QString::fromUtf8("O campo Orgão da Entidade é de preenchimento obrigatório "
                                                         "para validação dos arquivos DUDOD"),
                                       QStringLiteral("Este Código de Orgão ja esta sendo utilizado por outra "
                                                      "Entidade. Escolha Outro!")}));
    EXPECT_EQ(m_boxes->requests().back().caption, QStringLiteral("Erro"));
    const int doze = w->CbEnt()->findText(QStringLiteral("12 - CÂMARA"));
    w->CbEnt()->setCurrentIndex(doze);
    // Choosing organ 12 copies its type 2 into TIPO_TCE and updates the label.
    w->CbEntChange(doze);
    EXPECT_EQ(w->texto(QStringLiteral("TIPO_TCE")), QStringLiteral("2"));
    EXPECT_EQ(w->LblTipoOrgao()->text(), QStringLiteral("2 - PODER LEGISLATIVO"));
    setText(w->CbBalancoGeral(), QStringLiteral("PREFEITURA MUNICIPAL"));
    w->BtnConfirmaClick();
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(m_boxes->count(), 2u) << "the save is silent";

    // Entity 3 keeps its own organ 1 and gets it as its unit on leaving the list.
    w->dataSet().locate(QStringLiteral("EMPRESA"), {3});
    w->BtnAlterarClick();
    // Leaving the organ field copies organ code 1 into COD_UNID, which was nulled above. Organ 1
    // passes because entity 3 itself holds it.
    w->sair(QStringLiteral("CODAUDESP"));
    EXPECT_EQ(w->texto(QStringLiteral("COD_UNID")), QStringLiteral("1"));
    w->BtnConfirmaClick();
    EXPECT_EQ(m_boxes->count(), 2u) << boxTexts().join(u'\n').toStdString();
    // Entity 1 ends with organ 12 and type 2, entity 2 is unchanged, and entity 3 keeps organ 1
    // with unit 1.
    EXPECT_EQ(rows(QStringLiteral("SELECT EMPRESA, CODAUDESP, TIPO_TCE, COD_UNID, TIPO_TCE2 FROM TABEMPRESA "
                                  "ORDER BY EMPRESA")),
              (QStringList{QStringLiteral("1|12|2|1|09"), QStringLiteral("2|123|3|2|null"),
                           QStringLiteral("3|1|null|1|null")}));
}
