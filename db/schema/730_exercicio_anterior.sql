-- What the comparison with the previous exercise reads: each bank or cash
-- account's balance at the opening of the exercise (SALDOINICIAL) and at its
-- end (SALDO, read from last year's database as its final balance).
ALTER TABLE DESCON ADD SALDOINICIAL NUMERIC(14,2);
ALTER TABLE DESCON ADD SALDO NUMERIC(14,2);

-- A commitment of an earlier exercise carried as a remainder: its type and
-- year when it was made (TPEM_RESTO, ANO_RESTO) and its old resource source
-- (FONRO), with the old classification columns the court asks for.
ALTER TABLE DESPES ADD FONRO INTEGER;
ALTER TABLE DESPES ADD TPEM_RESTO CHAR(2);
ALTER TABLE DESPES ADD ANO_RESTO CHAR(4);
