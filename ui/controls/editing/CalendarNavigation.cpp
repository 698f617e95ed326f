// Paging, view changes, the roving focus, today's mark and the texts the peers read.
#include <algorithm>

#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/controls/base/Standardtexte.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/controls/editing/Tageswechsel.h"

namespace varnek::ui {

namespace {

// Clicks on header buttons, cells and days end here in writes to DisplayDate and DisplayMode,
// after which the keyboard focus is put into the view on show. The methods share fokus_, the date
// whose cell is the tab stop, the cell lists bloecke_ and monate_, which may be empty, and heute_,
// the last day marked as today. fokus_ is set before DisplayDate when paging or following a day
// click, so that reactions to the property change already find the new date.
const DatumZeit ErsterTag = *DatumZeit::AusTicks(0);
const DatumZeit LetzterTag = *DatumZeit::Aus(9999, 12, 31);

// A negative n gives an empty string. n must not exceed the buffer, which is not checked here.
std::u16string Kopie(std::span<const char16_t> puffer, std::int32_t n) {
  return std::u16string(puffer.data(), static_cast<std::size_t>(std::max(n, 0)));
}

}  // namespace

// A Kalenderknopf knows its owner and role, so it may sit in any block. Other elements match only
// as the back, next or title button of the first block.
bool Calendar::IstMeinKnopf(const UIElement* sender, std::int32_t rolle) const {
  if (const auto* k = dynamic_cast<const Kalenderknopf*>(sender)) return k->Besitzer() == this && k->Rolle() == rolle;
  if (bloecke_.empty() || !sender) return false;
  const auto& b = bloecke_[0];
  switch (rolle) {
    case 0: return sender == b.zurueck.get();
    case 1: return sender == b.vor.get();
    case 2: return sender == b.titel.get();
    default: return false;
  }
}

void Calendar::ZurueckGeklickt(const UIElement* sender) {
  if (IstMeinKnopf(sender, 0)) Blaettere(-1);
}

void Calendar::VorGeklickt(const UIElement* sender) {
  if (IstMeinKnopf(sender, 1)) Blaettere(1);
}

void Calendar::TitelGeklickt(const UIElement* sender) {
  if (!IstMeinKnopf(sender, 2)) return;
  const auto m = DisplayMode();
  if (m < CalendarMode::Decade)
    SetValue(DisplayModeProperty, static_cast<CalendarMode>(static_cast<std::uint8_t>(m) + 1));
}

void Calendar::HeuteGeklickt(const UIElement* sender) { (void)IstMeinKnopf(sender, 3); }

void Calendar::Blaettere(std::int32_t schritt) {
  const DatumZeit anzeige = DisplayDate();
  const CalendarMode modus = DisplayMode();
  if (modus != CalendarMode::Month) {
    const auto ziel = AddJahre(anzeige, modus == CalendarMode::Year ? schritt : 10 * schritt);
    if (ziel) SetValue(DisplayDateProperty, *ziel);
    return;
  }
  const DatumZeit erster = *ErsterMonat(anzeige, 0);
  auto ziel = AddMonate(erster, schritt);
  if (!ziel) return;
  const std::int32_t bloecke = get_Anzahl();
  if (schritt > 0 && bloecke > 1) {
    if (const auto ende = DisplayDateEnd()) {
      // Months left until the last block shows the end month. From June with three blocks and an
      // end in September this is 1; from July it is 0, so paging stops. A larger step is cut to
      // what is left.
      const std::int32_t raum = JahrMonat(*ende) + 1 - bloecke - JahrMonat(erster);
      if (raum <= 0) return;
      if (raum < schritt) {
        schritt = raum;
        ziel = AddMonate(erster, raum);
        if (!ziel) return;
      }
    }
  }
  // The focus date moves by the same, possibly cut, number of months and is then held in the
  // display range.
  const auto f = AddMonate(fokus_, schritt);
  fokus_ = Kalenderregeln::KoerziereAnzeige(f.value_or(*ziel), DisplayDateStart(), DisplayDateEnd());
  SetValue(DisplayDateProperty, *ziel);
  if (!bloecke_.empty() && !Finde(fokus_, DisplayDate())) fokus_ = DisplayDate();
}

void Calendar::AktualisiereNavigation(DatumZeit anzeige, CalendarMode modus, OptDatum start, OptDatum ende) {
  bool zurueck = false, vor = false;
  const int jahr = anzeige.Jahr();
  const std::int32_t bloecke = get_Anzahl();
  if (modus == CalendarMode::Year) {
    zurueck = jahr > 1 && (!start || start->Jahr() < jahr);
    vor = jahr < 9999 && (!ende || jahr < ende->Jahr());
  } else if (modus == CalendarMode::Decade) {
    // 2026 gives 2020. A start in 2021 then turns back off and an end in 2029 turns next off.
    // Years below 10 have no decade before them, 9990 and later none after.
    const int f = jahr - jahr % 10;
    zurueck = f > 0 && (!start || start->Jahr() < f);
    vor = f + 10 <= 9999 && (!ende || ende->Jahr() >= f + 10);
  } else {
    // Back looks at the first block, next at the last: with June to August shown and an end in
    // September next is on, one page later it is off.
    const std::int32_t m = JahrMonat(anzeige), letzter = m + bloecke - 1;
    zurueck = m > JahrMonat(ErsterTag) && !(start && JahrMonat(*start) >= m);
    vor = letzter < JahrMonat(LetzterTag) && (!ende || letzter < JahrMonat(*ende));
  }
  for (std::size_t i = 0; i < bloecke_.size(); ++i) {
    const auto& b = bloecke_[i];
    // With several month blocks the next button sits on the last block of the top row, otherwise
    // on the first block.
    const bool vorGezeigt =
        modus == CalendarMode::Month && bloecke > 1 ? static_cast<std::int32_t>(i) + 1 == spalten_ : i == 0;
    SetzeKopfknopf(b.zurueck.get(), i == 0, zurueck);
    SetzeKopfknopf(b.vor.get(), vorGezeigt, vor);
  }
}

void Calendar::SetzeKopfknopf(Button* knopf, bool gezeigt, bool aktiv) {
  if (!knopf) return;
  const ui::Visibility v = gezeigt ? ui::Visibility::Visible : ui::Visibility::Hidden;
  if (knopf->Visibility() != v) knopf->SetVisibility(v);
  if (gezeigt && knopf->IsEnabled() != aktiv) knopf->SetIsEnabled(aktiv);
}

void Calendar::ButtonGeklickt(CalendarButton& zelle) {
  if (zelle.Besitzer() != this || !zelle.HatDatum() || !zelle.IsEnabled()) return;
  if (DisplayMode() == CalendarMode::Year) {
    // The date goes first, so that the month view opens on the clicked month.
    SetValue(DisplayDateProperty, zelle.Datum());
    SetValue(DisplayModeProperty, CalendarMode::Month);
  } else if (DisplayMode() == CalendarMode::Decade) {
    const DatumZeit a = DisplayDate();
    // Only the year comes from the cell: 10 June 2026 and a click on 2030 give 1 June 2030. Day 1
    // exists in every month.
    SetValue(DisplayDateProperty, *DatumZeit::Aus(zelle.Datum().Jahr(), a.Monat(), 1));
    SetValue(DisplayModeProperty, CalendarMode::Year);
  }
  FokussiereAktuellen();
}

void Calendar::AmTagGeklickt(DatumZeit datum) {
  fokus_ = Kalenderregeln::KoerziereAnzeige(datum, DisplayDateStart(), DisplayDateEnd());
  if (MonatSichtbar(datum)) {
    Aktualisiere();
    FokussiereAktuellen();
    return;
  }
  SetValue(DisplayDateProperty, ZielAnzeige(datum));
  // The display range can keep the view from reaching the month asked for. The cells are then
  // refreshed, but the focus is not moved.
  if (!MonatSichtbar(datum)) {
    Aktualisiere();
    return;
  }
  FokussiereAktuellen();
}

// Compares months, not cells: with June as the only block, 29 May is not visible in this sense
// even if June's grid shows it as a leading day.
bool Calendar::MonatSichtbar(DatumZeit datum) const {
  const std::int32_t d = JahrMonat(datum) - JahrMonat(DisplayDate());
  return d >= 0 && d < get_Anzahl();
}

// Scrolls as little as possible: an earlier month becomes the first block, a shown one keeps the
// display month, a later one becomes the last block. With June and July shown, 3 August gives
// July, so that July and August appear.
DatumZeit Calendar::ZielAnzeige(DatumZeit datum) const {
  const std::int32_t bloecke = get_Anzahl();
  const std::int32_t d = JahrMonat(datum) - JahrMonat(DisplayDate());
  const DatumZeit erster = *ErsterMonat(datum, 0);
  if (d < 0 || bloecke < 2) return erster;
  if (d < bloecke) return *ErsterMonat(DisplayDate(), 0);
  return AddMonate(erster, 1 - bloecke).value_or(erster);
}

// ---- Focus -----------------------------------------------------------------------------------

CalendarDayButton* Calendar::ZielKnopf() const {
  // The focus date's own cell wins if the grid holds it. The block index is checked against
  // bloecke_ because a calendar without a template has no blocks, although the date can still be
  // located.
  if (const auto fund = Finde(fokus_, DisplayDate());
      fund && fund->block < static_cast<std::int32_t>(bloecke_.size())) {
    const auto& b = bloecke_[static_cast<std::size_t>(fund->block)];
    if (!b.tage.empty() && b.tage[static_cast<std::size_t>(fund->zelle)]->HatDatum())
      return b.tage[static_cast<std::size_t>(fund->zelle)].get();
  }
  for (const auto& b : bloecke_)
    for (const auto& z : b.tage)
      if (z->HatDatum() && !z->IsInactive()) return z.get();
  return nullptr;
}

// At most one day cell stays a tab stop, so Tab passes the grid in one step.
void Calendar::AktualisiereTabStop() {
  const CalendarDayButton* ziel = ZielKnopf();
  for (auto& b : bloecke_)
    for (auto& z : b.tage)
      if (z->IsTabStop() != (z.get() == ziel)) z->SetIsTabStop(z.get() == ziel);
}

bool Calendar::FokusImGitter() const {
  for (const auto& b : bloecke_)
    for (const auto& z : b.tage)
      if (z->HatTastaturfokus()) return true;
  for (const auto& m : monate_)
    if (m->HatTastaturfokus()) return true;
  return false;
}

void Calendar::FokussiereAktuellen() {
  if (DisplayMode() != CalendarMode::Month) {
    FokussiereMonatsknopf();
    return;
  }
  if (auto* z = ZielKnopf(); z && !z->HatTastaturfokus()) z->Focus();
}

std::int32_t Calendar::AktuellerMonatsknopf() const {
  if (monate_.empty()) return -1;
  const DatumZeit a = DisplayDate();
  // Cells 0 to 11 are January to December in the year view. In the decade view cell 0 is the year
  // before the decade, so 2026 is cell 7.
  const std::int32_t kandidat = DisplayMode() == CalendarMode::Year ? a.Monat() - 1 : a.Jahr() % 10 + 1;
  auto taugt = [&](std::int32_t i) {
    const auto& z = *monate_[static_cast<std::size_t>(i)];
    return z.HatDatum() && z.IsEnabled();
  };
  if (kandidat >= 0 && kandidat < 12 && taugt(kandidat)) return kandidat;
  // The first usable cell stands in for a disabled one. The loop counts on monate_ holding twelve
  // cells whenever it is not empty.
  for (std::int32_t i = 0; i < 12; ++i)
    if (taugt(i)) return i;
  return -1;
}

void Calendar::FokussiereMonatsknopf() {
  const std::int32_t i = AktuellerMonatsknopf();
  if (i < 0) return;
  auto& z = *monate_[static_cast<std::size_t>(i)];
  if (!z.HatTastaturfokus()) z.Focus();
}

void Calendar::FokusWechsel(const UIElement* quelle, bool erhalten) {
  if (const auto* m = dynamic_cast<const CalendarButton*>(quelle); m && m->Besitzer() == this) {
    fokusInnen_ = erhalten;
    if (erhalten && m->HatDatum() && DisplayMode() != CalendarMode::Month) FolgeMonatsfokus(m->Datum());
  } else if (const auto* t = dynamic_cast<const CalendarDayButton*>(quelle); t && t->Besitzer() == this) {
    fokusInnen_ = erhalten;
    if (erhalten && t->HatDatum() && t->Datum() != fokus_) {
      fokus_ = t->Datum();
      AktualisiereTabStop();
    }
  }
}

void Calendar::FolgeMonatsfokus(DatumZeit datum) {
  const DatumZeit a = DisplayDate();
  const int monat = DisplayMode() == CalendarMode::Year ? datum.Monat() : a.Monat();
  const int jahr = datum.Jahr();
  if (jahr == a.Jahr() && monat == a.Monat()) return;
  // 31 January moved to February 2026 becomes the 28th. The earlier day is not remembered, so
  // going on to April keeps 28.
  const int tag = std::min(a.Tag(), DatumZeit::TageImMonat(jahr, monat));
  if (const auto neu = DatumZeit::Aus(jahr, monat, tag)) SetValue(DisplayDateProperty, *neu);
}

Size Calendar::ArrangeOverride(Size endgroesse) {
  const Size s = Control::ArrangeOverride(endgroesse);
  if (fokusNachAnordnen1_ || fokusNachAnordnen2_) {
    // Both requests are cleared before focusing, so an arrange pass set off by the focus change
    // does not focus again.
    fokusNachAnordnen1_ = fokusNachAnordnen2_ = false;
    FokussiereAktuellen();
  }
  return s;
}

// ---- Today -----------------------------------------------------------------------------------

void Calendar::OnRender(DrawingContext&) {
  if (!tageswechselGemeldet_) {
    // Set before the attempt, so a failed registration is not repeated at the next render. The
    // exception is reported and does not leave OnRender.
    tageswechselGemeldet_ = true;
    if (!bruecke_) bruecke_ = std::make_shared<Bruecke>(this);
    try {
      Tageswechsel::Melde(bruecke_);
    } catch (...) {
      MeldeSicher(std::current_exception());
    }
  }
  PruefeHeute();
}

void Calendar::PruefeHeute() {
  const DatumZeit heute = Kalenderdienst::Heute().Datum();
  if (heute == heute_) return;
  // Stored before anything is updated, so a nested call returns at the comparison above.
  heute_ = heute;
  AktualisiereHeute();
  if (DisplayMode() == CalendarMode::Month) {
    const bool markiere = IsTodayHighlighted();
    for (auto& b : bloecke_)
      for (auto& z : b.tage) {
        if (!z->HatDatum()) continue;
        const bool ist = markiere && z->Datum() == heute;
        if (z->IsToday() != ist) z->SetValue(CalendarDayButton::IsTodayPropertyKey, ist);
      }
  }
  AutomationBeobachtung::Geaendert(this);
}

// ---- Peers -----------------------------------------------------------------------------------

UIElement* Calendar::get_Tabelle() const {
  if (bloecke_.empty()) return nullptr;
  if (DisplayMode() != CalendarMode::Month) return raster_monate_.get();
  return bloecke_[0].gitter.get();
}

std::u16string Calendar::Zeitraum() const {
  std::array<char16_t, 160> puffer{};
  const Format f = WirksamesFormat();
  const CalendarMode modus = DisplayMode();
  std::int32_t n = Titeltext(*f, DisplayDate(), modus, puffer);
  const std::int32_t bloecke = get_Anzahl();
  // The limit of 156 leaves room for the three separator characters and at least one more of the
  // 160.
  if (modus == CalendarMode::Month && bloecke > 1 && n >= 1 && n <= 156) {
    puffer[static_cast<std::size_t>(n++)] = u' ';
    puffer[static_cast<std::size_t>(n++)] = u'\u2013';
    puffer[static_cast<std::size_t>(n++)] = u' ';
    if (const auto letzter = ErsterMonat(DisplayDate(), bloecke - 1)) {
      const std::int32_t m = Titeltext(*f, *letzter, CalendarMode::Month,
                                       std::span<char16_t>(puffer).subspan(static_cast<std::size_t>(n)));
      n += std::max(m, 0);
    }
  }
  return Kopie(puffer, n);
}

std::u16string Calendar::Monatstitel(std::int32_t k) const {
  // Year and Decade have a single title, so k counts only in the month view. A negative k or a
  // month that does not exist gives an empty text.
  if (DisplayMode() != CalendarMode::Month) return Zeitraum();
  const auto erster = ErsterMonat(DisplayDate(), k);
  if (!erster || k < 0) return {};
  std::array<char16_t, 64> puffer{};
  return Kopie(puffer, Titeltext(*WirksamesFormat(), *erster, CalendarMode::Month, puffer));
}

std::u16string Calendar::KnopfName(std::int32_t rolle, std::int32_t k) const {
  const CalendarMode m = DisplayMode();
  auto text = [](Standardtext t) { return std::u16string(Standardtexte::Text(t)); };
  switch (rolle) {
    case 0:
      return text(m == CalendarMode::Month  ? Standardtext::VorherigerMonat
                  : m == CalendarMode::Year ? Standardtext::VorherigesJahr
                                            : Standardtext::VorherigesJahrzehnt);
    case 1:
      return text(m == CalendarMode::Month  ? Standardtext::NaechsterMonat
                  : m == CalendarMode::Year ? Standardtext::NaechstesJahr
                                            : Standardtext::NaechstesJahrzehnt);
    case 3: return HeuteName();
    default: return Monatstitel(k);
  }
}

// Reads the clock, not heute_, so the text can name the new day before PruefeHeute has moved the
// mark.
std::u16string Calendar::HeuteName() const {
  std::array<char16_t, 128> puffer{};
  return Kopie(puffer, HeuteText(*WirksamesFormat(), Kalenderdienst::Heute(), puffer));
}

std::int32_t Calendar::HeuteText(const Kalenderformat& format, DatumZeit datum, std::span<char16_t> ziel) {
  const std::u16string_view heute = Standardtexte::Text(Standardtext::Heute);
  // Heute, colon, space and 15.06.2026 need 5 + 2 + 10 = 17 units. On a return of 0 the span may
  // already hold the label, so callers must go by the returned length.
  if (heute.size() + 2 > ziel.size()) return 0;
  std::copy(heute.begin(), heute.end(), ziel.begin());
  std::size_t n = heute.size();
  ziel[n++] = u':';
  ziel[n++] = u' ';
  const std::int32_t m = format.Formatiere(datum, format.KurzesDatum(), ziel.subspan(n));
  if (m < 0) return 0;
  return static_cast<std::int32_t>(n) + m;
}

std::int32_t Calendar::Wochennummer(std::int32_t k, std::int32_t zeile) const {
  const auto erster = ErsterMonat(DisplayDate(), k);
  if (!erster) return 0;
  const Format f = WirksamesFormat();
  return Monatsraster::Wochennummer(Monatsraster::Fuer(*erster, get_FirstDayOfWeek()), zeile, f.get());
}

// Appends to the list without clearing it, and finds only selected days that a cell is showing.
void Calendar::SammleAuswahl(std::vector<CalendarDayButton*>& liste) const {
  if (DisplayMode() != CalendarMode::Month) return;
  for (const auto& b : bloecke_)
    for (const auto& z : b.tage)
      if (z->HatDatum() && z->IsSelected()) liste.push_back(z.get());
}

}  // namespace varnek::ui
