/*
 * Checks the EXT file of extra-budget receipts and payments in the fund's June 2016. Each entry is
 * written as a type 10 record with its description and total, a type 11 record per account and a
 * type 12 record per source, with a trailer after them. The fixture builds the 90-character
 * expected records field by field. Each test seeds receipts, credit orders, expenses and payment
 * splits, runs the writer, and then compares the file bytes, the log rows and the cross-check
 * totals per account and source. An option of the run context chooses which description is
 * written.
 */
#include "ExtraBudgetFixture.h"

using namespace gentest;

namespace {

class ExtFile : public ExtraBudgetTest
{
protected:
    // The identification of an entry (organ 03, unit 01).
    static std::vector<Field> entry(const char* categoria, const char* tipo, const char* sub, const char* det,
                                    const char* numero)
    {
        // This is the annulment head without its date. The fields before the description therefore
        // take 2 + 19 = 21 characters, the offset read back in the description test.
        return {F("03", 2), F("01", 2), F(categoria, 1), T(tipo, 2), T(sub, 3), T(det, 3), N(numero, 6)};
    }
    // In the expected records, kConta114 and kConta100 both resolve to the 123456 bank account,
    // and kCaixa resolves to the cash account.
    static std::vector<Field> bank123456() { return {F("01", 2), F("001", 3), F("1234", 4), F("000000012345", 12), F("6", 1), F("01", 2)}; }
    static std::vector<Field> cash() { return {F("01", 2), F("999", 3), F("9999", 4), F("999999999999", 12), F("9", 1), F("03", 2)}; }

