/*
 * Prepares the May 2016 typed-annex data on the demo in three steps. First it sets economic
 * categories on up to four May-settled budget commitments of entity 1 and of entity 3. Next it
 * inserts fixed rows for annexes XXIV, XXV, XXIX, XXX, XXXI, XXXIII and XXXIV. Last it runs
 * statements::preencheAnexoXXXII through a ClientDataSet bound to TCEZN_ANX_XXXII. The categories
 * are set first because annex XXXII is filled from them.
 */
#include "demo/DemoDigitacaoAnexos.h"

#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbDataProvider.h"
#include "statements/MontaDadosAnexoXXXII.h"

#include <QDate>
#include <QString>

namespace demo {

namespace {

constexpr int kPrefeitura = 1;
constexpr int kFundo = 3;

// Turns a UTF-8 literal into a QVariant holding a QString, so the accented texts bind intact.
QVariant txt(const char* s)
{
    return QString::fromUtf8(s);
}

// The entity's budget commitments settled in May whose category is empty,
// the first four given the four categories annex XXXII sums.
void categoriasDeMaio(platform::db::Connection& c, int entidade)
{
    // DISTINCT keeps a commitment with several May settlements from appearing twice. ORDER BY
    // PKEMP makes the same commitments be chosen on every run. Only non-extra sheets and
    // commitments whose CATEC is still null are considered.
    auto q = c.query(QStringLiteral("SELECT DISTINCT E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                    "JOIN DESLIQ L ON L.PKEMP = E.PKEMP WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
                                    "AND E.CATEC IS NULL AND L.DATAE BETWEEN ? AND ? ORDER BY E.PKEMP"));
    q.execute({entidade, QDate(2016, 5, 1), QDate(2016, 5, 31)});
    QList<int> pkemps;
    // q.next() is tested before the size, and the loop stops once four keys are held; with fewer
    // rows, fewer are kept.
    while (q.next() && pkemps.size() < 4)
        pkemps << q.value(0).toInt();
    // The cursor is closed before the UPDATE statements run on the same connection.
    q.close();
    const char* const categorias[] = {"3.1.90.01.00", "3.1.90.05.00", "3.3.90.39.00", "9.9.99.99.00"};
    // Category i goes to the i-th commitment in PKEMP order. With two commitments found, only
    // 3.1.90.01.00 and 3.1.90.05.00 are used.
    for (int i = 0; i < pkemps.size(); ++i)
        c.execute(QStringLiteral("UPDATE DESPES SET CATEC = ? WHERE PKEMP = ?"),
                  {QString::fromLatin1(categorias[i]), pkemps[i]});
}

void typedMay(platform::db::Connection& c)
{
    // XXXIII and XXXIV bind kPrefeitura; the later inserts write entity 1 or 3 as literals.
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_PREF, VL_CAMA, VL_ADMI, "
                             "VL_INAT) VALUES (0, ?, '05', '2016', 1279320.00, 0, 0, 12850.00)"),
              {kPrefeitura});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL, "
                             "AL_SERVIDOR, FU_SERVIDOR, AL_INATIVOS, FU_INATIVOS, AL_PENSIONI, FU_PENSIONI) VALUES "
                             "(0, ?, '05', '2016', 13.50, ?, 11.00, ?, 11.00, ?, 11.00, ?)"),
              {kPrefeitura, txt("Lei Municipal 1.010/2010, art. 45"), txt("Lei Municipal 1.010/2010, art. 44"),
               txt("Lei Municipal 1.010/2010, art. 46"), txt("Lei Municipal 1.010/2010, art. 46")});
    // This row uses CODIGO 2 where the others use 0. VALOR_TOTAL equals the sum of the eleven
    // value columns: 140725.20 + 9820.00 + 20504.00 + 172708.20 + 12051.00 + 26096.00 + 1413.50 +
    // 8102.77 + 0 + 35.40 + 0 = 391456.07.
    c.execute(QStringLiteral("INSERT INTO TCEQV_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO, VALOR_SERV_PRF, VALOR_SERV_CAM, "
                             "VALOR_SERV_ADM, VALOR_PATR_PRF, VALOR_PATR_CAM, VALOR_PATR_ADM, VALOR_INAT_PEN, "
                             "VALOR_APLC_FIN, VALOR_COMP_FIN, VALOR_MULT_JUR, VALOR_OUTR_REC, VALOR_TOTAL) VALUES "
                             "(2, 1, '05', '2016', 140725.20, 9820.00, 20504.00, 172708.20, 12051.00, 26096.00, "
                             "1413.50, 8102.77, 0, 35.40, 0, 391456.07)"));
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, "
                             "TIPOBENEFICIO, FINALIDADE, LEI) VALUES (0, 1, ?, ?, ?, 12500.00, ?, ?, '1244')"),
              {QDate(2016, 5, 9), txt("Comércio varejista de produtos agrícolas"), QDate(2018, 5, 31),
               txt("Redução de ISS"), txt("Abastecimento da zona rural")});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES "
                             "(0, 1, '1244', ?, ?, ?)"),
              {QDate(2016, 5, 9), txt("AGROCOMERCIAL SÃO JOÃO LTDA - ME"), QDate(2018, 5, 31)});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) "
                             "VALUES (0, 1, ?, '0391/2016', ?, 'COMISSÃO PORTARIA 61/2016')"),
              {QDate(2016, 5, 17), txt("Convênio sem prestação de contas no prazo")});
    // The one typed row that goes to entity 3, the health fund; the CPF and other texts are fixed
    // literals.
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXX (CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, "
                             "ENDRESP, CONCLUSAO, VALOR, PROCESSO_TCE, MES, ANO) VALUES (0, 3, '0288/2016', "
                             "'OUTUBRO A DEZEMBRO DE 2015', 'Diárias sem comprovação', 'MARIA DAS GRAÇAS NUNES', "
                             "'111.444.777-35', 'AV. BRASIL, 1200 - JARDIM AMÉRICA', ?, 1240.00, '11873/2016', '05', "
                             "'2016')"),
              {txt("Valores devolvidos aos cofres do fundo; contas julgadas regulares com ressalva.")});
}

} // namespace

void fillDigitacaoAnexos(platform::db::Connection& c)
{
    for (int entidade : {kPrefeitura, kFundo})
        categoriasDeMaio(c, entidade);
    typedMay(c);

    // Filled as the entry window's button fills it.
    platform::db::DbDataProvider provider(c);
    // Passed where the fill would otherwise prompt the user.
    platform::RecordingPrompter silencio;
    platform::ClientDataSet anexo(QStringLiteral("CdsXXXII"));
    anexo.setProvider(&provider);
    anexo.setCommandText(QStringLiteral("SELECT * FROM TCEZN_ANX_XXXII ORDER BY CODIGO"));
    // Writes from the data set go to TCEZN_ANX_XXXII, with CODIGO identifying the row to update.
    anexo.setUpdateTable(QStringLiteral("TCEZN_ANX_XXXII"), {QStringLiteral("CODIGO")});
    // Each record the fill appends starts with CODIGO 0.
    anexo.setOnNewRecord([](platform::ClientDataSet& ds) { ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(0); });
    // Runs once per entity, with the number passed as text ("1", then "3") and the month as "05".
    for (int entidade : {kPrefeitura, kFundo})
        statements::preencheAnexoXXXII(QString::number(entidade), QStringLiteral("05"), c, provider, anexo,
                                       silencio);
}

} // namespace demo
