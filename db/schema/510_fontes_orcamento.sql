-- What the checks before a run read of the budget beside the planning files:
-- the resource source of each budgeted expense and revenue sheet (compared
-- with the source of the sheet available for execution, DESDIS and RECDIS),
-- the entity of each budgeted revenue sheet, and the economic category of a
-- commitment of an earlier exercise as the current chart writes it (dotted,
-- CATEC_ANT) and as it was declared when the commitment was made (CATEC_ANT2).

ALTER TABLE DESORC ADD VINGRUPO CHAR(3);
ALTER TABLE DESORC ADD VINCODIGO CHAR(3);
ALTER TABLE DESORC ADD FONRO VARCHAR(10);
ALTER TABLE DESORC ADD FICHA_EXTRA INTEGER;

ALTER TABLE RECORC ADD EMPRESA INTEGER;
ALTER TABLE RECORC ADD FONGRUPO CHAR(1);
ALTER TABLE RECORC ADD FONCODIGO CHAR(2);
ALTER TABLE RECORC ADD VINGRUPO CHAR(3);
ALTER TABLE RECORC ADD VINCODIGO CHAR(3);

ALTER TABLE DESPES ADD CATEC_ANT VARCHAR(12);
ALTER TABLE DESPES ADD CATEC_ANT2 VARCHAR(12);
