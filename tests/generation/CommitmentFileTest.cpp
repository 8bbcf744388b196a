/*
 * Tests the monthly EMP and ANL files, the empty EOC file, and how many statements EMP, ANL, EOC,
 * LQD and ALQ run. Each test inserts rows through the fixture, runs a writer by its code, and
 * reads the file it wrote. Most tests compare the whole file byte for byte with lines built field
 * by field from F, N, T, V, B and Seq, followed by a trailer. The tests also compare the run's log
 * rows with error() texts. Where keepJournalKeys() is called, they check the keys noted for
 * journal lines, which are the first 33 characters of a record 10 behind a two-character prefix.
 */
#include "CommitmentFixture.h"

using namespace gentest;

namespace {

// The "resolver" path that each works-code error below carries.
const QString kObras = QStringLiteral("Contas > Cadastros Auxiliares > 15 - Cadastro de Obras");

class CommitmentFile : public CommitmentTest
{
protected:
    // Contract 7, which commitment 1001 points to through CONTRATO. Its modality "10", basis "03",
    // justification, reason for choice, process 45 and "77" appear in that commitment's record 10.
    void contract()
    {
        insert("CONTRATOS", {{"CODIGO", 7},
                             {"MODALIDADE_LIC", QStringLiteral("10")},
                             {"PROCLIC", QStringLiteral("000045/16")},
                             {"NPROLI", QStringLiteral("77")},
                             {"FUNDAMENTACAOLEGAL", QStringLiteral("03")},
                             {"JUSTIFICATIVA", QStringLiteral("URGÊNCIA")},
                             {"RAZAOESCOLHA", QStringLiteral("MENOR PREÇO")},
                             {"NUM_INSTRCONTRATO", QStringLiteral("CT-12")},
                             {"TIPOCO", QStringLiteral("02")}});
    }

    // The month: a commitment under the contract reinforced in June (and in
    // May), and a commitment of a registered works by competition.
    void month()
    {
        contract();
        // Works 41 of 2015, registered to the fund, becomes "0041" and "2015" in the record 12 of
        // commitment 16.
        insert("CADOBRA", {{"SEQUENCIAL", 41}, {"ANO", 2015}, {"EMPRESA", kFundo}});
        // A second works row, registered to entity 1.
        insert("CADOBRA", {{"SEQUENCIAL", 42}, {"ANO", 2014}, {"EMPRESA", 1}});
        commitment(1001, 15, QDate(2016, 6, 3), "1000.00",
                   {{"CONTRATO", 7},
                    {"LICIT", QStringLiteral("DISPENSA")},
                    {"PROC", QStringLiteral("445")},
                    {"PRODU", QStringLiteral("SERVIÇOS DE LIMPEZA")}});
        // A June reinforcement of 1001. Its 250.50 is added to the 1000.00, giving the "1250,50"
        // of records 10 and 11.
        commitment(1002, 15, QDate(2016, 6, 10), "250.50", {{"REFORCO", QStringLiteral("S")}, {"PKEMPA", 1001}});
        // A reinforcement dated in May. Its 99.00 is left out of the "1250,50".
        commitment(1003, 15, QDate(2016, 5, 20), "99.00", {{"REFORCO", QStringLiteral("S")}, {"PKEMPA", 1001}});
        // A person creditor, a competition and works 41. Its record 10 holds modality "08" and
        // blank contract fields, and it gets a record 12.
        commitment(1004, 16, QDate(2016, 6, 5), "5000.00",
                   {{"CODIF", kPerson},
                    {"LICIT", QStringLiteral("MAT / SERV - CONCORRENCIA")},
                    {"CODOBRA", QStringLiteral("41")},
                    {"PRODU", kLongText}});
    }

    // A text with two CR-LF breaks and 190 X's, which the field cannot hold in full.
    inline static const QString kLongText =
        QStringLiteral("EXECUÇÃO DA OBRA\r\n") + QString(190, u'X') + QStringLiteral("\r\nFIM");

    QByteArray emp() const { return file(QStringLiteral("EMP0616.TXT")); }
};

} // namespace

