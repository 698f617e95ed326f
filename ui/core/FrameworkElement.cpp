/*
 * Turns size requests into a measured size and a final position, raises the lifetime events over
 * whole subtrees, and applies theme, explicit and implicit styles. Layout runs in two passes:
 * measuring stores the content size in inhalt_, and arranging reads it, so measuring has to come
 * first. Insertion notes an element with the input manager, and LadeAusstehende later raises
 * Loaded for the noted subtrees. Style changes arrive through property callbacks, which replace
 * the element's StilZustand objects. Handlers may change the tree during a walk, so the event and
 * implicit-style walks work on snapshots of the children.
 */
#include "ui/core/FrameworkElement.h"

#include <algorithm>
#include <unordered_set>

#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fehlersammler.h"
#include "ui/core/OverlayEintrag.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/Zeichenklassen.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ImpliziteRessourcen.h"
#include "ui/theme/StilZustand.h"
#include "ui/theme/Style.h"
#include "ui/theme/Theme.h"

namespace varnek::ui {

namespace {

RoutedEventVon<RoutedEventArgs>* Lebenszeitereignis(const char* name) {
  // Direct routing fits because Melde visits the subtree itself and raises the event separately at
  // each element; a bubbling event would reach ancestors repeatedly.
  auto* e = EventManager::Register<RoutedEventArgs, FrameworkElement>(name, RoutingStrategy::Direct);
  e->SetzeLebenszeit();
  return e;
}

// Gives the distance from the start of the free space. With 100 available and a size of 40, the
// cases give 0, 30 and 60, and stretch gives 30. With a size of 140, centre gives -20 and spills
// over on both sides, while stretch gives 0 and spills over at the end.
double Versatz(std::uint8_t ausrichtung, double verfuegbar, double groesse) {
  switch (ausrichtung) {
    case 0: return 0;
    case 1: return (verfuegbar - groesse) * 0.5;
    case 2: return verfuegbar - groesse;
    default: return groesse > verfuegbar ? 0 : (verfuegbar - groesse) * 0.5;
  }
}

double Begrenzt(double wert, const FrameworkElement::Grenzwerte& g) { return MinNaN(MaxNaN(wert, g.Unten), g.Oben); }

}  // namespace

RoutedEventVon<RoutedEventArgs>* const FrameworkElement::LoadedEvent = Lebenszeitereignis("Loaded");
RoutedEventVon<RoutedEventArgs>* const FrameworkElement::UnloadedEvent = Lebenszeitereignis("Unloaded");
RoutedEventVon<RequestBringIntoViewEventArgs>* const FrameworkElement::RequestBringIntoViewEvent =
    EventManager::Register<RequestBringIntoViewEventArgs, FrameworkElement>("RequestBringIntoView",
                                                                            RoutingStrategy::Bubble);

FrameworkElement::FrameworkElement() = default;
FrameworkElement::~FrameworkElement() = default;

FrameworkElement::Grenzwerte FrameworkElement::Grenzen(double wert, double min, double max) {
  // The minimum is applied last, so it beats both the maximum and the explicit size. With min 10
  // and max 50, an unset size gives 10 to 50, and a size of 80 gives 50 to 50. With min 60 and max
  // 50 both bounds become 60.
  const double oben = MaxNaN(MinNaN(std::isnan(wert) ? INFINITY : wert, max), min);
  const double unten = MaxNaN(MinNaN(std::isnan(wert) ? 0.0 : wert, oben), min);
  return {unten, oben};
}

// The margin is taken off before the content is measured and added again afterwards. With 100
// available, a margin of 10 on each side and no explicit width, the content is offered 80. With
// Width 50 it is offered 50, and the desired width is 70.
Size FrameworkElement::MeasureCore(Size verfuegbar) {
  SichereThemeStil();
  const Thickness m = Margin();
  const Grenzwerte gw = Grenzen(Width(), MinWidth(), MaxWidth());
  const Grenzwerte gh = Grenzen(Height(), MinHeight(), MaxHeight());
  const double w = Begrenzt(std::max(0.0, verfuegbar.Width - m.Waagrecht()), gw);
  const double h = Begrenzt(std::max(0.0, verfuegbar.Height - m.Senkrecht()), gh);
  Size d = MeasureOverride({w, h});
  // An override may return NaN, infinity or a negative number. These become 0 before the limits
  // apply, so a minimum size still holds.
  auto sauber = [](double v) { return std::isfinite(v) && v >= 0 ? v : 0.0; };
  d.Width = Begrenzt(sauber(d.Width), gw);
  d.Height = Begrenzt(sauber(d.Height), gh);
  // Kept before the result is cut to the available space, so ArrangeCore knows the full content
  // size even when it did not fit.
  inhalt_ = d;
  return {std::min(std::max(0.0, m.Waagrecht() + d.Width), verfuegbar.Width),
          std::min(std::max(0.0, m.Senkrecht() + d.Height), verfuegbar.Height)};
}

void FrameworkElement::ArrangeCore(const Rect& f) {
  const Thickness m = Margin();
  const double aw = std::max(0.0, f.Width - m.Waagrecht());
  const double ah = std::max(0.0, f.Height - m.Senkrecht());
  const double obenW = Grenzen(Width(), MinWidth(), MaxWidth()).Oben;
  const double obenH = Grenzen(Height(), MinHeight(), MaxHeight()).Oben;
  const auto ha = HorizontalAlignment();
  const auto va = VerticalAlignment();
  // Stretch never goes below the measured content. Content 250 wide in 180 of free space keeps 250
  // unless the upper limit is smaller.
  double cw = ha == ui::HorizontalAlignment::Stretch ? std::max(aw, inhalt_.Width) : inhalt_.Width;
  cw = std::min(cw, obenW);
  double ch = va == ui::VerticalAlignment::Stretch ? std::max(ah, inhalt_.Height) : inhalt_.Height;
  ch = std::min(ch, obenH);
  const Size r = ArrangeOverride({cw, ch});
  // The override has the last word on the size, and the limits are not applied again. An unusable
  // number keeps the size computed above.
  if (std::isfinite(r.Width) && r.Width >= 0) cw = r.Width;
  if (std::isfinite(r.Height) && r.Height >= 0) ch = r.Height;
  // Position uses the size after the override. With a slot of 200, a margin of 10 on each side and
  // a stretched element limited to 100, the offset is 10 + (180 - 100) / 2 = 50.
  double px = f.X + m.Left + Versatz(static_cast<std::uint8_t>(ha), aw, cw);
  const double py = f.Y + m.Top + Versatz(static_cast<std::uint8_t>(va), ah, ch);
  // A right-to-left parent that stays unmirrored does not flip its drawing, so the child is placed
  // mirrored within its slot instead. With a slot from 0 to 200, position 10 and width 50, the new
  // position is 200 - 10 - 50 = 140.
  if (auto* eltern = dynamic_cast<FrameworkElement*>(VisualParent());
      eltern && eltern->BleibtUngespiegelt() && eltern->FlowDirection() == ui::FlowDirection::RightToLeft)
    px = f.X + (f.X + f.Width - px) - cw;
  SetzeLage(Runde({px, py, cw, ch}));
}

Size FrameworkElement::MeasureOverride(Size verfuegbar) {
  // Children share the same space rather than dividing it: each is offered all of it, and the
  // largest width and height win independently. Children of 30 by 10 and 20 by 40 give 30 by 40.
  Size groesst{0, 0};
  for (std::int32_t i = 0; i < KinderZahl(); ++i) {
    auto* kind = dynamic_cast<UIElement*>(GetVisualChild(i));
    if (!kind) continue;
    kind->Measure(verfuegbar);
    groesst.Width = std::max(groesst.Width, kind->GemesseneGroesse().Width);
    groesst.Height = std::max(groesst.Height, kind->GemesseneGroesse().Height);
  }
  return groesst;
}

Size FrameworkElement::ArrangeOverride(Size endgroesse) {
  for (std::int32_t i = 0; i < KinderZahl(); ++i)
    if (auto* kind = dynamic_cast<UIElement*>(GetVisualChild(i)))
      kind->Arrange({0, 0, endgroesse.Width, endgroesse.Height});
  return endgroesse;
}

void FrameworkElement::RichtungRueckruf(VarnekObject& o, const ui::FlowDirection& alt, const ui::FlowDirection& neu) {
  auto& fe = static_cast<FrameworkElement&>(o);
  fe.SchreibrichtungGeaendert(alt, neu);
  // The second test also reports a direction change that ends mirroring, when the current state
  // alone would say nothing.
  if (fe.Gespiegelt() || fe.ZuletztGespiegelt()) fe.MeldeSpiegelung();
}

// --- names --------------------------------------------------------------------------------

bool FrameworkElement::IstName(const std::optional<std::u16string>& text) {
  // No name and an empty name are both valid, which lets a caller clear the property.
  if (!text || text->empty()) return true;
  bool erstes = true;
  for (std::size_t i = 0; i < text->size(); ++i) {
    char32_t c = (*text)[i];
    // Joins a surrogate pair into one code point so that letters beyond the basic plane are judged
    // whole. D835 followed by DC00 becomes 0x10000 + 0xD400 = 0x1D400.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text->size() && (*text)[i + 1] >= 0xDC00 && (*text)[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + ((*text)[i + 1] - 0xDC00);
      ++i;
    }
    // A digit may follow but not lead: "a1" passes and "1a" fails.
    const bool ok = c == U'_' || IstBuchstabe(c) || (!erstes && IstDezimalziffer(c));
    if (!ok) return false;
    erstes = false;
  }
  return true;
}

