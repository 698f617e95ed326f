#pragma once
// The folder picker of a Windows window: the system's common item dialog on a thread of its
// own (a single-threaded apartment), so that the window's thread keeps running. The header
// needs no system headers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basis/Abbruch.h"
#include "ui/core/Ausstehend.h"
#include "ui/core/Dateiauswahl.h"
#include "ui/hosts/windows/Dialogplan.h"

namespace varnek::ui {

class Comdialog;

class WindowsDateiauswahl final : public IDateiauswahl {
public:
  static constexpr const wchar_t* Fadenname = L"Varnek.UI Dateidialog";
  using Pfadliste = std::vector<std::u16string>;
  // Makes the dialog of one run, on the dialog thread.
  using Fabrik = std::function<std::unique_ptr<Comdialog>()>;

  // For the window handle `besitzer` (an HWND, or null).
  explicit WindowsDateiauswahl(void* besitzer) : besitzer_(besitzer) {}

  void* Besitzer() const noexcept { return besitzer_; }
  // The factory of later runs; an empty one restores the system's File Open dialog.
  void SetzeFabrik(Fabrik fabrik) { fabrik_ = std::move(fabrik); }

  // Blocks the calling worker thread until the dialog has ended; never call it on the thread
  // of the owner window, whose messages the dialog needs. A cancelled token raises
  // AbbruchFehler, a failed dialog its error.
  std::vector<std::shared_ptr<const Ordner>> WaehleOrdnerAsync(const OrdnerOptionen& optionen,
                                                               const basis::Abbruch& abbruch) override;

  // Starts one dialog run and returns at once. An already cancelled token gives a cancelled
  // result without a thread; a cancellation while the dialog is open closes it and cancels
  // the result. A missing factory is an argument-null error ("fabrik").
  static std::shared_ptr<Ausstehend<Pfadliste>> Laufe(void* besitzer, Fabrik fabrik, Dialogplan plan, bool mehrere,
                                                      const basis::Abbruch& abbruch);
  // Posts WM_CLOSE to the window when it is visible; always true (the enumeration goes on).
  static bool Schliesse(void* hwnd);

private:
  void* besitzer_;
  Fabrik fabrik_;
};

}  // namespace varnek::ui
