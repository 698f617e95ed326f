#pragma once
// The case groups, each with a name and the inbox folders the product watches.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "installer/wizard/Wahlseite.h"
#include "ui/controls/base/StackPanel.h"

namespace varnek::fristwerk::installer::wizard {

class GruppenSeite : public Wahlseite {
public:
  VARNEK_TYP(GruppenSeite, Wahlseite)

  using Gruppe = Einrichtungsangaben::Gruppe;

  explicit GruppenSeite(WahlZustand* z);
  ~GruppenSeite() override;

  std::string Titel() const override { return "Gruppen"; }
  std::optional<std::string> Fehler() const override;

  // Replaces group i by f(group i); the others stay as they are. An index outside the list
  // raises BereichFehler.
  void Aendere(std::int32_t i, const std::function<Gruppe(const Gruppe&)>& f);
  // One row per group of the current choice. Only adding and removing call it, so typing
  // keeps its row and the keyboard focus.
  void Zeilen();

  ui::StackPanel& Reihen() const noexcept { return *reihen_; }

private:
  std::shared_ptr<ui::StackPanel> reihen_;
  // The rows of the current build, and those of the one before: a row's "Entfernen" rebuilds
  // while its click is still being raised along the old row, which must outlive that click.
  std::vector<std::shared_ptr<ui::UIElement>> zeilen_, frueher_;
  // Counts the rebuilds, shared with the rows' handlers: a late one (a folder dialog that
  // returns after its row was removed, or after the page is gone) must not write into the
  // group that now has its index.
  std::shared_ptr<std::uint64_t> bau_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace varnek::fristwerk::installer::wizard
