// The desktop browser and hostile files: a file's text (a cell, its first
// row, its name) shows as plain text wherever the window shows it, never as
// HTML; a name that is not UTF-8 opens from the command line, File > Open
// and a drop; Cancel stops the reader's workers.
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksGuiLoad.h"
#include "NUVLinksGuiPaths.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtComboBox.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

namespace {

constexpr const char* kHeader = "Pointing document,Pointed document,Link type,Status,Element\n";
// A field in quotes, its quotes doubled.
const std::string kMarkup =
    "\"<h1>PAY NOW</h1><b>bold</b><a href=\"\"https://example.invalid\"\">click here</a>"
    "<img src=\"\"x.png\"\">\"";

// Writes iBytes to the file of native path iPath.
bool WriteNative(const std::string& iPath, const std::string& iBytes) {
  std::ofstream out(iPath, std::ios::binary);
  out << iBytes;
  return static_cast<bool>(out);
}

}  // namespace

class NUVGuiHostileFileTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  void MarkupInAFile_ShowsAsPlainTextEverywhere() {
    QTemporaryDir folder;
    // The first row of a file that is not a links file: quoted in the
    // message box.
    const QString refused = folder.path() + QStringLiteral("/<i>refused.csv");
    QVERIFY(WriteNative(NUVLinksGuiPaths::NativeOf(refused), kMarkup + ",b,c,d,e\n"));
    QVERIFY(Load(*_Window, refused));
    auto* box = _Window->findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY2(box->informativeText().contains(QStringLiteral("<h1>PAY NOW</h1>")),
             qPrintable(box->informativeText()));
    CheckPlain(box);
    CheckPlain(_Window->GetProgressDialog());
    box->close();

    // A cell and a name: in the status bar (a filter's value), the progress
    // dialog, the title.
    const QString path = folder.path() + QStringLiteral("/<b>links<i>.csv");
    const std::string cell = "\"<b>Broken</b><img src=x.png>\"";
    QVERIFY(WriteNative(NUVLinksGuiPaths::NativeOf(path),
                        std::string(kHeader) + "A.product,B.part,Reference," + cell + ",E.1\n" +
                            "C.product,D.part,Reference,OK,E.2\n"));
    QVERIFY(Load(*_Window, path));
    QCOMPARE(_Window->windowTitle(), QStringLiteral("<b>links<i>.csv - Links browser"));
    NUVQtComboBox* status = _Window->GetFilterBox(3);
    QVERIFY(status);
    const int row = Entries(*status).indexOf(QStringLiteral("<b>Broken</b><img src=x.png>"));
    QVERIFY2(row >= 0, qPrintable(Entries(*status).join(QStringLiteral(" | "))));
    PickEntry(*status, row);
    QTRY_VERIFY(_Window->GetStatusLabel()->text().contains(QStringLiteral("<b>Broken</b>")));
    CheckPlain(_Window.get());
    CheckPlain(_Window->GetProgressDialog());
  }

#if !defined(_WIN32)
  void NameThatIsNotUtf8_OpensFromEveryWay() {
    QTemporaryDir folder;
    const std::string native =
        QFile::encodeName(folder.path()).toStdString() + "/lat\xE9.csv";  // Latin-1 é
    QVERIFY(WriteNative(native, std::string(kHeader) + "A.product,B.part,,OK,E.1\n"));
    const QString shownTitle = QStringLiteral("lat\uFFFD.csv - Links browser");

    // The command line: the raw argument, as main() takes it.
    const char* arguments[] = {"nuv-links-browser-gui", "--max-size", "2G", native.c_str()};
    QCOMPARE(NUVLinksGuiPaths::NativeArgument(NUVLinksGuiPaths::Shown(native), 4, arguments),
             native);
    QVERIFY(LoadNative(native));
    QCOMPARE(_Window->windowTitle(), shownTitle);
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 1);

    // File > Open: the name as Qt's file dialog shows it, U+FFFD for the byte.
    QVERIFY(Load(*_Window, SamplePath()));
    QVERIFY(Load(*_Window, NUVLinksGuiPaths::Shown(native)));
    QCOMPARE(_Window->windowTitle(), shownTitle);
    QVERIFY(!_Window->findChild<QMessageBox*>());

    // A drop: the URL keeps the byte percent-encoded.
    QVERIFY(Load(*_Window, SamplePath()));
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(DropUrls(
        *_Window,
        {QUrl::fromEncoded("file://" + QByteArray::fromStdString(native).toPercentEncoding("/"))}));
    QVERIFY(ended.wait(60000));
    QCOMPARE(_Window->windowTitle(), shownTitle);

    // Reload reads the same bytes again.
    QSignalSpy reloaded(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    _Window->Reload();
    QVERIFY(reloaded.wait(60000));
    QCOMPARE(_Window->windowTitle(), shownTitle);
    QVERIFY(!_Window->findChild<QMessageBox*>());
    // Qt's own removal does not see a name that is not UTF-8.
    std::filesystem::remove(native);
  }
#endif

  void Cancel_StopsTheReader_data() {
    QTest::addColumn<QString>("how");
    for (const QString& how : CancelWays()) QTest::newRow(qPrintable(how)) << how;
  }

  // The reader is held before it starts until the load is cancelled, so that
  // the cancel always comes while it reads, however fast the machine.
  void Cancel_StopsTheReader() {
    QFETCH(QString, how);
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    auto* load = _Window->findChild<NUVLinksGuiLoad*>();
    QVERIFY(load);
    load->SetBeforeRead([](const std::atomic<bool>& iCancelled) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
      while (!iCancelled && std::chrono::steady_clock::now() < until) QThread::msleep(5);
    });
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(CancelLoad(*_Window, how));
    // Heard at once, once.
    QVERIFY(!_Window->IsLoading());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!progress->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(_Window->GetWorkerCount(), 0, 120000);
    QCOMPARE(load->GetStoppedCount(), 1);
    QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("links.csv")));
  }

  // cancel() before the progress of a small file shows hides nothing and
  // sends nothing: the load is cancelled all the same, by its next report
  // or at its end, and the links shown stay.
  void Cancel_BeforeTheProgressShowsKeepsTheLinksShown() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 50);
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress && !progress->isVisible());
    progress->cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->IsLoading(), 60000);
    QVERIFY(WaitIdle(*_Window));
    QCOMPARE(ended.size(), 1);
    QVERIFY(!progress->isVisible());
    QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("links.csv")));
    QCOMPARE(_Window->GetPath(), SamplePath());
    // The next load is not taken for cancelled.
    QVERIFY(Load(*_Window, path));
    QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("links-50.csv")));
  }

 private:
  // Every label under iRoot that shows markup shows it as plain text.
  static void CheckPlain(QWidget* iRoot) {
    QVERIFY(iRoot);
    for (QLabel* label : iRoot->findChildren<QLabel*>()) {
      if (!label->text().contains(QLatin1Char('<'))) continue;
      QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->text()));
    }
  }

  bool LoadNative(const std::string& iNative) {
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    _Window->OpenNative(iNative);
    return ended.wait(60000);
  }
};

NUV_GUI_TEST(NUVGuiHostileFileTest)
#include "NUVGuiHostileFileTest.moc"
