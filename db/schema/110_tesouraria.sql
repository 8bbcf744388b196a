-- Treasury: bank and cash accounts, credit orders, revenue entries and the
-- transfers between entities.

-- Bank and cash accounts of each entity. CLASSPI is the court's class of the
-- account ("1" to "5"); the _XML columns hold agency and number as the court
-- writes them; DATA_ENCERRA is the closing date of a closed account.
CREATE TABLE DESCON (
    CONTA         VARCHAR(12) NOT NULL,
    EMPRESA       INTEGER,
    NOME          VARCHAR(80),
    CLASSPI       CHAR(1),
    BANCO         VARCHAR(3),
    AGENCIA       VARCHAR(10),
    BALCO_TCE     VARCHAR(20),
    AGENCIA_XML   VARCHAR(10),
    DVAGENCIA_XML VARCHAR(2),
    CONTA_XML     VARCHAR(20),
    DV_CONTA_XML  VARCHAR(2),
    CONTAC        VARCHAR(20),
    FONGRUPO      CHAR(1),
    FONCODIGO     CHAR(2),
    VINGRUPO      CHAR(3),
    FONRO         VARCHAR(10),
    DATA_ENCERRA  DATE,
    CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

-- Transfers between entities (the monthly transfer to the chamber, its
-- devolutions with a negative value).
CREATE TABLE TRANSFENTIDADE (
    TRANSFENTIDADE     INTEGER NOT NULL,
    ENTIDADEORIGEM     INTEGER,
    ENTIDADEDESTINO    INTEGER,
    CONTAORIGEM        VARCHAR(12),
    CONTADORIGEM       INTEGER,
    CONTADESTINO       VARCHAR(12),
    CONTADDESTINO      INTEGER,
    HISTO              VARCHAR(200),
    DTLAN              DATE,
    FICHADESPESA       INTEGER,
    VALOR              DOUBLE PRECISION,
    IDEXTRAANULADO_QV  INTEGER,
    IDEXTRAANULADO_QV2 INTEGER,
    CONSTRAINT PK_TRANSFENTIDADE PRIMARY KEY (TRANSFENTIDADE)
);

-- Credit orders: money that entered a bank account, by a revenue entry or a
-- transfer between entities.
CREATE TABLE ORDCRE (
    ORDCRE         INTEGER NOT NULL,
    CONTA          VARCHAR(12),
    CONTAD         INTEGER,
    DTLAN          DATE,
    VALOR          NUMERIC(14,2),
    NOME           VARCHAR(100),
    TRANSFENTIDADE INTEGER,
    CONSTRAINT PK_ORDCRE PRIMARY KEY (ORDCRE)
);

-- Revenue entries on the revenue sheets (budget and extra-budget).
CREATE TABLE RECEIT (
    NLANC          INTEGER NOT NULL,
    FICHA          INTEGER,
    DTREC          DATE,
    DTLAN          DATE,
    VAREC          NUMERIC(14,2),
    CONTA          VARCHAR(12),
    CONTAD         INTEGER,
    HISTO          VARCHAR(200),
    ORDCRE         INTEGER,
    TRANSFENTIDADE INTEGER,
    PKEMP          INTEGER,
    NLANC_ANULA    INTEGER,
    FICHADEDUZ     INTEGER,
    CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

CREATE INDEX RECEIT_DTLAN ON RECEIT (DTLAN);
CREATE INDEX RECEIT_ORDCRE ON RECEIT (ORDCRE);

-- The extra-budget sheet an extra-budget revenue sheet posts to.
ALTER TABLE RECDIS ADD FICHA_EXTRA INTEGER;
