-- The court-code correlations kept by the configuration windows.

-- The line of the general balance's annexes ("ANEXO 13", "ANEXO 14C") that
-- each resource-source group and especificação in use goes to.
CREATE TABLE CADVINCULO_FR_BG_QV (
    BALANCO   VARCHAR(10) NOT NULL,
    FONGRUPO  VARCHAR(3) NOT NULL,
    FONCODIGO VARCHAR(4) NOT NULL,
    VINCULO   VARCHAR(100)
);

CREATE INDEX CADVINCULO_FR_BG_QV_BALANCO ON CADVINCULO_FR_BG_QV (BALANCO);

-- The court code of the account's parent, kept beside its own.
ALTER TABLE CONPLA_TCE ADD CODIGO_TCE_SUP VARCHAR(20);
