/*
 * Checks a password against the length rule and turns it into a salted Argon2id hash text. The
 * optional-string overloads verify the UTF-8, convert to UTF-16 and hand over to the UTF-16
 * overloads, which work on the NFC code points. Erzeuge draws a salt, gets the hash from Wert and
 * joins both behind Vorsatz. The working copies of the password made here sit in Geheim or
 * GeheimeListe, whose destructors overwrite them.
 */
#include "installer/wahl/Kennworthash.h"

#include <vector>

#include "basis/Base64.h"
#include "basis/Fehler.h"
#include "basis/Nullen.h"
#include "basis/Utf.h"
#include "basis/Zufall.h"
#include "text/unicode/Normalform.h"
#include "trust/Argon2.h"

namespace varnek::fristwerk::installer {
namespace {

const char* const Leer = "Bitte ein Kennwort eingeben.";
const char* const Ungueltig = "Das Kennwort enthält ungültige Zeichen.";

// Clears a string holding password text when it goes out of scope, also on errors.
template <typename Text>
struct Geheim {
  Text text;
  // The size is given in bytes, so ten UTF-16 units mean 20 bytes.
  ~Geheim() { basis::Nullen(text.data(), text.size() * sizeof(typename Text::value_type)); }
};

struct GeheimeListe {
  std::vector<char32_t> liste;
  // Uses the capacity because composing can shorten the list: 20 decomposed code points may become
  // 10, and the rest would otherwise stay in memory beyond size().
  ~GeheimeListe() { basis::Nullen(liste.data(), liste.capacity() * sizeof(char32_t)); }
};

// Code points of the NFC form; the caller has checked that the text is well-formed.
void NfcZeichen(std::u16string_view kennwort, GeheimeListe& aus) {
  aus.liste = text::Normalform::Zerlege(kennwort);
  text::Normalform::Setze(aus.liste);
}

Geheim<std::u16string> AlsUtf16(const std::optional<std::string>& kennwort) {
  if (!kennwort) throw basis::ArgumentNullFehler("kennwort");
  if (!basis::IstUtf8(*kennwort)) throw basis::ArgumentFehler(Ungueltig, "kennwort");
  // The result is built directly in the caller's object, so no second copy of the password is left
  // behind.
  return {basis::Utf16(*kennwort, basis::Schlecht::Ablehnen)};
}

}  // namespace

std::optional<std::string> Kennworthash::Fehler(std::u16string_view kennwort) {
  if (kennwort.empty()) return Leer;
  // Must come before NfcZeichen, which relies on well-formed text.
  if (!basis::IstUtf16(kennwort)) return Ungueltig;
  GeheimeListe zeichen;
  NfcZeichen(kennwort, zeichen);
  // Counts code points after composition: a letter plus a combining accent counts once, and so
  // does an emoji made of two UTF-16 units.
  if (zeichen.liste.size() >= static_cast<std::size_t>(Mindestlaenge)) return std::nullopt;
  return "Das Kennwort braucht mindestens " + std::to_string(Mindestlaenge) + " Zeichen.";
}

std::optional<std::string> Kennworthash::Fehler(const std::optional<std::string>& kennwort) {
  if (!kennwort || kennwort->empty()) return Leer;
  if (!basis::IstUtf8(*kennwort)) return Ungueltig;
  const Geheim<std::u16string> utf16{basis::Utf16(*kennwort, basis::Schlecht::Ablehnen)};
  return Fehler(utf16.text);
}

std::array<std::uint8_t, 32> Kennworthash::Wert(std::u16string_view kennwort, std::span<const std::uint8_t> salz) {
  if (!basis::IstUtf16(kennwort)) throw basis::ArgumentFehler(Ungueltig, "kennwort");
  Geheim<std::string> bytes;
  {
    // The inner block ends the life of the code points before the slow hash calculation starts.
    GeheimeListe zeichen;
    NfcZeichen(kennwort, zeichen);
    // Four bytes is the longest UTF-8 form of a code point, so the string never has to grow and
    // leave an uncleared buffer behind.
    bytes.text.reserve(zeichen.liste.size() * 4);
    for (char32_t c : zeichen.liste) basis::HaengeUtf8An(bytes.text, c);
  }
  std::array<std::uint8_t, 32> hash;
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.text.data());
  // 65536, 3 and 1 are the m, t and p written in Vorsatz. They have to change together, or the
  // text would describe a different calculation.
  trust::Argon2::Berechne(trust::Argon2Typ::Argon2id, {p, bytes.text.size()}, salz, {}, {}, 65536, 3, 1, hash);
  return hash;
}

std::array<std::uint8_t, 32> Kennworthash::Wert(const std::optional<std::string>& kennwort,
                                                std::span<const std::uint8_t> salz) {
  const Geheim<std::u16string> utf16 = AlsUtf16(kennwort);
  return Wert(std::u16string_view(utf16.text), salz);
}

// Does not apply Mindestlaenge; that rule is found in Fehler alone. The length is 30 + 24 + 1 + 44
// = 99 characters.
std::string Kennworthash::Erzeuge(std::u16string_view kennwort) {
  std::array<std::uint8_t, 16> salz;
  basis::ZufallsBytes(salz);
  const std::array<std::uint8_t, 32> hash = Wert(kennwort, salz);
  return std::string(Vorsatz) + basis::Base64(salz) + "$" + basis::Base64(hash);
}

std::string Kennworthash::Erzeuge(const std::optional<std::string>& kennwort) {
  const Geheim<std::u16string> utf16 = AlsUtf16(kennwort);
  return Erzeuge(std::u16string_view(utf16.text));
}

}  // namespace varnek::fristwerk::installer
