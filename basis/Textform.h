#pragma once
// The text form of a record: "Typ { Name = Wert, Name = Wert }", the same everywhere.
// Texts stand as they are, none as the empty text, flags as True/False, numbers in the
// invariant form; a type with a Text() member or a free Text(x) shows that.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "basis/Zahlen.h"

namespace varnek::basis {

class Textform {
public:
  explicit Textform(std::string_view typ) : text_(typ) { text_ += " {"; }

  template <typename T>
  Textform& Feld(std::string_view name, const T& wert) {
    text_ += erstes_ ? " " : ", ";
    erstes_ = false;
    text_ += name;
    text_ += " = ";
    text_ += Wert(wert);
    return *this;
  }

  std::string Ende() const { return erstes_ ? text_ + "}" : text_ + " }"; }

  template <typename T>
  static std::string Wert(const T& wert);

private:
  std::string text_;
  bool erstes_ = true;
};

namespace textform_detail {
template <typename T>
concept HatTextMember = requires(const T& t) {
  { t.Text() } -> std::convertible_to<std::string>;
};
template <typename T>
concept HatTextFrei = requires(const T& t) {
  { Text(t) } -> std::convertible_to<std::string>;
};
template <typename T>
struct IstOptional : std::false_type {};
template <typename T>
struct IstOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IstPaar : std::false_type {};
template <typename A, typename B>
struct IstPaar<std::pair<A, B>> : std::true_type {};
// Lists, sets and maps: anything with begin() and end() that is not a text.
template <typename T>
concept IstBereich = requires(const T& t) {
  t.begin();
  t.end();
}
&&!std::is_convertible_v<const T&, std::string_view> && !std::is_convertible_v<const T&, std::u16string_view>;
}  // namespace textform_detail

std::string TextformUtf16(std::u16string_view text);
// Through basis::PfadText, never the narrow code page.
std::string TextformPfad(const std::filesystem::path& pfad);

template <typename T>
std::string Textform::Wert(const T& wert) {
  using namespace textform_detail;
  if constexpr (std::is_same_v<T, bool>) {
    return wert ? "True" : "False";
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(wert));
  } else if constexpr (std::is_convertible_v<const T&, std::u16string_view>) {
    return TextformUtf16(wert);
  } else if constexpr (std::is_same_v<T, std::filesystem::path>) {
    return TextformPfad(wert);
  } else if constexpr (IstOptional<T>::value) {
    return wert ? Wert(*wert) : std::string();
  } else if constexpr (IstPaar<T>::value) {
    return Wert(wert.first) + ": " + Wert(wert.second);
  } else if constexpr (IstBereich<T> && !std::is_same_v<T, std::filesystem::path>) {
    std::string s = "[";
    bool erstes = true;
    for (const auto& e : wert) {
      if (!erstes) s += ", ";
      erstes = false;
      s += Wert(e);
    }
    return s + "]";
  } else if constexpr (HatTextMember<T>) {
    return wert.Text();
  } else if constexpr (HatTextFrei<T>) {
    return Text(wert);
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(wert);
  } else if constexpr (std::is_floating_point_v<T>) {
    return ZahlText(static_cast<double>(wert));
  } else {
    static_assert(sizeof(T) == 0, "Dieser Typ hat keine Textform.");
  }
}

}  // namespace varnek::basis