TEST_F(CommitmentFile, RecordsOfACommitmentUnderContractAndOfAWorks)
{
    month();
    journalLine(1, 1001, "2.R.001", QStringLiteral("1001"), QDate(2016, 6, 3));
    // A lower-case "2.r" event still counts as a 2.R entry, as its key below shows.
    journalLine(2, 1001, "2.r.001", QStringLiteral("1001"), QDate(2016, 6, 10));
    // An event 3.R, which gets no key.
    journalLine(3, 1001, "3.R.004", QStringLiteral("1001.1"), QDate(2016, 6, 12));
    journalLine(4, 1004, "2.R.001", QStringLiteral("1004"), QDate(2016, 6, 5));
    keepJournalKeys();

    run("EMP");

    // 16 characters, the break (2 characters) and 182 X's make 200. The written text drops the
    // break, leaving 198 characters in the 255-character field.
    const QString spec = QStringLiteral("EXECUÇÃO DA OBRA") + QString(182, u'X');
    // Records 10 and 11 for each commitment, and record 12 only for the one with works. The
    // trailer count 000006 is the five records plus the trailer itself.
    const QByteArray expected =
        line(979, {F("10", 2), F(kKey, 25), N("15", 6), F("10", 2), F("03", 2), T("URGÊNCIA", 213),
                   T("MENOR PREÇO", 282), N("45", 8), F("2016", 4), N("77", 20), F("012", 3), F("02", 2), F("01", 2),
                   F("03062016", 8), V("1250,50", 13), T("FARMÁCIA CENTRAL LTDA", 50), F("2", 1),
                   F("11222333000181", 14), T("SERVIÇOS DE LIMPEZA", 255), F("11144477735", 11),
                   T("MARIA DA SILVA", 50), Seq(1)}) +
        line(979, {F("11", 2), F(kKey, 25), N("15", 6), F("114008", 6), V("1250,50", 13), B(921), Seq(2)}) +
        line(979, {F("10", 2), F(kKey, 25), N("16", 6), F("08", 2), F("00", 2), B(213), B(282), N("", 8),
                   N("", 4), N("", 20), F("001", 3), F("99", 2), F("01", 2), F("05062016", 8), V("5000,00", 13),
                   T("ANA PEREIRA", 50), F("1", 1), F("00011144477735", 14), T(spec, 255), F("11144477735", 11),
                   T("MARIA DA SILVA", 50), Seq(3)}) +
        line(979, {F("11", 2), F(kKey, 25), N("16", 6), F("114008", 6), V("5000,00", 13), B(921), Seq(4)}) +
        line(979, {F("12", 2), F(kKey, 25), N("16", 6), F("01", 2), F("0041", 4), F("2015", 4), V("5000,00", 13),
                   B(917), Seq(5)}) +
        trailer(979, "000006");
    EXPECT_TRUE(sameBytes(emp(), expected));
    EXPECT_TRUE(logRows().isEmpty()) << logRows().rows.join(u'\n').toStdString();

    // Each commitment's journal entries of events 2.R, with the first 33
    // characters of its record 10.
    const QString k1 = QStringLiteral("0410") + kKey + QStringLiteral("000015");
    const QString k2 = QStringLiteral("0410") + kKey + QStringLiteral("000016");
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=") + k1, QStringLiteral("2=") + k1, QStringLiteral("4=") + k2}));
}

TEST_F(CommitmentFile, WithTheChartOptionOffNoKeyIsNoted)
{
    month();
    journalLine(1, 1001, "2.R.001", QStringLiteral("1001"), QDate(2016, 6, 3));
    keepJournalKeys();
    m_engine->context().options.gerarPlanoConta = false;
    run("EMP");
    // With gerarPlanoConta false, EMP notes no journal keys at all.
    EXPECT_TRUE(keys().isEmpty());
}

