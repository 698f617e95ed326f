/*
 * Parses JSON from bytes and reads integers with a range check. Both integer readers share one
 * template, which separates a value that is no number (an exception) from a number that does not
 * fit (no value).
 */
#include "trust/PaketJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "basis/Json.h"
#include "trust/Paketinhalt.h"

namespace varnek::trust::paketjson {
namespace {

template <typename T>
std::optional<T> Ganzzahl(const nlohmann::json& wert, const char* name) {
  if (!wert.is_number()) throw JsonTypFehler(std::string("Das JSON-Element „") + name + "“ ist keine Zahl.");
  // Tested first because the library also reports unsigned values as integers, and
  // 9223372036854775808 would not survive being read as signed. For Int32, 2147483647 passes and
  // 2147483648 gives none.
  if (wert.is_number_unsigned()) {
    const auto u = wert.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(u);
  }
  if (wert.is_number_integer()) {
    const auto i = wert.get<std::int64_t>();
    if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(i);
  }
  return std::nullopt;  // a fraction or exponent is no integer here
}

}  // namespace

bool Parse(std::span<const std::uint8_t> daten, int tiefe, nlohmann::json& ziel) {
  // The parser's reason is dropped; callers learn just whether it worked.
  std::string grund;
  return basis::LiesJson(std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()), tiefe, ziel,
                         grund);
}

std::optional<std::int32_t> Int32(const nlohmann::json& wert, const char* name) {
  return Ganzzahl<std::int32_t>(wert, name);
}
std::optional<std::int64_t> Int64(const nlohmann::json& wert, const char* name) {
  return Ganzzahl<std::int64_t>(wert, name);
}

}  // namespace varnek::trust::paketjson