FrameworkElement* FrameworkElement::FindName(const std::u16string& name) {
  // Unnamed elements can hold an empty string, so an empty search must not match them.
  if (name.empty()) return nullptr;
  std::vector<Visual*> stapel{this};
  std::unordered_set<Visual*> besucht;
  while (!stapel.empty()) {
    Visual* v = stapel.back();
    stapel.pop_back();
    if (!besucht.insert(v).second) continue;
    auto* fe = dynamic_cast<FrameworkElement*>(v);
    if (fe) {
      const auto eigener = fe->Name();
      if (eigener && *eigener == name) return fe;
      // The root of a nested name scope can be found by its own name, but its descendants stay
      // hidden. The start element is exempt, so a search can begin inside its own scope.
      if (fe != this && fe->EigenerNamensbereich()) continue;
    }
    // Pushed in reverse so that the first child is popped first; with duplicate names the first in
    // document order wins.
    for (std::int32_t i = v->KinderZahl(); i-- > 0;)
      if (Visual* kind = v->GetVisualChild(i)) stapel.push_back(kind);
  }
  return nullptr;
}

void FrameworkElement::BringIntoView(const Rect& r) {
  PruefeZugriff();
  // A rectangle with NaN or infinity is dropped without an event, so handlers receive finite
  // numbers.
  if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height)) return;
  RequestBringIntoViewEventArgs a(RequestBringIntoViewEvent, this, r);
  RaiseEvent(a);
}

