#include "installer/wizard/WahlZustand.h"

#include <exception>
#include <thread>

#include "basis/Abbruch.h"

namespace varnek::fristwerk::installer::wizard {

std::shared_ptr<WahlZustand::Ordnerergebnis> WahlZustand::OrdnerAsync(std::u16string_view titel,
                                                                      std::u16string_view start) const {
  ui::IDateiauswahl* dienst = Fenster ? Fenster->Dateiauswahl() : nullptr;
  if (!dienst) return Ordnerergebnis::Fertig(std::nullopt);
  ui::OrdnerOptionen optionen;
  optionen.Titel = std::u16string(titel);
  optionen.Startpfad = std::u16string(start);
  optionen.Mehrfach = false;
  auto ergebnis = Ordnerergebnis::Neu();
  // The picker blocks until the user has chosen; the host keeps it while its window lives, and
  // the dialog holds that window until it closes.
  std::thread([dienst, optionen = std::move(optionen), ergebnis] {
    try {
      const auto ordner = dienst->WaehleOrdnerAsync(optionen, basis::Abbruch());
      std::optional<std::u16string> pfad;
      if (!ordner.empty() && ordner.front()) {
        if (const auto* p = dynamic_cast<const ui::Pfadordner*>(ordner.front().get()))
          pfad = p->Pfad();
        else
          pfad = ordner.front()->Name();
      }
      ergebnis->Erfuelle(std::move(pfad));
    } catch (...) {
      ergebnis->Scheitere(std::current_exception());
    }
  }).detach();
  return ergebnis;
}

}  // namespace varnek::fristwerk::installer::wizard
