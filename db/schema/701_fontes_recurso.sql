-- The link code of bank and cash accounts, beside their detail: the
-- resource-source correction writes the link it picks into the accounts as
-- into the sheets.
ALTER TABLE DESCON ADD VINCODIGO CHAR(3);
