-- What the monthly extra-budget files (EXT, AEX) and the file of unpaid
-- commitments (RSP) read besides the treasury and expenditure tables.

-- The installments each payment order pays: an order annulling a payment pays
-- (negatively) an installment that names, in DESSUB.NUMSUBA, the installment
-- whose payment it undoes.
CREATE TABLE SUBORD (
    ORDPG  INTEGER NOT NULL,
    PKEMP  INTEGER NOT NULL,
    NUMSUB INTEGER NOT NULL,
    CONSTRAINT PK_SUBORD PRIMARY KEY (ORDPG, PKEMP, NUMSUB)
);

CREATE INDEX SUBORD_PKEMP ON SUBORD (PKEMP, NUMSUB);

-- The installment an annulling installment undoes.
ALTER TABLE DESSUB ADD NUMSUBA INTEGER;

-- The discount taken from a payment split (the split keeps the amount paid);
-- an extra-budget payment is reported with its discount.
ALTER TABLE RATEIO_PAGAMENTO ADD DESCO NUMERIC(14,2);

-- A commitment's initial amount, before reinforcements and annulments: the
-- file of unpaid commitments reports it beside the committed amount.
ALTER TABLE DESPES ADD VAORIGINAL NUMERIC(14,2);

