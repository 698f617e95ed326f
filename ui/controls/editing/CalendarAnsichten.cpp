// The calendar's template parts, month blocks and the full refresh of its three views.
#include <algorithm>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/PathIcon.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/Symbole.h"
#include "ui/controls/base/UniformGrid.h"
#include "ui/controls/editing/Calendar.h"
#include "ui/theme/ThemeMasse.h"

namespace varnek::ui {

namespace {

// Unlike Kopfzelle, this centres the element itself instead of the text within a stretched
// element. The week numbers in the day rows use it.
std::shared_ptr<Zelltext> Mittig() {
  auto t = FrameworkElement::Neu<Zelltext>();
  t->SetHorizontalAlignment(HorizontalAlignment::Center);
  t->SetVerticalAlignment(VerticalAlignment::Center);
  return t;
}

// The element stretches across its column and the text is centred inside it, so a weekday name
// lines up with the day column below whatever its length.
std::shared_ptr<Zelltext> Kopfzelle() {
  auto t = FrameworkElement::Neu<Zelltext>();
  t->SetValue(Zelltext::TextAlignmentProperty, text::TextAusrichtung::Mitte);
  t->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  t->SetVerticalAlignment(VerticalAlignment::Center);
  return t;
}

// Writes a property only when the value differs, so a refresh that changes nothing does not touch
// the property system. Both the comparison and the write use the value converted to T.
template <typename T, typename V>
void Schreibe(UIElement& e, const VarnekProperty<T>* p, const V& wert) {
  if (!(e.GetValue(p) == T(wert))) e.SetValue(p, T(wert));
}

// Accepts null because the template parts are optional; callers pass the raw pointer without
// checking it first.
void Sichtbar(UIElement* e, ui::Visibility v) {
  if (e) Schreibe(*e, Visual::VisibilityProperty, v);
}

// Removes the child only if this panel is its current visual parent. An element that has no parent
// or hangs elsewhere is left as it is, so repeated calls do nothing.
void Trenne(UIElement* kind, Panel* von) {
  if (!kind || !von) return;
  if (kind->VisualParent() == von) {
    von->Children().Remove(kind);
    von->InvalidateMeasure();
  }
}

}  // namespace

// First day of the month that lies k months from d. Going to day 1 before shifting avoids days
// that the target month lacks, such as 31 January plus one month. Empty means there is no such
// month, and callers must handle that.
OptDatum Calendar::ErsterMonat(DatumZeit d, std::int32_t k) noexcept {
  const auto erster = DatumZeit::Aus(d.Jahr(), d.Monat(), 1);
  if (!erster) return std::nullopt;
  return erster->PlusMonate(k);
}

// The blocks that exist decide the count once there are any, because BaueWeitere may build fewer
// than columns times rows. Before the first template, the requested layout stands in.
std::int32_t Calendar::get_Anzahl() const noexcept {
  if (!bloecke_.empty()) return static_cast<std::int32_t>(bloecke_.size());
  return spalten_ * zeilen_;
}

// Maps a date to block and cell, using the same rule for neighbouring days as AktualisiereEinmal;
// the two must stay in step.
std::optional<Calendar::Fund> Calendar::Finde(DatumZeit datum, DatumZeit anzeige) const {
  std::int32_t d = JahrMonat(datum) - JahrMonat(anzeige);
  const std::int32_t n = get_Anzahl();
  // One month before the first block and one after the last are still allowed, since their days
  // can fill the outer cells. With 3 blocks from January, 2 April gives d = 3, which is clamped to
  // 2 and looked up as a trailing day in the March block.
  if (d < -1 || d > n) return std::nullopt;
  d = std::clamp(d, 0, n - 1);
  const auto erster = ErsterMonat(anzeige, d);
  if (!erster) return std::nullopt;
  const Monatsraster raster = Monatsraster::Fuer(*erster, get_FirstDayOfWeek());
  const std::int32_t zelle = Monatsraster::Zelle(raster, datum);
  if (zelle < 0) return std::nullopt;
  const bool innen = zelle >= raster.vortage && zelle < raster.vortage + raster.tageImMonat;
  // Trailing days count only in the last block and leading days only in the first. Between two
  // blocks, a date therefore belongs solely to the block of its own month.
  const bool nach = zelle >= raster.vortage + raster.tageImMonat && d == n - 1;
  const bool vor = zelle < raster.vortage && d == 0;
  if (!innen && !nach && !vor) return std::nullopt;
  return Fund{d, zelle};
}

// ---- Template ------------------------------------------------------------------------------

void Calendar::MerkeKnopf(Button* knopf, std::int32_t rolle, std::int32_t block) {
  // A template may supply a plain Button or leave the part out; the cast then yields null and no
  // role is stored. The roles passed in are 0 for back, 1 for forward, 2 for title and 3 for
  // today.
  if (auto* k = dynamic_cast<Kalenderknopf*>(knopf)) k->Merke(this, rolle, block);
}

// Cuts a block off from its template parts but keeps index and element, so MonatsvorlageAngewendet
// can fill the same block again. The cells are told to let go before the references to them are
// dropped.
void Calendar::LoeseBlock(Monatsblock& b) {
  for (auto& z : b.tage) z->Loese();
  for (auto& k : b.koepfe)
    if (k) k->Loese();
  for (Button* k : {b.zurueck.get(), b.vor.get(), b.titel.get()})
    if (auto* kk = dynamic_cast<Kalenderknopf*>(k)) kk->Loese();
  if (b.gitter) b.gitter->Binde(nullptr, 0);
  // Must be the same handler object that BaueMonatsteile added, which is why the handlers are kept
  // as members. A button left with its handler would still call into this calendar.
  if (b.titel && titel_handler_) b.titel->RemoveHandler(ButtonBase::ClickEvent, titel_handler_);
  if (b.zurueck && zurueck_handler_) b.zurueck->RemoveHandler(ButtonBase::ClickEvent, zurueck_handler_);
  if (b.vor && vor_handler_) b.vor->RemoveHandler(ButtonBase::ClickEvent, vor_handler_);
  b.tage.clear();
  b.zeilen = {};
  b.wochen = {};
  b.wochenkopf.reset();
  b.koepfe = {};
  b.kopftexte = {};
  b.titeltext.reset();
  b.gitter.reset();
  b.titel.reset();
  b.zurueck.reset();
  b.vor.reset();
}

// Undoes everything OnApplyTemplate set up and also copes with a calendar that has no parts yet.
// The click handlers survive for the next template.
void Calendar::LoeseTeile() {
  for (auto& b : bloecke_) {
    LoeseBlock(b);
    if (b.element) b.element->Loese();
  }
  for (auto& m : monate_) m->Loese();
  monate_.clear();
  if (raster_monate_) raster_monate_->Binde(nullptr);
  raster_monate_.reset();
  if (heute_knopf_) {
    if (auto* k = dynamic_cast<Kalenderknopf*>(heute_knopf_.get())) k->Loese();
    if (heute_handler_) heute_knopf_->RemoveHandler(ButtonBase::ClickEvent, heute_handler_);
  }
  bloecke_.clear();
  raster_.reset();
  monat_.reset();
  heute_knopf_.reset();
  // A raw pointer that does not own the panel, so it is cleared together with the button it
  // belongs to.
  heute_panel_ = nullptr;
  heute_text_.reset();
}

// The old parts are released first, then block 0 is filled from the calendar's own template, then
// the further blocks are added. The closing refresh fills all of them.
void Calendar::OnApplyTemplate() {
  LoeseTeile();
  // The four handlers are created together on the first template and reused afterwards, so testing
  // one of them is enough.
  if (!titel_handler_) {
    titel_handler_ =
        RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs&) { TitelGeklickt(&s); });
    zurueck_handler_ =
        RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs&) { ZurueckGeklickt(&s); });
    vor_handler_ =
        RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs&) { VorGeklickt(&s); });
    heute_handler_ =
        RoutedEventHandler<RoutedEventArgs>::Neu([this](UIElement& s, RoutedEventArgs&) { HeuteGeklickt(&s); });
  }
  // Block 0 has no element of its own; its parts come straight from the calendar's template. That
  // is why code handling elements starts at index 1 or checks for null.
  Monatsblock b0;
  b0.index = 0;
  BaueMonatsteile(b0, GetTemplateChild<Panel>(u"PART_Tage", true), GetTemplateChild<Panel>(u"PART_Wochentage", true),
                  GetTemplateChild<Kalendergitter>(u"PART_Gitter", true), GetTemplateChild<Button>(u"PART_Titel", true),
                  GetTemplateChild<Button>(u"PART_Zurueck", true), GetTemplateChild<Button>(u"PART_Vor", true));
  raster_monate_ = GetTemplateChild<Kalenderraster>(u"PART_Monate", true);
  if (raster_monate_) {
    raster_monate_->Binde(this);
    // The same twelve buttons serve the year view as months and the decade view as ten years plus
    // one neighbour on each side.
    for (std::int32_t i = 0; i < 12; ++i) {
      auto z = FrameworkElement::Neu<CalendarButton>(this, i);
      raster_monate_->FuegeHinzu(z);
      monate_.push_back(std::move(z));
    }
  }
  raster_ = GetTemplateChild<Panel>(u"PART_Raster", true);
  monat_ = GetTemplateChild<FrameworkElement>(u"PART_Monat", true);
  heute_knopf_ = GetTemplateChild<Button>(u"PART_Heute", true);
  if (heute_knopf_) {
    heute_text_ = FrameworkElement::Neu<Zelltext>();
    heute_knopf_->SetContent(heute_text_);
    heute_knopf_->AddHandler(ButtonBase::ClickEvent, heute_handler_);
    // Noted while the button still sits in the tree, because AktualisiereHeute later takes it out
    // of this panel.
    heute_panel_ = dynamic_cast<Panel*>(heute_knopf_->VisualParent());
    MerkeKnopf(heute_knopf_.get(), 3, 0);
  }
  // Block 0 has to be in the list before BaueWeitere runs, which keeps the first entry and appends
  // the others behind it.
  bloecke_.push_back(std::move(b0));
  BaueWeitere();
  if (fokusInnen_) fokusNachAnordnen1_ = true;
  Aktualisiere();
}

