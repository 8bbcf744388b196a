// The data-entry windows of the typed annexes, opened as the hub's
// "Digitação" opens them, on the hub's test installation (client row of
// 2016, entities 1 to 3); every box is recorded and every effect is read back
// from the database.
#include "HubFixture.h"
#include "app/ui/DialogRunner.h"
#include "app/ui/RegistryWindow.h"
#include "platform/data/ClientDataSet.h"
#include "statements/MontaDadosAnexoXXXII.h"
#include "statements/ui/Digitacao.h"
#include "statements/ui/UDigAnexos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <vector>

using platform::MessageType;

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

using platform::ModalResult;

namespace {

// Holds the single window under test, so TearDown can destroy it before the hub fixture tears its
// own state down.
class DigitacaoAnexos : public hubtest::HubTest
{
protected:
    void TearDown() override
    {
        // The window goes first, while the hub's installation and message recorder it may use
        // still exist.
        m_janela.reset();
        HubTest::TearDown();
    }

    // The window of the hub's annex item, shown without a modal loop so that
    // the test drives it.
    app::RegistryWindow* abre(int item)
    {
        // Resetting destroys any previous window. qobject_cast yields null when the dialog is not
        // a RegistryWindow, which is reported and returned so callers can stop with ASSERT.
        m_janela.reset(statements::criaDigitacao(nullptr, item));
        auto* w = qobject_cast<app::RegistryWindow*>(m_janela.get());
        EXPECT_NE(w, nullptr) << item;
        if (w == nullptr)
            return nullptr;
        w->show();
        // Pending events are processed so the window finishes opening. Boxes raised while opening
        // are then cleared, so they do not count in the test's request sizes.
        QCoreApplication::processEvents();
        m_boxes->clear();
        return w;
    }

    static void digita(app::RegistryWindow& w, const char* campo, const QString& texto)
    {
        auto* edit = qobject_cast<QLineEdit*>(w.editor(QString::fromLatin1(campo)));
        // An ASSERT inside this void helper only leaves the helper; the calling test goes on.
        ASSERT_NE(edit, nullptr) << campo;
        edit->setText(texto);
    }

    const platform::MessageRequest* ultimaCaixa() const
    {
        // Returns the most recent recorded box, or null when none was recorded, which lets
        // esperaAviso fail cleanly.
        return m_boxes->requests().empty() ? nullptr : &m_boxes->requests().back();
    }

    // A settlement of `valor` on `data` of a new commitment of the given
    // category on a budget sheet of the entity.
    void liquidacao(int entidade, const char* categoria, const char* valor, const QDate& data)
    {
        // The number is bumped first, so the first call uses 5001. That one number keys the budget
        // sheet, the commitment, its number and its settlement, which keeps each call a separate
        // chain.
        ++m_pkemp;
        execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (?, ?, 'N')"),
                {m_pkemp, entidade});
        // Amounts and categories go in as text such as "100.00" and "3.1.90.01.00". Both the
        // commitment and its single settlement get the same value and date.
        execute(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (?, ?, ?, ?, ?, ?)"),
                {m_pkemp, m_pkemp, m_pkemp, data, QString::fromLatin1(valor), QString::fromLatin1(categoria)});
        execute(QStringLiteral("INSERT INTO DESLIQ (PKEMP, NUMSUB, DATAE, VADEM) VALUES (?, 1, ?, ?)"),
                {m_pkemp, data, QString::fromLatin1(valor)});
    }

    QStringList anexoXXXII()
    {
        // The amounts are cast to text so rows compare as strings. With the columns joined by "|",
        // entity 1 reads "1|03|2016|150.00|30.00|30.25|5.00".
        return rows(QStringLiteral("SELECT ENTIDADE, MES, ANO, CAST(VL_PROV AS VARCHAR(20)), CAST(VL_OUTR AS "
                                   "VARCHAR(20)), CAST(VL_DADM AS VARCHAR(20)), CAST(VL_DAPL AS VARCHAR(20)) FROM "
                                   "TCEZN_ANX_XXXII ORDER BY ENTIDADE"));
    }

    std::unique_ptr<QDialog> m_janela;
    int m_pkemp = 5000;
};