// --- lifetime -----------------------------------------------------------------------------

void FrameworkElement::NachEinhaengen() {
  // Comes before the handler test because the theme style is needed whether or not anyone listens
  // for Loaded.
  SichereThemeStil();
  if (!LebenszeitHandlerVorhanden()) return;
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(this)) m->MerkeLaden(this);
}

void FrameworkElement::NachBinden() {
  if (!LebenszeitHandlerVorhanden()) return;
  if (EingabeVerwaltung* m = EigeneEingabeVerwaltung()) m->MerkeLaden(this);
}

// The manager is passed in because the element has already left the tree and could not look it up
// by its parents. When VergissTeilbaum returns true, no Unloaded is raised.
void FrameworkElement::NachAushaengen(EingabeVerwaltung* verwaltung) {
  if (!verwaltung) return;
  if (!LebenszeitHandlerVorhanden()) return;
  if (verwaltung->VergissTeilbaum(this)) return;
  Melde(UnloadedEvent);
}

void FrameworkElement::LadeAusstehende() {
  if (!LebenszeitHandlerVorhanden()) return;
  EingabeVerwaltung* m = EigeneEingabeVerwaltung();
  if (!m) return;
  // Takes the list out before any handler runs, so the loop works on a fixed set.
  std::vector<UIElement*> liste = m->NimmAusstehende();
  if (liste.empty()) return;
  const std::unordered_set<const Visual*> menge(liste.begin(), liste.end());
  SignalArgs::Bereich bereich;
  std::exception_ptr erster;
  for (UIElement* e : liste) {
    // An earlier handler may have moved this element to another manager or removed it; then it is
    // not reported here.
    if (EingabeVerwaltung::Von(e) != m) continue;
    bool gedeckt = false;
    const Visual* v = e->VisualParent();
    for (std::int32_t n = 0; v && n < HoechsteTiefe && !gedeckt; ++n, v = v->VisualParent())
      gedeckt = menge.count(v) > 0;
    // Melde covers the whole subtree, so an element with a listed ancestor is skipped. If A and
    // its descendant B are both listed, the walk starts at A and B still gets a single Loaded from
    // it.
    if (gedeckt) continue;
    auto* fe = dynamic_cast<FrameworkElement*>(e);
    if (!fe) continue;
    try {
      fe->Melde(LoadedEvent);
    } catch (...) {
      // A failing handler does not keep the other subtrees from loading; the first exception is
      // rethrown after the loop.
      if (!erster) erster = std::current_exception();
    }
  }
  if (erster) std::rethrow_exception(erster);
}

