#include "ui/core/EingabeVerwaltung.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

UIElement* Pruefe(UIElement* wurzel) {
  if (!wurzel) throw basis::ArgumentNullFehler("wurzel");
  if (wurzel->VisualParent()) throw basis::ArgumentFehler("Die Wurzel darf keinen Elternteil haben.", "wurzel");
  if (wurzel->EigeneEingabeVerwaltung()) throw basis::OperationFehler("Die Wurzel hat schon eine Eingabeverwaltung.");
  return wurzel;
}

// Raises an event with a kept argument object and releases it again on every way out.
template <typename TArgs, typename Fabrik>
void LoeseAus(UIElement& ziel, std::shared_ptr<TArgs>& platz, Fabrik fabrik) {
  std::shared_ptr<TArgs> e = Wiederverwendet(platz, fabrik);
  e->SetSource(nullptr);
  struct Freigabe {
    TArgs& e;
    ~Freigabe() { e.SetSource(nullptr); }
  } freigabe{*e};
  ziel.RaiseEvent(*e);
}

}  // namespace

std::string TabStopp::Text() const {
  return basis::Textform("TabStopp")
      .Feld("Element", std::string(Element ? Element->ObjektTyp().Name() : "null"))
      .Feld("TabIndex", TabIndex)
      .Feld("Reihenfolge", Reihenfolge)
      .Ende();
}

std::string TexteingabeZustand::Text() const {
  return basis::Textform("TexteingabeZustand")
      .Feld("Aktiv", Aktiv)
      .Feld("ImeErlaubt", ImeErlaubt)
      .Feld("Caret", Caret)
      .Feld("Tastatur", std::string(Namen(Tastatur)[static_cast<std::size_t>(Tastatur) % 9]))
      .Feld("Aktion", std::string(Namen(Aktion)[static_cast<std::size_t>(Aktion) % 6]))
      .Feld("Mehrzeilig", Mehrzeilig)
      .Feld("Kennwort", Kennwort)
      .Ende();
}

EingabeVerwaltung::EingabeVerwaltung(UIElement* wurzel) : wurzel_(Pruefe(wurzel)) {
  wurzel_->PruefeZugriff();
  wurzel_->verwaltung_ = this;
  tabStopps_.reserve(64);
  stapel_.reserve(64);
  kandidaten_.reserve(64);
  wurzel_->BindeLadeliste();
}

EingabeVerwaltung::~EingabeVerwaltung() {
  if (wurzel_->verwaltung_ == this) wurzel_->verwaltung_ = nullptr;
}

EingabeVerwaltung* EingabeVerwaltung::Von(const Visual* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  const Visual* v = element;
  for (std::int32_t n = 0; v->VisualParent() && n < Visual::HoechsteTiefe; ++n) v = v->VisualParent();
  auto* wurzel = dynamic_cast<const UIElement*>(v);
  return wurzel ? wurzel->verwaltung_ : nullptr;
}

void EingabeVerwaltung::PruefeZugriff() const { wurzel_->PruefeZugriff(); }

// --- focus --------------------------------------------------------------------------------

bool EingabeVerwaltung::SichtbarHier(const Visual* element) const {
  const Visual* v = element;
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    if (v->Visibility() != Visibility::Visible) return false;
    if (v == wurzel_) return true;
  }
  return false;
}

bool EingabeVerwaltung::KannFokus(const UIElement* e) const {
  return e && e->Focusable() && e->IsEnabled() && SichtbarHier(e);
}

UIElement* EingabeVerwaltung::FokusZiel(Visual* v) const {
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent())
    if (auto* e = dynamic_cast<UIElement*>(v); e && KannFokus(e)) return e;
  return nullptr;
}

bool EingabeVerwaltung::Fokussiere(UIElement* element) {
  PruefeZugriff();
  if (element && !KannFokus(element)) return false;
  ++fokusGeneration_;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  const bool ergebnis = WechsleFokus(element, sammler);
  sammler.Ende();
  return ergebnis;
}

