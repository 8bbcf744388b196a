-- What the budget follow-up per allocation and the budget-classification
-- lookup read: the reservations of allocations, the reservation a commitment
-- uses, the size of the organ codes, and the thirteen classification tables
-- (those that earlier parts did not create, and the name and code columns
-- the lookup filters on where a table keeps them under other names).

-- Reservations of an allocation's balance ahead of a commitment: FICHA the
-- allocation, DATA the day of the reservation, VALOR the amount reserved.
CREATE TABLE RESERVA (
    NRESERVA INTEGER NOT NULL,
    FICHA    INTEGER NOT NULL,
    DATA     DATE NOT NULL,
    VALOR    NUMERIC(14,2) NOT NULL,
    HISTO    VARCHAR(200),
    CONSTRAINT PK_RESERVA PRIMARY KEY (NRESERVA)
);

-- The reservation a commitment was made against (none for an ordinary one).
ALTER TABLE DESPES ADD RESERVA INTEGER;

-- The number of digits of the organ codes (2 or 3): units are keyed by power,
-- organ and unit, six digits or seven.
ALTER TABLE PARAMORC ADD TAMORGAO INTEGER;

-- Names under the column NOME, which the lookup's name search reads, for the
-- tables that keep the name under another column.
ALTER TABLE TABORGAO ADD NOME COMPUTED BY (NORGAO);
ALTER TABLE TABPROGRAMA ADD NOME COMPUTED BY (NOMEPROGRAMA);
ALTER TABLE TABPROJATIV ADD NOME COMPUTED BY (NOMEPROJATIV);

-- The project or activity an action belongs to.
ALTER TABLE TABACAO ADD PROJATIV VARCHAR(5);

-- The parts of an economic category's code "C.G.MM.EE" or "C.G.MM.EE.DD";
-- a category without an unfolding has the unfolding "00".
ALTER TABLE TABCATEC ADD CATEGORIA COMPUTED BY (SUBSTRING(CATEC FROM 1 FOR 1));
ALTER TABLE TABCATEC ADD GRUPO COMPUTED BY (SUBSTRING(CATEC FROM 3 FOR 1));
ALTER TABLE TABCATEC ADD MODALIDADE COMPUTED BY (SUBSTRING(CATEC FROM 5 FOR 2));
ALTER TABLE TABCATEC ADD ELEMENTO COMPUTED BY (SUBSTRING(CATEC FROM 8 FOR 2));
ALTER TABLE TABCATEC ADD DESDOBRO COMPUTED BY (COALESCE(NULLIF(SUBSTRING(CATEC FROM 11 FOR 2), ''), '00'));

CREATE TABLE TABSUBFUNCAO (
    SUBFUNCAO VARCHAR(3) NOT NULL,
    NOME      VARCHAR(100),
    CONSTRAINT PK_TABSUBFUNCAO PRIMARY KEY (SUBFUNCAO)
);