// Raises the event at this element, then at its descendants, parents before children. An explicit
// stack replaces recursion, and each level holds a snapshot of the children, so handlers may add
// or remove children without disturbing the iteration.
void FrameworkElement::Melde(const RoutedEvent* ereignis) {
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  struct Stufe {
    VisualStand stand;
    std::int32_t naechster;
  };
  auto rufe = [&](Visual& v) {
    auto* fe = dynamic_cast<FrameworkElement*>(&v);
    if (!fe) return;
    sammler.Rufe([&] {
      // Fresh arguments for each element, so nothing a handler sets on them carries over to the
      // next.
      RoutedEventArgs a(ereignis);
      fe->RaiseEvent(a);
    });
  };
  rufe(*this);
  std::vector<Stufe> stapel;
  stapel.push_back({NimmKinderStand(), 0});
  while (!stapel.empty()) {
    Stufe& s = stapel.back();
    if (s.naechster >= s.stand.Anzahl) {
      s.stand.Dispose();
      stapel.pop_back();
      continue;
    }
    Visual* kind = s.stand.Feld->Plaetze[static_cast<std::size_t>(s.naechster++)].get();
    if (!kind) continue;
    rufe(*kind);
    // The snapshot is taken after the child's own handlers ran, so children they added are visited
    // too. The push can move the stack, so s must not be used after it.
    if (kind->KinderZahl() > 0 && static_cast<std::int32_t>(stapel.size()) < HoechsteTiefe - 1)
      stapel.push_back({kind->NimmKinderStand(), 0});
  }
  sammler.Ende();
}

// --- resources and styles -------------------------------------------------------------------

void FrameworkElement::SetResources(std::shared_ptr<ResourceDictionary> woerterbuch) {
  PruefeZugriff();
  ressourcen_ = std::move(woerterbuch);
}

