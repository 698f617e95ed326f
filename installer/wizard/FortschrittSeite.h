#pragma once
// The page of a running install or update: the step list, the bar of the running step, the
// run's log and "Abbrechen". The steps run on a worker; every report and log line reaches the
// page's elements only on the thread that built it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"
#include "ui/controls/base/HeaderedContentControl.h"
#include "ui/core/Ausstehend.h"

namespace varnek::ui {
class Button;
class Dispatcher;
class Expander;
class TextBlock;
}  // namespace varnek::ui

namespace varnek::fristwerk::installer {
class Kontext;
}

namespace varnek::fristwerk::installer::wizard {

class Schrittliste;

class FortschrittSeite : public ui::UserControl, public std::enable_shared_from_this<FortschrittSeite> {
public:
  VARNEK_TYP(FortschrittSeite, ui::UserControl)

  static constexpr std::size_t HoechstZeilen = 200;
  using Schritte = std::vector<std::shared_ptr<Schritt>>;

  // A missing step is an ArgumentNullFehler "schritte". Captures the calling thread's
  // dispatcher.
  FortschrittSeite(std::string titel, Schritte schritte);
  ~FortschrittSeite() override;

  // From any thread while the page lives.
  void Protokollzeile(const std::string& zeile);
  // A line sink for the run's context that holds the page only weakly: callable from any
  // thread, also after the page is gone (the line is then dropped).
  std::function<void(const std::string&)> Zeilensenke();

  // Runs the steps on a worker; the result is 0 (done), 2 (failed) or 3 (cancelled), or the
  // error that escaped the step runner. A missing context is an ArgumentNullFehler "k", a
  // released page a ui::BeendetFehler.
  std::shared_ptr<ui::Ausstehend<int>> LaufeAsync(std::shared_ptr<Kontext> k);

  // On the page's thread: posted at Normal from another thread, at once on its own (or when
  // the page was built where no dispatcher runs).
  void Im(std::function<void()> arbeit);

  // Fires the run's token; nothing once released.
  void Abbrechen();
  void Dispose();

  // The text of the last report that ended a step as failed or cancelled.
  const std::optional<std::string>& LetzterFehler() const noexcept { return letzterFehler_; }
  bool AbbruchAngefordert() const noexcept;

  const Schritte& Liste() const noexcept { return schritte_; }
  Schrittliste& Schritteliste() const noexcept { return *liste_; }
  ui::TextBlock& Protokollblock() const noexcept { return *protokoll_; }
  ui::Expander& Protokollbereich() const noexcept { return *bereich_; }
  ui::Button& Abbrechenknopf() const noexcept { return *abbrechen_; }
  const std::deque<std::u16string>& Protokollzeilen() const noexcept { return zeilen_; }

private:
  struct Anschluss;
  static void Poste(const std::shared_ptr<const Anschluss>& a, std::function<void()> arbeit);
  void Melde(std::int32_t index, std::optional<Ausgang> ausgang, const Stand& stand);
  void HaengeAn(const std::string& zeile);

  Schritte schritte_;
  std::shared_ptr<const Anschluss> anschluss_;
  std::shared_ptr<Schrittliste> liste_;
  std::shared_ptr<ui::TextBlock> protokoll_;
  std::shared_ptr<ui::Expander> bereich_;
  std::shared_ptr<ui::Button> abbrechen_;
  std::deque<std::u16string> zeilen_;
  std::unique_ptr<basis::AbbruchQuelle> quelle_;
  std::optional<std::string> letzterFehler_;
};

}  // namespace varnek::fristwerk::installer::wizard
