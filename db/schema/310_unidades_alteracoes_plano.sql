-- Registries whose court codes are completed before every court-file run:
-- units of measure, the kind of each budget alteration, and the chart of
-- accounts with the court's codes.

-- Units of measure of the plan's actions and of purchases. TCEZN_COD is the
-- court's two-digit unit code, null until it is found.
CREATE TABLE CADUNIMEDIDA (
    CODIGO    INTEGER NOT NULL,
    DESCRICAO VARCHAR(60),
    SIGLA     VARCHAR(10),
    TCEZN_COD VARCHAR(2),
    CONSTRAINT PK_CADUNIMEDIDA PRIMARY KEY (CODIGO)
);

-- The organ of an expense sheet, its initial allocation and the kind of
-- credit that opened it ('RE' reallocation, 'ES' special, 'DEC' decree,
-- 'EX' extraordinary, null for the budget itself).
ALTER TABLE DESDIS ADD ORGAO CHAR(2);
ALTER TABLE DESDIS ADD DOTAC NUMERIC(14,2);
ALTER TABLE DESDIS ADD CREDITO VARCHAR(3);

-- Budget-alteration launches: one row per sheet a launch alters. IE is the
-- kind of resource that pays for it (1 or 8 and above annulment of
-- allocations, 2 excess collection, 3 financial surplus, 4 credit operation);
-- TIPO_QV the court's type of the alteration, whose first two characters the
-- court files carry.
CREATE TABLE DESALD (
    NLANC   INTEGER NOT NULL,
    FICHA   INTEGER NOT NULL,
    DTLAN   DATE,
    VALOR   NUMERIC(14,2),
    DECRETO VARCHAR(20),
    IE      INTEGER,
    TIPO_QV VARCHAR(60),
    CONSTRAINT PK_DESALD PRIMARY KEY (NLANC, FICHA)
);

-- The chart of accounts with the court's codes. N1 to N7 are the account's
-- prefixes at each level; USUARIO 'T' marks a row the court-file run added.
CREATE TABLE CONPLA_TCE (
    BALCO                   VARCHAR(20) NOT NULL,
    TITCO                   VARCHAR(200),
    D_C                     CHAR(1),
    TIPO                    CHAR(1),
    FUNCAO                  VARCHAR(1000),
    N1                      VARCHAR(20),
    N2                      VARCHAR(20),
    N3                      VARCHAR(20),
    N4                      VARCHAR(20),
    N5                      VARCHAR(20),
    N6                      VARCHAR(20),
    N7                      VARCHAR(20),
    ESCRITURACAO            CHAR(1),
    CODIGO_TCE              VARCHAR(20),
    ENVIADO_TCE             VARCHAR(2),
    IDENTIFICADOR_SUP_FINAN CHAR(1),
    USUARIO                 CHAR(1)
);

CREATE INDEX CONPLA_TCE_BALCO ON CONPLA_TCE (BALCO);
