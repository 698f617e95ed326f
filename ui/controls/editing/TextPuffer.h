#pragma once
// The text of one editable box: a flat UTF-16 array, a selection (anchor and caret), a maximum
// length and an undo log whose removed and inserted texts share one pool. Text that leaves the
// buffer does not linger: every block it drops or shrinks, and every temporary copy, is wiped
// before it is given back, in the destructor too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ui/controls/editing/Pufferspeicher.h"

namespace varnek::ui {

// What a logged change was; typing and deleting runs merge into one step.
enum class Protokollart : std::uint8_t { Tippen = 0, Loeschen = 1, Ersetzen = 2, Komponiert = 3 };

struct Protokolleintrag {
  std::int32_t position = 0;
  std::int32_t entferntAb = 0;
  std::int32_t entferntLaenge = 0;
  std::int32_t eingefuegtAb = 0;
  std::int32_t eingefuegtLaenge = 0;
  std::int32_t ankerVorher = 0;
  std::int32_t caretVorher = 0;
  Protokollart art = Protokollart::Tippen;
  bool rueckwaerts = false;
};

class TextPuffer {
public:
  static constexpr std::int32_t kHoechstlaenge = 0x1000000;
  static constexpr std::int32_t kPoolGrenze = 0x100000;
  static constexpr std::int32_t kHoechstSchritte = 10000;
  static constexpr std::int32_t kStandardSchritte = 100;

  // (start, removed length, inserted length) after every change of the text.
  using Hoerer = std::function<void(std::int32_t, std::int32_t, std::int32_t)>;

  explicit TextPuffer(std::int32_t anfangslaenge = 0, Pufferspeicher& speicher = Pufferspeicher::Standard());
  TextPuffer(const TextPuffer&) = delete;
  TextPuffer& operator=(const TextPuffer&) = delete;
  ~TextPuffer();

  // A view of the text, valid until the next change.
  std::u16string_view Text() const noexcept { return {text_, static_cast<std::size_t>(laenge_)}; }
  std::u16string ToString() const { return std::u16string(Text()); }
  std::int32_t Laenge() const noexcept { return laenge_; }
  std::int32_t Kapazitaet() const noexcept { return kapazitaet_; }
  std::int32_t Anker() const noexcept { return anker_; }
  std::int32_t Caret() const noexcept { return caret_; }
  std::int32_t AuswahlAnfang() const noexcept { return anker_ < caret_ ? anker_ : caret_; }
  std::int32_t AuswahlEnde() const noexcept { return anker_ < caret_ ? caret_ : anker_; }
  bool HatAuswahl() const noexcept { return anker_ != caret_; }
  std::uint64_t Version() const noexcept { return version_; }
  std::int32_t ZeilenAnfang(std::int32_t position) const noexcept;
  std::int32_t ZeilenEnde(std::int32_t position) const noexcept;

  // 0 stands for kHoechstlaenge; other values are clamped into [1, kHoechstlaenge].
  std::int32_t Hoechstlaenge() const noexcept { return hoechstlaenge_; }
  void SetzeHoechstlaenge(std::int32_t laenge) noexcept;
  std::int32_t RueckgaengigGrenze() const noexcept { return grenze_; }
  void SetzeRueckgaengigGrenze(std::int32_t grenze) noexcept;
  void SetzeHoerer(Hoerer hoerer) { hoerer_ = std::move(hoerer); }

  // The log as it stands (tests and the text box read it).
  std::int32_t Eintraege() const noexcept { return eintraege_; }
  std::int32_t RueckgaengigPosition() const noexcept { return position_; }
  std::int32_t PoolBelegt() const noexcept { return poolBelegt_; }
  bool KannRueckgaengig() const noexcept { return position_ > 0; }
  bool KannWiederholen() const noexcept { return position_ < eintraege_; }

  // Clamped into [0, length], never between the halves of a surrogate pair.
  std::int32_t Ausgerichtet(std::int32_t position) const noexcept;
  // The longest prefix of whole grapheme clusters that fits the room.
  static std::int32_t Gekuerzt(std::u16string_view text, std::int32_t raum) noexcept;

  // Not logged: the log is cleared, anchor and caret go to 0; no maximum length.
  void SetzeText(std::u16string_view text);
  void Leere() noexcept;
  // Not logged (live composition); the positions are not aligned. Returns the code units
  // inserted.
  std::int32_t ErsetzeOhneProtokoll(std::int32_t von, std::int32_t bis, std::u16string_view text);
  void Waehle(std::int32_t anker, std::int32_t caret) noexcept;
  void VerbieteVerschmelzen() noexcept { verschmelzen_ = false; }

  // Logged changes; false when there was nothing to do.
  bool Ersetze(std::u16string_view text, Protokollart art);
  bool LoescheRueckwaerts(bool wortweise);
  bool LoescheVorwaerts(bool wortweise);
  void Aendere(std::int32_t von, std::int32_t bis, std::u16string_view text, Protokollart art, bool rueckwaerts);

  bool Rueckgaengig();
  bool Wiederholen();

private:
  std::int32_t Raum(std::int32_t von, std::int32_t bis) const noexcept;
  void Reserviere(std::int32_t laenge);
  void ReservierePool(std::int32_t laenge);
  void Tausche(std::int32_t von, std::int32_t bis, std::u16string_view text) noexcept;
  void Protokolliere(std::int32_t von, std::int32_t bis, std::u16string_view text, Protokollart art, bool rueckwaerts);
  void Haenge(std::u16string_view text) noexcept;
  void VerwerfeWiederholen() noexcept;
  void EntferneAelteste(std::int32_t anzahl) noexcept;
  void LeereProtokoll() noexcept;
  bool InMir(std::u16string_view text) const noexcept;

  Pufferspeicher& speicher_;
  char16_t* text_ = nullptr;
  std::int32_t kapazitaet_ = 0;
  std::int32_t laenge_ = 0;
  std::int32_t anker_ = 0;
  std::int32_t caret_ = 0;
  std::int32_t hoechstlaenge_ = 0;
  std::uint64_t version_ = 0;
  Hoerer hoerer_;
  std::int32_t grenze_ = kStandardSchritte;
  Protokolleintrag* protokoll_ = nullptr;
  std::int32_t protokollKapazitaet_ = 0;
  std::int32_t eintraege_ = 0;
  std::int32_t position_ = 0;
  char16_t* pool_ = nullptr;
  std::int32_t poolKapazitaet_ = 0;
  std::int32_t poolBelegt_ = 0;
  bool verschmelzen_ = false;
};

}  // namespace varnek::ui
