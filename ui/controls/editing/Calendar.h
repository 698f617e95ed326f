/*
 * Declares the calendar control: its properties and events, the parts of each displayed month, and
 * the state shared by selection, navigation and refresh. A property write is validated or coerced
 * where registered so, then a static callback hands it to the instance. SelectedDate mirrors the
 * first entry of the selection, with a flag that marks the calendar's own writes. Cells, grids and
 * buttons are held through shared pointers, so they can outlive the calendar and are detached when
 * it is destroyed. The month layout has to be chosen before the template is applied.
 */
#pragma once
// The templated date control: one or more months of day cells, the months of a year or the
// years of a decade; arrows page, the title climbs a view, a month or year cell descends, day
// cells select under one of four modes. Every date is shown through a Kalenderformat.
//
// Input kept small: a day cell's press (pointer, Space, Enter) records Control and Shift for the
// click that follows; in the range modes a hover with Shift held previews the range from the
// anchor (or the focus date) to the hovered day until the click or until the pointer leaves.
// No drag selection, no arrow keys between cells: Tab reaches the one roving tab stop.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ui/controls/base/Control.h"
#include "ui/controls/base/Panel.h"
#include "ui/controls/base/Standardtext.h"
#include "ui/controls/base/Zelltext.h"
#include "ui/controls/editing/CalendarAuswahl.h"
#include "ui/controls/editing/CalendarZellen.h"
#include "ui/controls/editing/Kalenderformat.h"
#include "ui/controls/editing/Kalenderregeln.h"
#include "ui/controls/editing/Monatsraster.h"
#include "ui/controls/editing/Tageswechsel.h"

namespace varnek::ui {

// The validation of DisplayMode compares the number with 3, so a further view needs that limit
// raised as well.
enum class CalendarMode : std::uint8_t { Month = 0, Year = 1, Decade = 2 };

// The calendar refills one object of this type for successive events, so a handler that needs the
// dates later has to copy them.
class CalendarDateChangedEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  OptDatum RemovedDate;  // the old DisplayDate
  OptDatum AddedDate;    // the new one
};

// Reused between events like the date arguments; read the modes while the event is being handled.
class CalendarModeChangedEventArgs : public RoutedEventArgs {
public:
  using RoutedEventArgs::RoutedEventArgs;
  CalendarMode OldMode = CalendarMode::Month;
  CalendarMode NewMode = CalendarMode::Month;
};

// The two collections and the bridge keep working with the address of their calendar, so an
// instance has to stay where it was constructed.
class Calendar : public Control {
public:
  VARNEK_TYP(Calendar, Control)

  using Gesperrt = std::shared_ptr<const std::function<bool(DatumZeit)>>;
  using Format = std::shared_ptr<const Kalenderformat>;
  // Limits columns and rows singly and also their product.
  static constexpr std::int32_t HoechstBloecke = 12;
  // Counted in char16_t, so the buffer below takes 4096 bytes in each calendar.
  static constexpr std::int32_t Titelpuffer = 2048;

