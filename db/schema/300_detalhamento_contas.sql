-- The resource-source detail rows of the bank and cash accounts, and the
-- tables that point to a detail row by its account (CONTA) and detail key
-- (CONTAD). Before every court-file run the detail 2/00/000, which the court's
-- returns cannot carry, is merged into the account's 1/00/000 row, and every
-- one of these pointers is moved with it.

-- One resource source of an account: group (1), especificação (2) and detail
-- (3) make the six-digit source code. CONTAD is unique over the whole table:
-- the treasury joins a movement to its detail by CONTAD alone.
CREATE TABLE DESCON_DETALHE (
    CONTAD       INTEGER NOT NULL,
    CONTA        VARCHAR(12) NOT NULL,
    FONGRUPO     CHAR(1),
    FONCODIGO    CHAR(2),
    VINGRUPO     CHAR(3),
    SALDOINICIAL NUMERIC(14,2),
    CONSTRAINT PK_DESCON_DETALHE PRIMARY KEY (CONTAD),
    CONSTRAINT UNQ1_DESCON_DETALHE UNIQUE (CONTA, FONGRUPO, FONCODIGO, VINGRUPO)
);

CREATE EXCEPTION DIARIO_FECHADO 'Diário fechado: o saldo inicial do detalhamento da conta não pode ser alterado nem o detalhamento excluído.';

SET TERM ^ ;

-- Once an entity's diary is closed (TABEMPRESA.TRAVA set) the opening
-- balances of its accounts are part of closed months: they may not change,
-- nor may a detail row go away. Whoever must correct them lifts the lock
-- first and puts it back afterwards.
CREATE TRIGGER DESCON_DETALHE_TRAVA FOR DESCON_DETALHE
ACTIVE BEFORE UPDATE OR DELETE POSITION 0
AS
BEGIN
    IF (DELETING OR NEW.SALDOINICIAL IS DISTINCT FROM OLD.SALDOINICIAL) THEN
        IF (EXISTS (SELECT 1
                      FROM DESCON C
                      JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA
                     WHERE C.CONTA = OLD.CONTA
                       AND E.TRAVA IS NOT NULL)) THEN
            EXCEPTION DIARIO_FECHADO;
END^

SET TERM ; ^

-- Cash-book movements of the accounts. CHEQN "DESCON" marks a discount line.
CREATE TABLE ORDCAI (
    ORDCAI INTEGER NOT NULL,
    CONTA  VARCHAR(12),
    CONTAD INTEGER,
    DTLAN  DATE,
    DEBIT  NUMERIC(14,2),
    CREDI  NUMERIC(14,2),
    NOME   VARCHAR(100),
    CHEQN  VARCHAR(20),
    CONSTRAINT PK_ORDCAI PRIMARY KEY (ORDCAI)
);

CREATE INDEX ORDCAI_CONTAD ON ORDCAI (CONTAD);

-- Transfers between accounts of the same entity (or of two entities).
CREATE TABLE TRANSFERENCIA (
    TRANSFERENCIA INTEGER NOT NULL,
    CONTAORIGEM   VARCHAR(12),
    CONTADORIGEM  INTEGER,
    CONTADESTINO  VARCHAR(12),
    CONTADDESTINO INTEGER,
    DTLAN         DATE,
    VALOR         NUMERIC(14,2),
    HISTO         VARCHAR(200),
    CONSTRAINT PK_TRANSFERENCIA PRIMARY KEY (TRANSFERENCIA)
);

-- Withholdings of a settlement (discounts on payment), with the revenue sheet
-- that receives them and the account detail that holds the money.
CREATE TABLE DESCSUB (
    PKEMP  INTEGER NOT NULL,
    NUMSUB INTEGER NOT NULL,
    FICHA  INTEGER NOT NULL,
    VALOR  NUMERIC(14,2),
    COMP   CHAR(1),
    CONTA  VARCHAR(12),
    CONTAD INTEGER,
    CONSTRAINT PK_DESCSUB PRIMARY KEY (PKEMP, NUMSUB, FICHA)
);

-- Cheques issued for payment orders.
CREATE TABLE CHEQORD (
    ID     INTEGER NOT NULL,
    ORDPG  INTEGER,
    CHEQN  VARCHAR(20),
    CONTA  VARCHAR(12),
    CONTAD INTEGER,
    VALOR  NUMERIC(14,2),
    CONSTRAINT PK_CHEQORD PRIMARY KEY (ID)
);

-- Agreements (convênios) and the account detail that receives their money.
CREATE TABLE CADCONV (
    CONVENIO INTEGER NOT NULL,
    EMPRESA  INTEGER,
    NOME     VARCHAR(100),
    CONTA    VARCHAR(12),
    CONTAD   INTEGER,
    CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

-- Payment batches of agreements under management.
CREATE TABLE BORDERO_CONVENIO_GESTAO (
    ID     INTEGER NOT NULL,
    CONTA  VARCHAR(12),
    CONTAD INTEGER,
    DTLAN  DATE,
    VALOR  NUMERIC(14,2),
    CONSTRAINT PK_BORDERO_CONVENIO_GESTAO PRIMARY KEY (ID)
);

-- The account detail that each extra-budget sheet moves.
CREATE TABLE CONTROLE_EXTRA (
    ID      INTEGER NOT NULL,
    EMPRESA INTEGER,
    EXTRA   INTEGER,
    CONTA   VARCHAR(12),
    CONTAD  INTEGER,
    CONSTRAINT PK_CONTROLE_EXTRA PRIMARY KEY (ID)
);

-- Revenue sheets tied to an account detail. Keyed by a number of its own: a
-- merge of two details may leave the same sheet tied twice to one detail.
CREATE TABLE DESCON_RECDIS (
    ID     INTEGER NOT NULL,
    CONTA  VARCHAR(12),
    CONTAD INTEGER,
    FICHA  INTEGER,
    CONSTRAINT PK_DESCON_RECDIS PRIMARY KEY (ID)
);
