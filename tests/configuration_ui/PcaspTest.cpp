/*
 * Drives the PCASP window, opened through its registry caption, against three CONPLA_TCE accounts
 * and checks what reaches the table after each button. SetUp seeds the accounts. padrao writes a
 * standard plan file through a ClientDataSet. contas reads the table back as
 * "BALCO|CODIGO_TCE|ENVIADO_TCE" rows, so each test compares the whole table. Answers to the
 * window's questions must be queued on m_boxes before the click that asks them. The recorded box
 * texts and counts then show which branch the window took.
 */
#include "RegistryFixture.h"
#include "app/TrataErros.h"
#include "configuration/PlanoContasPadrao.h"
#include "configuration/ui/UPcasp.h"
#include "platform/data/ClientDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

using configuration::ui::TFrmPcasp;
using platform::ModalResult;

namespace {

// Three accounts: one coded and sent from March, one coded without month,
// one without code.
class Pcasp : public configtest::RegistryFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it creates the connection that execute uses.
        RegistryFixture::SetUp();
        // An empty QVariant binds as NULL, which contas reports as "null", as the first expected
        // table shows.
        conta("111110100", "A", "BANCOS", QStringLiteral("111110100"), QStringLiteral("03"));
        conta("111110200", "A", "APLICAÇÕES", QStringLiteral("111110200"), {});
        conta("111100000", "S", "CAIXA", {}, {});
    }

    // Only the title goes through fromUtf8, so an accented title such as "APLICAÇÕES" keeps its
    // letters. Account number and type are plain Latin-1.
    void conta(const char* balco, const char* tipo, const char* titulo, const QVariant& codigo, const QVariant& mes)
    {
        execute(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO, TITCO, CODIGO_TCE, ENVIADO_TCE) VALUES "
                               "(?, ?, ?, ?, ?)"),
                {QString::fromLatin1(balco), QString::fromLatin1(tipo), QString::fromUtf8(titulo), codigo, mes});
    }

    QStringList contas()
    {
        // Ordering by BALCO fixes the row order the tests compare: 111100000, then 111110100, then
        // 111110200.
        return rows(QStringLiteral("SELECT BALCO, CODIGO_TCE, ENVIADO_TCE FROM CONPLA_TCE ORDER BY BALCO"));
    }

    // A standard file of the rows (BalCo, Codigo_TCE, Tipo, TitCo).
    void padrao(const QString& arquivo, const std::vector<std::array<const char*, 3>>& linhas)
    {
        // The dataset name and the field order BalCo, Codigo_TCE, Tipo, TitCo are the same ones
        // the export test reads back from the window's file. Each row fills the first three
        // fields, and TitCo is always "CONTA".
        platform::ClientDataSet p(QStringLiteral("CdsPadrao"));
        p.fieldDefs().add(QStringLiteral("BalCo"), platform::FieldType::String, 20);
        p.fieldDefs().add(QStringLiteral("Codigo_TCE"), platform::FieldType::String, 20);
        p.fieldDefs().add(QStringLiteral("Tipo"), platform::FieldType::String, 1);
        p.fieldDefs().add(QStringLiteral("TitCo"), platform::FieldType::String, 200);
        p.createDataSet();
        for (const auto& l : linhas)
            p.appendRecord({QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), QString::fromLatin1(l[2]),
                            QStringLiteral("CONTA")});
        p.mergeChangeLog();
        p.saveToFile(arquivo);
    }

    // Goes through the fixture's openItem, so a missing registration or a wrong window type yields
    // null plus a failed expectation.
    TFrmPcasp* janela() { return openItem<TFrmPcasp>(QStringLiteral("PCASP")); }
};

} // namespace

TEST_F(Pcasp, TheMonthGoesToCodedAccountsWithoutOneAndOnlyOnGravar)
{
    TFrmPcasp* w = janela();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char* digitado;
        const char* mostrado;
        bool pergunta;
    };
    // "13" and "00" are left as typed and raise no box. "7" is shown padded as "07" and raises two
    // boxes: the question and the "Processo Finalizado" notice that is checked after the loop.
    for (const Caso& c : {Caso{"13", "13", false}, Caso{"00", "00", false}, Caso{"7", "07", true}}) {
        const std::size_t antes = m_boxes->count();
        m_boxes->queue(ModalResult::Yes);
        w->EdMes()->setText(QString::fromLatin1(c.digitado));
        w->BtnOkClick();
        EXPECT_EQ(w->EdMes()->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
        EXPECT_EQ(m_boxes->count() - antes, c.pergunta ? 2u : 0u) << c.digitado;
    }
    EXPECT_EQ(boxTexts().last(), QString::fromUtf8("Processo Finalizado !\nApós Conferência Confirme Gravar !"));
    // After Ok the table is still untouched; the month lives only in the grid until Gravar.
    EXPECT_EQ(contas(), (QStringList{QStringLiteral("111100000|null|null"),
                                     QStringLiteral("111110100|111110100|03"),
                                     QStringLiteral("111110200|111110200|null")}));
    // Gravar writes 07 only to 111110200. 111110100 already had 03, and 111100000 has no code.
    w->BtnConfirmaClick();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(contas(), (QStringList{QStringLiteral("111100000|null|null"),
                                     QStringLiteral("111110100|111110100|03"),
                                     QStringLiteral("111110200|111110200|07")}));
}

