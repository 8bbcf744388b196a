-- Extra-budget entries: the court's seed table of types and subtypes, the
-- registry of types, subtypes and details, and the extra-budget sheets.

-- The court's types and subtypes as published, copied into TIPO_EXTRA when
-- that registry is empty.
CREATE TABLE TCEQV_TIPOEXTRA (
    CODTIPO     INTEGER NOT NULL,
    CODSUBTIPO  INTEGER NOT NULL,
    DESCSUBTIPO VARCHAR(100),
    CONSTRAINT PK_TCEQV_TIPOEXTRA PRIMARY KEY (CODTIPO, CODSUBTIPO)
);

-- The registry of types (1 to 5), subtypes and details of the subtype.
CREATE TABLE TIPO_EXTRA (
    CODIGO         INTEGER NOT NULL,
    CODTIPO        INTEGER NOT NULL,
    CODSUBTIPO     INTEGER NOT NULL,
    CODDESDSUBTIPO INTEGER,
    DESCR_SUBTIPO  VARCHAR(100),
    DESCR_DESDOBRA VARCHAR(100),
    CONSTRAINT PK_TIPO_EXTRA PRIMARY KEY (CODIGO)
);

SET TERM ^ ;

-- Rows copied in bulk from the seed table come without a key: each takes the
-- largest key plus one, the same rule the registry window follows.
CREATE TRIGGER TIPO_EXTRA_BI FOR TIPO_EXTRA
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.CODIGO IS NULL) THEN
        NEW.CODIGO = COALESCE((SELECT MAX(CODIGO) FROM TIPO_EXTRA), 0) + 1;
END^

SET TERM ; ^

-- The extra-budget sheets of each entity. TIPO_TCE and SUBTIPO_TCE are the
-- old way of typing a sheet, replaced by COD_TIPOEXTRA.
CREATE TABLE EXTRA (
    EXTRA         INTEGER NOT NULL,
    EMPRESA       INTEGER NOT NULL,
    BALCO         CHAR(6),
    DESCRICAO     VARCHAR(80),
    VINGRUPO      CHAR(3),
    VINCODIGO     CHAR(3),
    COD_TIPOEXTRA INTEGER,
    TIPO_TCE      INTEGER,
    SUBTIPO_TCE   INTEGER,
    CONSTRAINT PK_EXTRA PRIMARY KEY (EXTRA, EMPRESA)
);