void Calendar::BaueMonatsteile(Monatsblock& b, const std::shared_ptr<Panel>& tage,
                               const std::shared_ptr<Panel>& wochentage, const std::shared_ptr<Kalendergitter>& gitter,
                               const std::shared_ptr<Button>& titel, const std::shared_ptr<Button>& zurueck,
                               const std::shared_ptr<Button>& vor) {
  if (gitter) {
    b.gitter = gitter;
    gitter->Binde(this, b.index);
  }
  if (tage) {
    // Six rows of seven days hold any month: 31 days after at most 6 leading days need 37 cells,
    // which is more than five rows offer.
    b.tage.reserve(42);
    for (std::int32_t r = 0; r < 6; ++r) {
      auto zeile = FrameworkElement::Neu<Kalenderzeile>(r);
      auto woche = Mittig();
      woche->SetVisibility(ui::Visibility::Collapsed);
      woche->SetValue(TextElement::FontSizeProperty, 12.0);
      // Added before the days, so the week number becomes the first item of the row. It stays
      // collapsed until AktualisiereWochennummern shows it.
      zeile->FuegeHinzu(woche);
      for (std::int32_t c = 0; c < 7; ++c) {
        // Cells are numbered row by row, so row 2, column 3 is cell 17. The order in b.tage must
        // match this number, because the refresh and the week numbers index by it.
        auto z = FrameworkElement::Neu<CalendarDayButton>(this, b.index, r * 7 + c);
        zeile->FuegeHinzu(z);
        b.tage.push_back(std::move(z));
      }
      tage->FuegeHinzu(zeile);
      b.zeilen[static_cast<std::size_t>(r)] = std::move(zeile);
      b.wochen[static_cast<std::size_t>(r)] = std::move(woche);
    }
  }
  if (wochentage) {
    b.wochenkopf = Kopfzelle();
    b.wochenkopf->SetVisibility(ui::Visibility::Collapsed);
    // Comes first for the same reason as the week number in each row: the header needs the same
    // column order as the days.
    wochentage->FuegeHinzu(b.wochenkopf);
    for (std::int32_t c = 0; c < 7; ++c) {
      auto kopf = FrameworkElement::Neu<Kalenderkopf>(this, c);
      auto text = Kopfzelle();
      kopf->SetChild(text);
      wochentage->FuegeHinzu(kopf);
      b.koepfe[static_cast<std::size_t>(c)] = std::move(kopf);
      b.kopftexte[static_cast<std::size_t>(c)] = std::move(text);
    }
  }
  if (titel) {
    b.titel = titel;
    b.titeltext = FrameworkElement::Neu<Zelltext>();
    titel->SetContent(b.titeltext);
    titel->AddHandler(ButtonBase::ClickEvent, titel_handler_);
  }
  if (zurueck) {
    b.zurueck = zurueck;
    zurueck->AddHandler(ButtonBase::ClickEvent, zurueck_handler_);
  }
  if (vor) {
    b.vor = vor;
    vor->AddHandler(ButtonBase::ClickEvent, vor_handler_);
  }
  // Called even for missing buttons, since the cast in MerkeKnopf turns null into null.
  MerkeKnopf(zurueck.get(), 0, b.index);
  MerkeKnopf(vor.get(), 1, b.index);
  MerkeKnopf(titel.get(), 2, b.index);
}

