/*
 * Builds input records through one factory per family of kinds, and compares and prints them. A
 * factory first rejects an EingabeArt outside its own range, then fills the fields that its family
 * uses and leaves the others at their defaults. Numbers are brought into range instead of being
 * refused, so a host's odd pressure, wheel turn or cursor still yields a usable record. Text() is
 * the readable form for messages and tests.
 */
#include "ui/core/EingabeEreignis.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "basis/Utf.h"

namespace varnek::ui {

namespace {

// A value beyond the name table is printed as its number, so EingabeArt 15 gives "AblageAbgelegt"
// and 16 gives "16" instead of reading past the end.
template <typename E>
std::string Name(E wert) {
  const auto namen = Namen(wert);
  const auto i = static_cast<std::size_t>(wert);
  return i < namen.size() ? std::string(namen[i]) : std::to_string(i);
}

// Flags print as one decimal number: bits 1 and 2 together give "3".
std::string Flaggen(std::uint8_t wert) { return std::to_string(wert); }

// NaN counts as equal to NaN here; with plain == a record holding one would differ from its own
// copy.
bool GleichF(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Reports the rejected kind by number, for example "Der Wert ist 3.", and names the parameter
// "art" that the factories share.
[[noreturn]] void Falsch(EingabeArt art, const char* nachricht) {
  throw basis::BereichFehler(std::string(nachricht) + " Der Wert ist " + std::to_string(static_cast<int>(art)) + ".",
                             "art");
}

}  // namespace

// The argument just selects the overload. Entries are indexed by the enum's value, so their order
// must follow EingabeArt. The span points at static storage and stays valid after the call.
std::span<const std::string_view> Namen(EingabeArt) {
  static constexpr std::string_view namen[] = {
      "ZeigerGedrueckt",      "ZeigerBewegt",    "ZeigerLosgelassen", "ZeigerRad",      "ZeigerVerlassen",
      "ZeigerAbgebrochen",    "TasteGedrueckt",  "TasteLosgelassen",  "Text",           "KompositionBeginn",
      "KompositionAenderung", "KompositionEnde", "Zurueck",           "AblageDarueber", "AblageVerlassen",
      "AblageAbgelegt"};
  return namen;
}

// A new field has to be added here by hand. Daten compares as a pointer: two objects with the same
// content are different.
bool EingabeEreignis::operator==(const EingabeEreignis& o) const {
  return Art == o.Art && Zeit == o.Zeit && ZeigerId == o.ZeigerId && ZeigerArt == o.ZeigerArt &&
         Position == o.Position && Tasten == o.Tasten && GeaenderteTaste == o.GeaenderteTaste &&
         GleichF(Druck, o.Druck) && GleichF(RadX, o.RadX) && GleichF(RadY, o.RadY) && Key == o.Key &&
         Modifikatoren == o.Modifikatoren && Wiederholung == o.Wiederholung && Scancode == o.Scancode &&
         Zeichen == o.Zeichen && KompositionsText == o.KompositionsText && KompositionsCursor == o.KompositionsCursor &&
         Daten == o.Daten && Erlaubt == o.Erlaubt;
}

std::string EingabeEreignis::Text() const {
  std::string zeichen;
  // 0 means no character and prints as an empty text.
  if (Zeichen != 0) {
    std::u16string z;
    // The sign is tested before the cast, because a negative value would turn into a huge
    // char32_t. What cannot be encoded prints as U+FFFD; 0x1F600 becomes a surrogate pair and then
    // four UTF-8 bytes.
    if (Zeichen > 0 && basis::HaengeUtf16An(z, static_cast<char32_t>(Zeichen)))
      zeichen = basis::Utf8(z, basis::Schlecht::Ersetzen);
    else
      zeichen = "\xEF\xBF\xBD";
  }
  return basis::Textform("EingabeEreignis")
      .Feld("Art", Name(Art))
      .Feld("Zeit", Zeit)
      .Feld("ZeigerId", ZeigerId)
      .Feld("ZeigerArt", Name(ZeigerArt))
      .Feld("Position", Position)
      .Feld("Tasten", Flaggen(static_cast<std::uint8_t>(Tasten)))
      .Feld("GeaenderteTaste", Flaggen(static_cast<std::uint8_t>(GeaenderteTaste)))
      .Feld("Druck", static_cast<double>(Druck))
      .Feld("RadX", RadX)
      .Feld("RadY", RadY)
      .Feld("Key", Name(Key))
      .Feld("Modifikatoren", Flaggen(static_cast<std::uint8_t>(Modifikatoren)))
      .Feld("Wiederholung", Wiederholung)
      .Feld("Scancode", Scancode)
      .Feld("Zeichen", zeichen)
      .Feld("KompositionsText", KompositionsText)
      .Feld("KompositionsCursor", KompositionsCursor)
      .Feld("Daten", std::string(Daten ? "DataObject" : ""))
      .Feld("Erlaubt", Flaggen(static_cast<std::uint8_t>(Erlaubt)))
      .Feld("IstZeiger", IstZeiger())
      .Ende();
}

double EingabeEreignis::Begrenze(double wert) {
  // Must come before the clamp, which would turn infinity into 100 and must not be given a NaN.
  if (!std::isfinite(wert)) return 0;
  return std::clamp(wert, -100.0, 100.0);
}

EingabeEreignis EingabeEreignis::Zeiger(EingabeArt art, std::uint32_t zeigerId, ui::ZeigerArt zeigerArt, Point position,
                                        ZeigerTasten tasten, ZeigerTasten geaenderteTaste, ModifierKeys modifikatoren,
                                        std::int64_t zeit, float druck) {
  const auto a = static_cast<std::uint8_t>(art);
  // Accepts 0, 1, 2, 4 and 5. The wheel, 3, lies inside the pointer range but carries turns that
  // this factory has no parameters for.
  if (a > 5 || a == 3) Falsch(art, "Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad).");
  EingabeEreignis e;
  e.Art = art;
  e.ZeigerId = zeigerId;
  e.ZeigerArt = zeigerArt;
  e.Position = position;
  e.Tasten = tasten;
  e.GeaenderteTaste = geaenderteTaste;
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  // Written as !(druck >= 0) so that NaN, for which the comparison is false, becomes 0 like a
  // negative value. −2 gives 0, 0.25 stays, 1.5 gives 1.
  e.Druck = !(druck >= 0) ? 0.0f : (druck > 1 ? 1.0f : druck);
  return e;
}

// Takes no pointer type or buttons, so ZeigerArt stays Maus and Tasten stays None.
EingabeEreignis EingabeEreignis::Rad(std::uint32_t zeigerId, Point position, double radX, double radY,
                                     ModifierKeys modifikatoren, std::int64_t zeit) {
  EingabeEreignis e;
  e.Art = EingabeArt::ZeigerRad;
  e.ZeigerId = zeigerId;
  e.Position = position;
  e.RadX = Begrenze(radX);
  e.RadY = Begrenze(radY);
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  return e;
}

EingabeEreignis EingabeEreignis::Taste(bool gedrueckt, ui::Key key, ModifierKeys modifikatoren, bool wiederholung,
                                       std::int64_t zeit, std::int32_t scancode) {
  EingabeEreignis e;
  e.Art = gedrueckt ? EingabeArt::TasteGedrueckt : EingabeArt::TasteLosgelassen;
  e.Key = key;
  e.Modifikatoren = modifikatoren;
  // A release cannot be a repeat, whatever the caller passes.
  e.Wiederholung = gedrueckt && wiederholung;
  e.Zeit = zeit;
  // Keeps the low 16 bits: 0x12345 becomes 0x2345. The step through an unsigned type gives a
  // negative code a defined result too.
  e.Scancode = static_cast<std::uint16_t>(static_cast<std::uint32_t>(scancode) & 0xFFFF);
  return e;
}

// Stores the character unchecked; an invalid one shows up as U+FFFD in Text().
EingabeEreignis EingabeEreignis::Text(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit) {
  EingabeEreignis e;
  e.Art = EingabeArt::Text;
  e.Zeichen = zeichen;
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  return e;
}

EingabeEreignis EingabeEreignis::Komposition(EingabeArt art, const std::optional<std::u16string>& text,
                                             std::int32_t cursor, std::int64_t zeit) {
  const auto a = static_cast<std::uint8_t>(art);
  if (a < 9 || a > 11) Falsch(art, "Keine Kompositionsart.");
  EingabeEreignis e;
  e.Art = art;
  e.Zeit = zeit;
  if (text) {
    std::size_t laenge = std::min(text->size(), HoechsteKompositionslaenge);
    // Only a text that was really cut can lose half a pair. If the last kept unit is a high
    // surrogate, it goes as well, leaving 4095 units.
    if (laenge == HoechsteKompositionslaenge && text->size() > laenge) {
      const char16_t c = (*text)[laenge - 1];
      if (c >= 0xD800 && c <= 0xDBFF) --laenge;
    }
    e.KompositionsText.assign(*text, 0, laenge);
  }
  const auto n = static_cast<std::int32_t>(e.KompositionsText.size());
  // Measured against the shortened text: a negative cursor means the end, and 4999 in a text cut
  // to 4096 becomes 4096.
  std::int32_t c = cursor < 0 ? n : std::min(cursor, n);
  if (c > 0 && c < n) {
    const char16_t vor = e.KompositionsText[static_cast<std::size_t>(c - 1)];
    const char16_t nach = e.KompositionsText[static_cast<std::size_t>(c)];
    // A cursor between the two halves of a pair moves in front of it: in "a😀b" position 2 becomes
    // 1.
    if (vor >= 0xD800 && vor <= 0xDBFF && nach >= 0xDC00 && nach <= 0xDFFF) --c;
  }
  e.KompositionsCursor = c;
  return e;
}

EingabeEreignis EingabeEreignis::Ablage(EingabeArt art, Point position, std::shared_ptr<DataObject> daten,
                                        DragDropEffects erlaubt, ModifierKeys modifikatoren, std::int64_t zeit) {
  const auto a = static_cast<std::uint8_t>(art);
  // The three drop kinds are 13 to 15; Zurueck, 12, is just below them.
  if (a < 13 || a > 15) Falsch(art, "Keine Art einer Ablage.");
  EingabeEreignis e;
  e.Art = art;
  e.Position = position;
  e.Daten = std::move(daten);
  // Drops all but the three lowest effect bits, so 0xFF becomes 7.
  e.Erlaubt = static_cast<DragDropEffects>(static_cast<std::uint32_t>(erlaubt) & 7);
  e.Modifikatoren = modifikatoren;
  e.Zeit = zeit;
  return e;
}

}  // namespace varnek::ui
