// File names kept as the system's bytes.
#include "NUVLinksGuiPaths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace NUVLinksGuiPaths {

// Converts between the text Qt shows and the bytes that name a file. Shown can lose bytes, so
// nothing here reverses it: the QString lookup and NativeArgument run it over candidates, folder
// entries or arguments, and compare the results with the text they were given.
std::string NativeOf(const QString& iPath) {
  std::string native = QFile::encodeName(iPath).toStdString();
  std::error_code code;
  if (iPath.isEmpty() || std::filesystem::exists(native, code)) return native;
  // Not there by that name: maybe a name that the QString could not hold.
  const QFileInfo info(iPath);
  const std::filesystem::path folder(QFile::encodeName(info.path()).toStdString());
  const QString name = info.fileName();
  std::string found;
  int matches = 0;
  for (std::filesystem::directory_iterator entry(folder, code), end; !code && entry != end;
       entry.increment(code)) {
    const std::string entryName = entry->path().filename().string();
    if (Shown(entryName) == name) {
      found = (folder / entryName).string();
      ++matches;
    }
  }
  // "lat\xE9.csv" and "lat\xE8.csv" show alike: with both in the folder matches is 2, and the
  // plain encoding is returned rather than a guess. An unreadable folder gives 0 and ends the same
  // way.
  return matches == 1 ? found : native;
}

std::string NativeOf(const QUrl& iUrl) {
  if (!iUrl.isLocalFile()) return std::string();
  // The fully encoded path is ASCII, so toLatin1 loses nothing, and %E9 becomes the byte E9
  // without passing through Unicode.
  const QByteArray encoded = iUrl.path(QUrl::FullyEncoded).toLatin1();
  return QByteArray::fromPercentEncoding(encoded).toStdString();
}

QString Shown(const std::string& iNative) {
  return QFile::decodeName(QByteArray::fromStdString(iNative));
}

std::string NativeArgument(const QString& iDecoded, int iCount, const char* const* iArguments) {
  for (int i = 1; i < iCount; ++i) {
    if (Shown(iArguments[i]) == iDecoded) return iArguments[i];
  }
  return QFile::encodeName(iDecoded).toStdString();
}

}  // namespace NUVLinksGuiPaths
