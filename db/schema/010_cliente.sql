-- The accounting product's own settings: the client row, the structure
-- version, the client's logo and the product's parameter table.

-- The single client row: who the client is, the exercise year, the state, the
-- maintenance lock and the options of the court-file generation ("1"/"0").
CREATE TABLE CADCLI (
    CLNT1              VARCHAR(80),
    ENDERE             VARCHAR(80),
    CGC                VARCHAR(18),
    MEXER              CHAR(4),
    EST                CHAR(2),
    EMPRESA            INTEGER,
    COD_MUNIC          INTEGER,
    CONTATCE           CHAR(1),
    TCEQV_ZIPAR        CHAR(1),
    TCEQV_DOTACAO      CHAR(1),
    TCEQV_REGAOC       CHAR(1),
    TCEQV_LICITACAO    CHAR(1),
    TCEQV_PLANOCONTA   CHAR(1),
    TCEQV_FORNCONTRATO CHAR(1),
    TCEQV_EXTRA        CHAR(1),
    BLOQBANCO          CHAR(1),
    BLOQNOME           VARCHAR(40),
    BLOQMSG            VARCHAR(255),
    TRAVA              DATE
);

-- Version of the database structure, raised by each structure script.
CREATE TABLE VERSAO (
    NROSCRIPT INTEGER NOT NULL
);

-- The client's logo for report headers.
CREATE TABLE LOGO (
    LOGO BLOB SUB_TYPE 0
);

-- Parameters of the accounting product's modules.
CREATE TABLE CONFIG_KLAV (
    MODULO    VARCHAR(30) NOT NULL,
    PARAMETRO VARCHAR(60) NOT NULL,
    VALOR     VARCHAR(255),
    CONSTRAINT PK_CONFIG_KLAV PRIMARY KEY (MODULO, PARAMETRO)
);
