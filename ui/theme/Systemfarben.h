#pragma once
#include <cstddef>
#include <string>

#include "ui/graphics/Color.h"

namespace varnek::ui {

// The eight colours of the system's high-contrast scheme, as a host reads them.
struct Systemfarben {
  Color Fenster;
  Color FensterText;
  Color Hervorhebung;
  Color HervorhebungText;
  Color Schaltflaeche;
  Color SchaltflaecheText;
  Color Verweis;
  Color TextAus;

  // By the luminance of Fenster: 0.2126 R + 0.7152 G + 0.0722 B below 128.
  bool IstDunkel() const noexcept;

  bool operator==(const Systemfarben&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
