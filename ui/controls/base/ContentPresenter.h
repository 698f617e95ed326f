#pragma once
// Turns any content object into visuals: an element is shown itself, another object through a
// data template when one applies, else as text in a text display of the presenter's own. The
// text display comes from a slot that the text-block library fills at start-up (it lives in a
// later folder); without it, text content shows nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/DataTemplate.h"
#include "ui/controls/base/Objekt.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class ContentPresenter : public FrameworkElement {
public:
  VARNEK_TYP(ContentPresenter, FrameworkElement)

  // The text display: how to make one and how to set its text (at level Lokal).
  struct Textanzeige {
    std::function<std::shared_ptr<FrameworkElement>()> Neu;
    std::function<void(FrameworkElement&, const std::u16string&)> SetzeText;
  };
  // Filled once at start-up, before the first presenter shows text.
  static void SetzeTextanzeige(Textanzeige anzeige);

private:
  template <typename T>
  static void Neu(VarnekObject& o, const T&, const T&) {
    static_cast<ContentPresenter&>(o).Nochmal(false);
  }
  template <typename T>
  static void NeuOhneErzeugt(VarnekObject& o, const T&, const T&) {
    static_cast<ContentPresenter&>(o).Nochmal(true);
  }

public:
  static inline VarnekProperty<Objekt>* const ContentProperty = VarnekProperty<Objekt>::Register<ContentPresenter>(
      "Content", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&Neu<Objekt>));
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const ContentTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<ContentPresenter>(
          "ContentTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr).MitGeaendert(
                                 &NeuOhneErzeugt<std::shared_ptr<DataTemplate>>));
  static inline VarnekProperty<std::shared_ptr<DataTemplateSelector>>* const ContentTemplateSelectorProperty =
      VarnekProperty<std::shared_ptr<DataTemplateSelector>>::Register<ContentPresenter>(
          "ContentTemplateSelector", PropertyMetadata<std::shared_ptr<DataTemplateSelector>>(nullptr).MitGeaendert(
                                         &NeuOhneErzeugt<std::shared_ptr<DataTemplateSelector>>));
  static inline VarnekProperty<std::optional<std::u16string>>* const ContentStringFormatProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<ContentPresenter>(
          "ContentStringFormat", PropertyMetadata<std::optional<std::u16string>>(std::nullopt)
                                     .MitGeaendert(&Neu<std::optional<std::u16string>>));

  Objekt Content() const { return GetValue(ContentProperty); }
  void SetContent(Objekt inhalt) { SetValue(ContentProperty, std::move(inhalt)); }
  std::shared_ptr<DataTemplate> ContentTemplate() const { return GetValue(ContentTemplateProperty); }
  void SetContentTemplate(std::shared_ptr<DataTemplate> v) { SetValue(ContentTemplateProperty, std::move(v)); }
  std::shared_ptr<DataTemplateSelector> ContentTemplateSelector() const {
    return GetValue(ContentTemplateSelectorProperty);
  }
  void SetContentTemplateSelector(std::shared_ptr<DataTemplateSelector> v) {
    SetValue(ContentTemplateSelectorProperty, std::move(v));
  }
  std::optional<std::u16string> ContentStringFormat() const { return GetValue(ContentStringFormatProperty); }
  void SetContentStringFormat(std::optional<std::u16string> v) { SetValue(ContentStringFormatProperty, std::move(v)); }

  // The shown element (the only visual child), the own text display, the element built by a
  // data template, and whether the shown element must be determined again.
  const std::shared_ptr<UIElement>& Angezeigt() const noexcept { return angezeigt_; }
  const std::shared_ptr<FrameworkElement>& Textelement() const noexcept { return textanzeige_; }
  const std::shared_ptr<UIElement>& Erzeugt() const noexcept { return erzeugt_; }
  bool Ausstehend() const noexcept { return ausstehend_; }

  void Aktualisiere();
  std::shared_ptr<UIElement> Bestimme(const Objekt& inhalt);
  void Zeige(const std::shared_ptr<UIElement>& element);
  std::u16string Text(const Objekt& inhalt) const;
  bool IstAbgehaengt() const;
  void GibFrei(const UIElement* element);
  std::shared_ptr<DataTemplate> ImpliziteVorlage(const Objekt& inhalt) const;
  void ImpliziteVorlageNeu() override;

protected:
  Size MeasureOverride(Size verfuegbar) override;
  Size ArrangeOverride(Size endgroesse) override;
  bool HitTestCore(Point) override { return false; }

private:
  void Nochmal(bool ohneErzeugt);
  void Entlasse();

  std::shared_ptr<UIElement> angezeigt_;
  std::shared_ptr<FrameworkElement> textanzeige_;
  std::shared_ptr<UIElement> erzeugt_;
  Objekt erzeugtFuer_;
  std::shared_ptr<DataTemplate> erzeugtMit_;
  // The content last handed to the built element as its data context.
  std::shared_ptr<const Objekt> datenkontext_;
  bool ausstehend_ = true;
};

}  // namespace varnek::ui
