-- Registries kept for the court's returns: responsible persons, months sent,
-- organ and unit changes, auction decrees and the replacement numbers of
-- extra-budget entries.

-- The people who answer for each entity. CODIGO is unique over the whole
-- table; a row inserted with CODIGO null or 0 gets the largest code plus one.
CREATE TABLE RESPONSAVEIS (
    EMPRESA            INTEGER NOT NULL,
    CODIGO             INTEGER NOT NULL,
    NOME               VARCHAR(60),
    CARGO              VARCHAR(50),
    TIPO_RELAT         VARCHAR(30),
    PROVIMENTO         VARCHAR(22),
    MATRICULA          VARCHAR(30),
    RG                 VARCHAR(14),
    ORGAO_EXP          VARCHAR(10),
    CPF                VARCHAR(14),
    ENDERECO           VARCHAR(50),
    NUMERO             VARCHAR(4),
    COMPLEMENTO        VARCHAR(50),
    BAIRRO             VARCHAR(30),
    MUNICIPIO          VARCHAR(60),
    ESTADO             VARCHAR(2),
    CEP                VARCHAR(8),
    DDDFONE            VARCHAR(2),
    FONE               VARCHAR(8),
    FILIACAO           VARCHAR(40),
    DATA_INICIO        DATE,
    DATA_FIM           DATE,
    EMAIL              VARCHAR(50),
    CRC                VARCHAR(20),
    UF_CRC             VARCHAR(2),
    RAZAO_EMPRESA_TERC VARCHAR(80),
    CNPJ_EMPRESA_TERC  VARCHAR(18),
    ATIVO              VARCHAR(1),
    CONSTRAINT PK_RESPONSAVEIS PRIMARY KEY (CODIGO)
);

SET TERM ^ ;

CREATE TRIGGER RESPONSAVEIS_BI FOR RESPONSAVEIS
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN
        NEW.CODIGO = COALESCE((SELECT MAX(CODIGO) FROM RESPONSAVEIS), 0) + 1;
END^

SET TERM ; ^

-- The months registered as sent to the court, per state, entity and year.
CREATE TABLE TCE_ENVIO (
    UF      CHAR(2) NOT NULL,
    EMPRESA INTEGER NOT NULL,
    ANO     INTEGER NOT NULL,
    MES     INTEGER NOT NULL,
    DTENVIO DATE NOT NULL,
    VERSAO  VARCHAR(20),
    CONSTRAINT PK_TCE_ENVIO PRIMARY KEY (UF, EMPRESA, ANO, MES)
);

-- Changes of an entity's organ and unit codes during the exercise. A row
-- inserted with ID null or 0 gets the next number.
CREATE TABLE TCEQV_ALT_ORGAO (
    ID            INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    ORGAO_ORI     INTEGER,
    UNID_ORI      INTEGER,
    ORGAO_DEST    INTEGER,
    UNID_DEST     INTEGER,
    DATA_INICIO   DATE,
    DATA_FIM      DATE,
    JUSTIFICATIVA VARCHAR(255),
    CONSTRAINT PK_TCEQV_ALT_ORGAO PRIMARY KEY (ID)
);

CREATE GENERATOR GEN_TCEQV_ALT_ORGAO;

SET TERM ^ ;

CREATE TRIGGER TCEQV_ALT_ORGAO_BI FOR TCEQV_ALT_ORGAO
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.ID IS NULL OR NEW.ID = 0) THEN
        NEW.ID = GEN_ID(GEN_TCEQV_ALT_ORGAO, 1);
END^

SET TERM ; ^

-- Municipal decrees that regulate auctions: TIPO "1" price registry, "2" auction.
CREATE TABLE CADDECRETOPREGAO (
    EMPRESA        INTEGER NOT NULL,
    NUMERO         INTEGER NOT NULL,
    TIPO           CHAR(1) NOT NULL,
    DATAEMISSAO    DATE,
    DATAPUBLICACAO DATE,
    CONSTRAINT PK_CADDECRETOPREGAO PRIMARY KEY (EMPRESA, NUMERO, TIPO)
);

-- Numbers to report in place of the ones the accounting database holds,
-- when the court refuses those: per commitment and per payment order, each
-- line found by its entity, date and amount.
CREATE TABLE DUDOD_QV_EXTRAS (
    EMPRESA    INTEGER NOT NULL,
    PKEMP      INTEGER NOT NULL,
    DTLAN      DATE NOT NULL,
    VALOR      DOUBLE PRECISION NOT NULL,
    NUMEROPARA INTEGER,
    CONSTRAINT PK_DUDOD_QV_EXTRAS PRIMARY KEY (EMPRESA, PKEMP, DTLAN, VALOR)
);

CREATE TABLE DUDOD_QV_CONTROLE_EXTRA (
    EMPRESA    INTEGER NOT NULL,
    ORDPG      INTEGER NOT NULL,
    DTLAN      DATE NOT NULL,
    VALOR      DOUBLE PRECISION NOT NULL,
    NUMEROPARA INTEGER,
    CONSTRAINT PK_DUDOD_QV_CONTROLE_EXTRA PRIMARY KEY (EMPRESA, ORDPG, DTLAN, VALOR)
);
