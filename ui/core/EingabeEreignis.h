/*
 * Defines the record that carries one input of any kind, with a flat set of fields instead of a
 * type per kind. Art tells which fields mean something; the rest keep their defaults. The limits
 * noted at the fields hold for records made by the factories, since the fields themselves are
 * public and unchecked.
 */
#pragma once
// One raw input record as a host window hands it to the window's input manager: a small
// immutable value whose factories check and clamp what they are given, so that the manager
// never sees out-of-range data.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ui/core/Tasten.h"
#include "ui/graphics/Point.h"

namespace varnek::ui {

class DataObject;

// The numbers matter: factories, IstZeiger and the input manager test ranges of them, and Namen
// uses them as indices. 0–5 are pointers, 6–7 keys, 8 text, 9–11 composition, 12 back, 13–15
// drops.
enum class EingabeArt : std::uint8_t {
  ZeigerGedrueckt = 0,
  ZeigerBewegt = 1,
  ZeigerLosgelassen = 2,
  ZeigerRad = 3,
  ZeigerVerlassen = 4,
  ZeigerAbgebrochen = 5,
  TasteGedrueckt = 6,
  TasteLosgelassen = 7,
  Text = 8,
  KompositionBeginn = 9,
  KompositionAenderung = 10,
  KompositionEnde = 11,
  Zurueck = 12,
  AblageDarueber = 13,
  AblageVerlassen = 14,
  AblageAbgelegt = 15,
};
std::span<const std::string_view> Namen(EingabeArt);

struct EingabeEreignis {
  // Counted in UTF-16 units, so a character outside the basic plane takes two.
  static constexpr std::size_t HoechsteKompositionslaenge = 4096;

  EingabeArt Art = EingabeArt::ZeigerGedrueckt;
  std::int64_t Zeit = 0;
  std::uint32_t ZeigerId = 0;
  // The member hides the enum of the same name, hence the ui:: in front of the type.
  ui::ZeigerArt ZeigerArt = ui::ZeigerArt::Maus;
  Point Position{};
  ZeigerTasten Tasten = ZeigerTasten::None;
  ZeigerTasten GeaenderteTaste = ZeigerTasten::None;
  // 0 to 1.
  float Druck = 0;
  double RadX = 0;
  double RadY = 0;
  ui::Key Key = ui::Key::None;
  ModifierKeys Modifikatoren = ModifierKeys::None;
  bool Wiederholung = false;
  std::uint16_t Scancode = 0;
  // A Unicode code point; 0 means none.
  std::int32_t Zeichen = 0;
  std::u16string KompositionsText;
  // In UTF-16 units, from 0 to the text's length, and not inside a surrogate pair.
  std::int32_t KompositionsCursor = 0;
  // May be null.
  std::shared_ptr<DataObject> Daten;
  DragDropEffects Erlaubt = DragDropEffects::None;

  // Includes the wheel.
  bool IstZeiger() const noexcept { return static_cast<std::uint8_t>(Art) <= 5; }
  bool operator==(const EingabeEreignis& o) const;
  std::string Text() const;

  // --- factories ------------------------------------------------------------------------
  static EingabeEreignis Zeiger(EingabeArt art, std::uint32_t zeigerId, ui::ZeigerArt zeigerArt, Point position,
                                ZeigerTasten tasten, ZeigerTasten geaenderteTaste, ModifierKeys modifikatoren,
                                std::int64_t zeit, float druck);
  static EingabeEreignis Rad(std::uint32_t zeigerId, Point position, double radX, double radY,
                             ModifierKeys modifikatoren, std::int64_t zeit);
  static EingabeEreignis Taste(bool gedrueckt, ui::Key key, ModifierKeys modifikatoren, bool wiederholung,
                               std::int64_t zeit, std::int32_t scancode);
  static EingabeEreignis Text(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit);
  static EingabeEreignis Komposition(EingabeArt art, const std::optional<std::u16string>& text, std::int32_t cursor,
                                     std::int64_t zeit);
  static EingabeEreignis Ablage(EingabeArt art, Point position, std::shared_ptr<DataObject> daten,
                                DragDropEffects erlaubt, ModifierKeys modifikatoren, std::int64_t zeit);
  // A wheel turn in notches: non-finite becomes 0, then clamped to −100 … 100.
  static double Begrenze(double wert);
};

}  // namespace varnek::ui
