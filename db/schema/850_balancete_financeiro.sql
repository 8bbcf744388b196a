-- What the financial balance sheets read besides the monthly statements'
-- tables: the chart account of an extra-budget revenue sheet, how a
-- commitment without parcels was paid, the registered opening balance of a
-- bank or cash account, and the government functions by name.

-- The chart account of a revenue sheet; an extra-budget sheet's heading in
-- the chart is its first four digits followed by "00".
ALTER TABLE RECDIS ADD BALCO VARCHAR(20);

-- SUBEM: the number of parcels of a commitment (0: paid as a whole, through
-- VAPAG and DTPAG on the commitment itself; more: through its DESSUB rows).
ALTER TABLE DESPES ADD SUBEM INTEGER DEFAULT 0;
ALTER TABLE DESPES ADD VAPAG NUMERIC(14,2);
ALTER TABLE DESPES ADD DTPAG DATE;

-- The opening balance of an account for the year: the sum of its source
-- details' opening balances, so that it never disagrees with the treasury
-- files.
ALTER TABLE DESCON ADD SALDOINICIAL COMPUTED BY (
    (SELECT SUM(T.SALDOINICIAL) FROM DESCON_DETALHE T WHERE T.CONTA = DESCON.CONTA));

-- The government functions (two digits) with the name the statements print.
CREATE TABLE TABFUNCAO (
    FUNCAO VARCHAR(2) NOT NULL,
    NOME   VARCHAR(60),
    CONSTRAINT PK_TABFUNCAO PRIMARY KEY (FUNCAO)
);
