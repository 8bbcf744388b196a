-- The parts of the resource-source code that sheets and accounts carry:
-- group (1 character), especificação (2) and detail (3), each with its
-- description, and the links ("vínculos") kept under each detail.

CREATE TABLE FONGRUPO (
    FONGRUPO     CHAR(1) NOT NULL,
    FONGRUPODESC VARCHAR(200),
    CONSTRAINT PK_FONGRUPO PRIMARY KEY (FONGRUPO)
);

CREATE TABLE FONCODIGO (
    FONCODIGO     CHAR(2) NOT NULL,
    FONCODIGODESC VARCHAR(200),
    CONSTRAINT PK_FONCODIGO PRIMARY KEY (FONCODIGO)
);

CREATE TABLE VINGRUPO (
    VINGRUPO     CHAR(3) NOT NULL,
    VINGRUPONOME VARCHAR(40),
    CONSTRAINT PK_VINGRUPO PRIMARY KEY (VINGRUPO)
);

-- CLASSE: "D" direct, "A" indirect; TIPO: "R" own resources, "U" funds,
-- "O" other links.
CREATE TABLE VINCODIGO (
    VINGRUPO      CHAR(3) NOT NULL,
    VINCODIGO     CHAR(3) NOT NULL,
    VINCODIGONOME VARCHAR(40),
    CLASSE        CHAR(1),
    TIPO          CHAR(1),
    EMPRESA       INTEGER,
    VINCODIGO_TCE VARCHAR(4),
    DETALHAMENTO  VARCHAR(255),
    CONSTRAINT PK_VINCODIGO PRIMARY KEY (VINGRUPO, VINCODIGO)
);
