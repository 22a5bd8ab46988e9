// The window's texts: catalog lookups and numbers.
#include "NUVLinksGuiText.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "NUVMsgCatalog.h"
#include "NUVQtHandOver.h"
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

namespace {

// The texts read so far, by key (the GUI thread's own copy). The platform's
// catalogs belong to whichever thread holds the platform's objects: while
// the hand-over's worker does, a text not read yet is not read then.
QHash<QByteArray, QString>& Texts() {
  static QHash<QByteArray, QString> texts;
  return texts;
}

QString Template(const char* iKey, const char* iDefault) {
  QHash<QByteArray, QString>& texts = Texts();
  const QByteArray key(iKey);
  auto found = texts.constFind(key);
  if (found != texts.constEnd()) return *found;
  if (NUVQtHandOver::Instance()->IsBusy()) return QString::fromUtf8(iDefault);
  QString text = NUVQtToQString(NUVMsgCatalog::BuildMessage("NUVLinksBrowserGui", iKey, nullptr, 0,
                                                            NUVUnicodeString(iDefault)));
  texts.insert(key, text);
  return text;
}

// /p1 .. /pN replaced by the parameters, as the platform's catalogs do: a
// placeholder is "/p" and every digit after it; one out of range stays.
QString Substitute(const QString& iText, const QStringList& iParams) {
  if (iParams.isEmpty()) return iText;
  QString result;
  const qsizetype length = iText.size();
  for (qsizetype i = 0; i < length;) {
    if (iText[i] == QLatin1Char('/') && i + 2 < length && iText[i + 1] == QLatin1Char('p') &&
        iText[i + 2].isDigit() && iText[i + 2].unicode() < 128) {
      qsizetype end = i + 2;
      long long number = 0;
      while (end < length && iText[end].unicode() >= '0' && iText[end].unicode() <= '9') {
        if (number <= iParams.size()) number = number * 10 + (iText[end].unicode() - '0');
        ++end;
      }
      if (number >= 1 && number <= iParams.size()) {
        result += iParams[static_cast<qsizetype>(number - 1)];
      } else {
        result += iText.mid(i, end - i);
      }
      i = end;
      continue;
    }
    result += iText[i++];
  }
  return result;
}

}  // namespace

QString Get(const char* iKey, const char* iDefault, const QStringList& iParams) {
  return Substitute(Template(iKey, iDefault), iParams);
}

void ReadAhead() {
  // The texts that show while the worker holds the objects: the progress of
  // a load, what runs, the front end's busy texts.
  static const char* const kKeys[] = {
      "Progress.Reading",
      "Progress.Checking",
      "Progress.Making",
      "Progress.Filling",
      "Progress.Sorting",
      "Progress.Other",
      "Progress.Title",
      "Progress.Cancel",
      "Busy.Making",
      "Busy.Releasing",
      "Busy.Restoring",
      "Busy.Searching",
      "Busy.Clearing",
      "Busy.Selecting",
      "Busy.Keeping",
      "Qt.NUVQtMultiListView.Sorting",
      "Qt.NUVQtComboBox.Filtering",
  };
  for (const char* key : kKeys) {
    if (Texts().contains(key) || NUVQtHandOver::Instance()->IsBusy()) continue;
    const NUVUnicodeString text =
        NUVMsgCatalog::BuildMessage("NUVLinksBrowserGui", key, nullptr, 0, NUVUnicodeString());
    if (!text.IsNull()) Texts().insert(key, NUVQtToQString(text));
  }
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
