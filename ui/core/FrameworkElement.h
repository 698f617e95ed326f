/*
 * Declares the element layer on which layout, styling and resource look-up meet. Settings are
 * properties whose callbacks route each change onward: size and margin to a new measure, alignment
 * to a new arrange, and style and theme to the style hooks. Subclasses supply content through the
 * two layout overrides, while the core methods around them handle margin, limits and placement.
 * Look-ups climb through one shared step function, so overlay entries continue at their owner
 * everywhere. The theme style is applied late, since it depends on the final type of the object.
 */
#pragma once
// The sizing rules of layout (explicit size, limits, margin, alignment, right-to-left
// placement), the lifetime events Loaded and Unloaded, names and name lookup, the request
// to bring a rectangle into view, resource look-up, and the hooks through which the theme
// style, the explicit style and implicit styles reach the element.
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "ui/core/FlowDirection.h"
#include "ui/core/UIElement.h"
#include "ui/graphics/Thickness.h"
#include "ui/theme/ResourceDictionary.h"
#include "ui/theme/RessourcenSchluessel.h"

namespace varnek::ui {

// The numeric values of both alignment enums choose the case in Versatz: 0 is the start, 1 the
// middle, 2 the end, and 3 falls to its default. Reordering either enum would move elements.
enum class HorizontalAlignment : std::uint8_t { Left = 0, Center = 1, Right = 2, Stretch = 3 };
enum class VerticalAlignment : std::uint8_t { Top = 0, Center = 1, Bottom = 2, Stretch = 3 };

inline std::span<const std::string_view> Namen(HorizontalAlignment) {
  static constexpr std::string_view namen[] = {"Left", "Center", "Right", "Stretch"};
  return namen;
}
inline std::span<const std::string_view> Namen(VerticalAlignment) {
  static constexpr std::string_view namen[] = {"Top", "Center", "Bottom", "Stretch"};
  return namen;
}

class EingabeVerwaltung;
class Style;
class StilZustand;
class Theme;

// The rectangle is copied into the arguments, but the element is a plain pointer that the
// arguments do not own.
class RequestBringIntoViewEventArgs : public RoutedEventArgs {
public:
  RequestBringIntoViewEventArgs(const ui::RoutedEvent* ereignis, UIElement* element, const Rect& rechteck)
      : RoutedEventArgs(ereignis), element_(element), rechteck_(rechteck) {}
  UIElement* Element() const noexcept { return element_; }
  const Rect& Rechteck() const noexcept { return rechteck_; }

private:
  UIElement* element_;
  Rect rechteck_;
};

class FrameworkElement : public UIElement {
public:
  VARNEK_TYP(FrameworkElement, UIElement)

private:
  // Used for values that MeasureCore reads. Passing true asks for a new measure; the alignment
  // callback passes false, because alignment matters only when arranging.
  template <typename T>
  static void MessRueckruf(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(true);
  }
  template <typename T>
  static void AnordnungRueckruf(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(false);
  }
  static void RichtungRueckruf(VarnekObject& o, const ui::FlowDirection& alt, const ui::FlowDirection& neu);
  static void StilRueckruf(VarnekObject& o, const std::shared_ptr<ui::Style>& alt,
                           const std::shared_ptr<ui::Style>& neu);
  static void ThemeRueckruf(VarnekObject& o, const std::shared_ptr<ui::Theme>& alt,
                            const std::shared_ptr<ui::Theme>& neu);

public:
  // The comparison with itself is true only for NaN, which means "no explicit size". Thus NaN, 0
  // and 25 pass, while -1 and infinity are refused.
  static bool IstBreite(const double& v) { return v != v || (std::isfinite(v) && v >= 0); }
  // Stricter than the explicit size: NaN is refused too, because a minimum always takes part in
  // the computation.
  static bool IstMindestmass(const double& v) { return std::isfinite(v) && v >= 0; }
  // Infinity passes and means no limit. NaN fails because a comparison with it is false.
  static bool IstHoechstmass(const double& v) { return v >= 0; }
  static bool IstName(const std::optional<std::u16string>& text);

