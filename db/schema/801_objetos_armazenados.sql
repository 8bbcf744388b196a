-- The stored procedures and views that the statements call, computed from the
-- tables of this database. Dates are the procedures' arguments; amounts are
-- exact (NUMERIC(15,2)). Each procedure says where its figures come from.

-- The settlements as every reader sees them, with the sheet and the resource
-- link of their commitment and what was paid of their installment (the
-- installment of the same number, DESSUB, 0 when unpaid). The document
-- columns (DOC, NUMERODOC, SERIEDOC) are written through the view (trigger
-- below); the rest is read only.
CREATE OR ALTER VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, FICHA, DATAE, VADEM, VAPAG, PRODU, DOC, NUMERODOC, SERIEDOC,
                              VINGRUPO, VINCODIGO) AS
SELECT L.PKEMP, L.NUMSUB, L.NUMSUBA, E.FICHA, L.DATAE, L.VADEM,
       COALESCE((SELECT S.VAPAG FROM DESSUB S WHERE S.PKEMP = L.PKEMP AND S.NUMSUB = L.NUMSUB), 0),
       L.PRODU, L.DOC, L.NUMERODOC, L.SERIEDOC, D.VINGRUPO, D.VINCODIGO
  FROM DESLIQ L
  LEFT JOIN DESPES E ON E.PKEMP = L.PKEMP
  LEFT JOIN DESDIS D ON D.FICHA = E.FICHA;

SET TERM ^ ;

CREATE TRIGGER VIEWLIQ_DOCUMENTO FOR VIEWLIQ ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    UPDATE DESLIQ
       SET DOC = NEW.DOC, NUMERODOC = NEW.NUMERODOC, SERIEDOC = NEW.SERIEDOC
     WHERE PKEMP = OLD.PKEMP AND NUMSUB = OLD.NUMSUB;
END^

-- Per budget revenue sheet: the rubric's seven levels (in the revenue
-- table's dotted form, from "1000.00.00.00" down to the code itself; the name
-- of each level's rubric when RECTAB holds it), the forecast (RECORC; the updated forecast
-- equals the initial one, as no forecast alteration is kept), and what
-- RECEIT collected from 1 January of the start's year to the day before the
-- start (ANTERIOR), from start to end (MES) and up to end (ATUAL), with the
-- excess over the forecast (DIF_MAIS) or the shortfall (DIF_MENOS).
CREATE PROCEDURE RECEITA_NIVEL (
    DATA_INI DATE,
    DATA_FIM DATE
)
RETURNS (
    FICHA          INTEGER,
    N1             VARCHAR(13),
    N2             VARCHAR(13),
    N3             VARCHAR(13),
    N4             VARCHAR(13),
    N5             VARCHAR(13),
    N6             VARCHAR(13),
    N7             VARCHAR(13),
    NOME1          VARCHAR(100),
    NOME2          VARCHAR(100),
    NOME3          VARCHAR(100),
    NOME4          VARCHAR(100),
    NOME5          VARCHAR(100),
    NOME6          VARCHAR(100),
    NOME7          VARCHAR(100),
    ORCADA_INICIAL NUMERIC(15,2),
    ORCADA_ATUAL   NUMERIC(15,2),
    ANTERIOR       NUMERIC(15,2),
    MES            NUMERIC(15,2),
    ATUAL          NUMERIC(15,2),
    DIF_MAIS       NUMERIC(15,2),
    DIF_MENOS      NUMERIC(15,2)
)
AS
DECLARE VARIABLE CODIGO VARCHAR(20);
DECLARE VARIABLE INICIO_ANO DATE;
BEGIN
    INICIO_ANO = CAST(EXTRACT(YEAR FROM DATA_INI) || '-01-01' AS DATE);
    FOR SELECT R.FICHA, R.CODRE
          FROM RECDIS R
         WHERE COALESCE(R.EXTRA, 'N') <> 'S'
         ORDER BY R.FICHA
          INTO :FICHA, :CODIGO
    DO BEGIN
        -- The revenue table's codes are "1112.02.01.00": each level above a
        -- code keeps its leading digits and zeroes the rest.
        N1 = SUBSTRING(CODIGO FROM 1 FOR 1) || '000.00.00.00';
        N2 = SUBSTRING(CODIGO FROM 1 FOR 2) || '00.00.00.00';
        N3 = SUBSTRING(CODIGO FROM 1 FOR 3) || '0.00.00.00';
        N4 = SUBSTRING(CODIGO FROM 1 FOR 4) || '.00.00.00';
        N5 = SUBSTRING(CODIGO FROM 1 FOR 7) || '.00.00';
        N6 = SUBSTRING(CODIGO FROM 1 FOR 10) || '.00';
        N7 = SUBSTRING(CODIGO FROM 1 FOR 13);
        NOME1 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N1);
        NOME2 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N2);
        NOME3 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N3);
        NOME4 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N4);
        NOME5 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N5);
        NOME6 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N6);
        NOME7 = (SELECT T.NOMRE FROM RECTAB T WHERE T.CODRE = :N7);
        ORCADA_INICIAL = COALESCE((SELECT O.TOTOR FROM RECORC O WHERE O.FICHA = :FICHA), 0);
        ORCADA_ATUAL = ORCADA_INICIAL;
        ANTERIOR = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                              WHERE E.FICHA = :FICHA AND E.DTLAN >= :INICIO_ANO AND E.DTLAN < :DATA_INI), 0);
        MES = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E
                         WHERE E.FICHA = :FICHA AND E.DTLAN BETWEEN :DATA_INI AND :DATA_FIM), 0);
        ATUAL = ANTERIOR + MES;
        DIF_MAIS = IIF(ATUAL > ORCADA_ATUAL, ATUAL - ORCADA_ATUAL, 0);
        DIF_MENOS = IIF(ATUAL < ORCADA_ATUAL, ORCADA_ATUAL - ATUAL, 0);
        SUSPEND;
    END
