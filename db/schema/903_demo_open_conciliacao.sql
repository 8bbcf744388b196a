-- The bank reconciliation's book balance counts each account's opening once.
-- The cash book opens the year with last year's balances as its movements of
-- 1 January, and the account registers that same opening: in its source
-- details (DESCON_DETALHE.SALDOINICIAL) or, for an account without details, in
-- itself (DESCON.SALDOINICIAL); an opening never registered is the cash
-- book's up to 1 January. The book balance at the date is the registered
-- opening plus the cash book's movements after 1 January of the date's year,
-- up to the date, for every account with details or with movements up to the
-- date. Group 1 is the book balance, group 5 the reconciled bank balance (no
-- pending items are kept, so they are equal). One pass over the accounts, each
-- reaching its details and its movements by its key.
SET TERM ^ ;

ALTER PROCEDURE CONCILIA (
    DATA DATE
)
RETURNS (
    CONTA      VARCHAR(12),
    GRUPO      INTEGER,
    SALDOBANCO NUMERIC(15,2)
)
AS
    DECLARE VARIABLE ABERTURA DATE;
BEGIN
    ABERTURA = DATEADD(-EXTRACT(YEARDAY FROM :DATA) DAY TO :DATA);
    FOR SELECT C.CONTA,
               COALESCE((SELECT SUM(T.SALDOINICIAL) FROM DESCON_DETALHE T WHERE T.CONTA = C.CONTA),
                        C.SALDOINICIAL,
                        (SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O
                          WHERE O.CONTA = C.CONTA AND O.DTLAN <= :ABERTURA AND O.DTLAN <= :DATA), 0) +
               COALESCE((SELECT SUM(COALESCE(O.CREDI, 0) - COALESCE(O.DEBIT, 0)) FROM ORDCAI O
                          WHERE O.CONTA = C.CONTA AND O.DTLAN > :ABERTURA AND O.DTLAN <= :DATA), 0)
          FROM DESCON C
         WHERE EXISTS (SELECT 1 FROM DESCON_DETALHE T WHERE T.CONTA = C.CONTA)
            OR EXISTS (SELECT 1 FROM ORDCAI O WHERE O.CONTA = C.CONTA AND O.DTLAN <= :DATA)
         ORDER BY C.CONTA
          INTO :CONTA, :SALDOBANCO
    DO BEGIN
        GRUPO = 1;
        SUSPEND;
        GRUPO = 5;
        SUSPEND;
    END
END^

SET TERM ; ^