  // The parts of one displayed month. The sizes belong together: 42 day cells are 6 week rows of 7
  // weekdays, with one week number per row and one header per column. The pointers start out
  // empty, so test them before use.
  struct Monatsblock {
    std::int32_t index = 0;
    std::shared_ptr<Kalendermonat> element;
    // Either empty or complete, so a test for empty is enough before indexing with a cell number
    // from Finde.
    std::vector<std::shared_ptr<CalendarDayButton>> tage;  // 42 or none
    std::array<std::shared_ptr<Kalenderzeile>, 6> zeilen{};
    std::array<std::shared_ptr<Zelltext>, 6> wochen{};
    std::shared_ptr<Zelltext> wochenkopf;
    std::array<std::shared_ptr<Kalenderkopf>, 7> koepfe{};
    std::array<std::shared_ptr<Zelltext>, 7> kopftexte{};
    std::shared_ptr<Zelltext> titeltext;
    std::shared_ptr<Kalendergitter> gitter;
    std::shared_ptr<Button> titel, zurueck, vor;
    // Shares its index with tage. PrueferGesperrt reads these flags and does not call the
    // IstGesperrt function itself.
    std::array<bool, 42> gesperrt{};
  };

private:
  // The cast is unchecked. It holds because the callbacks using it are registered for properties
  // of this class.
  static Calendar& K(VarnekObject& o) { return static_cast<Calendar&>(o); }
  static DatumZeit BegrenzeAnzeige(VarnekObject& o, const DatumZeit& d);
  static OptDatum BegrenzeStart(VarnekObject& o, const OptDatum& d);
  static OptDatum BegrenzeEnde(VarnekObject& o, const OptDatum& d);
  // Cuts off the time of day, so 14:30 on a day is stored as that day. SelectedDateGeaendert can
  // then compare it directly with the first selected date.
  static OptDatum BegrenzeAuswahl(VarnekObject&, const OptDatum& d) { return d ? OptDatum(d->Datum()) : std::nullopt; }
  // The change callback for properties that affect only what is displayed: both values are ignored
  // and the calendar refreshes.
  template <typename T>
  static void Neu(VarnekObject& o, const T&, const T&) {
    Auffrischen(o);
  }
  static void Auffrischen(VarnekObject& o);
  static void AnzeigeRueckruf(VarnekObject& o, const DatumZeit& a, const DatumZeit& n);
  static void GrenzeRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&);
  static void ModusRueckruf(VarnekObject& o, const CalendarMode& a, const CalendarMode& n);
  static void AuswahlartRueckruf(VarnekObject& o, const CalendarSelectionMode&, const CalendarSelectionMode& n);
  static void AuswahlRueckruf(VarnekObject& o, const OptDatum& a, const OptDatum& n);

