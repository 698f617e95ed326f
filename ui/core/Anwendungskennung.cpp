#include "ui/core/Anwendungskennung.h"

#include <mutex>

namespace varnek::ui {

namespace {
std::mutex sperre;
std::optional<std::string> kennung_;
}  // namespace

std::optional<std::string> Anwendungskennung::Wert() {
  std::lock_guard s(sperre);
  return kennung_;
}

void Anwendungskennung::Setze(std::string kennung) {
  std::lock_guard s(sperre);
  kennung_ = std::move(kennung);
}

bool Anwendungskennung::SetzeWennLeer(std::string kennung) {
  std::lock_guard s(sperre);
  if (kennung_) return false;
  kennung_ = std::move(kennung);
  return true;
}

}  // namespace varnek::ui