// Discards every block but the first and builds new ones for the current columns and rows.
void Calendar::BaueWeitere() {
  for (std::size_t i = 1; i < bloecke_.size(); ++i) {
    auto& b = bloecke_[i];
    LoeseBlock(b);
    if (b.element) {
      b.element->Loese();
      Trenne(b.element.get(), raster_.get());
    }
  }
  bloecke_.resize(std::min<std::size_t>(bloecke_.size(), 1));
  std::int32_t n = 1;
  // Without a grid panel there is nowhere to put further months, so one block remains. Otherwise 2
  // columns by 2 rows ask for 4 blocks, limited by HoechstBloecke, and the loop adds 1 to 3.
  if (raster_ && spalten_ * zeilen_ >= 1) n = std::min(spalten_ * zeilen_, HoechstBloecke);
  for (std::int32_t i = 1; i < n; ++i) {
    Monatsblock b;
    b.index = i;
    b.element = FrameworkElement::Neu<Kalendermonat>(this, i);
    raster_->FuegeHinzu(b.element);
    // All blocks must be in the list before any template is applied, as MonatsvorlageAngewendet
    // finds its block by searching for the element.
    bloecke_.push_back(std::move(b));
  }
  // Another kind of panel keeps its own arrangement; only a UniformGrid takes columns and rows.
  if (auto* g = dynamic_cast<UniformGrid*>(raster_.get())) {
    g->SetColumns(std::max(1, spalten_));
    g->SetRows(std::max(1, zeilen_));
  }
  // Months get a gap only when there are several. A single month goes back to zero margin when the
  // layout shrinks.
  const double m = n > 1 ? 6 : 0;
  const Thickness rand{m, m, m, m};
  if (auto* e = dynamic_cast<FrameworkElement*>(monat_.get()))
    if (!(e->Margin() == rand)) e->SetMargin(rand);
  // Applying a block's template calls back into MonatsvorlageAngewendet, which refreshes.
  for (std::size_t i = 1; i < bloecke_.size(); ++i) {
    // A copy of the pointer keeps the element alive while its template is applied. The refresh
    // that follows can run foreign code that changes bloecke_, hence also the index loop with its
    // size test.
    auto element = bloecke_[i].element;
    element->SetMargin(rand);
    element->ApplyTemplate();
  }
}