TEST_F(CommitmentFile, WorksCodesTooLongOrNotRegisteredAndAWaiverWithoutContract)
{
    commitment(2001, 20, QDate(2016, 6, 7), "10.00",
               {{"CODOBRA", QStringLiteral("12345")}, {"LICIT", QStringLiteral("DISPENSA")}});
    commitment(2002, 21, QDate(2016, 6, 8), "20.00",
               {{"CODOBRA", QStringLiteral("77")}, {"LICIT", QStringLiteral("MAT / SERV - CONCORRENCIA")}});

    run("EMP");

    const QList<QByteArray> lines = emp().split('\n');
    // Two commitments, each with records 10, 11 and 12, plus the trailer make 7 lines. Splitting
    // on '\n' after the last CR-LF adds an empty eighth piece.
    ASSERT_EQ(lines.size(), 8);
    // The waiver without contract: basis 01 and the texts "NAO INFORMADO", no check of them.
    const QByteArray first = lines[0];
    // The four characters after the 33-character head hold modality "10" and basis "01".
    EXPECT_EQ(first.mid(33, 4), "1001");
    // The 213-character field starts at 37, and the 282-character field starts at 37 + 213 = 250.
    EXPECT_EQ(first.mid(37, 213), platform::toWin1252(QStringLiteral("NAO INFORMADO").leftJustified(213)));
    EXPECT_EQ(first.mid(250, 282), platform::toWin1252(QStringLiteral("NAO INFORMADO").leftJustified(282)));
    // A code of five characters: its record 12 without unit and code.
    EXPECT_EQ(lines[2].left(43), "12" + kKey.toLatin1() + "000020" + "00" + "0000" + "0000");
    // A competition with a works code is of works, though the works is not registered.
    EXPECT_EQ(lines[3].mid(33, 2), "08");
    // The head (33 characters), the "00" unit and the two "0000" fields make the 43 characters
    // compared.
    EXPECT_EQ(lines[5].left(43), "12" + kKey.toLatin1() + "000021" + "00" + "0000" + "0000");
    // Both errors name the record 12 lines, 3 and 6, by their sequence numbers.
    EXPECT_EQ(logRows(),
              (QStringList{error("EMP0616.TXT", 3, QStringLiteral("Código da Obra"),
                                 QStringLiteral("O Código da Obra não pode conter mais que 4 Digitos. Empenho: \"20\" - "
                                                "Obra: 12345"),
                                 kObras),
                           error("EMP0616.TXT", 6, QStringLiteral("Código da Obra"),
                                 QStringLiteral("O Código da Obra não existe no Cadastro de Obras. Empenho: \"21\" - "
                                                "Obra: 77"),
                                 kObras)}));
}

TEST_F(CommitmentFile, AUnitWithoutAuthoriserAndASourceOfAnUnknownDetail)
{
    exec(QStringLiteral("DELETE FROM TABAUTORIZADOR"));
    // A source detail of "100" shows up in the message as "114100 - (100)". No detail in the
    // court's table matches it.
    exec(QStringLiteral("UPDATE DESDIS SET VINGRUPO = '100'"));
    commitment(3001, 30, QDate(2016, 6, 7), "10.00");

    run("EMP");

    // The trailing space is part of the logged text.
    const QString path = QStringLiteral("Contas > Cadastros Auxiliares > Autorizador de Despesa por Unidade Orçamentária ");
    // All three errors fall on record 1. The field name of the third is cut to 50 characters.
    EXPECT_EQ(logRows(),
              (QStringList{
                  error("EMP0616.TXT", 1, QStringLiteral("Nome do Responsável pelo Empenho"),
                        QStringLiteral("O Nome do Responsável pelo Empenho 30 é Obrigatório. Unidade: FUNDO MUNICIPAL "
                                       "DE SAÚDE"),
                        path),
                  error("EMP0616.TXT", 1, QStringLiteral("CPF do Responsável pelo Empenho"),
                        QStringLiteral("O CPF do Responsável pelo Empenho 30 é Obrigatório. Unidade: FUNDO MUNICIPAL DE "
                                       "SAÚDE"),
                        path),
                  error("EMP0616.TXT", 1,
                        QStringLiteral("Código de Detalhamento das Fontes/Destinação de Recursos").left(50),
                        QStringLiteral("O código de Detalhamento da Fonte de Recursos  \"114100 - (100)\" não existe na "
                                       "tabela oficial do TCE"),
                        QStringLiteral("Analise as Despesas Orçamentárias e seus Cód. de Fontes de Recursos. Precisam "
                                       "ser válidos conforme \"SUBANEXO V - FONTES/DESTINAÇÃO DE RECURSOS\" do Layout."))}));
}

TEST_F(CommitmentFile, AMonthWithoutCommitmentsAndTheWorksCommitmentFile)
{
    run("EMP");
    run("EOC");
    // A month without rows yields only the trailer, numbered 000001, in each file's own width: 979
    // for EMP and 77 for EOC.
    EXPECT_TRUE(sameBytes(emp(), trailer(979, "000001")));
    EXPECT_TRUE(sameBytes(file(QStringLiteral("EOC0616.TXT")), trailer(77, "000001")));
}

// ---------------------------------------------------------------- ANL

