/*
 * Defines the card control: its default look, its class-wide input handlers, and a template made
 * of a shadow, a border with header, content and footer, and an optional focus frame. The
 * constructor gives a card the role of a plain group; KlickbarGeaendert turns it into a button and
 * back. A click can come from a pointer press and release, from Enter or Space, or from an
 * automation action, and each of these ends in OnClick, which raises the bubbling ClickEvent.
 */
#include "ui/controls/more/Card.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "ui/controls/base/Border.h"
#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/theme/Fluent.h"

namespace varnek::ui {

RoutedEventVon<RoutedEventArgs>* const Card::ClickEvent =
    EventManager::Register<RoutedEventArgs, Card>("Click", RoutingStrategy::Bubble);

namespace {

// Runs once during static initialisation and overrides the property defaults for the Card type;
// the constant itself carries no information.
const bool klassen = [] {
  const Typ* typ = &Card::KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(typ, false);
  Control::PaddingProperty->OverrideMetadata(typ, Thickness{16, 16, 16, 16});
  Control::CornerRadiusProperty->OverrideMetadata(typ, CornerRadius{8, 8, 8, 8});
  Control::BorderThicknessProperty->OverrideMetadata(typ, Thickness{1, 1, 1, 1});
  return true;
}();

// Atomic, so that setting and reading it from different threads is no data race. Null means no
// focus frame.
std::atomic<Card::Rahmenbauer> rahmenbauer{nullptr};

// Null stands for "not found", so that callers can try one source after another; a key that holds
// an empty brush falls through in the same way.
std::shared_ptr<const Brush> Gefunden(const FrameworkElement& e, const RessourcenSchluessel<ui::Pinsel>* schluessel) {
  ui::Pinsel p;
  if (e.TryFindResource(schluessel, p)) return p;
  return nullptr;
}

}  // namespace

Card::Card() {
  (void)klassen;
  // A function-local static: the handlers are registered for the type when the first card is made,
  // not once per card.
  static const bool handler = [] {
    const Typ* typ = &KlassenTyp();
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerPressedEvent,
        [](UIElement& s, PointerEventArgs& e) { Gedrueckt(static_cast<Card&>(s), e); });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerReleasedEvent,
        [](UIElement& s, PointerEventArgs& e) { Losgelassen(static_cast<Card&>(s), e); });
    EventManager::RegisterClassHandler<PointerEventArgs>(
        typ, UIElement::PointerCaptureLostEvent,
        [](UIElement& s, PointerEventArgs& e) { FangVerloren(static_cast<Card&>(s), e); });
    EventManager::RegisterClassHandler<KeyEventArgs>(
        typ, UIElement::KeyDownEvent, [](UIElement& s, KeyEventArgs& e) { Taste(static_cast<Card&>(s), e); });
    return true;
  }();
  (void)handler;
  Automation().Setze(AutomationFeld::Rolle, AutomationRolle::Gruppe);
  // The conditions are tested when the action arrives, so a card that has been disabled or made
  // unclickable ignores it.
  Automation().SetAktion([this](AutomationAktionen a) {
    if (a == AutomationAktionen::Ausloesen && IsClickable() && IsEnabled()) OnClick();
  });
}

const std::shared_ptr<const Brush>& Card::Schatten(std::int32_t index) {
  static const auto pinsel = [] {
    std::array<std::shared_ptr<const Brush>, HoechsteErhebung + 1> p;
    // Opacity grows by 14 a step: step 0 is fully clear, step 2 gives 28. The cast to eight bits
    // holds up to step 18 (252); step 19 would wrap 266 round to 10.
    for (std::size_t i = 0; i < p.size(); ++i)
      p[i] = std::make_shared<SolidColorBrush>(Color{static_cast<std::uint8_t>(14 * i), 0, 0, 0});
    return p;
  }();
  // Out-of-range values take the nearest step: -3 gives the first brush, a value above
  // HoechsteErhebung the last.
  return pinsel[static_cast<std::size_t>(std::clamp(index, 0, HoechsteErhebung))];
}

const std::shared_ptr<const Brush>& Card::Weiss() {
  static const std::shared_ptr<const Brush> p = std::make_shared<SolidColorBrush>(Color{255, 255, 255, 255});
  return p;
}

const std::shared_ptr<const Brush>& Card::Hellgrau() {
  static const std::shared_ptr<const Brush> p = std::make_shared<SolidColorBrush>(Color{255, 229, 229, 229});
  return p;
}

