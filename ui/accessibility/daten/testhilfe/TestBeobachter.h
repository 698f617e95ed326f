#pragma once
// For tests: a counting stand-in for a window's accessibility tree, and a small window whose
// root holds it while the count of active trees includes it.
#include <memory>
#include <stdexcept>

#include "basis/Fehler.h"
#include "ui/accessibility/daten/AutomationBeobachtung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/IBarrierebeobachter.h"
#include "ui/core/testhilfe/TestElemente.h"

namespace varnek::ui::test {

class Zaehlbaum : public IBarrierebeobachter {
public:
  bool Aktiv() const noexcept override { return aktiv; }
  void ElementGeaendert() override {
    ++anfragen;
    if (wirf) throw basis::OperationFehler("Der Baum ist kaputt.");
  }
  bool aktiv = true;
  bool wirf = false;
  int anfragen = 0;
};

// Root → inhalt → mitte → tief; the tree is the root's observer and counted as active.
struct Beobachtetes {
  std::shared_ptr<Knoten> inhalt = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> mitte = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Knoten> tief = FrameworkElement::Neu<Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  Zaehlbaum baum;

  explicit Beobachtetes(bool zaehlen = true) : gezaehlt_(zaehlen) {
    mitte->AddVisualChild(tief);
    inhalt->AddVisualChild(mitte);
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    wurzel->SetBeobachter(&baum);
    if (gezaehlt_) AutomationBeobachtung::Zaehle(+1);
  }
  ~Beobachtetes() {
    wurzel->SetBeobachter(nullptr);
    if (gezaehlt_) AutomationBeobachtung::Zaehle(-1);
  }
  Beobachtetes(const Beobachtetes&) = delete;
  Beobachtetes& operator=(const Beobachtetes&) = delete;

private:
  bool gezaehlt_;
};

}  // namespace varnek::ui::test
