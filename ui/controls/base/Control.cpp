/*
 * Builds, swaps and takes down a control's visual tree and maintains the state behind its focus
 * frame. A change of Template only sets ausstehend_ and marks the layout; ApplyTemplate, reached
 * from MeasureOverride or called directly, clears the flag, removes the old tree, builds and
 * attaches the new one, then runs OnApplyTemplate and the visual states. wurzel_ and kontext_ are
 * filled together after a successful build and emptied together. Errors are reported to the
 * application first and thrown only if it does not handle them.
 */
#include "ui/controls/base/Control.h"

#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/VisualStateManager.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Eingabeargumente.h"
#include "ui/core/SignalArgs.h"

namespace varnek::ui {

namespace {

// A control takes the keyboard focus unless told otherwise.
const bool fokussierbar = [] {
  UIElement::FocusableProperty->OverrideMetadata(&Control::KlassenTyp(), true);
  return true;
}();

// ApplyTemplate runs this before it attaches the root, so the elements already carry the mark when
// they join the control's tree. An element at depth HoechsteTiefe is still marked, but its
// children are not visited.
void MarkiereVorlagenTeile(Visual& v, std::int32_t tiefe) {
  v.SetzeVorlagenteil(true);
  if (tiefe >= Visual::HoechsteTiefe) return;
  for (std::int32_t i = 0; i < v.KinderZahl(); ++i)
    if (Visual* kind = v.GetVisualChild(i)) MarkiereVorlagenTeile(*kind, tiefe + 1);
}

// The focus frame shows only while the control holds the keyboard focus that keyboard
// navigation moved there.
void FokusRand(UIElement& sender, RoutedEventArgs& e) {
  // An event that started at another element, such as a focused child, says nothing about this
  // control's own focus.
  if (e.Source() != &sender || !sender.ObjektTyp().IstOderErbtVon(Control::KlassenTyp())) return;
  const EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(&sender);
  const bool sichtbar = sender.HatTastaturfokus() && verwaltung && verwaltung->TastaturFokus();
  sender.SetValue(Control::IsFocusVisiblePropertyKey, sichtbar);
}

// At the first control rather than in static initialisation: the events live in another
// translation unit, whose initialisation order is not known here.
void RegistriereKlassenHandler() {
  static const bool einmal = [] {
    const Typ* typ = &Control::KlassenTyp();
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::GotFocusEvent, &FokusRand, true);
    EventManager::RegisterClassHandler<RoutedEventArgs>(typ, UIElement::LostFocusEvent, &FokusRand, true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerPressedEvent,
        [](UIElement& sender, PointerEventArgs&) { sender.SetValue(Control::IsFocusVisiblePropertyKey, false); }, true);
    return true;
  }();
  (void)einmal;
}

}  // namespace

Control::Control() {
  (void)fokussierbar;
  RegistriereKlassenHandler();
}

// Only marks, so several changes before the next measure cost one build, that of the last
// template.
void Control::VorlageRueckruf(VarnekObject& o, const std::shared_ptr<ControlTemplate>&,
                              const std::shared_ptr<ControlTemplate>&) {
  auto& c = static_cast<Control&>(o);
  c.ausstehend_ = true;
  c.Markiere(true);
}

void Control::Verwirf(const std::shared_ptr<FrameworkElement>& wurzel) {
  if (!wurzel || wurzel->VisualParent() != this) return;
  RemoveVisualChild(wurzel.get());
  wurzel->SetzeVerworfen(true);
}

// The members are emptied first, and the locals keep tree and context alive meanwhile. Loosening
// the bindings before detaching stops them from writing into the discarded tree.
void Control::EntferneVorlage() {
  auto wurzel = std::move(wurzel_);
  auto kontext = std::move(kontext_);
  wurzel_ = nullptr;
  if (kontext) kontext->Loese();
  Verwirf(wurzel);
}

bool Control::ApplyTemplate() {
  PruefeZugriff();
  if (!ausstehend_) return false;
  // Cleared before any work: a nested call from OnApplyTemplate finds nothing pending, and a
  // failing template is not tried again at every measure.
  ausstehend_ = false;
  EntferneVorlage();
  std::shared_ptr<ControlTemplate> vorlage = Template();
  if (!vorlage) vorlage = StandardVorlage();
  if (!vorlage) return true;

  SignalArgs::Bereich bereich;
  if (!ObjektTyp().IstOderErbtVon(vorlage->TargetType())) {
    auto fehler = std::make_exception_ptr(basis::OperationFehler("Die Vorlage für " + vorlage->TargetType().Name() +
                                                                 " passt nicht auf " + ObjektTyp().Name() + "."));
    if (SignalArgs::MeldeEinmal(fehler)) return true;
    std::rethrow_exception(fehler);
  }
  auto kontext = std::make_unique<VorlagenKontext>(*this);
  std::shared_ptr<FrameworkElement> wurzel;
  try {
    wurzel = vorlage->Baue(*this, *kontext);
    MarkiereVorlagenTeile(*wurzel, 0);
    AddVisualChild(wurzel);
  } catch (...) {
    const auto fehler = std::current_exception();
    const bool behandelt = SignalArgs::MeldeEinmal(fehler);
    // Half-built trees never stay attached.
    kontext->Loese();
    // Does nothing when the build failed before the root was attached.
    Verwirf(wurzel);
    if (behandelt) return true;
    throw;
  }
  // Must precede OnApplyTemplate, where GetTemplateChild finds parts through kontext_.
  wurzel_ = std::move(wurzel);
  kontext_ = std::move(kontext);
  try {
    OnApplyTemplate();
  } catch (...) {
    // The new tree stays in place; after a handled error the visual states are still set up.
    if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
  }
  VisualStateManager::NachVorlage(*this);
  return true;
}

std::shared_ptr<FrameworkElement> Control::TeilUnter(const std::u16string& name) const {
  if (!kontext_) return nullptr;
  const auto& teile = kontext_->Teile();
  const auto it = teile.find(name);
  return it == teile.end() ? nullptr : it->second;
}

// Returns only if the application handled the error; GetTemplateChild then answers null.
void Control::MeldeTeilfehler(const std::string& nachricht) {
  auto fehler = std::make_exception_ptr(basis::OperationFehler(nachricht));
  if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
}

bool Control::HitTestCore(Point punkt) { return wurzel_ ? false : FrameworkElement::HitTestCore(punkt); }

Size Control::MeasureOverride(Size verfuegbar) {
  ApplyTemplate();
  // Tested after ApplyTemplate, which may have replaced or removed the root.
  if (!wurzel_) return {};
  wurzel_->Measure(verfuegbar);
  return wurzel_->GemesseneGroesse();
}

Size Control::ArrangeOverride(Size endgroesse) {
  if (wurzel_) wurzel_->Arrange({0, 0, endgroesse.Width, endgroesse.Height});
  return endgroesse;
}

}  // namespace varnek::ui
