/*
 * Writes the June accountability annexes' demo rows for the prefecture and the health fund,
 * touching only the annexes' own tables and columns. fillAnexosPrestacao runs fixed steps: it adds
 * the creditors, reads the prefecture's May–June settled commitments once, and hands out the first
 * five by position. Index 3 gets the allowance, index 4 the agreement, 0 and 1 one pension class
 * and 2 the other. With fewer than five, those three steps are skipped. Assets, bank accounts and
 * the typed annex rows are written either way, and annexes VII and VIII are then filled by
 * statements::preencheAnexo from the classes just set.
 */
#include "demo/DemoAnexosPrestacao.h"

#include "platform/Messages.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DbDataProvider.h"
#include "statements/MontaDadosAnexos.h"

#include <QDate>
#include <QString>

namespace demo {

namespace {

// The annexes' rows keep numbers of their own, far from the other parts'.
constexpr int kPrefeitura = 1;
constexpr int kFundo = 3;
constexpr int kFornecedor = 8101; // DESFOR: the annexes' creditors from here

// Every date is in 2016. An impossible month and day pair gives an invalid QDate, with no check
// here.
QVariant d(int mes, int dia)
{
    return QDate(2016, mes, dia);
}

// A null pointer becomes a null QVariant, not an empty string, so assets with no tender pass no
// value for NUMLIC_PAT.
QVariant txt(const char* s)
{
    return s ? QVariant(QString::fromUtf8(s)) : QVariant();
}

void creditors(platform::db::Connection& c)
{
    const char* const nomes[] = {"JOSÉ RIBEIRO DA SILVA", "MARTA SOUZA LIMA", "ASSOCIAÇÃO AMIGOS DA SAÚDE",
                                 "SECRETARIA DE ESTADO DA SAÚDE", "INSTITUTO DE PREVIDÊNCIA MUNICIPAL"};
    // Codes run from kFornecedor to kFornecedor + 4 in array order. agreements() takes kFornecedor
    // + 2 and + 3 by position, so reordering the names changes whom the agreement names.
    int codif = kFornecedor;
    for (const char* n : nomes)
        c.execute(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (?, ?)"), {codif++, txt(n)});
}

// The prefecture's commitments of the other parts settled in May and June,
// in order: the annexes' own columns are set on them, so the monthly files
// stay as they are.
QList<int> settledCommitments(platform::db::Connection& c)
{
    // DISTINCT keeps a commitment with several settlements in the window to one row. ORDER BY
    // PKEMP fixes the order, so the positions fillAnexosPrestacao uses pick the same commitments
    // on every run over the same data.
    auto q = c.query(QStringLiteral("SELECT DISTINCT E.PKEMP FROM DESPES E JOIN DESDIS D ON D.FICHA = E.FICHA "
                                    "JOIN DESLIQ L ON L.PKEMP = E.PKEMP WHERE D.EMPRESA = ? AND D.EXTRA = 'N' "
                                    "AND E.TPEM = 'OR' AND L.DATAE BETWEEN ? AND ? ORDER BY E.PKEMP"));
    q.execute({kPrefeitura, d(5, 1), d(6, 30)});
    QList<int> out;
    while (q.next())
        out << q.value(0).toInt();
    q.close();
    return out;
}

// The health fund's transfer from the prefecture, received on a '3237' sheet.
void transferReceived(platform::db::Connection& c)
{
    // The chart title is written first, so the sheets moved next point at an account the chart
    // already has.
    c.execute(QStringLiteral("INSERT INTO CONPLA (BALCO, TITCO) VALUES ('32370201', ?)"),
              {txt("REPASSE FINANCEIRO RECEBIDO - FUNDO MUNICIPAL DE SAÚDE")});
    // The outer filter keeps only the fund's extra-budget sheets. The subquery keeps sheets
    // holding a positive entry of a transfer whose origin is the prefecture.
    c.execute(QStringLiteral("UPDATE RECDIS SET BALCO = '32370201' WHERE EMPRESA = ? AND EXTRA = 'S' AND FICHA IN "
                             "(SELECT R.FICHA FROM RECEIT R JOIN TRANSFENTIDADE T ON T.TRANSFENTIDADE = "
                             "R.TRANSFENTIDADE WHERE T.ENTIDADEORIGEM = ? AND R.VAREC > 0)"),
              {kFundo, kPrefeitura});
}

// A travel allowance on one of the prefecture's June commitments.
void allowance(platform::db::Connection& c, int pkemp)
{
    // The commitment's class and its allowance row are set together on the same PKEMP.
    c.execute(QStringLiteral("UPDATE DESPES SET CATEC = '3.3.90.14' WHERE PKEMP = ?"), {pkemp});
    // INSERT ... SELECT takes the total from the commitment's VADEM and dates the trip the day
    // after and two days after its DATAE. A PKEMP with no row inserts nothing. ID is fixed, so
    // only one allowance is written.
    c.execute(QStringLiteral("INSERT INTO TCMYB_DIARIA (ID, PKEMP, NOME, VLR_TOTAL, CIDADE, UF, MOTIVO, QTD, DT_SAIDA, "
                             "DT_CHEGADA) SELECT 8101, PKEMP, ?, VADEM, 'CAPITAL', 'QV', ?, 2, DATAE + 1, DATAE + 2 "
                             "FROM DESPES WHERE PKEMP = ?"),
              {txt("JOSÉ RIBEIRO DA SILVA"), txt("Reunião técnica sobre a prestação de contas mensal no Tribunal"),
               pkemp});
}

// One agreement, 8101, dated 2 June, with one amendment of 28 June adding 25000.00 to the
// 150000.00. Its commitment and revenue entry are linked by number.
void agreements(platform::db::Connection& c, int pkemp)
{
    c.execute(QStringLiteral("INSERT INTO CADCONV (CONVENIO, EMPRESA, NOME, NUMCONV, DATA, CODIF, CODIF_CONC, ESPECIF, "
                             "VALOR, TIPOPRES) VALUES (8101, ?, 'SAÚDE', 27, ?, ?, ?, ?, 150000.00, "
                             "'MENS90 DIAS APÓS O TÉRMINO')"),
              {kPrefeitura, d(6, 2), kFornecedor + 2, kFornecedor + 3,
               txt("Atendimento ambulatorial de média complexidade pela associação")});
    c.execute(QStringLiteral("INSERT INTO CADCONVADITAMENTO (CODIGO, CONVENIO, TERMO, DTLAN, DESCRICAO, VALOR) VALUES "
                             "(8101, 8101, '01/2016', ?, ?, 25000.00)"),
              {d(6, 28), txt("Acréscimo de 25 atendimentos mensais")});
    // Its expenditure and revenue: a commitment and a revenue entry of June.
    c.execute(QStringLiteral("UPDATE DESPES SET CONVENIO = 8101 WHERE PKEMP = ?"), {pkemp});
    // MIN(NLANC) links only one June budget entry of the prefecture. With no June entry the
    // subquery is NULL, NLANC = NULL matches nothing, and no entry is linked.
    c.execute(QStringLiteral("UPDATE RECEIT SET CONVENIO = 8101 WHERE NLANC = (SELECT MIN(R.NLANC) FROM RECEIT R "
                             "JOIN RECDIS S ON S.FICHA = R.FICHA WHERE S.EMPRESA = ? AND S.EXTRA = 'N' AND "
                             "R.DTLAN BETWEEN ? AND ?)"),
              {kPrefeitura, d(6, 1), d(6, 30)});
    // The contracts' amendments of June say what they change.
    c.execute(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = TIPOHIST WHERE DESCRICAO IS NULL"));
}

// One department per entity with one sector each, five assets of different origin codes each with
// an acquisition move, then a sixth asset written off.
void assets(platform::db::Connection& c)
{
    c.execute(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, CODLO_DES, NOME_DES) VALUES "
                             "(8101, ?, '02.01', 'SECRETARIA DE ADMINISTRAÇÃO')"),
              {kPrefeitura});
    c.execute(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, CODLO_DES, NOME_DES) VALUES "
                             "(8102, ?, '03.01', 'UNIDADE BÁSICA DE SAÚDE')"),
              {kFundo});
    c.execute(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, CODLO, NOME_SET) VALUES "
                             "(8101, 8101, NULL, 'PATRIMÔNIO')"));
    c.execute(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, CODLO, NOME_SET) VALUES "
                             "(8102, 8102, '03.01.02', 'CONSULTÓRIOS')"));
    // empenho is a QVariant, so only the first asset carries a commitment number and the rest pass
    // a null value.
    const struct
    {
        int codigo;
        int setor;
        const char* chapa;
        const char* descricao;
        const char* origem;
        QVariant empenho;
        const char* licitacao;
        const char* valor;
    } bens[] = {
        {8101, 8101, "004512", "MICROCOMPUTADOR COM MONITOR DE 21 POLEGADAS", "C", 81301, "00012/2016", "3890.00"},
        {8102, 8102, "004513", "CADEIRA ODONTOLÓGICA COMPLETA", "D", QVariant(), nullptr, "12500.00"},
        {8103, 8101, "004514", "ARMÁRIO DE AÇO DE DUAS PORTAS", "F", QVariant(), nullptr, "640.00"},
        {8104, 8102, "004515", "VEÍCULO UTILITÁRIO RECEBIDO EM PERMUTA", "P", QVariant(), nullptr, "48000.00"},
        {8105, 8102, "004516", "APARELHO DE ULTRASSOM EM COMODATO", "O", QVariant(), nullptr, "95000.00"},
    };
    // Pre-incremented in the loop, so the acquisition moves are numbered 8101 to 8105.
    int mov = 8100;
    for (const auto& b : bens) {
        c.execute(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                                 "CODIGO_SET_ATU_PAT, NEMPG_PAT, NUMLIC_PAT) VALUES (?, 12, ?, ?, ?, ?, ?, ?)"),
                  {b.codigo, txt(b.chapa), txt(b.descricao), txt(b.origem), b.setor, b.empenho, txt(b.licitacao)});
        // In the braced list ++mov runs before d(...) reads mov, so the first asset gets 8101 and
        // day 6 + 1 = 7 June. The five moves fall on 7 to 11 June.
        c.execute(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) "
                                 "VALUES (?, ?, 'A', ?, ?)"),
                  {++mov, b.codigo, d(6, 6 + mov % 10), txt(b.valor)});
    }
    // The donated chair's commitment of transport is kept apart.
    c.execute(QStringLiteral("INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE) VALUES (8102, 1302)"));
    // The write-off reason is created before the move that cites it through CODIGO_BAI_MOV.
    c.execute(QStringLiteral("INSERT INTO PT_CADBAI (CODIGO_BAI, DESCRICAO_BAI) VALUES (8101, 'INSERVÍVEL')"));
    c.execute(QStringLiteral("INSERT INTO PT_CADPAT (CODIGO_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, ORIG_PAT, "
                             "CODIGO_SET_ATU_PAT) VALUES (8106, 12, '001020', 'IMPRESSORA MATRICIAL', 'C', 8101)"));
    // Move 8110 lies past 8101–8105. It is type 'B' rather than the acquisitions' 'A', dated 29
    // June for 420.00.
    c.execute(QStringLiteral("INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, "
                             "CODIGO_BAI_MOV) VALUES (8110, 8106, 'B', ?, 420.00, 8101)"),
              {d(6, 29)});
}

