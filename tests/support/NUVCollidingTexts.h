// Texts built to share one value of the text hash as it was before it took a
// key: what a links file could carry to flood a dictionary of texts. The
// hash's test and the benchmark's flooding case both build them here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace NUVCollidingTexts {

// The text hash as it was before it took a key, restated: four code units at
// a time, each block mixed in by a multiply, then the bits spread. Anyone
// could compute texts that share its value.
inline std::uint32_t UnkeyedHash(const std::u16string& iUnits) {
  const std::uint32_t n = static_cast<std::uint32_t>(iUnits.size());
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  std::uint32_t i = 0;
  for (; i < n; i += 4) {
    std::uint64_t block = 0;
    for (std::uint32_t k = 0; k < 4 && i + k < n; ++k) {
      block |= static_cast<std::uint64_t>(iUnits[i + k]) << (16 * k);
    }
    h = (h ^ block) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

// iCount distinct texts of eight BMP code units (no surrogate, no control
// character) whose unkeyed hash is iTag: the first four units count up, the
// last four undo the mixing back from the wanted result.
inline std::vector<std::u16string> CollidingTexts(std::size_t iCount, std::uint32_t iTag) {
  auto inverse = [](std::uint64_t iOdd) {
    std::uint64_t x = iOdd;
    for (int k = 0; k < 6; ++k) x *= 2 - iOdd * x;
    return x;
  };
  auto printable = [](std::uint64_t iUnit) {
    return (iUnit >= 0x20 && iUnit < 0x7F) || (iUnit >= 0xA0 && iUnit < 0xD800) ||
           (iUnit >= 0xE000 && iUnit < 0xFDD0) || (iUnit >= 0xFDF0 && iUnit < 0xFFFE);
  };
  const std::uint64_t inverse1 = inverse(0xFF51AFD7ED558CCDull);
  const std::uint64_t inverse2 = inverse(0xBF58476D1CE4E5B9ull);
  std::vector<std::u16string> texts;
  std::uint64_t free = 0x243F6A8885A308D3ull;
  for (std::uint64_t first = 0; texts.size() < iCount; ++first) {
    std::u16string units(8, u'\0');
    std::uint64_t block1 = 0;
    for (int k = 0; k < 4; ++k) {
      units[static_cast<std::size_t>(k)] =
          static_cast<char16_t>(0x4E00 + ((first >> (10 * k)) & 0x3FF));
      block1 |= static_cast<std::uint64_t>(units[static_cast<std::size_t>(k)]) << (16 * k);
    }
    std::uint64_t h1 = ((0x9E3779B97F4A7C15ull ^ 8) ^ block1) * 0xFF51AFD7ED558CCDull;
    h1 ^= h1 >> 32;
    for (int attempt = 0; attempt < 16; ++attempt) {
      free = free * 6364136223846793005ull + 1442695040888963407ull;
      const std::uint64_t wanted = (free & 0xFFFFFFFF00000000ull) | iTag;
      std::uint64_t y = (wanted ^ (wanted >> 32)) * inverse2;
      const std::uint64_t h2 = y ^ (y >> 29) ^ (y >> 58);
      const std::uint64_t block2 = h1 ^ ((h2 ^ (h2 >> 32)) * inverse1);
      bool ok = true;
      for (int k = 0; k < 4; ++k) ok = ok && printable((block2 >> (16 * k)) & 0xFFFF);
      if (!ok) continue;
      for (int k = 0; k < 4; ++k) {
        units[static_cast<std::size_t>(4 + k)] =
            static_cast<char16_t>((block2 >> (16 * k)) & 0xFFFF);
      }
      texts.push_back(units);
      break;
    }
  }
  return texts;
}

}  // namespace NUVCollidingTexts
