/*
 * Drives the installer's window: it picks the first screen, swaps screens in the content host and
 * holds the window open while a run is in progress. Install and update share one path through
 * FuehreAusAsync, which shows a progress page and continues when its run ends; a removal works on
 * a thread of its own. The run mark lauf_ makes BeimSchliessen refuse a close, and LaufEndet
 * clears it and makes up for a close that was asked for meanwhile. Errors outside the steps go
 * through ZeigeGescheitert to the finish screen.
 */
#include "installer/wizard/fenster/Hauptfenster.h"

#include <thread>
#include <utility>

#include "basis/Fehler.h"
#include "installer/ablauf/Kontext.h"
#include "installer/ablauf/Zeitgeber.h"
#include "installer/integration/Programmstart.h"
#include "installer/system/Prozesse.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/Bausteine.h"
#include "installer/wizard/FortschrittSeite.h"
#include "installer/wizard/fenster/EntfernenSeite.h"
#include "installer/wizard/fenster/FertigSeite.h"
#include "installer/wizard/fenster/StartSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/GridLength.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {

std::shared_ptr<ui::StackPanel> Bildschirmspalte() {
  auto p = ui::FrameworkElement::Neu<ui::StackPanel>();
  p->SetMargin({24, 24, 24, 24});
  p->SetSpacing(10);
  return p;
}

// Binds the services to the real engine and system. The removal gets a new Abbruch that nobody
// keeps, so the window has no means to stop it and can only wait.
Hauptfenster::Dienste Hauptfenster::Dienste::Echt() {
  return {
      [](const Umgebung& u) { return Vorgaenge::Installieren(u.Paket()); },
      [](const Umgebung& u) { return Vorgaenge::Aktualisieren(u.Paket()); },
      [](Kontext& k, bool alles) { return Vorgaenge::EntfernenAsync(&k, alles, basis::Abbruch()); },
      [](ISystem* s, const std::string& ordner, std::int32_t port) { return programmstart::Oeffnen(s, ordner, port); },
      [](const std::string& ziel) { Prozesse::Oeffne(ziel); }};
}

namespace {
const Umgebung& Pruefe(const Umgebung* u) {
  if (!u) throw basis::ArgumentNullFehler("umgebung");
  return *u;
}

// Rethrows the stored error to get at its message, so the pointer must not be null. An empty
// message or a foreign exception type gives no value, and the finish screen then falls back to
// Schrittfehler.
std::optional<std::string> NachrichtVon(const std::exception_ptr& fehler) {
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    if (*e.what()) return std::string(e.what());
  } catch (...) {
  }
  return std::nullopt;
}
}  // namespace