// Fills the block belonging to this element, releasing the parts of any earlier template first. An
// element that is in no block is ignored.
void Calendar::MonatsvorlageAngewendet(Kalendermonat& element) {
  for (auto& b : bloecke_) {
    if (b.element.get() != &element) continue;
    LoeseBlock(b);
    BaueMonatsteile(b, element.GetTemplateChild<Panel>(u"PART_Tage", true),
                    element.GetTemplateChild<Panel>(u"PART_Wochentage", true),
                    element.GetTemplateChild<Kalendergitter>(u"PART_Gitter", true),
                    element.GetTemplateChild<Button>(u"PART_Titel", true),
                    element.GetTemplateChild<Button>(u"PART_Zurueck", true),
                    element.GetTemplateChild<Button>(u"PART_Vor", true));
    Aktualisiere();
    // Leaves at once because the refresh may have changed bloecke_, after which the loop must not
    // go on.
    return;
  }
}

// ---- Refresh ---------------------------------------------------------------------------------

void Calendar::LeereZelle(CalendarDayButton& z) {
  // The one true flag is the same argument that AktualisiereEinmal uses for days outside the
  // month. An empty cell thus counts as outside and carries no date, number or other state.
  z.Setze(std::nullopt, nullptr, false, false, true, false, false, false);
}

void Calendar::Aktualisiere() {
  // Nothing is drawn until the first block has its day cells, even for the year and decade views.
  if (bloecke_.empty() || bloecke_[0].tage.empty()) return;
  // A predicate or handler that changes the calendar while it refreshes asks for another
  // round instead of nesting; a few rounds at most.
  if (tiefe_ > 0) {
    nochmal_ = true;
    return;
  }
  // The destructor lowers the depth again even if a round throws. Otherwise tiefe_ would stay
  // above zero and every later refresh would merely set nochmal_.
  struct Tiefe {
    std::int32_t& t;
    ~Tiefe() { --t; }
  } tiefe{++tiefe_};
  for (std::int32_t runde = 0; runde < 4; ++runde) {
    // Cleared before each round, so only changes made during that round ask for the next one.
    nochmal_ = false;
    AktualisiereEinmal();
    if (!nochmal_) break;
  }
}

