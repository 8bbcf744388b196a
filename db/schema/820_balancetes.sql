-- The court chart's system of accounts: 'O' for the accounts of the budget
-- system, which the budget trial balance lists (the financial one takes the
-- accounts whose IDENTIFICADOR_SUP_FINAN is 'F').
ALTER TABLE CONPLA_TCE ADD GRUPO CHAR(1);

-- The revenue table's codes are four digits and three groups of two, each
-- group after a full stop ("1112.02.00.00"); NIVEL is the code's level, 1 to
-- 7, by which the statements roll amounts up to its ancestors.
ALTER TABLE RECTAB ADD NIVEL CHAR(1);

-- The budgeted amount of a revenue sheet.
ALTER TABLE RECDIS ADD TOTOR NUMERIC(14,2);

-- The account of the court's chart that a sheet's account is correlated with.
ALTER TABLE RECDIS ADD BALCO_TCE VARCHAR(20);

-- The monthly forecast of the revenue codes.
CREATE TABLE PREREC (
    CODRE      VARCHAR(20) NOT NULL,
    VJANEIRO   NUMERIC(14,2),
    VFEVEREIRO NUMERIC(14,2),
    VMARCO     NUMERIC(14,2),
    VABRIL     NUMERIC(14,2),
    VMAIO      NUMERIC(14,2),
    VJUNHO     NUMERIC(14,2),
    VJULHO     NUMERIC(14,2),
    VAGOSTO    NUMERIC(14,2),
    VSETEMBRO  NUMERIC(14,2),
    VOUTUBRO   NUMERIC(14,2),
    VNOVEMBRO  NUMERIC(14,2),
    VDEZEMBRO  NUMERIC(14,2),
    CONSTRAINT PK_PREREC PRIMARY KEY (CODRE)
);

-- Budgeted deductions from revenue: the revenue sheet they reduce (FICHA, the
-- sheet that a deduction's revenue entries name in RECEIT.FICHADEDUZ), the
-- deduction sheet itself and the amount, negative as deductions are held.
CREATE TABLE RECORC_DEDUCOES (
    ID            INTEGER NOT NULL,
    FICHA         INTEGER NOT NULL,
    FICHADEDUCAO  INTEGER,
    VALOR         NUMERIC(14,2),
    CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (ID)
);

CREATE INDEX RECORC_DEDUCOES_FICHA ON RECORC_DEDUCOES (FICHA);
CREATE INDEX RECEIT_FICHADEDUZ ON RECEIT (FICHADEDUZ);

-- The economic category of an expense sheet ("3.3.90.30"), as the statements
-- group the expense by element.
ALTER TABLE DESDIS ADD CATEC COMPUTED BY (CATEGORIA || '.' || GRUPO || '.' || MODALIDADE || '.' || ELEMENTO);
