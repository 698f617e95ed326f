#include "ui/core/Fensterwurzel.h"

#include <algorithm>
#include <cmath>

#include "basis/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Gesten.h"

namespace varnek::ui {

namespace {

std::shared_ptr<UIElement> Pruefe(std::shared_ptr<UIElement> inhalt) {
  if (!inhalt) throw basis::ArgumentNullFehler("inhalt");
  if (inhalt->EigeneEingabeVerwaltung())
    throw basis::OperationFehler("Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");
  return inhalt;
}

bool SchliesseOberstesVon(Fensterwurzel& wurzel, RoutedEventArgs& e) {
  if (e.Handled()) return false;
  if (wurzel.Ebene()->SchliesseOberstes()) e.SetHandled(true);
  return true;
}

void RegistriereKlassenhandler() {
  Gesten::Registriere();
  static const bool einmal = [] {
    const Typ* typ = &Fensterwurzel::KlassenTyp();
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::PreviewKeyDownEvent, [](UIElement& sender, KeyEventArgs& e) {
          if (e.Key() != Key::Escape || e.Modifikatoren() != ModifierKeys::None) return;
          SchliesseOberstesVon(static_cast<Fensterwurzel&>(sender), e);
        });
    EventManager::RegisterClassHandler<RoutedEventArgs>(
        typ, UIElement::PreviewZurueckEvent,
        [](UIElement& sender, RoutedEventArgs& e) { SchliesseOberstesVon(static_cast<Fensterwurzel&>(sender), e); });
    EventManager::RegisterClassHandler<KeyEventArgs>(typ, UIElement::KeyDownEvent,
                                                     [](UIElement& sender, KeyEventArgs& e) {
                                                       auto& wurzel = static_cast<Fensterwurzel&>(sender);
                                                       if (e.Handled() || e.Source() != &wurzel) return;
                                                       auto* fenster = dynamic_cast<IFenster*>(wurzel.Inhalt());
                                                       if (!fenster) return;
                                                       fenster->StandardTaste(e);
                                                       fenster->SystemTaste(e);
                                                     });
    return true;
  }();
  (void)einmal;
}

Thickness Null() { return {}; }

}  // namespace

Fensterwurzel::Fensterwurzel(std::shared_ptr<UIElement> inhalt) : inhalt_(Pruefe(std::move(inhalt))) {
  RegistriereKlassenhandler();
  AddVisualChild(inhalt_);
  ebene_ = FrameworkElement::Neu<OverlayEbene>();
  AddVisualChild(ebene_);
  dispatcher_ = Dispatcher::Aktueller();
  SetValue(FlowDirectionProperty, Anwendung::WirksameFlowDirection(), Vorrang::Theme);
}

Fensterwurzel::~Fensterwurzel() = default;

void Fensterwurzel::LoeseInhalt() {
  PruefeZugriff();
  if (!inhalt_) return;
  std::exception_ptr fehler;
  try {
    ebene_->SchliesseAlle();
  } catch (...) {
    fehler = std::current_exception();
  }
  auto inhalt = std::move(inhalt_);
  inhalt->ClearValue(SichererBereich::EinzuegeKey);
  RemoveVisualChild(inhalt.get());
  if (fehler) std::rethrow_exception(fehler);
}

void Fensterwurzel::SetzeEinzuege(const Thickness& system, const Thickness& tastatur) {
  PruefeZugriff();
  const Thickness s = SichererBereich::Saubere(system);
  const Thickness t = SichererBereich::Saubere(tastatur);
  if (s == system_ && t == tastatur_) return;
  if (!(t == tastatur_) || (!(s == system_) && t.Bottom > 0)) tastaturGeaendert_ = true;
  system_ = s;
  tastatur_ = t;
  EinzuegeGeaendert();
}

Fensterwurzel::Teilung Fensterwurzel::Aufteilung() const {
  if (!inhalt_) return {Null(), Null()};
  const bool randZuRand = SichererBereich::GetRandZuRand(inhalt_.get());
  const TastaturAnpassung k = SichererBereich::GetTastaturAnpassung(inhalt_.get());
  Thickness angewandt = randZuRand ? Null() : system_;
  if (k == TastaturAnpassung::Verkleinern) angewandt = SichererBereich::Groesser(angewandt, tastatur_);
  const Thickness gesamt =
      k == TastaturAnpassung::Verschieben ? system_ : SichererBereich::Groesser(system_, tastatur_);
  return {angewandt, SichererBereich::Abzug(gesamt, angewandt)};
}