// A missing box fails and returns at once. Otherwise the text, the caption "Atenção" and the
// warning type must all match.
void esperaAviso(const platform::MessageRequest* caixa, const QString& texto)
{
    ASSERT_NE(caixa, nullptr) << texto.toStdString();
    EXPECT_EQ(caixa->text, texto);
    EXPECT_EQ(caixa->caption, QStringLiteral("Atenção"));
    EXPECT_EQ(caixa->type, MessageType::Warning);
}

// One check of a window: the field, the warning expected while that field is empty, and a value
// that passes the check once typed.
struct Passo
{
    const char* campo;
    const char* mensagem;
    const char* valor;
};

// One data-entry window: the hub item it is opened with, its table, its title, whether the row
// stores month and year, and its checks in the order the window raises them.
struct Janela
{
    int item;
    const char* tabela;
    const char* titulo;
    bool mensal;
    std::vector<Passo> checagens;
};

const Passo Mes{"MES", "Campo Mês Obrigatório!", "3"};
// Entity "2" is typed in every window, so each table's saved row has ENTIDADE 2.
const Passo Entidade{"ENTIDADE", "Campo Entidade Obrigatório!", "2"};

const std::vector<Janela>& janelas()
{
    // Built once and shared by two tests. For each window, the first check's field must take focus
    // on "Incluir".
    static const std::vector<Janela> todas{
        {6, "TCEZN_ANX_VII", "Digitação do Anexo VII - RPPS", true, {Mes, Entidade}},
        {7, "TCEZN_ANX_VIII", "Digitação do Anexo VIII - RGPS INSS", true, {Mes, Entidade}},
        {21,
         "TCEZN_ANX_XXIV",
         "Digitação do Anexo XXIV",
         false,
         {Entidade,
          {"LEI", "Campo Item Obrigatório!", "1250"},
          {"DATA", "Campo Data da Lei Obrigatório!", "14/06/2016"},
          {"VIGENCIA", "Campo Vigência Obrigatório!", "31/12/2020"},
          {"SEGMENTO", "Campo Segmento Obrigatório!", "Indústria"},
          {"VALOR", "Campo Valor Obrigatório!", "48.000,00"},
          {"TIPOBENEFICIO", "Campo Tipo Benefício Obrigatório!", "Isenção de IPTU"},
          {"FINALIDADE", "Campo Finalidade Obrigatório!", "Empregos"}}},
        {22,
         "TCEZN_ANX_XXV",
         "Digitação do Anexo XXV",
         false,
         {Entidade,
          {"LEI", "Campo Lei Obrigatório!", "1250"},
          {"DATA", "Campo Data da Lei Obrigatório!", "14/06/2016"},
          {"VIGENCIA", "Campo Vigência Obrigatório!", "31/12/2020"},
          {"EMPRESA", "Campo Entidade Obrigatório!", "CONFECÇÕES VALE VERDE LTDA"}}},
        {26,
         "TCEZN_ANX_XXIX",
         "Digitação do Anexo XXIX",
         false,
         {Entidade,
          {"DATA", "Campo Data Obrigatório!", "21/06/2016"},
          {"PROCESSO", "Campo Processo Obrigatório!", "0457/2016"},
          {"RESPONSAVEL", "Campo Responsável Obrigatório!", "COMISSÃO"},
          {"MOTIVO", "Campo Motivo Obrigatório!", "Falta de prestação de contas"}}},
        {27,
         "TCEZN_ANX_XXX",
         "Digitação do Anexo XXX",
         true,
         {Mes,
          Entidade,
          {"PROCESSO", "Campo Processo Obrigatório!", "0311/2016"},
          {"PERIODO", "Campo Período das Contas Obrigatório!", "JANEIRO A MARÇO"},
          {"RESPONSAVEL", "Campo Responsável Obrigatório!", "ANTÔNIO PEREIRA"},
          {"CPF", "Campo CPF do Responsável Obrigatório!", "529.982.247-25"}}},
        {28, "TCEQV_ANX_XXXI", "Digitação do Anexo XXXI", true, {Mes, Entidade}},
        {29, "TCEZN_ANX_XXXII", "Digitação do Anexo XXXII", true, {Mes, Entidade}},
        {30, "TCEZN_ANX_XXXIII", "Digitação do Anexo XXXIII", true, {Mes, Entidade}},
        {31, "TCEZN_ANX_XXXIV", "Digitação do Anexo XXXIV", true, {Mes, Entidade}},
    };
    return todas;
}

} // namespace

