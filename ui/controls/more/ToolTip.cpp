/*
 * Shows tooltips window by window. The first tooltip, or the first element given a tip, registers
 * class handlers once; from then on pointer moves reach the service object stored on the window's
 * root. That object finds the innermost element with a tip, waits, and lets its tick decide when
 * to open the tip in the window's overlay and when to take it away. Pressing, turning the wheel,
 * typing or leaving the element hides it. Moves and ticks share the owner, the start time and the
 * waiting and shown states.
 */
#include "ui/controls/more/ToolTip.h"

#include <exception>

#include "basis/Fehler.h"
#include "ui/controls/base/Border.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {

namespace {
// Runs during static initialisation. A tip takes neither focus nor pointer hits: if it were hit,
// it would become the source of the next move, and its owner would seem to have been left.
const bool klassen = [] {
  const Typ* typ = &ToolTip::KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  Visual::IsHitTestVisibleProperty->OverrideMetadata(typ, false);
  Control::PaddingProperty->OverrideMetadata(typ, Thickness{8, 5, 8, 7});
  return true;
}();
}  // namespace

ToolTip::ToolTip() {
  (void)klassen;
  ToolTipService::Anmelden();
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::QuickInfo);
}

// One template serves all tooltips. The bindings let the border follow each control's own brushes,
// thickness and corners.
std::shared_ptr<ControlTemplate> ToolTip::StandardVorlage() const {
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<ToolTip>([](ToolTip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rand.get(), Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        // The presenter's margin follows the padding already; the border adding it too doubled it.
        rand->SetChild(ContentControl::Darsteller(&k));
        return rand;
      });
  return vorlage;
}

// --- the entry ------------------------------------------------------------------------------

Point ToolTipService::ToolTipEintrag::Platziere(Size viewport, Size groesse) {
  // The tip starts at the pointer. Right to left it ends there instead, unless that would put its
  // left edge below 0.
  double x = Zeiger.X;
  if (const FrameworkElement* b = Besitzer(); b && b->FlowDirection() == FlowDirection::RightToLeft)
    if (Zeiger.X - groesse.Width >= 0) x = Zeiger.X - groesse.Width;
  // Normally 20 below the pointer. If it does not fit there, it goes above with a gap of 4: in a
  // height of 600, with the pointer at 570 and a tip 40 high, 630 is too much, so it starts at
  // 526.
  double y = Zeiger.Y + 20;
  if (viewport.Height < Zeiger.Y + 20 + groesse.Height) y = Zeiger.Y - groesse.Height - 4;
  return {x, y};
}

// --- the service of one window --------------------------------------------------------------

ToolTipService::Dienst::Dienst(OverlayEbene* ebene) : ebene_(ebene), eigener_(FrameworkElement::Neu<ToolTip>()) {}

// False for null and for an element that now belongs to another overlay or to none.
bool ToolTipService::Dienst::InEbene(const UIElement* e) const { return e && OverlayEbene::Von(e) == ebene_; }

void ToolTipService::Dienst::Bewegt(const PointerEventArgs& e) {
  if (e.ZeigerArt() == ZeigerArt::Touch) return;
  // Position and time are stored before the owner is compared, so that moves within one owner
  // still update where the tip will open, and Verberge below records the current time.
  zeiger_ = e.Position();
  jetzt_ = e.Zeit();
  UIElement* kandidat = nullptr;
  const Visual* v = e.Source();
  // Climbs from the element hit, so the nearest tip wins over one further out. The step limit
  // bounds the climb.
  for (std::int32_t n = 0; v && n < HoechsteSchritte; ++n, v = v->VisualParent()) {
    auto* el = dynamic_cast<UIElement*>(const_cast<Visual*>(v));
    if (el && !el->GetValue(ToolTipProperty).IstNull()) {
      kandidat = el;
      break;
    }
  }
  // Moving about within the same owner neither restarts the delay nor brings back a tip that has
  // already been taken away.
  if (kandidat == besitzer_) return;
  Verberge();
  besitzer_ = kandidat;
  if (!kandidat) return;
  wartet_ = true;
  // Shortly after another tooltip went, the next one comes without the initial delay.
  const bool kurzNachher =
      zuletztVerborgen_ != LangeHer && jetzt_ - zuletztVerborgen_ <= kandidat->GetValue(BetweenShowDelayProperty);
  // Going straight from a shown tip to another owner, Verberge has just stored the current time,
  // so the difference is 0. With a gap of 60 and a between-delay of 100 the wait is skipped as
  // well; with a gap of 150 it runs in full.
  start_ = kurzNachher ? LangeHer : jetzt_;
  // While ticks are running the service is already registered, and a second registration is
  // avoided.
  if (!taktet_)
    if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(kandidat))
      if (auto selbst = Selbst.lock()) {
        eingabe->MeldeAnimation(selbst);
        taktet_ = true;
      }
}

