// The platform's one check of UTF-8 sequences, where it is used: the text
// value made from UTF-8 (a cell of 64 bytes, as most cells of a links file
// are) and the links reader's check of a whole file's bytes (8 MiB). Each on
// ASCII and on text where one character in four takes two or three bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "NUVLinksCsvChunk.h"
#include "NUVUnicodeString.h"

namespace {

enum Kind { Ascii = 0, Mixed = 1 };

std::string Bytes(int iKind, std::size_t iSize) {
  std::string bytes;
  const char* const pieces[] = {"ab", "c\xC3\xA9", "d", "\xE2\x82\xAC"};  // é, €
  for (std::size_t i = 0; bytes.size() < iSize; ++i) {
    if (iKind == Ascii) {
      bytes += static_cast<char>('a' + i % 26);
    } else {
      bytes += pieces[i % 4];
    }
  }
  return bytes;
}

void TextFromUtf8Case(benchmark::State& ioState) {
  const std::string cell = Bytes(static_cast<int>(ioState.range(0)), 64);
  for (auto _ : ioState) benchmark::DoNotOptimize(NUVUnicodeString(std::string_view(cell)));
  ioState.SetBytesProcessed(static_cast<std::int64_t>(ioState.iterations() * cell.size()));
}

void FileCheckCase(benchmark::State& ioState) {
  const std::string file = Bytes(static_cast<int>(ioState.range(0)), 8u << 20);
  for (auto _ : ioState) benchmark::DoNotOptimize(NUVLinksFirstInvalidUTF8(file));
  ioState.SetBytesProcessed(static_cast<std::int64_t>(ioState.iterations() * file.size()));
}

BENCHMARK(TextFromUtf8Case)->Name("NUVUtf8/TextFromCell")->ArgName("mixed")->Arg(Ascii)->Arg(Mixed);
BENCHMARK(FileCheckCase)
    ->Name("NUVUtf8/LinksFileCheck")
    ->ArgName("mixed")
    ->Arg(Ascii)
    ->Arg(Mixed)
    ->Unit(benchmark::kMillisecond);

}  // namespace
