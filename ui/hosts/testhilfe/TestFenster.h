/*
 * Supplies doubles whose state is public, so that a test can set up inputs and read results
 * directly. The window records what it is given, and its events are raised by the test, apart from
 * the closing report that disposal raises itself. The accessibility tree writes its calls to a
 * log, and the factory guard puts such trees in place of real ones while it exists. Counters grow
 * after a step has passed its failure check, so a failed step leaves no trace in them.
 */
#pragma once
// For tests of the binding and the connection: a window element, a bare host window whose
// steps can be made to fail, and an accessibility tree that logs what it is asked.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/hosts/IBarrierebaum.h"
#include "ui/hosts/IFensterelement.h"
#include "ui/hosts/IHostWindow.h"

namespace varnek::ui::test {

// The parameter named by the argument-null error that `f` raises, or "" when it raises none.
template <typename F>
std::string NullParameter(F&& f) {
  // Other exception types pass through to the caller, so an unexpected error is not mistaken for a
  // missing one.
  try {
    f();
  } catch (const basis::ArgumentNullFehler& e) {
    return e.Parameter();
  }
  return "";
}

// Answers each query from a public field, which a test may change at any time; a change by itself
// notifies nobody.
class TestFensterelement : public Knoten, public IFensterelement {
public:
  VARNEK_TYP(TestFensterelement, Knoten)

  std::optional<std::u16string> Title() const override { return titel; }
  Size Wunschgroesse() const override { return wunsch; }
  bool ShowInTaskbar() const override { return taskleiste; }
  bool Topmost() const override { return oben; }
  std::int32_t WindowStyle() const override { return stil; }
  bool ShowActivated() const override { return aktivieren; }
  std::shared_ptr<const NativesMenue> NativesSystemmenue() const override { return nullptr; }

  std::optional<std::u16string> titel;
  Size wunsch{400, 300};
  bool taskleiste = true;
  bool oben = false;
  std::int32_t stil = 0;
  bool aktivieren = true;
};

// A host window with nothing but the contract; `wirf` names the step that fails.
class Probefenster : public IHostWindow, public IHostBarriere, public IHostEingabe {
public:
  void Dispose() override {
    if (beendet) return;
    // Set before the event, so a handler that disposes the window again returns at once and
    // closing is reported a single time.
    beendet = true;
    geaendert.Ausloesen(FensterAenderung{FensterAenderungsArt::Geschlossen, groesse, skalierung});
  }
  bool IstBeendet() const noexcept override { return beendet; }
  void ZeigeBereiche(std::span<const PixelRechteck> b, const std::shared_ptr<const PixelFlaeche>& f) override {
    if (!f) throw basis::ArgumentNullFehler("flaeche");
    // The span is copied because it does not own its data. The list is replaced, so it shows the
    // latest call only, while gezeigt counts them all.
    bereiche.assign(b.begin(), b.end());
    flaeche = f;
    ++gezeigt;
  }
  Size Groesse() const noexcept override { return groesse; }
  double Skalierung() const noexcept override { return skalierung; }
  basis::Ereignis<const EingabeEreignis&>& Eingabe() noexcept override { return eingabe; }
  basis::Ereignis<const FensterAenderung&>& Geaendert() noexcept override { return geaendert; }
  basis::Ereignis<Zeitspanne>& BildTakt() noexcept override { return takt; }
  basis::Ereignis<SchliessenAngefragtArgs&>& SchliessenAngefragt() noexcept override { return schliessen; }
  // Stores the size without reporting it; a test that needs the report raises geaendert itself.
  void SetzeGroesse(Size g) override { groesse = g; }
  void FordereBildAn() override {
    if (wirf == "FordereBildAn") throw basis::OperationFehler("FordereBildAn kaputt");
    ++anforderungen;
  }
  void Aktiviere() override {}
  void SetzeZustand(std::int32_t) override {}
  void SetzeTitel(const std::u16string&) override {}
  void Zeige() override {}
  void SetzeBesitzer(IHostWindow* b) override { besitzer = b; }
  void SetzeBarriere(const std::shared_ptr<IBarrierebaum>& baum) override {
    // Fails only when the tree is taken away. Attaching still works, so a test can get as far as
    // the teardown before the error strikes.
    if (wirf == "SetzeBarriere" && !baum) throw basis::OperationFehler("SetzeBarriere kaputt");
    barriere = baum;
    ++barrieren;
  }

  void SetzeEingabeVerwaltung(EingabeVerwaltung* v) override { verwaltung = v; }

  // Compared with the exact method names "FordereBildAn" and "SetzeBarriere"; other values,
  // including the initial empty one, let both steps succeed.
  std::string wirf;
  EingabeVerwaltung* verwaltung = nullptr;
  bool beendet = false;
  Size groesse{200, 100};
  double skalierung = 1;
  std::vector<PixelRechteck> bereiche;
  std::shared_ptr<const PixelFlaeche> flaeche;
  int gezeigt = 0;
  int anforderungen = 0;
  int barrieren = 0;
  IHostWindow* besitzer = nullptr;
  std::shared_ptr<IBarrierebaum> barriere;
  basis::Ereignis<const EingabeEreignis&> eingabe;
  basis::Ereignis<const FensterAenderung&> geaendert;
  basis::Ereignis<Zeitspanne> takt;
  basis::Ereignis<SchliessenAngefragtArgs&> schliessen;
};

// Carries nothing but a number, enough for a test to tell one delivery from another.
class TestLieferung : public IBarriereLieferung {
public:
  explicit TestLieferung(std::int32_t n) : n_(n) {}
  std::int32_t Anzahl() const override { return n_; }

private:
  std::int32_t n_;
};

class TestBaum : public IBarrierebaum {
public:
  basis::Ereignis<>& AktualisierungAngefordert() noexcept override { return angefordert; }
  basis::Ereignis<const std::shared_ptr<const IBarriereLieferung>&>& Ereignisse() noexcept override {
    return ereignisse;
  }
  bool Aktualisiere() override {
    // The log tells a rebuild from a plain update. The mark is used up here, so the next update is
    // plain again unless it is marked anew.
    log.push_back(markiert ? "Aktualisiere neu" : "Aktualisiere");
    markiert = false;
    return true;
  }
  void Deaktiviere() override { log.push_back("Deaktiviere"); }
  std::int32_t Klienten() const noexcept override { return klienten; }
  void MarkiereNeubau() override { markiert = true; }

  std::int32_t klienten = 0;
  bool markiert = false;
  std::vector<std::string> log;
  basis::Ereignis<> angefordert;
  basis::Ereignis<const std::shared_ptr<const IBarriereLieferung>&> ereignisse;
};

// Installs a factory for the test's life; `baum` is the tree it hands out (the last one made).
class Baumfabrik {
public:
  // The factory captures this, so the object must stay in place and alive for as long as the
  // factory is installed.
  Baumfabrik() {
    IBarrierebaum::SetzeFabrik([this](Fensterwurzel&) {
      baum = std::make_shared<TestBaum>();
      // Copied when a tree is made: set klienten beforehand, as a later change affects only trees
      // made after it.
      baum->klienten = klienten;
      return baum;
    });
  }
  // Clears the factory instead of restoring an earlier one, so two of these objects should not
  // overlap.
  ~Baumfabrik() { IBarrierebaum::SetzeFabrik(nullptr); }
  std::int32_t klienten = 0;
  std::shared_ptr<TestBaum> baum;
};

}  // namespace varnek::ui::test
