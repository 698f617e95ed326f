#include "ui/accessibility/windows/Baumtextfragen.h"

#include "ui/accessibility/baum/Barrierebaum.h"

namespace varnek::ui {

std::optional<Attributlauf> Baumtextfragen::Attribute(std::int32_t index) {
  std::int32_t anfang = index, ende = index;
  std::optional<Textattribute> a = baum_.TextAttribute(id_, index, anfang, ende);
  if (!a) return std::nullopt;
  return Attributlauf{std::move(*a), {anfang, ende}};
}

std::optional<Textspanne> Baumtextfragen::Zeile(std::int32_t index) { return baum_.TextZeile(id_, index); }

std::optional<Textspanne> Baumtextfragen::Absatz(std::int32_t index) { return baum_.TextAbsatz(id_, index); }

}  // namespace varnek::ui
