-- The protection triggers that this program switched off for a save and has
-- not yet switched on again. Each row is written in the same commit that
-- switches its trigger off and deleted in the commit that switches it on, so
-- that a program killed in between finds it at its next start or save and
-- switches the trigger on.
CREATE TABLE QV_GATILHO_DESLIGADO (
    GATILHO      VARCHAR(31) NOT NULL,
    DESLIGADO_EM TIMESTAMP DEFAULT CURRENT_TIMESTAMP,
    CONSTRAINT PK_QV_GATILHO_DESLIGADO PRIMARY KEY (GATILHO)
);