// The bank accounts of the cash books: their names at the bank and chart
// accounts (savings and investments under '3114'); the cash accounts keep
// theirs, as the cash verification term reads them.
void bankAccounts(platform::db::Connection& c)
{
    // COALESCE fills only missing values, so names and chart accounts already set stay. A name
    // holding "APLICA" or "POUPAN" in any case, such as "Poupança Saúde", gets '31140101'; any
    // other gets '31120101'. Rows of class '3' are left as they are.
    c.execute(QStringLiteral("UPDATE DESCON SET RECUR = COALESCE(RECUR, NOME), BALCO = COALESCE(BALCO, CASE "
                             "WHEN UPPER(NOME) CONTAINING 'APLICA' OR UPPER(NOME) CONTAINING 'POUPAN' THEN '31140101' "
                             "ELSE '31120101' END) WHERE CLASSPI <> '3'"));
}

// Annexes XXXIV, XXXII and XXXIII get one June row per entity, with the fund's or the prefecture's
// figures chosen by `fundo`. The other five annexes get one row each for a single entity.
void typedAnnexes(platform::db::Connection& c)
{
    for (const int e : {kPrefeitura, kFundo}) {
        const bool fundo = e == kFundo;
        // Rates and legal grounds go as strings: 14.00 employer rate for the fund, 13.50 for the
        // prefecture, 11.00 for each of the others.
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIV (CODIGO, ENTIDADE, MES, ANO, AL_PATRONAL, FU_PATRONAL, "
                                 "AL_SERVIDOR, FU_SERVIDOR, AL_INATIVOS, FU_INATIVOS, AL_PENSIONI, FU_PENSIONI) VALUES "
                                 "(0, ?, '06', '2016', ?, ?, 11.00, ?, 11.00, ?, 11.00, ?)"),
                  {e, fundo ? QStringLiteral("14.00") : QStringLiteral("13.50"),
                   txt("Lei Municipal 1.010/2010, art. 45"), txt("Lei Municipal 1.010/2010, art. 44"),
                   txt("Lei Municipal 1.010/2010, art. 46"), txt("Lei Municipal 1.010/2010, art. 46")});
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXII (CODIGO, ENTIDADE, MES, ANO, VL_PROV, VL_OUTR, VL_DADM, "
                                 "VL_DAPL) VALUES (0, ?, '06', '2016', ?, ?, ?, ?)"),
                  {e, fundo ? QStringLiteral("12450.00") : QStringLiteral("186320.45"),
                   fundo ? QStringLiteral("980.00") : QStringLiteral("7420.10"),
                   fundo ? QStringLiteral("1500.00") : QStringLiteral("9870.00"), QStringLiteral("0")});
        c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXXIII (CODIGO, ENTIDADE, MES, ANO, VL_PREF, VL_CAMA, VL_ADMI, "
                                 "VL_INAT) VALUES (0, ?, '06', '2016', ?, 0, ?, ?)"),
                  {e, fundo ? QStringLiteral("0") : QStringLiteral("1284500.00"),
                   fundo ? QStringLiteral("186400.00") : QStringLiteral("0"),
                   fundo ? QStringLiteral("0") : QStringLiteral("12850.00")});
    }
    // VALOR_TOTAL is the sum of the eleven parts: 141295.00 + 9820.00 + 20504.00 + 173407.50 +
    // 12051.00 + 26096.00 + 1413.50 + 8420.33 + 3150.00 + 0 + 210.00 = 396367.33.
    c.execute(QStringLiteral("INSERT INTO TCEQV_ANX_XXXI (CODIGO, ENTIDADE, MES, ANO, VALOR_SERV_PRF, VALOR_SERV_CAM, "
                             "VALOR_SERV_ADM, VALOR_PATR_PRF, VALOR_PATR_CAM, VALOR_PATR_ADM, VALOR_INAT_PEN, "
                             "VALOR_APLC_FIN, VALOR_COMP_FIN, VALOR_MULT_JUR, VALOR_OUTR_REC, VALOR_TOTAL) VALUES "
                             "(1, 1, '06', '2016', 141295.00, 9820.00, 20504.00, 173407.50, 12051.00, 26096.00, "
                             "1413.50, 8420.33, 3150.00, 0, 210.00, 396367.33)"));
    // Law '1250', the date 14 June and the term end of 31 December 2020 are repeated in annex XXV,
    // so the benefit and its company match.
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIV (CODIGO, ENTIDADE, DATA, SEGMENTO, VIGENCIA, VALOR, "
                             "TIPOBENEFICIO, FINALIDADE, LEI) VALUES (0, 1, ?, ?, ?, 48000.00, ?, ?, '1250')"),
              {d(6, 14), txt("Indústria de confecções instalada no distrito industrial"), QDate(2020, 12, 31),
               txt("Isenção de IPTU"), txt("Geração de empregos no município")});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXV (CODIGO, ENTIDADE, LEI, DATA, EMPRESA, VIGENCIA) VALUES "
                             "(0, 1, '1250', ?, 'CONFECÇÕES VALE VERDE LTDA', ?)"),
              {d(6, 14), QDate(2020, 12, 31)});
    // Written for entity 3, the fund. Annexes XXIV, XXV and XXX are written for entity 1.
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXIX (CODIGO, ENTIDADE, DATA, PROCESSO, MOTIVO, RESPONSAVEL) "
                             "VALUES (0, 3, ?, '0457/2016', ?, 'COMISSÃO PORTARIA 88/2016')"),
              {d(6, 21), txt("Falta de prestação de contas de adiantamento concedido em 2015")});
    c.execute(QStringLiteral("INSERT INTO TCEZN_ANX_XXX (CODIGO, ENTIDADE, PROCESSO, PERIODO, MOTIVO, RESPONSAVEL, CPF, "
                             "ENDRESP, CONCLUSAO, VALOR, PROCESSO_TCE, MES, ANO) VALUES (0, 1, '0311/2016', "
                             "'JANEIRO A MARÇO DE 2016', 'Extravio de bens patrimoniais', 'ANTÔNIO PEREIRA ALVES', "
                             "'529.982.247-25', 'RUA TIRADENTES, 45 - CENTRO', ?, 3890.00, '12345/2016', '06', "
                             "'2016')"),
              {txt("Dano ressarcido pelo responsável; processo encaminhado ao Tribunal para julgamento.")});
}

