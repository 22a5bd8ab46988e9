// What a person expects of the desktop browser's table: copy and export of
// links, Find, clearing the filters and the notice of an empty list, the
// counts in the status bar, tooltips of cut cells and coloured statuses, the
// columns menu, names for assistive tools and a menu path to every action,
// the settings that last, and the polish of loading.
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "NUVFecCombo.h"
#include "NUVFecMultiList.h"
#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksGuiCellDelegate.h"
#include "NUVLinksGuiEmptyNotice.h"
#include "NUVLinksGuiWindow.h"
#include "NUVLinksTable.h"
#include "NUVQtComboBox.h"
#include "NUVQtHandOver.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

using namespace NUVGuiFixture;

namespace {

// The texts of a shown row as a links file holds them: the list shows "-"
// for a missing value.
QStringList RowTexts(const QAbstractItemModel& iModel, int iRow) {
  // A link whose own text is a lone "-" comes back empty here as well, so the texts are those of a
  // links file only up to that one case.
  QStringList texts;
  for (int c = 0; c < iModel.columnCount(); ++c) {
    const QString text = Cell(iModel, iRow, c);
    texts << (text == QStringLiteral("-") ? QString() : text);
  }
  return texts;
}

// The same form as RowTexts, taken from the table: its rows and columns count from 1, the model's
// from 0. Row r of the model is therefore compared with row r + 1 of a table read back.
QStringList TableRow(const NUVLinksTable& iTable, int iRow) {
  QStringList texts;
  for (int c = 1; c <= NUVLinksTable::kColumnCount; ++c) {
    texts << NUVQtToQString(iTable.GetCell(iRow, c));
  }
  return texts;
}

// The relative luminance and contrast ratio of two colours (WCAG 2).
double Luminance(const QColor& iColor) {
  // Turns a stored sRGB channel, 0 to 1, back into linear light: a straight line near black, a
  // power curve above it. The weights below hold only for linear values.
  auto channel = [](double iValue) {
    return iValue <= 0.03928 ? iValue / 12.92 : std::pow((iValue + 0.055) / 1.055, 2.4);
  };
  // The three weights add up to 1, so white gives 1 and black 0.
  return 0.2126 * channel(iColor.redF()) + 0.7152 * channel(iColor.greenF()) +
         0.0722 * channel(iColor.blueF());
}

double Contrast(const QColor& iA, const QColor& iB) {
  const double a = Luminance(iA) + 0.05;
  const double b = Luminance(iB) + 0.05;
  return a > b ? a / b : b / a;
}

// The delegate's style of a cell, as the view would paint it.
class DelegateProbe : public NUVLinksGuiCellDelegate {
 public:
  using NUVLinksGuiCellDelegate::NUVLinksGuiCellDelegate;
  // initStyleOption is protected in Qt's delegates, which is why a derived class calls it. The
  // palette has to be set before the call, as the colour expected of a status depends on the
  // palette's base.
  QStyleOptionViewItem Style(const QModelIndex& iIndex, const QPalette& iPalette) const {
    QStyleOptionViewItem option;
    option.palette = iPalette;
    initStyleOption(&option, iIndex);
    return option;
  }
};

// QFile::copy refuses to overwrite, so a file already at the target is removed first. An empty
// result means that the copy failed; callers check it.
QString Copy(const QString& iSource, const QString& iFolder, const QString& iName) {
  const QString path = iFolder + QLatin1Char('/') + iName;
  QFile::remove(path);
  return QFile::copy(iSource, path) ? path : QString();
}

}  // namespace

