-- The accounting product's protection of revenue entries and transfers: once
-- the client's closing date (CADCLI.TRAVA) is set, a row dated up to it can
-- no longer be changed. Stand-ins of the product's triggers, which the
-- devolution links switch off for the length of their save.
CREATE EXCEPTION E_MOVIMENTO_TRAVADO 'Movimento com data igual ou anterior ao fechamento (TRAVA).';

SET TERM ^ ;

CREATE TRIGGER TU_TRANSFENTIDADE FOR TRANSFENTIDADE
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CADCLI WHERE TRAVA IS NOT NULL AND OLD.DTLAN <= TRAVA)) THEN
        EXCEPTION E_MOVIMENTO_TRAVADO;
END^

CREATE TRIGGER TB_RECEIT_BLOQUEIO_ENTIDADE FOR RECEIT
ACTIVE BEFORE UPDATE POSITION 0
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM CADCLI WHERE TRAVA IS NOT NULL AND OLD.DTLAN <= TRAVA)) THEN
        EXCEPTION E_MOVIMENTO_TRAVADO;
END^

SET TERM ; ^