// Draws one complete round for the current mode. Values such as the displayed date and the limits
// are read once at the start, so all blocks are drawn from the same state.
void Calendar::AktualisiereEinmal() {
  // Asked before anything is hidden or emptied, since that could move the focus; the end of the
  // round uses the answer to restore it.
  const bool fokusDrin = FokusImGitter();
  // This handle is held for the whole round because f refers to the object behind it.
  const Format format = WirksamesFormat();
  const Kalenderformat& f = *format;
  const DatumZeit anzeige = DisplayDate();
  const CalendarMode modus = DisplayMode();
  ZeigeEbene(modus);
  const OptDatum start = DisplayDateStart(), ende = DisplayDateEnd();
  AktualisiereHeute();
  if (modus != CalendarMode::Month) {
    AktualisiereJahre(f, anzeige, modus, start, ende);
    // Only the first block's title is written here, as the other blocks are hidden in these modes.
    AktualisiereTitel(f, anzeige, modus, bloecke_[0]);
  } else {
    const DatumZeit heute = Kalenderdienst::Heute().Datum();
    heute_ = heute;
    const bool markiere = IsTodayHighlighted();
    const Gesperrt praedikat = IstGesperrt();
    const std::int32_t ersterTag = get_FirstDayOfWeek();
    // A preview needs two different days. Its ends may come in either order: from the 14th to the
    // 10th gives lo = 10 and hi = 14.
    const bool vorschau = vorschauVon_ && vorschauBis_ && vorschauVon_->Datum() != vorschauBis_->Datum();
    const DatumZeit lo = vorschau ? std::min(vorschauVon_->Datum(), vorschauBis_->Datum()) : DatumZeit{};
    const DatumZeit hi = vorschau ? std::max(vorschauVon_->Datum(), vorschauBis_->Datum()) : DatumZeit{};
    // The limits are cut to whole days. An end at 15:00 on the 20th still leaves the 20th visible.
    const OptDatum vonTag = start ? OptDatum(start->Datum()) : std::nullopt;
    const OptDatum bisTag = ende ? OptDatum(ende->Datum()) : std::nullopt;
    // Reports at most one predicate failure per round; a predicate that throws for every day would
    // otherwise report each cell.
    bool gemeldet = false;
    const std::int32_t letzter = static_cast<std::int32_t>(bloecke_.size()) - 1;
    const auto& zahlen = Zahlen();
    for (std::size_t k = 0; k < bloecke_.size(); ++k) {
      // A handler may have released the blocks; stop at what is left.
      if (k >= bloecke_.size()) break;
      auto& b = bloecke_[k];
      if (b.tage.empty()) continue;
      const OptDatum erster = ErsterMonat(anzeige, static_cast<std::int32_t>(k));
      // The month lies outside the representable dates. The block is emptied so that it does not
      // keep showing an earlier month.
      if (!erster) {
        b.gesperrt.fill(false);
        for (auto& z : b.tage) LeereZelle(*z);
        if (b.titeltext) b.titeltext->SetzeText(u"");
        continue;
      }
      const Monatsraster raster = Monatsraster::Fuer(*erster, ersterTag);
      AktualisiereKopf(f, b, raster.ersterWochentag);
      AktualisiereTitel(f, *erster, CalendarMode::Month, b);
      std::int32_t aufrufe = 0;
      for (std::int32_t i = 0; i < 42; ++i) {
        auto& z = *b.tage[static_cast<std::size_t>(i)];
        // With 2 leading days and 30 days in the month, cells 0 to 1 lie before it, 2 to 31 inside
        // and 32 to 41 after it.
        const bool innen = i >= raster.vortage && i < raster.vortage + raster.tageImMonat;
        const bool vorher = i < raster.vortage;
        // Neighbouring days appear only at the outer ends of the whole range, so no date shows up
        // in two blocks. A single block is both first and last and shows both sides.
        const bool darf = innen || (vorher && k == 0) || (!innen && !vorher && static_cast<std::int32_t>(k) == letzter);
        const OptDatum tag = darf ? Monatsraster::Tag(raster, i) : std::nullopt;
        if (!tag || (vonTag && *tag < *vonTag) || (bisTag && *tag > *bisTag)) {
          b.gesperrt[static_cast<std::size_t>(i)] = false;
          LeereZelle(z);
          continue;
        }
        // The fixed list is asked first, and the predicate only for days it does not block
        // already.
        bool gesperrt = sperrliste_.Enthaelt(*tag);
        if (!gesperrt && praedikat && *praedikat && aufrufe < 42) {
          ++aufrufe;
          try {
            gesperrt = (*praedikat)(*tag);
          } catch (...) {
            // A failing predicate must not stop the refresh: the error is reported and the day
            // counts as not blocked.
            if (!gemeldet) MeldeSicher(std::current_exception());
            gemeldet = true;
            gesperrt = false;
          }
          // The predicate may have released this block.
          if (k >= bloecke_.size() || bloecke_[k].tage.empty()) break;
        }
        b.gesperrt[static_cast<std::size_t>(i)] = gesperrt;
        // The texts start at day 1, so day 31 uses index 30. The cell receives a pointer to the
        // entry.
        z.Setze(tag, &zahlen[static_cast<std::size_t>(tag->Tag() - 1)], markiere && *tag == heute,
                auswahl_.Enthaelt(*tag), !innen, gesperrt, vorschau && *tag >= lo && *tag <= hi, false);
      }
      // Looks the block up again instead of using b, because the loop above may have stopped after
      // the block was released. It runs after the cells are set, as the week numbers depend on
      // which cells have a date.
      if (k < bloecke_.size() && !bloecke_[k].tage.empty()) AktualisiereWochennummern(f, bloecke_[k], raster);
    }
    AktualisiereTabStop();
    // The day grid now holds the tab stop, so the buttons of the year and decade views give theirs
    // up. AktualisiereJahre does the reverse.
    for (auto& m : monate_)
      if (m->IsTabStop()) m->SetIsTabStop(false);
  }
  AktualisiereNavigation(anzeige, modus, start, ende);
  if (fokusDrin) FokussiereAktuellen();
  // Comes last so that observers find the finished state.
  AutomationBeobachtung::Geaendert(this);
}

