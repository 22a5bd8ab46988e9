// Loading in the desktop browser: a bad file is refused with its place and
// the product shown stays; a large file loads behind a progress dialog that
// moves and can be cancelled.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

class NUVGuiLoadTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  void init() {
    NUVGuiWindowTest::init();
    QVERIFY(_Window);
    _SampleRows = _Window->GetListView()->model()->rowCount();
    _Title = _Window->windowTitle();
    QVERIFY(_Title.startsWith(QStringLiteral("links.csv")));
  }

  void BadFile_ShowsItsPlaceAndKeepsTheProduct_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("BadHeader") << "bad-header.csv"
                               << "bad-header\\.csv:1: the header row has 1 field";
    QTest::newRow("QuoteInside") << "quote-inside.csv"
                                 << "quote-inside\\.csv:\\d+:\\d+: ";
    QTest::newRow("NotUtf8") << "not-utf8.csv"
                             << "not-utf8\\.csv:\\d+:\\d+: not UTF-8";
    QTest::newRow("Missing") << "no-such-file.csv"
                             << "no-such-file\\.csv: cannot open the file";
  }

  void BadFile_ShowsItsPlaceAndKeepsTheProduct() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    QVERIFY(Load(*_Window, FixturePath(file.toUtf8().constData())));
    auto* box = _Window->findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY2(QRegularExpression(message).match(box->informativeText()).hasMatch(),
             qPrintable(box->informativeText()));
    box->close();
    QCOMPARE(_Window->GetListView()->model()->rowCount(), _SampleRows);
    QCOMPARE(_Window->windowTitle(), _Title);
    QCOMPARE(_Window->GetStatusLabel()->text(),
             QStringLiteral("%1 of %1 links shown").arg(_SampleRows));
  }

  void FileOverTheSetLimit_IsRefusedAndAHigherLimitReadsIt() {
    _Window->SetMaxFileBytes(100);
    QVERIFY(Load(*_Window, FixturePath("small.csv")));
    auto* box = _Window->findChild<QMessageBox*>();
    QVERIFY(box);
    QVERIFY2(box->informativeText().endsWith(
                 QStringLiteral("small.csv: cannot read the file: it is larger than 100 bytes")),
             qPrintable(box->informativeText()));
    box->close();
    QCOMPARE(_Window->windowTitle(), _Title);
    _Window->SetMaxFileBytes(std::uint64_t{1} << 20);
    QVERIFY(Load(*_Window, FixturePath("small.csv")));
    QVERIFY2(_Window->windowTitle().startsWith(QStringLiteral("small.csv")),
             qPrintable(_Window->windowTitle()));
  }

  void DroppedCsvFile_IsLoaded() {
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(DropUrls(*_Window, {QUrl::fromLocalFile(FixturePath("small.csv"))}));
    QVERIFY(ended.wait(30000));
    QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("small.csv")));
    QVERIFY(_Window->GetListView()->model()->rowCount() != _SampleRows);

    // A drag of text that names no file is not taken (a file is taken by
    // its content, whatever its name: see NUVGuiFeaturesTest).
    QMimeData text;
    text.setText(FixturePath("small.csv"));
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(_Window.get(), &refused);
    QVERIFY(!refused.isAccepted());
  }

  // The keys are read from the window's actions and triggered there: a
  // shortcut reaches an action only in the active window, which a test
  // cannot count on (a slow machine may still activate the progress dialog).
  void Shortcuts_F5ReloadsAndCtrlQQuits() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 30);
    QVERIFY(Load(*_Window, path));
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 30);
    QCOMPARE(WriteLinks(folder.path(), 30), path);  // the same name, written again
    {
      QFile file(path);
      QVERIFY(file.open(QIODevice::Append));
      file.write("Extra.product,Extra.part,Reference,OK,Face.x\n");
    }
    QAction* reload = ActionOf(QKeySequence(Qt::Key_F5));
    QAction* quit = ActionOf(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(reload && quit);
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    reload->trigger();
    QVERIFY(ended.wait(60000));
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 31);

    quit->trigger();
    QVERIFY(!_Window->isVisible());
  }

  void LargeFile_CancelledWhileItsLinksAreMadeKeepsTheProduct_data() {
    QTest::addColumn<QString>("how");
    for (const QString& how : CancelWays()) QTest::newRow(qPrintable(how)) << how;
  }

  void LargeFile_CancelledWhileItsLinksAreMadeKeepsTheProduct() {
    QFETCH(QString, how);
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress);
    // The read file's links are made on the hand-over's worker while this
    // thread handles its events: a cancel, in each of its ways, is heard
    // then. It comes as the step begins, however fast the build makes the
    // links.
    bool cancelled = false;
    connect(_Window.get(), &NUVLinksGuiWindow::LoadStep, this, [&](const QString& iStep) {
      if (cancelled || !iStep.startsWith(QStringLiteral("making the links"))) return;
      cancelled = CancelLoad(*_Window, how);
    });
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(ended.wait(120000));
    QVERIFY(cancelled);
    QVERIFY(!_Window->IsLoading());
    QCOMPARE(ended.size(), 1);
    QVERIFY(!progress->isVisible());
    QCOMPARE(_Window->GetListView()->model()->rowCount(), _SampleRows);
    QCOMPARE(_Window->windowTitle(), _Title);
  }

  void SmallFile_NeverShowsItsProgressLater() {
    QVERIFY(Load(*_Window, SamplePath()));
    QTest::qWait(600);  // longer than a small file waits to show its progress
    QVERIFY(!_Window->GetProgressDialog()->isVisible());
    QCOMPARE(_Window->GetListView()->model()->rowCount(), _SampleRows);
  }

  void LargeFile_ShowsItsProgressThenTheLinks() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    QVERIFY(!path.isEmpty());
    QList<int> values;
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QVERIFY(progress->labelText().contains(QStringLiteral("links-200000.csv")));
    auto* bar = progress->findChild<QProgressBar*>();
    QVERIFY(bar);
    connect(bar, &QProgressBar::valueChanged, this, [&values](int iValue) { values << iValue; });
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(ended.wait(120000));
    QVERIFY(std::any_of(values.begin(), values.end(), [](int v) { return v > 0 && v < 100; }));
    QVERIFY(!progress->isVisible());
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 200000);
    QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("links-200000.csv")));
  }

  void LargeFile_CancelledKeepsTheProduct() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress && progress->isVisible());
    QVERIFY(CancelLoad(*_Window));
    QVERIFY(!progress->isVisible());
    QVERIFY(!_Window->IsLoading());
    // The worker ends on its own; what it read is dropped.
    QTRY_COMPARE_WITH_TIMEOUT(_Window->GetWorkerCount(), 0, 120000);
    QCoreApplication::processEvents();
    QCOMPARE(_Window->GetListView()->model()->rowCount(), _SampleRows);
    QCOMPARE(_Window->windowTitle(), _Title);
  }

 private:
  // The window's action that a key sequence triggers; null when none.
  QAction* ActionOf(const QKeySequence& iKeys) const {
    for (QAction* action : _Window->findChildren<QAction*>()) {
      if (action->shortcuts().contains(iKeys)) return action;
    }
    return nullptr;
  }

  int _SampleRows = 0;
  QString _Title;
};

NUV_GUI_TEST(NUVGuiLoadTest)
#include "NUVGuiLoadTest.moc"