// Qt Test runs each private slot as a test, fed by the slot of the same name with _data where
// there is one. The tests expect _Window to show the sample's links at their start. Two counts of
// columns are in use: the model, header and filter boxes count from 0, the dialog, combos and
// table from 1. Status is thus 3 for Cell and 4 for PickFilterRow.
class NUVGuiFeaturesTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  // --- copy and export ---

  void Copy_SelectedRowsAsTabSeparatedTextWithAHeader() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const QAbstractItemModel& model = *view.model();
    // Rows 0, 2 and 3 leave a gap at 1, so a copy of the whole range from first to last would be
    // noticed.
    ClickRow(view, 0);
    ClickRow(view, 2, Qt::ControlModifier);
    ClickRow(view, 3, Qt::ControlModifier);
    // Emptied first, so that what is read below can only come from the key press.
    QApplication::clipboard()->clear();
    // The list's own Ctrl+C, which would copy one cell, copies the rows.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);  // a header, 3 links, the last line's end
    QCOMPARE(lines[0],
             QStringLiteral("Pointing document\tPointed document\tLink type\tStatus\tElement"));
    // RowTexts turns the shown "-" into an empty text: a missing value must be copied as an empty
    // field, not as the dash.
    QCOMPARE(lines[1], RowTexts(model, 0).join(QLatin1Char('\t')));
    QCOMPARE(lines[2], RowTexts(model, 2).join(QLatin1Char('\t')));
    QCOMPARE(lines[3], RowTexts(model, 3).join(QLatin1Char('\t')));
    QVERIFY(lines[4].isEmpty());
    // Edit > Copy does the same, with the usual shortcut.
    QAction* copy = _Window->GetAction(QStringLiteral("copy"));
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    QApplication::clipboard()->clear();
    copy->trigger();
    // Compared with the lines of the key press, so both ways of copying must agree to the last
    // line end.
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')), lines);
  }

  void Export_ShownLinksReadBackAsTheSame_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("statusRow");   // the Status combo's row picked, 0 for All
    QTest::addColumn<int>("sortColumn");  // a header clicked twice, -1 for none
    QTest::newRow("SampleFilteredAndSortedDown") << SamplePath() << 2 << 4;
    QTest::newRow("SampleAsShownFirst") << SamplePath() << 0 << -1;
    QTest::newRow("CommasQuotesAndBlanks") << FixturePath("tricky-fields.csv") << 0 << 0;
  }

  // Writes the shown links, reads the file back with the program's own reader and compares row by
  // row, so the order, the filter and the quoting are all tested at once.
  void Export_ShownLinksReadBackAsTheSame() {
    QFETCH(QString, file);
    QFETCH(int, statusRow);
    QFETCH(int, sortColumn);
    QVERIFY(Load(*_Window, file));
    NUVQtMultiListView& view = *_Window->GetListView();
    // This 4 is the Status, counted from 1. Row 0 stands for All, which is the state after
    // loading, so nothing is picked for it.
    if (statusRow > 0) QVERIFY(SUCCEEDED(_Window->GetDialog()->PickFilterRow(4, statusRow)));
    // Counted from 0: the 4 of the first case is the Element column, not the Status.
    if (sortColumn >= 0) {
      ClickHeader(view, sortColumn);
      ClickHeader(view, sortColumn);
    }
    // Lets a pending refresh finish before rows are clicked and read; otherwise the test could
    // compare with the list as it was.
    QCoreApplication::processEvents();
    ClickRow(view, 0);  // a selection stays as it is
    const QAbstractItemModel& model = *view.model();
    // With no rows the loop below would compare nothing and the test would pass for no reason.
    QVERIFY(model.rowCount() > 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    QString error;
    QVERIFY2(_Window->ExportShown(path, &error), qPrintable(error));
    // The one row clicked above is still selected: the export writes all shown links, not the
    // selection, and leaves the selection alone.
    QCOMPARE(_Window->GetDialog()->GetList().GetSelectCount(), 1);

    NUVLinksTable table;
    NUVLinksCsvReader reader;
    // The reader returns an error or nothing, so an optional that holds a value means failure.
    const std::optional<NUVLinksError> readError = reader.ReadFile(path.toStdString(), table);
    QVERIFY2(!readError, readError ? readError->ToString().c_str() : "");
    QCOMPARE(table.GetRowCount(), model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
      QCOMPARE(TableRow(table, row + 1), RowTexts(model, row));
    }
    // The rows above were compared with what the list shows. A field changed alike by loading and
    // by export would pass that, so this case also compares with the source file, read separately.
    if (file != SamplePath()) {
      // The fields are the file's own, blanks, commas and quotes included.
      NUVLinksTable source;
      QVERIFY(!reader.ReadFile(file.toStdString(), source));
      QStringList exported, read;
      for (int row = 1; row <= table.GetRowCount(); ++row) {
        exported << TableRow(table, row).join(QLatin1Char('|'));
        read << TableRow(source, row).join(QLatin1Char('|'));
      }
      // The export follows the list's sorted order and the source its own, so both are sorted as
      // joined lines before the comparison.
      exported.sort();
      read.sort();
      QCOMPARE(exported, read);
    }
  }

  void Export_ManyLinksInSlicesBetweenTheWindowsEvents() {
    QTemporaryDir folder;
    QVERIFY(Load(*_Window, WriteLinks(folder.path(), 200000)));
    const QAbstractItemModel& model = *_Window->GetListView()->model();
    const QString path = folder.filePath(QStringLiteral("export.csv"));
    // Set up before the start, so the end of the export cannot be missed.
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::ExportEnded);
    // True means only that the export has begun; the outcome comes with ExportEnded, whose first
    // argument tells success and whose second holds the error text.
    QVERIFY(_Window->StartExport(path));
    // Nothing is written before the window has handled its events.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(ended.isEmpty());
    QVERIFY(!_Window->StartExport(path));  // one at a time
    // The wait runs the event loop, and the slices of the export need that loop to go on. A plain
    // sleep here would never see the end.
    QVERIFY(ended.wait(120000));
    QCOMPARE(ended.front().at(0).toBool(), true);
    NUVLinksTable table;
    NUVLinksCsvReader reader;
    const std::optional<NUVLinksError> readError = reader.ReadFile(path.toStdString(), table);
    QVERIFY2(!readError, readError ? readError->ToString().c_str() : "");
    QCOMPARE(table.GetRowCount(), 200000);
    // The first two rows, one in the middle and the last: enough to notice a slice lost, repeated
    // or out of place without comparing 200,000 rows.
    for (int row : {0, 1, 99999, 199999}) QCOMPARE(TableRow(table, row + 1), RowTexts(model, row));
    // A place that cannot be written: the end says why, in a message box.
    QVERIFY(_Window->StartExport(QStringLiteral("/no/such/folder/export.csv")));
    QVERIFY(ended.wait(120000));
    // The spy keeps the first export's signal too, so the second is read from the back.
    QCOMPARE(ended.back().at(0).toBool(), false);
    QVERIFY(ended.back().at(1).toString().startsWith(QStringLiteral("/no/such/folder/export.csv")));
    auto* box = _Window->findChild<QMessageBox*>();
    QVERIFY(box && box->isVisible());
    // Closed by the test, since no person is there to do it and the box belongs to the window.
    box->close();
  }

  void Export_RefusedWithTheFilesName() {
    QString error;
    // Unlike StartExport, this one reports within the call: it returns false and fills the error,
    // with the path ahead of the reason.
    QVERIFY(!_Window->ExportShown(QStringLiteral("/no/such/folder/export.csv"), &error));
    QVERIFY2(error.startsWith(QStringLiteral("/no/such/folder/export.csv: cannot be written")),
             qPrintable(error));
    QVERIFY(
        _Window->GetAction(QStringLiteral("export"))->text().contains(QStringLiteral("Export")));
  }

  // --- find ---

  void Find_KeepsLinksWithTheTextInAnyColumnOnTopOfTheFilters() {
    NUVQtMultiListView& view = *_Window->GetListView();
    // Checks the model's indexes and signals at each change while the test runs and reports a
    // broken rule as a failure of this test.
    QAbstractItemModelTester tester(view.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QAbstractItemModel& model = *view.model();
    const int all = model.rowCount();
    // Counts the expected links straight from the file, without the window's search or filters, so
    // the two can be compared. An empty status means any. If the file cannot be read it gives -1,
    // which no row count equals.
    auto matching = [&](const QString& iText, const QString& iStatus) {
      int count = 0;
      NUVLinksTable table;
      NUVLinksCsvReader reader;
      if (reader.ReadFile(SamplePath().toStdString(), table)) return -1;
      for (int row = 1; row <= table.GetRowCount(); ++row) {
        const QStringList texts = TableRow(table, row);
        if (!iStatus.isEmpty() && texts[3] != iStatus) continue;
        // Joined with a line end, so a search text cannot match across the border of two columns,
        // with its start in one and its rest in the next.
        if (texts.join(QLatin1Char('\n')).contains(iText, Qt::CaseInsensitive)) ++count;
      }
      return count;
    };
    // Typed in the field, as a person types: the search follows the pause.
    QSignalSpy applied(_Window.get(), &NUVLinksGuiWindow::SearchApplied);
    // Typed in capitals while the count uses small letters, which shows that case makes no
    // difference.
    QTest::keyClicks(_Window->GetSearchField(), QStringLiteral("PISTON"));
    QVERIFY(applied.wait(30000));
    const int found = matching(QStringLiteral("piston"), QString());
    // Both bounds matter: a search that finds nothing or everything would not show that it
    // filters.
    QVERIFY(found > 0 && found < all);
    QCOMPARE(model.rowCount(), found);
    for (int row = 0; row < model.rowCount(); ++row) {
      QVERIFY(RowTexts(model, row)
                  .join(QLatin1Char('\n'))
                  .contains(QStringLiteral("piston"), Qt::CaseInsensitive));
    }
    QVERIFY2(_Window->GetStatusLabel()->text().contains(QStringLiteral("search: “PISTON”")),
             qPrintable(_Window->GetStatusLabel()->text()));

    // With a combo's filter: both hold; the combo's filter stays exact.
    NUVLinksBrowserDialog& dialog = *_Window->GetDialog();
    // Row 0 of the combo is All, so a choice that was really found lies above it.
    const int ok = dialog.FindChoice(4, NUVUnicodeString("OK"));
    QVERIFY(ok > 0);
    QVERIFY(SUCCEEDED(dialog.PickFilterRow(4, ok)));
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), matching(QStringLiteral("piston"), QStringLiteral("OK")));
    // The search must not leak into the combo: its filter still reads as plain "OK".
    QCOMPARE(dialog.GetCombo(4).GetSelectedFilter(), NUVUnicodeString("OK"));
    _Window->SetSearch(QString());
    QCoreApplication::processEvents();
    // An empty search takes away only the search; the Status filter goes on holding.
    QCOMPARE(model.rowCount(), matching(QString(), QStringLiteral("OK")));
    // The count of links is that of the file, whatever the filters leave.
    QCOMPARE(dialog.GetLinkCount(), all);
    QVERIFY(!_Window->GetStatusLabel()->text().contains(QStringLiteral("search")));

    // A search that every link passes refreshes nothing.
    dialog.PickFilterRow(4, dialog.FindChoice(4, NUVUnicodeString()));
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), all);
    // Created only after the Status filter was taken away and its events handled, so the refresh
    // of that step is not counted.
    QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
    _Window->SetSearch(QStringLiteral("."));  // every pointing document has one
    // The wait needs a new signal; those caught by the earlier searches do not satisfy it.
    QVERIFY(applied.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(model.rowCount(), all);
    // The rows stay the same, so the list must not be reset; the status bar below still has to
    // name the search.
    QCOMPARE(resets.size(), 0);
    QVERIFY(_Window->GetStatusLabel()->text().contains(QStringLiteral("search: “.”")));
  }

  void FindAndClear_WithTheListOnTheWorker() {
    // Every refresh of this window runs on the hand-over's worker, as for a
    // long list.
    _Window = OpenWindow(SamplePath(), 0);
    QVERIFY(_Window);
    // Taken after _Window was replaced: the window before, and its model with it, is gone.
    QAbstractItemModel& model = *_Window->GetListView()->model();
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int all = model.rowCount();
    QSignalSpy applied(_Window.get(), &NUVLinksGuiWindow::SearchApplied);
    _Window->SetSearch(QStringLiteral("piston"));
    QVERIFY(applied.wait(30000));
    // SearchApplied must come only once the worker has finished, so the rows can be read right
    // after it.
    QVERIFY(!_Window->GetHandOver()->IsBusy());
    QCoreApplication::processEvents();
    const int found = model.rowCount();
    QVERIFY(found > 0 && found < all);
    for (int row = 0; row < found; ++row) {
      QVERIFY(RowTexts(model, row)
                  .join(QLatin1Char('\n'))
                  .contains(QStringLiteral("piston"), Qt::CaseInsensitive));
    }
    NUVLinksBrowserDialog& dialog = *_Window->GetDialog();
    QVERIFY(SUCCEEDED(dialog.PickFilterRow(4, dialog.FindChoice(4, "OK"))));
    QCoreApplication::processEvents();
    QVERIFY(model.rowCount() < found);
    _Window->GetAction(QStringLiteral("clearFilters"))->trigger();
    // The refresh ends on the worker some time after the trigger, so the test looks again and
    // again, for up to 30 seconds, instead of once.
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->GetHandOver()->IsBusy() && model.rowCount() == all, 30000);
    QVERIFY(dialog.GetList().GetColumnFilter(4).IsNull());
    QVERIFY(_Window->GetSearchField()->text().isEmpty());
    // Both %1 are filled by the single arg call, so with all = 50 the text would be "50 of 50
    // links shown".
    QTRY_VERIFY_WITH_TIMEOUT(
        _Window->GetStatusLabel()->text() == QStringLiteral("%1 of %1 links shown").arg(all),
        30000);
  }

  void Find_RunsInSlicesAmongManyLinks() {
    QTemporaryDir folder;
    QVERIFY(Load(*_Window, WriteLinks(folder.path(), 200000)));
    QSignalSpy applied(_Window.get(), &NUVLinksGuiWindow::SearchApplied);
    _Window->SetSearch(QStringLiteral("face.1999"));
    // The search runs between the window's events, not in one go.
    QVERIFY(_Window->IsSearching());
    // While the search runs, the status bar may be empty or show the former text, but must not yet
    // claim the new search.
    QVERIFY(_Window->GetStatusLabel()->text().isEmpty() ||
            !_Window->GetStatusLabel()->text().contains(QStringLiteral("search: ")));
    QVERIFY(applied.wait(120000));
    // Face.1999, Face.19990 to 19999, Face.199900 to 199999.
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 111);
    // 1 + 10 + 100 links match, and the total is written with a group separator.
    QVERIFY(_Window->GetStatusLabel()->text().startsWith(QStringLiteral("111 of 200,000 links")));
    // A new search stops the one running.
    _Window->SetSearch(QStringLiteral("face.1"));
    // Replaces the search for "face.1" before the events could finish it. That one alone would
    // leave 111,111 links: 1 + 10 + 100 + 1,000 + 10,000 + 100,000.
    _Window->SetSearch(QStringLiteral("face.77777"));
    QVERIFY(applied.wait(120000));
    QTRY_VERIFY_WITH_TIMEOUT(!_Window->IsSearching(), 120000);
    QCoreApplication::processEvents();
    // Only Face.77777 matches: a longer number that begins so would be 777,770 or more, beyond the
    // links written, and the dot rules out 177777.
    QCOMPARE(_Window->GetListView()->model()->rowCount(), 1);
  }

  // --- clear and count ---

  void ClearAllFilters_AndTheNoticeOfAnEmptyList() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const int all = view.model()->rowCount();
    NUVLinksBrowserDialog& dialog = *_Window->GetDialog();
    // A combo's filter and a search are set together, so that clearing has both kinds to undo.
    QVERIFY(SUCCEEDED(dialog.PickFilterRow(4, 1)));
    QSignalSpy applied(_Window.get(), &NUVLinksGuiWindow::SearchApplied);
    _Window->SetSearch(QStringLiteral("no link holds this"));
    QVERIFY(applied.wait(30000));
    QCoreApplication::processEvents();
    QCOMPARE(view.model()->rowCount(), 0);
    NUVLinksGuiEmptyNotice* notice = _Window->GetEmptyNotice();
    QVERIFY(notice && notice->isVisible());
    QVERIFY(view.viewport()->rect().contains(notice->geometry()));
    QCOMPARE(notice->GetLabel()->text(),
             QStringLiteral("No link is shown: the filters leave none."));
    // Uses the notice's own button; the menu's entry is tried further down and must have the same
    // effect.
    QTest::mouseClick(notice->GetClearButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(view.model()->rowCount(), all);
    QVERIFY(!notice->isVisible());
    QVERIFY(_Window->GetSearchField()->text().isEmpty());
    // The dialog's columns count from 1. A null filter is the state of All, as opposed to a filter
    // for some text.
    for (int c = 1; c <= NUVLinksBrowserDialog::kColumnCount; ++c) {
      QVERIFY(dialog.GetCombo(c).GetSelectedFilter().IsNull());
    }
    // The menu's entry does the same.
    QVERIFY(SUCCEEDED(dialog.PickFilterRow(5, 1)));
    QCoreApplication::processEvents();
    // Shows that the pick did narrow the list; without this the menu's entry could do nothing and
    // still pass.
    QVERIFY(view.model()->rowCount() < all);
    _Window->GetAction(QStringLiteral("clearFilters"))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(view.model()->rowCount(), all);

    // A file without links: the notice says so, with nothing to clear.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("no-links.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only the header line: a valid links file with no links in it.
    file.write("Pointing document,Pointed document,Link type,Status,Element\n");
    file.close();
    QVERIFY(Load(*_Window, path));
    QCoreApplication::processEvents();
    // An empty list is no failed load, so the notice takes the place of a message box.
    QVERIFY(!_Window->findChild<QMessageBox*>());
    notice = _Window->GetEmptyNotice();
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->GetLabel()->text(), QStringLiteral("The file has no links."));
    QVERIFY(!notice->GetClearButton()->isVisible());
  }

  void Status_CountsTheSelectedAndWritesNumbersInTheLocalesForm() {
    NUVQtMultiListView& view = *_Window->GetListView();
    ClickRow(view, 1);
    // Shift extends the selection from row 1 to row 3, which makes rows 1, 2 and 3: the 3 expected
    // below.
    ClickRow(view, 3, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    QVERIFY2(_Window->GetStatusLabel()->text().endsWith(QStringLiteral("; 3 selected")),
             qPrintable(_Window->GetStatusLabel()->text()));
    QTemporaryDir folder;
    QVERIFY(Load(*_Window, WriteLinks(folder.path(), 1234)));
    // The whole text is compared, so it also shows that the selection of the former file is no
    // longer counted. The comma assumes a locale that groups digits in this way.
    QCOMPARE(_Window->GetStatusLabel()->text(), QStringLiteral("1,234 of 1,234 links shown"));
  }

  // --- cut texts and statuses ---

  void Tooltip_ShowsTheWholeTextOfACutCellOnly() {
    NUVQtMultiListView& view = *_Window->GetListView();
    const QModelIndex cell = view.model()->index(0, 0);
    const QString text = cell.data().toString();
    // The text must be long enough not to fit in 24 pixels, or the narrow case would have nothing
    // cut.
    QVERIFY(text.size() > 6);
    // The wide column comes first on purpose: a tooltip left over from the narrow one would still
    // be visible and fail the check for none.
    for (int width : {400, 24}) {
      view.header()->resizeSection(0, width);
      QCoreApplication::processEvents();
      const QRect rect = view.visualRect(cell);
      // Sent directly instead of resting the mouse on the cell, so no delay has to be waited for.
      // The position is in the viewport's coordinates, the second one on the screen.
      QHelpEvent help(QEvent::ToolTip, rect.center(), view.viewport()->mapToGlobal(rect.center()));
      QCoreApplication::sendEvent(view.viewport(), &help);
      if (width < 100) {
        QCOMPARE(QToolTip::text(), text);
      } else {
        QVERIFY(!QToolTip::isVisible());
      }
    }
    // Tooltips are shared by the whole application, so it is hidden before the next test looks for
    // one.
    QToolTip::hideText();
  }

  void Statuses_InTheTerminalsColoursReadableOnLightAndDark_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("hue");  // the terminal's colour, as a hue
    QTest::newRow("Broken") << "Broken" << 0;
    QTest::newRow("OutOfDate") << "Out of date" << 45;
    QTest::newRow("NotLoaded") << "Not loaded" << 300;
    QTest::newRow("OK") << "OK" << 130;
  }

  void Statuses_InTheTerminalsColoursReadableOnLightAndDark() {
    QFETCH(QString, status);
    QFETCH(int, hue);
    NUVQtMultiListView& view = *_Window->GetListView();
    QVERIFY(qobject_cast<NUVLinksGuiCellDelegate*>(view.itemDelegate()));
    // Looks for the first row with this status. The bound is tested before the cell is read, and
    // the check after the loop fails if the sample has no such link.
    int row = 0;
    while (row < view.model()->rowCount() && Cell(*view.model(), row, 3) != status) ++row;
    QVERIFY(row < view.model()->rowCount());
    const DelegateProbe probe(3);
    // The colour has to suit both a white and a dark grey base, so it cannot be one fixed colour
    // that is only readable on one of them.
    for (const QColor& base : {QColor(Qt::white), QColor(0x24, 0x24, 0x24)}) {
      QPalette palette;
      palette.setColor(QPalette::Base, base);
      palette.setColor(QPalette::Text, base.lightnessF() < 0.5 ? Qt::white : Qt::black);
      const QColor color =
          probe.Style(view.model()->index(row, 3), palette).palette.color(QPalette::Text);
      QCOMPARE(color, NUVLinksGuiCellDelegate::StatusColor(status, base));
      // 4.5 to 1 is the least contrast WCAG asks for normal text at level AA.
      QVERIFY2(Contrast(color, base) >= 4.5, qPrintable(color.name()));
      // Hue is a circle of 360 degrees, so the distance is taken both ways round. For Broken at 0,
      // a hue of 350 differs by 350 in numbers but by 10 on the circle, and passes through the
      // second condition.
      QVERIFY2(std::abs(color.hslHue() - hue) <= 25 || std::abs(color.hslHue() - hue) >= 335,
               qPrintable(QString::number(color.hslHue())));
      // Another column keeps the palette's text.
      QCOMPARE(probe.Style(view.model()->index(row, 0), palette).palette.color(QPalette::Text),
               palette.color(QPalette::Text));
    }
  }

  // --- columns, names, keyboard ---

  void ColumnsMenu_ShowsAndHidesColumnsAndTheirFilters() {
    NUVQtMultiListView& view = *_Window->GetListView();
    QHeaderView* header = view.header();
    // Stands in for a right click on the header. The menu opens without blocking, so the test goes
    // on and finds it among the window's visible menus.
    emit header->customContextMenuRequested(QPoint(10, 5));
    QMenu* menu = nullptr;
    for (QMenu* candidate : _Window->findChildren<QMenu*>()) {
      if (candidate->isVisible()) menu = candidate;
    }
    QVERIFY(menu);
    const QList<QAction*> actions = menu->actions();
    // One entry for each column, in the order of the model, so an entry's index is its column.
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[4]->text(), QStringLiteral("Element"));
    QVERIFY(actions[4]->isChecked());
    QVERIFY(!actions[2]->isEnabled());  // the sample has no link types
    // Triggering a checkable entry flips its check, which hides the column.
    actions[4]->trigger();
    menu->close();
    QCoreApplication::processEvents();
    QVERIFY(header->isSectionHidden(4));
    QVERIFY(!_Window->GetFilterBox(4)->isVisible());
    // The neighbour's box must stay, which shows that only the hidden column's filter went with
    // it.
    QVERIFY(_Window->GetFilterBox(3)->isVisible());
    // View > Columns holds the same checks, and shows it again.
    QMenu columns;
    // Filled anew from the present state, so the check of column 4 must already be off here.
    _Window->FillColumnsMenu(&columns);
    QVERIFY(!columns.actions()[4]->isChecked());
    columns.actions()[4]->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!header->isSectionHidden(4));
    QVERIFY(_Window->GetFilterBox(4)->isVisible());
  }

  void Accessibility_NamesAndAMenuPathToEveryAction() {
    QCOMPARE(_Window->GetListView()->accessibleName(), QStringLiteral("Links"));
    const QStringList titles{"Pointing document", "Pointed document", "Link type", "Status",
                             "Element"};
    for (int c = 0; c < 5; ++c) {
      QCOMPARE(_Window->GetFilterBox(c)->accessibleName(), QStringLiteral("Filter: ") + titles[c]);
    }
    QVERIFY(!_Window->GetSearchField()->accessibleName().isEmpty());
    // Each menu and entry has a letter that Alt reaches; the letters of a
    // menu differ.
    for (QAction* top : _Window->menuBar()->actions()) {
      QVERIFY2(top->text().contains(QLatin1Char('&')), qPrintable(top->text()));
      // Started afresh for each menu: the same letter may serve in two menus, but not twice in
      // one.
      QSet<QChar> letters;
      for (QAction* entry : top->menu()->actions()) {
        if (entry->isSeparator()) continue;
        const qsizetype amp = entry->text().indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0, qPrintable(entry->text()));
        // The letter after the "&" is the one Alt reaches, in either case, so "E&xit" and an entry
        // with "&X" would count as the same letter.
        const QChar letter = entry->text().at(amp + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(entry->text()));
        letters.insert(letter);
      }
    }
    for (const char* name : {"open", "reload", "export", "quit", "copy", "find", "clearFilters"}) {
      QAction* action = _Window->GetAction(QString::fromLatin1(name));
      // The pointer is tested first, so an unknown name fails with that name instead of crashing.
      QVERIFY2(action && !action->shortcut().isEmpty(), name);
    }
    // Find takes the keyboard to the field (the window's focus, whether or
    // not the window is active).
    _Window->GetListView()->setFocus();
    // Confirms the starting point, so that the focus in the field afterwards is the work of the
    // Find action.
    QCOMPARE(_Window->focusWidget(), _Window->GetListView());
    _Window->GetAction(QStringLiteral("find"))->trigger();
    QCOMPARE(_Window->focusWidget(), _Window->GetSearchField());
  }

  // --- settings ---

  void Settings_KeepTheLayoutAndTheRecentFiles() {
    NUVQtMultiListView& view = *_Window->GetListView();
    view.header()->resizeSection(0, 133);
    // moveSection takes places on the screen, not columns, so column 4 is first turned into its
    // present place and then moved to the front.
    view.header()->moveSection(view.header()->visualIndex(4), 0);
    QMenu columns;
    _Window->FillColumnsMenu(&columns);
    columns.actions()[1]->trigger();  // hides Pointed document
    _Window->resize(720, 500);
    // Loaded to put a second file in the list of recent files; the layout set above has to survive
    // the load too.
    QVERIFY(Load(*_Window, FixturePath("small.csv")));
    QSplitter* splitter = _Window->findChild<QSplitter*>();
    splitter->setSizes({300, 150});
    // Read back rather than taken as 300 and 150, because a splitter fits the sizes asked for to
    // the room it has.
    const QList<int> sizes = splitter->sizes();
    // The first window is closed and destroyed before the next is made, since the next has to
    // start from what this one left in the settings.
    _Window->close();
    _Window.reset();

    NUVLinksGuiWindow again;  // the settings of the window before
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    // The sample is loaded last, so it must come first in the recent files and small.csv second.
    QVERIFY(Load(again, SamplePath()));
    QCOMPARE(again.size(), QSize(720, 500));
    QCOMPARE(again.findChild<QSplitter*>()->sizes(), sizes);
    QHeaderView* header = again.GetListView()->header();
    QCOMPARE(header->sectionSize(0), 133);
    QCOMPARE(header->visualIndex(4), 0);
    QVERIFY(header->isSectionHidden(1));
    QVERIFY(header->isSectionHidden(2));          // no link types in the sample
    QCOMPARE(header->sortIndicatorSection(), 3);  // the list's order, not the settings'

    // The signal is sent by hand because the menu is never opened here; its entries are read only
    // after it.
    QMenu* recent = again.GetRecentMenu();
    emit recent->aboutToShow();
    const QList<QAction*> files = recent->actions();
    QVERIFY(files.size() >= 2);
    // The full path is in the entry's data; the text carries a number that Alt reaches, as in "&2
    // " for the second file.
    QCOMPARE(files[0]->data().toString(), QFileInfo(SamplePath()).absoluteFilePath());
    QCOMPARE(files[1]->data().toString(), QFileInfo(FixturePath("small.csv")).absoluteFilePath());
    QVERIFY(files[1]->text().startsWith(QStringLiteral("&2 ")));
    QSignalSpy ended(&again, &NUVLinksGuiWindow::LoadEnded);
    files[1]->trigger();
    QVERIFY(ended.wait(30000));
    QVERIFY(again.windowTitle().startsWith(QStringLiteral("small.csv")));
    _Window = NUVGuiFixture::OpenWindow(SamplePath());  // for cleanup, settings cleared
  }

  // --- loading ---

  void Loading_ProgressCentredOverTheWindowAndInSentences() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    // Moved to a place of its own, so that the progress has to be centred over this window.
    _Window->move(40, 30);
    QStringList labels;
    // Collects the label at each step of the load. Steps pass quickly, so the test looks for one
    // among all the labels afterwards instead of trying to catch it on screen.
    connect(_Window.get(), &NUVLinksGuiWindow::LoadStep, this,
            [&](const QString&) { labels << _Window->GetProgressDialog()->labelText(); });
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    // Returns while the load is still running, which is why the progress can be examined before
    // the wait.
    _Window->Open(path);
    QProgressDialog* progress = _Window->GetProgressDialog();
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->labelText(), QStringLiteral("Reading links-200000.csv…"));
    const QPoint gap = progress->frameGeometry().center() - _Window->frameGeometry().center();
    // Horizontal and vertical distance together may be 4 pixels at most, which leaves room for
    // rounding when odd sizes are halved.
    QVERIFY2(gap.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(gap.x()).arg(gap.y())));
    QVERIFY(ended.wait(120000));
    QVERIFY2(labels.contains(QStringLiteral("Making the links of links-200000.csv…")),
             qPrintable(labels.join(QLatin1Char('|'))));
  }

  void Loading_TheFirstLoadCancelledShowsTheSample() {
    QTemporaryDir folder;
    const QString path = WriteLinks(folder.path(), 200000);
    // A window of its own that has shown no file yet: _Window already holds the sample, so a
    // cancel there would not be the first load's.
    NUVLinksGuiWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.Open(path);
    QVERIFY(CancelLoad(window));
    // The sample is loaded without being asked for after the cancel. Both conditions are needed: a
    // dialog to show the links and no load under way.
    QTRY_VERIFY_WITH_TIMEOUT(window.GetDialog() && !window.IsLoading(), 60000);
    QCOMPARE(window.GetPath(), SamplePath());
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("links.csv")));
    // Reload then reloads it.
    QSignalSpy ended(&window, &NUVLinksGuiWindow::LoadEnded);
    window.GetAction(QStringLiteral("reload"))->trigger();
    QVERIFY(ended.wait(30000));
    QVERIFY(window.GetDialog());
    // The cancelled load's worker may outlast the cancel, so the test waits until none is left
    // before the window and the temporary folder go.
    QTRY_COMPARE_WITH_TIMEOUT(window.GetWorkerCount(), 0, 120000);
  }

  void Drop_TakesAFileByItsContentOrSaysWhyNot_data() {
    QTest::addColumn<QString>("name");  // the fixture dropped under another name
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("taken");
    QTest::newRow("LinksFileNamedTxt") << "links-export.txt" << 1 << true;
    QTest::newRow("NotALinksFile") << "not-links.csv" << 1 << false;
    QTest::newRow("TwoFiles") << "links-export.txt" << 2 << false;
  }

  void Drop_TakesAFileByItsContentOrSaysWhyNot() {
    QFETCH(QString, name);
    QFETCH(int, files);
    QFETCH(bool, taken);
    QTemporaryDir folder;
    // The content decides, not the name: a good file gets a .txt name, a file with a bad header a
    // .csv one.
    const QString source = taken ? FixturePath("small.csv") : FixturePath("bad-header.csv");
    const QString path = Copy(source, folder.path(), name);
    QVERIFY(!path.isEmpty());
    QList<QUrl> urls;
    // For two files the same path is given twice.
    for (int k = 0; k < files; ++k) urls << QUrl::fromLocalFile(path);
    QSignalSpy ended(_Window.get(), &NUVLinksGuiWindow::LoadEnded);
    QVERIFY(DropUrls(*_Window, urls));
    // LoadEnded may already have come while the drop was handled; a wait for another one would
    // then run into its time limit.
    if (ended.isEmpty()) QVERIFY(ended.wait(30000));
    auto* box = _Window->findChild<QMessageBox*>();
    if (taken) {
      QVERIFY(!box);
      QVERIFY(_Window->windowTitle().startsWith(name));
    } else {
      QVERIFY(box && box->isVisible());
      // The box must give a reason, not just say that the file was refused.
      QVERIFY(!box->informativeText().isEmpty());
      box->close();
      // A refused drop leaves the list as it was, with the sample still in the title.
      QVERIFY(_Window->windowTitle().startsWith(QStringLiteral("links.csv")));
    }
  }
};

// The class has Q_OBJECT in a .cpp file, so the .moc file has to be included below, after the full
// class.
NUV_GUI_TEST(NUVGuiFeaturesTest)
#include "NUVGuiFeaturesTest.moc"