void Calendar::ZeigeEbene(CalendarMode modus) {
  const bool monat = modus == CalendarMode::Month;
  const ui::Visibility v = monat ? ui::Visibility::Visible : ui::Visibility::Hidden;
  // Block 0 hides just its day grid, because its title and arrows also serve the year and decade
  // views. The further blocks vanish as a whole.
  if (!bloecke_.empty()) Sichtbar(bloecke_[0].gitter.get(), v);
  for (std::size_t i = 1; i < bloecke_.size(); ++i) Sichtbar(bloecke_[i].element.get(), v);
  Sichtbar(raster_monate_.get(), monat ? ui::Visibility::Hidden : ui::Visibility::Visible);
}

void Calendar::AktualisiereJahre(const Kalenderformat& f, DatumZeit anzeige, CalendarMode modus, OptDatum start,
                                 OptDatum ende) {
  if (monate_.empty()) return;
  const bool irgendeins = auswahl_.Count() > 0;
  const OptDatum s = start ? OptDatum(start->Datum()) : std::nullopt;
  const OptDatum e = ende ? OptDatum(ende->Datum()) : std::nullopt;
  // A period is active if it overlaps the allowed range at all. With a start of 20 March, March is
  // active because it ends on the 31st, while February is not.
  auto aktiv = [&](DatumZeit erster, DatumZeit letzter) { return !(s && letzter < *s) && (!e || *e >= erster); };
  std::array<char16_t, 8> zahl{};
  if (modus == CalendarMode::Year) {
    const int y = anzeige.Jahr();
    for (std::int32_t i = 0; i < 12; ++i) {
      // Dereferenced without a check: the year comes from an existing date and the months run from
      // 1 to 12.
      const DatumZeit erster = *DatumZeit::Aus(y, i + 1, 1);
      const DatumZeit letzter = *DatumZeit::Aus(y, i + 1, DatumZeit::TageImMonat(y, i + 1));
      monate_[static_cast<std::size_t>(i)]->Setze(erster, f.MonateKurz()[static_cast<std::size_t>(i)], false,
                                                  irgendeins && auswahl_.IrgendeinIn(erster, letzter),
                                                  aktiv(erster, letzter));
    }
  } else {
    // For 2024, d is 2020 and the buttons run from 2019 to 2030. The first and last are marked as
    // lying outside the decade.
    const int d = anzeige.Jahr() - anzeige.Jahr() % 10;
    for (std::int32_t i = 0; i < 12; ++i) {
      const int y = d - 1 + i;
      auto& z = *monate_[static_cast<std::size_t>(i)];
      // Happens at both ends of the calendar: for year 5 the first two buttons would be -1 and 0,
      // for 9999 the last would be 10000. They are left empty.
      if (y < 1 || y > 9999) {
        z.Setze(std::nullopt, u"", true, false, false);
        continue;
      }
      const DatumZeit erster = *DatumZeit::Aus(y, 1, 1);
      const DatumZeit letzter = *DatumZeit::Aus(y, 12, 31);
      Kalenderformat::Schreiber sch(zahl);
      sch.Zahl(y, 1);
      // The text is a view into zahl, which the next pass overwrites, so it is good only during
      // this call.
      z.Setze(erster, std::u16string_view(zahl.data(), static_cast<std::size_t>(sch.Position())), i == 0 || i == 11,
              irgendeins && auswahl_.IrgendeinIn(erster, letzter), aktiv(erster, letzter));
    }
  }
  for (auto& b : bloecke_)
    for (auto& z : b.tage)
      if (z->IsTabStop()) z->SetIsTabStop(false);
  // Exactly one of the twelve buttons is meant to be reachable by tab, so the index decides for
  // each of them, and only real changes are written.
  const std::int32_t fokus = AktuellerMonatsknopf();
  for (std::int32_t i = 0; i < 12; ++i) {
    auto& z = *monate_[static_cast<std::size_t>(i)];
    if (z.IsTabStop() != (i == fokus)) z.SetIsTabStop(i == fokus);
  }
}

void Calendar::AktualisiereKopf(const Kalenderformat& f, Monatsblock& b, std::int32_t ersterTag) {
  if (b.kopftexte[0]) {
    // The theme chooses the form of the names: up to 1 takes single letters, 2 the brief form and
    // more the longer one. A failed lookup falls back to 2.
    std::int32_t laenge = 2;
    if (!TryFindResource(&ThemeMasse::KalenderWochentagLaenge, laenge)) laenge = 2;
    bool gross = false;
    if (!TryFindResource(&ThemeMasse::KalenderWochentagGross, gross)) gross = false;
    const auto liste = laenge <= 1 ? f.WochentageBuchstabe() : laenge == 2 ? f.WochentageKnapp() : f.WochentageKurz();
    for (std::int32_t h = 0; h < 7; ++h) {
      // The doubled remainder keeps the index within 0 to 6 even for a negative sum: -1 becomes 6,
      // and 1 + 6 wraps to 0.
      const std::u16string& name = liste[static_cast<std::size_t>(((ersterTag + h) % 7 + 7) % 7)];
      auto& text = *b.kopftexte[static_cast<std::size_t>(h)];
      // Longer names do not fit the buffer and are shown as they are.
      if (gross && name.size() <= 16) {
        std::array<char16_t, 16> puffer{};
        for (std::size_t i = 0; i < name.size(); ++i) {
          const char16_t c = name[i];
          // Surrogates are passed through, and a capital that would need two units is dropped in
          // favour of the original character. One unit in gives one unit out, so name.size() is
          // still the right length.
          const char32_t g = (c >= 0xD800 && c <= 0xDFFF) ? c : basis::Grossbuchstabe(c);
          puffer[i] = g <= 0xFFFF && !(g >= 0xD800 && g <= 0xDFFF) ? static_cast<char16_t>(g) : c;
        }
        text.SetzeText(std::u16string_view(puffer.data(), name.size()));
      } else {
        text.SetzeText(name);
      }
    }
  }
  if (b.wochenkopf) {
    bool kopf = false;
    // The header text needs week numbers to be on and the theme to ask for it; if the resource is
    // absent, the text is empty.
    const bool zeige = ShowWeekNumbers() && TryFindResource(&ThemeMasse::KalenderWochenKopf, kopf) && kopf;
    b.wochenkopf->SetzeText(zeige ? std::u16string_view(f.WocheKurz()) : std::u16string_view());
  }
}

