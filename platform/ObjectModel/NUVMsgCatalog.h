// NUVMsgCatalog: the platform's message catalogs, the localised texts of the
// user interface, read from text files in the resource folder.
//
// Where a catalog lives:
//   <root>/msgcatalog/<language>/<CatalogName>.nuvmsg
// <root> is, first found: the folder given to SetResourcePath, the
// environment variable NUV_RESOURCE_PATH, the catalogs' folder found from the
// platform library's own file (whose folder the system tells: dladdr,
// GetModuleFileName) with its symbolic links resolved (a library found
// through a link to its folder, as /lib on a merged-/usr system, finds its
// catalogs as well): that of an installed tree (lib/../share/nuvfmulinks;
// on Windows bin/../share/nuvfmulinks) when it holds a msgcatalog folder,
// else that of the build tree (bin/../resources). An installed tree thus
// finds its catalogs wherever it is installed or moved to.
// <language> is the primary language of, first found: the text given to
// SetLanguage, NUV_LANGUAGE, LC_ALL, LC_MESSAGES, LANG ("fr_FR.UTF-8" gives
// "fr", "de-AT" gives "de"); "C", "POSIX", an unset setting or anything but 2
// to 8 ASCII letters gives "en". Empty settings count as unset.
//
// Format of a catalog file (UTF-8, an optional byte-order mark, lines ending
// in LF, CR LF or a CR alone):
//   // A comment: a line whose first non-blank characters are // or #.
//   NUVFecCombo.Filter.All = "All";   // a comment may follow an entry
// One entry a line: a key of ASCII letters, digits, '_', '.' and '-', then
// '=', then the text between double quotes, then ';'. Blanks (spaces, tabs)
// may stand between the parts. Inside the quotes \" is a quote, \\ a
// backslash, \n a line break and \t a tab; any other backslash makes the line
// malformed. Bytes that are not valid UTF-8 become U+FFFD, as in every text of
// the platform. A line that does not follow this form (no quotes, an
// unterminated quote, a missing ';', text after the ';', an unknown escape,
// more than 64 KiB) is skipped: the other lines load all the same. When a key
// is given twice, the later line wins.
//
// Parameters: "/p1" .. "/pN" in a text stand for the parameters 1 to N. A
// placeholder is "/p" and every digit that follows it; one whose number is not
// between 1 and the parameter count stays as it is. Parameter texts are put in
// as they are, never scanned for placeholders themselves.
//
// A catalog file is read only when it is a regular file of at most
// kMaxFileBytes (16 MiB); a device, a FIFO or a larger file in its place
// counts as a missing catalog, and opening it never waits. A file that
// another program changes while it is read (cut, grown, rewritten) counts as
// missing for that lookup, and is not remembered: the next lookup reads it
// again.
//
// Each catalog file is read once, at its first use, and kept (a missing one is
// remembered as missing, so a lookup never touches the disk twice); the cache
// is keyed by the file's full path, so changing the root or the language reads
// the catalogs of the new setting. ClearCache makes the files be read again. Like every object of
// the model, the catalogs belong to the thread that runs the host's dialogs.
#pragma once

#include <string>

#include "NUVPlatformExport.h"
#include "NUVUnicodeString.h"

class NUVPLATFORM_API NUVMsgCatalog {
 public:
  // The largest catalog file that is read: 16 MiB (defined in the library,
  // see NUVRegularFile::kChangedReason).
  static const unsigned long long kMaxFileBytes;

  // The text of iKey in the catalog iCatalogName, with its placeholders
  // replaced by iParams (iParamCount texts; iParams may be null when the count
  // is 0). Looked up in the user's language, then in English; when neither
  // has the key (a missing or unreadable catalog, a missing key, a malformed
  // line) the result is iDefaultText, its placeholders replaced the same way.
  // A catalog name that could lead out of its folder (empty, with a path
  // separator, starting with '.', with "..", or with a character other than
  // ASCII letters, digits, '_', '.' and '-') is not looked up at all: the
  // default text is the result. iCatalogName, iKey and iParams are borrowed.
  static NUVUnicodeString BuildMessage(const char* iCatalogName, const char* iKey,
                                       const NUVUnicodeString* iParams, int iParamCount,
                                       const NUVUnicodeString& iDefaultText);

  // --- settings, for hosts and tests; they win over the environment ---

  // The resource root (the folder that holds msgcatalog/). Null or empty:
  // back to the environment and the compiled-in default.
  static void SetResourcePath(const char* iRoot);
  // The user's language, in any form listed above ("de", "fr_FR.UTF-8").
  // Null or empty: back to the environment.
  static void SetLanguage(const char* iLanguage);
  // The root and the language that a lookup uses now.
  static std::string GetResourcePath();
  static std::string GetLanguage();
  // Forgets every catalog read so far: the next lookups read the files again.
  static void ClearCache();
};