END^

-- Per expense sheet with a settlement or a payment in the period: what was
-- settled (DESLIQ by settlement date) and paid (DESSUB by payment date) of
-- its commitments. One pass over the period's settlements and payments
-- (read through their date indexes), grouped by sheet.
CREATE PROCEDURE DESPESA_NIVEL (
    DATA_INI DATE,
    DATA_FIM DATE
)
RETURNS (
    FICHA   INTEGER,
    LIQMES  NUMERIC(15,2),
    PAGOMES NUMERIC(15,2)
)
AS
BEGIN
    FOR SELECT D.FICHA, COALESCE(SUM(X.LIQ), 0), COALESCE(SUM(X.PAG), 0)
          FROM (SELECT E.FICHA, L.VADEM AS LIQ, CAST(0 AS NUMERIC(14,2)) AS PAG
                  FROM DESLIQ L JOIN DESPES E ON E.PKEMP = L.PKEMP
                 WHERE L.DATAE BETWEEN :DATA_INI AND :DATA_FIM
                UNION ALL
                SELECT E.FICHA, CAST(0 AS NUMERIC(14,2)), S.VAPAG
                  FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP
                 WHERE S.DTPAG BETWEEN :DATA_INI AND :DATA_FIM) X
          JOIN DESDIS D ON D.FICHA = X.FICHA
         GROUP BY D.FICHA
         ORDER BY D.FICHA
          INTO :FICHA, :LIQMES, :PAGOMES
    DO
        IF (LIQMES <> 0 OR PAGOMES <> 0) THEN
            SUSPEND;
END^

