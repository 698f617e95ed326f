/*
 * Builds the screen for an existing installation: a card with version and folder, a hint on
 * updating and a row of four buttons. The constructor does all the work and the page keeps no
 * state of a run; each button hands over to the main window, which updates, opens the program,
 * shows the removal screen or closes.
 */
#include "installer/wizard/fenster/StartSeite.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Card.h"

namespace varnek::fristwerk::installer::wizard {

namespace {
// Lets the null check happen inside the initialiser list, before inst_ is set from the pointer.
const Installiert& Pruefe(const Installiert* inst) {
  if (!inst) throw basis::ArgumentNullFehler("inst");
  return *inst;
}
}  // namespace

StartSeite::StartSeite(Hauptfenster* f, const Installiert* inst)
    : fenster_(&basis::NichtNull(f, "f")), inst_(Pruefe(inst)) {
  spalte_ = Bildschirmspalte();
  spalte_->Children().Add(Bausteine::Titel("Varnek Fristwerk ist installiert"));
  auto innen = ui::FrameworkElement::Neu<ui::StackPanel>();
  innen->SetSpacing(4);
  auto fassung = ui::FrameworkElement::Neu<ui::TextBlock>();
  fassung->SetText(basis::Utf16("Fristwerk " + inst_.Fassung, basis::Schlecht::Ersetzen));
  fassung->SetFontSize(18);
  fassung->SetFontWeight(600);
  innen->Children().Add(fassung);
  innen->Children().Add(Bausteine::Hinweis(inst_.Ordner));
  auto karte = ui::FrameworkElement::Neu<ui::Card>();
  karte->SetPadding({16, 16, 16, 16});
  karte->SetContent(ui::Objekt(innen));
  spalte_->Children().Add(karte);
  spalte_->Children().Add(
      Bausteine::Hinweis("Aktualisieren holt die neueste Fassung; Fälle, Einstellungen und das Gelernte bleiben."));

  // The handlers capture the window and not this page, because updating and removing put another
  // screen in its place.
  Hauptfenster* fenster = fenster_;
  // The task is dropped: the window itself shows progress and result.
  aktualisieren_ = Bausteine::Vorwaertsknopf("Aktualisieren", [fenster] { (void)fenster->AktualisierenAsync(); });
  // Folder and port are copied when the page is built, so the button keeps opening that
  // installation.
  oeffnen_ = Bausteine::Knopf("Öffnen", [fenster, ordner = inst_.Ordner, port = inst_.Port()] {
    fenster->Dienst().Oeffnen(fenster->Umwelt().System.get(), ordner, port);
  });
  entfernen_ = Bausteine::Knopf("Entfernen \u2026",
                                [fenster] { fenster->Zeige(ui::FrameworkElement::Neu<EntfernenSeite>(fenster)); });
  schliessen_ = Bausteine::Knopf("Schliessen", [fenster] { fenster->Close(); });
  spalte_->Children().Add(Bausteine::Reihe({aktualisieren_, oeffnen_, entfernen_, schliessen_}));
  SetContent(ui::Objekt(spalte_));
}

}  // namespace varnek::fristwerk::installer::wizard
