-- KMT.mdb: the entry code of this program copy's last run; 0 before the first.

CREATE TABLE BELEP (BELEPKOD SHORT);
INSERT INTO BELEP (BELEPKOD) VALUES (0);
