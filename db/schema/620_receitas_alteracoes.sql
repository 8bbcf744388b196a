-- The revenue and budget-alteration files of the monthly return: the decrees
-- that open additional credits, with the law that authorises each, and the
-- indexes by date of the revenue entries' sheets and of the alterations.

-- Decrees of additional credits. LEI is the authorising law's number as the
-- accounting staff type it ("12/2016", "1234"), DTLEI its date, DTLAN the date
-- the decree was entered; DESALD.DECRETO names the decree of each launch.
CREATE TABLE CADDECRETO (
    DECRETO VARCHAR(20) NOT NULL,
    LEI     VARCHAR(20),
    DTLEI   DATE,
    DTLAN   DATE,
    CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

CREATE INDEX DESALD_DTLAN ON DESALD (DTLAN);
CREATE INDEX DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX RECEIT_FICHA ON RECEIT (FICHA);
