// NUVLinksGuiText: the texts of the desktop window in the user's language,
// from the platform's message catalogs (catalog "NUVLinksBrowserGui"), the
// same files and the same choice of language (NUV_LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) as the combos' "All" row; numbers in the locale's form.
#pragma once

#include <QString>
#include <QStringList>

namespace NUVLinksGuiText {

// The text of iKey, its placeholders /p1 .. /pN replaced by iParams; the
// English iDefault when no catalog has the key. Each text is read from the
// catalogs once, on the GUI thread, never while the hand-over's worker holds
// the platform's objects (the English text is given then, for a text not
// read yet).
QString Get(const char* iKey, const char* iDefault, const QStringList& iParams = {});
// Reads the texts that show while the hand-over's worker holds the
// platform's objects (a load's progress, what runs), which are then not read
// from the catalogs: the window calls it before any work is handed over.
void ReadAhead();

// Qt's own texts (the buttons of standard dialogs, the file dialog, the
// context menu of a text field) in the same language, from Qt's translations
// (qtbase_LANGUAGE.qm, Debian's qt6-translations-l10n) when they are
// installed; false when there are none for the language.
bool InstallQtTranslations();
// A count as the locale writes it ("1,000,000" in English, "1 000 000" in
// French).
QString Number(long long iCount);

}  // namespace NUVLinksGuiText
