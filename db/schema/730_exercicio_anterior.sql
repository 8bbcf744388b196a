-- What the comparison with the previous exercise reads: each bank or cash
-- account's balance at the opening of the exercise (SALDOINICIAL) and at its
-- end (SALDO, read from last year's database as its final balance).
ALTER TABLE DESCON ADD SALDOINICIAL NUMERIC(14,2);
ALTER TABLE DESCON ADD SALDO NUMERIC(14,2);