// The return value says whether further ticks are needed. The owner is checked first, because an
// element taken out of the window must not get a tip.
bool ToolTipService::Dienst::Takt(std::int64_t jetzt) {
  jetzt_ = jetzt;
  if (!besitzer_ || !InEbene(besitzer_)) {
    Verberge();
    besitzer_ = nullptr;
  } else if (wartet_ && jetzt - start_ >= besitzer_->GetValue(InitialShowDelayProperty)) {
    Zeige(*besitzer_, jetzt);
  } else if (gezeigt_ && jetzt - start_ >= besitzer_->GetValue(ShowDurationProperty)) {
    Verberge();
  }
  // Worked out afresh from both states, since Zeige can return without having shown anything.
  taktet_ = wartet_ || gezeigt_;
  return taktet_;
}

void ToolTipService::Dienst::Zeige(UIElement& besitzer, std::int64_t jetzt) {
  // Cleared before anything can fail, so an attempt that shows nothing is not repeated on each
  // tick.
  wartet_ = false;
  const Objekt wert = besitzer.GetValue(ToolTipProperty);
  std::shared_ptr<ToolTip> tip = std::dynamic_pointer_cast<ToolTip>(wert.ElementZeiger());
  if (!tip) {
    // A value that is not itself a ToolTip becomes the content of the service's own one, which is
    // reused for each such value.
    tip = eigener_;
    tip->VarnekObject::SetValue(ContentControl::ContentProperty, wert, Vorrang::Lokal);
  }
  // A tip that already hangs elsewhere in a tree is left there.
  if (tip->VisualParent() && tip->VisualParent() != eintrag_.get()) return;
  auto* besitzerElement = dynamic_cast<FrameworkElement*>(&besitzer);
  if (!besitzerElement) return;
  // An entry belongs to one owner. The old entry gives up its child first, so that the tip is free
  // to go into the new one.
  if (!eintrag_ || eintrag_->Besitzer() != besitzerElement) {
    if (eintrag_) eintrag_->SetChild(nullptr);
    eintrag_ = std::make_shared<ToolTipEintrag>(besitzerElement);
  }
  eintrag_->Zeiger = zeiger_;
  try {
    eintrag_->SetChild(tip);
    if (eintrag_->VisualParent() != ebene_) ebene_->Oeffne(eintrag_);
  } catch (const basis::OperationFehler&) {
    // Undoes the half-done opening. The error goes to the application, and is thrown on if nobody
    // there takes it.
    eintrag_->SetChild(nullptr);
    const std::exception_ptr fehler = std::current_exception();
    if (!Anwendung::MeldeAusnahme(fehler)) std::rethrow_exception(fehler);
    return;
  }
  gezeigt_ = std::move(tip);
  // From here on the same field measures how long the tip has been shown.
  start_ = jetzt;
}

// Ends the waiting as well as the showing, but keeps the owner, so after a key or a press the tip
// stays away until the pointer reaches another element. The time is recorded only if a tip was
// really shown.
void ToolTipService::Dienst::Verberge() {
  wartet_ = false;
  if (!gezeigt_) return;
  gezeigt_ = nullptr;
  zuletztVerborgen_ = jetzt_;
  if (eintrag_ && eintrag_->VisualParent() == ebene_) ebene_->Schliesse(eintrag_.get());
}

// Forgetting the owner lets a later return to the same element start a new wait.
void ToolTipService::Dienst::Verlassen(UIElement* element) {
  if (element && element == besitzer_) {
    Verberge();
    besitzer_ = nullptr;
  }
}