-- Per commitment made up to the date: its sheet's classification and
-- resource link (DESDIS), what was committed (DESPES.VADEM), settled up to the
-- date (DESLIQ.VADEM, annulments negative) and paid up to the date (DESSUB.VAPAG).
-- One pass over the commitments, settlements and payments up to the date
-- (each read through its date index), grouped by commitment: no lookup per
-- commitment.
CREATE PROCEDURE CALCULA_SITUACAO (
    DATA DATE
)
RETURNS (
    PKEMP      INTEGER,
    FICHA      INTEGER,
    TPEM       CHAR(2),
    CATEGORIA  CHAR(1),
    GRUPO      CHAR(1),
    MODALIDADE VARCHAR(2),
    ELEMENTO   VARCHAR(2),
    DESDOBRO   VARCHAR(2),
    VINGRUPO   CHAR(3),
    VINCODIGO  CHAR(3),
    VADEM      NUMERIC(15,2),
    VALIQ      NUMERIC(15,2),
    VAPAG      NUMERIC(15,2)
)
AS
BEGIN
    FOR SELECT S.PKEMP, S.FICHA, S.TPEM, D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.DESDOBRO,
               D.VINGRUPO, D.VINCODIGO, S.VADEM, S.VALIQ, S.VAPAG
          FROM (SELECT X.PKEMP, MAX(X.FICHA) AS FICHA, MAX(X.TPEM) AS TPEM, COALESCE(SUM(X.VADEM), 0) AS VADEM,
                       COALESCE(SUM(X.VALIQ), 0) AS VALIQ, COALESCE(SUM(X.VAPAG), 0) AS VAPAG
                  FROM (SELECT E.PKEMP, 1 AS EMPENHO, E.FICHA, E.TPEM, E.VADEM,
                               CAST(0 AS NUMERIC(14,2)) AS VALIQ, CAST(0 AS NUMERIC(14,2)) AS VAPAG
                          FROM DESPES E WHERE E.DATAE <= :DATA
                        UNION ALL
                        SELECT L.PKEMP, 0, NULL, NULL, NULL, L.VADEM, 0 FROM DESLIQ L WHERE L.DATAE <= :DATA
                        UNION ALL
                        SELECT P.PKEMP, 0, NULL, NULL, NULL, 0, P.VAPAG FROM DESSUB P WHERE P.DTPAG <= :DATA) X
                 GROUP BY X.PKEMP
                HAVING MAX(X.EMPENHO) = 1) S
          LEFT JOIN DESDIS D ON D.FICHA = S.FICHA
         ORDER BY S.PKEMP
          INTO :PKEMP, :FICHA, :TPEM, :CATEGORIA, :GRUPO, :MODALIDADE, :ELEMENTO, :DESDOBRO,
               :VINGRUPO, :VINCODIGO, :VADEM, :VALIQ, :VAPAG
    DO
        SUSPEND;
END^

-- Per commitment still to be paid at the date, as CALCULA_SITUACAO counts it:
-- PROCESSADO what was settled and not paid, NPROCESSADO what was committed and
-- not settled, APAGAR their sum; CATEC the sheet's economic category written
-- "C.G.MM.EE". The situation is read once; only the commitments left to pay
-- are joined to their commitment and sheet, by key.
CREATE PROCEDURE CALCULA_APAGAR (
    DATA DATE
)
RETURNS (
    PKEMP       INTEGER,
    FICHA       INTEGER,
    NEMPG       INTEGER,
    CATEC       VARCHAR(12),
    VINGRUPO    CHAR(3),
    VINCODIGO   CHAR(3),
    PROCESSADO  NUMERIC(15,2),
    NPROCESSADO NUMERIC(15,2),
    APAGAR      NUMERIC(15,2)
)
AS
DECLARE VARIABLE VADEM NUMERIC(15,2);
DECLARE VARIABLE VALIQ NUMERIC(15,2);
DECLARE VARIABLE VAPAG NUMERIC(15,2);
BEGIN
    FOR SELECT S.PKEMP, S.FICHA, E.NEMPG,
               D.CATEGORIA || '.' || D.GRUPO || '.' || D.MODALIDADE || '.' || D.ELEMENTO,
               S.VINGRUPO, S.VINCODIGO, S.VADEM, S.VALIQ, S.VAPAG
          FROM CALCULA_SITUACAO(:DATA) S
          JOIN DESPES E ON E.PKEMP = S.PKEMP
          LEFT JOIN DESDIS D ON D.FICHA = S.FICHA
         WHERE S.VADEM <> S.VAPAG
          INTO :PKEMP, :FICHA, :NEMPG, :CATEC, :VINGRUPO, :VINCODIGO, :VADEM, :VALIQ, :VAPAG
    DO BEGIN
        PROCESSADO = VALIQ - VAPAG;
        NPROCESSADO = VADEM - VALIQ;
        APAGAR = VADEM - VAPAG;
        SUSPEND;
    END
END^

