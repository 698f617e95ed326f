#pragma once
// The positions a UI Automation text range moves between, on one UTF-16 text: characters
// (never inside a surrogate pair), format runs, words, lines, paragraphs and the whole text,
// and the range operations built on them. Lines, paragraphs and runs come from the tree where
// it answers (ITextfragen); otherwise lines and paragraphs end at line feeds and the whole text
// is one run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/accessibility/daten/PatternInterface.h"
#include "ui/accessibility/windows/UiaWert.h"

namespace varnek::ui {

struct Attributlauf {
  Textattribute Attribute;
  Textspanne Lauf;
};

// What the tree knows about a text position; none where it gives no answer.
class ITextfragen {
public:
  virtual ~ITextfragen() = default;
  virtual std::optional<Attributlauf> Attribute(std::int32_t index) = 0;
  virtual std::optional<Textspanne> Zeile(std::int32_t index) = 0;
  virtual std::optional<Textspanne> Absatz(std::int32_t index) = 0;
};

enum class Texteinheit : std::int32_t {
  Zeichen = 0,
  Format = 1,
  Wort = 2,
  Zeile = 3,
  Absatz = 4,
  Seite = 5,
  Dokument = 6
};

// The answer of an attribute query over a range.
enum class Antwortart : std::uint8_t { Wert, Gemischt, NichtUnterstuetzt };
struct Attributantwort {
  Antwortart Art = Antwortart::NichtUnterstuetzt;
  UiaWert Wert;
};

class Textgrenzen {
public:
  static constexpr std::int32_t HoechsteLaeufe = 100'000;

  // The text is at most 2^31 - 1 units long (longer ones are treated as cut there).
  explicit Textgrenzen(std::u16string_view text, ITextfragen* fragen = nullptr) noexcept;

  std::int32_t Laenge() const noexcept { return laenge_; }
  std::u16string_view Text() const noexcept { return text_; }

  std::int32_t ZeichenAnfang(std::int32_t i) const noexcept;
  std::int32_t ZeichenEnde(std::int32_t i) const noexcept;
  std::int32_t NaechstesZeichen(std::int32_t i) const noexcept;
  std::int32_t VorigesZeichen(std::int32_t i) const noexcept;
  std::int32_t WortAnfang(std::int32_t i) const noexcept;
  std::int32_t WortEnde(std::int32_t i) const noexcept;
  std::int32_t NaechsterWortanfang(std::int32_t i) const noexcept;
  std::int32_t VorigerWortanfang(std::int32_t i) const noexcept;
  std::int32_t ZeilenAnfang(std::int32_t i) const noexcept;
  std::int32_t ZeilenEnde(std::int32_t i) const noexcept;
  Textspanne Begrenze(std::int64_t a, std::int64_t b) const noexcept;
  Textspanne Lauf(std::int32_t i);
  Textspanne Zeile(std::int32_t i);
  Textspanne Absatz(std::int32_t i);

  // A new range as a range object makes it: start at least 0, end at least start, normalised.
  Textspanne Bereich(std::int64_t anfang, std::int64_t ende) const noexcept;
  // Clamped to the text, widened so that no surrogate pair is split; empty stays empty.
  Textspanne Normalisiere(Textspanne b) const noexcept;
  // ExpandToEnclosingUnit.
  Textspanne Umfasse(Textspanne b, std::int32_t einheit);
  // Moves the position by up to |anzahl| units (at most length + 1 steps); returns the units
  // moved, negative backwards.
  std::int32_t Schiebe(std::int32_t& position, std::int32_t einheit, std::int32_t anzahl);
  // Move: an empty range stays empty.
  std::int32_t Bewege(Textspanne& b, std::int32_t einheit, std::int32_t anzahl);
  // MoveEndpointByUnit; endpunkt 0 the start, else the end.
  std::int32_t BewegeEnde(Textspanne& b, std::int32_t endpunkt, std::int32_t einheit, std::int32_t anzahl);
  // Sets an endpoint; the other follows when they would cross.
  void Setze(Textspanne& b, std::int32_t endpunkt, std::int64_t position) const noexcept;
  // GetText: hoechstens -1 is unlimited; below that an argument error.
  std::u16string Ausschnitt(Textspanne b, std::int32_t hoechstens) const;
  std::optional<Textspanne> Suche(Textspanne b, std::u16string_view gesucht, bool rueckwaerts, bool ohneFall) const;
  // FindAttribute, with the wanted value already converted (nothing finds nothing).
  std::optional<Textspanne> SucheAttribut(Textspanne b, std::int32_t attribut, const UiaWert& gesucht,
                                          bool rueckwaerts);
  // GetAttributeValue.
  Attributantwort Attributwert(Textspanne b, std::int32_t attribut);

private:
  bool Hoch(std::int32_t i) const noexcept;
  bool Tief(std::int32_t i) const noexcept;
  bool Leer(std::int32_t i) const noexcept;
  bool Lf(std::int32_t i) const noexcept { return text_[static_cast<std::size_t>(i)] == u'\n'; }
  std::int32_t Vor(std::int32_t p, Textspanne (Textgrenzen::*spanne)(std::int32_t));

  std::u16string_view text_;
  std::int32_t laenge_;
  ITextfragen* fragen_;
};

// The text attributes UI Automation asks for by id, and their values.
namespace UiaTextattribute {
bool Bekannt(std::int32_t attribut) noexcept;
UiaWert Wert(std::int32_t attribut, const Textattribute& a);
}  // namespace UiaTextattribute

}  // namespace varnek::ui
