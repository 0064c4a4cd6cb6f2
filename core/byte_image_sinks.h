#pragma once
// An image of a record as bytes, taken and compared piece by piece: the record's
// writer hands each piece (src, n bytes) to one of these in turn, so that the
// same writer takes an image and compares with it, copying nothing to compare.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Appends each piece to `to`.
struct ByteImageAppend {
  std::vector<std::uint8_t>& to;
  void operator()(const void* src, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(src);
    to.insert(to.end(), b, b + n);
  }
};

// Compares each piece, in order, with `with`; Whole() is TRUE when every piece
// matched and together they were all of it.
struct ByteImageCompare {
  const std::vector<std::uint8_t>& with;
  std::size_t at = 0;
  bool same = true;
  void operator()(const void* src, std::size_t n) {
    if (!same) return;
    same = n <= with.size() - at && (n == 0 || std::memcmp(with.data() + at, src, n) == 0);
    at += n;
  }
  bool Whole() const { return same && at == with.size(); }
};
