-- The public works of each entity with their inspectors, and what the monthly
-- identification, unit and works files read of the responsible persons.

-- The works register of the accounting product: one row per works, numbered
-- by SEQUENCIAL; ANO is the year the works was registered. UNIDADE is the
-- court's code of the unit of measure of QUANT ("01" square metre...);
-- LAT_INICIAL and LONG_INICIAL the coordinates where it begins, as typed;
-- LOCALIZACAO and BAIRRO its address.
CREATE TABLE CADOBRA (
    SEQUENCIAL   INTEGER NOT NULL,
    ANO          INTEGER,
    EMPRESA      INTEGER,
    DESCRICAO    VARCHAR(250),
    UNIDADE      VARCHAR(10),
    QUANT        NUMERIC(15,2),
    LAT_INICIAL  VARCHAR(20),
    LONG_INICIAL VARCHAR(20),
    LOCALIZACAO  VARCHAR(150),
    BAIRRO       VARCHAR(60),
    CONSTRAINT PK_CADOBRA PRIMARY KEY (SEQUENCIAL)
);

-- The register of works inspectors.
CREATE TABLE CADFISCAL (
    CODIGO INTEGER NOT NULL,
    NOME   VARCHAR(60),
    CPF    VARCHAR(14),
    CONSTRAINT PK_CADFISCAL PRIMARY KEY (CODIGO)
);

-- Which inspectors follow which works (NUMOBRA is CADOBRA.SEQUENCIAL,
-- NUMFISCAL is CADFISCAL.CODIGO).
CREATE TABLE CADOBRAFISCAL (
    NUMFISCAL INTEGER NOT NULL,
    NUMOBRA   INTEGER NOT NULL,
    CONSTRAINT PK_CADOBRAFISCAL PRIMARY KEY (NUMOBRA, NUMFISCAL)
);

-- A responsible person's postal code is kept as typed, with its dash
-- ("01310-100"), and a phone number may have nine digits besides the area
-- code: the registry keeps room for both.
ALTER TABLE RESPONSAVEIS ALTER COLUMN CEP TYPE VARCHAR(9);
ALTER TABLE RESPONSAVEIS ALTER COLUMN FONE TYPE VARCHAR(10);
