// The desktop browser in a real window on an X server (run under xvfb-run):
// the window on the sample, grabbed from the screen into a PNG file, which
// must show more than a blank window.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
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
      window->resize(980, 560);
      window->GetListView()->selectionModel()->select(
          window->GetListView()->model()->index(1, 0),
          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      QTest::qWait(300);  // the window manager-less server maps and paints it
      QScreen* screen = window->windowHandle()->screen();
      const QImage shot = screen->grabWindow(window->winId()).toImage();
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
