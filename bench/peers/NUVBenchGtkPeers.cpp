// The peer cases of GTK 4: a GtkSortListModel over a GtkFilterListModel over
// a GListStore of link objects, sorted by a custom sorter or by a keyed
// GtkStringSorter, doing the work of cases 1, 2 and 4 on the rows of the
// same data set: the filter on the status, the sort and the reading of
// every shown text; the two clicks on the header of column 5, with and
// without the reading; the distinct values of column 1. List models are plain GObjects: no display
// is opened.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <cstring>
#include <functional>
#include <string>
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

// --- the link object: five UTF-8 texts it owns, and its row in the store ---

struct NuvBenchLink {
  GObject parent;
  char* texts[kColumns];
  guint row;
};
struct NuvBenchLinkClass {
  GObjectClass parent;
};

GType LinkType();

NuvBenchLink* AsLink(gpointer iObject) {
  return reinterpret_cast<NuvBenchLink*>(iObject);
}

void LinkFinalize(GObject* ioObject) {
  NuvBenchLink* link = AsLink(ioObject);
  for (char*& text : link->texts) g_free(text);
  G_OBJECT_CLASS(g_type_class_peek_parent(G_OBJECT_GET_CLASS(ioObject)))->finalize(ioObject);
}

// The texts as properties "column1" to "column5", for expressions.
void LinkGetProperty(GObject* iObject, guint iProperty, GValue* oValue, GParamSpec*) {
  g_value_set_string(oValue, AsLink(iObject)->texts[iProperty - 1]);
}

void LinkClassInit(gpointer ioClass, gpointer) {
  GObjectClass* objectClass = G_OBJECT_CLASS(ioClass);
  objectClass->finalize = LinkFinalize;
  objectClass->get_property = LinkGetProperty;
  for (guint c = 1; c <= kColumns; ++c) {
    const std::string name = "column" + std::to_string(c);
    g_object_class_install_property(
        objectClass, c,
        g_param_spec_string(name.c_str(), nullptr, nullptr, nullptr, G_PARAM_READABLE));
  }
}

GType LinkType() {
  static const GType type =
      g_type_register_static_simple(G_TYPE_OBJECT, "NuvBenchLink", sizeof(NuvBenchLinkClass),
                                    LinkClassInit, sizeof(NuvBenchLink), nullptr, GTypeFlags(0));
  return type;
}

// The store of links, in the filter step's order.
GListStore* MakeStore(const NUVBenchDataSet::Keys& iKeys) {
  GListStore* store = g_list_store_new(LinkType());
  const std::size_t lines = iKeys[0].size();
  for (std::size_t m = 0; m < lines; ++m) {
    const std::size_t row = NUVBenchPeerSourceRow(m, lines);
    NuvBenchLink* link = AsLink(g_object_new(LinkType(), nullptr));
    for (int c = 0; c < kColumns; ++c) {
      const std::u16string& key = iKeys[c][row];
      link->texts[c] = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(key.data()),
                                       static_cast<glong>(key.size()), nullptr, nullptr, nullptr);
    }
    link->row = static_cast<guint>(m);
    g_list_store_append(store, link);
    g_object_unref(link);
  }
  return store;
}

// --- the filter and the sorters ---

gboolean StatusIsOk(gpointer iItem, gpointer) {
  return std::strcmp(AsLink(iItem)->texts[kStatusColumn], "OK") == 0;
}

// The custom sorter's state: the column and the direction.
struct SortState {
  int column = kOrderColumn;
  bool descending = false;
};

int CompareLinks(gconstpointer iA, gconstpointer iB, gpointer iState) {
  const SortState& state = *static_cast<const SortState*>(iState);
  const NuvBenchLink* a = static_cast<const NuvBenchLink*>(iA);
  const NuvBenchLink* b = static_cast<const NuvBenchLink*>(iB);
  // Byte order of UTF-8 is code-point order, the list's order.
  const int order = std::strcmp(a->texts[state.column], b->texts[state.column]);
  const int result = order < 0 ? GTK_ORDERING_SMALLER : order > 0 ? GTK_ORDERING_LARGER : 0;
  return state.descending ? -result : result;
}

// The kinds of sorter: a custom one, or GtkStringSorter on the column's
// property (keys made once per item, case kept).
enum class SorterKind { kCustom, kString };

