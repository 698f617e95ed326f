/*
 * Stacks rows vertically and keeps containers just for the rows in view plus a buffer on both
 * sides. Scrolling changes versatz_ and invalidates the measure; MeasureOverride then picks the
 * index range, Stapele matches the containers to it, and ArrangeOverride places them relative to
 * the offset. Row heights live in hoehen_, which starts from a fixed or learned height and is
 * corrected by measured rows when no fixed height is set. aktive_ must stay sorted by index, since
 * lookup and stacking rely on it.
 */
#include "ui/controls/base/VirtualizingStackPanel.h"

#include <algorithm>
#include <typeinfo>

#include "ui/graphics/Brush.h"

namespace varnek::ui {

namespace {
// Clears the flag on every way out of the scope, including an exception.
struct Zuruecksetzen {
  bool& flagge;
  ~Zuruecksetzen() { flagge = false; }
};
}  // namespace

VirtualizingStackPanel::VirtualizingStackPanel() {
  aktive_.reserve(64);
  ersatz_.reserve(64);
}

std::int32_t VirtualizingStackPanel::Anzahl() const {
  IElementeBesitzer* b = GetItemsOwner();
  return b ? std::max(b->AnzeigeAnzahl(), 0) : 0;
}

// The fixed height wins, then the one learned from the first row; 0 means that none is known yet.
double VirtualizingStackPanel::WirksameZeilenhoehe() const {
  const double fest = Zeilenhoehe();
  if (!std::isnan(fest)) return fest;
  return std::isnan(gelernt_) ? 0 : gelernt_;
}

void VirtualizingStackPanel::Karte() {
  const double w = WirksameZeilenhoehe();
  // The map gets 1 as a stand-by height while none is known; Gesamthoehe then reports 0 instead of
  // a sum of such rows.
  hoehen_.SetGrundhoehe(w > 0 ? w : 1);
  hoehen_.SetAnzahl(Anzahl());
}

double VirtualizingStackPanel::Gesamthoehe() {
  Karte();
  return WirksameZeilenhoehe() > 0 ? hoehen_.Oben(hoehen_.Anzahl()) : 0;
}

double VirtualizingStackPanel::HoechsterVersatz() { return std::max(0.0, Gesamthoehe() - sicht_); }

void VirtualizingStackPanel::SetOffset(Point versatz) {
  PruefeZugriff();
  if (std::isnan(versatz.Y)) return;
  const double neu = std::clamp(versatz.Y, 0.0, HoechsterVersatz());
  // An explicit scroll cancels a pending request to show a row, even if the offset does not
  // change.
  anstehend_ = -1;
  if (neu == versatz_) return;
  versatz_ = neu;
  InvalidateMeasure();
}

void VirtualizingStackPanel::BringIndexIntoView(std::int32_t index) {
  PruefeZugriff();
  if (misst_ || index < 0 || index >= Anzahl()) return;
  Karte();
  // Moves as little as possible, from the heights known so far. With rows of 20, a view of 100 and
  // offset 0, row 7 spans 140 to 160, so the offset becomes 60.
  if (WirksameZeilenhoehe() > 0 && sicht_ > 0) {
    const double oben = hoehen_.Oben(index);
    const double unten = oben + hoehen_.Hoehe(index);
    double neu = versatz_;
    if (oben < versatz_)
      neu = oben;
    else if (unten > versatz_ + sicht_)
      neu = unten - sicht_;
    if (neu != versatz_) {
      versatz_ = neu;
      InvalidateMeasure();
    }
  }
  if (!std::isnan(Zeilenhoehe())) return;
  // Without a fixed height the position above is an estimate, so the index is kept and the next
  // measure corrects the offset with real heights.
  anstehend_ = index;
  InvalidateMeasure();
}

UIElement* VirtualizingStackPanel::ContainerFuerIndex(std::int32_t index) const noexcept {
  auto it = std::lower_bound(aktive_.begin(), aktive_.end(), index,
                             [](const Eintrag& e, std::int32_t i) { return e.Index < i; });
  return it != aktive_.end() && it->Index == index ? it->Container : nullptr;
}

std::int32_t VirtualizingStackPanel::IndexVonContainer(const UIElement* container) const noexcept {
  for (const Eintrag& e : aktive_)
    if (e.Container == container) return e.Index;
  return -1;
}

void VirtualizingStackPanel::OnItemsChanged(bool zurueckgesetzt) {
  elementeGeaendert_ = true;
  if (zurueckgesetzt && std::isnan(Zeilenhoehe())) gelernt_ = std::numeric_limits<double>::quiet_NaN();
  // Measured heights are stored by index and may belong to other items now. The containers are
  // matched to the new items in the next measure, not here.
  hoehen_.Leere();
  InvalidateMeasure();
}

void VirtualizingStackPanel::HostVerloren() noexcept {
  aktive_.clear();
  ersatz_.clear();
  VergissVorrat();
}

Point VirtualizingStackPanel::KinderVersatz() const {
  // While a moved child is being arranged this equals the new offset: last 100, now 130 gives a
  // step of 30 and 130 in total. Otherwise it is the offset of the last arrange.
  if (ordnet_ && verschoben_) return {schritt_.X, letzterVersatz_ + schritt_.Y};
  return {0, letzterVersatz_};
}

bool VirtualizingStackPanel::EbeneMoeglich() const {
  const std::shared_ptr<const Brush> b = Background();
  if (!b) return true;
  const Brush& pinsel = *b;
  // Compares the exact type, so a brush derived from SolidColorBrush gives false.
  return typeid(pinsel) == typeid(SolidColorBrush);
}

void VirtualizingStackPanel::KindEntfernt(Visual& kind) {
  // A container taken away from outside must not stay behind as a dangling entry. During a
  // measure the panel itself removes them, from lists it is walking.
  if (!misst_) std::erase_if(aktive_, [&](const Eintrag& e) { return e.Container == &kind; });
  VirtualizingPanel::KindEntfernt(kind);
}

void VirtualizingStackPanel::MissErsteZeile(double breite) {
  UIElement* c = ContainerFuerIndex(0);
  if (!c) {
    c = Realisiere(0);
    // Index 0 is the smallest, so inserting at the front keeps the list sorted. If the row is
    // outside the range, Stapele gives it back later.
    aktive_.insert(aktive_.begin(), Eintrag{0, c});
  }
  c->Measure({breite, INFINITY});
  const double h = c->GemesseneGroesse().Height;
  // A first row with zero or infinite height would make the estimate useless, so 1 takes its
  // place.
  gelernt_ = std::isfinite(h) && h > 0 ? h : 1;
}

// The end is exclusive. With a buffer of 3, first row 10 and last visible row 19, the range is 7
// to 23. The sums use 64 bits so that large indexes cannot overflow, and the end is never below
// the start.
VirtualizingStackPanel::Spanne VirtualizingStackPanel::Bereich(std::int32_t n, std::int32_t erste) {
  const std::int64_t puffer = Puffer();
  const std::int64_t anfang = std::max<std::int64_t>(0, erste - puffer);
  const std::int64_t letzte =
      std::min<std::int64_t>(std::int64_t{erste} + HoechsteSichtbare - 1, hoehen_.IndexBei(versatz_ + sicht_));
  const std::int64_t ende = std::min<std::int64_t>(n, letzte + puffer + 1);
  return {static_cast<std::int32_t>(anfang), static_cast<std::int32_t>(std::max(anfang, ende))};
}

void VirtualizingStackPanel::Stapele(Spanne bereich, Size vorgabe, bool variabel) {
  ersatz_.clear();
  breitesteZeile_ = 0;
  // Rows leaving at the far end go back first, so that the rows entering reuse them.
  while (!aktive_.empty() && aktive_.back().Index >= bereich.Ende) {
    UIElement* c = aktive_.back().Container;
    aktive_.pop_back();
    Gib(c);
  }
  std::size_t k = 0;
  try {
    // Walks the old rows and the wanted indexes together. With rows 3 to 8 active and 5 to 10
    // wanted, 3 and 4 go back, 5 to 8 are kept, and 9 and 10 are realised.
    for (std::int32_t j = bereich.Anfang; j < bereich.Ende; ++j) {
      while (k < aktive_.size() && aktive_[k].Index < j) Gib(aktive_[k++].Container);
      UIElement* c;
      if (k < aktive_.size() && aktive_[k].Index == j)
        c = aktive_[k++].Container;
      else
        c = Realisiere(j);
      // Entered before the measure, so that a row whose Measure throws is still listed and not
      // lost.
      ersatz_.push_back({j, c});
      c->Measure(vorgabe);
      breitesteZeile_ = std::max(breitesteZeile_, c->GemesseneGroesse().Width);
      if (variabel) hoehen_.Setze(j, c->GemesseneGroesse().Height);
    }
    while (k < aktive_.size()) Gib(aktive_[k++].Container);
  } catch (...) {
    // The rows stacked so far stay; the rest go back.
    for (; k < aktive_.size(); ++k) {
      try {
        Gib(aktive_[k].Container);
      } catch (...) {
      }
    }
    aktive_.swap(ersatz_);
    ersatz_.clear();
    throw;
  }
  // Swapping lets both vectors keep their capacity for the next pass.
  aktive_.swap(ersatz_);
  ersatz_.clear();
}

void VirtualizingStackPanel::Zeige(std::int32_t index) {
  const double oben = hoehen_.Oben(index);
  const double unten = oben + hoehen_.Hoehe(index);
  if (unten > versatz_ + sicht_) versatz_ = unten - sicht_;
  // Tested last, so the top edge wins if the row is taller than the view: with a view of 100 and a
  // row from 140 to 290, the offset goes to 190 and then back to 140.
  if (oben < versatz_) versatz_ = oben;
  versatz_ = std::clamp(versatz_, 0.0, HoechsterVersatz());
}

// Matches the active rows to the changed items without sending them through the pool. A container
// is bound again if neither its old nor its new item is its own container; other mismatches and
// indexes past the end go back. Kept rows move forward in place, which preserves their order.
void VirtualizingStackPanel::ErneuereAktive(std::int32_t n) {
  IElementeBesitzer* b = GetItemsOwner();
  std::size_t behalten = 0;
  for (std::size_t i = 0; i < aktive_.size(); ++i) {
    const Eintrag e = aktive_[i];
    bool bleibt = false;
    if (e.Index < n) {
      const Objekt element = b->LiesElement(e.Index);
      if (element.Element() == e.Container) {
        bleibt = true;
      } else if (!b->IsItemItsOwnContainerOverride(element) &&
                 b->ElementDesContainers(*e.Container).Element() != e.Container) {
        b->Bereite(*e.Container, element, e.Index);
        bleibt = true;
      }
    }
    if (bleibt)
      aktive_[behalten++] = e;
    else
      Gib(e.Container);
  }
  aktive_.resize(behalten);
}

Size VirtualizingStackPanel::MeasureOverride(Size verfuegbar) {
  // While this is set, BringIndexIntoView does nothing and KindEntfernt leaves aktive_ alone,
  // because the steps below walk that list and remove children.
  misst_ = true;
  Zuruecksetzen ende{misst_};
  IElementeBesitzer* b = GetItemsOwner();
  if (!b) {
    for (const Eintrag& e : aktive_) Gib(e.Container);
    aktive_.clear();
    BeschneideVorrat(0);
    ausdehnung_ = {};
    return {};
  }
  const std::int32_t n = Anzahl();
  if (elementeGeaendert_) {
    // Cleared before the work, so that a change reported meanwhile is kept for the next measure.
    elementeGeaendert_ = false;
    ErneuereAktive(n);
  }
  const double fest = Zeilenhoehe();
  const bool variabel = std::isnan(fest);
  if (variabel && std::isnan(gelernt_) && n > 0) MissErsteZeile(verfuegbar.Width);
  const double w = WirksameZeilenhoehe();
  // With unlimited height the view is taken as 1000 rows high, so a row height of 20 gives 20000.
  sicht_ = std::isfinite(verfuegbar.Height) ? verfuegbar.Height : (w > 0 ? w : 1) * 1000;
  Karte();
  if (anstehend_ >= 0 && w > 0 && n > 0) Zeige(std::min(anstehend_, n - 1));
  // Fixed heights are exact, so one Zeige settles the request; otherwise it is repeated after the
  // rows are measured.
  if (!variabel) anstehend_ = -1;
  const Size vorgabe{verfuegbar.Width, variabel ? INFINITY : w};
  // Measuring rows can shift the estimates and so the range. The loop ends once the range is
  // stable, or after three passes.
  for (int durchgang = 0; durchgang < 3; ++durchgang) {
    double hoechster = HoechsterVersatz();
    versatz_ = std::clamp(versatz_, 0.0, hoechster);
    const bool amEnde = versatz_ > 0 && versatz_ >= hoechster - 0.5;
    const std::int32_t erste = n == 0 ? 0 : hoehen_.IndexBei(versatz_);
    // How far the view's top edge lies inside the first row. At offset 50 with rows of 20 this is
    // 10 into row 2; if rows 0 and 1 turn out to be 30 high, the offset becomes 70 and row 2 stays
    // in place.
    const double hinein = versatz_ - hoehen_.Oben(erste);
    const Spanne bereich = Bereich(n, erste);
    Stapele(bereich, vorgabe, variabel);
    if (!variabel) break;
    // The new heights moved the estimates: keep the end at the end, else the first row in place.
    hoechster = HoechsterVersatz();
    versatz_ = amEnde ? hoechster : std::clamp(hoehen_.Oben(erste) + hinein, 0.0, hoechster);
    if (anstehend_ >= 0 && n > 0) Zeige(std::min(anstehend_, n - 1));
    if (Bereich(n, n == 0 ? 0 : hoehen_.IndexBei(versatz_)) == bereich) break;
  }
  anstehend_ = -1;
  BeschneideVorrat(Puffer() * 2 + 4);
  return {breitesteZeile_, std::min(sicht_, Gesamthoehe())};
}

Size VirtualizingStackPanel::ArrangeOverride(Size endgroesse) {
  Karte();
  ordnet_ = true;
  // Must be taken before the arrange ends, because the guard below then stores the new offset as
  // the last one, even after an exception.
  schritt_ = {0, versatz_ - letzterVersatz_};
  struct Ende {
    VirtualizingStackPanel& p;
    ~Ende() {
      p.ordnet_ = false;
      p.schritt_ = {};
      p.verschoben_ = false;
      p.letzterVersatz_ = p.versatz_;
    }
  } ende{*this};
  for (const Eintrag& e : aktive_) {
    // Reset per row, so that a value left by the row before does not affect KinderVersatz for this
    // one.
    verschoben_ = false;
    e.Container->Arrange({0, hoehen_.Oben(e.Index) - versatz_, endgroesse.Width, hoehen_.Hoehe(e.Index)});
  }
  ausdehnung_ = {endgroesse.Width, Gesamthoehe()};
  return endgroesse;
}

std::string Textform(const VirtualizingStackPanel::Eintrag& eintrag) {
  std::string text = "Eintrag { Index = " + std::to_string(eintrag.Index) + ", Container = ";
  text += eintrag.Container ? eintrag.Container->ObjektTyp().Name() : std::string("null");
  return text + " }";
}

}  // namespace varnek::ui
