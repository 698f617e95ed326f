/*
 * Creates and recognises marker folders for drags under the system's temporary folder. NeueMarke
 * makes a folder from a prefix and a random part; IstMarke judges a path by its text alone,
 * without looking at the disk; Kennung relies on that check before it cuts the random part out.
 * They share BasisPfad, so a marker is recognised only while the temporary folder stays the same.
 * If that folder is unknown, the error is thrown.
 */
#include "ui/core/Ziehordner.h"

#include <filesystem>
#include <system_error>

#include "basis/Pfad.h"
#include "basis/Plattform.h"
#include "basis/Systemfehler.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"

namespace varnek::ui::Ziehordner {

namespace {

namespace fs = std::filesystem;

bool Trenner(char16_t c) { return c == u'/' || (basis::AufWindows && c == u'\\'); }

// Removes one separator at most, so a path ending in two keeps one.
std::u16string_view OhneTrenner(std::u16string_view p) {
  if (!p.empty() && Trenner(p.back())) p.remove_suffix(1);
  return p;
}

bool Hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

fs::path BasisPfad() {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec) basis::WirfSystemfehler("Der temporäre Ordner ist nicht bekannt", ec);
  return temp / "Varnek.UI" / "Ziehen";
}

}  // namespace

std::u16string Basisordner() { return basis::Utf16(basis::PfadText(BasisPfad()), basis::Schlecht::Ersetzen); }

std::u16string NeueMarke() {
  const fs::path marke = BasisPfad() / ("Varnek.UI.Ziehen." + basis::ZufallsKennung());
  std::error_code ec;
  fs::create_directories(marke, ec);
  if (ec) basis::WirfSystemfehler("Der Ordner " + basis::PfadText(marke) + " lässt sich nicht anlegen", ec);
  return basis::Utf16(basis::PfadText(marke), basis::Schlecht::Ersetzen);
}

bool IstMarke(std::u16string_view pfad) {
  if (pfad.empty()) return false;
  pfad = OhneTrenner(pfad);
  // Moves i back to just after the last separator. A bare name ends at 0 and is refused, since it
  // has no parent to compare.
  std::size_t i = pfad.size();
  while (i > 0 && !Trenner(pfad[i - 1])) --i;
  if (i == 0) return false;
  const std::u16string_view name = pfad.substr(i);
  const std::u16string_view eltern = OhneTrenner(pfad.substr(0, i));
  if (name.size() != Namenslaenge || name.substr(0, Praefix.size()) != Praefix) return false;
  for (char16_t c : name.substr(Praefix.size()))
    if (!Hex(c)) return false;
  const std::u16string basis = Basisordner();
  return basis::PfadGleich(basis::Utf8(eltern, basis::Schlecht::Ersetzen),
                           basis::Utf8(OhneTrenner(basis), basis::Schlecht::Ersetzen));
}

std::optional<std::u16string> Kennung(std::u16string_view pfad) {
  if (!IstMarke(pfad)) return std::nullopt;
  std::u16string_view name = OhneTrenner(pfad);
  // IstMarke has already fixed the name's length, so counting from the end is in range and needs
  // no second search.
  name = name.substr(name.size() - (Namenslaenge - Praefix.size()));
  std::u16string k(name);
  for (char16_t& c : k)
    if (c >= u'A' && c <= u'F') c = static_cast<char16_t>(c + 32);
  return k;
}

}  // namespace varnek::ui::Ziehordner