// A filter list model under a sort list model, both doing their work at
// once (not incrementally).
struct Pipeline {
  Pipeline(const NUVBenchDataSet::Keys& iKeys, bool iFiltered, SorterKind iKind, int iColumn) {
    store = MakeStore(iKeys);
    state.column = iColumn;
    if (iFiltered) filter = GTK_FILTER(gtk_custom_filter_new(StatusIsOk, nullptr, nullptr));
    if (iKind == SorterKind::kCustom) {
      sorter = GTK_SORTER(gtk_custom_sorter_new(CompareLinks, &state, nullptr));
    } else {
      const std::string name = "column" + std::to_string(iColumn + 1);
      GtkExpression* text = gtk_property_expression_new(LinkType(), nullptr, name.c_str());
      GtkStringSorter* strings = gtk_string_sorter_new(text);  // takes the expression
      gtk_string_sorter_set_ignore_case(strings, FALSE);
      sorter = GTK_SORTER(strings);
    }
    // The models take the store, the filter and the sorter given to them.
    if (filter) g_object_ref(filter);
    g_object_ref(sorter);
    filtered = gtk_filter_list_model_new(G_LIST_MODEL(store), filter);
    gtk_filter_list_model_set_incremental(filtered, FALSE);
    g_object_ref(filtered);
    sorted = gtk_sort_list_model_new(G_LIST_MODEL(filtered), sorter);
    gtk_sort_list_model_set_incremental(sorted, FALSE);
  }
  ~Pipeline() {
    g_object_unref(sorted);
    g_object_unref(filtered);
    g_object_unref(sorter);
    if (filter) g_object_unref(filter);
  }
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;

  guint ShownCount() { return g_list_model_get_n_items(G_LIST_MODEL(sorted)); }

  SortState state;
  GListStore* store = nullptr;  // held by filtered
  GtkFilter* filter = nullptr;
  GtkSorter* sorter = nullptr;
  GtkFilterListModel* filtered = nullptr;
  GtkSortListModel* sorted = nullptr;
};

// What a list view reads when it shows every row: each shown item and its
// five texts.
std::size_t ReadShownTexts(GListModel* iModel) {
  std::size_t bytes = 0;
  const guint rows = g_list_model_get_n_items(iModel);
  for (guint r = 0; r < rows; ++r) {
    NuvBenchLink* link = AsLink(g_list_model_get_item(iModel, r));
    for (const char* text : link->texts) bytes += std::strlen(text);
    g_object_unref(link);
  }
  return bytes;
}

bool SameRows(Pipeline& ioPipeline, const NUVBenchLowerBound& iBound, std::size_t iLines) {
  GListModel* model = G_LIST_MODEL(ioPipeline.sorted);
  return NUVBenchSameShownRows(iBound, iLines, ioPipeline.ShownCount(), [model](std::size_t k) {
    NuvBenchLink* link = AsLink(g_list_model_get_item(model, static_cast<guint>(k)));
    const guint row = link->row;
    g_object_unref(link);
    return row;
  });
}

// --- case 1 ---

void FilterSortRefill(benchmark::State& ioState, int iLines, SorterKind iKind) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Pipeline pipeline(data.ColumnKeys(), true, iKind, kOrderColumn);
  std::size_t bytes = 0;
  for (auto _ : ioState) {
    gtk_filter_changed(pipeline.filter, GTK_FILTER_CHANGE_DIFFERENT);  // filters and sorts again
    bytes += ReadShownTexts(G_LIST_MODEL(pipeline.sorted));
  }
  benchmark::DoNotOptimize(bytes);
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(kStatusColumn, u"OK", kOrderColumn, false);
  if (!SameRows(pipeline, bound, data.ColumnKeys()[0].size())) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
  ioState.counters["rows"] = pipeline.ShownCount();
}

// --- case 2: a custom sorter turned from ascending to descending and back ---

void HeaderClicks(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Pipeline pipeline(data.ColumnKeys(), false, SorterKind::kCustom, kClickedColumn);
  pipeline.state.descending = true;
  gtk_sorter_changed(pipeline.sorter, GTK_SORTER_CHANGE_INVERTED);
  std::size_t bytes = 0;
  for (auto _ : ioState) {
    for (const bool descending : {false, true}) {
      pipeline.state.descending = descending;
      gtk_sorter_changed(pipeline.sorter, GTK_SORTER_CHANGE_INVERTED);
      bytes += ReadShownTexts(G_LIST_MODEL(pipeline.sorted));
    }
  }
  benchmark::DoNotOptimize(bytes);
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn, true);
  if (!SameRows(pipeline, bound, data.ColumnKeys()[0].size())) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
  ioState.counters["rows"] = pipeline.ShownCount();
}

