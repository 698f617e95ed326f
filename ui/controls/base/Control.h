#pragma once
// The base of every templated control. A control draws nothing itself: its tree comes from a
// ControlTemplate, applied at the start of its measure pass and again after each change of
// Template. The root is its only visual child; the template context lives as long as the tree.
#include <memory>
#include <string>
#include <vector>

#include "basis/Leerraum.h"
#include "basis/Utf.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/VorlagenKontext.h"
#include "ui/core/Anwendung.h"
#include "ui/core/FrameworkElement.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/CornerRadius.h"
#include "ui/graphics/Thickness.h"

namespace varnek::ui {

class ControlTemplate;

class Control : public FrameworkElement {
public:
  VARNEK_TYP(Control, FrameworkElement)

private:
  template <typename T>
  static void Zeichnen(VarnekObject& o, const T&, const T&) {
    static_cast<Visual&>(o).InvalidateVisual();
  }
  template <typename T>
  static void Messen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(true);
  }
  template <typename T>
  static void Anordnen(VarnekObject& o, const T&, const T&) {
    static_cast<UIElement&>(o).Markiere(false);
  }
  static void VorlageRueckruf(VarnekObject& o, const std::shared_ptr<ControlTemplate>&,
                              const std::shared_ptr<ControlTemplate>&);

public:
  // Every side finite and not negative.
  static bool IstRand(const Thickness& t) {
    return t.IstEndlich() && t.Left >= 0 && t.Top >= 0 && t.Right >= 0 && t.Bottom >= 0;
  }

