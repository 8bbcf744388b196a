-- What the monthly comparison of authorised and realised expense reads beyond
-- the sheets: the action a sheet's programme line carries ("0000" or empty when
-- the line is the project or activity itself) and the actions' names.
ALTER TABLE DESDIS ADD ACAO VARCHAR(4);

CREATE TABLE TABACAO (
    ACAO VARCHAR(4) NOT NULL,
    NOME VARCHAR(120),
    CONSTRAINT PK_TABACAO PRIMARY KEY (ACAO)
);