Hauptfenster::Hauptfenster(const Umgebung* umgebung, Seitenquelle seiten, Dienste dienste)
    : umgebung_(Pruefe(umgebung)),
      seiten_(std::move(seiten)),
      dienste_(std::move(dienste)),
      zustand_(this, umgebung_.Vorgabe()) {
  // Tests the member, because the parameter has already been moved from.
  if (!seiten_) throw basis::ArgumentNullFehler("seiten");
  SetTitle(std::u16string(u"Varnek Fristwerk Installer"));
  SetWidth(900);
  SetHeight(640);

  inhalt_ = ui::FrameworkElement::Neu<ui::ContentControl>();
  auto lade = ui::FrameworkElement::Neu<ui::TextBlock>();
  lade->SetText(u"Lade \u2026");
  lade->SetMargin({24, 24, 24, 24});
  inhalt_->SetContent(ui::Objekt(lade));

  // The question when the window is closed during an install or update; hidden until then.
  frage_ = ui::FrameworkElement::Neu<ui::StackPanel>();
  frage_->SetMargin({24, 16, 24, 0});
  frage_->SetSpacing(8);
  frage_->SetVisibility(ui::Visibility::Collapsed);
  frage_->Children().Add(Bausteine::Hinweis(
      "Die Einrichtung läuft noch. Wird sie jetzt abgebrochen, bleibt sie unfertig; das Fenster schliesst, "
      "sobald der laufende Schritt aufgehört hat."));
  bleiben_ = Bausteine::Knopf("Weiter einrichten", [this] { Bleibe(); });
  abbrechenSchliessen_ = Bausteine::Knopf("Abbrechen und schliessen", [this] { BrichAbUndSchliesse(); });
  frage_->Children().Add(Bausteine::Reihe({bleiben_, abbrechenSchliessen_}));

  auto raster = ui::FrameworkElement::Neu<ui::Grid>();
  // The automatic row takes no height while the question is collapsed, which leaves the whole
  // window to the screen in the star row.
  raster->RowDefinitions().Add(std::make_shared<ui::RowDefinition>(ui::GridLength::Auto()));
  raster->RowDefinitions().Add(std::make_shared<ui::RowDefinition>(ui::GridLength::Star(1)));
  ui::Grid::SetRow(frage_.get(), 0);
  ui::Grid::SetRow(inhalt_.get(), 1);
  raster->Children().Add(frage_);
  raster->Children().Add(inhalt_);
  SetContent(ui::Objekt(raster));

  schliessenAbo_ = Closing().Abonniere([this](ui::Window&, ui::FensterSchliessenArgs& a) { BeimSchliessen(a); });
}

Hauptfenster::~Hauptfenster() = default;

// Empty unless a shared pointer owns the window. The continuations of the runs would then find no
// window and cancel their results, so the window has to be created under shared ownership.
std::shared_ptr<Hauptfenster> Hauptfenster::Selbst() {
  return std::static_pointer_cast<Hauptfenster>(weak_from_this().lock());
}

void Hauptfenster::Zeige(std::shared_ptr<ui::UIElement> bildschirm) {
  inhalt_->SetContent(ui::Objekt(std::move(bildschirm)));
}

void Hauptfenster::LiesInstallation(const std::string& programmordner) {
  installiert_ = Installiert::Lies(programmordner);
}

// An order to remove wins over an installation that was found; only without that order does the
// reading decide between start and welcome screen.
void Hauptfenster::Lade() {
  LiesInstallation(zustand_.Wahl.Programmordner);
  if (umgebung_.Auftrag.Art == Art::Entfernen)
    Zeige(ui::FrameworkElement::Neu<EntfernenSeite>(this));
  else if (installiert_)
    Zeige(ui::FrameworkElement::Neu<StartSeite>(this, &*installiert_));
  else
    Zeige(ui::FrameworkElement::Neu<WillkommenSeite>(this));
}

void Hauptfenster::ZeigeAssistent() {
  if (!assistent_) {
    // The window owns the wizard and the wizard owns this action; a strong pointer here would keep
    // both alive forever.
    const std::weak_ptr<Hauptfenster> w = Selbst();
    assistent_ = ui::FrameworkElement::Neu<Assistent>(seiten_(zustand_), "Installieren", [w] {
      if (auto f = w.lock()) (void)f->InstallierenAsync();
    });
  }
  Zeige(assistent_);
}

std::shared_ptr<ui::Ausstehend<int>> Hauptfenster::InstallierenAsync() {
  // A copy: later changes to the shared choice do not reach a run that has begun.
  const Installationswahl wahl = zustand_.Wahl;
  Vorgaenge::Liste schritte;
  try {
    schritte = dienste_.Installieren(umgebung_);
  } catch (...) {
    ZeigeGescheitert(std::current_exception(), nullptr, wahl);
    // No run was marked yet, so there is nothing to end and the result is complete at once.
    return ui::Ausstehend<int>::Fertig(2);
  }
  return FuehreAusAsync("Fristwerk wird eingerichtet", std::move(schritte), wahl);
}

