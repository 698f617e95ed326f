/*
 * Builds the object value and answers its text, type chain, hash and equality by branching on
 * art_. The constructors set art_ together with the member that belongs to it, and the switches
 * rely on that pairing when they dereference without a check. Hash and operator== must change
 * together, so that equal objects keep equal hashes.
 */
#include "ui/controls/base/Objekt.h"

#include <cmath>
#include <functional>
#include <string_view>

#include "basis/Utf.h"
#include "basis/Zahlen.h"
#include "ui/core/UIElement.h"

namespace varnek::ui {

namespace {
// Static storage, because Typen hands out spans into these arrays.
const std::type_info* const textTypen[] = {&typeid(std::u16string)};
const std::type_info* const zahlTypen[] = {&typeid(double)};
}  // namespace

Objekt::Objekt(std::shared_ptr<UIElement> element) : element_(std::move(element)) {
  // A null pointer stays Art::Nichts, so Art::Element implies an element that Textform may
  // dereference.
  if (element_) art_ = Art::Element;
}

Objekt::Objekt(std::u16string text) : art_(Art::Text), text_(std::make_shared<const std::u16string>(std::move(text))) {}

Objekt::Objekt(const char16_t* text) {
  if (!text) return;
  art_ = Art::Text;
  text_ = std::make_shared<const std::u16string>(text);
}

Objekt::Objekt(double zahl) : art_(Art::Zahl), zahl_(zahl) {}

UIElement* Objekt::Element() const noexcept { return element_.get(); }

const std::u16string* Objekt::Text() const noexcept { return art_ == Art::Text ? text_.get() : nullptr; }

std::u16string Objekt::Textform() const {
  switch (art_) {
    case Art::Nichts: return {};
    case Art::Element: return basis::Utf16(element_->ObjektTyp().Name(), basis::Schlecht::Ersetzen);
    case Art::Text: return *text_;
    case Art::Zahl: return basis::Utf16(basis::ZahlText(zahl_), basis::Schlecht::Ersetzen);
    case Art::Anderes: return anderes_->Textform();
  }
  return {};
}

std::span<const std::type_info* const> Objekt::Typen() const noexcept {
  switch (art_) {
    case Art::Text: return textTypen;
    case Art::Zahl: return zahlTypen;
    case Art::Anderes: return anderes_->Typen();
    default: return {};
  }
}

std::size_t Objekt::Hash() const {
  switch (art_) {
    case Art::Nichts: return 0;
    case Art::Element: return std::hash<const void*>{}(element_.get());
    case Art::Text: return std::hash<std::u16string_view>{}(*text_);
    case Art::Zahl:
      // Equal numbers hash alike: -0 and 0, every NaN.
      if (std::isnan(zahl_)) return 0x7ff8;
      return std::hash<double>{}(zahl_ == 0 ? 0.0 : zahl_);
    case Art::Anderes: return anderes_->Hash();
  }
  return 0;
}

bool operator==(const Objekt& a, const Objekt& b) {
  // Nothing is converted between kinds: the text "3" and the number 3 differ.
  if (a.art_ != b.art_) return false;
  switch (a.art_) {
    case Objekt::Art::Nichts: return true;
    case Objekt::Art::Element: return a.element_ == b.element_;
    // Copies share one text, so the pointer comparison spares them the comparison of units.
    case Objekt::Art::Text: return a.text_ == b.text_ || *a.text_ == *b.text_;
    // NaN is unequal to itself, so the pair needs its own test; without it a search by equality
    // would miss a NaN item.
    case Objekt::Art::Zahl: return a.zahl_ == b.zahl_ || (std::isnan(a.zahl_) && std::isnan(b.zahl_));
    case Objekt::Art::Anderes: return a.anderes_ == b.anderes_ || a.anderes_->Gleich(*b.anderes_);
  }
  return false;
}

}  // namespace varnek::ui
