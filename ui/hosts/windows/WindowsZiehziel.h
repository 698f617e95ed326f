#pragma once
// Finds out where the user dropped a drag that carries a promise of files: the window offers
// an empty marker folder as the dragged file, and this learns the folder the receiver copied
// it into, from file-system watchers on the given roots or from a receiver that writes the
// path into the named section "Local\Varnek.UI.Ziehen.<id>" and sets the event
// "Local\Varnek.UI.Ziehen.<id>.Fertig". The header needs no system header; `Wirkung` and the
// names are plain code, the rest is the Windows build's.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/Ausstehend.h"
#include "ui/core/DataObject.h"

namespace varnek::ui {

class WindowsZiehziel : public std::enable_shared_from_this<WindowsZiehziel> {
public:
  // How long the window waits for the destination after the drop.
  static constexpr std::chrono::milliseconds Wartezeit{10'000};
  using Ziel = std::optional<std::u16string>;

  // A new marker folder and a watcher over it. Without roots (null) every fixed drive is
  // watched; tests always pass their own.
  static std::shared_ptr<WindowsZiehziel> Beginne(const std::vector<std::u16string>* wurzeln);
  // For tests: the roots that Beginne without roots watches instead of the fixed drives; none
  // gives the drives back.
  static void SetzeVorgabewurzeln(std::optional<std::vector<std::u16string>> wurzeln);
  // Creates the section (which must not exist yet), the event and a watcher per root; a root
  // that cannot be watched is skipped. Fails with the system's error otherwise, leaving
  // nothing behind but the marker folder, which belongs to the caller then.
  static std::shared_ptr<WindowsZiehziel> Neu(const std::u16string& markenpfad,
                                              const std::vector<std::u16string>& wurzeln);
  ~WindowsZiehziel();
  WindowsZiehziel(const WindowsZiehziel&) = delete;
  WindowsZiehziel& operator=(const WindowsZiehziel&) = delete;

  static std::u16string Abschnittsname(std::u16string_view kennung);
  static std::u16string Ereignisname(std::u16string_view kennung);
  // Of a drop effect (copy 1, move 2, link 4) and the Shift key: 0 none, 1 copy, 2 move.
  static std::int32_t Wirkung(std::int32_t effekt, bool umschalt) noexcept;

  // The destination folder, or none after the time is up.
  std::shared_ptr<Ausstehend<Ziel>> WarteAufZielAsync(std::chrono::milliseconds zeit);
  // The destination a receiver wrote into the section, or none.
  Ziel LiesAbbildung() const;
  // A watcher saw a folder with the marker's name at this path (any thread).
  void Gesehen(std::u16string_view pfad);
  // Finishes the drag: waits for the destination (unless `wirkung` is 0), has the promises
  // deliver into it, then disposes the watcher in any case. Missing arguments are
  // argument-null errors ("versprechen", "ziel").
  static std::shared_ptr<Ausstehend<bool>> SchliesseAbAsync(const DataObject::Versprechen* versprechen,
                                                            std::shared_ptr<WindowsZiehziel> ziel, std::int32_t wirkung,
                                                            std::chrono::milliseconds zeit);
  // Stops the watchers, closes the event and the section and removes the marker folder.
  void Dispose();

  const std::u16string& Markenpfad() const noexcept;
  const std::u16string& Kennung() const noexcept;
  std::size_t Waechterzahl() const noexcept;

  struct Zustand;

private:
  struct Privat {};

public:
  WindowsZiehziel(Privat, std::shared_ptr<Zustand> zustand);

private:
  std::shared_ptr<Zustand> z_;
};

}  // namespace varnek::ui
