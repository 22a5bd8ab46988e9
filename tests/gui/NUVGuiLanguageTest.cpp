// The desktop browser in the user's language: run with LANG=fr_FR.UTF-8,
// the filter combos' first entry is the French "All".
#include <QTest>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtComboBox.h"

using namespace NUVGuiFixture;

class NUVGuiLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void French_ShowsTous() {
    const long live = LiveObjects();
    {
      auto window = OpenWindow(SamplePath());
      QVERIFY(window);
      for (int c : {0, 1, 3, 4}) {
        NUVQtComboBox& box = *window->GetFilterBox(c);
        QCOMPARE(box.itemText(0), QStringLiteral("Tous"));
        QCOMPARE(box.currentText(), QStringLiteral("Tous"));
      }
    }
    QCOMPARE(LiveObjects(), live);
  }
};

NUV_GUI_TEST(NUVGuiLanguageTest)
#include "NUVGuiLanguageTest.moc"