const ResourceDictionary& FrameworkElement::ThemaRessourcen() const {
  const auto theme = Theme();
  if (theme) return theme->Ressourcen();
  return Fluent::Hell()->Ressourcen();
}

void FrameworkElement::WendeThemeStilAn(const std::shared_ptr<ui::Theme>& theme) {
  // Cleared first, so a nested or failing call does not make SichereThemeStil start over.
  themaStilOffen_ = false;
  const auto& wirksam = theme ? theme : Fluent::Hell();
  std::shared_ptr<ui::Style> stil = wirksam->StilFuer(&ObjektTyp());
  if (themaStil_) {
    // With the same style object, the existing state is applied again rather than rebuilt.
    if (themaStil_->Stil() == stil) {
      themaStil_->Wende();
      return;
    }
    // Taken out of the member before release, so code running during Loese does not find the
    // outgoing state there. Loese is told which style follows.
    auto alt = std::move(themaStil_);
    alt->Loese(stil.get());
  }
  if (!stil) return;
  themaStil_ = std::make_unique<StilZustand>(*this, std::move(stil), Vorrang::Theme, Vorrang::Theme);
  themaStil_->Wende();
}

void FrameworkElement::StilGeaendert(const std::shared_ptr<ui::Style>& stil) {
  auto alt = std::move(eigenerStil_);
  try {
    if (stil) {
      // A style for a base type fits derived elements, but not the other way round.
      if (!ObjektTyp().IstOderErbtVon(*stil->TargetType()))
        throw basis::OperationFehler("Der Style für " + stil->TargetType()->Name() + " passt nicht auf " +
                                     ObjektTyp().Name() + ".");
      stil->Versiegle();
    }
  } catch (...) {
    // On a refused style the old one is still released, leaving the element without an explicit
    // style state.
    if (alt) alt->Loese(nullptr);
    throw;
  }
  if (alt) alt->Loese(stil.get());
  if (!stil) return;
  eigenerStil_ = std::make_unique<StilZustand>(*this, stil, Vorrang::Style, Vorrang::Trigger);
  eigenerStil_->Wende();
}

void FrameworkElement::ThemeGewechselt(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  // The theme style goes first, then the explicit style is applied again, and the hook runs last
  // so that overrides see both updated.
  sammler.Rufe([&] { WendeThemeStilAn(neu); });
  sammler.Rufe([&] {
    if (eigenerStil_) eigenerStil_->Wende();
  });
  // Null is replaced by the light theme, so overrides need not handle it.
  sammler.Rufe([&] { OnThemeChanged(alt ? alt : Fluent::Hell(), neu ? neu : Fluent::Hell()); });
  sammler.Ende();
}

void FrameworkElement::OnThemeChanged(const std::shared_ptr<ui::Theme>&, const std::shared_ptr<ui::Theme>&) {
  Markiere(true);
  InvalidateVisual();
}

void FrameworkElement::WendeImplizitenStilAn() {
  // Leaves early when no implicit style exists in the process. Parts of a template are skipped
  // unless they are controls.
  if (!ImpliziteRessourcen::HatStile() || (IstVorlagenteil() && !IstControl())) return;
  const auto* schluessel = ImpliziteRessourcen::Stil(&ObjektTyp());
  std::shared_ptr<ui::Style> gefunden;
  // Starts one step above, so a style in the element's own dictionary applies to its descendants
  // and not to itself.
  const Visual* knoten = Hoeher(this, this);
  for (std::int32_t n = 0; knoten && n < HoechsteTiefe && !gefunden; ++n) {
    const FrameworkElement* element = AlsElement(knoten);
    // An entry that holds a null style does not stop the search; it goes on further up.
    if (element && element->ressourcen_ && element->ressourcen_->TryGet(schluessel, gefunden) && gefunden) break;
    knoten = Hoeher(knoten, element);
  }
  if (gefunden) {
    SetValue(StyleProperty, gefunden, Vorrang::Theme);
    implizitGesetzt_ = true;
  } else {
    // Clears only what this method set earlier, so a style set at another precedence stays
    // untouched.
    if (implizitGesetzt_) ClearValue(StyleProperty, Vorrang::Theme);
    implizitGesetzt_ = false;
  }
}

