-- What the financial balance sheets read besides the monthly statements'
-- tables: the chart account of an extra-budget revenue sheet, how a
-- commitment without parcels was paid, and the government functions by name.

-- The chart account of a revenue sheet (RECDIS.BALCO, added with the
-- accountability annexes); an extra-budget sheet's heading in the chart is
-- its first four digits followed by "00".

-- SUBEM: the number of parcels of a commitment (0: paid as a whole, through
-- VAPAG and DTPAG on the commitment itself; more: through its DESSUB rows).
ALTER TABLE DESPES ADD SUBEM INTEGER DEFAULT 0;
ALTER TABLE DESPES ADD VAPAG NUMERIC(14,2);
ALTER TABLE DESPES ADD DTPAG DATE;

-- The opening balance of an account for the year is DESCON.SALDOINICIAL,
-- kept by the accounting beside its source details' opening balances.

-- The government functions (two digits) with the name the statements print.
CREATE TABLE TABFUNCAO (
    FUNCAO VARCHAR(2) NOT NULL,
    NOME   VARCHAR(60),
    CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);
