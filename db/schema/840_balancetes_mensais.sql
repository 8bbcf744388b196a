-- What the monthly balance statements read of the expense sheets and the
-- commitments.

-- The functional classification of a sheet as the statements show it
-- (function, subfunction, programme and project or activity) and its local
-- (organ and unit).
ALTER TABLE DESDIS ADD CFPRO COMPUTED BY (FUNCAO || '.' || SUBFUNCAO || '.' || PROGRAMA || '.' || PROJATIV);
ALTER TABLE DESDIS ADD CODLO COMPUTED BY (ORGAO || '.' || UNIDADE);

-- The resource link's code of a commitment, beside its group.
ALTER TABLE DESPES ADD VINCODIGO CHAR(3);

-- The powers, the units of each organ and the economic categories, with the
-- names the statements print.
CREATE TABLE TABPODER (
    PODER CHAR(2) NOT NULL,
    NOME  VARCHAR(60),
    CONSTRAINT PK_TABPODER PRIMARY KEY (PODER)
);
ALTER TABLE TABPODER ADD NPODER COMPUTED BY (NOME);

CREATE TABLE TABUNIDADE (
    PODER  CHAR(2) NOT NULL,
    ORGAO  CHAR(2) NOT NULL,
    CODUNI CHAR(2) NOT NULL,
    NOME   VARCHAR(60),
    CONSTRAINT PK_TABUNIDADE PRIMARY KEY (PODER, ORGAO, CODUNI)
);
ALTER TABLE TABUNIDADE ADD UNIDADE COMPUTED BY (NOME);
ALTER TABLE TABUNIDADE ADD CODLO COMPUTED BY (ORGAO || '.' || CODUNI);

CREATE TABLE TABCATEC (
    CATEC VARCHAR(12) NOT NULL,
    NOME  VARCHAR(100),
    CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

-- The chart code of a bank or cash account ("3111..." for the cash accounts,
-- whose balance the cash verification term declares).
ALTER TABLE DESCON ADD BALCO VARCHAR(20);
