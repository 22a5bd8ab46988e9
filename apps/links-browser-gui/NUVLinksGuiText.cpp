// The window's texts: catalog lookups and numbers.
#include "NUVLinksGuiText.h"

#include <QLocale>
#include <vector>

#include "NUVMsgCatalog.h"
#include "NUVQtText.h"

namespace NUVLinksGuiText {

QString Get(const char* iKey, const char* iDefault, const QStringList& iParams) {
  std::vector<NUVUnicodeString> params;
  params.reserve(static_cast<std::size_t>(iParams.size()));
  for (const QString& param : iParams) params.push_back(NUVQtFromQString(param));
  const NUVUnicodeString text = NUVMsgCatalog::BuildMessage(
      "NUVLinksBrowserGui", iKey, params.empty() ? nullptr : params.data(),
      static_cast<int>(params.size()), NUVUnicodeString(iDefault));
  return NUVQtToQString(text);
}

QString Number(long long iCount) {
  return QLocale().toString(iCount);
}

}  // namespace NUVLinksGuiText
