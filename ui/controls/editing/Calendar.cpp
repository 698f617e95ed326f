/*
 * Carries the calendar's property callbacks, its selection rules and the raising of its view
 * events. Static callbacks receive a property change and forward it to the instance, which adjusts
 * focus date, anchor and preview, and then refreshes. Selection runs in two directions: clicks and
 * peer calls change the selected-dates collection, which writes its first date back through
 * SchreibeAuswahl, while a SelectedDate set from outside travels through SelectedDateGeaendert
 * into the collection. The flag auswahlWache_ keeps these two paths from calling each other in a
 * circle.
 */
#include "ui/controls/editing/Calendar.h"

#include <string>

#include "basis/Fehler.h"
#include "ui/controls/editing/CalendarAutomationPeer.h"
#include "ui/controls/editing/Tageswechsel.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

RoutedEventVon<SelectedDatesChangedEventArgs>* const Calendar::SelectedDatesChangedEvent =
    EventManager::Register<SelectedDatesChangedEventArgs, Calendar>("SelectedDatesChanged", RoutingStrategy::Bubble);
RoutedEventVon<CalendarDateChangedEventArgs>* const Calendar::DisplayDateChangedEvent =
    EventManager::Register<CalendarDateChangedEventArgs, Calendar>("DisplayDateChanged", RoutingStrategy::Bubble);
RoutedEventVon<CalendarModeChangedEventArgs>* const Calendar::DisplayModeChangedEvent =
    EventManager::Register<CalendarModeChangedEventArgs, Calendar>("DisplayModeChanged", RoutingStrategy::Bubble);

namespace {

// Runs during static initialisation and turns the Focusable default off for the calendar itself.
const bool klassen = [] {
  UIElement::FocusableProperty->OverrideMetadata(&Calendar::KlassenTyp(), false);
  return true;
}();

// Both handlers pass on the source of the event, so FokusWechsel can tell which element gained or
// lost the focus.
void RegistriereKlassenHandler() {
  EventManager::RegisterClassHandler<RoutedEventArgs>(
      &Calendar::KlassenTyp(), UIElement::GotFocusEvent,
      [](UIElement& s, RoutedEventArgs& e) { static_cast<Calendar&>(s).FokusWechsel(e.Source(), true); }, true);
  EventManager::RegisterClassHandler<RoutedEventArgs>(
      &Calendar::KlassenTyp(), UIElement::LostFocusEvent,
      [](UIElement& s, RoutedEventArgs& e) { static_cast<Calendar&>(s).FokusWechsel(e.Source(), false); }, true);
}

}  // namespace

Calendar::Calendar() {
  (void)klassen;
  // A function-local static, so the class handlers are registered with the first calendar and not
  // again for later ones.
  static const bool handler = (RegistriereKlassenHandler(), true);
  (void)handler;
  auswahl_.SetzeSperrliste(&sperrliste_);
  fokus_ = DisplayDate();
  // Both argument objects are made once here and refilled for each raise, which saves an
  // allocation per event.
  anzeigeArgs_ = std::make_unique<CalendarDateChangedEventArgs>(DisplayDateChangedEvent);
  modusArgs_ = std::make_unique<CalendarModeChangedEventArgs>(DisplayModeChangedEvent);
}

Calendar::~Calendar() {
  // The bridge may still be held by the notifier for a moment; with a null pointer its call does
  // nothing.
  if (bruecke_) bruecke_->kalender = nullptr;
  for (auto& b : bloecke_) {
    for (auto& z : b.tage) z->Loese();
    for (auto& k : b.koepfe)
      if (k) k->Loese();
    // Grids and header buttons may outlive the calendar in a holder's hands; their peers ask
    // for their calendar.
    for (Button* k : {b.zurueck.get(), b.vor.get(), b.titel.get()})
      if (auto* kk = dynamic_cast<Kalenderknopf*>(k)) kk->Loese();
    if (b.gitter) b.gitter->Binde(nullptr, 0);
    if (b.element) b.element->Loese();
  }
  for (auto& m : monate_) m->Loese();
  if (raster_monate_) raster_monate_->Binde(nullptr);
  if (auto* k = dynamic_cast<Kalenderknopf*>(heute_knopf_.get())) k->Loese();
}