// --- the attached values --------------------------------------------------------------------

void ToolTipService::TipRueckruf(VarnekObject& o, const Objekt& alt, const Objekt& neu) {
  Anmelden();
  if (auto* e = dynamic_cast<UIElement*>(&o)) HilfetextNachfuehren(*e, alt, neu);
}

void ToolTipService::HilfetextNachfuehren(UIElement& element, const Objekt& alt, const Objekt& neu) {
  const std::u16string& jetzt = element.Automation().HelpText();
  // A help text set by other means stays.
  if (!jetzt.empty() && (!alt.Text() || *alt.Text() != jetzt)) return;
  // Reached when the help text was empty or came from the previous tip. A tip without text empties
  // it.
  element.Automation().Setze(AutomationFeld::HelpText, neu.Text() ? *neu.Text() : std::u16string{});
}

void ToolTipService::SetToolTip(UIElement* element, Objekt wert) {
  if (!element) throw basis::ArgumentNullFehler("element");
  element->VarnekObject::SetValue(ToolTipProperty, std::move(wert), Vorrang::Lokal);
}

Objekt ToolTipService::GetToolTip(const UIElement* element) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(ToolTipProperty);
}

std::int32_t ToolTipService::Lies(const UIElement* element, const VarnekProperty<std::int32_t>* eigenschaft) {
  if (!element) throw basis::ArgumentNullFehler("element");
  return element->GetValue(eigenschaft);
}

// Creates the service on first use and stores it on the window's root. Returns null for anything
// that is not a root with an overlay.
std::shared_ptr<ToolTipService::Dienst> ToolTipService::Von(UIElement* wurzel) {
  auto* w = dynamic_cast<Fensterwurzel*>(wurzel);
  if (!w || !w->Ebene()) return nullptr;
  auto dienst = w->GetValue(DienstProperty);
  if (!dienst) {
    dienst = std::make_shared<Dienst>(w->Ebene());
    // Lets the service hand itself on as a shared pointer when it registers for ticks.
    dienst->Selbst = dienst;
    w->VarnekObject::SetValue(DienstProperty, dienst, Vorrang::Lokal);
  }
  return dienst;
}

void ToolTipService::Verlassen(UIElement* element) {
  if (!element || element->GetValue(ToolTipProperty).IstNull()) return;
  const Visual* v = element;
  // Looks for the root by climbing, then reads the property directly, so that leaving an element
  // does not create a service.
  for (std::int32_t n = 0; v->VisualParent() && n < HoechsteSchritte; ++n) v = v->VisualParent();
  auto* wurzel = dynamic_cast<Fensterwurzel*>(const_cast<Visual*>(v));
  if (!wurzel) return;
  if (auto dienst = wurzel->GetValue(DienstProperty)) dienst->Verlassen(element);
}

void ToolTipService::Anmelden() {
  // A static local, so the handlers are registered once however many tips are made.
  static const bool einmal = [] {
    const Typ* typ = &Fensterwurzel::KlassenTyp();
    // Reads the stored service and does nothing in a window that has none yet.
    auto verberge = [](UIElement& s) {
      if (auto d = s.GetValue(DienstProperty)) d->Verberge();
    };
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerMovedEvent,
        [](UIElement& s, PointerEventArgs& e) {
          if (auto d = Von(&s)) d->Bewegt(e);
        },
        true);
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PreviewPointerPressedEvent, [verberge](UIElement& s, PointerEventArgs&) { verberge(s); }, true);
    EventManager::RegisterClassHandler<PointerWheelEventArgs>(
        typ, UIElement::PreviewPointerWheelChangedEvent,
        [verberge](UIElement& s, PointerWheelEventArgs&) { verberge(s); }, true);
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::PreviewKeyDownEvent, [verberge](UIElement& s, KeyEventArgs&) { verberge(s); }, true);
    // Registered for all elements and not for the root, because what counts is leaving the owner
    // itself.
    EventManager::RegisterClassHandler<PointerEventArgs>(
        &UIElement::KlassenTyp(), UIElement::PointerExitedEvent, [](UIElement& s, PointerEventArgs&) { Verlassen(&s); },
        true);
    return true;
  }();
  (void)einmal;
}

}  // namespace varnek::ui