// Per window: caption and title, the first field focused by "Incluir", each
// check's message and focus in the window's order, then the row saved with
// the month in two digits and the year of the client row.
TEST_F(DigitacaoAnexos, EachWindowChecksItsFieldsInOrderAndSavesTheRow)
{
    for (const Janela& j : janelas()) {
        SCOPED_TRACE(j.titulo);
        app::RegistryWindow* w = abre(j.item);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("TCE - QV"));
        EXPECT_EQ(w->PnTitulo()->text(), QString::fromUtf8(j.titulo));
        // "Incluir" starts a new row, so each Confirma below runs the checks against a row whose
        // fields are empty.
        w->BtnIncluirClick();
        ASSERT_TRUE(w->editando());
        EXPECT_EQ(w->focusWidget(), w->editor(QString::fromLatin1(j.checagens.front().campo)));
        for (const Passo& p : j.checagens) {
            SCOPED_TRACE(p.campo);
            m_boxes->clear();
            w->BtnConfirmaClick();
            // One box per Confirma: the window stops at the first empty field, focuses it and
            // stays in editing.
            ASSERT_EQ(m_boxes->requests().size(), 1u);
            esperaAviso(ultimaCaixa(), QString::fromUtf8(p.mensagem));
            EXPECT_EQ(w->focusWidget(), w->editor(QString::fromLatin1(p.campo)));
            EXPECT_TRUE(w->editando());
            // The field is filled only after its warning, so the next Confirma moves on to the
            // next check. After the last check, Confirma saves.
            digita(*w, p.campo, QString::fromUtf8(p.valor));
        }
        m_boxes->clear();
        w->BtnConfirmaClick();
        // If a box appeared anyway, its text is printed to explain the failure.
        EXPECT_TRUE(m_boxes->requests().empty()) << (m_boxes->requests().empty() ? "" : ultimaCaixa()->text.toStdString());
        EXPECT_FALSE(w->editando());
        const QString tabela = QString::fromLatin1(j.tabela);
        EXPECT_EQ(rows(QStringLiteral("SELECT ENTIDADE FROM ") + tabela), QStringList{QStringLiteral("2")});
        if (j.mensal) {
            // The month typed as "3" is saved as "03", with the year 2016 taken from the client
            // row.
            EXPECT_EQ(rows(QStringLiteral("SELECT MES, ANO FROM ") + tabela), QStringList{QStringLiteral("03|2016")});
        }
        // The database numbered the row (annex XXXI numbered it itself).
        EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO FROM ") + tabela), QStringList{QStringLiteral("1")});
    }
}

// The month is stored as typed with at least two digits, not limited to 1
// to 12; the year is always the client row's, whatever the data module read.
TEST_F(DigitacaoAnexos, MonthWithTwoDigitsAndTheYearOfTheClientRow)
{
    // The client row's year is changed before the window opens, so every saved row is expected
    // with 2017.
    execute(QStringLiteral("UPDATE CADCLI SET MEXER = '2017'"));
    const struct
    {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"3", "03"}, {"03", "03"}, {"12", "12"}, {"13", "13"}};
    app::RegistryWindow* w = abre(30);
    ASSERT_NE(w, nullptr);
    for (const auto& c : casos) {
        // Each case adds a new row in the same window. After the save, the window shows the stored
        // month.
        w->BtnIncluirClick();
        digita(*w, "MES", QString::fromLatin1(c.digitado));
        digita(*w, "ENTIDADE", QStringLiteral("1"));
        w->BtnConfirmaClick();
        EXPECT_FALSE(w->editando()) << c.digitado;
        EXPECT_EQ(w->texto(QStringLiteral("MES")), QString::fromLatin1(c.gravado)) << c.digitado;
    }
    EXPECT_EQ(rows(QStringLiteral("SELECT MES, ANO FROM TCEZN_ANX_XXXIII ORDER BY CODIGO")),
              (QStringList{QStringLiteral("03|2017"), QStringLiteral("03|2017"), QStringLiteral("12|2017"),
                           QStringLiteral("13|2017")}));
    // The month edit takes no more than the column's two characters.
    EXPECT_EQ(qobject_cast<QLineEdit*>(w->editor(QStringLiteral("MES")))->maxLength(), 2);
}

