/*
 * Splits one date-time value into at most 32 cells and lets each part of it be changed alone. A
 * cell knows only its field, its index and its kind; text, number, range and place come from the
 * field by that index, and cells and parts share the numbering. The value, the active index and
 * the half-typed digits and letters belong to the field, so all parts work on the same state.
 * Setting a value runs through Aenderung, while bounds and read-only flag are merely stored until
 * something asks for them.
 */
#pragma once
// One date-time value as a row of cells, one per part of a pattern; each part changes on its
// own by digits, month and day-half letters, arrows, wheel, Home/End and clicks. No caret.
// Create fields through Segmentfeld::Neu, which subscribes to changes of the current format.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Segmente.h"
#include "ui/core/Eingabeargumente.h"

namespace varnek::ui {

class Segmentfeld;

class Segmentzelle : public Border {
public:
  VARNEK_TYP(Segmentzelle, Border)

  Segmentzelle(Segmentfeld* feld, std::int32_t index, Segmentart art, std::shared_ptr<Zelltext> text);

  Segmentfeld* Feld() const noexcept { return feld_; }
  std::int32_t Index() const noexcept { return index_; }
  Segmentart Art() const noexcept { return art_; }
  // Dereferences without a test, so a cell needs a text element from its construction on.
  Zelltext& Textelement() const noexcept { return *text_; }

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
  friend class Segmentfeld;
  // Not owning, since the field already holds its cells through shared_ptr. Null means a cell
  // without a field, and the cell's peer tests for that on each call.
  Segmentfeld* feld_;
  std::int32_t index_;
  Segmentart art_;
  std::shared_ptr<Zelltext> text_;
  TextElement::Pinsel vordergrund_;
};

class Segmentfeld : public Control {
public:
  VARNEK_TYP(Segmentfeld, Control)

  static constexpr std::int32_t HoechstTeile = Segmente::HoechstTeile;
  // Limits a callback that sets the value again from inside itself: eight nested calls run, the
  // rest are dropped with one report.
  static constexpr std::int32_t HoechstVerschachtelung = 8;
  static constexpr std::size_t Textpuffer = 192;

  Segmentfeld();
  ~Segmentfeld() override;
  static std::shared_ptr<Segmentfeld> Neu();

  // Owner state.
  const std::optional<std::u16string>& Muster() const noexcept { return muster_; }
  void SetzeMuster(std::optional<std::u16string> muster);
  const std::shared_ptr<const Kalenderformat>& Format() const noexcept { return format_; }
  void SetzeFormat(std::shared_ptr<const Kalenderformat> format);
  DatumZeit Wert() const noexcept { return wert_; }
  void SetzeWert(DatumZeit wert) { Aenderung(wert); }
  DatumZeit Minimum() const noexcept { return minimum_; }
  DatumZeit Maximum() const noexcept { return maximum_; }
  // Leaves the present value alone, even one outside the new bounds; the next SetzeWert applies
  // them. If minimum lies after maximum, the minimum wins.
  void SetzeMinimum(DatumZeit d) noexcept { minimum_ = d; }
  void SetzeMaximum(DatumZeit d) noexcept { maximum_ = d; }
  bool Leer() const noexcept { return leer_; }
  void SetzeLeer(bool leer);
  bool Schreibgeschuetzt() const noexcept { return schreibgeschuetzt_; }
  void SetzeSchreibgeschuetzt(bool s) noexcept { schreibgeschuetzt_ = s; }
  void SetzeWertGeaendert(std::function<void(Segmentfeld&)> rueckruf) { wertGeaendert_ = std::move(rueckruf); }

