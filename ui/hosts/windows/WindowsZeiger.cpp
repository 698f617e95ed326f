#include "ui/hosts/windows/WindowsZeiger.h"

#include <algorithm>

namespace varnek::ui {

std::int32_t WindowsZeiger::Idc(std::int32_t art) noexcept {
  switch (art) {
    case 0: return 32512;   // IDC_ARROW
    case 1: return 32513;   // IDC_IBEAM
    case 2: return 32649;   // IDC_HAND
    case 3: return 32514;   // IDC_WAIT
    case 4: return 32650;   // IDC_APPSTARTING
    case 5: return 32515;   // IDC_CROSS
    case 6: return 32651;   // IDC_HELP
    case 7: return 32648;   // IDC_NO
    case 8: return 32646;   // IDC_SIZEALL
    case 9: return 32645;   // IDC_SIZENS
    case 10: return 32644;  // IDC_SIZEWE
    case 11: return 32643;  // IDC_SIZENESW
    case 12: return 32642;  // IDC_SIZENWSE
    case 13: return 0;
    default: return 32512;
  }
}

std::uint32_t WindowsZeiger::Entmultipliziere(std::uint32_t pixel) noexcept {
  const std::uint32_t a = pixel >> 24;
  if (a == 0) return 0;
  if (a == 255) return pixel;
  auto kanal = [&](int verschiebung) {
    const std::uint32_t c = (pixel >> verschiebung) & 0xFF;
    return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << verschiebung;
  };
  return (a << 24) | kanal(16) | kanal(8) | kanal(0);
}

}  // namespace varnek::ui
