-- Planning: the multi-year plan (PPA) with its programmes and actions, the
-- budget-guidelines law (LDO) with its fiscal and bimonthly goals, and the
-- budget law (LOA) with the budgeted revenue and expense of each entity.

-- The laws of the planning modules. MODULO 'PPA' is the plan's law, 'LDO' the
-- budget-guidelines law, 'ALT' an alteration of the plan; TIPO_LANC 'NV' marks
-- a law as first passed, 'AL' an alteration. VIGINI is the first day an
-- alteration is in force, DTINIALT the day from which the actions it includes
-- count in the plan.
CREATE TABLE PPA_CADASTRO (
    CODLEI    INTEGER NOT NULL,
    MODULO    VARCHAR(3),
    TIPO_LANC CHAR(2),
    ANOINI    INTEGER,
    ANOFIM    INTEGER,
    LEI       VARCHAR(20),
    DTLEI     DATE,
    VEICPUBL  VARCHAR(300),
    DTPUBL    DATE,
    VIGINI    DATE,
    DTINIALT  DATE,
    CONSTRAINT PK_PPA_CADASTRO PRIMARY KEY (CODLEI)
);

-- The plan's programmes.
CREATE TABLE TABPROGRAMA (
    PROGRAMA     VARCHAR(4) NOT NULL,
    NOMEPROGRAMA VARCHAR(120),
    OBJETIVO     VARCHAR(1000),
    CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

-- Projects and activities: the nature of the action (first character) and its
-- number (the next three); UNIDADE is the SIGLA of the unit of measure
-- (CADUNIMEDIDA) of its goals, INDICADOR the short description of the action.
CREATE TABLE TABPROJATIV (
    PROJATIV     VARCHAR(5) NOT NULL,
    NOMEPROJATIV VARCHAR(250),
    UNIDADE      VARCHAR(10),
    INDICADOR    VARCHAR(100),
    CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

-- The actions of the plan by entity, with the physical goals (META) and the
-- resources (ANO) of the plan's four years. TIPO_LANC 'NV' is an action of the
-- plan as passed, 'IN' an action an alteration law (CODLEI) includes, 'AL' the
-- change an alteration law makes to an action's goals and resources.
CREATE TABLE PPA_ACOES (
    ID        INTEGER NOT NULL,
    CODLEI    INTEGER,
    TIPO_LANC CHAR(2),
    EMPRESA   INTEGER,
    PROGRAMA  VARCHAR(4),
    FUNCAO    VARCHAR(2),
    SUBFUNCAO VARCHAR(3),
    PROJATIV  VARCHAR(5),
    META1     NUMERIC(15,2),
    META2     NUMERIC(15,2),
    META3     NUMERIC(15,2),
    META4     NUMERIC(15,2),
    ANO1      NUMERIC(15,2),
    ANO2      NUMERIC(15,2),
    ANO3      NUMERIC(15,2),
    ANO4      NUMERIC(15,2),
    CONSTRAINT PK_PPA_ACOES PRIMARY KEY (ID)
);

-- The fiscal goals of the budget-guidelines law: one row per line of its
-- table (ESP: "Receita Total", "Despesa Total"...), the amount in VCRRA.
CREATE TABLE LDO_META (
    ID    INTEGER NOT NULL,
    ESP   VARCHAR(100),
    VCRRA NUMERIC(15,2),
    CONSTRAINT PK_LDO_META PRIMARY KEY (ID)
);

-- The bimonthly revenue goals of a year.
CREATE TABLE LDO_METASBIM (
    ID    INTEGER NOT NULL,
    ANO   INTEGER,
    BIM01 NUMERIC(15,2),
    BIM02 NUMERIC(15,2),
    BIM03 NUMERIC(15,2),
    BIM04 NUMERIC(15,2),
    BIM05 NUMERIC(15,2),
    BIM06 NUMERIC(15,2),
    CONSTRAINT PK_LDO_METASBIM PRIMARY KEY (ID)
);

-- The single row of the budget's parameters: the budget law, its publication
-- and the percentage of supplementary credits it authorises.
CREATE TABLE PARAMORC (
    LEI              VARCHAR(20),
    DTLEI            DATE,
    LOCAL_PUBLICACAO VARCHAR(300),
    DTPUBLICACAO     DATE,
    PERCE            NUMERIC(7,2)
);

-- The budgeted revenue of each revenue sheet (RECDIS).
CREATE TABLE RECORC (
    FICHA INTEGER NOT NULL,
    TOTOR NUMERIC(15,2),
    CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

-- The budgeted expense: one line per allocation of the budget law, with its
-- budget classification, resource source and amount.
CREATE TABLE DESORC (
    FICHA      INTEGER NOT NULL,
    EMPRESA    INTEGER,
    PROGRAMA   VARCHAR(4),
    FUNCAO     VARCHAR(2),
    SUBFUNCAO  VARCHAR(3),
    PROJATIV   VARCHAR(5),
    CATEGORIA  CHAR(1),
    GRUPO      CHAR(1),
    MODALIDADE VARCHAR(2),
    ELEMENTO   VARCHAR(2),
    FONGRUPO   CHAR(1),
    FONCODIGO  CHAR(2),
    DOTAC      NUMERIC(15,2),
    CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

SET TERM ^ ;

-- The actions of the plan in force on DATA, one row per entity, programme,
-- function, subfunction and project or activity, with the goals and resources
-- of the four years as the laws in force leave them (the "_FINAL" columns): the
-- actions of the plan as passed, and those that alteration laws in force on
-- DATA include or change. TIPO 'A' asks for the actions; no other kind is kept.
CREATE PROCEDURE PPA_LISTA_ACOES (
    TIPO CHAR(1),
    DATA DATE
)
RETURNS (
    EMPRESA      INTEGER,
    PROGRAMA     VARCHAR(4),
    NOMEPROGRAMA VARCHAR(120),
    FUNCAO       VARCHAR(2),
    SUBFUNCAO    VARCHAR(3),
    PROJATIV     VARCHAR(5),
    NOMEPROJATIV VARCHAR(250),
    META1_FINAL  NUMERIC(15,2),
    META2_FINAL  NUMERIC(15,2),
    META3_FINAL  NUMERIC(15,2),
    META4_FINAL  NUMERIC(15,2),
    ANO1_FINAL   NUMERIC(15,2),
    ANO2_FINAL   NUMERIC(15,2),
    ANO3_FINAL   NUMERIC(15,2),
    ANO4_FINAL   NUMERIC(15,2)
)
AS
BEGIN
    IF (TIPO IS DISTINCT FROM 'A') THEN
        EXIT;
    FOR SELECT A.EMPRESA, A.PROGRAMA, MAX(P.NOMEPROGRAMA), A.FUNCAO, A.SUBFUNCAO, A.PROJATIV,
               MAX(PA.NOMEPROJATIV),
               SUM(A.META1), SUM(A.META2), SUM(A.META3), SUM(A.META4),
               SUM(A.ANO1), SUM(A.ANO2), SUM(A.ANO3), SUM(A.ANO4)
          FROM PPA_ACOES A
          LEFT JOIN TABPROGRAMA P ON P.PROGRAMA = A.PROGRAMA
          LEFT JOIN TABPROJATIV PA ON PA.PROJATIV = A.PROJATIV
         WHERE A.TIPO_LANC = 'NV'
            OR (A.TIPO_LANC IN ('IN', 'AL')
                AND EXISTS (SELECT 1 FROM PPA_CADASTRO C
                             WHERE C.CODLEI = A.CODLEI AND C.DTINIALT <= :DATA))
         GROUP BY A.EMPRESA, A.PROGRAMA, A.FUNCAO, A.SUBFUNCAO, A.PROJATIV
          INTO :EMPRESA, :PROGRAMA, :NOMEPROGRAMA, :FUNCAO, :SUBFUNCAO, :PROJATIV, :NOMEPROJATIV,
               :META1_FINAL, :META2_FINAL, :META3_FINAL, :META4_FINAL,
               :ANO1_FINAL, :ANO2_FINAL, :ANO3_FINAL, :ANO4_FINAL
    DO
        SUSPEND;
END^

SET TERM ; ^