// --- case 2s: the two clicks' sorts alone ---

void ClickSorts(benchmark::State& ioState, int iLines) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  Pipeline pipeline(data.ColumnKeys(), false, SorterKind::kCustom, kClickedColumn);
  pipeline.state.descending = true;
  gtk_sorter_changed(pipeline.sorter, GTK_SORTER_CHANGE_INVERTED);
  for (auto _ : ioState) {
    for (const bool descending : {false, true}) {
      pipeline.state.descending = descending;
      gtk_sorter_changed(pipeline.sorter, GTK_SORTER_CHANGE_INVERTED);
    }
  }
  NUVBenchLowerBound bound(data.ColumnKeys());
  bound.Refresh(-1, {}, kClickedColumn, true);
  if (!SameRows(pipeline, bound, data.ColumnKeys()[0].size())) {
    ioState.SkipWithError("rows differ from the lower bound's");
  }
  ioState.counters["rows"] = pipeline.ShownCount();
}

// --- case 4: the distinct texts of column 1 in a hash table, then sorted ---

int CompareTexts(gconstpointer iA, gconstpointer iB) {
  return std::strcmp(*static_cast<const char* const*>(iA), *static_cast<const char* const*>(iB));
}

void PossibleFilters(benchmark::State& ioState, int iLines, int iColumn) {
  const NUVBenchDataSet& data = NUVBenchDataSet::Get(iLines);
  GListStore* store = MakeStore(data.ColumnKeys());
  GListModel* model = G_LIST_MODEL(store);
  std::vector<std::u16string> choices;
  guint count = 0;
  for (auto _ : ioState) {
    GHashTable* seen = g_hash_table_new(g_str_hash, g_str_equal);
    GPtrArray* values = g_ptr_array_new();
    g_ptr_array_add(values, const_cast<char*>(""));
    const guint rows = g_list_model_get_n_items(model);
    for (guint r = 0; r < rows; ++r) {
      NuvBenchLink* link = AsLink(g_list_model_get_item(model, r));
      char* text = link->texts[iColumn];
      if (text[0] != '\0' && g_hash_table_add(seen, text)) g_ptr_array_add(values, text);
      g_object_unref(link);  // the store keeps the link and its texts
    }
    g_ptr_array_sort(values, CompareTexts);
    count = values->len;
    if (choices.empty()) {
      for (guint k = 0; k < values->len; ++k) {
        gunichar2* units = g_utf8_to_utf16(static_cast<const char*>(g_ptr_array_index(values, k)),
                                           -1, nullptr, nullptr, nullptr);
        choices.emplace_back(reinterpret_cast<const char16_t*>(units));
        g_free(units);
      }
    }
    g_ptr_array_unref(values);
    g_hash_table_unref(seen);
  }
  g_object_unref(store);
  const NUVBenchLowerBound bound(data.ColumnKeys());
  if (!NUVBenchSameChoices(bound.PossibleFilters(iColumn), choices)) {
    ioState.SkipWithError("choices differ from the lower bound's");
  }
  ioState.counters["choices"] = count;
}

benchmark::internal::Benchmark* Register(const char* iCase, const char* iVariant, int iLines,
                                         std::function<void(benchmark::State&)> iFunction) {
  return benchmark::RegisterBenchmark(NUVBenchName(iCase, iVariant, iLines).c_str(),
                                      std::move(iFunction))
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

void NUVBenchRegisterGtkPeerCases(const std::vector<int>& iSizes) {
  for (int lines : iSizes) {
    Register("1_FilterSortRefill", "gtk_custom_sorter", lines, [lines](benchmark::State& ioState) {
      FilterSortRefill(ioState, lines, SorterKind::kCustom);
    });
    Register("1_FilterSortRefill", "gtk_string_sorter", lines, [lines](benchmark::State& ioState) {
      FilterSortRefill(ioState, lines, SorterKind::kString);
    });
    Register("2_HeaderClicks", "gtk_custom_sorter", lines,
             [lines](benchmark::State& ioState) { HeaderClicks(ioState, lines); });
    Register("2s_ClickSorts", "gtk_custom_sorter", lines,
             [lines](benchmark::State& ioState) { ClickSorts(ioState, lines); });
    for (const NUVBenchChoicesCase& choices : NUVBenchChoicesCases()) {
      const int column = choices.column - 1;
      Register(choices.name, "gtk_hash_table", lines, [lines, column](benchmark::State& ioState) {
        PossibleFilters(ioState, lines, column);
      });
    }
  }
}