public:
  // A value read back can differ from the one set, since it is coerced against both bounds, and
  // again whenever a bound changes.
  static inline VarnekProperty<DatumZeit>* const DisplayDateProperty =
      VarnekProperty<DatumZeit>::Register<Calendar>("DisplayDate", PropertyMetadata<DatumZeit>(DatumZeit{})
                                                                       .MitBegrenze(&BegrenzeAnzeige)
                                                                       .MitBegrenzeStandard()
                                                                       .MitGeaendert(&AnzeigeRueckruf));
  // Coerced with the earliest selected day as a second input, so the result depends on the
  // selection too.
  static inline VarnekProperty<OptDatum>* const DisplayDateStartProperty = VarnekProperty<OptDatum>::Register<Calendar>(
      "DisplayDateStart",
      PropertyMetadata<OptDatum>(std::nullopt).MitBegrenze(&BegrenzeStart).MitGeaendert(&GrenzeRueckruf));
  // Coerced with the start and the latest selected day. A change of either bound leads to
  // GrenzeGeaendert, which coerces all three dates again.
  static inline VarnekProperty<OptDatum>* const DisplayDateEndProperty = VarnekProperty<OptDatum>::Register<Calendar>(
      "DisplayDateEnd",
      PropertyMetadata<OptDatum>(std::nullopt).MitBegrenze(&BegrenzeEnde).MitGeaendert(&GrenzeRueckruf));
  // The check rejects numbers cast into the enum from outside: 2 passes, 3 does not.
  static inline VarnekProperty<CalendarMode>* const DisplayModeProperty =
      VarnekProperty<CalendarMode>::Register<Calendar>(
          "DisplayMode", PropertyMetadata<CalendarMode>(CalendarMode::Month)
                             .MitPruefe([](const CalendarMode& m) { return static_cast<std::uint8_t>(m) < 3; })
                             .MitGeaendert(&ModusRueckruf));
  // A change clears the selection, the anchor and the preview, so set the mode before selecting
  // dates.
  static inline VarnekProperty<CalendarSelectionMode>* const SelectionModeProperty =
      VarnekProperty<CalendarSelectionMode>::Register<Calendar>(
          "SelectionMode",
          PropertyMetadata<CalendarSelectionMode>(CalendarSelectionMode::SingleDate)
              .MitPruefe([](const CalendarSelectionMode& m) { return static_cast<std::uint8_t>(m) < 4; })
              .MitGeaendert(&AuswahlartRueckruf));
  // Empty when nothing is selected. With several days selected it holds the first entry, and
  // setting another date replaces the whole selection with that one day.
  static inline VarnekProperty<OptDatum>* const SelectedDateProperty = VarnekProperty<OptDatum>::Register<Calendar>(
      "SelectedDate",
      PropertyMetadata<OptDatum>(std::nullopt).MitBegrenze(&BegrenzeAuswahl).MitGeaendert(&AuswahlRueckruf));
  // Empty means that the format decides. 0 to 6 are accepted, 7 or a negative number is not.
  static inline VarnekProperty<std::optional<std::int32_t>>* const FirstDayOfWeekProperty =
      VarnekProperty<std::optional<std::int32_t>>::Register<Calendar>(
          "FirstDayOfWeek",
          PropertyMetadata<std::optional<std::int32_t>>(std::nullopt)
              .MitPruefe([](const std::optional<std::int32_t>& t) { return !t || (*t >= 0 && *t <= 6); })
              .MitGeaendert(&Neu<std::optional<std::int32_t>>));
  static inline VarnekProperty<bool>* const IsTodayHighlightedProperty = VarnekProperty<bool>::Register<Calendar>(
      "IsTodayHighlighted", PropertyMetadata<bool>(true).MitGeaendert(&Neu<bool>));
  static inline VarnekProperty<bool>* const ShowWeekNumbersProperty = VarnekProperty<bool>::Register<Calendar>(
      "ShowWeekNumbers", PropertyMetadata<bool>(false).MitGeaendert(&Neu<bool>));
  // Null is allowed and means the current format; WirksamesFormat resolves it.
  static inline VarnekProperty<Format>* const KalenderformatProperty = VarnekProperty<Format>::Register<Calendar>(
      "Kalenderformat", PropertyMetadata<Format>(nullptr).MitGeaendert(&Neu<Format>));
  static inline VarnekProperty<Gesperrt>* const IstGesperrtProperty = VarnekProperty<Gesperrt>::Register<Calendar>(
      "IstGesperrt", PropertyMetadata<Gesperrt>(nullptr).MitGeaendert(&Neu<Gesperrt>));

  // All three events bubble, so an ancestor can listen for the calendars inside it.
  static RoutedEventVon<SelectedDatesChangedEventArgs>* const SelectedDatesChangedEvent;
  static RoutedEventVon<CalendarDateChangedEventArgs>* const DisplayDateChangedEvent;
  static RoutedEventVon<CalendarModeChangedEventArgs>* const DisplayModeChangedEvent;

  Calendar();
  ~Calendar() override;

  // Accessors (local level).
  DatumZeit DisplayDate() const { return GetValue(DisplayDateProperty); }
  void SetDisplayDate(DatumZeit d) { SetValue(DisplayDateProperty, d); }
  OptDatum DisplayDateStart() const { return GetValue(DisplayDateStartProperty); }
  void SetDisplayDateStart(OptDatum d) { SetValue(DisplayDateStartProperty, d); }
  OptDatum DisplayDateEnd() const { return GetValue(DisplayDateEndProperty); }
  void SetDisplayDateEnd(OptDatum d) { SetValue(DisplayDateEndProperty, d); }
  CalendarMode DisplayMode() const { return GetValue(DisplayModeProperty); }
  void SetDisplayMode(CalendarMode m) { SetValue(DisplayModeProperty, m); }
  CalendarSelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(CalendarSelectionMode m) { SetValue(SelectionModeProperty, m); }
  OptDatum SelectedDate() const { return GetValue(SelectedDateProperty); }
  void SetSelectedDate(OptDatum d) { SetValue(SelectedDateProperty, d); }
  // The raw setting, empty while unset; get_FirstDayOfWeek gives the day that applies.
  std::optional<std::int32_t> FirstDayOfWeek() const { return GetValue(FirstDayOfWeekProperty); }
  void SetFirstDayOfWeek(std::optional<std::int32_t> t) { SetValue(FirstDayOfWeekProperty, t); }
  bool IsTodayHighlighted() const { return GetValue(IsTodayHighlightedProperty); }
  void SetIsTodayHighlighted(bool v) { SetValue(IsTodayHighlightedProperty, v); }
  bool ShowWeekNumbers() const { return GetValue(ShowWeekNumbersProperty); }
  void SetShowWeekNumbers(bool v) { SetValue(ShowWeekNumbersProperty, v); }
  // May return null. A member function named just like the type would hide Kalenderformat inside
  // this class, where signatures below use it.
  Format KalenderformatWert() const { return GetValue(KalenderformatProperty); }
  void SetKalenderformat(Format f) { SetValue(KalenderformatProperty, std::move(f)); }
  Gesperrt IstGesperrt() const { return GetValue(IstGesperrtProperty); }
  void SetIstGesperrt(Gesperrt g) { SetValue(IstGesperrtProperty, std::move(g)); }

  // Effective values.
  Format WirksamesFormat() const;
  std::int32_t get_FirstDayOfWeek() const;

  // Changes made through this reference reach SelectedDate as well, since the selection calls
  // SchreibeAuswahl. It is valid as long as the calendar.
  SelectedDatesCollection& SelectedDates() noexcept { return auswahl_; }
  const SelectedDatesCollection& SelectedDates() const noexcept { return auswahl_; }
  CalendarBlackoutDatesCollection& BlackoutDates() noexcept { return sperrliste_; }

  // Block layout: takes effect at the next template application; the product is bounded 1..12.
  void SetzeMonatsraster(std::int32_t spalten, std::int32_t zeilen);
  // Returns what was set last. Until the next template this can differ from the blocks that exist,
  // so use Bloecke for indexing.
  std::int32_t Monatsspalten() const noexcept { return spalten_; }
  std::int32_t Monatszeilen() const noexcept { return zeilen_; }
  // There is one slot: a new function replaces the old one, and an empty function turns the
  // callback off.
  void SetzeTagBestaetigt(std::function<void(DatumZeit)> rueckruf) { bestaetigt_ = std::move(rueckruf); }

  // The 53 number texts "1" to "53".
  static const std::array<std::u16string, 53>& Zahlen();

  // Selection, beside the picture choice every element makes.
  using Visual::Waehle;
  // Declared beside the using declaration above, without which this overload would hide those of
  // the base.
  void Waehle(DatumZeit datum);
  void Umschalten(DatumZeit datum);
  void TagGeklickt(CalendarDayButton& zelle);
  bool WahlGesperrt(DatumZeit datum);
  bool PrueferGesperrt(DatumZeit datum) const;
  const SelectedDatesCollection::Sperre& get_SperrFunk();
  // Throws in mode None. The three peer methods call it first, so an accessibility client gets an
  // error where a click would be ignored.
  void PruefeAuswahl() const;
  void PeerWaehle(DatumZeit datum);
  void PeerFuegeHinzu(DatumZeit datum);
  void PeerEntferne(DatumZeit datum);
  void MeldeTagBestaetigt(DatumZeit datum);
  static void MeldeSicher(const std::exception_ptr& fehler) noexcept;
  // Input state of the next day click (bits 2 Control, 4 Shift), the click suppression and the
  // preview range.
  void MerkeTasten(std::uint8_t bits) noexcept { tasten_ = bits; }
  std::uint8_t Tasten() const noexcept { return tasten_; }
  // While set, TagGeklickt ignores day clicks. Changing the view or the selection mode lifts it.
  void SetzeKlicksperre(bool an) noexcept { klicksperre_ = an; }
  // Two empty dates end the preview.
  void Vorschau(OptDatum von, OptDatum bis);
  // Empty until a plain click or PeerWaehle in a range mode sets it; a change of the selection
  // mode empties it again.
  OptDatum Anker() const noexcept { return anker_; }
  DatumZeit Fokusdatum() const noexcept { return fokus_; }
  DatumZeit GespeichertesHeute() const noexcept { return heute_; }

  // Views.
  static std::int32_t JahrMonat(DatumZeit d) noexcept { return d.Jahr() * 12 + d.Monat(); }
  static OptDatum ErsterMonat(DatumZeit d, std::int32_t k) noexcept;
  // The result is optional, so callers have to deal with a step that yields no date.
  static OptDatum AddMonate(DatumZeit d, std::int64_t k) noexcept { return d.PlusMonate(k); }
  static OptDatum AddJahre(DatumZeit d, std::int64_t k) noexcept { return d.PlusJahre(k); }
  std::int32_t get_Anzahl() const noexcept;
  // A position in the computed layout, which can exist before the blocks do. Compare block with
  // the size of bloecke_ before indexing, as PrueferGesperrt does.
  struct Fund {
    std::int32_t block = -1, zelle = -1;
  };
  // Takes the display date as an argument, so AnzeigeGeaendert can ask whether the focus date
  // still has a cell under the new one.
  std::optional<Fund> Finde(DatumZeit datum, DatumZeit anzeige) const;
  // Callbacks and previews set their fields first and then call this, because the refresh reads
  // them.
  void Aktualisiere();
  // Writes into storage of the caller, so a title can be formed without building a string.
  static std::int32_t Titeltext(const Kalenderformat& format, DatumZeit datum, CalendarMode modus,
                                std::span<char16_t> ziel);
  void MonatsvorlageAngewendet(Kalendermonat& element);
  // A view into the vector of blocks; it dangles once the vector is rebuilt or grows.
  std::span<const Monatsblock> Bloecke() const noexcept { return bloecke_; }
  // Returns null for a negative index or one past the end, and so for each index while no month
  // cells exist.
  CalendarButton* Monatszelle(std::int32_t i) const noexcept {
    return i >= 0 && i < static_cast<std::int32_t>(monate_.size()) ? monate_[static_cast<std::size_t>(i)].get()
                                                                   : nullptr;
  }
  // Not owned by the caller, and null while there is no such button.
  Button* Heuteknopf() const noexcept { return heute_knopf_.get(); }
  Kalenderraster* Monatsraster_() const noexcept { return raster_monate_.get(); }

  // Navigation.
  void Blaettere(std::int32_t schritt);
  bool IstMeinKnopf(const UIElement* sender, std::int32_t rolle) const;
  void ZurueckGeklickt(const UIElement* sender);
  void VorGeklickt(const UIElement* sender);
  void TitelGeklickt(const UIElement* sender);
  void HeuteGeklickt(const UIElement* sender);
  void ButtonGeklickt(CalendarButton& zelle);
  void AmTagGeklickt(DatumZeit datum);
  bool MonatSichtbar(DatumZeit datum) const;
  DatumZeit ZielAnzeige(DatumZeit datum) const;
  CalendarDayButton* ZielKnopf() const;
  void AktualisiereTabStop();
  bool FokusImGitter() const;
  void FokussiereAktuellen();
  std::int32_t AktuellerMonatsknopf() const;
  void FokusWechsel(const UIElement* quelle, bool erhalten);
  // Also reached from outside through the bridge when the day-change notifier calls it.
  void PruefeHeute();

  // What the accessibility peers read.
  UIElement* get_Tabelle() const;
  std::u16string Zeitraum() const;
  std::u16string Monatstitel(std::int32_t k) const;
  std::u16string KnopfName(std::int32_t rolle, std::int32_t k) const;
  std::u16string HeuteName() const;
  static std::int32_t HeuteText(const Kalenderformat& format, DatumZeit datum, std::span<char16_t> ziel);
  std::int32_t Wochennummer(std::int32_t k, std::int32_t zeile) const;
  // The list receives raw pointers to cells that the blocks own, so use it at once and do not
  // store it.
  void SammleAuswahl(std::vector<CalendarDayButton*>& liste) const;

  // The template pieces the standard template and the theme share.
  static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
  static std::shared_ptr<FrameworkElement> MonatBlock(VorlagenKontext* k, bool mitMonaten);

  // Called by the selection when its position 0 changed.
  void SchreibeAuswahl(OptDatum erstes);

