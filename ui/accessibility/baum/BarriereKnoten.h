#pragma once
// The records the accessibility tree and its platform bridges share: one node of a snapshot,
// the pattern state it carries, the change events and the codes of the actions a client asks
// for. All are plain values; once a snapshot is published nothing in it changes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/graphics/Rect.h"

namespace varnek::ui {

// The patterns a node offers, one bit each; bit 15 stays clear.
enum class BarriereMuster : std::uint16_t {
  Keine = 0,
  Ausloesen = 1 << 0,
  Umschalten = 1 << 1,
  Klappen = 1 << 2,
  Auswahl = 1 << 3,
  Auswahleintrag = 1 << 4,
  Wert = 1 << 5,
  Bereich = 1 << 6,
  Text = 1 << 7,
  Bildlauf = 1 << 8,
  Gitter = 1 << 9,
  Gittereintrag = 1 << 10,
  Bildlaufeintrag = 1 << 11,
  Tabelle = 1 << 12,
  Tabelleneintrag = 1 << 13,
  Verschieben = 1 << 14,
};
constexpr BarriereMuster operator|(BarriereMuster a, BarriereMuster b) {
  return static_cast<BarriereMuster>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr BarriereMuster operator&(BarriereMuster a, BarriereMuster b) {
  return static_cast<BarriereMuster>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr bool Hat(BarriereMuster menge, BarriereMuster m) { return (menge & m) != BarriereMuster::Keine; }

// Which node fields changed, in groups.
enum class BarriereEigenschaft : std::uint16_t {
  Keine = 0,
  Rolle = 1,
  Name = 2,
  Hilfetext = 4,
  Zustand = 8,
  Wert = 16,
  Umschalten = 32,
  Klappen = 64,
  Bereich = 128,
  Bildlauf = 256,
  Text = 512,
  Rechteck = 1024,
  Satz = 2048,
  Auswahl = 4096,
};
constexpr BarriereEigenschaft operator|(BarriereEigenschaft a, BarriereEigenschaft b) {
  return static_cast<BarriereEigenschaft>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
constexpr BarriereEigenschaft operator&(BarriereEigenschaft a, BarriereEigenschaft b) {
  return static_cast<BarriereEigenschaft>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
constexpr BarriereEigenschaft operator~(BarriereEigenschaft a) {
  return static_cast<BarriereEigenschaft>(static_cast<std::uint16_t>(~static_cast<std::uint16_t>(a)));
}
constexpr bool Hat(BarriereEigenschaft menge, BarriereEigenschaft e) {
  return (menge & e) != BarriereEigenschaft::Keine;
}

enum class BarriereEreignisArt : std::uint8_t {
  Neuaufbau = 0,
  KinderGeaendert = 1,
  Entfernt = 2,
  EigenschaftGeaendert = 3,
  FokusGeaendert = 4,
  LiveGeaendert = 5,
  Meldung = 6,
};

// The actions a client asks for; the arguments are two numbers x, y and one text.
enum class BarriereAktion : std::uint8_t {
  Ausloesen = 0,
  Umschalten = 1,
  Aufklappen = 2,
  Zuklappen = 3,
  Waehlen = 4,
  ZurAuswahl = 5,
  AusDerAuswahl = 6,
  WertSetzen = 7,
  BereichSetzen = 8,
  SchrittHoch = 9,
  SchrittRunter = 10,
  Blaettern = 11,
  BildlaufSetzen = 12,
  InSicht = 13,
  Fokus = 14,
  TextWaehlen = 15,
  Verschieben = 16,
};
inline constexpr std::uint8_t HoechsteAktion = 16;

// The member names, for the text forms ("Name, Wert" for flags; "Keine" for none).
std::string Text(BarriereEreignisArt art);
std::string Text(BarriereEigenschaft eigenschaften);
std::string Text(AutomationLiveSetting dringlichkeit);

// Range value state; a non-finite value read from a peer is stored as 0.
struct BarriereBereich {
  double Wert = 0;
  double Minimum = 0;
  double Maximum = 0;
  double KleinerSchritt = 0;
  double GrosserSchritt = 0;
  bool NurLesen = false;

  bool operator==(const BarriereBereich& o) const;
  std::size_t Hash() const;
  std::string Text() const;
};

// Scroll state in percent, each in -1..100; -1: that direction does not scroll.
struct BarriereBildlauf {
  double Waagrecht = 0;
  double Senkrecht = 0;
  double SichtWaagrecht = 0;
  double SichtSenkrecht = 0;
  bool RolltWaagrecht = false;
  bool RolltSenkrecht = false;

  bool operator==(const BarriereBildlauf& o) const;
  std::size_t Hash() const;
  std::string Text() const;
};

// Text state in UTF-16 units; the caret rectangle in window root coordinates.
struct BarriereText {
  std::int32_t Laenge = 0;
  std::int32_t AuswahlAnfang = 0;
  std::int32_t AuswahlLaenge = 0;
  std::int32_t Caret = 0;
  Rect CaretRechteck{};

  bool operator==(const BarriereText& o) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

struct BarriereEreignis {
  std::optional<std::u16string> Text;
  std::int32_t Id = 0;
  BarriereEigenschaft Eigenschaften = BarriereEigenschaft::Keine;
  BarriereEreignisArt Art = BarriereEreignisArt::Neuaufbau;
  AutomationLiveSetting Dringlichkeit = AutomationLiveSetting::Off;

  bool operator==(const BarriereEreignis& o) const = default;
  std::size_t Hash() const;
};
// The record's text form (its field Text leaves no room for a member of that name).
std::string Text(const BarriereEreignis& ereignis);

struct BarriereKnoten {
  std::vector<std::int32_t> Kinder;
  std::u16string Name;
  std::u16string Hilfetext;
  std::u16string Wert;
  std::vector<std::int32_t> Auswahl;
  std::int32_t Id = 0;
  std::int32_t Eltern = 0;
  std::int32_t Ebene = 0;
  std::int32_t PositionImSatz = 0;
  std::int32_t SatzGroesse = 0;
  std::int32_t Zeile = -1;
  std::int32_t Spalte = -1;
  std::int32_t Gitter = 0;
  std::int32_t Zeilenzahl = 0;
  std::int32_t Spaltenzahl = 0;
  std::int32_t Auswahlbehaelter = 0;
  AutomationZustand Zustand = AutomationZustand::Keiner;
  BarriereMuster Muster = BarriereMuster::Keine;
  AutomationRolle Rolle = AutomationRolle::Keine;
  bool IstKennwort = false;
  AutomationLiveSetting Lebendigkeit = AutomationLiveSetting::Off;
  AutomationOrientation Ausrichtung = AutomationOrientation::None;
  bool WertNurLesen = false;
  ToggleState Umschaltzustand = ToggleState::Off;
  ExpandCollapseState Klappzustand = ExpandCollapseState::LeafNode;
  bool MehrfachAuswahl = false;
  bool AuswahlNoetig = false;
  Rect Rechteck{};
  BarriereBereich Bereich{};
  BarriereBildlauf Bildlauf{};
  BarriereText Text{};

  // The stored orientation of a splitter, else one read from its shape; None for other roles.
  AutomationOrientation TeilerAusrichtung() const noexcept;
  // The groups in which two nodes differ (the children belong to none).
  static BarriereEigenschaft Unterschiede(const BarriereKnoten& a, const BarriereKnoten& b);
};

}  // namespace varnek::ui
