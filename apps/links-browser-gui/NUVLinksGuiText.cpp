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

namespace {

// Qt's tr() texts of the toolkit's desktop front end from the same
// catalogs: the key of tr("Sorting") in class NUVQtMultiListView is
// "Qt.NUVQtMultiListView.Sorting", each character that a key cannot hold
// made '_'. Without the key the text is left to the other translators.
class CatalogTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* iContext, const char* iSource, const char* iDisambiguation,
                    int iCount) const override {
    Q_UNUSED(iDisambiguation);
    Q_UNUSED(iCount);
    if (!iContext || !iSource) return QString();
    QByteArray key = QByteArray("Qt.") + iContext + '.' + iSource;
    for (char& c : key) {
      const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
      if (!kept) c = '_';
    }
    return Get(key.constData(), "");
  }
};

}  // namespace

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
  // Installed first, asked last: the front end's own texts come from the
  // catalogs; Qt's, from Qt's translations.
  QCoreApplication::installTranslator(new CatalogTranslator(QCoreApplication::instance()));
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
