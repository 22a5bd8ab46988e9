// _SEQUENCE_octet: a sequence of bytes, by value: the platform's type of a
// model link (NUVIExternalLink::GetModelLink). Its content belongs to whoever
// fills it; the library never reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class _SEQUENCE_octet {
 public:
  typedef std::uint8_t octet;

  _SEQUENCE_octet() = default;
  _SEQUENCE_octet(std::initializer_list<octet> iOctets) : _Octets(iOctets) {}
  _SEQUENCE_octet(const octet* iOctets, std::size_t iCount)
      : _Octets(iOctets, iOctets + (iOctets ? iCount : 0)) {}

  std::size_t length() const noexcept { return _Octets.size(); }
  // Positions from 0, as the sequences of an interface definition language.
  octet& operator[](std::size_t i) { return _Octets.at(i); }
  const octet& operator[](std::size_t i) const { return _Octets.at(i); }
  const octet* data() const noexcept { return _Octets.data(); }
  void append(octet iOctet) { _Octets.push_back(iOctet); }
  void clear() noexcept { _Octets.clear(); }

  friend bool operator==(const _SEQUENCE_octet& iA, const _SEQUENCE_octet& iB) {
    return iA._Octets == iB._Octets;
  }
  friend bool operator!=(const _SEQUENCE_octet& iA, const _SEQUENCE_octet& iB) {
    return !(iA == iB);
  }

 private:
  std::vector<octet> _Octets;
};