TEST_F(DigitacaoAnexos, DeleteAnsweredNoKeepsTheRowAndYesDeletesIt)
{
    execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL) VALUES "
                           "(0, 1, '06', '2016', 13.50)"));
    app::RegistryWindow* w = abre(31);
    ASSERT_NE(w, nullptr);
    // The answer No is queued before the click, so the confirmation question gets it and the row
    // must survive.
    m_boxes->queue(ModalResult::No);
    w->BtnExcluirClick();
    ASSERT_EQ(m_boxes->requests().size(), 1u);
    EXPECT_EQ(m_boxes->requests().front().text, QStringLiteral("Deseja realmente Excluir o Registro?"));
    EXPECT_EQ(m_boxes->requests().front().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ENTIDADE, MES FROM TCEZN_ANX_XXXIV")), QStringList{QStringLiteral("1|06")});

    m_boxes->queue(ModalResult::Yes);
    w->BtnExcluirClick();
    // The requests were not cleared, so the second question makes two in total. This time the row
    // is gone.
    EXPECT_EQ(m_boxes->requests().size(), 2u);
    EXPECT_TRUE(rows(QStringLiteral("SELECT ENTIDADE FROM TCEZN_ANX_XXXIV")).isEmpty());

    // With the table empty, both delete and alter warn without asking anything.
    m_boxes->clear();
    w->BtnExcluirClick();
    esperaAviso(ultimaCaixa(), QStringLiteral("Não há Registros para Excluir!"));
    w->BtnAlterarClick();
    esperaAviso(ultimaCaixa(), QStringLiteral("Não há Registros para Alterar!"));
}

// "Fechar" while editing drops the row and stays; a second "Fechar" closes.
TEST_F(DigitacaoAnexos, CloseWhileEditingDiscardsTheRowAndStays)
{
    app::RegistryWindow* w = abre(26);
    ASSERT_NE(w, nullptr);
    w->BtnIncluirClick();
    // While editing, the close button reads "Cancelar" and discards instead of closing.
    EXPECT_EQ(w->BtnFechar()->text(), QStringLiteral("Cancelar"));
    digita(*w, "ENTIDADE", QStringLiteral("1"));
    digita(*w, "PROCESSO", QStringLiteral("0457/2016"));
    w->BtnFecharClick();
    EXPECT_FALSE(w->editando());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->BtnFechar()->text(), QStringLiteral("Fechar"));
    // The only row was the discarded new one, so the data set is left empty and nothing reaches
    // the table.
    EXPECT_TRUE(w->dataSet().isEmpty());
    w->BtnFecharClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(rows(QStringLiteral("SELECT CODIGO FROM TCEZN_ANX_XXIX")).isEmpty());
}