// Weekday names depend on theme resources, so they are rewritten without a full refresh. Other
// modes can skip this because a month refresh writes the headers itself.
void Calendar::AktualisiereKopfNachThemewechsel() {
  if (DisplayMode() != CalendarMode::Month) return;
  const Format f = WirksamesFormat();
  for (auto& b : bloecke_)
    if (b.kopftexte[0]) AktualisiereKopf(*f, b, get_FirstDayOfWeek());
}

void Calendar::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
  Control::OnThemeChanged(alt, neu);
  InvalidateMeasure();
  InvalidateVisual();
  AktualisiereKopfNachThemewechsel();
}

void Calendar::AktualisiereWochennummern(const Kalenderformat& f, Monatsblock& b, const Monatsraster& raster) {
  if (!b.wochen[0]) return;
  const bool zeige = ShowWeekNumbers();
  const ui::Visibility v = zeige ? ui::Visibility::Visible : ui::Visibility::Collapsed;
  Sichtbar(b.wochenkopf.get(), v);
  for (auto& w : b.wochen) Sichtbar(w.get(), v);
  if (!zeige) return;
  for (std::int32_t r = 0; r < 6; ++r) {
    bool hat = false;
    // A row counts as used as soon as one cell has a date. Rows without dates, such as an empty
    // sixth week, get no number.
    for (std::int32_t c = 0; c < 7 && !hat; ++c) hat = b.tage[static_cast<std::size_t>(r * 7 + c)]->HatDatum();
    const std::int32_t w = hat ? Monatsraster::Wochennummer(raster, r, &f) : 0;
    // Week 1 is at index 0. Anything outside 1 to 53, including the 0 for unused rows, becomes an
    // empty text.
    b.wochen[static_cast<std::size_t>(r)]->SetzeText(
        w >= 1 && w <= 53 ? std::u16string_view(Zahlen()[static_cast<std::size_t>(w - 1)]) : std::u16string_view());
  }
}

// All blocks share titel_ as the buffer, so each title must be handed over before the next one is
// formatted.
void Calendar::AktualisiereTitel(const Kalenderformat& f, DatumZeit datum, CalendarMode modus, Monatsblock& b) {
  if (!b.titeltext) return;
  const std::int32_t n = Titeltext(f, datum, modus, titel_);
  b.titeltext->SetzeText(std::u16string_view(titel_.data(), static_cast<std::size_t>(std::max(n, 0))));
}

// Writes the title into ziel and returns its length; failed formatting or a decade that does not
// fit returns 0, which shows as an empty title.
std::int32_t Calendar::Titeltext(const Kalenderformat& f, DatumZeit datum, CalendarMode modus,
                                 std::span<char16_t> ziel) {
  if (modus == CalendarMode::Year) return std::max(f.Formatiere(datum, u"yyyy", ziel), 0);
  if (modus == CalendarMode::Decade) {
    // 2024 gives 2020–2029. At the edges, year 5 gives 1–9 and 9995 gives 9990–9999.
    const int anfang = datum.Jahr() - datum.Jahr() % 10;
    // The last year counts from the decade's own start, so 1 to 9 stays one decade.
    const int erstes = std::max(anfang, 1);
    const int letztes = std::min(anfang + 9, 9999);
    Kalenderformat::Schreiber s(ziel);
    s.Zahl(erstes, 1);
    s.Zeichen(u'\u2013');
    s.Zahl(letztes, 1);
    return s.Ueberlauf() ? 0 : s.Position();
  }
  return std::max(f.Formatiere(datum, f.MonatJahr(), ziel), 0);
}

