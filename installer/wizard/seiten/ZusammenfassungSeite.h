#pragma once
// The wizard's last page: the whole choice as plain text and its whole check once more. The
// key and the password never appear in it.
#include <memory>
#include <optional>
#include <string>

#include "installer/wahl/Installationswahl.h"
#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {

class ZusammenfassungSeite : public Wahlseite {
public:
  VARNEK_TYP(ZusammenfassungSeite, Wahlseite)

  ZusammenfassungSeite(WahlZustand* z, std::string starttext);

  std::string Titel() const override { return "Zusammenfassung"; }
  std::optional<std::string> Fehler() const override;
  // The other pages have changed the choice meanwhile.
  void BeimZeigen() override;

  const std::string& Starttext() const noexcept { return starttext_; }
  ui::TextBlock& Uebersicht() const noexcept { return *uebersicht_; }

  // The nine lines, joined by CR LF.
  static std::string Zusammenfassung(const Installationswahl& w);

private:
  std::shared_ptr<ui::TextBlock> uebersicht_;
  std::string starttext_;
};

}  // namespace varnek::fristwerk::installer::wizard
