#pragma once
// Captures the keys Windows would act on itself (the Windows keys, Alt+Tab, Alt+Esc,
// Ctrl+Esc) while a window asks for it and has the keyboard focus, and reports them to that
// window as ordinary keys. The decision per key is plain code; the low-level keyboard hook
// sits behind an interface. The header needs no system headers.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

namespace varnek::ui {

class WindowsSystemtasten {
public:
  // (pressed, virtual key, the lParam of an equivalent key message), for each captured key.
  using Meldung = std::function<void(bool gedrueckt, std::int32_t vk, std::int64_t lParam)>;
  // The hook's question per key event (message, virtual key, scan code, flags); true
  // swallows the key.
  using Rueckruf =
      std::function<bool(std::int32_t nachricht, std::int32_t vk, std::int32_t scan, std::int32_t flaggen)>;

  class IHaken {
  public:
    virtual ~IHaken() = default;
    // Installs the hook with the callback; true when it is installed.
    virtual bool Haken(Rueckruf rueckruf) = 0;
    virtual void Loese() = 0;
  };

  // The system's low-level keyboard hook of the calling thread (WH_KEYBOARD_LL). The linux
  // build has none: its hook never installs.
  static std::unique_ptr<IHaken> EchterHaken();

  // Without a hook the system's own.
  explicit WindowsSystemtasten(Meldung meldung, std::unique_ptr<IHaken> haken = nullptr);
  ~WindowsSystemtasten();
  WindowsSystemtasten(const WindowsSystemtasten&) = delete;
  WindowsSystemtasten& operator=(const WindowsSystemtasten&) = delete;

  bool Abfangen() const noexcept { return abfangen_; }
  void SetzeAbfangen(bool wert) noexcept { abfangen_ = wert; }
  bool Fokussiert() const noexcept { return fokussiert_; }
  void SetzeFokussiert(bool wert) noexcept { fokussiert_ = wert; }
  bool HakenInstalliert() const noexcept { return installiert_; }

  // The hook exists exactly while capture is wanted and the window has the focus; removing
  // it forgets every held key.
  void Pruefe();
  bool BeiTaste(std::int32_t nachricht, std::int32_t vk, std::int32_t scan, std::int32_t flaggen);
  static std::int64_t LParam(std::int32_t scan, std::int32_t flaggen, bool gedrueckt, bool warUnten) noexcept;

private:
  Meldung meldung_;
  std::unique_ptr<IHaken> haken_;
  std::set<std::int32_t> gedrueckt_;
  bool abfangen_ = false;
  bool fokussiert_ = false;
  bool installiert_ = false;
  bool strg_ = false;
};

}  // namespace varnek::ui