-- The ledger of the extra-budget sheets (EXTRA) whose account matches the
-- mask (LIKE), of one entity or, with EMPRESA_ARG null, of every entity: per
-- sheet one opening line with the balance before the start (SALDO_INICIAL:
-- retentions less payments since 1 January), then one line per movement of
-- the period: a retention is a revenue entry (RECEIT) on a revenue sheet that
-- posts to the sheet (RECDIS.FICHA_EXTRA), in CREDI; a payment is a paid
-- installment (DESSUB) of a commitment on an expense sheet that posts to it
-- (DESDIS.FICHA_EXTRA), in DEBIT. TITCO is the sheet's description. One
-- query: the opening balances of every sheet grouped in one pass over the
-- year's receipts and payments before the start, then the period's receipts
-- and payments (read through their date indexes), in the ledger's order.
CREATE PROCEDURE RAZAO_EXTRA (
    EMPRESA_ARG INTEGER,
    MASCARA     VARCHAR(20),
    DATA_INI    DATE,
    DATA_FIM    DATE
)
RETURNS (
    EMPRESA       INTEGER,
    EXTRA         INTEGER,
    TITCO         VARCHAR(100),
    SALDO_INICIAL NUMERIC(15,2),
    DEBIT         NUMERIC(15,2),
    CREDI         NUMERIC(15,2)
)
AS
DECLARE VARIABLE INICIO_ANO DATE;
BEGIN
    INICIO_ANO = CAST(EXTRACT(YEAR FROM DATA_INI) || '-01-01' AS DATE);
    FOR SELECT L.EMPRESA, L.EXTRA, X.DESCRICAO, L.SALDO_INICIAL, L.DEBIT, L.CREDI
          FROM (SELECT M.EMPRESA, M.EXTRA, 0 AS ORDEM, CAST(NULL AS DATE) AS DATA, 0 AS CHAVE1, 0 AS CHAVE2,
                       COALESCE(SUM(M.SALDO), 0) AS SALDO_INICIAL,
                       CAST(0 AS NUMERIC(15,2)) AS DEBIT, CAST(0 AS NUMERIC(15,2)) AS CREDI
                  FROM (SELECT X.EMPRESA, X.EXTRA, CAST(0 AS NUMERIC(15,2)) AS SALDO FROM EXTRA X
                         WHERE X.BALCO LIKE :MASCARA AND (:EMPRESA_ARG IS NULL OR X.EMPRESA = :EMPRESA_ARG)
                        UNION ALL
                        SELECT R.EMPRESA, R.FICHA_EXTRA, E.VAREC FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA
                         WHERE E.DTLAN >= :INICIO_ANO AND E.DTLAN < :DATA_INI AND R.FICHA_EXTRA IS NOT NULL
                        UNION ALL
                        SELECT D.EMPRESA, D.FICHA_EXTRA, -S.VAPAG FROM DESSUB S JOIN DESPES P ON P.PKEMP = S.PKEMP
                          JOIN DESDIS D ON D.FICHA = P.FICHA
                         WHERE S.DTPAG >= :INICIO_ANO AND S.DTPAG < :DATA_INI AND D.FICHA_EXTRA IS NOT NULL) M
                 GROUP BY M.EMPRESA, M.EXTRA
                UNION ALL
                SELECT R.EMPRESA, R.FICHA_EXTRA, 1, E.DTLAN, E.NLANC, 0, 0, 0, E.VAREC
                  FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA
                 WHERE E.DTLAN BETWEEN :DATA_INI AND :DATA_FIM AND R.FICHA_EXTRA IS NOT NULL
                UNION ALL
                SELECT D.EMPRESA, D.FICHA_EXTRA, 2, S.DTPAG, S.PKEMP, S.NUMSUB, 0, S.VAPAG, 0
                  FROM DESSUB S JOIN DESPES P ON P.PKEMP = S.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA
                 WHERE S.DTPAG BETWEEN :DATA_INI AND :DATA_FIM AND D.FICHA_EXTRA IS NOT NULL) L
          JOIN EXTRA X ON X.EXTRA = L.EXTRA AND X.EMPRESA = L.EMPRESA
         WHERE X.BALCO LIKE :MASCARA AND (:EMPRESA_ARG IS NULL OR X.EMPRESA = :EMPRESA_ARG)
         ORDER BY L.EMPRESA, L.EXTRA, L.ORDEM, L.DATA, L.CHAVE1, L.CHAVE2
          INTO :EMPRESA, :EXTRA, :TITCO, :SALDO_INICIAL, :DEBIT, :CREDI
    DO
        SUSPEND;
END^