    static QByteArray r10(const std::vector<Field>& e, const QString& descr, const char* valor, int seq)
    {
        // 2 + 19 + 50 of description + 13 of value = 84 characters before the sequence.
        return record(90, std::vector<Field>{F("10", 2)} + e + std::vector<Field>{T(descr, 50), V(valor, 13), Seq(seq)});
    }
    static QByteArray r11(const std::vector<Field>& e, const std::vector<Field>& conta, const char* valor, int seq)
    {
        // 2 + 19 + 24 of account + 13 + 26 blanks = 84.
        return record(90, std::vector<Field>{F("11", 2)} + e + conta + std::vector<Field>{V(valor, 13), B(26), Seq(seq)});
    }
    static QByteArray r12(const std::vector<Field>& e, const std::vector<Field>& conta, const char* fonte,
                          const char* valor, int seq)
    {
        // 2 + 19 + 24 + 6 of source + 13 + 20 blanks = 84.
        return record(90, std::vector<Field>{F("12", 2)} + e + conta +
                              std::vector<Field>{F(fonte, 6), V(valor, 13), B(20), Seq(seq)});
    }
};

TEST_F(ExtFile, ReceiptsAndPaymentsWithTheirAccountsSourcesAndNumbers)
{
    // Receipts: one deposited through a credit order into the INSS account, one
    // on a sheet without type and without deposit, one deposited by a credit
    // order of its number into the cash account; one of remainders and one of
    // May left out.
    receipt(9001, kReceitaInss, QDate(2016, 6, 10), "120.00", {{"CONTAD", kConta114}, {"ORDCRE", 300}});
    // 9002's sheet has no type and no deposit, so it gets a type 10 record only and four log rows
    // against its line, 7.
    receipt(9002, kReceitaSemTipo, QDate(2016, 6, 12), "50.00", {{"CONTAD", kConta100}});
    // Has no CONTAD of its own: the deposit is found through credit order 9003, whose number
    // matches the receipt's, and it lands in the cash account.
    receipt(9003, kReceitaInss, QDate(2016, 6, 14), "30.00");
    insert("ORDCRE", {{"ORDCRE", 9003}, {"CONTAD", kCaixa}, {"DTLAN", QDate(2016, 6, 14)}, {"VALOR", QStringLiteral("30.00")},
                      {"NOME", QStringLiteral("Depósito de receita nesta data")}});
    receipt(9004, kReceitaRestos, QDate(2016, 6, 14), "30.00", {{"CONTAD", kConta114}, {"ORDCRE", 301}});
    receipt(9005, kReceitaInss, QDate(2016, 5, 14), "30.00", {{"CONTAD", kConta114}, {"ORDCRE", 302}});

    // Payments: order 800 paid on the 15th with a discount (and its "DESCONTO"
    // split) and a registered number, and on the 20th from two sources of one
    // account, where a number registered for another amount does not apply;
    // order 801 without an account.
    expense(7001, kDespesaInss, QStringLiteral("REPASSE DO INSS"));
    expense(7002, kDespesaInss, QStringLiteral("REPASSE DO INSS"));
    // The 5,00 discount is added to the type 10 total, 100 + 5 = 105,00. The type 11 and 12
    // records carry only the 100,00 paid from the account, and the DESCONTO split writes no record
    // of its own.
    split(1, 800, 7001, QDate(2016, 6, 15), "100.00", kConta114, {{"DESCO", QStringLiteral("5.00")}});
    split(2, 800, 7001, QDate(2016, 6, 15), "5.00", kConta100, {{"CHEQN", QStringLiteral("DESCONTO")}});
    split(3, 800, 7001, QDate(2016, 6, 20), "40.00", kConta100);
    split(4, 800, 7001, QDate(2016, 6, 20), "10.00", kConta114);
    split(5, 801, 7002, QDate(2016, 6, 21), "7.00", QVariant());
    // This row matches order 800 on the 15th with value 100, so that group is numbered 4321. The
    // row of the 20th has 41 against the 40 + 10 = 50 paid, so that group keeps the order number
    // 800.
    insert("DUDOD_QV_CONTROLE_EXTRA", {{"EMPRESA", kFundo}, {"ORDPG", 800}, {"DTLAN", QDate(2016, 6, 15)}, {"VALOR", 100.0}, {"NUMEROPARA", 4321}});
    insert("DUDOD_QV_CONTROLE_EXTRA", {{"EMPRESA", kFundo}, {"ORDPG", 800}, {"DTLAN", QDate(2016, 6, 20)}, {"VALOR", 41.0}, {"NUMEROPARA", 999}});

    run("EXT");

    // e2 has empty type fields because its sheet has none. p1 is order 800 on the 15th, p2 is
    // order 800 on the 20th and p3 is order 801.
    const auto e1 = entry("0", "01", "002", "005", "9001");
    const auto e2 = entry("0", "", "", "", "9002");
    const auto e3 = entry("0", "01", "002", "005", "9003");
    const auto p1 = entry("1", "01", "002", "005", "4321");
    const auto p2 = entry("1", "01", "002", "005", "800");
    const auto p3 = entry("1", "01", "002", "005", "801");
    // Receipts in the order of their revenue sheet.
    const QByteArray expected = r10(e1, kDescInss, "120,00", 1) + r11(e1, bank123456(), "120,00", 2) +
                                r12(e1, bank123456(), "101008", "120,00", 3) + r10(e3, kDescInss, "30,00", 4) +
                                r11(e3, cash(), "30,00", 5) + r12(e3, cash(), "399000", "30,00", 6) +
                                r10(e2, QString(), "50,00", 7) + r10(p1, kDescInss, "105,00", 8) +
                                r11(p1, bank123456(), "100,00", 9) + r12(p1, bank123456(), "101008", "100,00", 10) +
                                r10(p2, kDescInss, "50,00", 11) + r11(p2, bank123456(), "50,00", 12) +
                                r12(p2, bank123456(), "100000", "40,00", 13) +
                                r12(p2, bank123456(), "101008", "10,00", 14) + r10(p3, kDescInss, "7,00", 15) +
                                trailer(90, "000016");
    // The trailer's 000016 is one past the 15 records.
    EXPECT_TRUE(sameBytes(file(QStringLiteral("EXT0616.TXT")), expected));

    const QString pathB = QStringLiteral("DUDOD > Configurações > Tipo de Ficha Extra > Procure por FICHA: \"502\" ");
    EXPECT_EQ(logRows(),
              (QStringList{
                  error("EXT0616.TXT", 6, QStringLiteral("Código do Grupo da Fonte Recursos"),
                        QStringLiteral("O código do Grupo das Fontes de Recursos \"3\" não existe na tabela oficial do TCE"),
                        QString()),
                  error("EXT0616.TXT", 6, QStringLiteral("Código da Especificação da Fonte Recursos"),
                        QStringLiteral("O código da Especificação da Fonte de Recursos  \"99\" não existe na tabela "
                                       "oficial do TCE"),
                        QStringLiteral("Analise as Contas Bancárias e seus Cód. de Fontes de Recursos. Precisam ser "
                                       "válidos conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout.")),
                  error("EXT0616.TXT", 7, QStringLiteral("Tipo do Lançamento Extra"),
                        QStringLiteral("O TIPO do Lançamento Extra não foi informado"), pathA(kReceitaSemTipo)),
                  error("EXT0616.TXT", 7, QStringLiteral("SubTipo do Lançamento Extra"),
                        QStringLiteral("O SubTipo do Lançamento Extra não foi informado"), pathA(kReceitaSemTipo)),
                  error("EXT0616.TXT", 7, QStringLiteral("Desdobramento de SubTipo"),
                        QStringLiteral("O Desdobramento do SubTipo do Lançamento Extra não foi informado"),
                        pathA(kReceitaSemTipo)),
                  error("EXT0616.TXT", 7, QStringLiteral("Descrição do Desdobramento do Subtipo"),
                        QStringLiteral("A Descrição do Desdobramento de Subtipo do Lançamento precisa ser informado."),
                        pathB),
                  error("EXT0616.TXT", 16, QStringLiteral("Movimentação Financeira (Reg.11)"),
                        QStringLiteral("Este registro é obrigatório para a Categoria = \"1\" (Despesa) e Tipo "
                                       "Lançamento = \"01\" (Depósitos e Consignações) ou \"04\" (Transferências "
                                       "Financeiras). PKEMP/Ficha Extra: 801/601"),
                        QString()),
              }));
    // Order 800 leaves 100 + 10 = 110,00 at 101008 and 40,00 at 100000. e2 and order 801 have no
    // account, so they add nothing.
    EXPECT_EQ(crossCheck("EXT"), (QStringList{
                                     QStringLiteral("001 1234 000000012345 6 1 ENT 101008=120,00"),
                                     QStringLiteral("001 1234 000000012345 6 1 SAI 100000=40,00"),
                                     QStringLiteral("001 1234 000000012345 6 1 SAI 101008=110,00"),
                                     QStringLiteral("999 9999 999999999999 9 3 ENT 399000=30,00"),
                                 }));
}

TEST_F(ExtFile, NoMovementGivesTheTrailerOnly)
{
    run("EXT");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("EXT0616.TXT")), trailer(90, "000001")));
    EXPECT_EQ(logRows(), QStringList());
}

