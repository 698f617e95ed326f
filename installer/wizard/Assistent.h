#pragma once
// Shows one page at a time with a breadcrumb (or, from eight pages on, a step-counting header),
// an error line and the buttons "Zurück" and "Weiter"; skips invisible pages and runs the
// finish action from the last visible one. UI thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Ereignis.h"
#include "installer/wizard/AssistentSeite.h"
#include "ui/controls/base/Button.h"
#include "ui/controls/base/ContentControl.h"
#include "ui/controls/base/Grid.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"

namespace varnek::fristwerk::installer::wizard {

class Assistent : public ui::UserControl {
public:
  VARNEK_TYP(Assistent, ui::UserControl)

  using Seiten = std::vector<std::shared_ptr<AssistentSeite>>;

  // From this many pages on, the header stands in for the breadcrumb.
  static constexpr std::size_t KopfAb = 8;

  // A missing page is an argument-null error naming "seiten", an empty list an argument-range
  // error naming "seiten.Count". The first page is shown, visible or not.
  Assistent(Seiten seiten, std::string abschlussText, std::function<void()> abschluss);
  ~Assistent() override = default;
  Assistent(const Assistent&) = delete;
  Assistent& operator=(const Assistent&) = delete;

  // "Weiter" while another visible page follows, else the finish text.
  std::string WeiterText() const;
  // "Schritt k von n: " + title, counting the visible pages and the shown one.
  std::string Schritt() const;
  void Weiter();
  void Zurueckblaettern();
  // The next visible page from `start` in direction +1 or -1, the start itself excluded.
  std::optional<std::size_t> Naechste(std::size_t start, int richtung) const;
  // Shows the page at `index` (an index beyond the list is an argument-range error naming
  // "index").
  void Zeige(std::size_t index);
  // Error line, buttons and header.
  void Auffrischen();

  const Seiten& SeitenListe() const noexcept { return seiten_; }
  std::size_t Index() const noexcept { return index_; }
  const std::shared_ptr<ui::StackPanel>& Brotkrumen() const noexcept { return brotkrumen_; }
  const std::shared_ptr<ui::TextBlock>& Kopf() const noexcept { return kopf_; }
  const std::shared_ptr<ui::ContentControl>& Seitenplatz() const noexcept { return seitenplatz_; }
  const std::shared_ptr<ui::TextBlock>& Fehlerzeile() const noexcept { return fehlerzeile_; }
  const std::shared_ptr<ui::Button>& Zurueckknopf() const noexcept { return zurueck_; }
  const std::shared_ptr<ui::Button>& Weiterknopf() const noexcept { return weiter_; }

private:
  Seiten seiten_;
  std::string abschlussText_;
  std::function<void()> abschluss_;
  std::size_t index_ = 0;
  std::shared_ptr<ui::StackPanel> brotkrumen_;
  std::vector<std::shared_ptr<ui::TextBlock>> krumen_;
  std::shared_ptr<ui::TextBlock> kopf_;
  std::shared_ptr<ui::ContentControl> seitenplatz_;
  std::shared_ptr<ui::TextBlock> fehlerzeile_;
  std::shared_ptr<ui::Button> zurueck_;
  std::shared_ptr<ui::Button> weiter_;
  std::vector<basis::Abo> abos_;
};

}  // namespace varnek::fristwerk::installer::wizard