std::unique_ptr<AutomationPeer> Calendar::OnCreateAutomationPeer() {
  return std::make_unique<CalendarAutomationPeer>(this);
}

// Entry i holds the number i + 1, so number 53 is at index 52. Decimal digits are ASCII, which is
// why copying char by char into UTF-16 is correct. The table is shared by all calendars and lives
// until the program ends, so references to its texts may be kept.
const std::array<std::u16string, 53>& Calendar::Zahlen() {
  static const std::array<std::u16string, 53> zahlen = [] {
    std::array<std::u16string, 53> z;
    for (int i = 0; i < 53; ++i) {
      const std::string s = std::to_string(i + 1);
      z[static_cast<std::size_t>(i)] = std::u16string(s.begin(), s.end());
    }
    return z;
  }();
  return zahlen;
}

void Calendar::Auffrischen(VarnekObject& o) { K(o).Aktualisiere(); }
void Calendar::AnzeigeRueckruf(VarnekObject& o, const DatumZeit& a, const DatumZeit& n) { K(o).AnzeigeGeaendert(a, n); }
void Calendar::GrenzeRueckruf(VarnekObject& o, const OptDatum&, const OptDatum&) { K(o).GrenzeGeaendert(); }
void Calendar::ModusRueckruf(VarnekObject& o, const CalendarMode& a, const CalendarMode& n) {
  K(o).ModusGeaendert(a, n);
}
void Calendar::AuswahlartRueckruf(VarnekObject& o, const CalendarSelectionMode&, const CalendarSelectionMode& n) {
  K(o).AuswahlartGeaendert(n);
}
void Calendar::AuswahlRueckruf(VarnekObject& o, const OptDatum& a, const OptDatum& n) {
  K(o).SelectedDateGeaendert(a, n);
}

DatumZeit Calendar::BegrenzeAnzeige(VarnekObject& o, const DatumZeit& d) {
  const Calendar& k = K(o);
  return Kalenderregeln::KoerziereAnzeige(d, k.DisplayDateStart(), k.DisplayDateEnd());
}

OptDatum Calendar::BegrenzeStart(VarnekObject& o, const OptDatum& d) {
  return Kalenderregeln::KoerziereStart(d, K(o).auswahl_.Fruehestes());
}

// Reads the start after its own coercion, which is why GrenzeGeaendert has to coerce the start
// before the end.
OptDatum Calendar::BegrenzeEnde(VarnekObject& o, const OptDatum& d) {
  Calendar& k = K(o);
  return Kalenderregeln::KoerziereEnde(d, k.DisplayDateStart(), k.auswahl_.Spaetestes());
}

// The calendar's own format wins. The fallback is fetched on each call, so a changed current
// format shows with the next refresh.
Calendar::Format Calendar::WirksamesFormat() const {
  if (auto f = KalenderformatWert()) return f;
  return Kalenderformat::Aktuell();
}

// Tests the optional and not the number, because 0 is a valid setting.
std::int32_t Calendar::get_FirstDayOfWeek() const {
  if (const auto t = FirstDayOfWeek()) return *t;
  return WirksamesFormat()->ErsterWochentag();
}

// Each factor is clamped first, then rows are given up until the product fits: 5 by 4 is 20, 5 by
// 3 is 15, so 5 by 2 remains. Columns are at most 12, so one row fits at the latest.
void Calendar::SetzeMonatsraster(std::int32_t spalten, std::int32_t zeilen) {
  spalten_ = std::clamp(spalten, 1, HoechstBloecke);
  zeilen_ = std::clamp(zeilen, 1, HoechstBloecke);
  while (spalten_ * zeilen_ > HoechstBloecke) --zeilen_;
}