  // With the default NaN, Grenzen leaves the full range between minimum and maximum, so the
  // content decides the width.
  static inline VarnekProperty<double>* const WidthProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "Width", PropertyMetadata<double>(std::nan("")).MitPruefe(&IstBreite).MitGeaendert(&MessRueckruf<double>));
  static inline VarnekProperty<double>* const HeightProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "Height", PropertyMetadata<double>(std::nan("")).MitPruefe(&IstBreite).MitGeaendert(&MessRueckruf<double>));
  static inline VarnekProperty<double>* const MinWidthProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "MinWidth", PropertyMetadata<double>(0.0).MitPruefe(&IstMindestmass).MitGeaendert(&MessRueckruf<double>));
  static inline VarnekProperty<double>* const MinHeightProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "MinHeight", PropertyMetadata<double>(0.0).MitPruefe(&IstMindestmass).MitGeaendert(&MessRueckruf<double>));
  static inline VarnekProperty<double>* const MaxWidthProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "MaxWidth", PropertyMetadata<double>(INFINITY).MitPruefe(&IstHoechstmass).MitGeaendert(&MessRueckruf<double>));
  static inline VarnekProperty<double>* const MaxHeightProperty = VarnekProperty<double>::Register<FrameworkElement>(
      "MaxHeight", PropertyMetadata<double>(INFINITY).MitPruefe(&IstHoechstmass).MitGeaendert(&MessRueckruf<double>));
  // Must be finite because the layout adds it to sizes and positions; an infinite side would spoil
  // both.
  static inline VarnekProperty<Thickness>* const MarginProperty = VarnekProperty<Thickness>::Register<FrameworkElement>(
      "Margin", PropertyMetadata<Thickness>(Thickness{})
                    .MitPruefe([](const Thickness& t) { return t.IstEndlich(); })
                    .MitGeaendert(&MessRueckruf<Thickness>));
  // The check guards against numbers cast to the enum; 3 is the last value accepted.
  static inline VarnekProperty<ui::HorizontalAlignment>* const HorizontalAlignmentProperty =
      VarnekProperty<ui::HorizontalAlignment>::Register<FrameworkElement>(
          "HorizontalAlignment",
          PropertyMetadata<ui::HorizontalAlignment>(ui::HorizontalAlignment::Stretch)
              .MitPruefe([](const ui::HorizontalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; })
              .MitGeaendert(&AnordnungRueckruf<ui::HorizontalAlignment>));
  static inline VarnekProperty<ui::VerticalAlignment>* const VerticalAlignmentProperty =
      VarnekProperty<ui::VerticalAlignment>::Register<FrameworkElement>(
          "VerticalAlignment",
          PropertyMetadata<ui::VerticalAlignment>(ui::VerticalAlignment::Stretch)
              .MitPruefe([](const ui::VerticalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; })
              .MitGeaendert(&AnordnungRueckruf<ui::VerticalAlignment>));
  static inline VarnekProperty<std::optional<std::u16string>>* const NameProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<FrameworkElement>(
          "Name", PropertyMetadata<std::optional<std::u16string>>(std::nullopt).MitPruefe(&IstName));
  // The bound of 2 refuses MatchParent, although the enum contains it. Taking the parent's
  // direction comes from inheritance while no value is set here.
  static inline VarnekProperty<ui::FlowDirection>* const FlowDirectionProperty =
      VarnekProperty<ui::FlowDirection>::Register<FrameworkElement>(
          "FlowDirection", PropertyMetadata<ui::FlowDirection>(ui::FlowDirection::LeftToRight)
                               .MitVererbt()
                               .MitPruefe([](const ui::FlowDirection& r) { return static_cast<std::uint8_t>(r) < 2; })
                               .MitGeaendert(&RichtungRueckruf));

  // Any object or none: a data object whose values the element shows, inherited down the tree.
  static inline VarnekProperty<std::shared_ptr<void>>* const DataContextProperty =
      VarnekProperty<std::shared_ptr<void>>::Register<FrameworkElement>(
          "DataContext", PropertyMetadata<std::shared_ptr<void>>(nullptr).MitVererbt());
  // Unlike DataContext it is not inherited and stays with this element.
  static inline VarnekProperty<std::shared_ptr<void>>* const TagProperty =
      VarnekProperty<std::shared_ptr<void>>::Register<FrameworkElement>(
          "Tag", PropertyMetadata<std::shared_ptr<void>>(nullptr));
  // Written from two sides: SetStyle by callers, and the implicit style at theme precedence. Both
  // reach StilGeaendert through the callback when the value changes.
  static inline VarnekProperty<std::shared_ptr<ui::Style>>* const StyleProperty =
      VarnekProperty<std::shared_ptr<ui::Style>>::Register<FrameworkElement>(
          "Style", PropertyMetadata<std::shared_ptr<ui::Style>>(nullptr).MitGeaendert(&StilRueckruf));
  // None stands for the light Fluent theme.
  static inline VarnekProperty<std::shared_ptr<ui::Theme>>* const ThemeProperty =
      VarnekProperty<std::shared_ptr<ui::Theme>>::Register<FrameworkElement>(
          "Theme", PropertyMetadata<std::shared_ptr<ui::Theme>>(nullptr).MitVererbt().MitGeaendert(&ThemeRueckruf));

  // Loaded and Unloaded are direct events raised per element by Melde, whereas the request to
  // bring into view bubbles, so an ancestor can answer it.
  static RoutedEventVon<RoutedEventArgs>* const LoadedEvent;
  static RoutedEventVon<RoutedEventArgs>* const UnloadedEvent;
  static RoutedEventVon<RequestBringIntoViewEventArgs>* const RequestBringIntoViewEvent;

  // The requested width, not the arranged one; it is NaN while none is set.
  double Width() const { return GetValue(WidthProperty); }
  void SetWidth(double v) { SetValue(WidthProperty, v); }
  double Height() const { return GetValue(HeightProperty); }
  void SetHeight(double v) { SetValue(HeightProperty, v); }
  double MinWidth() const { return GetValue(MinWidthProperty); }
  void SetMinWidth(double v) { SetValue(MinWidthProperty, v); }
  double MinHeight() const { return GetValue(MinHeightProperty); }
  void SetMinHeight(double v) { SetValue(MinHeightProperty, v); }
  double MaxWidth() const { return GetValue(MaxWidthProperty); }
  void SetMaxWidth(double v) { SetValue(MaxWidthProperty, v); }
  double MaxHeight() const { return GetValue(MaxHeightProperty); }
  void SetMaxHeight(double v) { SetValue(MaxHeightProperty, v); }
  Thickness Margin() const { return GetValue(MarginProperty); }
  void SetMargin(const Thickness& v) { SetValue(MarginProperty, v); }
  ui::HorizontalAlignment HorizontalAlignment() const { return GetValue(HorizontalAlignmentProperty); }
  void SetHorizontalAlignment(ui::HorizontalAlignment v) { SetValue(HorizontalAlignmentProperty, v); }
  ui::VerticalAlignment VerticalAlignment() const { return GetValue(VerticalAlignmentProperty); }
  void SetVerticalAlignment(ui::VerticalAlignment v) { SetValue(VerticalAlignmentProperty, v); }
  std::optional<std::u16string> Name() const { return GetValue(NameProperty); }
  void SetName(std::optional<std::u16string> v) { SetValue(NameProperty, v); }
  ui::FlowDirection FlowDirection() const { return GetValue(FlowDirectionProperty); }
  void SetFlowDirection(ui::FlowDirection v) { SetValue(FlowDirectionProperty, v); }

  std::shared_ptr<void> DataContext() const { return GetValue(DataContextProperty); }
  void SetDataContext(std::shared_ptr<void> v) { SetValue(DataContextProperty, std::move(v)); }
  std::shared_ptr<void> Tag() const { return GetValue(TagProperty); }
  void SetTag(std::shared_ptr<void> v) { SetValue(TagProperty, std::move(v)); }
  std::shared_ptr<ui::Style> Style() const { return GetValue(StyleProperty); }
  void SetStyle(std::shared_ptr<ui::Style> v) { SetValue(StyleProperty, std::move(v)); }
  // May be null; code that needs a real theme has to substitute the light one, as the style hooks
  // do.
  std::shared_ptr<ui::Theme> Theme() const { return GetValue(ThemeProperty); }
  void SetTheme(std::shared_ptr<ui::Theme> v) { SetValue(ThemeProperty, std::move(v)); }

  // An element type that is made through `Neu` has its theme style from the start; one made
  // otherwise gets it when it is first inserted or measured (a base constructor cannot see the
  // derived type).
  template <typename T, typename... A>
  static std::shared_ptr<T> Neu(A&&... argumente) {
    static_assert(std::is_base_of_v<FrameworkElement, T>);
    auto element = std::make_shared<T>(std::forward<A>(argumente)...);
    // Runs after make_shared has finished, when ObjektTyp already reports T and the right theme
    // style is found.
    element->SichereThemeStil();
    return element;
  }

  // The element's own dictionary, or none.
  const std::shared_ptr<ResourceDictionary>& Resources() const noexcept { return ressourcen_; }
  // Swaps the dictionary without applying styles again; later look-ups see the new one.
  void SetResources(std::shared_ptr<ResourceDictionary> woerterbuch);

  // The nearest definition on the way up (own resources first, from an overlay entry on to its
  // owner), else the theme's; the zero value when nobody defines the key.
  template <typename T>
  bool TryFindResource(const RessourcenSchluessel<T>* schluessel, T& wert) const {
    if (!schluessel) throw basis::ArgumentNullFehler("schluessel");
    // Begins at the element itself, unlike the search for implicit styles.
    const Visual* knoten = this;
    // The step limit bounds the climb even if owners and parents form a loop.
    for (std::int32_t n = 0; knoten && n < HoechsteTiefe; ++n) {
      const FrameworkElement* element = AlsElement(knoten);
      if (element && element->ressourcen_ && element->ressourcen_->TryGet(schluessel, wert)) return true;
      knoten = Hoeher(knoten, element);
    }
    return ThemaRessourcen().TryGet(schluessel, wert);
  }

  // The style hooks.
  void WendeThemeStilAn(const std::shared_ptr<ui::Theme>& theme);
  // Null removes the explicit style. A style whose target type does not fit throws, after the old
  // style has been released.
  void StilGeaendert(const std::shared_ptr<ui::Style>& stil);
  void ThemeGewechselt(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu);
  void WendeImplizitenStilAn();
  // The implicit-resource pass of one element: its implicit style, then its own implicit
  // templates when any exist in the process.
  void WendeImpliziteAn();
  // Covers the element, its visual descendants and their open overlays, and returns at once when
  // no implicit styles or templates exist.
  void ImpliziteNachEinhaengen();
  // Called by the pass while implicit data templates exist; a content presenter drops the
  // element it built from one.
  virtual void ImpliziteVorlageNeu() {}
  // Cheap to call repeatedly, since the flag is cleared by the first application. Measuring and
  // insertion both rely on it.
  void SichereThemeStil() {
    if (themaStilOffen_) WendeThemeStilAn(Theme());
  }
  // Null until a theme style was found, and again when the theme has none for this type.
  const StilZustand* ThemaStil() const noexcept { return themaStil_.get(); }
  const StilZustand* EigenerStil() const noexcept { return eigenerStil_.get(); }
  bool ImpliziterStilGesetzt() const noexcept { return implizitGesetzt_; }

  // For an overlay entry, the element that owns it: look-ups go on there.
  virtual FrameworkElement* Eintragsbesitzer() const { return nullptr; }
  // Controls take implicit styles also inside a template; other template parts do not.
  virtual bool IstControl() const noexcept { return false; }

  // Size from the last measure, without margin and before it was cut to the available space.
  const Size& Inhaltsgroesse() const noexcept { return inhalt_; }
  // False for a right-to-left element that stays unmirrored; ArrangeCore of its children then
  // mirrors their positions instead.
  bool DarstellungRechtsNachLinks() const override {
    return FlowDirection() == ui::FlowDirection::RightToLeft && !BleibtUngespiegelt();
  }

  // Includes this element itself and returns null for an empty or unknown name.
  FrameworkElement* FindName(const std::u16string& name);
  void BringIntoView(const Rect& rechteck);

  // Load bookkeeping.
  void NachEinhaengen();
  void NachBinden();
  // The manager is the one the element belonged to before removal; null means there is nothing to
  // report.
  void NachAushaengen(EingabeVerwaltung* verwaltung);
  void LadeAusstehende();
  // Raises the event at this element and at its descendants, not here alone.
  void Melde(const RoutedEvent* ereignis);

  // Bounds from Grenzen. An explicit size makes both equal, so the content can no longer change
  // the result.
  struct Grenzwerte {
    double Unten;
    double Oben;
  };
  static Grenzwerte Grenzen(double wert, double min, double max);

  ~FrameworkElement() override;