bool EingabeVerwaltung::WechsleFokus(UIElement* ziel, Fehlersammler& sammler) {
  if (ziel == fokus_) return true;
  const std::uint32_t generation = ++fokusGeneration_;
  UIElement* alt = fokus_;
  fokus_ = nullptr;
  if (alt) {
    alt->fokusFlag_ = false;
    sammler.Rufe([&] { alt->SetValue(&UIElement::IsFocusedKey, false); });
    sammler.Rufe([&] {
      LoeseAus(*alt, verlorenArgs_, [] { return std::make_shared<RoutedEventArgs>(UIElement::LostFocusEvent); });
    });
    if (generation != fokusGeneration_) return fokus_ == ziel;
  }
  UIElement* neu = ziel ? FokusZiel(ziel) : nullptr;
  fokus_ = neu;
  sammler.Rufe([&] { SetzeTexteingabe({}); });
  if (neu) {
    neu->fokusFlag_ = true;
    sammler.Rufe([&] { neu->SetValue(&UIElement::IsFocusedKey, true); });
    sammler.Rufe([&] { FocusManager::Merke(neu); });
    sammler.Rufe([&] {
      LoeseAus(*neu, erhaltenArgs_, [] { return std::make_shared<RoutedEventArgs>(UIElement::GotFocusEvent); });
    });
  }
  return fokus_ == ziel;
}

void EingabeVerwaltung::GibFokusAb(UIElement* element, Visual* ziel) {
  if (!element || element != fokus_) return;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  WechsleFokus(FokusZiel(ziel), sammler);
  sammler.Ende();
}

template <typename Nimm>
void EingabeVerwaltung::Walk(Visual* start, Nimm&& nimm) {
  stapel_.clear();
  stapel_.push_back(start);
  std::int32_t genommen = 0;
  while (!stapel_.empty() && genommen < HoechsteWalklaenge) {
    Visual* v = stapel_.back();
    stapel_.pop_back();
    ++genommen;
    if (v->Visibility() != Visibility::Visible) continue;
    auto* e = dynamic_cast<UIElement*>(v);
    if (e && !e->IsEnabled()) continue;
    if (e) nimm(*e);
    for (std::int32_t i = v->KinderZahl(); i-- > 0;)
      if (Visual* kind = v->GetVisualChild(i)) stapel_.push_back(kind);
  }
  stapel_.clear();
}

void EingabeVerwaltung::SammleTabStopps() {
  tabStopps_.clear();
  Walk(wurzel_, [this](UIElement& e) {
    if (e.Focusable() && e.IsTabStop())
      tabStopps_.push_back({&e, e.TabIndex(), static_cast<std::int32_t>(tabStopps_.size())});
  });
  std::sort(tabStopps_.begin(), tabStopps_.end(), [](const TabStopp& a, const TabStopp& b) {
    return a.TabIndex != b.TabIndex ? a.TabIndex < b.TabIndex : a.Reihenfolge < b.Reihenfolge;
  });
}

void EingabeVerwaltung::SammleFokussierbare(UIElement* bereich) {
  kandidaten_.clear();
  Walk(bereich, [this, bereich](UIElement& e) {
    if (&e != bereich && e.Focusable()) kandidaten_.push_back(&e);
  });
}

bool EingabeVerwaltung::BewegeFokus(bool rueckwaerts, bool umlaufend) {
  PruefeZugriff();
  tastaturFokus_ = true;
  struct Leeren {
    std::vector<TabStopp>& l;
    ~Leeren() { l.clear(); }
  } leeren{tabStopps_};
  SammleTabStopps();
  const auto anzahl = static_cast<std::int32_t>(tabStopps_.size());
  if (anzahl == 0) return false;
  std::int32_t position = -1;
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (tabStopps_[static_cast<std::size_t>(i)].Element == fokus_ && fokus_) position = i;
  const bool amEnde = rueckwaerts ? position == 0 : position == anzahl - 1;
  if (!umlaufend && position >= 0 && amEnde) return false;
  std::int32_t neu;
  if (position < 0)
    neu = rueckwaerts ? anzahl - 1 : 0;
  else
    neu = rueckwaerts ? (position + anzahl - 1) % anzahl : (position + 1) % anzahl;
  return Fokussiere(tabStopps_[static_cast<std::size_t>(neu)].Element);
}