// ---- Selection -------------------------------------------------------------------------------

bool Calendar::PrueferGesperrt(DatumZeit datum) const {
  // Answers from the flags kept beside the cells, so a date outside the displayed cells counts as
  // not blocked.
  const auto fund = Finde(datum, DisplayDate());
  // Before a template there are no cells, and nothing is blocked.
  if (!fund || fund->block >= static_cast<std::int32_t>(bloecke_.size())) return false;
  const auto& b = bloecke_[static_cast<std::size_t>(fund->block)];
  if (b.tage.empty()) return false;
  const auto& z = *b.tage[static_cast<std::size_t>(fund->zelle)];
  // The cell at the computed position may be empty or hold another day; its flag then says nothing
  // about this date. The time of day is dropped before comparing.
  if (!z.HatDatum() || z.Datum() != datum.Datum()) return false;
  return b.gesperrt[static_cast<std::size_t>(fund->zelle)];
}

// The blackout list covers dates that are not displayed too, so it is asked before the cell flags.
bool Calendar::WahlGesperrt(DatumZeit datum) {
  if (sperrliste_.Enthaelt(datum)) return true;
  return PrueferGesperrt(datum);
}

// Created on first use and kept, so the address WaehleBereich hands to the selection stays valid.
// It captures this and is owned by the calendar.
const SelectedDatesCollection::Sperre& Calendar::get_SperrFunk() {
  if (!sperrfunk_)
    sperrfunk_ = std::make_unique<SelectedDatesCollection::Sperre>([this](DatumZeit d) { return PrueferGesperrt(d); });
  return *sperrfunk_;
}

void Calendar::WaehleBereich(DatumZeit von, DatumZeit bis, bool ersetze) {
  auswahl_.WaehleBereich(von, bis, ersetze, SelectedDatesCollection::HoechstTage, &get_SperrFunk());
}

void Calendar::Waehle(DatumZeit datum) {
  if (SelectionMode() == CalendarSelectionMode::None || WahlGesperrt(datum)) return;
  WaehleBereich(datum, datum, true);
}

// The blocked test comes first, so a blocked day is neither added nor removed.
void Calendar::Umschalten(DatumZeit datum) {
  const auto modus = SelectionMode();
  if (modus == CalendarSelectionMode::None || WahlGesperrt(datum)) return;
  if (auswahl_.Enthaelt(datum)) {
    auswahl_.Entferne(datum);
  } else if (modus == CalendarSelectionMode::SingleDate) {
    Waehle(datum);
  } else {
    WaehleBereich(datum, datum, false);
  }
}

void Calendar::TagGeklickt(CalendarDayButton& zelle) {
  // Drops clicks while they are suppressed, and those from cells of another calendar, cells
  // without a date and blacked-out cells. In these cases the recorded keys stay as they are.
  if (klicksperre_ || zelle.Besitzer() != this || !zelle.HatDatum() || zelle.IsBlackedOut()) return;
  const DatumZeit datum = zelle.Datum();
  // The bits add up: 6 means Control and Shift together. They are cleared right after reading, so
  // a later click without a recorded press does not inherit them.
  const bool strg = (tasten_ & 2) != 0, umschalt = (tasten_ & 4) != 0;
  tasten_ = 0;
  vorschauVon_.reset();
  vorschauBis_.reset();
  switch (SelectionMode()) {
    case CalendarSelectionMode::SingleDate:
      if (strg) {
        Umschalten(datum);
      } else {
        Waehle(datum);
      }
      break;
    case CalendarSelectionMode::SingleRange:
      if (umschalt) {
        // The anchor is left in place, so a second Shift click stretches from the same day: anchor
        // 10 and Shift on 14 give 10 to 14, then Shift on 12 gives 10 to 12. Without an anchor the
        // range starts at the focus date.
        WaehleBereich(anker_.value_or(fokus_), datum, true);
      } else {
        Waehle(datum);
        anker_ = datum;
      }
      break;
    case CalendarSelectionMode::MultipleRange:
      if (umschalt) {
        // Shift alone replaces the selection; Control and Shift add the range to it.
        WaehleBereich(anker_.value_or(fokus_), datum, !strg);
      } else if (strg) {
        Umschalten(datum);
      } else {
        Waehle(datum);
        anker_ = datum;
      }
      break;
    default: break;
  }
  // Runs after the selection has been changed, and the confirmation callback comes last, so it
  // finds the click fully applied.
  AmTagGeklickt(datum);
  MeldeTagBestaetigt(datum);
}