// The kinds of spending of the sheets (health sheets "SD"), the pension
// classes of settled commitments, and annexes VII and VIII filled from them.
void pensionContributions(platform::db::Connection& c, const QList<int>& regime, const QList<int>& geral)
{
    // These updates touch every sheet of functions '10' and '12', not only the prefecture's.
    c.execute(QStringLiteral("UPDATE DESDIS SET TIPO = 'SD' WHERE FUNCAO = '10'"));
    c.execute(QStringLiteral("UPDATE DESDIS SET TIPO = 'EF' WHERE FUNCAO = '12'"));
    // The first two settled commitments take '3.1.91.13.00' and the third '3.1.90.13.00', so both
    // classes appear in annexes VII and VIII.
    for (int pkemp : regime)
        c.execute(QStringLiteral("UPDATE DESPES SET CATEC = '3.1.91.13.00' WHERE PKEMP = ?"), {pkemp});
    for (int pkemp : geral)
        c.execute(QStringLiteral("UPDATE DESPES SET CATEC = '3.1.90.13.00' WHERE PKEMP = ?"), {pkemp});

    // Filled as the entry windows' button fills them: May, then June carrying May.
    platform::db::DbDataProvider provider(c);
    platform::RecordingPrompter silencio;
    for (const char* tipo : {"VII", "VIII"}) {
        // A fresh dataset per annex, keyed by CODIGO for its updates. New records start with
        // CODIGO 0 before the fill writes its values.
        platform::ClientDataSet anexo(QStringLiteral("CdsAnexo"));
        anexo.setProvider(&provider);
        const QString tabela = QStringLiteral("TCEZN_ANX_") + QString::fromLatin1(tipo);
        anexo.setCommandText(QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" ORDER BY ENTIDADE, ANO, MES"));
        anexo.setUpdateTable(tabela, {QStringLiteral("CODIGO")});
        anexo.setOnNewRecord(
            [](platform::ClientDataSet& ds) { ds.fieldByName(QStringLiteral("CODIGO")).setAsInteger(0); });
        // Month is the outer loop, so both entities' May rows exist before either June row is
        // filled: 05/1, 05/3, 06/1, 06/3.
        for (const char* mes : {"05", "06"})
            for (const char* entidade : {"1", "3"})
                statements::preencheAnexo(QString::fromLatin1(tipo), QString::fromLatin1(entidade),
                                          QString::fromLatin1(mes), c, provider, anexo, silencio);
    }
}

} // namespace

// creditors() runs first because agreements() cites its codes. settledCommitments() reads before
// any of the steps that change those commitments.
void fillAnexosPrestacao(platform::db::Connection& c)
{
    creditors(c);
    const QList<int> liquidados = settledCommitments(c);
    transferReceived(c);
    // Indices 0 to 4 are all used below, so fewer than five settled commitments skips the
    // allowance, the agreement and the pension fill.
    if (liquidados.size() >= 5) {
        allowance(c, liquidados[3]);
        agreements(c, liquidados[4]);
        pensionContributions(c, {liquidados[0], liquidados[1]}, {liquidados[2]});
    }
    assets(c);
    bankAccounts(c);
    typedAnnexes(c);
}

} // namespace demo
