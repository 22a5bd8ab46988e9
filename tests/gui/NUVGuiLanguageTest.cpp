// The desktop browser in the user's language: run with LANG=fr_FR.UTF-8 or
// LANG=de_DE.UTF-8, the whole window speaks it: the combos' "All" entry, the
// menus, the titles, the status bar with its numbers, the panes, the Find
// field, the panes and the progress of a load, and Qt's own texts.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVLinksGuiText.h"
#include "NUVLinksGuiWindow.h"
#include "NUVMsgCatalog.h"
#include "NUVQtComboBox.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

// Checks one language in a run, the one that NUVMsgCatalog reports, against a table of expected
// texts. The translations are installed first, then a window is opened on a generated file and its
// texts are read back. It has no window from a base class, because the window must be made after
// the translations and be destroyed before the live objects are counted again.
class NUVGuiLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void WholeWindow_InTheUsersLanguage() {
    // The expected texts of one language. The char pointers hold UTF-8 and are decoded with
    // fromUtf8 where they are compared.
    struct Texts {
      const char* Language;
      const char* All;
      QStringList Menus;
      const char* Title;
      const char* Status;  // of 1,234 links
      const char* Details;
      const char* Find;
      const char* Reading;
      const char* QtCancel;  // Qt's own text of a standard button
      const char* Sorting;   // the front end's, from the catalogs
      const char* Link;      // the details pane's first words for row 1
      const char* Highlighted;
    };
    // The file has 1234 links so that the numbers show the grouping of thousands: a narrow
    // no-break space (U+202F) in French, a point in German.
    const Texts kTexts[] = {
        {"fr",
         "Tous",
         {"&Fichier", "É&dition", "&Affichage"},
         "links-1234.csv - Navigateur de liens",
         "1\u202F234 liens affichés sur 1\u202F234",
         "Détails",
         "Rec&hercher :",
         "Lecture de links-1234.csv…",
         "Annuler",
         "Tri",
         "Lien de la ligne 1 : ",
         "Mis en évidence dans l'éditeur : "},
        {"de",
         "Alle",
         {"&Datei", "&Bearbeiten", "&Ansicht"},
         "links-1234.csv - Verknüpfungsbrowser",
         "1.234 von 1.234 Verknüpfungen angezeigt",
         "Details",
         "&Suchen:",
         "links-1234.csv wird gelesen…",
         "Abbrechen",
         "Sortieren",
         "Verknüpfung in Zeile 1: ",
         "Im Editor hervorgehoben: "},
    };
    // A run in a language that is not in the table leaves the pointer null and fails just below
    // with that language's name, rather than passing without a check.
    const std::string language = NUVMsgCatalog::GetLanguage();
    const Texts* texts = nullptr;
    for (const Texts& candidate : kTexts) {
      if (language == candidate.Language) texts = &candidate;
    }
    QVERIFY2(texts, language.c_str());
    // Has to come before the window is made, since widgets take their texts when they are built.
    QVERIFY(NUVLinksGuiText::InstallQtTranslations());
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             QString::fromUtf8(texts->QtCancel));
    QCOMPARE(QCoreApplication::translate("NUVQtMultiListView", "Sorting"),
             QString::fromUtf8(texts->Sorting));
    // A text without a translation must come back unchanged, not empty.
    QCOMPARE(QCoreApplication::translate("NUVQtMultiListView", "Not in a catalog"),
             QStringLiteral("Not in a catalog"));
    // Counted before the block below and again after it. At the block's end the window goes first
    // and the folder after it, in reverse order of declaration.
    const long live = LiveObjects();
    {
      QTemporaryDir folder;
      const QString path = WriteLinks(folder.path(), 1234);
      auto window = OpenWindow(path);
      QVERIFY(window);
      // Entry 0 is the one that takes a filter away. No filter is set in a new window, so it is
      // also the current entry.
      for (int c : {0, 1, 3, 4}) {
        NUVQtComboBox& box = *window->GetFilterBox(c);
        QCOMPARE(box.itemText(0), QString::fromUtf8(texts->All));
        QCOMPARE(box.currentText(), QString::fromUtf8(texts->All));
      }
      QStringList menus;
      for (QAction* menu : window->menuBar()->actions()) menus << menu->text();
      QCOMPARE(menus, texts->Menus);
      // The translated entries keep a letter each for Alt, distinct in a menu.
      for (QAction* top : window->menuBar()->actions()) {
        // A new set for each menu, as the same letter may serve in two different menus.
        QSet<QChar> letters;
        for (QAction* entry : top->menu()->actions()) {
          if (entry->isSeparator()) continue;
          const qsizetype amp = entry->text().indexOf(QLatin1Char('&'));
          QVERIFY2(amp >= 0 && amp + 1 < entry->text().size(), qPrintable(entry->text()));
          // The letter is the character after the first ampersand, in lower case, so that "&S" and
          // "&s" count as a clash. The check above makes sure that there is such a character.
          const QChar letter = entry->text().at(amp + 1).toLower();
          QVERIFY2(!letters.contains(letter), qPrintable(entry->text()));
          letters.insert(letter);
        }
      }
      QCOMPARE(window->windowTitle(), QString::fromUtf8(texts->Title));
      QCOMPARE(window->GetStatusLabel()->text(), QString::fromUtf8(texts->Status));
      QCOMPARE(window->GetDetailsPane()->placeholderText(), QString::fromUtf8(texts->Details));
      // The label is found through its buddy, the search field, because its text is the very thing
      // to be checked.
      QLabel* find = nullptr;
      for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == window->GetSearchField()) find = label;
      }
      QVERIFY(find);
      QCOMPARE(find->text(), QString::fromUtf8(texts->Find));
      // Row 0 of the view is row 1 in the details pane, which counts from one.
      ClickRow(*window->GetListView(), 0);
      QCoreApplication::processEvents();
      QVERIFY2(window->GetDetailsPane()->toPlainText().startsWith(QString::fromUtf8(texts->Link)),
               qPrintable(window->GetDetailsPane()->toPlainText()));
      QVERIFY2(window->GetHighlightPane()->toPlainText().startsWith(
                   QString::fromUtf8(texts->Highlighted)),
               qPrintable(window->GetHighlightPane()->toPlainText()));
      QSignalSpy ended(window.get(), &NUVLinksGuiWindow::LoadEnded);
      window->Open(path);
      // Read straight after Open(), before the event loop runs, so the load cannot have ended and
      // changed the label. The wait that follows lets the load finish before the window is
      // destroyed.
      QCOMPARE(window->GetProgressDialog()->labelText(), QString::fromUtf8(texts->Reading));
      QVERIFY(ended.wait(60000));
    }
    // The window and its list are gone by now, so a higher count means that something still holds
    // a platform object.
    QCOMPARE(LiveObjects(), live);
  }
};

NUV_GUI_TEST(NUVGuiLanguageTest)
#include "NUVGuiLanguageTest.moc"
