#pragma once
// The value of an "object" property (Content, Header, items, DataContext, Tag): nothing, an
// element, a text, a number, or any other value that brings its text form and equality. A
// copy shares the value; the value itself never changes.
//
// The implicit data-template walk needs a class and its base classes, which std::type_info
// does not know. So an object answers a chain of language types: the value's own type, then,
// when the type declares `using Basistyp = B;`, B's chain in turn (at most 16 links). A text
// answers std::u16string, a number double, an element nothing (elements are never templated).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <utility>

namespace varnek::ui {

class UIElement;

class Objekt {
public:
  // Held behind the other-value form.
  class Halter {
  public:
    virtual ~Halter() = default;
    virtual bool Gleich(const Halter& anderer) const = 0;
    virtual std::size_t Hash() const = 0;
    virtual std::u16string Textform() const = 0;
    // The value's type chain, most derived first.
    virtual std::span<const std::type_info* const> Typen() const = 0;
    virtual const void* Adresse() const noexcept = 0;
  };

  enum class Art : std::uint8_t { Nichts, Element, Text, Zahl, Anderes };

  Objekt() noexcept = default;
  Objekt(std::nullptr_t) noexcept {}
  Objekt(std::shared_ptr<UIElement> element);
  template <typename E>
  requires std::derived_from<E, UIElement> Objekt(std::shared_ptr<E> element)
      : Objekt(std::shared_ptr<UIElement>(std::move(element))) {}
  Objekt(std::u16string text);
  Objekt(const char16_t* text);
  Objekt(double zahl);
  Objekt(int zahl) : Objekt(static_cast<double>(zahl)) {}

  // Any other value. T needs `std::u16string Textform(const T&)` found by argument-dependent
  // lookup and operator==; a `std::size_t Hashwert(const T&)` is used when there is one.
  template <typename T>
  static Objekt Von(T wert);

  Art Sorte() const noexcept { return art_; }
  // The shared value's address: the same for copies of one object, different for equal
  // objects made apart; null for nothing and numbers (they have no identity).
  const void* Identitaet() const noexcept {
    switch (art_) {
      case Art::Element: return element_.get();
      case Art::Text: return text_.get();
      case Art::Anderes: return anderes_.get();
      default: return nullptr;
    }
  }
  bool IstNull() const noexcept { return art_ == Art::Nichts; }
  bool IstElement() const noexcept { return art_ == Art::Element; }
  bool IstText() const noexcept { return art_ == Art::Text; }
  bool IstZahl() const noexcept { return art_ == Art::Zahl; }

  UIElement* Element() const noexcept;
  const std::shared_ptr<UIElement>& ElementZeiger() const noexcept { return element_; }
  // Null unless the object is a text.
  const std::u16string* Text() const noexcept;
  double Zahl() const noexcept { return zahl_; }
  // The other value as a T, or null when it holds something else (no conversions).
  template <typename T>
  const T* Als() const noexcept;

  // The text form: the text itself, the number as the shortest invariant text that reads
  // back as it, the other value's own form, an element's class name; nothing gives "".
  std::u16string Textform() const;
  std::span<const std::type_info* const> Typen() const noexcept;
  // Both may throw where another value's own equality or hash does.
  std::size_t Hash() const;

  // Elements by identity, numbers by value (NaN equals NaN), texts by their units, other
  // values by their own equality when both hold the same type.
  friend bool operator==(const Objekt& a, const Objekt& b);

private:
  template <typename T>
  class Wert;

  Art art_ = Art::Nichts;
  double zahl_ = 0;
  std::shared_ptr<UIElement> element_;
  std::shared_ptr<const std::u16string> text_;
  std::shared_ptr<const Halter> anderes_;
};

namespace objekt_detail {
template <typename T>
concept HatBasis = requires {
  typename T::Basistyp;
};
template <typename T>
concept HatHash = requires(const T& t) {
  { Hashwert(t) } -> std::convertible_to<std::size_t>;
};

inline constexpr int HoechsteBasen = 16;

template <typename T>
std::u16string TextVon(const T& w) {
  return Textform(w);
}

template <typename T, int Tiefe = 0>
constexpr int Kettenlaenge() {
  if constexpr (HatBasis<T> && Tiefe + 1 < HoechsteBasen)
    return 1 + Kettenlaenge<typename T::Basistyp, Tiefe + 1>();
  else
    return 1;
}
template <typename T, int Tiefe = 0>
void FuelleKette(const std::type_info** ziel) {
  *ziel = &typeid(T);
  if constexpr (HatBasis<T> && Tiefe + 1 < HoechsteBasen) FuelleKette<typename T::Basistyp, Tiefe + 1>(ziel + 1);
}
}  // namespace objekt_detail

template <typename T>
class Objekt::Wert final : public Objekt::Halter {
public:
  explicit Wert(T wert) : wert_(std::move(wert)) {}
  bool Gleich(const Halter& anderer) const override {
    const auto* w = dynamic_cast<const Wert<T>*>(&anderer);
    return w && (w == this || static_cast<bool>(w->wert_ == wert_));
  }
  std::size_t Hash() const override {
    if constexpr (objekt_detail::HatHash<T>)
      return Hashwert(wert_);
    else
      return typeid(T).hash_code();
  }
  std::u16string Textform() const override { return objekt_detail::TextVon(wert_); }
  std::span<const std::type_info* const> Typen() const override { return Kette(); }
  const void* Adresse() const noexcept override { return &wert_; }

private:
  static std::span<const std::type_info* const> Kette() {
    static const auto kette = [] {
      struct Feld {
        const std::type_info* t[objekt_detail::Kettenlaenge<T>()];
      } f{};
      objekt_detail::FuelleKette<T>(f.t);
      return f;
    }();
    return kette.t;
  }
  T wert_;
};

template <typename T>
Objekt Objekt::Von(T wert) {
  Objekt o;
  o.art_ = Art::Anderes;
  o.anderes_ = std::make_shared<const Wert<T>>(std::move(wert));
  return o;
}

template <typename T>
const T* Objekt::Als() const noexcept {
  if (art_ != Art::Anderes) return nullptr;
  if (!dynamic_cast<const Wert<T>*>(anderes_.get())) return nullptr;
  return static_cast<const T*>(anderes_->Adresse());
}

}  // namespace varnek::ui

template <>
struct std::hash<varnek::ui::Objekt> {
  std::size_t operator()(const varnek::ui::Objekt& o) const { return o.Hash(); }
};
