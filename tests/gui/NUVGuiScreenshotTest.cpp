// The desktop browser in a real window on an X server (run under xvfb-run,
// with a window manager or without): the window on the sample with a filter,
// a search and a selection, grabbed from the screen with its frame into a PNG
// file, which must show more than a blank window.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

class NUVGuiScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void Window_OnTheSample_IsDrawn() {
    const QString path = qEnvironmentVariable("NUV_GUI_SCREENSHOT");
    QVERIFY2(!path.isEmpty(), "NUV_GUI_SCREENSHOT names the PNG file to write");
    const long live = LiveObjects();
    {
      auto window = OpenWindow(SamplePath());
      QVERIFY(window);
      window->resize(980, 600);
      // A filter, a search and a selection, as a person leaves them.
      NUVLinksBrowserDialog& dialog = *window->GetDialog();
      QVERIFY(SUCCEEDED(dialog.PickFilterRow(1, dialog.FindChoice(1, "Engine.product"))));
      QSignalSpy applied(window.get(), &NUVLinksGuiWindow::SearchApplied);
      window->SetSearch(QStringLiteral("part"));
      if (applied.isEmpty()) QVERIFY(applied.wait(30000));
      QCoreApplication::processEvents();
      NUVQtMultiListView& view = *window->GetListView();
      QVERIFY(view.model()->rowCount() >= 3);
      ClickRow(view, 1);
      ClickRow(view, 2, Qt::ShiftModifier);
      QTest::qWait(300);  // the server (and a window manager, if any) maps and paints it
      // The frame that a window manager draws around the window, if any.
      QScreen* screen = window->windowHandle()->screen();
      const QRect frame = window->frameGeometry();
      const QImage shot =
          screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
      QVERIFY(!shot.isNull());
      QVERIFY(shot.save(path, "PNG"));
      // Blank would be one colour, or the few of an empty frame.
      QSet<QRgb> colours;
      int dark = 0;
      for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
          const QRgb pixel = shot.pixel(x, y);
          colours.insert(pixel);
          if (qGray(pixel) < 80) ++dark;
        }
      }
      QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
      QVERIFY2(dark > 500, qPrintable(QString::number(dark)));  // the texts
    }
    QCOMPARE(LiveObjects(), live);
  }
};

NUV_GUI_TEST(NUVGuiScreenshotTest)
#include "NUVGuiScreenshotTest.moc"