void Fensterwurzel::EinzuegeGeaendert() {
  const Teilung t = Aufteilung();
  Markiere(!(t.Angewandt == angewandt_));
  if (!inhalt_) return;
  inhalt_->SetValue(&SichererBereich::EinzuegeKey, t.Weitergegeben);
  if (auto* fenster = dynamic_cast<IFenster*>(inhalt_.get())) fenster->PasseAnFlaeche();
}

Size Fensterwurzel::MeasureOverride(Size verfuegbar) {
  const Thickness a = Aufteilung().Angewandt;
  angewandt_ = a;
  if (inhalt_)
    inhalt_->Measure(
        {std::max(0.0, verfuegbar.Width - (a.Left + a.Right)), std::max(0.0, verfuegbar.Height - (a.Top + a.Bottom))});
  ebene_->Measure(verfuegbar);
  if (!inhalt_) return {0, 0};
  const Size g = inhalt_->GemesseneGroesse();
  return {g.Width + a.Left + a.Right, g.Height + a.Top + a.Bottom};
}

Size Fensterwurzel::ArrangeOverride(Size endgroesse) {
  const Thickness a = Aufteilung().Angewandt;
  const double k = tastatur_.Bottom;
  if (inhalt_ && SichererBereich::GetTastaturAnpassung(inhalt_.get()) == TastaturAnpassung::Verschieben && k > 0)
    verschiebung_ = std::min(verschiebung_, std::max(0.0, k - a.Bottom));
  else
    verschiebung_ = 0;
  if (!(endgroesse == letzteGroesse_) && k > 0) tastaturGeaendert_ = true;
  letzteGroesse_ = endgroesse;
  if (inhalt_)
    inhalt_->Arrange({a.Left, a.Top - verschiebung_, std::max(0.0, endgroesse.Width - (a.Right + a.Left)),
                      std::max(0.0, endgroesse.Height - (a.Top + a.Bottom))});
  if (tastaturGeaendert_) {
    tastaturGeaendert_ = false;
    fokusPruefen_ = true;
  }
  ebene_->Arrange({0, 0, endgroesse.Width, endgroesse.Height});
  ebene_->PlatziereAlle();
  return endgroesse;
}

void Fensterwurzel::Nachlauf() {
  if (!fokusPruefen_) return;
  fokusPruefen_ = false;
  ZeigeFokusJetzt();
}

bool Fensterwurzel::IstImInhalt(const Visual* element) const {
  if (!inhalt_) return false;
  const Visual* v = element;
  for (std::int32_t n = 0; v && n <= HoechsteTiefe; ++n, v = v->VisualParent())
    if (v == inhalt_.get()) return true;
  return false;
}

void Fensterwurzel::ZeigeFokusJetzt() {
  const Thickness a = Aufteilung().Angewandt;
  const double hoehe = Lage().Height;
  const TastaturAnpassung k = inhalt_ ? SichererBereich::GetTastaturAnpassung(inhalt_.get()) : TastaturAnpassung::Keine;
  const double tastatur = tastatur_.Bottom;
  if (k == TastaturAnpassung::Keine || !(tastatur > 0)) return;
  EingabeVerwaltung* verwaltung = EigeneEingabeVerwaltung();
  if (!verwaltung || !verwaltung->Texteingabe().Aktiv) return;
  auto* fokus = dynamic_cast<FrameworkElement*>(verwaltung->Fokus());
  if (!fokus || !IstImInhalt(fokus)) return;
  const Matrix zuWurzel = fokus->LokalZuWurzel();
  Matrix umkehr;
  if (!zuWurzel.TryInvert(umkehr)) return;
  const Rect caret = verwaltung->Texteingabe().Caret;
  Rect lokal = Transformiere(caret, umkehr);
  lokal.Width = std::max(1.0, lokal.Width);
  const Rect& f = fokus->Lage();
  if (k == TastaturAnpassung::Verkleinern) {
    fokus->BringIntoView({0, -8, f.Width, f.Height + 16});
    fokus->BringIntoView({lokal.X, lokal.Y - 8, lokal.Width, lokal.Height + 16});
    return;
  }
  const double hoechste = std::max(0.0, tastatur - a.Bottom);
  const double sichtbar = hoehe - tastatur - a.Top;
  double ziel;
  if (f.Height > sichtbar) {
    ziel = caret.Y + caret.Height + 8;
  } else {
    const Rect feld = Transformiere({0, 0, f.Width, f.Height}, zuWurzel);
    ziel = feld.Y + feld.Height + 8;
  }
  const double noetig = std::clamp(ziel + verschiebung_ - (hoehe - tastatur), 0.0, hoechste);
  if (std::isfinite(noetig) && noetig != verschiebung_) {
    verschiebung_ = noetig;
    Markiere(false);
  }
}

}  // namespace varnek::ui