-- The bank reconciliation at the date, per bank account (DESCON) with
-- movements: group 1 the book balance (the opening balances of the account's
-- details, DESCON_DETALHE, plus the treasury's credits less its debits, ORDCAI,
-- up to the date); group 5 the reconciled bank balance. No pending items
-- (cheques not cleared, deposits in transit) are kept in this database, so
-- the reconciled balance equals the book balance. One pass over the details
-- and the treasury up to the date, grouped by account.
CREATE PROCEDURE CONCILIA (
    DATA DATE
)
RETURNS (
    CONTA      VARCHAR(12),
    GRUPO      INTEGER,
    SALDOBANCO NUMERIC(15,2)
)
AS
BEGIN
    FOR SELECT X.CONTA, COALESCE(SUM(X.VALOR), 0)
          FROM (SELECT T.CONTA, T.SALDOINICIAL AS VALOR FROM DESCON_DETALHE T
                UNION ALL
                SELECT O.CONTA, COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0) FROM ORDCAI O
                 WHERE O.DTLAN <= :DATA) X
          JOIN DESCON C ON C.CONTA = X.CONTA
         GROUP BY X.CONTA
         ORDER BY X.CONTA
          INTO :CONTA, :SALDOBANCO
    DO BEGIN
        GRUPO = 1;
        SUSPEND;
        GRUPO = 5;
        SUSPEND;
    END
END^

-- The health statement's lines (applied resources in health, 15 % of the tax
-- revenue and the constitutional transfers): group 1 the base, per revenue
-- rubric of taxes (codes 111...) and transfers (172...) with what was collected
-- from 1 January to the end (ATUAL); group 2 the expense of function 10
-- (health), per sheet, settled in the same span. OBATUAL is the minimum to
-- apply (15 % of the base) and PERCE what was applied as a percentage of the
-- base, on every line. DADOS says "RECEITA" or "DESPESA".
CREATE PROCEDURE SAUDE_QV (
    DATA_INI DATE,
    DATA_FIM DATE
)
RETURNS (
    GRUPO   INTEGER,
    NGRUPO  VARCHAR(100),
    DADOS   VARCHAR(20),
    CODIGO  VARCHAR(20),
    NOME    VARCHAR(100),
    ATUAL   NUMERIC(15,2),
    OBATUAL NUMERIC(15,2),
    PERCE   NUMERIC(15,2)
)
AS
DECLARE VARIABLE INICIO_ANO DATE;
DECLARE VARIABLE BASE NUMERIC(15,2);
DECLARE VARIABLE APLICADO NUMERIC(15,2);
BEGIN
    INICIO_ANO = CAST(EXTRACT(YEAR FROM DATA_INI) || '-01-01' AS DATE);
    BASE = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA
                      WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND (R.CODRE STARTING WITH '111' OR R.CODRE STARTING WITH '172')
                        AND E.DTLAN BETWEEN :INICIO_ANO AND :DATA_FIM), 0);
    APLICADO = COALESCE((SELECT SUM(L.VADEM) FROM DESLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP
                          JOIN DESDIS D ON D.FICHA = P.FICHA
                         WHERE D.FUNCAO = '10' AND L.DATAE BETWEEN :INICIO_ANO AND :DATA_FIM), 0);
    OBATUAL = CAST(BASE * 15 / 100 AS NUMERIC(15,2));
    PERCE = IIF(BASE = 0, 0, CAST(APLICADO * 100 / BASE AS NUMERIC(15,2)));
    GRUPO = 1;
    NGRUPO = 'RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS';
    DADOS = 'RECEITA';
    FOR SELECT T.CODRE, MAX(T.NOMRE), SUM(E.VAREC)
          FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE
         WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND (R.CODRE STARTING WITH '111' OR R.CODRE STARTING WITH '172')
           AND E.DTLAN BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY T.CODRE
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
    GRUPO = 2;
    NGRUPO = 'DESPESAS COM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE';
    DADOS = 'DESPESA';
    FOR SELECT CAST(D.FICHA AS VARCHAR(20)), MAX(D.FUNCAO || '.' || D.SUBFUNCAO || '.' || D.PROGRAMA || '.' || D.PROJATIV),
               SUM(L.VADEM)
          FROM DESLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA
         WHERE D.FUNCAO = '10' AND L.DATAE BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY D.FICHA
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
END^

