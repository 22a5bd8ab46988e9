// Case 11: the dictionaries of texts against texts built to share one value
// of the text hash as it was before it took a key (any number of them can be
// computed, and a links file can carry them). Ordinary and colliding texts
// are alike: eight BMP code units, the first four counting up. Three uses,
// each with one text per line, all distinct: the filter choices, the
// ranking of every value, and a refresh sorted by the ranked column (a full
// sort). The colliding variant should cost about what the ordinary one does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "NUVBenchCases.h"
#include "NUVBenchLine.h"
#include "NUVCollidingTexts.h"
#include "NUVDialog.h"
#include "NUVFecMultiList.h"
#include "NUVListValNUVBaseUnknown_var.h"
#include "NUVListValNUVUnicodeString.h"

namespace {

using NUVCollidingTexts::CollidingTexts;
using NUVCollidingTexts::UnkeyedHash;

// Ordinary texts: the same first four units, the last four from a seeded
// generator.
std::vector<std::u16string> OrdinaryTexts(std::size_t iCount) {
  std::vector<std::u16string> texts = CollidingTexts(iCount, 0x5EED1234u);
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  for (std::u16string& units : texts) {
    for (std::size_t k = 4; k < 8; ++k) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      units[k] = static_cast<char16_t>(0x4E00 + ((state >> 33) % 0x5000));
    }
  }
  return texts;
}

// A list of one column whose lines hold the texts.
class FloodList {
 public:
  FloodList(int iLines, bool iColliding) : _Window(nullptr, "FloodWindow", 0) {
    const std::vector<std::u16string> units =
        iColliding ? CollidingTexts(static_cast<std::size_t>(iLines), 0x5EED1234u)
                   : OrdinaryTexts(static_cast<std::size_t>(iLines));
    for (const std::u16string& text : units) {
      if (iColliding && UnkeyedHash(text) != 0x5EED1234u) _Valid = false;
      NUVBenchLine::Texts texts;
      texts[0] = NUVUnicodeString::FromUTF16(text.data(), text.size());
      _Values.Append(texts[0]);
      NUVBenchLine* line = new NUVBenchLine(std::move(texts));
      _Lines.Append(line);
      line->Release();
    }
  }
  // A new list of those lines, one titled column.
  std::unique_ptr<NUVFecMultiList> MakeList() {
    auto list = std::make_unique<NUVFecMultiList>(&_Window, "Flood", 0);
    const NUVUnicodeString title("Value");
    list->SetColumnTitles(1, &title);
    list->SetLines(_Lines);
    return list;
  }
  const NUVListValNUVUnicodeString& Values() const { return _Values; }
  bool Valid() const { return _Valid; }

 private:
  NUVDialog _Window;
  NUVListValNUVBaseUnknown_var _Lines;
  NUVListValNUVUnicodeString _Values;
  bool _Valid = true;
};

// Ranks every value: the k-th text with priority n - k.
void RankAll(NUVFecMultiList& ioList, const NUVListValNUVUnicodeString& iValues) {
  for (int k = 1; k <= iValues.Size(); ++k) {
    ioList.SetOrderingPriority(1, iValues[k], iValues.Size() - k);
  }
}

void Choices(benchmark::State& ioState, int iLines, bool iColliding) {
  FloodList flood(iLines, iColliding);
  std::unique_ptr<NUVFecMultiList> list = flood.MakeList();
  int count = 0;
  for (auto _ : ioState) {
    NUVListValNUVUnicodeString choices = list->GetPossibleFilters(1);
    count = choices.Size();
    benchmark::DoNotOptimize(choices);
  }
  if (!flood.Valid()) ioState.SkipWithError("the texts do not share the unkeyed hash");
  if (count != iLines + 1) ioState.SkipWithError("choices missing");
}

void Ranking(benchmark::State& ioState, int iLines, bool iColliding) {
  FloodList flood(iLines, iColliding);
  for (auto _ : ioState) {
    ioState.PauseTiming();
    std::unique_ptr<NUVFecMultiList> list = flood.MakeList();
    ioState.ResumeTiming();
    RankAll(*list, flood.Values());
    ioState.PauseTiming();
    list.reset();
    ioState.ResumeTiming();
  }
  if (!flood.Valid()) ioState.SkipWithError("the texts do not share the unkeyed hash");
}

void RankedSort(benchmark::State& ioState, int iLines, bool iColliding) {
  FloodList flood(iLines, iColliding);
  std::unique_ptr<NUVFecMultiList> list = flood.MakeList();
  RankAll(*list, flood.Values());
  for (auto _ : ioState) {
    ioState.PauseTiming();
    list->SetOrderingColumn(0);
    list->UpdateVisu(1);
    list->SetOrderingColumn(1);
    ioState.ResumeTiming();
    list->UpdateVisu(1);
  }
  // The ranks put the values in the reverse of their order of making.
  bool ranked = list->GetLineCount() == iLines;
  for (int r = 0; ranked && r < iLines; ++r) {
    ranked = list->GetColumnItem(0, r) == flood.Values()[iLines - r];
  }
  if (!ranked) ioState.SkipWithError("rows do not follow the ranks");
  if (!flood.Valid()) ioState.SkipWithError("the texts do not share the unkeyed hash");
}

}  // namespace

void NUVBenchRegisterFloodingCases(const std::vector<int>& iSizes) {
  typedef void (*Case)(benchmark::State&, int, bool);
  const struct {
    const char* name;
    Case function;
  } cases[] = {{"11a_FloodChoices", Choices},
               {"11b_FloodRanking", Ranking},
               {"11c_FloodRankedSort", RankedSort}};
  for (const auto& flood : cases) {
    for (int lines : iSizes) {
      for (const bool colliding : {false, true}) {
        const Case function = flood.function;
        benchmark::RegisterBenchmark(
            NUVBenchName(flood.name, colliding ? "colliding" : "ordinary", lines).c_str(),
            [function, lines, colliding](benchmark::State& ioState) {
              function(ioState, lines, colliding);
            })
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}
