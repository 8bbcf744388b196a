-- The indexes that an accounting database of a large municipality keeps on
-- its movement tables, by date and by entity or account: the statements and
-- the court files read the rows of a month (or of the year up to a month)
-- through them and reach the rest by keys, instead of reading the whole
-- year's table. docs/PERFORMANCE.md lists them with what relies on each, so
-- that an installation can check its own database.

-- The journal: the month's lines of one entity, and of every entity.
CREATE INDEX CONDIA_EMPRESA_DATAE ON CONDIA (EMPRESA, DATAE);
CREATE INDEX CONDIA_TCE_DATAE ON CONDIA_TCE (DATAE);

-- Payments of the commitments' installments, by payment date.
CREATE INDEX DESSUB_DTPAG ON DESSUB (DTPAG);

-- Payment orders, by payment date.
CREATE INDEX ORDPAG_DTPAG ON ORDPAG (DTPAG);

-- The cash book: an account's movements up to a date, and a period's
-- movements of every account.
CREATE INDEX ORDCAI_CONTA_DTLAN ON ORDCAI (CONTA, DTLAN);
CREATE INDEX ORDCAI_DTLAN ON ORDCAI (DTLAN);
