#pragma once
// The font library of the text benches: DejaVu Sans alone, so that every run shapes with the same
// face.
#include <memory>

#include "text/library/Schriftbibliothek.h"

namespace vergleich {

inline std::shared_ptr<varnek::text::Schriftbibliothek> DejaVuBibliothek() {
  static const auto b = [] {
    auto neu = std::make_shared<varnek::text::Schriftbibliothek>();
    neu->HinzufuegenDatei("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1);
    return neu;
  }();
  return b;
}

}  // namespace vergleich