-- The education statement's lines, as SAUDE_QV with function 12 (education)
-- and a minimum of 25 % of the base.
CREATE PROCEDURE ENSINO_QV (
    DATA_INI DATE,
    DATA_FIM DATE
)
RETURNS (
    GRUPO   INTEGER,
    NGRUPO  VARCHAR(100),
    DADOS   VARCHAR(20),
    CODIGO  VARCHAR(20),
    NOME    VARCHAR(100),
    ATUAL   NUMERIC(15,2),
    OBATUAL NUMERIC(15,2),
    PERCE   NUMERIC(15,2)
)
AS
DECLARE VARIABLE INICIO_ANO DATE;
DECLARE VARIABLE BASE NUMERIC(15,2);
DECLARE VARIABLE APLICADO NUMERIC(15,2);
BEGIN
    INICIO_ANO = CAST(EXTRACT(YEAR FROM DATA_INI) || '-01-01' AS DATE);
    BASE = COALESCE((SELECT SUM(E.VAREC) FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA
                      WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND (R.CODRE STARTING WITH '111' OR R.CODRE STARTING WITH '172')
                        AND E.DTLAN BETWEEN :INICIO_ANO AND :DATA_FIM), 0);
    APLICADO = COALESCE((SELECT SUM(L.VADEM) FROM DESLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP
                          JOIN DESDIS D ON D.FICHA = P.FICHA
                         WHERE D.FUNCAO = '12' AND L.DATAE BETWEEN :INICIO_ANO AND :DATA_FIM), 0);
    OBATUAL = CAST(BASE * 25 / 100 AS NUMERIC(15,2));
    PERCE = IIF(BASE = 0, 0, CAST(APLICADO * 100 / BASE AS NUMERIC(15,2)));
    GRUPO = 1;
    NGRUPO = 'RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS';
    DADOS = 'RECEITA';
    FOR SELECT T.CODRE, MAX(T.NOMRE), SUM(E.VAREC)
          FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE
         WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND (R.CODRE STARTING WITH '111' OR R.CODRE STARTING WITH '172')
           AND E.DTLAN BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY T.CODRE
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
    GRUPO = 2;
    NGRUPO = 'DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO ENSINO';
    DADOS = 'DESPESA';
    FOR SELECT CAST(D.FICHA AS VARCHAR(20)), MAX(D.FUNCAO || '.' || D.SUBFUNCAO || '.' || D.PROGRAMA || '.' || D.PROJATIV),
               SUM(L.VADEM)
          FROM DESLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA
         WHERE D.FUNCAO = '12' AND L.DATAE BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY D.FICHA
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
END^

-- The FUNDEB statement's lines: group 1 the fund's transfers received (revenue
-- rubrics 1724...), group 2 the expense of function 12 paid from the fund's
-- resources (resource group '1', code '19' of the sheet), both from 1
-- January to the end.
CREATE PROCEDURE FUNDEF_QV (
    DATA_INI DATE,
    DATA_FIM DATE
)
RETURNS (
    GRUPO  INTEGER,
    NGRUPO VARCHAR(100),
    DADOS  VARCHAR(20),
    CODIGO VARCHAR(20),
    NOME   VARCHAR(100),
    ATUAL  NUMERIC(15,2)
)
AS
DECLARE VARIABLE INICIO_ANO DATE;
BEGIN
    INICIO_ANO = CAST(EXTRACT(YEAR FROM DATA_INI) || '-01-01' AS DATE);
    GRUPO = 1;
    NGRUPO = 'RECEITAS DO FUNDEB';
    DADOS = 'RECEITA';
    FOR SELECT T.CODRE, MAX(T.NOMRE), SUM(E.VAREC)
          FROM RECEIT E JOIN RECDIS R ON R.FICHA = E.FICHA JOIN RECTAB T ON T.CODRE = R.CODRE
         WHERE COALESCE(R.EXTRA, 'N') <> 'S' AND R.CODRE STARTING WITH '1724'
           AND E.DTLAN BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY T.CODRE
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
    GRUPO = 2;
    NGRUPO = 'DESPESAS COM RECURSOS DO FUNDEB';
    DADOS = 'DESPESA';
    FOR SELECT CAST(D.FICHA AS VARCHAR(20)), MAX(D.FUNCAO || '.' || D.SUBFUNCAO || '.' || D.PROGRAMA || '.' || D.PROJATIV),
               SUM(L.VADEM)
          FROM DESLIQ L JOIN DESPES P ON P.PKEMP = L.PKEMP JOIN DESDIS D ON D.FICHA = P.FICHA
         WHERE D.FUNCAO = '12' AND D.FONGRUPO = '1' AND D.FONCODIGO = '19'
           AND L.DATAE BETWEEN :INICIO_ANO AND :DATA_FIM
         GROUP BY D.FICHA
          INTO :CODIGO, :NOME, :ATUAL
    DO
        SUSPEND;
END^

SET TERM ; ^
