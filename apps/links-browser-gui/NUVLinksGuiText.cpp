// The window's texts: catalog lookups and numbers.
#include "NUVLinksGuiText.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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

bool InstallQtTranslations() {
  const QString language = QString::fromStdString(NUVMsgCatalog::GetLanguage());
  if (language == QStringLiteral("en")) return true;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_") + language,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

QString Number(long long iCount) {
  return QLocale().toString(iCount);
}

}  // namespace NUVLinksGuiText