TEST_F(ExtFile, DescriptionOfEachOptionCutToFiftyWithoutLineBreaks)
{
    // The CR/LF pairs are dropped rather than turned into spaces, as the option 0 case shows.
    exec(QStringLiteral("UPDATE TIPO_EXTRA SET DESCR_DESDOBRA = ? WHERE CODIGO = 1"),
         {QStringLiteral("RETENÇÃO\r\nDO INSS DOS SERVIDORES MUNICIPAIS E DOS PRESTADORES\r\n DE SERVIÇO")});
    receipt(9001, kReceitaInss, QDate(2016, 6, 10), "120.00", {{"HISTO", QStringLiteral("HISTÓRICO DA RECEITA")}});
    expense(7001, kDespesaInss, QStringLiteral("REPASSE\nDO INSS"));
    split(1, 800, 7001, QDate(2016, 6, 15), "100.00", kConta114);
    const struct
    {
        int option;
        const char* receipt;
        const char* payment;
    } cases[] = {
        {0, "RETENÇÃODO INSS DOS SERVIDORES MUNICIPAIS E DOS PR", "RETENÇÃODO INSS DOS SERVIDORES MUNICIPAIS E DOS PR"},
        {1, "HISTÓRICO DA RECEITA", "REPASSEDO INSS"},
        {2, "INSS DOS SERVIDORES", "INSS DOS SERVIDORES"},
    };
    for (const auto& c : cases) {
        // Option 0 takes the sheet type's DESCR_DESDOBRA and option 1 the entry's own text: the
        // receipt's HISTO and the payment's expense text. Option 2 takes the sheet's description.
        // Each is cut to 50 characters.
        m_engine->context().options.descrExtra = c.option;
        run("EXT");
        // The receipt has no account, so the file holds its type 10 record, the payment's type 10,
        // 11 and 12 records and the trailer. The final newline makes a sixth, empty part.
        const QList<QByteArray> lines = file(QStringLiteral("EXT0616.TXT")).split('\n');
        ASSERT_EQ(lines.size(), 6) << c.option;
        // The file is in Windows-1252. Offset 21 skips the record type and the identification to
        // reach the 50-character description.
        EXPECT_EQ(platform::fromWin1252(lines[0].mid(21, 50)), T(QString::fromUtf8(c.receipt), 50).text) << c.option;
        EXPECT_EQ(platform::fromWin1252(lines[1].mid(21, 50)), T(QString::fromUtf8(c.payment), 50).text) << c.option;
    }
}

