#pragma once

class AppContext;
class Database;
class XmlDocument;
class XmlExportProgress;

// Appends the form information and every form field of submission dokkod to the
// document: the submission and company rows, then the item rows (live items of
// block type 9) read forward only in sequence order, itemsTotal of them. Keeps
// LastExported up to date as each part is written. Returns true when all
// fields were written; shows no message.
bool XmlFields(AppContext& context, Database& db, int dokkod, int itemsTotal, XmlDocument& document,
               XmlExportProgress* progress = nullptr);

// The number of item rows the document of submission dokkod is made from.
int XmlItemCount(Database& db, int dokkod);
