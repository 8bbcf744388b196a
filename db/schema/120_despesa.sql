-- Expenditure: allocation sheets, commitments, their installments, payment
-- orders and the split of each payment over bank accounts.

CREATE TABLE DESDIS (
    FICHA       INTEGER NOT NULL,
    EMPRESA     INTEGER,
    PROGRAMA    VARCHAR(4),
    FUNCAO      VARCHAR(2),
    SUBFUNCAO   VARCHAR(3),
    PROJATIV    VARCHAR(5),
    CATEGORIA   CHAR(1),
    GRUPO       CHAR(1),
    MODALIDADE  VARCHAR(2),
    ELEMENTO    VARCHAR(2),
    DESDOBRO    VARCHAR(2),
    FONGRUPO    CHAR(1),
    FONCODIGO   CHAR(2),
    VINGRUPO    CHAR(3),
    FONRO       VARCHAR(10),
    FICHA_EXTRA INTEGER,
    EXTRA       CHAR(1),
    BALCO       VARCHAR(20),
    CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

-- Commitments. TPEM "AD" marks an advance.
CREATE TABLE DESPES (
    PKEMP          INTEGER NOT NULL,
    FICHA          INTEGER,
    NEMPG          INTEGER,
    DATAE          DATE,
    TPEM           CHAR(2),
    VADEM          NUMERIC(14,2),
    CODIF          INTEGER,
    HISTO          VARCHAR(200),
    LICIT          VARCHAR(60),
    PROCLIC        VARCHAR(20),
    TRANSFENTIDADE INTEGER,
    CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

-- Installments of a commitment and what was paid of them.
CREATE TABLE DESSUB (
    PKEMP  INTEGER NOT NULL,
    NUMSUB INTEGER NOT NULL,
    VALOR  NUMERIC(14,2),
    VAPAG  NUMERIC(14,2),
    DTPAG  DATE,
    CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

-- Payment orders. COMP "S" marks an order that was carried out.
CREATE TABLE ORDPAG (
    ORDPG   INTEGER NOT NULL,
    EMPRESA INTEGER,
    COMP    CHAR(1),
    DTPAG   DATE,
    PRODU   VARCHAR(80),
    CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

-- The split of each payment over the bank accounts and commitments it pays.
CREATE TABLE RATEIO_PAGAMENTO (
    ID           INTEGER NOT NULL,
    EMPRESA      INTEGER,
    ORDPG        INTEGER,
    ORDPGSEQ     INTEGER,
    PKEMP        INTEGER,
    NUMSUB       INTEGER,
    NEMPG        INTEGER,
    CONTA        VARCHAR(12),
    CONTAD       INTEGER,
    DTLAN        DATE,
    VALOR        NUMERIC(14,2),
    CHEQN        VARCHAR(20),
    TIPODOCFINAN VARCHAR(2),
    ITEM         VARCHAR(5),
    CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

CREATE INDEX RATEIO_PAGAMENTO_PKEMP ON RATEIO_PAGAMENTO (PKEMP);
