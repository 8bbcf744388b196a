-- The court's standard resource sources per state and exercise year: rows of
-- groups, especificações, details and revenue natures. Every value is text;
-- a part a row does not fill holds the empty text, and a blank part keeps its
-- blanks, so the code columns are VARCHAR.
CREATE TABLE FONTEREC_PADRAO (
    ANO         VARCHAR(4),
    UF          VARCHAR(2),
    FONINDUSO   VARCHAR(1),
    FONGRUPO    VARCHAR(1),
    FONCODIGO   VARCHAR(2),
    VINGRUPO    VARCHAR(3),
    VINCODIGO   VARCHAR(3),
    NATUREZAREC VARCHAR(10),
    DESCRICAO   VARCHAR(200)
);

CREATE INDEX FONTEREC_PADRAO_ANO_UF ON FONTEREC_PADRAO (ANO, UF);
