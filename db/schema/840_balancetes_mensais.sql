-- What the monthly balance statements read of the expense sheets and the
-- commitments.

-- The functional classification of a sheet as the statements show it
-- (function, subfunction, programme and project or activity) and its local
-- (organ and unit).
ALTER TABLE DESDIS ADD CFPRO COMPUTED BY (FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV);
ALTER TABLE DESDIS ADD CODLO COMPUTED BY (ORGAO || '.' || UNIDADE);

-- The resource link's code of a commitment, beside its group.
ALTER TABLE DESPES ADD VINCODIGO CHAR(3);
