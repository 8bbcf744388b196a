-- The indexes the monthly court files rely on beyond those of the movement
-- tables by date: each lets a file start from its entity's rows of the month
-- (or from its few sheets) and reach the rest by keys, so that the time of a
-- file follows the rows it writes, not the size of the year's tables.
-- docs/PERFORMANCE.md lists them with the files that rely on each.

-- Payment orders of one entity in a period (the payment-order annulments).
CREATE INDEX ORDPAG_EMPRESA_DTPAG ON ORDPAG (EMPRESA, DTPAG);

-- Payments of an account in a period, and of a cheque: an annulled document's
-- value is the entity's month total of its cash payments or of its cheque,
-- read from the month's payments of the cash accounts (or of that cheque), a
-- few among the month's payments, since a payment carries its entity only
-- through its commitment's sheet.
CREATE INDEX RATEIO_PAGAMENTO_CONTA_DTLAN ON RATEIO_PAGAMENTO (CONTA, DTLAN);
CREATE INDEX RATEIO_PAGAMENTO_CHEQN_DTLAN ON RATEIO_PAGAMENTO (CHEQN, DTLAN);

-- Revenue entries of a sheet in a period: the extra-budget receipts and their
-- annulments start from the entity's few extra-budget sheets.
CREATE INDEX RECEIT_FICHA_DTREC ON RECEIT (FICHA, DTREC);

-- Credit orders of a period (the checks' credit orders of the month).
CREATE INDEX ORDCRE_DTLAN ON ORDCRE (DTLAN);

-- The sheets of one entity by kind (budget or extra-budget): the extra-budget
-- files start from the entity's extra-budget sheets, a few among thousands.
CREATE INDEX DESDIS_EMPRESA_EXTRA ON DESDIS (EMPRESA, EXTRA);

-- The sheets of one entity's project or activity: the balances of the budget
-- alterations sum the sheets of the month's altered actions only.
CREATE INDEX DESDIS_EMPRESA_PROJATIV ON DESDIS (EMPRESA, PROJATIV);

-- The annulments of a period: a commitment, a settlement, a payment order or
-- a revenue entry of a negative amount annuls an earlier one. Each index keys
-- the annulments by date and leaves every other row out (its key is null), so
-- the month's few annulments are found without reading the month's movements
-- of every entity. A query reaches them through the same expression, e.g.
-- IIF(A.VADEM < 0, A.DATAE, NULL) BETWEEN (first day) AND (last day).
CREATE INDEX DESPES_ANULACAO_DATAE ON DESPES COMPUTED BY (IIF(VADEM < 0, DATAE, NULL));
CREATE INDEX DESLIQ_ANULACAO_DATAE ON DESLIQ COMPUTED BY (IIF(VADEM < 0, DATAE, NULL));
CREATE INDEX RECEIT_ANULACAO_DTLAN ON RECEIT COMPUTED BY (IIF(VAREC < 0, DTLAN, NULL));
CREATE INDEX ORDPAG_ANULACAO_DTPAG ON ORDPAG COMPUTED BY (IIF(COALESCE(VALOR, 0) + COALESCE(DESCO, 0) < 0, DTPAG, NULL));

-- Commitments by kind and date: the devolutions ("DA") of a period and the
-- remainders of earlier years ("EX"), a few among the year's commitments.
CREATE INDEX DESPES_TPEM_DATAE ON DESPES (TPEM, DATAE);

-- The plan's actions of one entity by kind of entry.
CREATE INDEX PPA_ACOES_EMPRESA_TIPO ON PPA_ACOES (EMPRESA, TIPO_LANC);
