#pragma once
// How a content presenter turns a value that is not an element into visuals: a data template
// builds one element for a content object; a selector picks a template per object.
#include <functional>
#include <memory>

#include "basis/Fehler.h"
#include "ui/controls/base/Objekt.h"
#include "ui/core/FrameworkElement.h"

namespace varnek::ui {

class ContentPresenter;

class DataTemplate {
public:
  using Bauer = std::function<std::shared_ptr<UIElement>(const Objekt& inhalt)>;

  // Reusable: an element it built may stay when the content changes and only gets the new
  // content as its data context (the builder then reads the content from there).
  explicit DataTemplate(Bauer baue, bool wiederverwendbar = false)
      : baue_(std::move(baue)), wiederverwendbar_(wiederverwendbar) {
    if (!baue_) throw basis::ArgumentNullFehler("baue");
  }
  virtual ~DataTemplate() = default;

  // A build that yields no element is an error of the template.
  std::shared_ptr<UIElement> Baue(const Objekt& inhalt) const;
  bool Wiederverwendbar() const noexcept { return wiederverwendbar_; }

private:
  Bauer baue_;
  bool wiederverwendbar_;
};

class DataTemplateSelector {
public:
  virtual ~DataTemplateSelector() = default;
  // The template for the content in that presenter, or none.
  virtual std::shared_ptr<DataTemplate> Waehle(const Objekt& inhalt, ContentPresenter& container) = 0;
};

}  // namespace varnek::ui
