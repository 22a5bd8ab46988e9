// NUVLinksGuiExport: the links of the window as texts for other programs:
// the selected ones as tab-separated text for the clipboard, the shown ones
// as a links file that the browser reads back as the same links.
#pragma once

#include <QString>

#include "NUVListValNUVBaseUnknown_var.h"

class NUVFecMultiList;
class NUVLinksBrowserDialog;

namespace NUVLinksGuiExport {

// The lines of every row the list shows, in the order it shows them (each
// entry holds a reference). The list's selection is the same after.
NUVListValNUVBaseUnknown_var ShownLines(NUVFecMultiList& iList);

// A header line of the column titles, then a line per link, the texts
// separated by tabs; a tab or a line break inside a text becomes a space.
// Every entry of iLines is a NUVLinksLine or null (a link without texts).
QString TabSeparated(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines);

// The links file of iLines, as the browser reads one: the header row of the
// titles, then a row per link, in CSV (RFC 4180: a field with a comma, a
// quote, a line break or a blank at an end is quoted), UTF-8, LF.
QByteArray LinksFile(const NUVLinksBrowserDialog& iDialog,
                     const NUVListValNUVBaseUnknown_var& iLines);

// Writes iText to iPath whole or not at all (through a file beside it that
// replaces it at the end). False with a message naming the file otherwise.
bool Write(const QString& iPath, const QByteArray& iText, QString* oError);

}  // namespace NUVLinksGuiExport