  using PinselEigenschaft = VarnekProperty<std::shared_ptr<const Brush>>;
  static inline PinselEigenschaft* const BackgroundProperty = PinselEigenschaft::Register<Control>(
      "Background",
      PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Zeichnen<std::shared_ptr<const Brush>>));
  static inline PinselEigenschaft* const BorderBrushProperty = PinselEigenschaft::Register<Control>(
      "BorderBrush",
      PropertyMetadata<std::shared_ptr<const Brush>>(nullptr).MitGeaendert(&Zeichnen<std::shared_ptr<const Brush>>));
  static inline VarnekProperty<Thickness>* const BorderThicknessProperty = VarnekProperty<Thickness>::Register<Control>(
      "BorderThickness", PropertyMetadata<Thickness>(Thickness{}).MitPruefe(&IstRand).MitGeaendert(&Messen<Thickness>));
  static inline VarnekProperty<Thickness>* const PaddingProperty = VarnekProperty<Thickness>::Register<Control>(
      "Padding", PropertyMetadata<Thickness>(Thickness{}).MitPruefe(&IstRand).MitGeaendert(&Messen<Thickness>));
  static inline VarnekProperty<ui::CornerRadius>* const CornerRadiusProperty =
      VarnekProperty<ui::CornerRadius>::Register<Control>(
          "CornerRadius", PropertyMetadata<ui::CornerRadius>(ui::CornerRadius{})
                              .MitPruefe([](const ui::CornerRadius& r) { return r.IstGueltig(); })
                              .MitGeaendert(&Zeichnen<ui::CornerRadius>));
  static inline VarnekProperty<ui::HorizontalAlignment>* const HorizontalContentAlignmentProperty =
      VarnekProperty<ui::HorizontalAlignment>::Register<Control>(
          "HorizontalContentAlignment",
          PropertyMetadata<ui::HorizontalAlignment>(ui::HorizontalAlignment::Stretch)
              .MitPruefe([](const ui::HorizontalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; })
              .MitGeaendert(&Anordnen<ui::HorizontalAlignment>));
  static inline VarnekProperty<ui::VerticalAlignment>* const VerticalContentAlignmentProperty =
      VarnekProperty<ui::VerticalAlignment>::Register<Control>(
          "VerticalContentAlignment",
          PropertyMetadata<ui::VerticalAlignment>(ui::VerticalAlignment::Stretch)
              .MitPruefe([](const ui::VerticalAlignment& a) { return static_cast<std::uint8_t>(a) < 4; })
              .MitGeaendert(&Anordnen<ui::VerticalAlignment>));
  static inline VarnekProperty<std::shared_ptr<ControlTemplate>>* const TemplateProperty =
      VarnekProperty<std::shared_ptr<ControlTemplate>>::Register<Control>(
          "Template", PropertyMetadata<std::shared_ptr<ControlTemplate>>(nullptr).MitGeaendert(&VorlageRueckruf));
  static inline const VarnekPropertyKey<bool> IsFocusVisiblePropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<Control>("IsFocusVisible", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const IsFocusVisibleProperty = IsFocusVisiblePropertyKey.Eigenschaft();

  // The inherited text properties, the very objects of TextElement.
  static inline VarnekProperty<TextElement::Pinsel>* const ForegroundProperty = TextElement::ForegroundProperty;
  static inline VarnekProperty<std::u16string>* const FontFamilyProperty = TextElement::FontFamilyProperty;
  static inline VarnekProperty<double>* const FontSizeProperty = TextElement::FontSizeProperty;
  static inline VarnekProperty<std::int32_t>* const FontWeightProperty = TextElement::FontWeightProperty;
  static inline VarnekProperty<ui::FontStyle>* const FontStyleProperty = TextElement::FontStyleProperty;
  static inline VarnekProperty<std::int32_t>* const FontStretchProperty = TextElement::FontStretchProperty;
  static inline VarnekProperty<std::u16string>* const FontVariationsProperty = TextElement::FontVariationsProperty;
  static inline VarnekProperty<TextElement::Bibliothek>* const SchriftbibliothekProperty =
      TextElement::SchriftbibliothekProperty;

  Control();

  std::shared_ptr<const Brush> Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(std::shared_ptr<const Brush> b) { SetValue(BackgroundProperty, std::move(b)); }
  std::shared_ptr<const Brush> BorderBrush() const { return GetValue(BorderBrushProperty); }
  void SetBorderBrush(std::shared_ptr<const Brush> b) { SetValue(BorderBrushProperty, std::move(b)); }
  Thickness BorderThickness() const { return GetValue(BorderThicknessProperty); }
  void SetBorderThickness(const Thickness& t) { SetValue(BorderThicknessProperty, t); }
  Thickness Padding() const { return GetValue(PaddingProperty); }
  void SetPadding(const Thickness& t) { SetValue(PaddingProperty, t); }
  ui::CornerRadius CornerRadius() const { return GetValue(CornerRadiusProperty); }
  void SetCornerRadius(const ui::CornerRadius& r) { SetValue(CornerRadiusProperty, r); }
  std::shared_ptr<ControlTemplate> Template() const { return GetValue(TemplateProperty); }
  void SetTemplate(std::shared_ptr<ControlTemplate> t) { SetValue(TemplateProperty, std::move(t)); }
  bool IsFocusVisible() const { return GetValue(IsFocusVisibleProperty); }

  bool IstControl() const noexcept override { return true; }

  // Applies a pending template; false when none was pending.
  bool ApplyTemplate();
  const std::shared_ptr<FrameworkElement>& Vorlagenwurzel() const noexcept { return wurzel_; }
  VorlagenKontext* Vorlagenkontext() const noexcept { return kontext_.get(); }
  bool VorlageAusstehend() const noexcept { return ausstehend_; }

  // The part registered under the name, if it is a T; a required part that is missing or of
  // another type is reported (null when the application handled it, else thrown).
  template <typename T>
  std::shared_ptr<T> GetTemplateChild(const std::u16string& name, bool erforderlich);

  // The element that declares visual states when the template root does not: a content
  // control answers its content element; none here.
  virtual FrameworkElement* Zustandsinhalt() const { return nullptr; }

protected:
  // The template used while Template holds none.
  virtual std::shared_ptr<ControlTemplate> StandardVorlage() const { return nullptr; }
  virtual void OnApplyTemplate() {}
  // Marks the template as to be applied again at the next measure.
  void VorlageNeuAnwenden() {
    ausstehend_ = true;
    Markiere(true);
  }

  bool HitTestCore(Point punkt) override;
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;

private:
  void EntferneVorlage();
  void Verwirf(const std::shared_ptr<FrameworkElement>& wurzel);
  std::shared_ptr<FrameworkElement> TeilUnter(const std::u16string& name) const;
  static void MeldeTeilfehler(const std::string& nachricht);

  std::shared_ptr<FrameworkElement> wurzel_;
  std::unique_ptr<VorlagenKontext> kontext_;
  bool ausstehend_ = true;
  // The visual states' subscriptions, from one template build to the next.
  std::vector<VarnekObject_Abmeldung> zustandsAbos_;
  // The state name being asked for, kept so that entering a state allocates nothing.
  std::u16string zustandsname_;
  friend class VisualStateManager;
};

template <typename T>
std::shared_ptr<T> Control::GetTemplateChild(const std::u16string& name, bool erforderlich) {
  const std::string utf8 = basis::Utf8(name, basis::Schlecht::Ersetzen);
  if (name.empty() || basis::IstLeerOderLeerraum(utf8)) throw basis::ArgumentFehler("Der Name ist leer.", "name");
  auto teil = TeilUnter(name);
  if (teil && teil->ObjektTyp().IstOderErbtVon(T::KlassenTyp())) return std::static_pointer_cast<T>(teil);
  if (!erforderlich) return nullptr;
  if (!teil)
    MeldeTeilfehler("Die Vorlage von " + ObjektTyp().Name() + " hat keinen Teil „" + utf8 + "“.");
  else
    MeldeTeilfehler("Der Teil „" + utf8 + "“ der Vorlage von " + ObjektTyp().Name() + " ist ein " +
                    teil->ObjektTyp().Name() + ", erwartet war " + T::KlassenTyp().Name() + ".");
  return nullptr;
}

}  // namespace varnek::ui