void Calendar::Vorschau(OptDatum von, OptDatum bis) {
  // A hover that stays on the same day costs no refresh.
  if (von == vorschauVon_ && bis == vorschauBis_) return;
  vorschauVon_ = von;
  vorschauBis_ = bis;
  Aktualisiere();
}

void Calendar::PruefeAuswahl() const {
  if (SelectionMode() == CalendarSelectionMode::None)
    throw basis::OperationFehler("Der Kalender erlaubt keine Auswahl (SelectionMode = None).");
}

void Calendar::PeerWaehle(DatumZeit datum) {
  PruefeAuswahl();
  Waehle(datum);
  const auto m = SelectionMode();
  // The day becomes the anchor, so a later Shift click extends from it.
  if (m == CalendarSelectionMode::SingleRange || m == CalendarSelectionMode::MultipleRange) anker_ = datum.Datum();
}

void Calendar::PeerFuegeHinzu(DatumZeit datum) {
  PruefeAuswahl();
  // Comes before the count test, so adding the one selected day again is a quiet no-op and not an
  // error.
  if (auswahl_.Enthaelt(datum)) return;
  if (SelectionMode() != CalendarSelectionMode::MultipleRange && auswahl_.Count() > 0)
    throw basis::OperationFehler("Der Kalender erlaubt nur eine Auswahl.");
  WaehleBereich(datum, datum, false);
}

void Calendar::PeerEntferne(DatumZeit datum) {
  PruefeAuswahl();
  auswahl_.Entferne(datum);
}

void Calendar::MeldeTagBestaetigt(DatumZeit datum) {
  if (!bestaetigt_) return;
  try {
    bestaetigt_(datum);
  } catch (...) {
    // The bare throw passes the callback's original exception on to the click when the application
    // did not take it.
    if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
  }
}

void Calendar::MeldeSicher(const std::exception_ptr& fehler) noexcept {
  try {
    Anwendung::MeldeAusnahme(fehler);
  } catch (...) {
    // A failing report must not break the calendar that only passed a failure on.
  }
}

// While the flag is set, SelectedDateGeaendert ignores the write. The earlier value is restored,
// not false, so a nested call leaves the outer guard standing, also when SetValue throws.
void Calendar::SchreibeAuswahl(OptDatum erstes) {
  const bool vorher = auswahlWache_;
  auswahlWache_ = true;
  try {
    SetValue(SelectedDateProperty, erstes);
  } catch (...) {
    auswahlWache_ = vorher;
    throw;
  }
  auswahlWache_ = vorher;
}

// Setting the date that already comes first keeps the rest of the selection: with 10 to 14
// selected, setting 10 changes nothing. If the collection refuses the date by throwing, the old
// value is written back under the guard and the error is reported, not thrown at the setter.
void Calendar::SelectedDateGeaendert(OptDatum alt, OptDatum neu) {
  if (auswahlWache_) return;
  try {
    if (neu) {
      if (auswahl_.Count() > 0 && auswahl_[0] == *neu) return;
      auswahl_.WaehleNur(*neu);
    } else if (auswahl_.Count() > 0) {
      auswahl_.Leere();
    }
  } catch (const basis::OperationFehler&) {
    auswahlWache_ = true;
    SetValue(SelectedDateProperty, alt);
    auswahlWache_ = false;
    MeldeSicher(std::current_exception());
  } catch (const basis::ArgumentFehler&) {
    auswahlWache_ = true;
    SetValue(SelectedDateProperty, alt);
    auswahlWache_ = false;
    MeldeSicher(std::current_exception());
  }
}

