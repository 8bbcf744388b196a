-- The procurement module of the accounting product as the monthly procurement
-- files read it: the processes with their modality and dates, their items,
-- proposals by bidding session and final results per item and supplier, the
-- products and units, the price quotations with their allocation per budget
-- sheet, the suppliers' certificates, commissions and their members, bidders,
-- opinions and price-registry documents.

-- Procurement processes: the entity; DATAE the opening, DTPUB and DTENC the
-- publication and closing dates; LICIT the modality text ("PREGÃO
-- PRESENCIAL", "DISPENSA"...), COMP "3" once it is concluded, DTHOM the
-- homologation, DTREAL the realisation (judgement), NUMPRO the number within
-- its modality, REGISTROPRECO "S" for a price registry, ESPECIETCE the
-- court's nature of the object, DISCR the object, DISCR7 the price criterion,
-- DISCR9 the form of payment, DETALHE the justification of a waiver, PRAZOEX
-- the execution term in PRAZOEXTP units ("M" months, else days), CHAMADAPUB
-- "S" for a public call.
CREATE TABLE CADLIC (
    NUMLIC        INTEGER NOT NULL,
    EMPRESA       INTEGER,
    DATAE         DATE,
    DTPUB         DATE,
    DTENC         DATE,
    LICIT         VARCHAR(60),
    COMP          CHAR(1),
    DTHOM         DATE,
    DTREAL        DATE,
    NUMPRO        INTEGER,
    REGISTROPRECO CHAR(1),
    ESPECIETCE    CHAR(1),
    DISCR         VARCHAR(1000),
    DISCR7        VARCHAR(250),
    DISCR9        VARCHAR(250),
    DETALHE       VARCHAR(1000),
    PRAZOEX       INTEGER,
    PRAZOEXTP     CHAR(1),
    CHAMADAPUB    CHAR(1),
    CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE INDEX CADLIC_DTHOM ON CADLIC (DTHOM);

-- The process number: "NNNNNN/AA", the number and the two-digit year.
CREATE TABLE CADLICITACAO (
    NUMLIC  INTEGER NOT NULL,
    PROCLIC VARCHAR(12),
    CONSTRAINT PK_CADLICITACAO PRIMARY KEY (NUMLIC)
);

-- Bidding sessions of a process.
CREATE TABLE CADLIC_SESSAO (
    NUMLIC INTEGER NOT NULL,
    SESSAO INTEGER NOT NULL,
    CONSTRAINT PK_CADLIC_SESSAO PRIMARY KEY (NUMLIC, SESSAO)
);

-- Products: DISC1 the description, UNID1 the unit's abbreviation (CADUNIMEDIDA.SIGLA).
CREATE TABLE CADEST (
    CADPRO VARCHAR(20) NOT NULL,
    DISC1  VARCHAR(500),
    UNID1  VARCHAR(10),
    CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

-- Items of a process: ITEM_AG the item number when items are grouped, ITEMP
-- the proposal's item number, ITEMORC the quotation item, VAMED1 the
-- reference value, QUAN1 the quantity.
CREATE TABLE CADPROLIC (
    NUMLIC  INTEGER NOT NULL,
    ITEM    INTEGER NOT NULL,
    ITEM_AG INTEGER,
    ITEMP   INTEGER,
    ITEMORC INTEGER,
    CADPRO  VARCHAR(20),
    VAMED1  NUMERIC(15,4),
    QUAN1   NUMERIC(15,4),
    CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

-- Proposals per bidding session, supplier and proposal item (ITEMP); ITEM
-- the process item; LOTELIC the lot text ("LOTE0002": characters 5 to 8).
CREATE TABLE CADPRO_PROPOSTA (
    NUMLIC  INTEGER NOT NULL,
    SESSAO  INTEGER NOT NULL,
    CODIF   INTEGER NOT NULL,
    ITEMP   INTEGER NOT NULL,
    ITEM    INTEGER,
    LOTELIC VARCHAR(20),
    CONSTRAINT PK_CADPRO_PROPOSTA PRIMARY KEY (NUMLIC, SESSAO, CODIF, ITEMP)
);

-- Final result per proposal item and supplier: SUBEM "1" for the items won,
-- ULT_SESSAO the last bidding session, VAUNF the unit value, VATOF the total.
CREATE TABLE CADPRO_FINAL (
    NUMLIC     INTEGER NOT NULL,
    CODIF      INTEGER NOT NULL,
    ITEMP      INTEGER NOT NULL,
    ULT_SESSAO INTEGER,
    SUBEM      CHAR(1),
    VAUNF      NUMERIC(15,4),
    VATOF      NUMERIC(14,2),
    CONSTRAINT PK_CADPRO_FINAL PRIMARY KEY (NUMLIC, CODIF, ITEMP)
);

-- Price quotations of a process, their items, the value each supplier
-- offered (GANHOU: the supplier that won the item) and the allocation of an
-- item over budget sheets (FICHA: DESDIS.FICHA).
CREATE TABLE CADORC (
    NUMORC VARCHAR(10) NOT NULL,
    NUMLIC INTEGER,
    DTORC  DATE,
    CONSTRAINT PK_CADORC PRIMARY KEY (NUMORC)
);

CREATE INDEX CADORC_NUMLIC ON CADORC (NUMLIC);

CREATE TABLE ICADORC (
    NUMORC VARCHAR(10) NOT NULL,
    ITEM   INTEGER NOT NULL,
    QTD    NUMERIC(15,4),
    VALOR  NUMERIC(15,4),
    CONSTRAINT PK_ICADORC PRIMARY KEY (NUMORC, ITEM)
);

CREATE TABLE VCADORC (
    NUMORC    VARCHAR(10) NOT NULL,
    ITEM      INTEGER NOT NULL,
    CODIF     INTEGER NOT NULL,
    GANHOU    INTEGER,
    VLRGANHOU NUMERIC(15,4),
    CONSTRAINT PK_VCADORC PRIMARY KEY (NUMORC, ITEM, CODIF)
);

CREATE TABLE ICADORC_FIC (
    NUMORC VARCHAR(10) NOT NULL,
    ITEM   INTEGER NOT NULL,
    FICHA  INTEGER NOT NULL,
    QTD    NUMERIC(15,4),
    VALOR  NUMERIC(14,2),
    CONSTRAINT PK_ICADORC_FIC PRIMARY KEY (NUMORC, ITEM, FICHA)
);

-- Suppliers' certificates: TIPOCERT_TCE "01" INSS, "02" FGTS, "03" labour
-- debts, "04" CVM registration, "05" registration of the company.
CREATE TABLE DESFORCRC (
    CODIF        INTEGER NOT NULL,
    TIPOCERT_TCE CHAR(2) NOT NULL,
    DOCNUMCRC    VARCHAR(30) NOT NULL,
    DATAEMICRC   DATE,
    DATAFIM      DATE,
    CONSTRAINT PK_DESFORCRC PRIMARY KEY (CODIF, TIPOCERT_TCE, DOCNUMCRC)
);

-- Procurement parameters: AGRUPACAO "1" numbers items by CADPROLIC.ITEM_AG.
CREATE TABLE PARAMCOPRAS (
    ID        INTEGER NOT NULL,
    AGRUPACAO CHAR(1),
    CONSTRAINT PK_PARAMCOPRAS PRIMARY KEY (ID)
);

-- Commissions (TIPO "E" special, else permanent; PORTARIA and DATA the act
-- that appointed them), their members and the processes they judged.
CREATE TABLE COMISSAO (
    CODCOMISS INTEGER NOT NULL,
    TIPO      CHAR(1),
    PORTARIA  VARCHAR(20),
    DATA      DATE,
    CONSTRAINT PK_COMISSAO PRIMARY KEY (CODCOMISS)
);

CREATE TABLE MEMBROS (
    CODCOMISS INTEGER NOT NULL,
    CPF       VARCHAR(14) NOT NULL,
    NOME      VARCHAR(100),
    CARGO     VARCHAR(30),
    CONSTRAINT PK_MEMBROS PRIMARY KEY (CODCOMISS, CPF)
);

CREATE TABLE LICITCOMISS (
    NUMLIC    INTEGER NOT NULL,
    CODCOMISS INTEGER NOT NULL,
    CONSTRAINT PK_LICITCOMISS PRIMARY KEY (NUMLIC, CODCOMISS)
);

-- Bidders of a process (OBS: for a waiver, the reason for the supplier) and
-- the bidders of each session.
CREATE TABLE PROLIC (
    NUMLIC INTEGER NOT NULL,
    CODIF  INTEGER NOT NULL,
    OBS    VARCHAR(1000),
    CONSTRAINT PK_PROLIC PRIMARY KEY (NUMLIC, CODIF)
);

CREATE TABLE PROLICS (
    NUMLIC INTEGER NOT NULL,
    SESSAO INTEGER NOT NULL,
    CODIF  INTEGER NOT NULL,
    CONSTRAINT PK_PROLICS PRIMARY KEY (NUMLIC, SESSAO, CODIF)
);

-- Opinions on a process: PARECER "T", "E" or "J" (the court's kinds 1 to 3, any
-- other kind 4);
-- PARECERRESPTPDOC "C" when the person's document is a CPF.
CREATE TABLE PARECERLIC (
    NUMLIC           INTEGER NOT NULL,
    PARECERDT        DATE,
    PARECERRESPDOC   VARCHAR(20),
    PARECERRESPTPDOC CHAR(1),
    PARECER          CHAR(1),
    PARECERRESP      VARCHAR(100)
);

CREATE INDEX PARECERLIC_NUMLIC ON PARECERLIC (NUMLIC);

-- Documents of a price registry: DTPRAZO its validity, ULTIMA "S" the latest.
CREATE TABLE REGPRECODOC (
    NUMLIC  INTEGER NOT NULL,
    DTPRAZO DATE,
    ULTIMA  CHAR(1)
);

CREATE INDEX REGPRECODOC_NUMLIC ON REGPRECODOC (NUMLIC);
