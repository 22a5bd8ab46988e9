// NUVLinksGuiPaths: file names between Qt and the system. A QString holds
// Unicode, a file name on POSIX systems holds bytes: a name that is not
// UTF-8 ("lat\xE9.csv", written in Latin-1) has no QString that gives its
// bytes back. The desktop browser keeps a file's name as the system's bytes
// (a "native" path) from wherever it comes (the command line, File > Open,
// a drop), and makes a QString of it only to show it.
#pragma once

#include <QString>
#include <QUrl>
#include <string>

namespace NUVLinksGuiPaths {

// The system's bytes for iPath (QFile::encodeName). A name that Qt shows
// with U+FFFD in place of bytes that are not UTF-8, as its file dialog does,
// is found again among the entries of its folder: the one entry whose name
// shows as iPath's.
std::string NativeOf(const QString& iPath);
// The system's bytes of a local file's URL, taken from its percent-encoded
// form, which keeps every byte; empty for a URL that is not a local file.
std::string NativeOf(const QUrl& iUrl);
// How a native path is shown (QFile::decodeName: U+FFFD for stray bytes).
QString Shown(const std::string& iNative);
// The argument of the command line (iArguments, from the second) that Qt
// decoded as iDecoded, as the system gave it; iDecoded's own bytes when none
// is.
std::string NativeArgument(const QString& iDecoded, int iCount, const char* const* iArguments);

}  // namespace NUVLinksGuiPaths
