-- The accounting journal as kept for the court: one row per journal line,
-- with the court's event and the operation that caused it (revenue entry,
-- budget alteration, commitment, payment order, extra-budget sheet, bank
-- account), which the monthly files use to link each line to their records.
CREATE TABLE CONDIA_TCE (
    SEQUENCIA  INTEGER NOT NULL,
    UG         INTEGER,
    DATAE      DATE,
    BALCO      VARCHAR(20),
    TITCO      VARCHAR(100),
    HISTO      VARCHAR(200),
    DISCRI     VARCHAR(200),
    DEBIT      NUMERIC(14,2),
    CREDI      NUMERIC(14,2),
    SALDO      NUMERIC(14,2),
    IE         INTEGER,
    IMP        CHAR(1),
    SEQ        INTEGER,
    TIPO       CHAR(1),
    VINGRUPO   CHAR(3),
    VINCODIGO  CHAR(3),
    AUTOMA     CHAR(1),
    EVENTO     VARCHAR(20),
    CHAVE      VARCHAR(60),
    CODIGO_PAT VARCHAR(20),
    RECEIT     INTEGER,
    DESALD     INTEGER,
    PKEMP      INTEGER,
    ORDPGSEQ   INTEGER,
    BANCO      VARCHAR(12),
    EXTRA      INTEGER,
    CONTA      VARCHAR(12),
    CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (SEQUENCIA)
);

CREATE INDEX CONDIA_TCE_UG_DATAE ON CONDIA_TCE (UG, DATAE);
