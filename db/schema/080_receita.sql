-- Revenue: the rubrics of the budget and the revenue sheets of each entity,
-- with the court's revenue code that the configuration gives each sheet.

-- TIPO "A" marks an analytic rubric, the level that takes entries.
CREATE TABLE RECTAB (
    CODRE VARCHAR(20) NOT NULL,
    NOMRE VARCHAR(100),
    TIPO  CHAR(1),
    CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

-- EXTRA "S" marks an extra-budget sheet, "N" a budget one. COD_QV is the
-- court's revenue code; one beginning with "9" is a deduction from revenue.
CREATE TABLE RECDIS (
    FICHA     INTEGER NOT NULL,
    EMPRESA   INTEGER,
    CODRE     VARCHAR(20),
    FONGRUPO  CHAR(1),
    FONCODIGO CHAR(2),
    VINGRUPO  CHAR(3),
    VINCODIGO CHAR(3),
    COD_QV    VARCHAR(20),
    EXTRA     CHAR(1),
    CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);
