-- A small register for comparing the Windows and the Linux export: one company
-- with accented letters and an ampersand in its name, one submission with a
-- main activity and three further ones stored out of their order. Written with
-- the sqlite3 shell into a copy of the delivered LAPOK.MDB (yes/no columns hold
-- -1 and 0, as the program stores them).
INSERT INTO CEGEK (CEGKOD, CEGNEV, CEGJEGYZEKSZAM, ADOSZAM, BIROSAGNEV, TOROLT, CNEV1, CNEV2, CNEV3)
VALUES (12, 'Példa & Társa Kft.', '01-09-123456', '24861359-2-42', '', 0,
        'Példa & Társa Őrző-védő Kft.', 'Ügyviteli és Szolgáltató', NULL);
INSERT INTO DOKUMENTUM (CEGKOD, DOKKOD, DOKNEV, DOKDATUM, ALAIRO, HELYSEG, TOROLT)
VALUES (12, 3, 'Változásbejegyzés', '2013.01.15', 'Dr. Kovács Éva', 'Győr', 0);
INSERT INTO VA8_9Data (LAPTETKOD, CEGKOD, DOKKOD, TETTIPKOD, BK9_01P1, BK9_01P2, BK9_01S01,
                       BK9_01S06, BK9_01S02, BK9_01S03, BK9_01S04, BK9_01S05, BK9_01T,
                       BK9_01S401, BK9_01S402, BK9_01S403, BK9_01S404, TOROLT)
VALUES (4, 12, 3, 9, 9, 30, '6209', '08', 'Egyéb információ-technológiai szolgáltatás', '', 0, 0, 0,
        '', '____.__.__', '____.__.__', '2013.02.03', 0),
       (3, 12, 3, 9, 9, 25, '6201', '08', 'Számítógépes programozás', '', -1, 0, 0,
        '', '____.__.__', '____.__.__', '2013.01.10', 0),
       (2, 12, 3, 9, 9, 20, '6203', '08', 'Számítógép-üzemeltetés', '', 0, 0, 0,
        '', '____.__.__', '____.__.__', '2013.02.02', 0),
       (1, 12, 3, 9, 9, 10, '6202', '08', 'Információ-technológiai szaktanácsadás', '', 0, 0, 0,
        '', '____.__.__', '____.__.__', '2013.02.01', 0);
