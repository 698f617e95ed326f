#pragma once
// Word splitting for the spell-check pass: words of letters, digits and combining marks, held
// together by an apostrophe, hyphen, full stop or right single quotation mark between two
// letters or digits ("don't", "e-mail", "z.B").
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace varnek::text {

// Start and length of a word, in UTF-16 units.
using Wortspanne = std::pair<std::int32_t, std::int32_t>;

namespace Woerterbuch {

// Judged per UTF-16 unit by its general category (Lu, Ll, Lt, Lm, Lo, Nd, Mn, Mc), or because
// `extra` holds it. Surrogate halves are no word characters.
bool Wortzeichen(char16_t einheit, std::u16string_view extra) noexcept;

// The words of `text`, found lazily and in order; the range can be walked again. It looks at
// `text` and `extra` and does not keep them alive.
class Woerter;
Woerter Zerlege(std::u16string_view text, std::u16string_view extra);
}  // namespace Woerterbuch

class Woerterbuch::Woerter {
public:
  class iterator {
  public:
    using value_type = Wortspanne;
    using difference_type = std::ptrdiff_t;
    using iterator_category = std::forward_iterator_tag;
    using pointer = const Wortspanne*;
    using reference = const Wortspanne&;

    iterator() = default;
    const Wortspanne& operator*() const noexcept { return wort_; }
    const Wortspanne* operator->() const noexcept { return &wort_; }
    iterator& operator++() noexcept {
      Suche(static_cast<std::size_t>(wort_.first + wort_.second));
      return *this;
    }
    iterator operator++(int) noexcept {
      iterator alt = *this;
      ++*this;
      return alt;
    }
    bool operator==(const iterator& o) const noexcept { return wort_ == o.wort_; }

  private:
    friend class Woerter;
    iterator(std::u16string_view text, std::u16string_view extra, std::size_t ab) noexcept
        : text_(text), extra_(extra) {
      Suche(ab);
    }
    void Suche(std::size_t ab) noexcept;

    std::u16string_view text_, extra_;
    Wortspanne wort_{-1, 0};  // (-1, 0) is the end
  };

  iterator begin() const noexcept { return iterator(text_, extra_, 0); }
  iterator end() const noexcept { return iterator(); }

private:
  friend Woerter Woerterbuch::Zerlege(std::u16string_view text, std::u16string_view extra);
  Woerter(std::u16string_view text, std::u16string_view extra) noexcept : text_(text), extra_(extra) {}
  std::u16string_view text_, extra_;
};

}  // namespace varnek::text
