#pragma once
// The notification-area service of a host and the calling thread's slot for it.
#include <memory>
#include <string>
#include <vector>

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
// alive while it is set. A new service takes over every visible symbol of the thread: each is
// removed from the old service and shown by the new one (the same service again moves none). A
// service that fails is reported to the application; the other symbols still move.
ITaskleistendienst* AktuellerTaskleistendienst() noexcept;
void SetzeTaskleistendienst(ITaskleistendienst* dienst) noexcept;

// The calling thread's visible symbols, in the order they became visible.
const std::vector<std::shared_ptr<ITaskleistensymbol>>& SichtbareTaskleistensymbole();
// Adds the symbol to the visible ones (once) and shows it by the current service; a missing
// symbol is an argument-null error. A failure of the service passes on, the symbol stays listed.
void ZeigeTaskleistensymbol(const std::shared_ptr<ITaskleistensymbol>& symbol);
// Takes it out of the visible ones and removes it from the current service; not visible: nothing.
void VerbergeTaskleistensymbol(const std::shared_ptr<ITaskleistensymbol>& symbol);

}  // namespace varnek::ui
