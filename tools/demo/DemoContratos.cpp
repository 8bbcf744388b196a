/*
 * Completes, by SQL updates and inserts on one connection, the contracts, payment orders,
 * withholdings and procurement records that earlier demo steps created. fillContratos runs four
 * steps in a fixed order: contract figures and signatories, order numbers and withholding sheets,
 * the bidders and proposals of contract 1601's process, and the modality records. Each step reads
 * rows already in the database. Inserts use fixed keys, and only the DESCSUB insert first checks
 * for an existing row.
 */
#include "demo/DemoContratos.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace demo {

namespace {

using platform::db::Connection;

// The prefecture's contract of June and the orphan modality record that
// holds its process ("000012/16"), with its bidders and proposals.
constexpr int kProcessoContrato = 990100;
// The thirteen modality records.
constexpr int kPrimeiraModalidade = 990001;

// Contract figures come from their commitments. EMPENHADO and LIQUIDADO are the sum of VADEM over
// the DESPES rows of that contract, so a contract without commitments gets NULL there.
// SALDOEMPENHAR coalesces the sum to 0 and MAXVALUE keeps it from going below 0: VALCON 10000 with
// 4000 committed gives 6000, and with 12000 committed gives 0. MODALIDADE_LIC '10' and '11' map to
// their names, and any other value becomes PREGÃO PRESENCIAL.
void contratos(Connection& c)
{
    c.execute(QStringLiteral(
        "UPDATE CONTRATOS SET CONTRATONUM = 'CT-' || CODIGO || '-2016', MODALI = CASE MODALIDADE_LIC "
        "WHEN '10' THEN 'DISPENSA' WHEN '11' THEN 'INEXIGIBILIDADE' ELSE 'PREGÃO PRESENCIAL' END, "
        "NUMLICMOD = '0001/16', TIPO_CONTRATO = 'P', ADITADO = 0, EMPENHADOANT = 0, "
        "EMPENHADO = (SELECT SUM(D.VADEM) FROM DESPES D WHERE D.CONTRATO = CONTRATOS.CODIGO), LIQUIDADOANT = 0, "
        "LIQUIDADO = (SELECT SUM(D.VADEM) FROM DESPES D WHERE D.CONTRATO = CONTRATOS.CODIGO), "
        "SALDOEMPENHAR = MAXVALUE(0, VALCON - COALESCE((SELECT SUM(D.VADEM) FROM DESPES D "
        "WHERE D.CONTRATO = CONTRATOS.CODIGO), 0)), "
        "SALDOLIQUIDAR = 0, OBJETO_COMPLETO = OBJETO || '. Conforme o termo de referência e a proposta vencedora.', "
        "VEICPUB = 'DIÁRIO OFICIAL DO MUNICÍPIO', RESPON = 'CARLOS EDUARDO MOREIRA', RESPON_DOC = '52998224725'"));
    // The publication date is the amendment's DTLAN plus three days.
    c.execute(QStringLiteral("UPDATE CONTRATOSADITAMENTO SET DESCRICAO = COALESCE(TIPOHIST, 'ADITAMENTO'), "
                             "VEIC_PUBLICACAO = 'DIÁRIO OFICIAL DO MUNICÍPIO', DTPUBLICACAO = DTLAN + 3"));
    // The trade name is the first word of the supplier's name. Appending a space lets POSITION
    // find one even in a single-word name, so 'ALFA LTDA' and 'ALFA' both give 'ALFA'. Only
    // suppliers that hold a contract are touched.
    c.execute(QStringLiteral("UPDATE DESFOR SET FANTASIA = SUBSTRING(NOME FROM 1 FOR POSITION(' ' IN NOME || ' ') - 1) "
                             "WHERE CODIF IN (SELECT CODIF FROM CONTRATOS)"));
    // Who signed the contracts, for the entity and for the supplier.
    int id = 0;
    // The codes are read into a list and the query is closed before any insert, so no cursor stays
    // open while CPFCONTRATOS is written.
    auto q = c.query(QStringLiteral("SELECT CODIGO FROM CONTRATOS ORDER BY CODIGO"));
    q.execute();
    QStringList codigos;
    while (q.next())
        codigos << q.value(0).toString();
    q.close();
    // Each contract gets two signatories, TIPO 'E' and 'F'. IDs count from 1 in code order, so n
    // contracts get IDs 1 to 2n.
    for (const QString& codigo : codigos) {
        c.execute(QStringLiteral("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPO, NOME, CPF) VALUES (?, ?, 'E', "
                                 "'ANA PAULA RIBEIRO', '39053344705')"),
                  {++id, codigo});
        c.execute(QStringLiteral("INSERT INTO CPFCONTRATOS (ID, CONTRATO, TIPO, NOME, CPF) VALUES (?, ?, 'F', "
                                 "'CARLOS EDUARDO MOREIRA', '52998224725')"),
                  {++id, codigo});
    }
}

// The orders' numbers in the entity's sequence, and the withholding sheets
// of the court's ISS and IR accounts.
void ordensERetencoes(Connection& c)
{
    // Orders that have no sequence number take their own order number.
    c.execute(QStringLiteral("UPDATE ORDPAG SET ORDPGSEQ = ORDPG WHERE ORDPGSEQ IS NULL"));
    // Sheet 93103 is the one the ISS insert below withholds on.
    c.execute(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '218810104' WHERE FICHA = 93102"));
    c.execute(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = '218810108' WHERE FICHA = 93103"));
    // The ISS of the health fund's contract commitment of June, on the
    // installment its second order pays.
    c.execute(QStringLiteral("INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) "
                             "SELECT D.PKEMP, 2, 93103, 88.31 FROM DESPES D "
                             "WHERE D.CONTRATO = '1603' AND D.DATAE = '2016-06-03' AND NOT EXISTS (SELECT 1 FROM "
                             "DESCSUB X WHERE X.PKEMP = D.PKEMP AND X.NUMSUB = 2 AND X.FICHA = 93103)"));
}

void processoDoContrato(Connection& c)
{
    // NUMLIC and NLICITACAO both take kProcessoContrato. Because NLICITACAO is not null, the later
    // CADLICITACAO update in modalidades, which only touches rows where NLICITACAO IS NULL, leaves
    // this record alone.
    c.execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, OBS) "
                             "SELECT ?, ?, EMPRESA, PROCLIC, 'PP01', '0001/16', OBJETO FROM CONTRATOS "
                             "WHERE CODIGO = '1601'"),
              {kProcessoContrato, kProcessoContrato});
    // The winner (the contract's supplier), a classified and a disqualified bidder.
    c.execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) "
                             "SELECT ?, D.CODIF, D.NOME, 'C' FROM CONTRATOS K JOIN DESFOR D ON D.CODIF = K.CODIF "
                             "WHERE K.CODIGO = '1601'"),
              {kProcessoContrato});
    // Takes the first two suppliers by code, excluding contract 1601's supplier. The lowest-coded
    // of them gets 'A' and the other 'N'. With only one such supplier, only the 'A' row is
    // inserted.
    c.execute(QStringLiteral("INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) SELECT FIRST 2 ?, D.CODIF, D.NOME, "
                             "CASE WHEN D.CODIF = (SELECT MIN(X.CODIF) FROM DESFOR X WHERE X.CODIF <> "
                             "(SELECT K.CODIF FROM CONTRATOS K WHERE K.CODIGO = '1601')) THEN 'A' ELSE 'N' END "
                             "FROM DESFOR D WHERE D.CODIF <> (SELECT K.CODIF FROM CONTRATOS K WHERE K.CODIGO = '1601') "
                             "ORDER BY D.CODIF"),
              {kProcessoContrato});
    // Inserts one item per bidder of the process, with VALCON taken from contract 1601 through the
    // cross join. 'C' stays classified with SUBEM 1 at VALCON. 'A' gets SUBEM 2 at 8% more. 'N'
    // stays 'N' with SUBEM 0 at 20% more. For VALCON 1000 this gives 1000, 1080 and 1200.
    c.execute(QStringLiteral("INSERT INTO CADPRO (NUMLIC, CODIF, ITEM, STATUS, SUBEM, VATO1) "
                             "SELECT P.NUMLIC, P.CODIF, 1, CASE P.STATUS WHEN 'N' THEN 'N' ELSE 'C' END, "
                             "CASE P.STATUS WHEN 'C' THEN 1 WHEN 'A' THEN 2 ELSE 0 END, "
                             "CASE P.STATUS WHEN 'C' THEN K.VALCON WHEN 'A' THEN K.VALCON * 1.08 "
                             "ELSE K.VALCON * 1.2 END "
                             "FROM PROLIC P, CONTRATOS K WHERE P.NUMLIC = ? AND K.CODIGO = '1601'"),
              {kProcessoContrato});
}

