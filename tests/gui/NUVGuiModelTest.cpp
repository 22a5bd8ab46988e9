// The front end's models over the toolkit: checked by Qt's model tester
// while the list is filled, re-sorted, filtered and a column hidden; one
// reset per refill, however many cells; texts from UTF-16 to UTF-16.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include "NUVDlgCombo.h"
#include "NUVFecMultiList.h"
#include "NUVGuiFixture.h"
#include "NUVGuiTestRegistry.h"
#include "NUVLinksBrowserDialog.h"
#include "NUVLinksCsvReader.h"
#include "NUVLinksProduct.h"
#include "NUVLinksTable.h"
#include "NUVQtComboBox.h"
#include "NUVQtComboModel.h"
#include "NUVQtMultiListModel.h"
#include "NUVQtMultiListView.h"
#include "NUVQtText.h"

using namespace NUVGuiFixture;

class NUVGuiModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    _Live = LiveObjects();
    NUVLinksCsvReader reader;
    QVERIFY(!reader.ReadFile(SamplePath().toStdString(), _Table));
    QVERIFY(_Product.Build(_Table, nullptr));
  }

  void cleanup() {
    _Product.Clear();
    _Table = NUVLinksTable();
    QCOMPARE(LiveObjects(), _Live);
  }

  void Tester_FillResortFilterAndHide() {
    NUVLinksBrowserDialog* dialog = nullptr;
    {
      // The view is made on an empty list, then the list is filled.
      NUVFecMultiList list(nullptr, "Links", 0);
      NUVQtMultiListView view(&list);
      QAbstractItemModelTester tester(view.model(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
      QSignalSpy resets(view.model(), &QAbstractItemModel::modelReset);
      const NUVUnicodeString titles[] = {"A", "B", "C", "D", "E"};
      list.SetColumnTitles(5, titles);
      list.SetLines(_Product.GetLines());
      list.UpdateVisu(1);
      list.HideIfEmpty(3);
      QCoreApplication::processEvents();
      QCOMPARE(resets.size(), 1);  // titles and a refill of 36 rows of 5 cells
      QCOMPARE(view.model()->rowCount(), _Table.GetRowCount());
      QCOMPARE(view.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("B"));
      QVERIFY(view.header()->isSectionHidden(2));

      // Re-sorted by a click on the header.
      list.UserActivateColumnHeader(1);
      QCoreApplication::processEvents();
      QCOMPARE(resets.size(), 2);
      // Filtered.
      list.SetColumnFilter(4, "Broken");
      list.UpdateVisu(1);
      QCoreApplication::processEvents();
      QCOMPARE(resets.size(), 3);
      QVERIFY(view.model()->rowCount() > 0);
      for (int r = 0; r < view.model()->rowCount(); ++r) {
        QCOMPARE(Cell(*view.model(), r, 3), QStringLiteral("Broken"));
      }
      // A column hidden and shown again: no reset, the section follows.
      list.SetColumnVisibility(0, NUVDlgMultiList::ColumnHidden);
      QVERIFY(view.header()->isSectionHidden(0));
      list.SetColumnVisibility(0, NUVDlgMultiList::ColumnShown);
      QVERIFY(!view.header()->isSectionHidden(0));
      QCOMPARE(resets.size(), 3);
    }
    // The same through the browser's dialog, whose list is destroyed first.
    dialog = NUVLinksBrowserDialog::Create(_Product, _Table, "links.csv", nullptr);
    QVERIFY(dialog);
    auto view = std::make_unique<NUVQtMultiListView>(&dialog->GetList());
    QAbstractItemModelTester tester(view->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(dialog->PickFilterRow(4, 1), S_OK);
    QCoreApplication::processEvents();
    QCOMPARE(view->model()->rowCount(), dialog->GetShownCount());
    dialog->Release();
    QCOMPARE(view->model()->rowCount(), 0);
    QVERIFY(!view->GetList());
  }

  void Refill_OfManyRowsGivesOneReset() {
    NUVDlgMultiList list(nullptr, "Rows", 0);
    const NUVUnicodeString titles[] = {"Name", "Value"};
    list.SetColumnTitles(2, titles);
    NUVQtMultiListModel model(&list);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    for (int round = 0; round < 2; ++round) {
      list.ClearLine();
      for (int line = 1; line <= 20000; ++line) {
        list.SetColumnItem(0, "name", line);
        list.SetColumnItem(1, "value", line);
      }
    }
    QCOMPARE(aboutToReset.size(), 1);
    QCOMPARE(reset.size(), 0);  // ends when the event loop runs
    QCOMPARE(model.rowCount(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(model.rowCount(), 20000);
    list.SetColumnItem(1, "changed", 7);
    QCoreApplication::processEvents();
    QCOMPARE(reset.size(), 2);
    QCOMPARE(model.data(model.index(6, 1)).toString(), QStringLiteral("changed"));
  }

  void Combo_RowsOnDemandAndThePickThroughTheCombo() {
    NUVDlgCombo combo(nullptr, "Status", 0);
    int picks = 0;
    struct Receiver : NUVCommand {
      int* Picks;
      void OnPick(NUVCommand*, NUVNotification*, void*) { ++*Picks; }
    } receiver;
    receiver.Picks = &picks;
    receiver.AddAnalyseNotificationCB(&combo, combo.GetComboSelectNotification(),
                                      static_cast<NUVCommandMethod>(&Receiver::OnPick), nullptr);
    NUVQtComboBox box(&combo);
    QAbstractItemModelTester tester(box.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (const char* text : {"All", "Broken", "OK"}) combo.SetLine(text);
    combo.SetSelect(0);
    QCoreApplication::processEvents();
    QCOMPARE(Entries(box), QStringList({"All", "Broken", "OK"}));
    QCOMPARE(box.currentIndex(), 0);
    combo.SetSelect(2);  // the host's selection shows
    QCOMPARE(box.currentText(), QStringLiteral("OK"));
    QCOMPARE(picks, 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    PickEntry(box, 1);
    QCOMPARE(combo.GetSelect(), 1);
    QCOMPARE(picks, 1);
  }

  // A second view of one list: the first model is told that it lost the
  // list and lets it go, so that neither the list's end nor the first
  // model's own touches the other.
  void SecondView_DetachesTheFirstModel() {
    auto* list = new NUVDlgMultiList(nullptr, "Rows", 0);
    const NUVUnicodeString titles[] = {"Name"};
    list->SetColumnTitles(1, titles);
    list->SetColumnItem(0, "a", 1);
    list->SetColumnItem(0, "b", 2);
    auto first = std::make_unique<NUVQtMultiListView>(list);
    QAbstractItemModelTester tester(first->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(first->model()->rowCount(), 2);
    {
      NUVQtMultiListView second(list);
      QVERIFY(!first->GetList());
      QCOMPARE(first->model()->rowCount(), 0);
      QCOMPARE(second.model()->rowCount(), 2);
      QCOMPARE(Cell(*second.model(), 1, 0), QStringLiteral("b"));
    }
    // The second view left; the list lives on without an observer.
    QVERIFY(!list->GetObserver());
    list->SetColumnItem(0, "c", 3);
    delete list;
    first.reset();  // its model no longer holds the list
  }

  // A selection callback that destroys the list: the view reads the list
  // again after the callback, and finds none.
  void SelectionCallback_DestroyingTheListIsSafe() {
    struct Host : NUVCommand {
      NUVDlgMultiList* List = nullptr;
      void OnSelect(NUVCommand*, NUVNotification*, void*) {
        NUVDlgMultiList* list = List;
        List = nullptr;
        delete list;
      }
    } host;
    host.List = new NUVDlgMultiList(nullptr, "Rows", 0);
    const NUVUnicodeString titles[] = {"Name"};
    host.List->SetColumnTitles(1, titles);
    for (int line = 1; line <= 3; ++line) host.List->SetColumnItem(0, "row", line);
    host.AddAnalyseNotificationCB(host.List, host.List->GetListSelectNotification(),
                                  static_cast<NUVCommandMethod>(&Host::OnSelect), nullptr);
    NUVQtMultiListView view(host.List);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    ClickRow(view, 1);
    QVERIFY(!host.List);
    QVERIFY(!view.GetList());
    QCOMPARE(view.model()->rowCount(), 0);
  }

  void Texts_ConvertUnitForUnit_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("Empty") << QString();
    QTest::newRow("Latin") << QStringLiteral("Crankshaft.part");
    QTest::newRow("Accents") << QString::fromUtf8("Pièce mécanique");
    QTest::newRow("Astral") << QString::fromUtf8("Gear \xF0\x9F\x94\xA7");
    QTest::newRow("LoneSurrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
  }

  void Texts_ConvertUnitForUnit() {
    QFETCH(QString, text);
    const NUVUnicodeString platform = NUVQtFromQString(text);
    QCOMPARE(platform.GetLengthInChar(), text.size());
    for (int k = 0; k < text.size(); ++k) QCOMPARE(platform.Data()[k], text.utf16()[k]);
    QCOMPARE(NUVQtToQString(platform), text);
  }

 private:
  long _Live = 0;
  NUVLinksTable _Table;
  NUVLinksProduct _Product;
};

NUV_GUI_TEST(NUVGuiModelTest)
#include "NUVGuiModelTest.moc"
