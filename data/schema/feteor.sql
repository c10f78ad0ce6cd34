-- Feteor.mdb: the TEÁOR 25, 08 and 03 classifications, the 03 -> 08 and
-- 08 -> 25 conversion keys and the postal codes. Delivered filled, only read by
-- the program.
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
-- row a class with the words of its name (NEV), of what belongs to it (IDE),
-- of what other classes' "does not belong" texts send to it (NEM) and the
-- everyday words of TEAORKOZSZO (KOZ). The generator fills it after the
-- imports; TEAORSZOTAR lists the words it knows.
CREATE VIRTUAL TABLE TEAORSZAVAK USING fts5(KOD UNINDEXED, NEV, IDE, NEM, KOZ, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3 4');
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

-- TEÁOR 25, in force since 2025, at every level. The classes carry KSH's
-- names; of the sections, divisions and groups only some official names were
-- found, and the others are named by the rules of the levelnames directive.
-- HIVATALOS says whether a name is KSH's: the others give way to KSH's names
-- as soon as they are found (teaor25_levels.csv). The contents of the classes
-- ("what belongs here") were not found; the columns wait for them.
CREATE TABLE TEAOR25 (KOD TEXT (10), Magyarázat TEXT (255), HIVATALOS BIT DEFAULT TRUE, IDE_TARTOZIK MEMO, NEM_TARTOZIK MEMO, SORREND LONG);
CREATE INDEX TEAOR25_KOD ON TEAOR25 (KOD);
-- import TEAOR25 from teaor25.csv with teaor25_rovid.csv by KOD: KOD=KOD, Magyarázat=MEGNEVEZES|breakmark(KOD)
-- levelnames TEAOR25 by nace21_en.csv: classes teaor25.csv, official teaor25_levels.csv, earlier teaor08.csv where nace2_en.csv agrees, own teaor25_sajat.csv
-- listorder TEAOR25 by Magyarázat into SORREND
CREATE INDEX TEAOR25_SORREND ON TEAOR25 (SORREND, KOD, Magyarázat);

-- KSH's key from TEÁOR 08 to TEÁOR 25, class to class. A class with one row
-- converts by itself; where a class split, the key cannot tell which of its
-- new classes a company does: only the company can.
CREATE TABLE TEAOR0825 (REGI TEXT (4), UJ TEXT (4));
CREATE INDEX TEAOR0825_REGI ON TEAOR0825 (REGI);
CREATE INDEX TEAOR0825_UJ ON TEAOR0825 (UJ);
-- import TEAOR0825 from teaor08_25.csv: REGI=REGI, UJ=UJ

-- The TEÁOR 25 classes by the words of what they do, for the word search:
-- their names, and what TEÁOR 08 says of the classes that convert to them
-- (see reference/TeaorWordIndex.h); the same columns as TEAORSZAVAK.
CREATE VIRTUAL TABLE TEAOR25SZAVAK USING fts5(KOD UNINDEXED, NEV, IDE, NEM, KOZ, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3 4');
CREATE VIRTUAL TABLE TEAOR25SZOTAR USING fts5vocab(TEAOR25SZAVAK, row);
-- wordindex TEAOR25SZAVAK

CREATE TABLE IRSZAM (IRSZ TEXT (4), HELYSEGEK TEXT (60));
CREATE INDEX IRSZAM_IRSZ ON IRSZAM (IRSZ);
-- import IRSZAM from irszam.csv: IRSZ=IRSZ, HELYSEGEK=HELYSEG
-- listorder IRSZAM by HELYSEGEK
