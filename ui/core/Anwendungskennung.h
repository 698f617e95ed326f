#pragma once
// The toolkit's process-wide application identifier ("org.example.programm").
#include <optional>
#include <string>

namespace varnek::ui {

struct Anwendungskennung {
  static std::optional<std::string> Wert();
  static void Setze(std::string kennung);
  // Sets `kennung` only when no identifier is set yet; true when it set it.
  static bool SetzeWennLeer(std::string kennung);
};

}  // namespace varnek::ui
