/*
 * Fetches composition strings from the lent input context with ImmGetCompositionStringW, which
 * counts in bytes while the text counts in UTF-16 units.
 */
#include "ui/hosts/windows/ImeLeser.h"

#include "ui/hosts/windows/Win32.h"

namespace varnek::ui {

std::u16string ImeLeser::Lese(std::uint32_t art) {
  if (!kontext_) return {};
  HIMC k = static_cast<HIMC>(kontext_);
  const LONG bytes = Win32::ImmGetCompositionStringW(k, art, nullptr, 0);
  if (bytes <= 0) return {};
  char16_t puffer[Pufferlaenge] = {};
  // 10 bytes give 5 units; from 8194 bytes on, the buffer's 4096 units are the limit.
  const std::int64_t kapazitaet = bytes < 8194 ? bytes / 2 : Pufferlaenge;
  const LONG kopiert = Win32::ImmGetCompositionStringW(k, art, puffer, static_cast<DWORD>(kapazitaet * 2));
  if (kopiert <= 0) return {};
  return Uebersetzer::KompositionsText(puffer, kopiert / 2, kapazitaet);
}

std::int32_t ImeLeser::Cursor() {
  if (!kontext_) return -1;
  return Win32::ImmGetCompositionStringW(static_cast<HIMC>(kontext_), 0x80, nullptr, 0);
}

}  // namespace varnek::ui
