#pragma once

class AppContext;
class Recordset;
class XmlDocument;
class XmlExportProgress;

// Appends the form information and every form field of submission dokkod to the
// document, from the item rows XmlExport read (live items of block type 9 in
// sequence order) and from the submission and company rows it reads itself on
// its own connection. Keeps LastExported up to date as each part is written.
// Returns true when all fields were written; shows no message.
bool XmlFields(AppContext& context, Recordset& items, int dokkod, XmlDocument& document,
               XmlExportProgress* progress = nullptr);
