#pragma once
// Reads the input method's composition strings while the window lends it its input context;
// one per window.
#include <cstdint>
#include <string>

#include "ui/hosts/windows/Uebersetzer.h"

namespace varnek::ui {

class ImeLeser final : public IKompositionsquelle {
public:
  static constexpr std::int32_t Pufferlaenge = 4096;

  // The HIMC, or null; the window sets it around one composition message.
  void SetzeKontext(void* kontext) noexcept { kontext_ = kontext; }
  void* Kontext() const noexcept { return kontext_; }

  // The empty text without a context or when a system call fails.
  std::u16string Lese(std::uint32_t art) override;
  // −1 without a context.
  std::int32_t Cursor() override;

private:
  void* kontext_ = nullptr;
};

}  // namespace varnek::ui