TEST_F(CommitmentFile, AnnulmentsNumberedByDateWithTheirSourceAndWorks)
{
    insert("CADOBRA", {{"SEQUENCIAL", 41}, {"ANO", 2015}, {"EMPRESA", kFundo}});
    // Commitment 15 is worth 1000.00. The reinforcements of May 10 (100.00) and June 5 (50.00)
    // make the "1150,00" of its annulment's record 10. The July reinforcement is left out.
    commitment(1001, 15, QDate(2016, 6, 2), "1000.00", {{"PRODU", QStringLiteral("SERVIÇOS DE LIMPEZA")}});
    // Two reinforcements before the annulment, one after the period.
    commitment(1002, 15, QDate(2016, 5, 10), "100.00", {{"REFORCO", QStringLiteral("S")}, {"PKEMPA", 1001}});
    commitment(1003, 15, QDate(2016, 6, 5), "50.00", {{"REFORCO", QStringLiteral("S")}, {"PKEMPA", 1001}});
    commitment(1009, 15, QDate(2016, 7, 25), "70.00", {{"REFORCO", QStringLiteral("S")}, {"PKEMPA", 1001}});
    commitment(1004, 16, QDate(2016, 6, 1), "500.00", {{"CODIF", kPerson}, {"CODOBRA", QStringLiteral("41")}});
    // Two annulments on the 20th, the second commitment's again on the 21st (without works).
    commitment(1101, 15, QDate(2016, 6, 20), "-200.00",
               {{"PKEMPA", 1001}, {"PRODU", QStringLiteral("ANULAÇÃO PARCIAL\r\nDO SERVIÇO")}});
    commitment(1102, 16, QDate(2016, 6, 20), "-100.00",
               {{"PKEMPA", 1004}, {"CODIF", kPerson}, {"CODOBRA", QStringLiteral("41")},
                {"PRODU", QStringLiteral("ANULAÇÃO DE OBRA")}});
    // Without CODOBRA, this annulment gets no record 12.
    commitment(1103, 16, QDate(2016, 6, 21), "-50.00",
               {{"PKEMPA", 1004}, {"CODIF", kPerson}, {"PRODU", QStringLiteral("SALDO")}});
    journalLine(1, 1101, "2.R.002", QStringLiteral("1101"), QDate(2016, 6, 20));
    journalLine(2, 1001, "2.R.001", QStringLiteral("1001"), QDate(2016, 6, 2));
    journalLine(3, 1102, "2.R.002", QStringLiteral("1102"), QDate(2016, 6, 20));
    journalLine(4, 1103, "3.R.004", QStringLiteral("1103.1"), QDate(2016, 6, 21));
    keepJournalKeys();

    run("ANL");

    // The head is 2+25+6+8+3 = 44 characters. Annulments are numbered per date: on the 20th,
    // commitment 15 is 1 and commitment 16 is 2, and on the 21st the count starts at 1 again.
    const auto head = [](const char* type, const char* nempg, const char* date, const char* number) {
        return std::vector<Field>{F(type, 2), F(kKey, 25), N(QString::fromLatin1(nempg), 6), F(date, 8),
                                  N(QString::fromLatin1(number), 3)};
    };
    const auto join = [](std::vector<Field> a, std::initializer_list<Field> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Each field must fill its width and the line must be 349 characters. The Win-1252 text plus
    // CR-LF makes 351 bytes per line.
    const auto make = [](const std::vector<Field>& fields) {
        QString text;
        for (const Field& f : fields) {
            EXPECT_EQ(f.text.size(), f.width) << f.text.toStdString();
            text += f.text;
        }
        EXPECT_EQ(text.size(), 349);
        return platform::toWin1252(text) + "\r\n";
    };
    const QByteArray expected =
        make(join(head("10", "15", "20062016", "1"),
                  {F("02062016", 8), V("1150,00", 13), V("200,00", 13), T("FARMÁCIA CENTRAL LTDA", 50), F("2", 1),
                   F("11222333000181", 14), T("ANULAÇÃO PARCIALDO SERVIÇO", 200), Seq(1)})) +
        make(join(head("11", "15", "20062016", "1"), {F("114008", 6), V("1000,00", 13), V("200,00", 13), B(267), Seq(2)})) +
        make(join(head("10", "16", "20062016", "2"),
                  {F("01062016", 8), V("500,00", 13), V("100,00", 13), T("ANA PEREIRA", 50), F("1", 1),
                   F("00011144477735", 14), T("ANULAÇÃO DE OBRA", 200), Seq(3)})) +
        make(join(head("11", "16", "20062016", "2"), {F("114008", 6), V("500,00", 13), V("100,00", 13), B(267), Seq(4)})) +
        make(join(head("12", "16", "20062016", "2"),
                  {F("01", 2), F("0041", 4), F("2015", 4), V("100,00", 13), B(276), Seq(5)})) +
        make(join(head("10", "16", "21062016", "1"),
                  {F("01062016", 8), V("500,00", 13), V("50,00", 13), T("ANA PEREIRA", 50), F("1", 1),
                   F("00011144477735", 14), T("SALDO", 200), Seq(6)})) +
        make(join(head("11", "16", "21062016", "1"), {F("114008", 6), V("500,00", 13), V("50,00", 13), B(267), Seq(7)})) +
        trailer(349, "000008");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ANL0616.TXT")), expected));
    EXPECT_TRUE(logRows().isEmpty()) << logRows().rows.join(u'\n').toStdString();
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("1=05") + QString::fromLatin1(expected.left(33)),
                                   QStringLiteral("3=05") + QString::fromLatin1(expected.mid(2 * 351, 33))}));
}

