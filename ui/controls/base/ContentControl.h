#pragma once
// A control that shows one piece of content through the content presenter of its template.
// Without a template of its own it shows the presenter alone; string content names it.
#include <memory>
#include <optional>
#include <string>

#include "ui/controls/base/ContentPresenter.h"
#include "ui/controls/base/Control.h"
#include "ui/controls/base/ControlTemplate.h"
#include "ui/controls/base/DataTemplate.h"
#include "ui/controls/base/Objekt.h"

namespace varnek::ui {

class ContentControl : public Control {
public:
  VARNEK_TYP(ContentControl, Control)

private:
  static void InhaltRueckruf(VarnekObject& o, const Objekt&, const Objekt& neu);

public:
  static inline VarnekProperty<Objekt>* const ContentProperty = VarnekProperty<Objekt>::Register<ContentControl>(
      "Content", PropertyMetadata<Objekt>(Objekt{}).MitGeaendert(&InhaltRueckruf));
  static inline VarnekProperty<std::shared_ptr<DataTemplate>>* const ContentTemplateProperty =
      VarnekProperty<std::shared_ptr<DataTemplate>>::Register<ContentControl>(
          "ContentTemplate", PropertyMetadata<std::shared_ptr<DataTemplate>>(nullptr));
  static inline VarnekProperty<std::shared_ptr<DataTemplateSelector>>* const ContentTemplateSelectorProperty =
      VarnekProperty<std::shared_ptr<DataTemplateSelector>>::Register<ContentControl>(
          "ContentTemplateSelector", PropertyMetadata<std::shared_ptr<DataTemplateSelector>>(nullptr));
  static inline VarnekProperty<std::optional<std::u16string>>* const ContentStringFormatProperty =
      VarnekProperty<std::optional<std::u16string>>::Register<ContentControl>(
          "ContentStringFormat", PropertyMetadata<std::optional<std::u16string>>(std::nullopt));
  static inline const VarnekPropertyKey<bool> HasContentPropertyKey =
      VarnekProperty<bool>::RegisterReadOnly<ContentControl>("HasContent", PropertyMetadata<bool>(false));
  static inline VarnekProperty<bool>* const HasContentProperty = HasContentPropertyKey.Eigenschaft();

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
  bool HasContent() const { return GetValue(HasContentProperty); }

  // The content area of a template: a presenter registered as "PART_Inhalt" with its seven
  // copying bindings (content, template, selector, format, padding as margin, alignments).
  static std::shared_ptr<ContentPresenter> Darsteller(VorlagenKontext* k);

protected:
  std::shared_ptr<ControlTemplate> StandardVorlage() const override;
  // After every change of Content.
  virtual void OnContentChanged(const Objekt& neu);
};

}  // namespace varnek::ui
