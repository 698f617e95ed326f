#pragma once
// The notification-area service of a host and the calling thread's slot for it.
#include <memory>
#include <string>

namespace varnek::ui {

class BitmapSource;
class NativesMenue;

// A notification-area icon as a host's task bar holds it; the toolkit's tray icon implements it.
class ITaskleistensymbol {
public:
  virtual ~ITaskleistensymbol() = default;

  // None shows no picture.
  virtual std::shared_ptr<const BitmapSource> Bild() const = 0;
  virtual std::u16string Tooltip() const = 0;
  // The context menu as native entries; none or an empty list for no menu.
  virtual std::shared_ptr<const NativesMenue> Kontextmenue() const = 0;

  // Clicked or chosen by keyboard.
  virtual void MeldeAktiviert() = 0;
  virtual void MeldeDoppelklick() = 0;
  virtual void MeldeBallonGeklickt() = 0;
  // Hidden or timed out.
  virtual void MeldeBallonGeschlossen() = 0;
};

class ITaskleistendienst {
public:
  virtual ~ITaskleistendienst() = default;
  virtual void Zeige(const std::shared_ptr<ITaskleistensymbol>& symbol) = 0;
  virtual void Entferne(const std::shared_ptr<ITaskleistensymbol>& symbol) = 0;
};

// The calling thread's notification-area service, none at first; the host that sets it keeps it
// alive while it is set.
ITaskleistendienst* AktuellerTaskleistendienst() noexcept;
void SetzeTaskleistendienst(ITaskleistendienst* dienst) noexcept;

}  // namespace varnek::ui
