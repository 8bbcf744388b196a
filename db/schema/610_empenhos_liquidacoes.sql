-- Commitments, their settlements and annulments as the monthly commitment and
-- settlement files read them: the suppliers, the contracts a commitment is made
-- under, the people who authorise expenditure in each budget unit, and the
-- columns of commitments and allocation sheets that carry the procurement, the
-- works and the allocation of an earlier year.

-- Creditors of the commitments (suppliers, people, and the entities that
-- receive transfers). CODTIP 1 is a company; INSMF the CPF or CNPJ, INEST and
-- NIM the state and municipal registrations.
CREATE TABLE DESFOR (
    CODIF  INTEGER NOT NULL,
    NOME   VARCHAR(100),
    CODTIP INTEGER,
    INSMF  VARCHAR(20),
    INEST  VARCHAR(20),
    NIM    VARCHAR(20),
    CEP    VARCHAR(10),
    UF     CHAR(2),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- Contracts. MODALIDADE_LIC is the court's procurement modality ("10" waiver,
-- "11" inexigibility...), FUNDAMENTACAOLEGAL its legal basis, PROCLIC the
-- procurement procedure ("NNNNNN/AA"), NPROLI the administrative process,
-- TIPOCO the court's subject of the contract.
CREATE TABLE CONTRATOS (
    CODIGO             INTEGER NOT NULL,
    MODALIDADE_LIC     VARCHAR(2),
    PROCLIC            VARCHAR(20),
    NPROLI             VARCHAR(20),
    FUNDAMENTACAOLEGAL VARCHAR(2),
    JUSTIFICATIVA      VARCHAR(250),
    RAZAOESCOLHA       VARCHAR(300),
    NUM_INSTRCONTRATO  VARCHAR(10),
    TIPOCO             VARCHAR(2),
    CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

-- Who authorises expenditure in each budget unit (power, organ, unit of the
-- allocation sheets). A unit may list more than one person; the files name the
-- first by CODIGO.
CREATE TABLE TABAUTORIZADOR (
    CODIGO  INTEGER NOT NULL,
    PODER   VARCHAR(2),
    ORGAO   VARCHAR(2),
    UNIDADE VARCHAR(2),
    CPF     VARCHAR(14),
    NOME    VARCHAR(100),
    CONSTRAINT PK_TABAUTORIZADOR PRIMARY KEY (CODIGO)
);

CREATE INDEX TABAUTORIZADOR_UNIDADE ON TABAUTORIZADOR (PODER, ORGAO, UNIDADE);

-- Power and unit of an allocation sheet (its organ is ORGAO).
ALTER TABLE DESDIS ADD PODER VARCHAR(2);
ALTER TABLE DESDIS ADD UNIDADE VARCHAR(2);

-- Commitments: REFORCO 'S' marks a reinforcement of the commitment PKEMPA;
-- PRODU the description (what the commitment is for); CONTRATO the contract (CONTRATOS.CODIGO); CODOBRA
-- the works (CADOBRA.SEQUENCIAL); PROC the administrative process.
-- Allocation of an earlier year (unpaid commitments): CFPRO_ANT the function,
-- subfunction, programme, nature and number as one text ("FF.SSS.PPPP.NNNN"),
-- CATEC_ANT the element with its points, CODUNI_QV the court's unit, CODLO_ANT
-- power, organ and unit ("PPOOUU"), FRG, FRC and VINGRUPO the resource source.
ALTER TABLE DESPES ADD REFORCO CHAR(1);
ALTER TABLE DESPES ADD PRODU VARCHAR(2000);
ALTER TABLE DESPES ADD CATEGORIA CHAR(1);
ALTER TABLE DESPES ADD GRUPO CHAR(1);
ALTER TABLE DESPES ADD CONTRATO INTEGER;
ALTER TABLE DESPES ADD CODOBRA VARCHAR(10);
ALTER TABLE DESPES ADD PROC VARCHAR(20);
ALTER TABLE DESPES ADD CFPRO_ANT VARCHAR(20);
ALTER TABLE DESPES ADD CODUNI_QV VARCHAR(2);
ALTER TABLE DESPES ADD CODLO_ANT VARCHAR(6);
ALTER TABLE DESPES ADD FRG CHAR(1);
ALTER TABLE DESPES ADD FRC CHAR(2);
ALTER TABLE DESPES ADD VINGRUPO CHAR(3);

-- The monthly files select commitments and settlements by date, find the
-- reinforcements and annulments of a commitment by PKEMPA and the first row of
-- a commitment number by NEMPG.
CREATE INDEX DESPES_PKEMPA ON DESPES (PKEMPA);
CREATE INDEX DESPES_FICHA ON DESPES (FICHA);
CREATE INDEX DESPES_DATAE ON DESPES (DATAE);
CREATE INDEX DESPES_NEMPG ON DESPES (NEMPG);
CREATE INDEX DESLIQ_DATAE ON DESLIQ (DATAE);