// Annex XXXI numbers a new row when "Incluir" is pressed: 1 in an empty
// table, then the largest number plus one. A number taken meanwhile makes the
// save refused: rolled back, the error shown, the edits kept for correction.
TEST_F(DigitacaoAnexos, AnnexXXXINumbersItsRowsAndARefusedSaveKeepsTheEdits)
{
    app::RegistryWindow* w = abre(28);
    ASSERT_NE(w, nullptr);
    w->BtnIncluirClick();
    // CODIGO is assigned at "Incluir": 1 while the table is empty.
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("CODIGO")).asInteger(), 1);
    digita(*w, "MES", QStringLiteral("5"));
    digita(*w, "ENTIDADE", QStringLiteral("1"));
    digita(*w, "VALOR_TOTAL", QStringLiteral("1.234,56"));
    // Another user saves number 1 first.
    execute(QStringLiteral("INSERT INTO TCEQV_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO) VALUES (1, 3, '04', '2016')"));
    // The save now collides with the CODIGO already taken. It must fail with an error box, keep
    // editing and keep the typed texts.
    w->BtnConfirmaClick();
    ASSERT_EQ(m_boxes->requests().size(), 1u);
    EXPECT_EQ(ultimaCaixa()->text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(ultimaCaixa()->caption, QStringLiteral("Erro"));
    EXPECT_EQ(ultimaCaixa()->type, MessageType::Error);
    EXPECT_TRUE(w->editando());
    EXPECT_EQ(w->texto(QStringLiteral("MES")), QStringLiteral("5"));
    EXPECT_EQ(w->texto(QStringLiteral("VALOR_TOTAL")), QStringLiteral("1.234,56"));
    // Only the other user's row is in the table, so nothing of the refused save was written.
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, ENTIDADE FROM TCEQV_ANX_XXXI")), QStringList{QStringLiteral("1|3")});

    // Cancelling drops the refused row. The next "Incluir" takes the largest number plus one: 1 +
    // 1 = 2.
    w->BtnFecharClick();
    m_boxes->clear();
    w->BtnIncluirClick();
    EXPECT_EQ(w->dataSet().fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    digita(*w, "MES", QStringLiteral("5"));
    digita(*w, "ENTIDADE", QStringLiteral("1"));
    w->BtnConfirmaClick();
    EXPECT_TRUE(m_boxes->requests().empty());
    EXPECT_EQ(rows(QStringLiteral("SELECT CODIGO, ENTIDADE, MES FROM TCEQV_ANX_XXXI ORDER BY CODIGO")),
              (QStringList{QStringLiteral("1|3|04"), QStringLiteral("2|1|05")}));
}

TEST_F(DigitacaoAnexos, LeavingAnInvalidCpfSaysSoAndStaysInTheField)
{
    // Valid cases are the formatted number, the same digits unformatted, and an empty field.
    // Invalid cases are the same number with a different last digit, all equal digits, and a
    // number that is too short.
    const struct
    {
        const char* cpf;
        bool valido;
    } casos[] = {{"529.982.247-25", true}, {"52998224725", true}, {"", true},
                 {"529.982.247-26", false}, {"111.111.111-11", false}, {"1234", false}};
    app::RegistryWindow* w = abre(27);
    ASSERT_NE(w, nullptr);
    w->BtnIncluirClick();
    for (const auto& c : casos) {
        m_boxes->clear();
        // Each case starts with focus on PROCESSO, so a refused CPF is seen pulling focus back
        // into its own edit.
        w->focar(QStringLiteral("PROCESSO"));
        digita(*w, "CPF", QString::fromLatin1(c.cpf));
        w->sair(QStringLiteral("CPF"));
        if (c.valido) {
            EXPECT_TRUE(m_boxes->requests().empty()) << c.cpf;
        } else {
            esperaAviso(ultimaCaixa(), QStringLiteral("CPF do responsável Inválido!"));
            // A refused CPF warns and keeps focus in the CPF edit.
            EXPECT_EQ(w->focusWidget(), w->editor(QStringLiteral("CPF"))) << c.cpf;
        }
    }
}

// Annex XXXII's fill on the current row: the four sums of the entity's
// settlements of the month by category; filled twice, one row with the sums.
TEST_F(DigitacaoAnexos, AnnexXXXIIFilledTwiceKeepsOneRowWithTheFourSums)
{
    // Only entity 1 in March counts, from the 1st to the 31st inclusive. The expected sums split
    // as 100+50=150, 30, 20+10.25=30.25 and 5. The April settlement and entity 2's are left out.
    const QDate marco(2016, 3, 15);
    liquidacao(1, "3.1.90.01.00", "100.00", marco);
    liquidacao(1, "3.1.90.03.00", "50.00", marco);
    liquidacao(1, "3.1.90.05.00", "30.00", marco);
    liquidacao(1, "3.3.90.39.00", "20.00", marco);
    liquidacao(1, "4.4.90.52.00", "10.25", QDate(2016, 3, 31));
    liquidacao(1, "9.9.99.99.00", "5.00", QDate(2016, 3, 1));
    liquidacao(1, "3.3.90.39.00", "999.00", QDate(2016, 4, 1)); // another month
    liquidacao(2, "3.1.90.01.00", "777.00", marco);             // another entity
    // A row for entity 1 in March already exists with VL_PROV 1.00. The fill replaces its amounts
    // instead of adding a second row or adding to them.
    execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV) VALUES "
                           "(0, 1, '03', '2016', 1.00)"));

    app::RegistryWindow* w = abre(29);
    ASSERT_NE(w, nullptr);
    QPushButton* preencher = w->botaoRegistro(QStringLiteral("btnPreencheAuto"));
    ASSERT_NE(preencher, nullptr);
    EXPECT_EQ(preencher->text(), QStringLiteral("Preencher Valores Automaticamente"));
    EXPECT_TRUE(preencher->isEnabled());
    // The month appears in the success text as its two stored digits.
    const QString sucesso = QStringLiteral("Preenchimento Automático da Entidade/Periodo: 1/03 Efetuado com Sucesso!");
    for (int vez = 1; vez <= 2; ++vez) {
        m_boxes->clear();
        preencher->click();
        ASSERT_EQ(m_boxes->requests().size(), 1u) << vez;
        EXPECT_EQ(ultimaCaixa()->text, sucesso);
        EXPECT_EQ(anexoXXXII(), QStringList{QStringLiteral("1|03|2016|150.00|30.00|30.25|5.00")}) << vez;
    }
    // The window shows the filled amount with a decimal comma.
    EXPECT_EQ(w->texto(QStringLiteral("VL_PROV")), QStringLiteral("150,00"));

    // Editing disables the fill.
    w->BtnAlterarClick();
    // Alter disables the fill; cancelling with Fechar enables it again.
    EXPECT_FALSE(preencher->isEnabled());
    w->BtnFecharClick();
    EXPECT_TRUE(preencher->isEnabled());
}

