#pragma once
// A notification-area icon: picture, tooltip, context menu and visibility. A visible icon
// stays listed for its thread and moves along when the host changes the notification-area
// service.
#include <memory>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "ui/hosts/ITaskleistendienst.h"

namespace varnek::ui {

class ContextMenu;

class TrayIcon final : public ITaskleistensymbol, public std::enable_shared_from_this<TrayIcon> {
public:
  static std::shared_ptr<TrayIcon> Neu() { return std::make_shared<TrayIcon>(); }
  ~TrayIcon() override = default;

  // The visible icons of the calling thread.
  static const std::vector<std::shared_ptr<ITaskleistensymbol>>& Sichtbare() { return SichtbareTaskleistensymbole(); }
  // Installs the calling thread's service; the visible icons move from the old one to it.
  static void SetzeDienst(ITaskleistendienst* dienst) noexcept { SetzeTaskleistendienst(dienst); }

  // Shows or hides the icon by the thread's current service.
  void SetzeSichtbar(bool sichtbar);
  bool Sichtbar() const noexcept { return sichtbar_; }
  void SetzeBild(std::shared_ptr<const BitmapSource> bild) { bild_ = std::move(bild); }
  void SetzeTooltip(std::u16string text) { tooltip_ = std::move(text); }
  void SetzeMenue(std::shared_ptr<ContextMenu> menue) { menue_ = std::move(menue); }
  const std::shared_ptr<ContextMenu>& Menue() const noexcept { return menue_; }

  basis::Ereignis<TrayIcon&>& Aktiviert() noexcept { return aktiviert_; }
  basis::Ereignis<TrayIcon&>& Doppelklick() noexcept { return doppelklick_; }
  basis::Ereignis<TrayIcon&>& BallonGeklickt() noexcept { return ballonGeklickt_; }
  basis::Ereignis<TrayIcon&>& BallonGeschlossen() noexcept { return ballonGeschlossen_; }

  // ITaskleistensymbol
  std::shared_ptr<const BitmapSource> Bild() const override { return bild_; }
  std::u16string Tooltip() const override { return tooltip_; }
  // The menu converted anew at each request; none: the empty list.
  std::shared_ptr<const NativesMenue> Kontextmenue() const override;
  void MeldeAktiviert() override { aktiviert_.Ausloesen(*this); }
  void MeldeDoppelklick() override { doppelklick_.Ausloesen(*this); }
  void MeldeBallonGeklickt() override { ballonGeklickt_.Ausloesen(*this); }
  void MeldeBallonGeschlossen() override { ballonGeschlossen_.Ausloesen(*this); }

private:
  bool sichtbar_ = false;
  std::shared_ptr<const BitmapSource> bild_;
  std::u16string tooltip_;
  std::shared_ptr<ContextMenu> menue_;
  basis::Ereignis<TrayIcon&> aktiviert_, doppelklick_, ballonGeklickt_, ballonGeschlossen_;
};

}  // namespace varnek::ui