protected:
  std::unique_ptr<AutomationPeer> OnCreateAutomationPeer() override;
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnRender(DrawingContext& kontext) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) override;

private:
  friend class SelectedDatesCollection;
  friend class CalendarBlackoutDatesCollection;
  // The day-change notifier holds calendars weakly; this small object dies with its calendar.
  class Bruecke final : public IHeutePruefung {
  public:
    explicit Bruecke(Calendar* k) : kalender(k) {}
    // If the notifier has just locked its weak reference while the calendar goes away, the call
    // still arrives here; the test turns it into nothing.
    void PruefeHeute() override {
      if (kalender) kalender->PruefeHeute();
    }
    // Does not own the calendar, whose destructor sets it to null.
    Calendar* kalender;
  };

  // This and the next methods are the instance side of the static property callbacks; they run
  // when the new value is already stored.
  void AnzeigeGeaendert(DatumZeit alt, DatumZeit neu);
  void GrenzeGeaendert();
  void ModusGeaendert(CalendarMode alt, CalendarMode neu);
  void MeldeModus(CalendarMode alt, CalendarMode neu);
  void AuswahlartGeaendert(CalendarSelectionMode neu);
  void SelectedDateGeaendert(OptDatum alt, OptDatum neu);
  // With ersetze false the range is added to what is selected. The call passes the day limit and
  // the block test along.
  void WaehleBereich(DatumZeit von, DatumZeit bis, bool ersetze);

  void LoeseTeile();
  void LoeseBlock(Monatsblock& b);
  void BaueMonatsteile(Monatsblock& b, const std::shared_ptr<Panel>& tage, const std::shared_ptr<Panel>& wochentage,
                       const std::shared_ptr<Kalendergitter>& gitter, const std::shared_ptr<Button>& titel,
                       const std::shared_ptr<Button>& zurueck, const std::shared_ptr<Button>& vor);
  void BaueWeitere();
  void MerkeKnopf(Button* knopf, std::int32_t rolle, std::int32_t block);
  void ZeigeEbene(CalendarMode modus);
  void AktualisiereJahre(const Kalenderformat& f, DatumZeit anzeige, CalendarMode modus, OptDatum start, OptDatum ende);
  void AktualisiereKopf(const Kalenderformat& f, Monatsblock& b, std::int32_t ersterTag);
  void AktualisiereKopfNachThemewechsel();
  void AktualisiereWochennummern(const Kalenderformat& f, Monatsblock& b, const Monatsraster& raster);
  void AktualisiereTitel(const Kalenderformat& f, DatumZeit datum, CalendarMode modus, Monatsblock& b);
  void AktualisiereHeute();
  void AktualisiereNavigation(DatumZeit anzeige, CalendarMode modus, OptDatum start, OptDatum ende);
  static void SetzeKopfknopf(Button* knopf, bool gezeigt, bool aktiv);
  void FokussiereMonatsknopf();
  void FolgeMonatsfokus(DatumZeit datum);
  void LeereZelle(CalendarDayButton& z);
  void AktualisiereEinmal();

  // Gets the calendar's address while the members below do not exist yet, so its constructor must
  // not reach for them.
  SelectedDatesCollection auswahl_{this};
  CalendarBlackoutDatesCollection sperrliste_{this};
  // Its size is the number of blocks that may be indexed, not spalten_ times zeilen_.
  std::vector<Monatsblock> bloecke_;
  std::vector<std::shared_ptr<CalendarButton>> monate_;
  std::shared_ptr<Kalenderraster> raster_monate_;
  std::shared_ptr<Panel> raster_;
  std::shared_ptr<UIElement> monat_;
  std::shared_ptr<Button> heute_knopf_;
  Panel* heute_panel_ = nullptr;  // in the template tree, which the calendar holds
  std::shared_ptr<Zelltext> heute_text_;
  Handlerzeiger heute_handler_, titel_handler_, zurueck_handler_, vor_handler_;
  // Their product stays between 1 and 12; SetzeMonatsraster is where this is enforced.
  std::int32_t spalten_ = 1, zeilen_ = 1;
  // Always a date, unlike the anchor. It follows the display date when it loses its cell, and is
  // coerced again when a bound changes.
  DatumZeit fokus_;
  // The fixed end of a Shift range; while it is empty, fokus_ takes its place.
  OptDatum anker_;
  // Set and reset as a pair, and cleared by a click on a day, a change of view or a new selection
  // mode.
  OptDatum vorschauVon_, vorschauBis_;
  // Holds the keys of the last press until TagGeklickt has read them, then returns to 0.
  std::uint8_t tasten_ = 0;
  bool klicksperre_ = false;
  DatumZeit heute_;
  // Null until get_SperrFunk is first called.
  std::unique_ptr<SelectedDatesCollection::Sperre> sperrfunk_;
  std::function<void(DatumZeit)> bestaetigt_;
  // True while the calendar itself writes SelectedDate. The change callback then returns at once,
  // so the write does not alter the selection a second time.
  bool auswahlWache_ = false;
  // True while the event in question is being raised, which tells a nested raise to create its own
  // arguments.
  bool meldetAnzeige_ = false, meldetModus_ = false;
  // Allocated in the constructor and refilled per raise, with the handled mark and the source
  // reset each time.
  std::unique_ptr<CalendarDateChangedEventArgs> anzeigeArgs_;
  std::unique_ptr<CalendarModeChangedEventArgs> modusArgs_;
  bool fokusInnen_ = false;
  bool fokusNachAnordnen1_ = false, fokusNachAnordnen2_ = false;
  bool tageswechselGemeldet_ = false;
  std::shared_ptr<Bruecke> bruecke_;
  std::array<char16_t, Titelpuffer> titel_{};
  std::int32_t tiefe_ = 0;
  bool nochmal_ = false;
};

}  // namespace varnek::ui
