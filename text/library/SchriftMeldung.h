#pragma once
// One diagnostic message of the font library: what it concerns (a folder, a file, a member
// of a collection, a resource) and what went wrong.
#include <cstddef>
#include <functional>
#include <string>

namespace varnek::text {

struct SchriftMeldung {
  std::u16string Quelle;
  std::u16string Text;
  bool operator==(const SchriftMeldung&) const = default;
};

// "SchriftMeldung { Quelle = …, Text = … }"
std::string Text(const SchriftMeldung& meldung);

}  // namespace varnek::text

template <>
struct std::hash<varnek::text::SchriftMeldung> {
  std::size_t operator()(const varnek::text::SchriftMeldung& m) const noexcept;
};
