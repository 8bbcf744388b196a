-- Settlements of commitments and the numbering of their documents for the
-- court: the court requires a document number on every settlement, and those
-- without one (receipts, payrolls, tickets) are numbered from the counters
-- kept per entity, year and kind of document.

-- The commitment an advance devolution returns (or that another commitment
-- refers to).
ALTER TABLE DESPES ADD PKEMPA INTEGER;

-- Settlements: NUMSUB numbers the settlements of one commitment; an annulment
-- has a negative VADEM and names the settlement it annuls in NUMSUBA. DOC is
-- the kind of document ("NOTA FISCAL", "RECIBO", "FOLHA DE PAGAMEN"...),
-- NUMERODOC and SERIEDOC its number and series.
CREATE TABLE DESLIQ (
    PKEMP     INTEGER NOT NULL,
    NUMSUB    INTEGER NOT NULL,
    NUMSUBA   INTEGER,
    DATAE     DATE,
    VADEM     NUMERIC(14,2),
    PRODU     VARCHAR(200),
    DOC       VARCHAR(16),
    NUMERODOC BIGINT,
    SERIEDOC  VARCHAR(8),
    CONSTRAINT PK_DESLIQ PRIMARY KEY (PKEMP, NUMSUB)
);

-- The settlements as every reader sees them. It reads one table without
-- joins, so the engine lets it be updated: the document numbers are written
-- through it.
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, NUMERODOC, SERIEDOC) AS
SELECT PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, PRODU, DOC, NUMERODOC, SERIEDOC
  FROM DESLIQ;

-- Fiscal notes of settlements, with the number and series the court is given
-- when they differ from the note's own.
CREATE TABLE NOTA (
    PKEMP            INTEGER NOT NULL,
    NUMSUB           INTEGER NOT NULL,
    NOTA             VARCHAR(20) NOT NULL,
    SERIE            VARCHAR(8),
    DTLAN            DATE,
    VALOR            NUMERIC(14,2),
    NFE_CHAVE_ACESSO VARCHAR(60),
    NUMERODOC_TCE    VARCHAR(20),
    SERIEDOC_TCE     VARCHAR(8),
    CONSTRAINT PK_NOTA PRIMARY KEY (PKEMP, NUMSUB, NOTA)
);

-- Document counters per state, entity, year and kind ("RECIBO", "FOLHA",
-- "CUPOM"): CONTROLE the last number given, MES_INICIO the two-digit month
-- from which the kind is numbered.
CREATE TABLE TCE_CONTROLE (
    UF            CHAR(2) NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    ANO           INTEGER NOT NULL,
    TIPO_CONTROLE VARCHAR(20) NOT NULL,
    CONTROLE      VARCHAR(20),
    MES_INICIO    VARCHAR(2),
    CONSTRAINT PK_TCE_CONTROLE PRIMARY KEY (UF, EMPRESA, ANO, TIPO_CONTROLE)
);
