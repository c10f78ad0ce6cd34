-- Feteor.mdb: the TEÁOR 08 and 03 classifications, the 03 -> 08 conversion key
-- and the postal codes. Delivered filled, only read by the program.
--
-- Class names (four-character codes) longer than one form line carry the "_"
-- break mark. The generator checks that every one of them fits two lines; a
-- name that cannot gets a shortened wording in the *_rovid.csv files.
--
-- The lists are filled in the order the rows are read, without sorting: the
-- generator stores the places in the lists' Hungarian order, and gives each
-- TEÁOR row its place in the order of the names (SORREND), since the rows
-- themselves stay in the order of the codes for the lists that show codes first.

CREATE TABLE TEAOR (KOD TEXT (10), TEAOR TEXT (10), Magyarázat TEXT (255), IDE_TARTOZIK MEMO, NEM_TARTOZIK MEMO, JOGSZABALY MEMO, SORREND LONG);
CREATE INDEX TEAOR_KOD ON TEAOR (KOD);
CREATE INDEX TEAOR_TEAOR ON TEAOR (TEAOR);
-- import TEAOR from teaor08.csv with teaor08_rovid.csv by KOD: KOD=KOD, TEAOR=KOD, Magyarázat=MEGNEVEZES|breakmark(KOD), IDE_TARTOZIK=IDE_TARTOZIK, NEM_TARTOZIK=NEM_TARTOZIK
-- listorder TEAOR by Magyarázat into SORREND
-- The names in their order straight from the index, without the long texts of the rows.
CREATE INDEX TEAOR_SORREND ON TEAOR (SORREND, KOD, Magyarázat);

-- The everyday words clerks use for classes whose official texts say it
-- otherwise ("ügyvéd" for Jogi tevékenység, "óvoda" for Iskolai előkészítő
-- oktatás); the word index takes them as words of what belongs to the class.
CREATE TABLE TEAORKOZSZO (KOD TEXT (4), SZAVAK MEMO);
-- import TEAORKOZSZO from teaor08_kozszavak.csv: KOD=KOD, SZAVAK=SZAVAK

-- The TEÁOR 08 classes by the words of what they do, for the word search: one
-- row a class with the words of its name (NEV), of what belongs to it (IDE) and
-- of what other classes' "does not belong" texts send to it (NEM). The
-- generator fills it after the imports; TEAORSZOTAR lists the words it knows.
CREATE VIRTUAL TABLE TEAORSZAVAK USING fts5(KOD UNINDEXED, NEV, IDE, NEM, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3 4');
CREATE VIRTUAL TABLE TEAORSZOTAR USING fts5vocab(TEAORSZAVAK, row);
-- wordindex TEAORSZAVAK

CREATE TABLE OLDTEAOR (KOD TEXT (10), Magyarázat TEXT (255), IDE_TARTOZIK MEMO, NEM_TARTOZIK MEMO, SORREND LONG);
CREATE INDEX OLDTEAOR_KOD ON OLDTEAOR (KOD);
-- import OLDTEAOR from teaor03_nace11_en.csv with teaor03_rovid.csv by KOD: KOD=KOD, Magyarázat=MEGNEVEZES|breakmark(KOD)
-- listorder OLDTEAOR by Magyarázat into SORREND
CREATE INDEX OLDTEAOR_SORREND ON OLDTEAOR (SORREND, KOD, Magyarázat);

CREATE TABLE OLDNEW (REGI TEXT (4), UJ TEXT (4));
CREATE INDEX OLDNEW_REGI ON OLDNEW (REGI);
-- import OLDNEW from teaor03_08.csv: REGI=REGI, UJ=UJ

CREATE TABLE IRSZAM (IRSZ TEXT (4), HELYSEGEK TEXT (60));
CREATE INDEX IRSZAM_IRSZ ON IRSZAM (IRSZ);
-- import IRSZAM from irszam.csv: IRSZ=IRSZ, HELYSEGEK=HELYSEG
-- listorder IRSZAM by HELYSEGEK