void Calendar::AktualisiereHeute() {
  // Takes the today button out of the panel on the first refresh after a template. Later rounds
  // find no parent and do nothing; heute_knopf_ still holds the button.
  if (heute_knopf_ && heute_knopf_->VisualParent() && heute_panel_) Trenne(heute_knopf_.get(), heute_panel_);
}

Size Calendar::MeasureOverride(Size verfuegbar) { return Control::MeasureOverride(verfuegbar); }

// ---- Templates -------------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> Calendar::MonatBlock(VorlagenKontext* k, bool mitMonaten) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto pfeil = [&](const std::u16string& name, PathIcon::Geometrie form) {
    // Teil registers the element under the name that GetTemplateChild asks for later, so the
    // strings here and in OnApplyTemplate and MonatsvorlageAngewendet must agree.
    auto knopf = k->Teil(name, FrameworkElement::Neu<Kalenderknopf>());
    auto zeichen = FrameworkElement::Neu<PathIcon>();
    zeichen->SetWidth(12);
    zeichen->SetHeight(12);
    zeichen->SetValue(PathIcon::DataProperty, form);
    knopf->SetContent(zeichen);
    knopf->SetWidth(32);
    knopf->SetHeight(32);
    return knopf;
  };
  auto kopf = FrameworkElement::Neu<Grid>();
  for (int i = 0; i < 3; ++i)
    kopf->ColumnDefinitions().Add(
        std::make_shared<ColumnDefinition>(i == 1 ? GridLength::Star(1) : GridLength::Auto()));
  auto zurueck = pfeil(u"PART_Zurueck", Symbole::ChevronLinks());
  auto titel = k->Teil(u"PART_Titel", FrameworkElement::Neu<Kalenderknopf>());
  titel->SetMinHeight(32);
  auto vor = pfeil(u"PART_Vor", Symbole::ChevronRechts());
  Grid::SetColumn(titel.get(), 1);
  Grid::SetColumn(vor.get(), 2);
  kopf->FuegeHinzu(zurueck);
  kopf->FuegeHinzu(titel);
  kopf->FuegeHinzu(vor);
  auto wochentage = k->Teil(u"PART_Wochentage", FrameworkElement::Neu<UniformGrid>());
  wochentage->SetRows(1);
  auto tage = k->Teil(u"PART_Tage", FrameworkElement::Neu<StackPanel>());
  auto gitter = k->Teil(u"PART_Gitter", FrameworkElement::Neu<Kalendergitter>());
  gitter->FuegeHinzu(wochentage);
  gitter->FuegeHinzu(tage);
  // Day grid and month buttons go into the same cell of this grid and overlap; ZeigeEbene shows
  // one of them at a time.
  auto koerper = FrameworkElement::Neu<Grid>();
  koerper->FuegeHinzu(gitter);
  // Only the calendar's own template has the twelve buttons, as the year and decade views exist
  // once for all blocks.
  if (mitMonaten) {
    auto monate = k->Teil(u"PART_Monate", FrameworkElement::Neu<Kalenderraster>());
    monate->SetColumns(4);
    monate->SetRows(3);
    monate->SetVisibility(ui::Visibility::Hidden);
    koerper->FuegeHinzu(monate);
  }
  auto wurzel = FrameworkElement::Neu<StackPanel>();
  wurzel->FuegeHinzu(kopf);
  wurzel->FuegeHinzu(koerper);
  return wurzel;
}

std::shared_ptr<FrameworkElement> Calendar::Baue(VorlagenKontext* k) {
  if (!k) throw basis::ArgumentNullFehler("k");
  auto rand = FrameworkElement::Neu<Border>();
  k->Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
  k->Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
  k->Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  k->Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
  auto stapel = FrameworkElement::Neu<StackPanel>();
  auto raster = k->Teil(u"PART_Raster", FrameworkElement::Neu<UniformGrid>());
  // Starts with a single month; BaueWeitere sets the real columns and rows and appends further
  // blocks to this panel.
  raster->SetColumns(1);
  raster->SetRows(1);
  auto monat = k->Teil(u"PART_Monat", MonatBlock(k, true));
  raster->FuegeHinzu(monat);
  stapel->FuegeHinzu(raster);
  stapel->FuegeHinzu(k->Teil(u"PART_Heute", FrameworkElement::Neu<Kalenderknopf>()));
  rand->SetChild(stapel);
  return rand;
}

std::shared_ptr<ControlTemplate> Calendar::StandardVorlage() const {
  // Built on the first call and then shared by all calendars. The lambda captures nothing and
  // works through the context it is given, so no calendar's state ends up in the template.
  static const std::shared_ptr<ControlTemplate> vorlage = ControlTemplate::Fuer<Calendar>(
      [](Calendar&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
  return vorlage;
}

std::shared_ptr<ControlTemplate> Kalendermonat::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Kalendermonat>([](Kalendermonat&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        // Uses the same layout as block 0, which lets BaueMonatsteile fill both kinds of block
        // from the same part names.
        return Calendar::MonatBlock(&k, false);
      });
  return vorlage;
}

}  // namespace varnek::ui
