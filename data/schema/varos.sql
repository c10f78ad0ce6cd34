-- Varos.mdb: street lists of the cities that have more than one postal code.
-- Shipped with the program for the wider form family; no window reads them,
-- so they are delivered empty.

CREATE TABLE Budapest (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
CREATE TABLE Debrecen (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
CREATE TABLE Gyor (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
CREATE TABLE Miskolc (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
CREATE TABLE Pecs (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
CREATE TABLE Szeged (IRSZ TEXT (4), UTCA TEXT (60), JELLEG TEXT (30), KERULET TEXT (10));
