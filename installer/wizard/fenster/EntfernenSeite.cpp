/*
 * Builds the removal screen and passes its single action on to the main window. The constructor
 * stacks the texts, the check box and the two buttons in one column. A press on the removal button
 * starts the window's removal, and its summary later replaces the status line.
 */
#include "installer/wizard/fenster/EntfernenSeite.h"

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {

EntfernenSeite::EntfernenSeite(Hauptfenster* f) : fenster_(&basis::NichtNull(f, "f")) {
  spalte_ = Bildschirmspalte();
  spalte_->Children().Add(Bausteine::Titel("Varnek Fristwerk entfernen"));
  spalte_->Children().Add(Bausteine::Hinweis(
      "Programm, Autostart und Verknüpfungen werden entfernt. Die Briefe bleiben immer. Programmordner: " +
      fenster_->Zustand().Wahl.Programmordner));
  alles_ = ui::FrameworkElement::Neu<ui::CheckBox>();
  alles_->SetContent(
      ui::Objekt(u"Auch meine Fälle, Einstellungen und das Gelernte löschen (lässt sich nicht rückgängig machen)"));
  spalte_->Children().Add(alles_);
  status_ = Bausteine::Hinweis("");
  spalte_->Children().Add(status_);
  entfernen_ = Bausteine::Vorwaertsknopf("Entfernen", [this] { Entferne(); });
  Hauptfenster* fenster = fenster_;
  schliessen_ = Bausteine::Knopf("Schliessen", [fenster] { fenster->Close(); });
  spalte_->Children().Add(Bausteine::Reihe({entfernen_, schliessen_}));
  SetContent(ui::Objekt(spalte_));
}

void EntfernenSeite::Entferne() {
  // Stays off: a removal runs once per screen.
  entfernen_->SetIsEnabled(false);
  status_->SetText(u"Entferne \u2026");
  // Read once before the removal starts, so ticking the box while it runs changes nothing.
  const bool alles = alles_->IsChecked() == true;
  // A failure shows the finish screen instead; this screen then only gives up.
  fenster_->EntfernenAsync(alles)->Dann([status = status_](const ui::Ausstehend<std::string>& a) {
    // The continuation holds the text block by shared pointer and not the screen, so it can still
    // write once the window shows another one. Any outcome but success leaves the status text
    // untouched.
    if (a.Stand() == ui::Ausgang::Erfuellt) status->SetText(basis::Utf16(*a.Wert(), basis::Schlecht::Ersetzen));
  });
}

}  // namespace varnek::fristwerk::installer::wizard
