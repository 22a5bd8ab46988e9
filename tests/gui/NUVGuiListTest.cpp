// The list of the desktop browser driven with the mouse and the keyboard:
// header clicks sort and reverse, the indicator follows, selections reach
// the module, an empty column is hidden.
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>

#include "NUVFecMultiList.h"
#include "NUVFecMultiListLine.h"
#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtComboBox.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

using namespace NUVGuiFixture;

namespace {

// The texts of a selected line, as the list shows them.
QStringList TextsOf(NUVFecMultiListLine& iLine, int iColumns) {
  QStringList texts;
  // The line counts its columns from 1 and the model from 0: column 1 lands at place 0 of the
  // result, which then lines up with RowTexts().
  for (int c = 1; c <= iColumns; ++c) {
    const NUVUnicodeString text = iLine.GetColumnText(c);
    // A null text is given as "-", to compare equal with the cell that the view shows for it.
    texts << (text.IsNull() ? QStringLiteral("-") : NUVQtToQString(text));
  }
  return texts;
}

// The view's side of the comparison with TextsOf(); hidden columns are included on both sides.
QStringList RowTexts(const QAbstractItemModel& iModel, int iRow) {
  QStringList texts;
  for (int c = 0; c < iModel.columnCount(); ++c) texts << Cell(iModel, iRow, c);
  return texts;
}

}  // namespace

