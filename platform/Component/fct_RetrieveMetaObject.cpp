// Meta classes by name, with name-based class identifiers.
#include "fct_RetrieveMetaObject.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "NUVComponentRegistry.h"
#include "NUVMetaClass.h"

namespace {
std::uint64_t Fnv1a(const char* iText, std::uint64_t iSeed) {
  std::uint64_t hash = iSeed;
  for (const char* p = iText; *p; ++p) {
    // Without the unsigned cast, a byte above 127 would be sign-extended where char is signed, and
    // the same name would give another identifier there.
    hash ^= static_cast<unsigned char>(*p);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// A name-based identifier, laid out as an RFC 4122 GUID (version 8, variant 1).
GUID NameBasedId(const char* iName) {
  const std::uint64_t high = Fnv1a(iName, 0xcbf29ce484222325ull);
  // Mixing high into the seed makes the second half depend on the first pass as well.
  const std::uint64_t low = Fnv1a(iName, 0x84222325cbf29ce4ull ^ high);
  GUID id;
  id.Data1 = static_cast<std::uint32_t>(high >> 32);
  id.Data2 = static_cast<std::uint16_t>(high >> 16);
  // The version digit 8 replaces the top four of these 16 bits: 0xABCD becomes 0x8BCD.
  id.Data3 = static_cast<std::uint16_t>((high & 0x0fffu) | 0x8000u);
  // Highest byte first: i = 0 shifts by 56, i = 7 by 0.
  for (int i = 0; i < 8; ++i) id.Data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  // The top two bits become 10, the variant: 0xFF becomes 0xBF.
  id.Data4[0] = static_cast<std::uint8_t>((id.Data4[0] & 0x3fu) | 0x80u);
  return id;
}
}  // namespace

NUVMetaClass* fct_RetrieveMetaObject(const char* iClassName, int iKind, NUVMetaClass* iBase,
                                     const char* iLateType, const char* iFramework,
                                     std::size_t iInstanceSize) {
  // A null name therefore shares the meta class of the empty name.
  if (!iClassName) iClassName = "";
  NUVComponentRegistry& registry = NUVComponentRegistry::Instance();
  if (NUVMetaClass* known = registry.FindMeta(iClassName)) return known;
  const GUID id = NameBasedId(iClassName);
  // The global allocation: meta classes retrieved here are never refused.
  return ::new NUVMetaClass(iClassName, &id, iKind, iBase, iLateType, iFramework, iInstanceSize);
}
