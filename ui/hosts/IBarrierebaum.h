#pragma once
// What the hosts need of a window's accessibility tree. The accessibility layer comes later in
// the build order; its tree implements this interface and installs the factory through which
// the window binding creates one per window root.
#include <cstdint>
#include <functional>
#include <memory>

#include "basis/Ereignis.h"

namespace varnek::ui {

class Fensterwurzel;

// The events of one rebuild, immutable once delivered; the accessibility layer gives them
// their records.
class IBarriereLieferung {
public:
  virtual ~IBarriereLieferung() = default;
  virtual std::int32_t Anzahl() const = 0;
};

class IBarrierebaum {
public:
  using Fabrik = std::function<std::shared_ptr<IBarrierebaum>(Fensterwurzel& wurzel)>;

  virtual ~IBarrierebaum() = default;
  // Asks for a frame.
  virtual basis::Ereignis<>& AktualisierungAngefordert() noexcept = 0;
  // After each rebuild: the events it found.
  virtual basis::Ereignis<const std::shared_ptr<const IBarriereLieferung>&>& Ereignisse() noexcept = 0;
  // Rebuilds when switched on and marked; true when it rebuilt.
  virtual bool Aktualisiere() = 0;
  virtual void Deaktiviere() = 0;
  // Clients listening; the binding drives the tree only while there are any.
  virtual std::int32_t Klienten() const noexcept = 0;
  virtual void MarkiereNeubau() = 0;

  // The factory of the process (none until the accessibility layer installs one; then windows
  // have no tree). Safe from any thread.
  static void SetzeFabrik(Fabrik fabrik);
  static Fabrik AktuelleFabrik();
};

}  // namespace varnek::ui
