#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "ui/graphics/Color.h"
#include "ui/theme/Systemfarben.h"

namespace varnek::ui {

// The system appearance a host keeps.
struct SystemDarstellung {
  Color Akzent;
  bool Dunkel = false;
  bool HoherKontrast = false;
  std::optional<std::u16string> Systemschrift;
  std::optional<Systemfarben> Kontrastfarben;
  bool BewegungReduziert = false;

  // Accent #0078D4, light, no high contrast, "Segoe UI", no contrast colours, full motion.
  static SystemDarstellung Headless();

  bool operator==(const SystemDarstellung&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

}  // namespace varnek::ui