// A row the database refuses undoes the whole fill and says so; success is
// said only when every row was written.
TEST_F(DigitacaoAnexos, AnnexXXXIIFillWithARefusedRowWritesNothing)
{
    liquidacao(1, "9.9.99.99.00", "5.00", QDate(2016, 3, 1));
    liquidacao(3, "3.1.90.01.00", "80.00", QDate(2016, 3, 1));
    // The constraint refuses any VL_DAPL of 1 or more, so entity 1's 5.00 settlement makes its row
    // fail. Entity 3's row would pass, yet the whole fill must leave the table empty.
    execute(QStringLiteral("ALTER TABLE TCEZN_ANX_XXXII ADD CONSTRAINT CK_TESTE_DAPL CHECK (VL_DAPL < 1)"));
    // Called directly rather than through a window. It returns false and raises one error box.
    EXPECT_FALSE(statements::MontaDadosAnexoXXXII(QString(), QStringLiteral("03"), platform::ui::messageService()));
    ASSERT_EQ(m_boxes->requests().size(), 1u);
    EXPECT_EQ(ultimaCaixa()->text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(ultimaCaixa()->type, MessageType::Error);
    EXPECT_TRUE(anexoXXXII().isEmpty());

    // Without the refused entity every entity gets its row.
    execute(QStringLiteral("DELETE FROM DESLIQ WHERE VADEM = 5"));
    m_boxes->clear();
    EXPECT_TRUE(statements::MontaDadosAnexoXXXII(QString(), QStringLiteral("03"), platform::ui::messageService()));
    // Entities without March settlements still get a row of zeros. Entity 3's 80.00 lands in
    // VL_PROV.
    EXPECT_EQ(anexoXXXII(), (QStringList{QStringLiteral("1|03|2016|0.00|0.00|0.00|0.00"),
                                         QStringLiteral("2|03|2016|0.00|0.00|0.00|0.00"),
                                         QStringLiteral("3|03|2016|80.00|0.00|0.00|0.00")}));
}

// Without entity or month the fill asks for them and starts a new row; VII's
// fill also runs while editing, dropping the row being edited first.
TEST_F(DigitacaoAnexos, PensionFillNeedsEntityAndMonth)
{
    app::RegistryWindow* w = abre(6);
    ASSERT_NE(w, nullptr);
    QPushButton* preencher = w->botaoRegistro(QStringLiteral("btnPreencheAuto"));
    ASSERT_NE(preencher, nullptr);
    // A fresh window with no entity or month: the fill warns, and the window is left editing a new
    // row with the fill still enabled.
    preencher->click();
    ASSERT_EQ(m_boxes->requests().size(), 1u);
    EXPECT_EQ(ultimaCaixa()->text,
              QStringLiteral("É Necessário informar Empresa e Periodo antes de Prosseguir!"));
    EXPECT_TRUE(w->editando());
    EXPECT_TRUE(preencher->isEnabled());

    digita(*w, "MES", QStringLiteral("4"));
    digita(*w, "ENTIDADE", QStringLiteral("3"));
    m_boxes->clear();
    // Here the fill runs while editing. It reports the month as typed ("3/4"), saves "04", and
    // ends the editing.
    preencher->click();
    ASSERT_EQ(m_boxes->requests().size(), 1u);
    EXPECT_EQ(ultimaCaixa()->text,
              QStringLiteral("Preenchimento Automático da Entidade/Periodo: 3/4 Efetuado com Sucesso!"));
    EXPECT_FALSE(w->editando());
    EXPECT_EQ(rows(QStringLiteral("SELECT ENTIDADE, MES, ANO FROM TCEZN_ANX_VII")), QStringList{QStringLiteral("3|04|2016")});
    EXPECT_EQ(w->texto(QStringLiteral("ENTIDADE")), QStringLiteral("3"));
    EXPECT_EQ(w->texto(QStringLiteral("MES")), QStringLiteral("04"));
}

// Annexes VII and VIII keep their 32 amounts on four tabs of two groups.
TEST_F(DigitacaoAnexos, PensionAnnexesShowTheirAmountsOnFourTabs)
{
    for (int item : {6, 7}) {
        app::RegistryWindow* w = abre(item);
        ASSERT_NE(w, nullptr);
        QTabWidget* abas = w->AbasCampos();
        ASSERT_NE(abas, nullptr);
        QStringList legendas;
        for (int i = 0; i < abas->count(); ++i)
            legendas << abas->tabText(i);
        EXPECT_EQ(legendas, (QStringList{QStringLiteral("Educação"), QStringLiteral("Saúde"),
                                         QStringLiteral("Fundeb 60%"), QStringLiteral("Demais Segurados")}));
        // Tab 1 is "Saúde". It must hold exactly two group boxes, with SA_VALOR6 inside
        // "Servidores".
        const QList<QGroupBox*> grupos = abas->widget(1)->findChildren<QGroupBox*>();
        ASSERT_EQ(grupos.size(), 2);
        EXPECT_EQ(grupos[0]->title(), QStringLiteral("Patronal"));
        EXPECT_EQ(grupos[1]->title(), QStringLiteral("Servidores"));
        EXPECT_TRUE(grupos[1]->isAncestorOf(w->editor(QStringLiteral("SA_VALOR6"))));
        EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("LABELEMPRESA")), nullptr);
    }
}

