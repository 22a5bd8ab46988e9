// Reloading in the desktop browser keeps the view: the filters, the search,
// the order, the columns' widths and order, and the selected links where the
// file still has them; a file changed on disk is offered for reloading.
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

namespace {

const char kHeader[] = "Pointing document,Pointed document,Link type,Status,Element\n";

// Truncates, so a shorter text leaves nothing of the file it replaces, and reports a short write
// as a failure.
bool WriteFile(const QString& iPath, const QByteArray& iText) {
  QFile file(iPath);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(iText) == iText.size();
}

// Both ends are inclusive. A link's row follows from its number alone, so a file written again
// with a wider range keeps its old rows and adds new ones. Number 7 gives Assembly1.product (7 % 3
// = 1), Part7.part, Broken (odd) and Face.7.
QByteArray Links(int iFrom, int iTo) {
  QByteArray text = kHeader;
  for (int k = iFrom; k <= iTo; ++k) {
    text += "Assembly" + QByteArray::number(k % 3) + ".product,Part" + QByteArray::number(k) +
            ".part,Reference," + (k % 2 ? "Broken" : "OK") + ",Face." + QByteArray::number(k) +
            "\n";
  }
  return text;
}

// Names the selected links by their element, which stays the same when a reload moves a link to
// another row. Sorted, so that two selections compare whatever order the list gives its rows in.
QStringList SelectedElements(NUVLinksGuiWindow& iWindow) {
  const NUVFecMultiList& list = iWindow.GetDialog()->GetList();
  std::vector<int> rows(static_cast<std::size_t>(list.GetSelectCount()));
  if (!rows.empty()) list.GetSelect(rows.data(), static_cast<int>(rows.size()));
  QStringList elements;
  for (int row : rows) elements << Cell(*iWindow.GetListView()->model(), row, 4);
  elements.sort();
  return elements;
}

}  // namespace

class NUVGuiReloadTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  void Reload_KeepsFiltersSearchOrderColumnsAndSelection_data() {
    QTest::addColumn<bool>("onTheWorker");  // the list's refreshes, as for a long list
    QTest::addColumn<QString>("search");    // the selection comes back after it
    QTest::newRow("Here") << false << QStringLiteral("face.1");
    QTest::newRow("OnTheWorker") << true << QStringLiteral("face.1");
    QTest::newRow("HereWithoutSearch") << false << QString();
    QTest::newRow("OnTheWorkerWithoutSearch") << true << QString();
  }

  void Reload_KeepsFiltersSearchOrderColumnsAndSelection() {
    QFETCH(bool, onTheWorker);
    QFETCH(QString, search);
    // With a limit of 0 even these 40 links are refreshed as a long list is, on the worker.
    if (onTheWorker) _Window->SetOffThreadLinks(0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("links.csv"));
    QVERIFY(WriteFile(path, Links(1, 40)));
    QVERIFY(Load(*_Window, path));
    NUVLinksBrowserDialog* dialog = _Window->GetDialog();
    // The filter combos count columns from 1, the model from 0: combo 4 is the status, model
    // column 3. Broken and Assembly1.product leave the numbers 1, 7, 13, 19, 25, 31 and 37; the
    // search for face.1 then leaves 1, 13 and 19.
    QVERIFY(SUCCEEDED(dialog->PickFilterRow(4, dialog->FindChoice(4, "Broken"))));
    QVERIFY(SUCCEEDED(dialog->PickFilterRow(1, dialog->FindChoice(1, "Assembly1.product"))));
    QSignalSpy applied(_Window.get(), &NUVLinksGuiWindow::SearchApplied);
    if (!search.isEmpty()) {
      _Window->SetSearch(search);
      QVERIFY(applied.wait(30000));
    }
    QCoreApplication::processEvents();
    NUVQtMultiListView* view = _Window->GetListView();
    ClickHeader(*view, 4);
    // The first click must have taken effect before the second, which reverses the order that the
    // first one set.
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->GetHandOver()->IsBusy(), 30000);
    ClickHeader(*view, 4);  // descending by element
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->GetHandOver()->IsBusy(), 30000);
    QCoreApplication::processEvents();
    // The ordering column counts from 1 and is negative for a descending order: -5 is model column
    // 4, descending.
    QCOMPARE(dialog->GetOrderingColumn(), -5);
    view->header()->resizeSection(1, 141);
    // moveSection takes visual positions, so the logical column 4 is translated first.
    view->header()->moveSection(view->header()->visualIndex(4), 0);
    QVERIFY(view->model()->rowCount() >= 3);
    ClickRow(*view, 0);
    // Row 0 is the link that the file will lose and row 2 one that it keeps, so the selection must
    // come back in part.
    ClickRow(*view, 2, Qt::ControlModifier);
    const QStringList selected = SelectedElements(*_Window);
    QCOMPARE(selected.size(), 2);
    const QStringList shown = Column(*view->model(), 4);

    // The file changes: the link of the first selected row is gone, one is new.
    const QString gone = Cell(*view->model(), 0, 4);
    // The comma and the line end below make the whole field match: replacing Face.1 must not touch
    // Face.19. Number 41, the added link, is Broken but in Assembly2.product, so the filters hide
    // it.
    QByteArray text = Links(1, 41);
    text.replace(QByteArray(",") + gone.toUtf8() + "\n", ",Gone\n");
    QVERIFY(WriteFile(path, text));
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    // Forgets the first search, so that what the spy holds from here on comes from the reload. The
    // signal may come before the load's end, and wait() hears only later ones, hence the test for
    // an empty spy below.
    applied.clear();
    _Window->GetAction(QStringLiteral("reload"))->trigger();
    QVERIFY(ended.wait(30000));
    // The view comes back once the search is applied again.
    if (!search.isEmpty() && applied.isEmpty()) QVERIFY(applied.wait(30000));
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->GetHandOver()->IsBusy(), 30000);
    QCoreApplication::processEvents();

    dialog = _Window->GetDialog();
    view = _Window->GetListView();
    QCOMPARE(dialog->GetCombo(4).GetSelectedFilter(), NUVUnicodeString("Broken"));
    QCOMPARE(dialog->GetCombo(1).GetSelectedFilter(), NUVUnicodeString("Assembly1.product"));
    QCOMPARE(_Window->GetSearchField()->text(), search);
    QCOMPARE(dialog->GetOrderingColumn(), -5);
    QCOMPARE(view->header()->sortIndicatorSection(), 4);
    QCOMPARE(view->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(view->header()->sectionSize(1), 141);
    QCOMPARE(view->header()->visualIndex(4), 0);
    // The remaining rows must keep their order, not just their number. With the search, the
    // changed link no longer matches face.1 and simply drops out.
    QStringList expected = shown;
    expected.removeAll(gone);
    // Without the search, the changed link shows too (first, descending).
    if (search.isEmpty()) expected.prepend(QStringLiteral("Gone"));
    QCOMPARE(Column(*view->model(), 4), expected);
    QStringList kept = selected;
    kept.removeAll(gone);
    QCOMPARE(SelectedElements(*_Window), kept);
    QVERIFY(_Window->GetStatusLabel()->text().contains(QStringLiteral("1 selected")));
  }

  void Reload_DropsAFilterWhoseValueIsGone() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("links.csv"));
    QVERIFY(WriteFile(path, Links(1, 10)));
    QVERIFY(Load(*_Window, path));
    NUVLinksBrowserDialog* dialog = _Window->GetDialog();
    // Only number 7 has this element, and the range 1 to 6 written below leaves it out. A filter
    // kept on it would show no row instead of six.
    QVERIFY(SUCCEEDED(dialog->PickFilterRow(5, dialog->FindChoice(5, "Face.7"))));
    QCoreApplication::processEvents();
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 1);
    QVERIFY(WriteFile(path, Links(1, 6)));
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    _Window->Reload();
    QVERIFY(ended.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 6);
    QVERIFY(_Window->GetDialog()->GetCombo(5).GetSelectedFilter().IsNull());
  }

  void ChangedOnDisk_ABarOffersToReload() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("links.csv"));
    QVERIFY(WriteFile(path, Links(1, 5)));
    QVERIFY(Load(*_Window, path));
    QWidget* bar = _Window->GetReloadBar();
    QVERIFY(bar && !bar->isVisible());
    QVERIFY(WriteFile(path, Links(1, 8)));
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 30000);
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 5);  // nothing reloads by itself
    auto* reload = bar->findChild<QPushButton*>(QStringLiteral("reloadButton"));
    QVERIFY(reload);
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QTest::mouseClick(reload, Qt::LeftButton);
    QVERIFY(ended.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 8);
    QVERIFY(!bar->isVisible());
    // A file replaced by another, as an editor saves, is still watched.
    const QString other = folder.filePath(QStringLiteral("other.csv"));
    QVERIFY(WriteFile(other, Links(1, 9)));
    // QFile::rename does not overwrite, so the old file has to go first.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(other, path));
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), 30000);
  }
};

NUV_GUI_TEST(NUVGuiReloadTest)
#include "NUVGuiReloadTest.moc"
