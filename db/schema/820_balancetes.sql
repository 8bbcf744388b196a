-- The court chart's system of accounts: 'O' for the accounts of the budget
-- system, which the budget trial balance lists (the financial one takes the
-- accounts whose IDENTIFICADOR_SUP_FINAN is 'F').
ALTER TABLE CONPLA_TCE ADD GRUPO CHAR(1);