// "Digitação" of the hub opens the window of the ticked annex, modally.
TEST_F(DigitacaoAnexos, TheHubOpensTheWindowOfTheTickedAnnex)
{
    statements::TFrmAnexos* hub = openHub();
    ASSERT_NE(hub, nullptr);
    QString aberta;
    // Every modal dialog the hub opens is intercepted: its title label is recorded and Rejected is
    // returned, so the loop runs without blocking.
    app::ScopedDialogRunner runner([&aberta](QDialog& d) {
        if (auto* titulo = d.findChild<QLabel*>(QStringLiteral("PnTitulo")))
            aberta = titulo->text();
        return static_cast<int>(QDialog::Rejected);
    });
    for (const Janela& j : janelas()) {
        aberta.clear();
        // Ticking each table item must show the "Digitação" button, and clicking it must open the
        // window with that item's title.
        hub->CheckAnexosClick(statements::Aba::Anexos, j.item);
        ASSERT_FALSE(hub->BtnDigita()->isHidden()) << j.item;
        hub->BtnDigita()->click();
        // On failure, the texts of any boxes raised are printed alongside the item.
        EXPECT_EQ(aberta, QString::fromUtf8(j.titulo)) << j.item << boxTexts().join(u'|').toStdString();
    }
    // For item 3, which is not in the table, the button is hidden.
    hub->CheckAnexosClick(statements::Aba::Anexos, 3);
    EXPECT_TRUE(hub->BtnDigita()->isHidden());
}
