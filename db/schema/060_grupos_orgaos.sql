-- Entity groups (consolidated statements of several entities) and the
-- organs of the budget structure.

-- The groups, and the entities that belong to each.
CREATE TABLE TABEMPGRUPO (
    GRUPO     INTEGER NOT NULL,
    DESCRICAO VARCHAR(60),
    CONSTRAINT PK_TABEMPGRUPO PRIMARY KEY (GRUPO)
);

CREATE TABLE TABEMPREL (
    GRUPO   INTEGER NOT NULL,
    EMPRESA INTEGER NOT NULL,
    CONSTRAINT PK_TABEMPREL PRIMARY KEY (GRUPO, EMPRESA)
);

-- The organs of each power.
CREATE TABLE TABORGAO (
    PODER  CHAR(2) NOT NULL,
    ORGAO  CHAR(2) NOT NULL,
    NORGAO VARCHAR(60),
    CONSTRAINT PK_TABORGAO PRIMARY KEY (PODER, ORGAO)
);
