/*
 * Fixes the numbers and sizes of the accessibility enumerations and pairs several of them with
 * name tables. States and actions are bit sets with their own operators and a Hat test; the others
 * hold one value at a time. In each table the position of a name equals the number of its value,
 * so enumeration and table have to change together.
 */
#pragma once
// The enumerations of the accessibility records, shared by the whole accessibility layer. The
// role names are read by the platform bridge in text form, so they are interface.
#include <cstdint>
#include <span>
#include <string_view>

namespace varnek::ui {

// The numbers run from 0 to 43 without a gap because they index the name table. A role inserted in
// the middle would shift the numbers after it; one added at the end also needs its name and a
// higher AutomationRollenZahl.
enum class AutomationRolle : std::uint8_t {
  Keine = 0,
  Fenster = 1,
  Gruppe = 2,
  Text = 3,
  Schaltflaeche = 4,
  Kontrollkaestchen = 5,
  Optionsfeld = 6,
  Eingabefeld = 7,
  Liste = 8,
  Listeneintrag = 9,
  Baum = 10,
  Baumeintrag = 11,
  Registerkarte = 12,
  Menue = 13,
  Menueeintrag = 14,
  Bildlaufleiste = 15,
  Schieberegler = 16,
  Fortschritt = 17,
  Bild = 18,
  QuickInfo = 19,
  Kombinationsfeld = 20,
  Umschaltflaeche = 21,
  Schalter = 22,
  Drehfeld = 23,
  Registerliste = 24,
  Menueleiste = 25,
  Trennlinie = 26,
  Bildlaufbereich = 27,
  Kennwortfeld = 28,
  Tabelle = 29,
  Tabellenzeile = 30,
  Tabellenzelle = 31,
  Spaltenkopf = 32,
  Verweis = 33,
  Teiler = 34,
  Dialog = 35,
  Kalender = 36,
  Datumsfeld = 37,
  Teilknopf = 38,
  Suchfeld = 39,
  Optionsgruppe = 40,
  Werkzeugleiste = 41,
  Statusleiste = 42,
  Benachrichtigung = 43,
};
// Sets the length of the name table. One name too many does not compile, but a missing one does:
// the last entry would then be an empty text.
inline constexpr std::int32_t AutomationRollenZahl = 44;

// The argument only selects the overload by its type, its value is ignored; any role, even
// AutomationRolle{}, gives the whole table.
inline std::span<const std::string_view> Namen(AutomationRolle) {
  // Static storage keeps the returned span valid after the call.
  static constexpr std::string_view namen[AutomationRollenZahl] = {"Keine",
                                                                   "Fenster",
                                                                   "Gruppe",
                                                                   "Text",
                                                                   "Schaltflaeche",
                                                                   "Kontrollkaestchen",
                                                                   "Optionsfeld",
                                                                   "Eingabefeld",
                                                                   "Liste",
                                                                   "Listeneintrag",
                                                                   "Baum",
                                                                   "Baumeintrag",
                                                                   "Registerkarte",
                                                                   "Menue",
                                                                   "Menueeintrag",
                                                                   "Bildlaufleiste",
                                                                   "Schieberegler",
                                                                   "Fortschritt",
                                                                   "Bild",
                                                                   "QuickInfo",
                                                                   "Kombinationsfeld",
                                                                   "Umschaltflaeche",
                                                                   "Schalter",
                                                                   "Drehfeld",
                                                                   "Registerliste",
                                                                   "Menueleiste",
                                                                   "Trennlinie",
                                                                   "Bildlaufbereich",
                                                                   "Kennwortfeld",
                                                                   "Tabelle",
                                                                   "Tabellenzeile",
                                                                   "Tabellenzelle",
                                                                   "Spaltenkopf",
                                                                   "Verweis",
                                                                   "Teiler",
                                                                   "Dialog",
                                                                   "Kalender",
                                                                   "Datumsfeld",
                                                                   "Teilknopf",
                                                                   "Suchfeld",
                                                                   "Optionsgruppe",
                                                                   "Werkzeugleiste",
                                                                   "Statusleiste",
                                                                   "Benachrichtigung"};
  return namen;
}

// The name of a role; "" for a value outside the table.
inline std::string_view Name(AutomationRolle rolle) {
  // The unsigned index needs only an upper check: 11 gives "Baumeintrag", 44 gives "".
  const auto i = static_cast<std::size_t>(rolle);
  return i < Namen(rolle).size() ? Namen(rolle)[i] : std::string_view{};
}

// The three low bits are never declared: peers compute them from the element.
enum class AutomationZustand : std::uint16_t {
  // No bit at all, therefore the neutral start for joining flags and the result Hat compares with.
  Keiner = 0,
  // This flag and the next two, 1 + 2 + 4 = 7, form the part a peer replaces with the element's
  // live state.
  Aktiv = 1,
  Fokussierbar = 2,
  Fokussiert = 4,
  // From here on the flags are declared by the control. Each is a power of two, so they combine
  // without loss: Angekreuzt | HatPopup is 16 + 1024 = 1040.
  Ausgewaehlt = 8,
  Angekreuzt = 16,
  Unbestimmt = 32,
  Aufgeklappt = 64,
  Schreibgeschuetzt = 128,
  Mehrzeilig = 256,
  Mehrfachauswahl = 512,
  HatPopup = 1024,
  // Bit 11; the 16-bit type leaves four more for further flags.
  Editierbar = 2048,
};
// A scoped enumeration has no bit operators of its own, so the operands go through the underlying
// type and back.
constexpr AutomationZustand operator|(AutomationZustand a, AutomationZustand b) {
  return static_cast<AutomationZustand>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
// Keeps the flags both sides share: 1040 & 16 gives 16, Angekreuzt.
constexpr AutomationZustand operator&(AutomationZustand a, AutomationZustand b) {
  return static_cast<AutomationZustand>(static_cast<std::uint16_t>(a) & static_cast<std::uint16_t>(b));
}
// The operand is widened to int before the inversion, and the inner cast cuts the result back to
// 16 bits: the complement of 7 becomes 65528. Bits without a flag are set as well, so the result
// serves as a mask for &, not as a state.
constexpr AutomationZustand operator~(AutomationZustand a) {
  return static_cast<AutomationZustand>(static_cast<std::uint16_t>(~static_cast<std::uint16_t>(a)));
}
// True as soon as one flag of z is present: a set with only Angekreuzt passes for Angekreuzt |
// HatPopup. To require every flag, compare menge & z with z. Asking for Keiner gives false.
constexpr bool Hat(AutomationZustand menge, AutomationZustand z) { return (menge & z) != AutomationZustand::Keiner; }

// A bit set like the states, since an element can offer several actions at once. Six of the eight
// bits are taken, so two more actions fit before the type has to grow.
enum class AutomationAktionen : std::uint8_t {
  Keine = 0,
  Ausloesen = 1,
  Umschalten = 2,
  AufZuklappen = 4,
  Auswaehlen = 8,
  WertSetzen = 16,
  Blaettern = 32,
};
// Ausloesen | Blaettern is 1 + 32 = 33.
constexpr AutomationAktionen operator|(AutomationAktionen a, AutomationAktionen b) {
  return static_cast<AutomationAktionen>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr AutomationAktionen operator&(AutomationAktionen a, AutomationAktionen b) {
  return static_cast<AutomationAktionen>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
// Cut back to 8 bits in the same way: the complement of Ausloesen is 254, which includes the two
// unused bits.
constexpr AutomationAktionen operator~(AutomationAktionen a) {
  return static_cast<AutomationAktionen>(static_cast<std::uint8_t>(~static_cast<std::uint8_t>(a)));
}
// Again one shared action is enough, and asking for Keine gives false.
constexpr bool Hat(AutomationAktionen menge, AutomationAktionen a) { return (menge & a) != AutomationAktionen::Keine; }

// AutomationDaten takes Assertive as the upper limit, so a value added after it would be refused
// until that check is raised too.
enum class AutomationLiveSetting : std::uint8_t { Off = 0, Polite = 1, Assertive = 2 };
// The table takes its length from the names listed, so the compiler does not notice a forgotten
// one; the order must follow the numbers.
inline std::span<const std::string_view> Namen(AutomationLiveSetting) {
  static constexpr std::string_view namen[] = {"Off", "Polite", "Assertive"};
  return namen;
}

// None is what a peer answers unless a derived one overrides GetOrientation.
enum class AutomationOrientation : std::uint8_t { None = 0, Horizontal = 1, Vertical = 2 };
inline std::span<const std::string_view> Namen(AutomationOrientation) {
  static constexpr std::string_view namen[] = {"None", "Horizontal", "Vertical"};
  return namen;
}

// One value at a time, unlike the flags above: Indeterminate is a third state, not a mixture of
// Off and On.
enum class ToggleState : std::uint8_t { Off = 0, On = 1, Indeterminate = 2 };
inline std::span<const std::string_view> Namen(ToggleState) {
  static constexpr std::string_view namen[] = {"Off", "On", "Indeterminate"};
  return namen;
}

// LeafNode stands apart from Collapsed, so an element with nothing to expand can be told from one
// that is merely closed.
enum class ExpandCollapseState : std::uint8_t { Collapsed = 0, Expanded = 1, PartiallyExpanded = 2, LeafNode = 3 };
// Index 3 gives "LeafNode"; unlike Name for roles, the span checks no bounds, so a caller must
// compare with its size first.
inline std::span<const std::string_view> Namen(ExpandCollapseState) {
  static constexpr std::string_view namen[] = {"Collapsed", "Expanded", "PartiallyExpanded", "LeafNode"};
  return namen;
}

}  // namespace varnek::ui
