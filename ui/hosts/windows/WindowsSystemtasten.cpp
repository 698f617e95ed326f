#include "ui/hosts/windows/WindowsSystemtasten.h"

namespace varnek::ui {

namespace {

constexpr std::int32_t WmKeyDown = 0x0100, WmKeyUp = 0x0101, WmSysKeyDown = 0x0104, WmSysKeyUp = 0x0105;
constexpr std::int32_t VkTab = 9, VkControl = 17, VkEscape = 27, VkLWin = 91, VkRWin = 92, VkLControl = 162,
                       VkRControl = 163;
constexpr std::int32_t LlkhfExtended = 0x01, LlkhfAltDown = 0x20;

}  // namespace

WindowsSystemtasten::WindowsSystemtasten(Meldung meldung, std::unique_ptr<IHaken> haken)
    : meldung_(std::move(meldung)), haken_(haken ? std::move(haken) : EchterHaken()) {}

WindowsSystemtasten::~WindowsSystemtasten() {
  if (installiert_) haken_->Loese();
}

void WindowsSystemtasten::Pruefe() {
  if (abfangen_ && fokussiert_) {
    if (!installiert_)
      installiert_ = haken_->Haken([this](std::int32_t nachricht, std::int32_t vk, std::int32_t scan,
                                          std::int32_t flaggen) { return BeiTaste(nachricht, vk, scan, flaggen); });
    return;
  }
  if (!installiert_) return;
  haken_->Loese();
  installiert_ = false;
  gedrueckt_.clear();
  strg_ = false;
}

bool WindowsSystemtasten::BeiTaste(std::int32_t nachricht, std::int32_t vk, std::int32_t scan, std::int32_t flaggen) {
  bool gedrueckt;
  if (nachricht == WmKeyDown || nachricht == WmSysKeyDown)
    gedrueckt = true;
  else if (nachricht == WmKeyUp || nachricht == WmSysKeyUp)
    gedrueckt = false;
  else
    return false;
  if (vk == VkControl || vk == VkLControl || vk == VkRControl) {
    strg_ = gedrueckt;
    return false;
  }
  if (gedrueckt) {
    const bool alt = (flaggen & LlkhfAltDown) != 0;
    const bool gefangen =
        vk == VkLWin || vk == VkRWin || ((vk == VkTab || vk == VkEscape) && alt) || (vk == VkEscape && strg_);
    if (!gefangen) return false;
    const bool warUnten = !gedrueckt_.insert(vk).second;
    if (meldung_) meldung_(true, vk, LParam(scan, flaggen, true, warUnten));
    return true;
  }
  if (gedrueckt_.erase(vk) == 0) return false;
  if (meldung_) meldung_(false, vk, LParam(scan, flaggen, false, true));
  return true;
}

std::int64_t WindowsSystemtasten::LParam(std::int32_t scan, std::int32_t flaggen, bool gedrueckt,
                                         bool warUnten) noexcept {
  std::uint64_t l = 1;
  l |= (static_cast<std::uint64_t>(scan) & 0xFF) << 16;
  if (flaggen & LlkhfExtended) l |= 1ull << 24;
  if (flaggen & LlkhfAltDown) l |= 1ull << 29;
  if (warUnten) l |= 1ull << 30;
  if (!gedrueckt) l |= 1ull << 31;
  return static_cast<std::int64_t>(l);
}

}  // namespace varnek::ui
