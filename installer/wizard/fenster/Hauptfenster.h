#pragma once
// The installer's one window in a graphical run: one screen at a time (loading text, welcome,
// start, removal, wizard, progress, finish). It owns the shared choice, starts the install,
// update and removal runs and turns their codes into the finish screen. A run in progress is
// not left behind by closing the window: the user is asked, and the window closes once the
// run has ended.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/Umgebung.h"
#include "installer/Vorgaenge.h"
#include "installer/produkt/Installiert.h"
#include "installer/wizard/AssistentSeite.h"
#include "installer/wizard/WahlZustand.h"
#include "ui/controls/fenster/Window.h"
#include "ui/core/Ausstehend.h"

namespace varnek::ui {
class Button;
class ContentControl;
class StackPanel;
class TextBlock;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer::wizard {

class Assistent;
class FortschrittSeite;

// The column every screen is built in: margin 24, spacing 10.
std::shared_ptr<ui::StackPanel> Bildschirmspalte();

class Hauptfenster : public ui::Window {
public:
  VARNEK_TYP(Hauptfenster, ui::Window)

  static constexpr const char* Titeltext = "Varnek Fristwerk Installer";
  static constexpr const char* Schrittfehler = "Ein Schritt ist gescheitert.";

  // The wizard's pages over the window's shared choice.
  using Seitenquelle = std::function<std::vector<std::shared_ptr<AssistentSeite>>(WahlZustand&)>;

  // What the window asks of the engine and the system; tests give their own.
  struct Dienste {
    std::function<Vorgaenge::Liste(const Umgebung&)> Installieren;
    std::function<Vorgaenge::Liste(const Umgebung&)> Aktualisieren;
    std::function<std::string(Kontext&, bool alles)> Entfernen;
    // Starts the desktop program (true) or opens its browser address (false).
    std::function<bool(ISystem*, const std::string& programmordner, std::int32_t port)> Oeffnen;
    // A file, folder or address through the system shell.
    std::function<void(const std::string& ziel)> OeffneOrt;
    static Dienste Echt();
  };

  // Which run holds the window open.
  enum class Lauf : std::uint8_t { Keiner, Einrichtung, Entfernung };

  // A missing environment is an ArgumentNullFehler "umgebung", missing pages one "seiten".
  Hauptfenster(const Umgebung* umgebung, Seitenquelle seiten, Dienste dienste = Dienste::Echt());
  ~Hauptfenster() override;

  // Reads the installation and shows the fitting first screen.
  void Lade();
  // Shows the wizard, built on first use and the same one afterwards.
  void ZeigeAssistent();
  // Each result is the run's code once the finish screen shows (0 done, 2 failed, 3
  // cancelled); an error outside the steps ends as 2 with its message.
  std::shared_ptr<ui::Ausstehend<int>> InstallierenAsync();
  std::shared_ptr<ui::Ausstehend<int>> AktualisierenAsync();
  std::shared_ptr<ui::Ausstehend<int>> FuehreAusAsync(const std::string& titel, Vorgaenge::Liste schritte,
                                                      const Installationswahl& wahl);
  // The removal's summary; a failure shows the finish screen and fails the result.
  std::shared_ptr<ui::Ausstehend<std::string>> EntfernenAsync(bool alles);

  // Puts a screen into the content host.
  void Zeige(std::shared_ptr<ui::UIElement> bildschirm);

  const Umgebung& Umwelt() const noexcept { return umgebung_; }
  const Dienste& Dienst() const noexcept { return dienste_; }
  WahlZustand& Zustand() noexcept { return zustand_; }
  const std::optional<Installiert>& Installation() const noexcept { return installiert_; }
  ui::ContentControl& Inhalt() const noexcept { return *inhalt_; }
  Assistent* AssistentOderNichts() const noexcept { return assistent_.get(); }
  FortschrittSeite* LaufendeSeite() const noexcept { return seite_.get(); }
  Lauf Laufend() const noexcept { return lauf_; }
  // The question shown when the window is closed during an install or update.
  ui::StackPanel& Schliessfrage() const noexcept { return *frage_; }
  ui::Button& BleibenKnopf() const noexcept { return *bleiben_; }
  ui::Button& AbbrechenUndSchliessenKnopf() const noexcept { return *abbrechenSchliessen_; }
  bool SchliesstNachLauf() const noexcept { return schliessenNachLauf_; }

private:
  std::shared_ptr<Hauptfenster> Selbst();
  void BeimSchliessen(ui::FensterSchliessenArgs& args);
  void Bleibe();
  void BrichAbUndSchliesse();
  void LaufEndet();
  // The finish screen for an error that escaped a run: code 2 and its message.
  void ZeigeGescheitert(const std::exception_ptr& fehler, std::shared_ptr<Kontext> k, const Installationswahl& wahl);
  void LiesInstallation(const std::string& programmordner);

  Umgebung umgebung_;
  Seitenquelle seiten_;
  Dienste dienste_;
  WahlZustand zustand_;
  std::optional<Installiert> installiert_;
  std::shared_ptr<ui::ContentControl> inhalt_;
  std::shared_ptr<ui::StackPanel> frage_;
  std::shared_ptr<ui::Button> bleiben_;
  std::shared_ptr<ui::Button> abbrechenSchliessen_;
  std::shared_ptr<Assistent> assistent_;
  std::shared_ptr<FortschrittSeite> seite_;
  Lauf lauf_ = Lauf::Keiner;
  bool schliessenNachLauf_ = false;
  basis::Abo schliessenAbo_;
};

}  // namespace varnek::fristwerk::installer::wizard