bool EingabeVerwaltung::BewegeFokusRichtung(bool vorwaerts) {
  PruefeZugriff();
  if (!fokus_) return false;
  UIElement* bereich = nullptr;
  KeyboardNavigationMode modus = KeyboardNavigationMode::None;
  Visual* v = fokus_->VisualParent();
  for (std::int32_t n = 0; v && n < Visual::HoechsteTiefe; ++n, v = v->VisualParent()) {
    auto* e = dynamic_cast<UIElement*>(v);
    if (!e) continue;
    modus = KeyboardNavigation::GetDirectionalNavigation(e);
    if (modus != KeyboardNavigationMode::None) {
      bereich = e;
      break;
    }
  }
  if (!bereich) return false;
  struct Leeren {
    std::vector<UIElement*>& l;
    ~Leeren() { l.clear(); }
  } leeren{kandidaten_};
  SammleFokussierbare(bereich);
  const auto anzahl = static_cast<std::int32_t>(kandidaten_.size());
  std::int32_t position = -1;
  for (std::int32_t i = 0; i < anzahl; ++i)
    if (kandidaten_[static_cast<std::size_t>(i)] == fokus_) position = i;
  if (position < 0) return false;
  position += vorwaerts ? 1 : -1;
  if (position < 0 || position >= anzahl) {
    if (modus == KeyboardNavigationMode::Cycle) {
      position = (position + anzahl) % anzahl;
    } else if (modus == KeyboardNavigationMode::Continue) {
      kandidaten_.clear();
      return BewegeFokus(!vorwaerts, true);
    } else {
      return false;
    }
  }
  UIElement* kandidat = kandidaten_[static_cast<std::size_t>(position)];
  if (!kandidat || kandidat == fokus_) return false;
  const bool vorher = tastaturFokus_;
  tastaturFokus_ = true;
  const bool ergebnis = Fokussiere(kandidat);
  if (!ergebnis) tastaturFokus_ = vorher;
  return ergebnis;
}

// --- text input ---------------------------------------------------------------------------

void EingabeVerwaltung::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  if (zustand == texteingabe_) return;
  texteingabe_ = zustand;
  SignalArgs::Bereich bereich;
  try {
    texteingabeGeaendert_.Ausloesen(texteingabe_);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
}

void EingabeVerwaltung::MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, const Rect& caret, Tastaturart tastatur,
                                         Eingabeaktion aktion, bool mehrzeilig, bool kennwort) {
  if (!quelle) throw basis::ArgumentNullFehler("quelle");
  PruefeZugriff();
  if (quelle != fokus_) return;
  const Matrix m = quelle->LokalZuWurzel();
  const Point a = m.Transform({caret.X, caret.Y});
  const Point b = m.Transform({caret.X + caret.Width, caret.Y + caret.Height});
  Rect wurzelCaret{};
  if (std::isfinite(a.X) && std::isfinite(a.Y) && std::isfinite(b.X) && std::isfinite(b.Y))
    wurzelCaret = {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
  TexteingabeZustand z;
  z.Aktiv = true;
  z.ImeErlaubt = imeErlaubt;
  z.Caret = wurzelCaret;
  z.Tastatur = static_cast<std::uint8_t>(tastatur) < 9 ? tastatur : Tastaturart::Text;
  z.Aktion = static_cast<std::uint8_t>(aktion) < 6 ? aktion : Eingabeaktion::Standard;
  z.Mehrzeilig = mehrzeilig;
  z.Kennwort = kennwort;
  SetzeTexteingabe(z);
}

}  // namespace varnek::ui
