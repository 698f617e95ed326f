#pragma once
// The inputs of text formatting: sections of a text, the paragraph form, the alignment.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/Rect.h"

namespace varnek::text {

class Schrift;

// A stretch of the text in one face and size, or an inline object of a given size.
struct TextAbschnitt {
  std::int32_t Laenge = 0;  // UTF-16 code units
  std::shared_ptr<const text::Schrift> Schrift;
  double Groesse = 0;
  std::int32_t Kennung = 0;
  double ObjektBreite = std::nan("");  // NaN for text
  double ObjektHoehe = 0;

  bool IstObjekt() const noexcept { return std::isfinite(ObjektBreite); }

  // Faces by reference; two NaNs are equal.
  bool operator==(const TextAbschnitt& b) const noexcept;
  std::string Text() const;
};

struct AbsatzForm {
  // Lines flow around these; empty rectangles are ignored.
  std::shared_ptr<const std::vector<ui::Rect>> Hindernisse;
  // Only the layout's first line.
  double Einzug = 0;
  // 0 or NaN: from the faces.
  double Zeilenhoehe = 0;
  bool DarfVerkleinern = false;
};

enum class TextAusrichtung : std::int32_t {
  Links = 0,
  Mitte = 1,
  Rechts = 2,
  Anfang = 3,
  Ende = 4,
  Blocksatz = 5,
};

}  // namespace varnek::text

template <>
struct std::hash<varnek::text::TextAbschnitt> {
  std::size_t operator()(const varnek::text::TextAbschnitt& a) const noexcept;
};