// Inserts the thirteen records from kPrimeiraModalidade, pairing codes and objects by index. It
// then completes the records of the processes held in CADLIC.
void modalidades(Connection& c)
{
    static const char* const codigos[] = {"DI01", "CCO2", "TOM3", "CON4", "DI02", "CCO5", "TOM6",
                                          "CON7", "IN01", "LEIL", "CS01", "PP01", "PE01"};
    static const char* const objetos[] = {
        "AQUISIÇÃO DE MATERIAL DE LIMPEZA",       "MATERIAL DE EXPEDIENTE",
        "SERVIÇOS DE MANUTENÇÃO DE VEÍCULOS",     "FORNECIMENTO DE COMBUSTÍVEIS",
        "REPARO EMERGENCIAL DA PONTE",            "PAVIMENTAÇÃO DA RUA DAS FLORES",
        "REFORMA DA ESCOLA MUNICIPAL",            "CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE",
        "SHOW DE ANIVERSÁRIO DA CIDADE",          "VENDA DE VEÍCULOS INSERVÍVEIS",
        "CONCURSO DE PROJETOS DE ARQUITETURA",    "GÊNEROS ALIMENTÍCIOS PARA A MERENDA",
        "AQUISIÇÃO DE COMPUTADORES"};
    // The bound 13 matches the length of both arrays. The entity cycles 1, 2, 3 through k % 3,
    // PROCLIC is 900 + k zero-padded to six digits, and LICITACAO is k + 1. For k = 0 this gives
    // entity 1, '000900/16' and '1/2016'.
    for (int k = 0; k < 13; ++k) {
        const int numlic = kPrimeiraModalidade + k;
        c.execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, "
                                 "OBS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {numlic, numlic, 1 + k % 3, QStringLiteral("%1/16").arg(900 + k, 6, 10, QChar(u'0')),
                   QString::fromLatin1(codigos[k]), QStringLiteral("%1/2016").arg(k + 1),
                   QString::fromUtf8(objetos[k])});
    }
    // The records of the integrated processes: their modality from the
    // process's text, their own key, entity and object.
    c.execute(QStringLiteral(
        "UPDATE CADLICITACAO L SET NLICITACAO = NUMLIC, EMPRESA = (SELECT P.EMPRESA FROM CADLIC P WHERE P.NUMLIC = "
        "L.NUMLIC), OBS = (SELECT SUBSTRING(P.DISCR FROM 1 FOR 1000) FROM CADLIC P WHERE P.NUMLIC = L.NUMLIC), "
        "LICITACAO = (SELECT P.NUMPRO || '/2016' FROM CADLIC P WHERE P.NUMLIC = L.NUMLIC), "
        "MODLIC = (SELECT CASE P.LICIT WHEN 'DISPENSA' THEN 'DI01' WHEN 'INEXIGIBILIDADE' THEN 'IN01' "
        "WHEN 'MAT / SERV - CONCORRENCIA' THEN 'CON4' WHEN 'MAT / SERV - CONVITE' THEN 'CCO2' "
        "WHEN 'PREGÃO ELETRÔNICO' THEN 'PE01' WHEN 'PREGÃO PRESENCIAL' THEN 'PP01' ELSE 'CS01' END "
        "FROM CADLIC P WHERE P.NUMLIC = L.NUMLIC) "
        "WHERE NLICITACAO IS NULL AND EXISTS (SELECT 1 FROM CADLIC P WHERE P.NUMLIC = L.NUMLIC)"));
    // Runs after every CADLICITACAO insert and updates every CADLIC row. A process without a
    // CADLICITACAO record gets PROCLIC NULL. PROCESSO is built from NUMLIC, so 42 gives
    // 'ADM-42/2016'.
    c.execute(QStringLiteral("UPDATE CADLIC P SET PROCLIC = (SELECT L.PROCLIC FROM CADLICITACAO L WHERE L.NUMLIC = "
                             "P.NUMLIC), PROCESSO = 'ADM-' || P.NUMLIC || '/2016'"));
}

} // namespace

void fillContratos(Connection& connection)
{
    contratos(connection);
    ordensERetencoes(connection);
    processoDoContrato(connection);
    modalidades(connection);
}

} // namespace demo