TEST_F(Pcasp, TheStandardFileSetsDigitsAndMonthOneOnKnownPairsAndClosesTheWindow)
{
    // The folder under the "TD" database path must exist before padrao can save the standard file
    // into it.
    ASSERT_TRUE(QDir().mkpath(app::CaminhoDB(QStringLiteral("TD"))));
    // Only the first row changes the table: its dotted code "1.1.1.0.0.00.00" is stored as the
    // nine digits 111000000, with month 01. The empty code and the "S" row for 111110200 leave it
    // as it was, and 999999999 matches no account.
    padrao(configuration::arquivoPlanoPadrao(app::CaminhoDB(QStringLiteral("TD"))),
           {{"111100000", "1.1.1.0.0.00.00", "S"}, {"111110200", "", "A"}, {"111110200", "9.9", "S"},
            {"999999999", "123", "A"}});
    TFrmPcasp* w = janela();
    ASSERT_NE(w, nullptr);
    QPointer<TFrmPcasp> vivo(w);
    // The first question is answered No and the second Yes.
    m_boxes->queue({ModalResult::No, ModalResult::Yes});
    w->BtnPadraoClick();
    EXPECT_EQ(contas(), (QStringList{QStringLiteral("111100000|111000000|01"),
                                     QStringLiteral("111110100|111110100|03"),
                                     QStringLiteral("111110200|111110200|null")}));
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(w->p1()->maximum(), 5);
    // After saving, the import closes the window.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(Pcasp, NothingChangesWithoutTheFileOrWhenTheImportIsRefusedAfterTheClear)
{
    TFrmPcasp* w = janela();
    ASSERT_NE(w, nullptr);
    const QStringList antes = contas();
    // With no standard file under the database folder, only the "not found" message appears.
    w->BtnPadraoClick();
    EXPECT_EQ(boxTexts().last(), QString::fromUtf8("Arquivo XML de configuração não encontrado em MORVIL. Verifique a "
                                                   "atualização do arquivo QV_PLANO_CONTAS_PADRAO_2016.xml !"));
    QTemporaryDir pasta;
    // The trailing '/' matches the form sbClick puts in EdtArquivo, as the export test shows.
    w->EdtArquivo()->setText(pasta.path() + u'/');
    const std::size_t caixas = m_boxes->count();
    // The folder is empty, so exactly one box appears: the missing file is reported before any
    // question.
    w->BtnImportarPadraoClick();
    EXPECT_EQ(m_boxes->count(), caixas + 1) << "the file is looked for before any question";
    padrao(pasta.filePath(QStringLiteral("qv_plano_contas_padrao_2016.xml")), {{"111100000", "1", "S"}});
    // An edit pending in the grid stays pending too.
    w->CdsCon().first();
    w->CdsCon().edit();
    w->CdsCon().fieldByName(QStringLiteral("CODIGO_TCE")).setAsString(QStringLiteral("5"));
    w->CdsCon().post();
    // Yes accepts the clear and No refuses the import. Afterwards the table must be unchanged, the
    // window open, and no transaction left open.
    m_boxes->queue({ModalResult::Yes, ModalResult::No});
    w->BtnImportarPadraoClick();
    EXPECT_EQ(contas(), antes);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CdsCon().changeCount(), 1);
    EXPECT_FALSE(app::DM->Conexao.inTransaction());
}

TEST_F(Pcasp, TheExportWritesEveryAccountInTheGridsOrder)
{
    TFrmPcasp* w = janela();
    ASSERT_NE(w, nullptr);
    // With no folder in EdtArquivo, the export only asks for one.
    w->BtnExportarPadraoClick();
    EXPECT_EQ(boxTexts().last(), QString::fromUtf8("Indique a pasta de trabalho, onde irá gerar o arquivo "
                                                   "QV_PLANO_CONTAS_PADRAO_2016.xml !"));
    QTemporaryDir pasta;
    // Replaces the folder dialog so that sbClick takes the temporary folder. It is reset right
    // after, so later tests get the default.
    TFrmPcasp::setEscolhaPasta([&](QWidget*, const QString&) { return pasta.path(); });
    w->sbClick();
    TFrmPcasp::setEscolhaPasta({});
    EXPECT_EQ(w->EdtArquivo()->text(), pasta.path() + u'/');
    w->BtnExportarPadraoClick();
    EXPECT_EQ(boxTexts().last(), QStringLiteral("Processo Terminado!"));
    platform::ClientDataSet lido(QStringLiteral("CdsPadrao"));
    lido.loadFromFile(pasta.filePath(QStringLiteral("QV_PLANO_CONTAS_PADRAO_2016.XML")));
    QStringList linhas;
    for (lido.first(); !lido.eof(); lido.next())
        linhas << QStringList{lido.field(0).asString(), lido.field(1).asString(), lido.field(2).asString()}.join(u'|');
    EXPECT_EQ(lido.fieldNames(), (QStringList{QStringLiteral("BalCo"), QStringLiteral("Codigo_TCE"),
                                              QStringLiteral("Tipo"), QStringLiteral("TitCo")}));
    // The rows come out in BALCO order, and the null code of 111100000 is exported as an empty
    // text.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("111100000||S"), QStringLiteral("111110100|111110100|A"),
                                   QStringLiteral("111110200|111110200|A")}));
}
