-- What the next-year budget analysis, the expenditure by element, the
-- availability by application code and the monthly-average projection read:
-- the accounting product's journal and its chart with the nature of each
-- account, the banks, the budget type of an expense sheet and the names of
-- the parts of the economic classification.

-- The accounting product's journal, one row per entry line. IE is the entry
-- type (34, 35 and 36 are the closing entries, which the analysis simulates
-- instead of reading); a lot's header row has TITCO and no account; HISTO is
-- the history code, DISCRI a free description; TIPO the budget type.
CREATE TABLE CONDIA (
    SEQUENCIA INTEGER NOT NULL,
    EMPRESA   INTEGER,
    DATAE     DATE,
    BALCO     VARCHAR(20),
    TITCO     VARCHAR(100),
    HISTO     VARCHAR(20),
    DISCRI    VARCHAR(400),
    DEBIT     NUMERIC(14,2),
    CREDI     NUMERIC(14,2),
    IE        INTEGER,
    IMP       INTEGER,
    SEQ       INTEGER,
    TIPO      VARCHAR(2),
    CONSTRAINT PK_CONDIA PRIMARY KEY (SEQUENCIA)
);

CREATE INDEX CONDIA_DATAE ON CONDIA (DATAE);
CREATE INDEX CONDIA_BALCO ON CONDIA (BALCO);

-- The accounting product's chart per entity: the account's title and its
-- nature, "D" debit or "C" credit.
CREATE TABLE CONPLA_KLAV (
    BALCO   VARCHAR(20) NOT NULL,
    EMPRESA INTEGER NOT NULL,
    TITCO   VARCHAR(100),
    D_C     CHAR(1),
    CONSTRAINT PK_CONPLA_KLAV PRIMARY KEY (BALCO, EMPRESA)
);

-- The budget type of an expense sheet ("F" fiscal, "S" social security).
ALTER TABLE DESDIS ADD TIPOORC VARCHAR(2);

-- The banks, by the code a bank account (DESCON.BANCO) carries.
CREATE TABLE BANCOS (
    BANCO VARCHAR(3) NOT NULL,
    NOME  VARCHAR(60),
    CONSTRAINT PK_BANCOS PRIMARY KEY (BANCO)
);

-- The names of the parts of the economic classification: category (1
-- character), group (1), modality (2) and element (2).
CREATE TABLE TABCATEGORIA (
    CATEGORIA CHAR(1) NOT NULL,
    NOME      VARCHAR(100),
    CONSTRAINT PK_TABCATEGORIA PRIMARY KEY (CATEGORIA)
);

CREATE TABLE TABGRUPO (
    GRUPO CHAR(1) NOT NULL,
    NOME  VARCHAR(100),
    CONSTRAINT PK_TABGRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE TABMODALIDADE (
    MODALIDADE VARCHAR(2) NOT NULL,
    NOME       VARCHAR(100),
    CONSTRAINT PK_TABMODALIDADE PRIMARY KEY (MODALIDADE)
);

CREATE TABLE TABELEMENTO (
    ELEMENTO VARCHAR(2) NOT NULL,
    NOME     VARCHAR(100),
    CONSTRAINT PK_TABELEMENTO PRIMARY KEY (ELEMENTO)
);
