#pragma once
// INDEX and DICT, the two structures CFF and CFF2 tables are made of, read by one reader
// each. The formats differ in the INDEX count's width and in how damage is met: CFF fails
// the table, a CFF2 DICT ends quietly where it is cut and reads reals as 0 (instancing needs
// none of them).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"

namespace varnek::fonts::cff {

enum class Format { Cff, Cff2 };

// Where an INDEX entry lies: start and length in the span it was read from.
struct IndexEntry {
  std::int32_t start = 0;
  std::int32_t length = 0;
  bool operator==(const IndexEntry&) const = default;
};

struct DictEntry {
  std::int32_t Operator = 0;  // a one-byte operator, or 1200 + x for the escaped 12 x
  std::vector<double> Operands;
  bool operator==(const DictEntry&) const = default;
  std::string Text() const;
};
using Dict = std::vector<DictEntry>;

// The entries and the position after the INDEX; invalid-data errors for a damaged one.
std::pair<std::vector<IndexEntry>, std::int64_t> ReadIndex(ByteSpan span, std::int64_t position, Format format);
Dict ReadDict(ByteSpan span, Format format);
double ParseReal(ByteSpan span, std::int64_t& position);

// The first entry of the operator with operands: its last one, or its first two.
std::int32_t LastOperand(const Dict& dict, std::int32_t op, std::int32_t standard);
bool FirstTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second);

// The Type 2 subroutine bias for a subroutine count.
std::int32_t Bias(std::int64_t count) noexcept;

}  // namespace varnek::fonts::cff