void FrameworkElement::WendeImpliziteAn() {
  WendeImplizitenStilAn();
  if (ImpliziteRessourcen::HatVorlagen()) ImpliziteVorlageNeu();
}

void FrameworkElement::ImpliziteNachEinhaengen() {
  if (!ImpliziteRessourcen::HatStile() && !ImpliziteRessourcen::HatVorlagen()) return;
  SignalArgs::Bereich bereich;
  Fehlersammler sammler;
  struct Stufe {
    Visual* Eltern;
    std::vector<std::shared_ptr<Visual>> Kinder;  // visual children, then the open overlays
    std::size_t Sichtbare;
    std::size_t Naechster;
  };
  auto stufe = [](Visual& v) {
    Stufe s{&v, {}, 0, 0};
    VisualStand stand = v.NimmKinderStand();
    // Shared pointers keep the children alive until the level is finished, even when applying a
    // style removes them from the tree.
    for (std::int32_t i = 0; i < stand.Anzahl; ++i)
      if (auto& k = stand.Feld->Plaetze[static_cast<std::size_t>(i)]) s.Kinder.push_back(k);
    stand.Dispose();
    // Marks where overlays begin. With three children and two overlays it is 3, so positions 3 and
    // 4 are checked against their owner instead of their visual parent.
    s.Sichtbare = s.Kinder.size();
    if (auto* e = dynamic_cast<UIElement*>(&v); e && e->OffeneOverlayZahl() > 0)
      for (auto& o : e->OffeneOverlays()) s.Kinder.push_back(o);
    return s;
  };
  sammler.Rufe([&] { WendeImpliziteAn(); });
  std::vector<Stufe> stapel;
  stapel.push_back(stufe(*this));
  while (!stapel.empty()) {
    Stufe& s = stapel.back();
    if (s.Naechster >= s.Kinder.size()) {
      stapel.pop_back();
      continue;
    }
    const bool overlay = s.Naechster >= s.Sichtbare;
    Visual* kind = s.Kinder[s.Naechster++].get();
    // A child that moved elsewhere (or an overlay closed) meanwhile belongs to another walk.
    if (overlay ? static_cast<const Visual*>(static_cast<OverlayEintrag*>(kind)->Besitzer()) != s.Eltern ||
                      !kind->VisualParent()
                : kind->VisualParent() != s.Eltern)
      continue;
    if (auto* fe = const_cast<FrameworkElement*>(AlsElement(kind))) sammler.Rufe([&] { fe->WendeImpliziteAn(); });
    if (static_cast<std::int32_t>(stapel.size()) < HoechsteTiefe - 1) {
      // Collected after the child got its styles, because applying them can change its children.
      // The push may move the stack and ends the use of s.
      Stufe naechste = stufe(*kind);
      if (!naechste.Kinder.empty()) stapel.push_back(std::move(naechste));
    }
  }
  sammler.Ende();
}

void FrameworkElement::StilRueckruf(VarnekObject& o, const std::shared_ptr<ui::Style>&,
                                    const std::shared_ptr<ui::Style>& neu) {
  static_cast<FrameworkElement&>(o).StilGeaendert(neu);
}

void FrameworkElement::ThemeRueckruf(VarnekObject& o, const std::shared_ptr<ui::Theme>& alt,
                                     const std::shared_ptr<ui::Theme>& neu) {
  static_cast<FrameworkElement&>(o).ThemeGewechselt(alt, neu);
}

}  // namespace varnek::ui
