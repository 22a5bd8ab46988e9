// The peer cases of Qt 6: a QSortFilterProxyModel over a QAbstractTableModel
// and over a QStandardItemModel, doing the work of cases 1, 2 and 4 on the
// rows of the same data set: the filter on the status, the sort and the
// reading of every shown cell; the two clicks on the header of column 5;
// the distinct values of column 1.
#include <benchmark/benchmark.h>
#include <QAbstractTableModel>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "NUVBenchCases.h"
#include "NUVBenchDataSet.h"
#include "NUVBenchLowerBound.h"
#include "NUVBenchPeerCheck.h"

namespace {

constexpr int kColumns = NUVBenchDataSet::kColumnCount;
constexpr int kStatusColumn = NUVBenchPeerStatusColumn;
constexpr int kOrderColumn = NUVBenchPeerOrderColumn;
constexpr int kClickedColumn = NUVBenchPeerClickedColumn;

QString ToQString(const std::u16string& iKey) {
  return QString(reinterpret_cast<const QChar*>(iKey.data()), static_cast<qsizetype>(iKey.size()));
}

// The rows as a table model holds them: texts in a vector, one row per line,
// in the filter step's order.
class LinkTableModel : public QAbstractTableModel {
 public:
  explicit LinkTableModel(const NUVBenchDataSet::Keys& iKeys) {
    const std::size_t lines = iKeys[0].size();
    _Rows.resize(lines);
    for (std::size_t m = 0; m < lines; ++m) {
      const std::size_t row = NUVBenchPeerSourceRow(m, lines);
      for (int c = 0; c < kColumns; ++c) _Rows[m][c] = ToQString(iKeys[c][row]);
    }
  }
  int rowCount(const QModelIndex& iParent) const override {
    return iParent.isValid() ? 0 : static_cast<int>(_Rows.size());
  }
  int columnCount(const QModelIndex& iParent) const override {
    return iParent.isValid() ? 0 : kColumns;
  }
  QVariant data(const QModelIndex& iIndex, int iRole) const override {
    if (iRole != Qt::DisplayRole || !iIndex.isValid()) return QVariant();
    return _Rows[static_cast<std::size_t>(iIndex.row())][iIndex.column()];
  }

 private:
  std::vector<std::array<QString, kColumns>> _Rows;
};

std::unique_ptr<QStandardItemModel> MakeItemModel(const NUVBenchDataSet::Keys& iKeys) {
  const std::size_t lines = iKeys[0].size();
  auto model = std::make_unique<QStandardItemModel>(static_cast<int>(lines), kColumns);
  for (std::size_t m = 0; m < lines; ++m) {
    const std::size_t row = NUVBenchPeerSourceRow(m, lines);
    for (int c = 0; c < kColumns; ++c) {
      model->setItem(static_cast<int>(m), c, new QStandardItem(ToQString(iKeys[c][row])));
    }
  }
  return model;
}

// The proxy with the list's filter: rows whose status is exactly "OK" when
// the filter is on.
class StatusFilterProxy : public QSortFilterProxyModel {
 public:
  void SetFiltered(bool iFiltered) { _Filtered = iFiltered; }

 protected:
  bool filterAcceptsRow(int iRow, const QModelIndex& iParent) const override {
    if (!_Filtered) return true;
    return sourceModel()->index(iRow, kStatusColumn, iParent).data().toString() == _Status;
  }

 private:
  bool _Filtered = false;
  const QString _Status = QStringLiteral("OK");
};

// What the view reads when it shows every row: the display text of each
// shown cell.
qsizetype ReadShownCells(const QAbstractItemModel& iModel) {
  qsizetype units = 0;
  const int rows = iModel.rowCount();
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) units += iModel.index(r, c).data().toString().size();
  }
  return units;
}

bool SameRows(const QSortFilterProxyModel& iProxy, const NUVBenchLowerBound& iBound,
              std::size_t iLines) {
  return NUVBenchSameShownRows(
      iBound, iLines, static_cast<std::size_t>(iProxy.rowCount()), [&iProxy](std::size_t k) {
        return iProxy.mapToSource(iProxy.index(static_cast<int>(k), 0)).row();
      });
}

// The source model of one kind, made outside the timing.
typedef std::unique_ptr<QAbstractItemModel> (*ModelMaker)(const NUVBenchDataSet::Keys&);

std::unique_ptr<QAbstractItemModel> TableModel(const NUVBenchDataSet::Keys& iKeys) {
  return std::make_unique<LinkTableModel>(iKeys);
}
std::unique_ptr<QAbstractItemModel> ItemModel(const NUVBenchDataSet::Keys& iKeys) {
  return MakeItemModel(iKeys);
}