TEST_F(CommitmentFile, AMonthWithoutAnnulmentsAndAWorksCodeTooLongForItsField)
{
    run("ANL");
    EXPECT_TRUE(sameBytes(file(QStringLiteral("ANL0616.TXT")), trailer(349, "000001")));

    // A works code of five digits registered as such: cut to its field and logged.
    insert("CADOBRA", {{"SEQUENCIAL", 12345}, {"ANO", 2016}, {"EMPRESA", kFundo}});
    // A five-digit works code that is registered, unlike in the EMP test.
    commitment(1004, 16, QDate(2016, 6, 1), "500.00", {{"CODOBRA", QStringLiteral("12345")}});
    commitment(1102, 16, QDate(2016, 6, 20), "-100.00", {{"PKEMPA", 1004}, {"CODOBRA", QStringLiteral("12345")}});
    run("ANL");
    const QList<QByteArray> lines = file(QStringLiteral("ANL0616.TXT")).split('\n');
    // Records 10, 11 and 12, the trailer and the empty piece after the last break.
    ASSERT_EQ(lines.size(), 5);
    // After the 44-character head come "01", the code cut to "1234", and "2016".
    EXPECT_EQ(lines[2].mid(44, 10), "0112342016");
    EXPECT_EQ(logRows(),
              (QStringList{error("ANL0616.TXT", 3, QStringLiteral("Código da Obra"),
                                 QStringLiteral("O valor \"12345\" não cabe nas 4 posições do campo Código da Obra no "
                                                "layout do TCE; foi gravado \"1234\"."),
                                 QStringLiteral("Corrija o valor no cadastro de origem do campo Código da Obra para "
                                                "que tenha no máximo 4 posições."))}));
}

// ---------------------------------------------------------------- statements

// The statements a writer runs do not grow with its rows: one query per record
// kind for the month, whatever the number of commitments, settlements and
// annulments.
TEST_F(CommitmentFile, TheStatementsOfEachWriterDoNotGrowWithItsRows)
{
    insert("CADOBRA", {{"SEQUENCIAL", 41}, {"ANO", 2015}, {"EMPRESA", kFundo}});
    int next = 1000;
    // Each round adds a commitment with works, a partial annulment, a reinforcement, a settlement
    // with its invoice, and a negative settlement on the first one.
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int p = next++;
            commitment(p, p, QDate(2016, 6, 2), "100.00", {{"CODOBRA", QStringLiteral("41")}});
            commitment(5000 + p, p, QDate(2016, 6, 3), "-10.00", {{"PKEMPA", p}, {"CODOBRA", QStringLiteral("41")}});
            commitment(9000 + p, p, QDate(2016, 6, 4), "5.00", {{"PKEMPA", p}, {"REFORCO", QStringLiteral("S")}});
            settlement(p, 1, QDate(2016, 6, 5), "50.00", "NOTA FISCAL");
            insert("NOTA", {{"PKEMP", p}, {"NUMSUB", 1}, {"NOTA", QStringLiteral("1")}, {"VALOR", QStringLiteral("50")}});
            settlement(p, 2, QDate(2016, 6, 6), "-5.00", "NOTA FISCAL", {{"NUMSUBA", 1}});
        }
    };
    // The statement count of one writer run is the difference in executions() before and after it.
    const auto statements = [&](const char* code) {
        const std::uint64_t before = executions();
        run(code);
        return executions() - before;
    };
    add(1);
    std::map<QString, std::uint64_t> few;
    for (const char* code : {"EMP", "ANL", "EOC", "LQD", "ALQ"})
        few[QString::fromLatin1(code)] = statements(code);
    // With 13 sets of rows instead of 1, each writer must run exactly as many statements as
    // before.
    add(12);
    for (const char* code : {"EMP", "ANL", "EOC", "LQD", "ALQ"}) {
        EXPECT_EQ(statements(code), few[QString::fromLatin1(code)]) << code;
        // The count of newlines confirms the rows were written. EOC only has to produce more than
        // zero lines.
        EXPECT_GT(file(monthlyName(code)).count('\n'), QByteArray(code) == "EOC" ? 0 : 13) << code;
    }
}
