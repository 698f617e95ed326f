#include "installer/schritte/ClaudeCode.h"

#include <filesystem>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "installer/ablauf/Kontext.h"
#include "installer/integration/ISystem.h"
#include "installer/laden/Herkunft.h"
#include "installer/laden/Netz.h"
#include "installer/schritte/PaketFinden.h"
#include "installer/system/Dateiwerk.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

ClaudeCode::ClaudeCode(std::string quelle)
    : quelle_(quelle.empty() ? PaketFinden::StandardQuelle() : std::move(quelle)) {}

void ClaudeCode::AusfuehrenAsync(Kontext& k, std::function<void(const Stand&)> p, const basis::Abbruch& abbruch) {
  if (!p) throw basis::ArgumentNullFehler("p");
  if (k.Wahl().Ki != KiWeg::ClaudeAbo) throw Uebersprungen("Nur mit dem Claude-Abo nötig.");
  ISystem& system = k.System();
  if (system.Claudepfad()) throw Uebersprungen("Schon da.");
  if (!k.Wahl().ClaudeCode) throw Uebersprungen("Nicht gewählt.");

  const std::string adresse = quelle_ + "downloads/claude-install.ps1";
  const fs::path ordner = basis::PfadAus(k.Temp()) / "claude";
  const fs::path skript = ordner / "claude-install.ps1";
  fs::path signatur = skript;
  signatur += ".paket";
  auto weg = [&] {
    std::error_code ec;
    fs::remove(skript, ec);
  };

  try {
    Dateiwerk::Ordner(ordner);
    Netz::LadeAsync(k.Http().get(), adresse, skript, "Das Skript für Claude Code", p, abbruch, 4294967296);
    Netz::LadeAsync(k.Http().get(), adresse + ".paket", signatur, "Die Signatur des Skripts für Claude Code", p,
                    abbruch, 1048576);
  } catch (const Schrittfehler& f) {
    weg();
    throw Uebersprungen(f.Was() + ": " + f.Warum() +
                        " Claude Code bitte später selbst nach der Anleitung von Anthropic einrichten.");
  } catch (const basis::EinAusgabeFehler& f) {
    weg();
    throw Uebersprungen(std::string(f.what()) +
                        " Claude Code bitte später selbst nach der Anleitung von Anthropic einrichten.");
  } catch (const basis::ZugriffFehler& f) {
    weg();
    throw Uebersprungen(std::string(f.what()) +
                        " Claude Code bitte später selbst nach der Anleitung von Anthropic einrichten.");
  }
  try {
    Herkunft::PruefeAsync(basis::PfadText(skript), k.Vertrauen().get(), "Das Skript für Claude Code", abbruch);
  } catch (const Schrittfehler&) {
    weg();  // a refused script never stays where it could be run
    throw;
  }
  system.ClaudeCodeAsync(&k, basis::PfadText(skript), p, abbruch);
}

}  // namespace varnek::fristwerk::installer
