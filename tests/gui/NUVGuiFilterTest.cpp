// The filter combos of the desktop browser: picking an entry filters the
// list, the other combos offer their choices again, the status bar tells
// what is shown and which filters are in force.
#include <QLabel>
#include <QTest>

#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVGuiWindowTest.h"
#include "NUVLinksGuiWindow.h"
#include "NUVQtComboBox.h"
#include "NUVQtMultiListView.h"

using namespace NUVGuiFixture;

namespace {

// The rows of a snapshot (rows of columns) whose column iColumn is iText.
int CountMatching(const QList<QStringList>& iRows, const QList<QPair<int, QString>>& iFilters) {
  int count = 0;
  for (const QStringList& row : iRows) {
    bool kept = true;
    for (const auto& filter : iFilters) kept = kept && row[filter.first] == filter.second;
    if (kept) ++count;
  }
  return count;
}

}  // namespace

class NUVGuiFilterTest : public NUVGuiWindowTest {
  Q_OBJECT

 private slots:
  void PickingAnEntry_FiltersAndTheOtherCombosOfferTheirChoicesAgain() {
    const QAbstractItemModel& model = *_Window->GetListView()->model();
    const QList<QStringList> all = Rows(model);
    QCOMPARE(_Window->GetStatusLabel()->text(),
             QStringLiteral("%1 of %1 links shown").arg(all.size()));
    QList<QStringList> offered;
    for (int c = 0; c < 5; ++c) offered << Entries(*_Window->GetFilterBox(c));

    NUVQtComboBox& status = *_Window->GetFilterBox(3);
    const int broken = Entries(status).indexOf(QStringLiteral("Broken"));
    QVERIFY(broken > 0);
    PickEntry(status, broken);
    QCOMPARE(status.currentText(), QStringLiteral("Broken"));

    const int expected = CountMatching(all, {{3, QStringLiteral("Broken")}});
    QVERIFY(expected > 0 && expected < all.size());
    QCOMPARE(model.rowCount(), expected);
    for (int r = 0; r < model.rowCount(); ++r)
      QCOMPARE(Cell(model, r, 3), QStringLiteral("Broken"));
    QCOMPARE(_Window->GetStatusLabel()->text(),
             QStringLiteral("%1 of %2 links shown; filters: Status = Broken")
                 .arg(expected)
                 .arg(all.size()));
    for (int c = 0; c < 5; ++c) QCOMPARE(Entries(*_Window->GetFilterBox(c)), offered[c]);

    // A second filter narrows the first.
    NUVQtComboBox& pointing = *_Window->GetFilterBox(0);
    const QString document = Cell(model, 0, 0);
    PickEntry(pointing, Entries(pointing).indexOf(document));
    const int both = CountMatching(all, {{3, QStringLiteral("Broken")}, {0, document}});
    QCOMPARE(model.rowCount(), both);
    QVERIFY(_Window->GetStatusLabel()->text().endsWith(
        QStringLiteral("filters: Pointing document = %1, Status = Broken").arg(document)));

    // "All" takes the status filter away again.
    PickEntry(status, 0);
    QCOMPARE(model.rowCount(), CountMatching(all, {{0, document}}));
    QCOMPARE(Entries(status), offered[3]);
  }
};

NUV_GUI_TEST(NUVGuiFilterTest)
#include "NUVGuiFilterTest.moc"
