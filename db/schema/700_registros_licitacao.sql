-- Registries that complete the procurement and payment data of the court's
-- returns: the settlements of processed remainders of earlier years, and the
-- publications of each procurement process, with the processes they belong
-- to (the suppliers they name are the creditors of DESFOR).

-- Settlements of processed remainders, per entity, commitment and payment
-- order: the payment-order files report them in place of the settlement found
-- in the settlements view.
CREATE TABLE TCEQV_LIQRESTOS (
    EMPRESA  INTEGER NOT NULL,
    NUMEMP   INTEGER NOT NULL,
    NUMOP    INTEGER NOT NULL,
    NUMLIQ   INTEGER NOT NULL,
    DATALIQ  DATE,
    VALORLIQ NUMERIC(14,2),
    CONSTRAINT PK_TCEQV_LIQRESTOS PRIMARY KEY (EMPRESA, NUMEMP, NUMOP, NUMLIQ)
);

-- The procurement processes these registries name (CADLIC) are created with
-- the other procurement tables, in 670_licitacoes.sql.

-- Publications of a procurement process: CODPUBL numbers them within the
-- process; TIPOPUBL is "1" (federal gazette), "2" (state gazette) or the
-- vehicle's own name; EDITAL "1" for the edict, "2" otherwise.
CREATE TABLE PUBLICLIC (
    NUMLIC      INTEGER NOT NULL,
    CODPUBL     INTEGER NOT NULL,
    NROPUBL     VARCHAR(20),
    DTPUB       DATE,
    HORPUB      TIME,
    TIPOPUBL    VARCHAR(30),
    NOMPUBL     VARCHAR(100),
    CODIF       INTEGER,
    EDITAL      CHAR(1),
    USUARIO     VARCHAR(20),
    DTAINSERE   TIMESTAMP,
    USUALT      VARCHAR(20),
    DTAALT      TIMESTAMP,
    SITUACAOTCE CHAR(1),
    CONSTRAINT PK_PUBLICLIC PRIMARY KEY (NUMLIC, CODPUBL)
);