  const std::u16string& WirksamesMuster() const noexcept { return wirksam_; }
  std::int32_t Teilzahl() const noexcept { return teilzahl_; }
  // Throws for a negative index or one from 32 up. Indices from Teilzahl() to 31 reach an unused
  // slot, so stay below Teilzahl().
  const Segmentteil& Teil(std::int32_t i) const { return teile_.at(static_cast<std::size_t>(i)); }
  std::int32_t Zellzahl() const noexcept { return zellzahl_; }
  // Can be null, for example for the -1 that Aktiv() gives when no part is editable.
  Segmentzelle* Zelle(std::int32_t i) const;
  std::int32_t Aktiv() const noexcept { return aktiv_; }
  std::shared_ptr<const Kalenderformat> WirksamesFormat() const;

  // For the accessibility peers.
  std::u16string TextVon(std::int32_t index) const;
  // The place counts from 1 among editable parts, then their number: in "dddd dd.MMM.yyyy tt"
  // index 2 gives 1 and 4, the weekday 0 and 4.
  std::pair<std::int32_t, std::int32_t> Position(std::int32_t index) const;
  std::int32_t Zahl(std::int32_t index) const;
  // Depends on the present value: the day runs from 1 to 30 in June and to 28 in February 2025.
  std::pair<std::int32_t, std::int32_t> Bereich(std::int32_t index) const;
  void SetzeSegment(std::int32_t index, std::int64_t zahl);
  // True does not prove that the active part moved; a literal leaves it where it was.
  bool Aktiviere(std::int32_t index);
  void SetzeSegmentText(std::int32_t index, std::optional<std::u16string_view> text);

  void FormatGeaendert();
  // Writes the text of a part; the count written.
  std::int32_t Schreibe(std::int32_t index, std::span<char16_t> ziel) const;

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
  static void RegistriereKlassenHandler();
  static void Taste(UIElement& s, KeyEventArgs& e);
  static void Zeichen(UIElement& s, TextInputEventArgs& e);
  static void ZeigerGedrueckt(UIElement& s, PointerEventArgs& e);
  static void RadGedreht(UIElement& s, PointerWheelEventArgs& e);
  static void FokusGeaendert(UIElement& s, RoutedEventArgs& e);

  void BaueTeile();
  void BaueZellen();
  void Zeige();
  void Faerbe();
  void Aenderung(DatumZeit datum);
  void MeldeWert();
  void Ziffer(std::int32_t ziffer);
  bool Buchstabe(char16_t c);
  void SucheMonat(char16_t c);
  void WaehleTageszeit(char16_t c);
  void SchliessePuffer();
  void Uebernimm(std::int64_t jahr);
  void WeiterNach(std::int32_t index, Segmentart art);
  void Drehe(std::int32_t schritt);
  void Rand(bool maximum);
  void SetzeAktiv(std::int32_t index);
  std::int32_t Naechster(std::int32_t von, std::int32_t schritt) const;
  void LoeseZellen();

  std::array<Segmentteil, HoechstTeile> teile_{};
  std::int32_t teilzahl_ = 0;
  std::array<std::shared_ptr<Segmentzelle>, HoechstTeile> zellen_{};
  std::int32_t zellzahl_ = 0;
  // Without a value the pattern comes from the effective format; wirksam_ holds the one in use.
  std::optional<std::u16string> muster_;
  std::u16string wirksam_;
  std::shared_ptr<const Kalenderformat> format_;
  DatumZeit wert_;
  DatumZeit minimum_;
  DatumZeit maximum_;
  bool leer_ = false;
  bool schreibgeschuetzt_ = false;
  // -1 while the pattern has no editable part.
  std::int32_t aktiv_ = -1;
  std::int64_t ziffern_ = 0;
  // Kept beside the number because a typed 0 and no digit at all would both read as 0; "07" needs
  // the difference.
  std::int32_t ziffernzahl_ = 0;
  std::array<char16_t, 32> buchstaben_{};
  std::int32_t buchstabenzahl_ = 0;
  std::function<void(Segmentfeld&)> wertGeaendert_;
  std::int32_t meldetiefe_ = 0;
  std::shared_ptr<Panel> panel_;
  VarnekObject_Abmeldung aktivAbo_;
};

}  // namespace varnek::ui