// Drives the window's list from both ends: the mouse and keyboard on the view, and calls on the
// dialog's NUVFecMultiList. What one side does is read back on the other. Rows and columns of the
// view count from 0, while the columns of a line and the collection of selected lines count from
// 1. Status is column 3 of the view.
class NUVGuiListTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  // Columns that sort by their text. Status is ranked and has its own test, and the link type is
  // hidden in the sample.
  void HeaderClick_SortsThenASecondClickReverses_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("PointingDocument") << 0;
    QTest::newRow("PointedDocument") << 1;
    QTest::newRow("Element") << 4;
  }

  void HeaderClick_SortsThenASecondClickReverses() {
    QFETCH(int, column);
    NUVQtMultiListView& view = *_Window->GetListView();
    const QAbstractItemModel& model = *view.model();
    // Taken before the click, so that the expected order comes from the data and not from the
    // list's own sorting.
    QStringList before = Column(model, column);

    ClickHeader(view, column);
    QStringList ascending = Column(model, column);
    QStringList expected = before;
    // Sorts by QString's own comparison, which is case-sensitive and ignores the locale. Just this
    // column is compared, so the order of rows with equal texts is left open.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ascending, expected);
    QCOMPARE(view.header()->sortIndicatorSection(), column);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::AscendingOrder);

    ClickHeader(view, column);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(Column(model, column), expected);
    QCOMPARE(view.header()->sortIndicatorSection(), column);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);
  }

  void HeaderClick_OnTheRankedStatusReversesTheRanking() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const QAbstractItemModel& model = *view.model();
    // The dialog opens sorted by status, the links that need attention first.
    QCOMPARE(view.header()->sortIndicatorSection(), 3);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(Cell(model, 0, 3), QStringLiteral("Broken"));
    QCOMPARE(Cell(model, model.rowCount() - 1, 3), QStringLiteral("OK"));

    // Status is already the sorted column, so the first click reverses it instead of sorting
    // upwards. "OK" at the far end shows a ranking: by text, "Out of date" would come after it.
    ClickHeader(view, 3);
    QCOMPARE(view.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(Cell(model, 0, 3), QStringLiteral("OK"));
    QCOMPARE(Cell(model, model.rowCount() - 1, 3), QStringLiteral("Broken"));
  }

  void Selection_WithMouseAndKeyboard_ReachesGetSelectedLines() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const QAbstractItemModel& model = *view.model();
    NUVFecMultiList& list = _Window->GetDialog()->GetList();

    // The selection grows step by step: row 2, then Shift and a click give 2 to 4, Shift and Down
    // add 5, and Control and a click add 9 without dropping the others.
    ClickRow(view, 2);
    ClickRow(view, 4, Qt::ShiftModifier);
    QTest::keyClick(view.viewport(), Qt::Key_Down, Qt::ShiftModifier);
    // keyClick, unlike ClickRow(), does not run the queued events itself.
    QCoreApplication::processEvents();
    ClickRow(view, 9, Qt::ControlModifier);

    const QList<int> rows{2, 3, 4, 5, 9};
    QCOMPARE(view.selectionModel()->selectedRows().size(), rows.size());
    NUVListValNUVBaseUnknown_var lines = list.GetSelectedLines();
    QCOMPARE(lines.Size(), static_cast<int>(rows.size()));
    // The lines have to come in the order of the view's rows, whatever the order of the clicks:
    // line k + 1 is compared with rows[k], so the fifth line must be row 9.
    for (int k = 0; k < rows.size(); ++k) {
      auto* line = static_cast<NUVFecMultiListLine*>(lines[k + 1].Get());
      QVERIFY(line);
      QCOMPARE(TextsOf(*line, model.columnCount()), RowTexts(model, rows[k]));
    }
    // The details pane tells of the first selected link.
    QVERIFY(_Window->GetDetailsPane()->toPlainText().startsWith(QStringLiteral("Link in row 3:")));
  }

  // Every row selected by the keyboard reaches the list; the header keeps
  // a selection of its own, empty, so that its paints read no row.
  void SelectAll_ReachesTheListAndLeavesTheHeaderUnselected() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const QAbstractItemModel& model = *view.model();
    NUVFecMultiList& list = _Window->GetDialog()->GetList();
    // Gives the view a current row first, as a person would before pressing Ctrl+A.
    ClickRow(view, 1);
    QTest::keyClick(view.viewport(), Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // Both sides are counted: the view's selection, and what the module's list was told of it.
    QCOMPARE(view.selectionModel()->selectedRows().size(), model.rowCount());
    QCOMPARE(list.GetSelectCount(), model.rowCount());
    QItemSelectionModel* headerSelection = view.header()->selectionModel();
    // A header that shared the view's selection model would have every row selected too.
    QVERIFY(headerSelection && headerSelection != view.selectionModel());
    QVERIFY(!headerSelection->hasSelection());
  }

  // The opposite direction to the mouse tests: the module selects and the view follows. Row
  // numbers pass unchanged, so 1, 6 and 7 are the same rows on both sides.
  void HostSelection_ShowsInTheView() {
    NUVQtMultiListView& view = *_Window->GetListView();
    NUVFecMultiList& list = _Window->GetDialog()->GetList();
    const int rows[] = {1, 6, 7};
    list.SetSelect(rows, 3, 1);
    QCoreApplication::processEvents();
    QModelIndexList selected = view.selectionModel()->selectedRows();
    QList<int> shown;
    for (const QModelIndex& index : selected) shown << index.row();
    // selectedRows() promises no order, so the rows are sorted before they are compared.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, QList<int>({1, 6, 7}));

    list.ClearSelect();
    // No events are run in between: the view must have dropped its selection by the time
    // ClearSelect() returns.
    QCOMPARE(view.selectionModel()->selectedRows().size(), 0);
  }

  void EmptyColumn_IsHiddenWithItsFilter() {
    NUVQtMultiListView& view = *_Window->GetListView();
    // No link of the sample has a link type.
    QVERIFY(view.header()->isSectionHidden(2));
    QVERIFY(!_Window->GetFilterBox(2)->isVisible());
    for (int column : {0, 1, 3, 4}) {
      QVERIFY(!view.header()->isSectionHidden(column));
      QVERIFY(_Window->GetFilterBox(column)->isVisible());
      // Each box stands above its column.
      const QPoint header =
          view.header()->mapToGlobal(QPoint(view.header()->sectionViewportPosition(column), 0));
      // Box and header have different parents, so their left edges are compared in screen
      // coordinates.
      QCOMPARE(_Window->GetFilterBox(column)->mapToGlobal(QPoint(0, 0)).x(), header.x());
      QCOMPARE(_Window->GetFilterBox(column)->width(), view.header()->sectionSize(column));
    }
  }
};

NUV_GUI_TEST(NUVGuiListTest)
#include "NUVGuiListTest.moc"
