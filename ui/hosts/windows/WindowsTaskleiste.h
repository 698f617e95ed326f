#pragma once
// The notification-area icons of a Windows run: shown through Shell_NotifyIconW, their clicks
// reported from a hidden message window, their context menus shown as native popup menus.
// Its menu builder also fills the windows' system menus. The header needs no system headers;
// the label rule is plain code, the rest the Windows build's.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/hosts/ITaskleistendienst.h"
#include "ui/hosts/NativesMenue.h"

namespace varnek::ui {

class WindowsTaskleiste final : public ITaskleistendienst, public std::enable_shared_from_this<WindowsTaskleiste> {
public:
  static constexpr const wchar_t* Klassenname = L"VarnekUI.Taskleiste";
  static constexpr std::uint32_t Rueckrufnachricht = 0x804B;
  static constexpr std::size_t HoechsteSymbole = 64;

  // Shell_NotifyIconW(message, NOTIFYICONDATAW*): NIM_ADD 0, NIM_MODIFY 1, NIM_DELETE 2,
  // NIM_SETVERSION 4. Results are not looked at.
  using Benachrichtigung = std::function<bool(std::uint32_t nachricht, void* daten)>;
  // Shows a popup menu at a screen point for the owner window; the chosen command id, 0 for
  // none.
  using Menueanzeige = std::function<std::int32_t(void* menue, std::int32_t x, std::int32_t y, void* besitzer)>;

  // On the UI thread; missing parts are the system's. A message window the system refuses
  // leaves the object without one: nothing is shown then.
  static std::shared_ptr<WindowsTaskleiste> Erzeuge(Benachrichtigung benachrichtigung = {},
                                                    Menueanzeige menueanzeige = {});
  ~WindowsTaskleiste() override;
  WindowsTaskleiste(const WindowsTaskleiste&) = delete;
  WindowsTaskleiste& operator=(const WindowsTaskleiste&) = delete;

  // Shows or updates the icon; a 65th is silently not shown. A missing symbol is an
  // argument-null error naming "symbol".
  void Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) override;
  void Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) override;
  // Removes every icon and the message window.
  void Dispose();

  // One message of the message window; true when it was the icons' or "TaskbarCreated".
  bool Behandle(std::uint32_t nachricht, std::uint64_t wParam, std::int64_t lParam);

  void* Fenster() const noexcept { return hwnd_; }
  std::size_t Anzahl() const noexcept { return symbole_.size(); }
  // The icon id of a shown symbol.
  std::optional<std::int32_t> Id(const std::shared_ptr<ITaskleistensymbol>& symbol) const;
  // Whether the message window's class is registered in this process.
  static bool KlasseRegistriert();
  // The number of the system's "TaskbarCreated" broadcast, 0 when it has none.
  static std::uint32_t TaskleisteNeu();

  static std::int32_t ZeigeMenueEcht(void* menue, std::int32_t x, std::int32_t y, void* besitzer);
  // A popup menu with the entries, or none.
  static void* BaueMenue(const std::vector<NativerMenueeintrag>& eintraege, std::int32_t verschiebung);
  // Appends the entries; each command id is the entry's id shifted left, ids from 0xF000 on
  // (the system's own commands) and negative ones are left out.
  static void FuegeAn(void* menue, const std::vector<NativerMenueeintrag>& eintraege, std::int32_t verschiebung);
  // "_x" becomes the access key "&x", "__" a plain "_", "&" a plain "&&"; a shortcut text
  // follows after a tab.
  static std::u16string MenueText(std::u16string_view text, std::u16string_view kurztaste);

  // For the window procedure.
  void MerkeGriff(void* hwnd) noexcept { hwnd_ = hwnd; }

private:
  struct Privat {};

public:
  WindowsTaskleiste(Privat, Benachrichtigung benachrichtigung, Menueanzeige menueanzeige);

private:
  struct Eintrag {
    std::shared_ptr<ITaskleistensymbol> symbol;
    std::shared_ptr<const BitmapSource> bild;
    void* icon = nullptr;
    std::int32_t id = 0;
  };

  void Erstelle();
  void Lege(void* daten);
  void Fuelle(void* daten, const Eintrag& eintrag, const std::u16string& tooltip) const;
  void ZeigeMenue(const std::shared_ptr<ITaskleistensymbol>& symbol, std::int32_t x, std::int32_t y);
  std::shared_ptr<ITaskleistensymbol> Symbol(std::int32_t id) const;

  Benachrichtigung benachrichtigung_;
  Menueanzeige menueanzeige_;
  std::vector<Eintrag> symbole_;
  void* hwnd_ = nullptr;
  std::int32_t naechsteId_ = 1;
  std::shared_ptr<WindowsTaskleiste> selbst_;
};

}  // namespace varnek::ui
