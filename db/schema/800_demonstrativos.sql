-- What the monthly statements read besides the tables of the returns: the
-- creditors of the commitments, the chart of accounts with its titles, the
-- commitments' own description and the link code of the expense sheets, and
-- the payments as every statement reads them.

-- Creditors of the commitments (suppliers, people, and the entities that
-- receive transfers). INSMF is the CPF or CNPJ.
CREATE TABLE DESFOR (
    CODIF   INTEGER NOT NULL,
    NOME    VARCHAR(100),
    INSMF   VARCHAR(20),
    CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

-- The chart of accounts of the accounting product: account code and title.
CREATE TABLE CONPLA (
    BALCO VARCHAR(20) NOT NULL,
    TITCO VARCHAR(100),
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

-- What a commitment is for, as its note says (the legal grounds of a transfer).
ALTER TABLE DESPES ADD PRODU VARCHAR(2000);

-- The resource link of an expense sheet: group (VINGRUPO) and code.
ALTER TABLE DESDIS ADD VINCODIGO CHAR(3);

-- Payments: one row per paid installment of a commitment, with its sheet,
-- creditor and resource link.
CREATE VIEW VIEWVAPAG (FICHA, PKEMP, NEMPG, TPEM, CODIF, DTPAG, VAPAG, VINGRUPO, VINCODIGO) AS
SELECT E.FICHA, E.PKEMP, E.NEMPG, E.TPEM, E.CODIF, S.DTPAG, S.VAPAG, D.VINGRUPO, D.VINCODIGO
  FROM DESSUB S
 INNER JOIN DESPES E ON E.PKEMP = S.PKEMP
  LEFT JOIN DESDIS D ON D.FICHA = E.FICHA
 WHERE S.DTPAG IS NOT NULL AND S.VAPAG <> 0;