void Calendar::AuswahlartGeaendert(CalendarSelectionMode neu) {
  anker_.reset();
  vorschauVon_.reset();
  vorschauBis_.reset();
  klicksperre_ = false;
  // The new mode is in force before the clearing, and a selection made under the old mode is
  // dropped even where it would fit the new one.
  auswahl_.SetzeModus(neu);
  auswahl_.Leere();
  Aktualisiere();
}

void Calendar::ModusGeaendert(CalendarMode alt, CalendarMode neu) {
  vorschauVon_.reset();
  vorschauBis_.reset();
  klicksperre_ = false;
  if (alt == CalendarMode::Month) {
    // Leaving the month view carries the focus date over, so the wider view opens around it. If
    // this changes DisplayDate, its event is raised before the mode event.
    SetValue(DisplayDateProperty, fokus_);
  } else if (neu == CalendarMode::Month) {
    fokus_ = Kalenderregeln::KoerziereAnzeige(DisplayDate(), DisplayDateStart(), DisplayDateEnd());
  }
  Aktualisiere();
  MeldeModus(alt, neu);
}

namespace {
// Restores a raising flag also when a handler throws.
struct Flagge {
  bool& f;
  bool vorher;
  // Remembers the earlier value, so the end of a nested raise does not clear the flag of the outer
  // one.
  explicit Flagge(bool& x) : f(x), vorher(x) { f = true; }
  ~Flagge() { f = vorher; }
};
}  // namespace

void Calendar::MeldeModus(CalendarMode alt, CalendarMode neu) {
  std::unique_ptr<CalendarModeChangedEventArgs> eigen;
  CalendarModeChangedEventArgs* a = modusArgs_.get();
  // A handler may change the mode while the event is still being raised. The nested raise gets its
  // own arguments, because refilling the shared ones would alter what the outer handlers read.
  if (meldetModus_) {
    eigen = std::make_unique<CalendarModeChangedEventArgs>(DisplayModeChangedEvent);
    a = eigen.get();
  }
  a->OldMode = alt;
  a->NewMode = neu;
  // The reused object still carries these two from the last raise.
  a->SetHandled(false);
  a->SetSource(nullptr);
  Flagge f(meldetModus_);
  RaiseEvent(*a);
}

void Calendar::AnzeigeGeaendert(DatumZeit alt, DatumZeit neu) {
  // The focus date moves only if the new display date no longer shows it. The refresh follows
  // before the event, so handlers see cells that match.
  if (!Finde(fokus_, neu)) fokus_ = neu;
  Aktualisiere();
  std::unique_ptr<CalendarDateChangedEventArgs> eigen;
  CalendarDateChangedEventArgs* a = anzeigeArgs_.get();
  if (meldetAnzeige_) {
    eigen = std::make_unique<CalendarDateChangedEventArgs>(DisplayDateChangedEvent);
    a = eigen.get();
  }
  a->RemovedDate = alt;
  a->AddedDate = neu;
  a->SetHandled(false);
  a->SetSource(nullptr);
  Flagge f(meldetAnzeige_);
  RaiseEvent(*a);
}

void Calendar::GrenzeGeaendert() {
  // Each step reads the result of the one before: the end looks at the start, and the display date
  // at both.
  CoerceValue(DisplayDateStartProperty);
  CoerceValue(DisplayDateEndProperty);
  CoerceValue(DisplayDateProperty);
  fokus_ = Kalenderregeln::KoerziereAnzeige(fokus_, DisplayDateStart(), DisplayDateEnd());
  Aktualisiere();
}

}  // namespace varnek::ui
