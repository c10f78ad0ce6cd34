-- Cegbej.mdb: this program copy's own work file. PRINTFORM names what the print
-- and export dialog works on; ALLAMOK is the country list of the wider form family.

CREATE TABLE PRINTFORM (LAPTIPKOD TEXT (10), LapTetKod SHORT, DOKKOD LONG);

CREATE TABLE ALLAMOK (BETUJEL TEXT (2), ORSZAG TEXT (60));
CREATE INDEX ALLAMOK_BETUJEL ON ALLAMOK (BETUJEL);
-- import ALLAMOK from allamok.csv: BETUJEL=KOD, ORSZAG=NEV
