-- What the monthly statements read besides the tables of the returns: the
-- creditors of the commitments, the chart of accounts with its titles, the
-- commitments' own description and the link code of the expense sheets, and
-- the payments as every statement reads them.

-- The creditors of the commitments (DESFOR: CODIF, NOME, INSMF) and the
-- commitments' own description (DESPES.PRODU) come with the commitment tables
-- (610_empenhos_liquidacoes.sql).

-- The chart of accounts of the accounting product: account code and title.
CREATE TABLE CONPLA (
    BALCO VARCHAR(20) NOT NULL,
    TITCO VARCHAR(100),
    CONSTRAINT PK_CONPLA PRIMARY KEY (BALCO)
);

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
