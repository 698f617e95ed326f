/*
 * Builds the whole screen once, in the constructor: a column of title, hints and a button row that
 * becomes the page's content. The page takes no decisions after that; its two buttons call
 * straight back into the window, to start the wizard or to close.
 */
#include "installer/wizard/fenster/WillkommenSeite.h"

#include "basis/Fehler.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/fenster/Hauptfenster.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/StackPanel.h"

namespace varnek::fristwerk::installer::wizard {

WillkommenSeite::WillkommenSeite(Hauptfenster* f) : fenster_(&basis::NichtNull(f, "f")) {
  spalte_ = Bildschirmspalte();
  spalte_->Children().Add(Bausteine::Titel("Varnek Fristwerk einrichten"));
  spalte_->Children().Add(
      Bausteine::Hinweis("Fristwerk liest Briefe von Gericht, Behörden oder der Gegenpartei, sagt in einfacher "
                         "Sprache, was zu tun ist und bis wann, und erinnert an Fristen. Es ersetzt keinen Anwalt."));
  spalte_->Children().Add(Bausteine::Hinweis(
      "Alles bleibt auf diesem Rechner. Nur was die KI lesen muss, geht an den KI-Anbieter, den Sie wählen."));
  spalte_->Children().Add(
      Bausteine::Hinweis("Auf den nächsten Seiten legen Sie Ordner, KI, Land, Sprachen, Gruppen und das Kennwort "
                         "fest. Danach richtet der Installer alles ein."));
  // Read once while building, so a later change of the flag neither adds nor removes this hint.
  if (fenster_->Umwelt().Auftrag.OhneAutostart)
    spalte_->Children().Add(Bausteine::Hinweis("Testmodus: ohne Autostart, Verknüpfungen und Eintrag zum Entfernen."));
  // The handlers capture this copy of the pointer instead of the page, so a click touches no page
  // member; the window must outlive the buttons.
  Hauptfenster* fenster = fenster_;
  los_ = Bausteine::Vorwaertsknopf("Los", [fenster] { fenster->ZeigeAssistent(); });
  schliessen_ = Bausteine::Knopf("Schliessen", [fenster] { fenster->Close(); });
  spalte_->Children().Add(Bausteine::Reihe({los_, schliessen_}));
  SetContent(ui::Objekt(spalte_));
}

}  // namespace varnek::fristwerk::installer::wizard