std::shared_ptr<ui::Ausstehend<int>> Hauptfenster::AktualisierenAsync() {
  // An installation that was read supplies the choice through AlsWahl; without one the shared
  // choice is used as it stands.
  const Installationswahl wahl = installiert_ ? installiert_->AlsWahl(zustand_.Wahl) : zustand_.Wahl;
  Vorgaenge::Liste schritte;
  try {
    schritte = dienste_.Aktualisieren(umgebung_);
  } catch (...) {
    ZeigeGescheitert(std::current_exception(), nullptr, wahl);
    return ui::Ausstehend<int>::Fertig(2);
  }
  return FuehreAusAsync("Fristwerk wird aktualisiert", std::move(schritte), wahl);
}

std::shared_ptr<ui::Ausstehend<int>> Hauptfenster::FuehreAusAsync(const std::string& titel, Vorgaenge::Liste schritte,
                                                                  const Installationswahl& wahl) {
  auto ergebnis = ui::Ausstehend<int>::Neu();
  std::shared_ptr<Kontext> k;
  try {
    auto seite = ui::FrameworkElement::Neu<FortschrittSeite>(titel, std::move(schritte));
    // At once: the wizard leaves the screen, so its finish action cannot start a second run.
    Zeige(seite);
    seite_ = seite;
    lauf_ = Lauf::Einrichtung;
    // Created after the run is marked; if this throws, the outer catch shows the failure without a
    // context and LaufEndet takes the mark back.
    k = std::make_shared<Kontext>(umgebung_.Kontext(wahl, seite->Zeilensenke()));
    const std::weak_ptr<Hauptfenster> w = Selbst();
    seite->LaufeAsync(k)->Dann([w, seite, k, wahl, ergebnis](const ui::Ausstehend<int>& lauf) {
      const auto f = w.lock();
      if (!f) {
        ergebnis->BrichAb();
        return;
      }
      int code = 2;
      try {
        code = lauf.Ergebnis();
        f->LiesInstallation(wahl.Programmordner);
        f->Zeige(ui::FrameworkElement::Neu<FertigSeite>(f.get(), code, k, seite->LetzterFehler()));
      } catch (...) {
        // A run that returned 0 still counts as 2 if reading the installation or building the
        // finish screen throws.
        code = 2;
        f->ZeigeGescheitert(std::current_exception(), k, wahl);
      }
      // Comes before the result is fulfilled, so whoever waits on it finds no run marked any more.
      // This call may close the window; the locked pointer keeps the object alive until the end of
      // the continuation.
      f->LaufEndet();
      ergebnis->Erfuelle(code);
    });
  } catch (...) {
    ZeigeGescheitert(std::current_exception(), k, wahl);
    LaufEndet();
    ergebnis->Erfuelle(2);
  }
  return ergebnis;
}

std::shared_ptr<ui::Ausstehend<std::string>> Hauptfenster::EntfernenAsync(bool alles) {
  auto ergebnis = ui::Ausstehend<std::string>::Neu();
  const Installationswahl wahl = installiert_ ? installiert_->AlsWahl(zustand_.Wahl) : zustand_.Wahl;
  std::shared_ptr<Kontext> k;
  try {
    // No line sink: the removal's lines go to the log file only.
    k = std::make_shared<Kontext>(umgebung_.Kontext(wahl));
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    ZeigeGescheitert(fehler, nullptr, wahl);
    ergebnis->Scheitere(fehler);
    return ergebnis;
  }
  // Marked only once the context exists, since the early return above does not pass through
  // LaufEndet.
  lauf_ = Lauf::Entfernung;
  auto arbeit = ui::Ausstehend<std::string>::Neu();
  // The detached thread captures the context, the flag and a copy of the service but not the
  // window, so it does not depend on the window's lifetime. Its errors travel through `arbeit`,
  // because an exception leaving a thread function would end the process.
  std::thread([arbeit, k, alles, entfernen = dienste_.Entfernen] {
    try {
      arbeit->Erfuelle(entfernen(*k, alles));
    } catch (...) {
      arbeit->Scheitere(std::current_exception());
    }
  }).detach();
  const std::weak_ptr<Hauptfenster> w = Selbst();
  arbeit->Dann([w, k, wahl, ergebnis](const ui::Ausstehend<std::string>& a) {
    const auto f = w.lock();
    if (!f) {
      ergebnis->BrichAb();
      return;
    }
    try {
      std::string text = a.Ergebnis();
      f->LiesInstallation(f->zustand_.Wahl.Programmordner);
      f->LaufEndet();
      ergebnis->Erfuelle(std::move(text));
    } catch (...) {
      const std::exception_ptr fehler = std::current_exception();
      f->ZeigeGescheitert(fehler, k, wahl);
      f->LaufEndet();
      ergebnis->Scheitere(fehler);
    }
  });
  return ergebnis;
}

