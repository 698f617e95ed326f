#pragma once
// The content list of a signed package ("inhalt.json") and the hashing of the archive's
// content entries, with the path rules and limits that bound one package's work.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archiv/ZipArchiv.h"
#include "basis/Fehler.h"

namespace varnek::trust {

// A JSON member of the wrong kind (a text where a number belongs); the package check
// reports it with its general reason.
class JsonTypFehler : public basis::Fehler {
public:
  const char* Art() const noexcept override { return "varnek::trust::JsonTypFehler"; }
  explicit JsonTypFehler(const std::string& nachricht) : basis::Fehler(nachricht) {}
};

struct Paketeintrag {
  std::string Pfad;
  std::int64_t Groesse = 0;
  std::string Sha256;  // 64 lower-case hexadecimal digits

  bool operator==(const Paketeintrag&) const = default;
  std::string Text() const;
};

namespace Paketinhalt {

inline constexpr std::size_t MaxEintraege = 2000;
inline constexpr std::size_t MaxVerzeichnis = 1'048'576;
inline constexpr std::uint64_t MaxEntpackt = 268'435'456;
inline constexpr std::size_t Puffer = 81'920;
inline constexpr int MaxTiefe = 8;

// The archive's content entries, hashed, sorted by path (UTF-16 code unit order).
// DatenFehler with the refusal text; ArgumentNullFehler "zip" for nullptr.
std::vector<Paketeintrag> Lies(const archiv::ZipArchiv* zip);

// The entries of a content list in document order, or none with the reason in `fehler`.
// JsonTypFehler for "format" or "groesse" that is not a number at all.
std::optional<std::vector<Paketeintrag>> AusVerzeichnis(std::span<const std::uint8_t> daten, std::string& fehler);

// The reason of the first path rule that `pfad` breaks, or none.
std::optional<std::string> PfadFehler(std::string_view pfad);

// More than 60 characters (UTF-16 code units): the first 60 and "…".
std::string Kurz(std::string_view text);

// The entry's unpacked bytes, or none when it is larger than `grenze`.
std::optional<std::vector<std::uint8_t>> LiesBegrenzt(const archiv::ZipArchiv& zip, const archiv::ZipEintrag& eintrag,
                                                      std::uint64_t grenze);
}  // namespace Paketinhalt

}  // namespace varnek::trust