TEST_F(ExtFile, EmptyDescriptionOfTheSheetUnderTheOtherOptions)
{
    exec(QStringLiteral("UPDATE EXTRA SET DESCRICAO = NULL WHERE EXTRA = ?"), {kInss});
    receipt(9001, kReceitaInss, QDate(2016, 6, 10), "120.00");
    // With option 2 and the sheet's DESCRICAO set to null, the receipt's record 1 logs the missing
    // description with the path to its sheet.
    m_engine->context().options.descrExtra = 2;
    run("EXT");
    EXPECT_EQ(logRows(), (QStringList{error("EXT0616.TXT", 1, QStringLiteral("Descrição da Ficha Extra"),
                                            QStringLiteral("A Descrição da Ficha Extra do Lançamento precisa ser informado."),
                                            QStringLiteral("Contas > Fichas Extras > Procure por FICHA: \"501\" "))}));
}

TEST_F(ExtFile, StatementsDoNotGrowWithTheRows)
{
    receipt(9001, kReceitaInss, QDate(2016, 6, 10), "120.00", {{"CONTAD", kConta114}, {"ORDCRE", 300}});
    expense(7001, kDespesaInss, QStringLiteral("REPASSE DO INSS"));
    split(1, 800, 7001, QDate(2016, 6, 15), "100.00", kConta114);
    run("EXT");
    const std::uint64_t first = executions();
    // The second run is the baseline.
    run("EXT");
    const std::uint64_t once = executions() - first;
    for (int i = 0; i < 5; ++i) {
        receipt(9100 + i, kReceitaInss, QDate(2016, 6, 10), "10.00", {{"CONTAD", kConta100}, {"ORDCRE", 310 + i}});
        split(10 + i, 810 + i, 7001, QDate(2016, 6, 16 + i), "10.00", kConta100);
    }
    const std::uint64_t before = executions();
    run("EXT");
    // Five more receipts and splits must add no statements, which holds only if the queries do not
    // run once per row.
    EXPECT_EQ(executions() - before, once);
}

} // namespace
