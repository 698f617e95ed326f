#pragma once
// A text range's questions about runs, lines and paragraphs, put to the tree for one node.
#include <cstdint>
#include <optional>

#include "ui/accessibility/windows/Textgrenzen.h"

namespace varnek::ui {

class Barrierebaum;

class Baumtextfragen final : public ITextfragen {
public:
  Baumtextfragen(Barrierebaum& baum, std::int32_t id) noexcept : baum_(baum), id_(id) {}

  std::optional<Attributlauf> Attribute(std::int32_t index) override;
  std::optional<Textspanne> Zeile(std::int32_t index) override;
  std::optional<Textspanne> Absatz(std::int32_t index) override;

private:
  Barrierebaum& baum_;
  std::int32_t id_;
};

}  // namespace varnek::ui