protected:
  FrameworkElement();

  // Subclasses normally override the two methods below rather than the core pair, which adds
  // margin, limits and alignment around them.
  Size MeasureCore(Size verfuegbar) override;
  void ArrangeCore(const Rect& endlage) override;
  // Gets the space without margin, already limited, and returns the size the content wants.
  // Overrides must measure their children here.
  virtual Size MeasureOverride(Size verfuegbar);
  // Gets the final size and places the children within it. The returned size replaces the given
  // one when it is finite and not negative.
  virtual Size ArrangeOverride(Size endgroesse);
  // An override returning true takes over right-to-left by placement: the children are drawn
  // normally but positioned from the other side.
  virtual bool BleibtUngespiegelt() const { return false; }
  // Called before the mirroring change is reported.
  virtual void SchreibrichtungGeaendert(ui::FlowDirection alt, ui::FlowDirection neu) {}
  // A name scope of its own: FindName does not look inside, unless it starts here.
  virtual bool EigenerNamensbereich() const { return false; }
  // The base version asks for a new measure and redraw, so an override that skips it must do so
  // itself.
  virtual void OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu);

private:
  // Must not be given null. The type test makes the static cast valid, and any other visual yields
  // null.
  static const FrameworkElement* AlsElement(const Visual* v) noexcept {
    return v->ObjektTyp().IstOderErbtVon(KlassenTyp()) ? static_cast<const FrameworkElement*>(v) : nullptr;
  }
  // One step up for look-ups: from an overlay entry to its owner, else to the visual parent.
  static const Visual* Hoeher(const Visual* knoten, const FrameworkElement* element) noexcept {
    // The owner is asked first, because an overlay entry's visual parent need not lead back to the
    // element that opened it.
    return element && element->Eintragsbesitzer() ? element->Eintragsbesitzer() : knoten->VisualParent();
  }
  const ResourceDictionary& ThemaRessourcen() const;

  // Written by MeasureCore and read by ArrangeCore, without margin.
  Size inhalt_{};
  // Shared ownership lets several elements use one dictionary; null means the element defines no
  // resources.
  std::shared_ptr<ResourceDictionary> ressourcen_;
  // Both style states hold a type that is only declared here, so constructor and destructor are
  // defined in the source file, where it is complete.
  std::unique_ptr<StilZustand> themaStil_;
  std::unique_ptr<StilZustand> eigenerStil_;
  // Remembers that the style at theme precedence came from the implicit search, so a later search
  // without a result knows to clear it.
  bool implizitGesetzt_ = false;
  // True until the theme style was first applied; the constructor cannot do that itself.
  bool themaStilOffen_ = true;
};

}  // namespace varnek::ui
