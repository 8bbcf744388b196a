-- The revenue indexes that let a monthly file or statement start from its
-- entity's sheets and its period: docs/PERFORMANCE.md lists them with what
-- relies on each.

-- The revenue sheets of one entity by kind (budget or extra-budget): the
-- revenue-annulment file starts from the entity's budget sheets, a few among
-- every entity's.
CREATE INDEX RECDIS_EMPRESA_EXTRA ON RECDIS (EMPRESA, EXTRA);

-- Revenue entries of a sheet up to a date: the monthly financial balance
-- sheet's deposits read each extra-budget sheet's entries up to the month's
-- end, not its year.
CREATE INDEX RECEIT_FICHA_DTLAN ON RECEIT (FICHA, DTLAN);
