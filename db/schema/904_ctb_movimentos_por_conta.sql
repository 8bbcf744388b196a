-- The cash-book indexes that let the bank-account file start from its
-- entity's accounts: docs/PERFORMANCE.md lists them with what relies on each.

-- The accounts of one entity: the bank-account file's passes start from them,
-- a few among every entity's.
CREATE INDEX DESCON_EMPRESA ON DESCON (EMPRESA);

-- A detail's cash-book movements over a period: each pass of the bank-account
-- file reaches its accounts' movements of the period, and up to a date,
-- through their details, never the period's movements of every entity.
CREATE INDEX ORDCAI_CONTAD_DTLAN ON ORDCAI (CONTAD, DTLAN);