// The builder is read while a card's tree is being built, so a change does not reach trees that
// already exist.
void Card::SetzeFokusrahmen(Rahmenbauer bauer) noexcept { rahmenbauer.store(bauer); }

void Card::OnClick() {
  RoutedEventArgs e(ClickEvent);
  RaiseEvent(e);
}

void Card::KlickbarGeaendert(Card& card, bool klickbar) {
  // Focus, role and announced action change together, so keyboard and assistive clients agree on
  // what the card is. This local value replaces a Focusable that was set locally before.
  card.SetValue(UIElement::FocusableProperty, klickbar, Vorrang::Lokal);
  card.Automation().Setze(AutomationFeld::Rolle, klickbar ? AutomationRolle::Schaltflaeche : AutomationRolle::Gruppe);
  card.Automation().Setze(AutomationFeld::Aktionen,
                          klickbar ? AutomationAktionen::Ausloesen : AutomationAktionen::Keine);
}

void Card::Gedrueckt(Card& card, PointerEventArgs& e) {
  // The last test keeps a second pointer from taking over a running press.
  if (!card.IsClickable() || e.Handled() || e.GeaenderteTaste() != ZeigerTasten::Links || card.gedrueckt_) return;
  EingabeVerwaltung* m = EingabeVerwaltung::Von(&card);
  // Capture comes before any state, because the release may happen outside the card. If it is
  // refused, the event stays unhandled and the card unchanged.
  if (!m || !m->Fange(&card, e.ZeigerId())) return;
  e.SetHandled(true);
  card.gedrueckt_ = true;
  card.zeiger_ = e.ZeigerId();
}

void Card::Losgelassen(Card& card, PointerEventArgs& e) {
  if (!card.gedrueckt_ || card.zeiger_ != e.ZeigerId() || e.GeaenderteTaste() != ZeigerTasten::Links) return;
  e.SetHandled(true);
  // Copied before Loese runs, so GibFrei gets the id of this press whatever Loese does with
  // zeiger_.
  const std::uint32_t zeiger = card.zeiger_;
  card.Loese();
  if (EingabeVerwaltung* m = EingabeVerwaltung::Von(&card)) m->GibFrei(&card, zeiger);
  const Point p = e.PositionIn(&card);
  // Tested only after the capture has been given back, so a card disabled during the press drops
  // the click but not the cleanup. Below, the edges count as inside: on a card 100 wide, X = 100
  // still clicks and 100.5 does not.
  if (!card.IsEnabled()) return;
  // Written so that a NaN position (no inverse transform) is outside.
  if (p.X >= 0 && p.Y >= 0 && p.X <= card.Lage().Width && p.Y <= card.Lage().Height) card.OnClick();
}

void Card::FangVerloren(Card& card, PointerEventArgs& e) {
  // Ends the press without a click; a capture lost by another pointer changes nothing.
  if (card.gedrueckt_ && e.ZeigerId() == card.zeiger_) card.Loese();
}

void Card::Taste(Card& card, KeyEventArgs& e) {
  // The source test leaves alone keys that come from an element inside the card, such as a space
  // typed into a text field.
  if (!card.IsClickable() || e.Handled() || e.Source() != &card || e.Modifikatoren() != ModifierKeys::None) return;
  // A held key clicks once: its repeats return here, unhandled.
  if ((e.Key() != Key::Enter && e.Key() != Key::Space) || e.Wiederholung()) return;
  e.SetHandled(true);
  if (card.IsEnabled()) card.OnClick();
}