void Hauptfenster::ZeigeGescheitert(const std::exception_ptr& fehler, std::shared_ptr<Kontext> k,
                                    const Installationswahl& wahl) {
  // The log gets the full text first; the screen shows only the message.
  umgebung_.Protokolliere("Fehler ausserhalb der Schritte: " + FehlerVolltext(fehler));
  // The finish screen rejects a missing context, so an error that came before there was one gets a
  // plain one built from the choice.
  if (!k) k = std::make_shared<Kontext>(wahl, umgebung_.System, nullptr, nullptr, Zeitgeber::System());
  try {
    LiesInstallation(wahl.Programmordner);
  } catch (...) {
    // A failed reading is only logged, otherwise it would keep the finish screen from showing the
    // first error.
    umgebung_.Protokolliere("Die Installation lässt sich nicht lesen: " + FehlerVolltext(std::current_exception()));
  }
  Zeige(ui::FrameworkElement::Neu<FertigSeite>(this, 2, std::move(k), NachrichtVon(fehler)));
}

void Hauptfenster::BeimSchliessen(ui::FensterSchliessenArgs& args) {
  // Without a run the close goes through. During an install or update it is refused and the
  // question appears; during a removal it is refused and remembered.
  if (lauf_ == Lauf::Keiner) return;
  args.Cancel = true;
  if (schliessenNachLauf_) return;  // already waiting for the end
  if (lauf_ == Lauf::Entfernung) {
    // A removal has no token: it is awaited.
    schliessenNachLauf_ = true;
    umgebung_.Protokolliere("Fenster geschlossen während der Entfernung: Es schliesst, sobald sie beendet ist.");
    return;
  }
  frage_->SetVisibility(ui::Visibility::Visible);
}

void Hauptfenster::Bleibe() {
  frage_->SetVisibility(ui::Visibility::Collapsed);
  umgebung_.Protokolliere("Fenster bleibt offen: Der Lauf geht weiter.");
}

void Hauptfenster::BrichAbUndSchliesse() {
  frage_->SetVisibility(ui::Visibility::Collapsed);
  // The run may have ended before the click, and then there is no end left to wait for.
  if (lauf_ == Lauf::Keiner) {
    Close();
    return;
  }
  // Set before the cancel request, so that LaufEndet sees it even if the run ends during that
  // call.
  schliessenNachLauf_ = true;
  umgebung_.Protokolliere("Lauf abgebrochen beim Schliessen: Das Fenster schliesst, sobald er beendet ist.");
  if (seite_) seite_->Abbrechen();
}

void Hauptfenster::LaufEndet() {
  // Must be cleared before Close(), because BeimSchliessen refuses every close while a run is
  // marked.
  lauf_ = Lauf::Keiner;
  seite_.reset();
  frage_->SetVisibility(ui::Visibility::Collapsed);
  if (!schliessenNachLauf_) return;
  schliessenNachLauf_ = false;
  umgebung_.Protokolliere("Der Lauf ist beendet: Das Fenster schliesst.");
  Close();
}

}  // namespace varnek::fristwerk::installer::wizard
