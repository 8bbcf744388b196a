-- The indexes the monthly court files rely on beyond those of the movement
-- tables by date: each lets a file start from its entity's rows of the month
-- (or from its few sheets) and reach the rest by keys, so that the time of a
-- file follows the rows it writes, not the size of the year's tables.
-- docs/PERFORMANCE.md lists them with the files that rely on each.

-- Payment orders of one entity in a period (the payment-order annulments).
CREATE INDEX ORDPAG_EMPRESA_DTPAG ON ORDPAG (EMPRESA, DTPAG);

-- Revenue entries of a sheet in a period: the extra-budget receipts and their
-- annulments start from the entity's few extra-budget sheets.
CREATE INDEX RECEIT_FICHA_DTREC ON RECEIT (FICHA, DTREC);

-- Credit orders of a period (the deposits of the extra-budget receipts).
CREATE INDEX ORDCRE_DTLAN ON ORDCRE (DTLAN);

-- The sheets of one entity by kind (budget or extra-budget): the extra-budget
-- files start from the entity's extra-budget sheets, a few among thousands.
CREATE INDEX DESDIS_EMPRESA_EXTRA ON DESDIS (EMPRESA, EXTRA);