std::shared_ptr<ControlTemplate> Card::StandardVorlage() const {
  // One template is shared by the cards. Its function captures nothing; what differs between cards
  // comes in through the bindings on k.
  static const std::shared_ptr<ControlTemplate> vorlage =
      ControlTemplate::Fuer<Card>([](Card&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
        auto schatten = FrameworkElement::Neu<Border>();
        k.Binde(schatten.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde<Thickness>(schatten.get(), FrameworkElement::MarginProperty,
                           [](Control& c) {
                             // Equal and opposite margins move the shadow down without changing
                             // its height: an elevation of 4 gives 4 at the top and -4 at the
                             // bottom.
                             const double h = static_cast<Card&>(c).Elevation();
                             return Thickness{0, h, 0, -h};
                           },
                           {ElevationProperty});
        k.Binde<std::shared_ptr<const Brush>>(schatten.get(), Border::BackgroundProperty,
                                              [](Control& c) { return Schatten(static_cast<Card&>(c).Elevation()); },
                                              {ElevationProperty});

        auto rand = FrameworkElement::Neu<Border>();
        k.Binde(rand.get(), Border::PaddingProperty, Control::PaddingProperty);
        k.Binde(rand.get(), Border::CornerRadiusProperty, Control::CornerRadiusProperty);
        k.Binde(rand.get(), Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        k.Binde<std::shared_ptr<const Brush>>(rand.get(), Border::BorderBrushProperty,
                                              [](Control& c) -> std::shared_ptr<const Brush> {
                                                // The first hit wins: the card's own brush, then the
                                                // theme's, then the fixed grey, so the border has a
                                                // brush without a theme too.
                                                if (auto b = c.BorderBrush()) return b;
                                                if (auto b = Gefunden(c, &Fluent_Farben::Rand)) return b;
                                                return Hellgrau();
                                              },
                                              {Control::BorderBrushProperty});
        k.Binde<std::shared_ptr<const Brush>>(
            rand.get(), Border::BackgroundProperty,
            [](Control& c) -> std::shared_ptr<const Brush> {
              auto& card = static_cast<Card&>(c);
              // Hover comes before the card's own background. If the theme has no hover brush, the
              // search goes on as if the pointer were elsewhere.
              if (card.IsClickable() && card.IsPointerOver())
                if (auto b = Gefunden(c, &Fluent_Farben::FlaecheUeber)) return b;
              if (auto b = c.Background()) return b;
              if (auto b = Gefunden(c, &Fluent_Farben::Flaeche)) return b;
              return Weiss();
            },
            {Control::BackgroundProperty, UIElement::IsPointerOverProperty, IsClickableProperty});

        auto kopf = std::make_shared<ContentPresenter>();
        k.Binde(kopf.get(), ContentPresenter::ContentProperty, HeaderProperty);
        kopf->SetMargin(Thickness{0, 0, 0, 8});
        kopf->SetValue(TextElement::FontWeightProperty, 600);
        // Collapsed, not Hidden, so that a card without a header gives up the margin of 8 as well;
        // the footer does the same with its 12.
        k.Binde<ui::Visibility>(kopf.get(), UIElement::VisibilityProperty,
                                [](Control& c) {
                                  return static_cast<Card&>(c).Header().IstNull() ? ui::Visibility::Collapsed
                                                                                  : ui::Visibility::Visible;
                                },
                                {HeaderProperty});
        auto inhalt = k.Teil(u"PART_Inhalt", std::make_shared<ContentPresenter>());
        k.Binde(inhalt.get(), ContentPresenter::ContentProperty, ContentControl::ContentProperty);
        k.Binde(inhalt.get(), ContentPresenter::ContentTemplateProperty, ContentControl::ContentTemplateProperty);
        k.Binde(inhalt.get(), FrameworkElement::HorizontalAlignmentProperty,
                Control::HorizontalContentAlignmentProperty);
        auto fuss = std::make_shared<ContentPresenter>();
        k.Binde(fuss.get(), ContentPresenter::ContentProperty, FooterProperty);
        fuss->SetMargin(Thickness{0, 12, 0, 0});
        k.Binde<ui::Visibility>(fuss.get(), UIElement::VisibilityProperty,
                                [](Control& c) {
                                  return static_cast<Card&>(c).Footer().IstNull() ? ui::Visibility::Collapsed
                                                                                  : ui::Visibility::Visible;
                                },
                                {FooterProperty});
        auto stapel = FrameworkElement::Neu<StackPanel>();
        stapel->FuegeHinzu(kopf);
        stapel->FuegeHinzu(inhalt);
        stapel->FuegeHinzu(fuss);
        rand->SetChild(stapel);

        // The children share one cell, so the order of adding is the order of drawing: shadow at
        // the back, border over it, focus frame last.
        auto wurzel = FrameworkElement::Neu<Grid>();
        wurzel->FuegeHinzu(schatten);
        wurzel->FuegeHinzu(rand);
        // Loaded once, so that the test and the call see the same builder. A builder may return
        // null, and then no frame is added.
        if (Rahmenbauer bauer = rahmenbauer.load())
          if (auto r = bauer(&k)) wurzel->FuegeHinzu(r);
        return wurzel;
      });
  return vorlage;
}

}  // namespace varnek::ui
