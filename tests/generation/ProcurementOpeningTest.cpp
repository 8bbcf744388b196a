/*
 * Checks the ABL opening file: a record 10 per process homologated in the month, followed by
 * records 11 and 12 for each won item in lot and item order. The tests vary the modality text, the
 * number of proposers, publications, homologation conditions and the process number. Each compares
 * the whole file with record10, record11 and record12 plus the trailer, and checks the log rows
 * for missing or malformed data.
 */
#include "ProcurementFixture.h"

using namespace gentest;

namespace {

const QString kDipirona = QStringLiteral("DIPIRONA 500MG");

class ProcurementOpening : public ProcurementTest
{
protected:
    void SetUp() override
    {
        ProcurementTest::SetUp();
        dipirona();
    }
    // Record 10 of process 000123/16 as opened on 2 May and judged on 10 June.
    static QByteArray record10(const char* modalidade, const QString& publicacao, const char* convidados, int n)
    {
        // modalidade comes from the LICIT text, "0000000007" is NUMPRO, DATAE is written twice,
        // then come the publication and DTREAL. DISCR fills 500 positions, convidados is the
        // number of invited proposers in 3 digits, "0012" is PRAZOEX and DISCR9 fills 100.
        return line(1034, {F("10", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                           F(QString::fromLatin1(modalidade), 1), F("0000000007", 10), F("2", 1), F("02052016", 8),
                           F("02052016", 8), F(publicacao, 8), F("10062016", 8), F("0", 1), F("2", 1),
                           T(QStringLiteral("AQUISIÇÃO DE MEDICAMENTOS"), 500), F("0", 1),
                           F(QString::fromLatin1(convidados), 3), B(250), F("2", 1), F("0012", 4),
                           T(QStringLiteral("30 DIAS"), 100), B(100), F("2", 1), F(seq(n), 6)});
    }
    static QByteArray record11(const char* lote, const char* item, int n)
    {
        // Record 11 carries lot and item, the quotation date "03052016", VAMED1 12.5 as
        // "0000000012,50", quantity 100 and unit "01".
        return line(1034, {F("11", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                           F(QString::fromLatin1(lote), 4), F(QString::fromLatin1(item), 4), F("03052016", 8),
                           T(kDipirona, 250), F("0000000012,50", 13), F("0000000100,00", 13), F("01", 2),
                           F("0000000000,00", 13), B(699), F(seq(n), 6)});
    }
    static QByteArray record12(const char* lote, const char* item, int n)
    {
        // Record 12 repeats lot, item, description and price, without the quotation date or
        // quantity.
        return line(1034, {F("12", 2), F("03", 2), F("01", 2), F("2016", 4), F("000000000123", 12),
                           F(QString::fromLatin1(lote), 4), F(QString::fromLatin1(item), 4), T(kDipirona, 250),
                           F("0000000012,50", 13), B(735), F(seq(n), 6)});
    }
};

} // namespace

TEST_F(ProcurementOpening, ProcessWithItsQuotationAndEarliestPublication)
{
    simpleProcess({10});
    quotation(10, "00042/16");
    // The earliest dated publication, 10 May, is the one written; the later one and the undated
    // one are ignored.
    publication(10, 1, QDate(2016, 5, 15));
    publication(10, 2, QDate(2016, 5, 10));
    publication(10, 3, QVariant());

    run("ABL");

    // PREGÃO PRESENCIAL is modality "5"; one item gives one record 11 and one record 12, so the
    // trailer is 000004.
    const QByteArray expected = record10("5", QStringLiteral("10052016"), "000", 1) + record11("0001", "0001", 2) +
                                record12("0001", "0001", 3) + trailer(1034, "000004");
    EXPECT_TRUE(sameBytes(bytesOf("ABL"), expected));
    EXPECT_TRUE(logRows().isEmpty());
}

TEST_F(ProcurementOpening, ModalitiesInvitationsAndPublications)
{
    struct Case
    {
        const char* name;
        const char* licit;
        int proposers;
        bool published;
        const char* modalidade;
        const char* convidados;
    };
    // The LICIT text selects the modality: PREGÃO ELETRÔNICO 6, the CONVITE texts 1, TOMADA 2,
    // CONCORRENCIA 3, LEILÃO 7, DISPENSA 0. Only the invitation cases write the number of
    // proposers.
    const Case cases[] = {
        {"electronic auction", "PREGÃO ELETRÔNICO", 3, true, "6", "000"},
        {"invitation with three proposers", "MAT / SERV - CONVITE", 3, true, "1", "003"},
        {"works invitation", "OBRA CONVITE", 2, true, "1", "002"},
        {"price taking", "OBRA TOMADA", 1, true, "2", "000"},
        {"competition", "MAT / SERV - CONCORRENCIA", 1, true, "3", "000"},
        {"public auction", "LEILÃO", 1, true, "7", "000"},
        {"waiver", "DISPENSA", 1, true, "0", "000"},
        {"no publication", "PREGÃO PRESENCIAL", 1, false, "5", "000"},
    };
    int numlic = 10;
    for (const Case& c : cases) {
        ++numlic;
        SCOPED_TRACE(c.name);
        // A fresh log per case, so each case sees only its own log rows.
        m_engine->criarLog();
        // Clearing these tables removes the earlier cases' publications, proposals and results;
        // the expected file holds only this case's process.
        exec(QStringLiteral("DELETE FROM PUBLICLIC"));
        exec(QStringLiteral("DELETE FROM CADPRO_FINAL"));
        exec(QStringLiteral("DELETE FROM CADPRO_PROPOSTA"));
        simpleProcess({numlic, "000123/16", c.licit});
        // Suppliers 602 onward add proposals for item 1 beside supplier 501, giving c.proposers
        // proposers in all.
        for (int p = 2; p <= c.proposers; ++p)
            insert("CADPRO_PROPOSTA", {{"NUMLIC", numlic}, {"SESSAO", 1}, {"CODIF", 600 + p}, {"ITEMP", 1}, {"ITEM", 1}});
        if (c.published)
            publication(numlic, 1, QDate(2016, 5, 10));

        run("ABL");

        const QByteArray expected =
            record10(c.modalidade, c.published ? QStringLiteral("10052016") : B(8).text, c.convidados, 1) +
            trailer(1034, "000002");
        EXPECT_TRUE(sameBytes(bytesOf("ABL"), expected));
        if (c.published)
            EXPECT_TRUE(logRows().isEmpty());
        else
            EXPECT_EQ(logRows(),
                      QStringList{error("ABL", 1, "dtPublicacaoEditalDO",
                                        QStringLiteral("Licitação: 000123 - Data de publicação do edital no Diário "
                                                       "Oficial em branco"),
                                        QStringLiteral("Incluir dado da Licitacao: 000123 em Configurações > "
                                                       "Publicações Lic. "))});
    }
}

TEST_F(ProcurementOpening, OnlyTheProcessesHomologatedInTheMonth)
{
    simpleProcess({10});
    simpleProcess({11, "000124/16", "PREGÃO PRESENCIAL", QDate(2016, 5, 31)}); // May
    simpleProcess({12, "000125/16", "PREGÃO PRESENCIAL", QDate(2016, 6, 20), 1}); // the prefecture's
    simpleProcess({13, "000126/16", "PREGÃO PRESENCIAL", QDate(2016, 6, 20), kFundo, "2"}); // not concluded
    process({14, "000127/16"}); // no final item won
    item({14, 1, 1, 1});
    // The eighth field, SUBEM "0", is what leaves the item not won.
    final({14, 501, 1, 1, QVariant(), "11.9", "1190", "0"});
    publication(10, 1, QDate(2016, 5, 10));

    run("ABL");

    EXPECT_TRUE(sameBytes(bytesOf("ABL"), record10("5", QStringLiteral("10052016"), "000", 1) + trailer(1034, "000002")));
}

TEST_F(ProcurementOpening, RecordsElevenAndTwelveAlternateByLotAndItem)
{
    process({10});
    item({10, 1, 1, 1});
    // Item 2 with proposal item 2, grouped item 2 and ITEMORC 2, which points at quotation item 2.
    item({10, 2, 2, 2, "MED01", "12.5", "100", 2});
    // The finals are inserted lot 2 first, yet the records come in lot and item order.
    final({10, 501, 2, 2, QStringLiteral("LOTE0002")});
    final({10, 501, 1, 1});
    quotation(10, "00042/16");
    // Quotation item 2 has no value, yet record 11 for item 2 is still written.
    insert("ICADORC", {{"NUMORC", QStringLiteral("00042/16")}, {"ITEM", 2}, {"QTD", QStringLiteral("100")}});
    insert("VCADORC", {{"NUMORC", QStringLiteral("00042/16")}, {"ITEM", 2}, {"CODIF", 501}, {"GANHOU", 501}});
    publication(10, 1, QDate(2016, 5, 10));

    run("ABL");

    // Each item's record 11 is followed by its record 12: lot 0001, then lot 0002, with sequences
    // 2 to 5.
    const QByteArray expected = record10("5", QStringLiteral("10052016"), "000", 1) + record11("0001", "0001", 2) +
                                record12("0001", "0001", 3) + record11("0002", "0002", 4) +
                                record12("0002", "0002", 5) + trailer(1034, "000006");
    EXPECT_TRUE(sameBytes(bytesOf("ABL"), expected));
}

TEST_F(ProcurementOpening, AMalformedProcessNumberIsLoggedAndWrittenWithAZeroYear)
{
    simpleProcess({10, "000123/AB"});
    publication(10, 1, QDate(2016, 5, 10));

    run("ABL");

    const QByteArray bytes = bytesOf("ABL");
    // Offsets 6..9 hold the exercise year and 10..21 the process number; the malformed year gives
    // "0000" ahead of "000000000123".
    EXPECT_EQ(bytes.mid(6, 16), QByteArray("0000000000000123"));
    // This log row names the process by NUMLIC 10, while the missing-publication row names it by
    // its number 000123.
    EXPECT_EQ(logRows(),
              QStringList{error("ABL", 1, "exercicioLicitacao",
                                QStringLiteral("Licitação: 10 - O Número do Processo \"000123/AB\" não tem o ano nas "
                                               "posições 8 e 9 (NNNNNN/AA); o exercício foi gravado com zeros"),
                                QStringLiteral("Contas > Licitações > Cadastro de Licitações > Campo Processo "))});
}