// --- case 1: the filter on the status, the sort by column 1, every shown cell read ---

void FilterSortRefill(benchmark::State& ioState, int iLines, ModelMaker iMaker) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  const std::unique_ptr<QAbstractItemModel> model = iMaker(data.ColumnKeys());
  StatusFilterProxy proxy;
  proxy.setSourceModel(model.get());
  proxy.SetFiltered(true);
  proxy.sort(kOrderColumn, Qt::AscendingOrder);
  qsizetype units = 0;
  for (auto _ : ioState) {
    proxy.invalidate();  // filters and sorts again on the next access
    units += ReadShownCells(proxy);
  }
  benchmark::DoNotOptimize(units);
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn, u"OK", kOrderColumn, false);
  if (!SameRows(proxy, bound, data.ColumnKeys()[0].size())) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
  ioState.counters["rows"] = proxy.rowCount();
}

// --- case 2: two clicks on the header of column 5, each followed by the reading ---

void HeaderClicks(benchmark::State& ioState, int iLines, ModelMaker iMaker) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  const std::unique_ptr<QAbstractItemModel> model = iMaker(data.ColumnKeys());
  StatusFilterProxy proxy;
  proxy.setSourceModel(model.get());
  proxy.sort(kClickedColumn, Qt::AscendingOrder);
  proxy.sort(kClickedColumn, Qt::DescendingOrder);
  qsizetype units = 0;
  for (auto _ : ioState) {
    proxy.sort(kClickedColumn, Qt::AscendingOrder);
    units += ReadShownCells(proxy);
    proxy.sort(kClickedColumn, Qt::DescendingOrder);
    units += ReadShownCells(proxy);
  }
  benchmark::DoNotOptimize(units);
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn, true);
  if (!SameRows(proxy, bound, data.ColumnKeys()[0].size())) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
  ioState.counters["rows"] = proxy.rowCount();
}

// --- case 4: the distinct values of column 1, sorted, after the empty choice ---

QStringList DistinctValues(const QAbstractItemModel& iModel, int iColumn) {
  QSet<QString> seen;
  QStringList values;
  values.append(QString());
  const int rows = iModel.rowCount();
  for (int r = 0; r < rows; ++r) {
    QString text = iModel.index(r, iColumn).data().toString();
    if (text.isEmpty()) continue;
    const qsizetype before = seen.size();
    seen.insert(text);
    if (seen.size() != before) values.append(std::move(text));
  }
  std::sort(values.begin(), values.end());
  return values;
}

void PossibleFilters(benchmark::State& ioState, int iLines, ModelMaker iMaker, int iColumn) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  const std::unique_ptr<QAbstractItemModel> model = iMaker(data.ColumnKeys());
  QStringList values;
  for (auto _ : ioState) {
    values = DistinctValues(*model, iColumn);
    benchmark::DoNotOptimize(values);
  }
  std::vector<std::u16string> choices;
  for (const QString& value : values) {
    choices.emplace_back(reinterpret_cast<const char16_t*>(value.utf16()),
                         static_cast<std::size_t>(value.size()));
  }
  const NUVBenchLowerBound bound(data.ColumnKeys());
  if (!NUVBenchSameChoices(bound.PossibleFilters(iColumn), choices)) {
    ioState.SkipWithError("choices differ from the lower bound's");
  }
  ioState.counters["choices"] = static_cast<double>(values.size());
}

typedef void (*PeerCase)(benchmark::State&, int, ModelMaker);

void Register(const char* iCase, const char* iVariant, PeerCase iFunction, ModelMaker iMaker,
              int iLines) {
  benchmark::RegisterBenchmark(NUVBenchName(iCase, iVariant, iLines).c_str(),
                               [iFunction, iMaker, iLines](benchmark::State& ioState) {
                                 iFunction(ioState, iLines, iMaker);
                               })
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

void NUVBenchRegisterQtPeerCases(const std::vector<int>& iSizes) {
  const struct {
    const char* variant;
    ModelMaker maker;
  } models[] = {{"qt_table_model", TableModel}, {"qt_item_model", ItemModel}};
  for (const auto& model : models) {
    for (int lines : iSizes) {
      Register("1_FilterSortRefill", model.variant, FilterSortRefill, model.maker, lines);
      Register("2_HeaderClicks", model.variant, HeaderClicks, model.maker, lines);
      for (const NUVBenchChoicesCase& choices : NUVBenchChoicesCases()) {
        const ModelMaker maker = model.maker;
        const int column = choices.column - 1;
        benchmark::RegisterBenchmark(NUVBenchName(choices.name, model.variant, lines).c_str(),
                                     [maker, column, lines](benchmark::State& ioState) {
                                       PossibleFilters(ioState, lines, maker, column);
                                     })
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}
