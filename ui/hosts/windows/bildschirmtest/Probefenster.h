#pragma once
// Tests only: a real window over a tree for the screen tests — shown and focused for xdotool,
// points of its elements on the screen, one xdotool step with the frames after it, and its
// screenshot against the headless picture of a tree, looked at again while the X server catches up.
#include <windows.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/KopfloseVorlage.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui::test {

class Probefenster {
public:
  // `titel` in ASCII: xdotool finds the window by it.
  Probefenster(Treiber& treiber, const std::string& titel, Size groesse, std::shared_ptr<UIElement> wurzel)
      : treiber_(treiber) {
    FensterOptionen o;
    o.Titel = std::u16string(titel.begin(), titel.end());
    o.Breite = groesse.Width;
    o.Hoehe = groesse.Height;
    fenster_ = WindowsFenster::Erzeuge(o);
    fenster_->Zeige();
    fenster_->Aktiviere();
    PumpeLeer();
    bindung_ = std::make_shared<Fensterbindung>(fenster_, std::move(wurzel));
    bereit_ = PumpeBis([&] { return fenster_->Zaehlerstand().Blits > 0; });
    PumpeLeer();
    treiber_.Xdotool({"windowfocus", "--sync", "{fenster:" + titel + "}"});
    PumpeLeer();
  }
  ~Probefenster() {
    bindung_->Dispose();
    if (fenster_->Griff()) fenster_->Dispose();
    PumpeLeer();
  }
  Probefenster(const Probefenster&) = delete;
  Probefenster& operator=(const Probefenster&) = delete;

  // The first frame reached the screen.
  bool Bereit() const { return bereit_; }
  WindowsFenster& Fenster() const { return *fenster_; }
  HWND Griff() const { return static_cast<HWND>(fenster_->Griff()); }

  POINT Bildschirm(const FrameworkElement& e, double x, double y) const {
    const Point p = e.LokalZuWurzel().Transform({x, y});
    const double s = fenster_->Skalierung();
    POINT g{static_cast<LONG>(std::lround(p.X * s)), static_cast<LONG>(std::lround(p.Y * s))};
    ClientToScreen(Griff(), &g);
    return g;
  }
  POINT Mitte(const FrameworkElement& e) const { return Bildschirm(e, e.Lage().Width / 2, e.Lage().Height / 2); }

  // One xdotool step, then the window's frames for `danach` (past the 83-ms colour changes).
  nlohmann::json Xdo(nlohmann::json args, std::chrono::milliseconds danach = std::chrono::milliseconds(300)) {
    auto a = treiber_.Xdotool(std::move(args));
    PumpeBis([] { return false; }, danach);
    PumpeLeer();
    return a;
  }

  // The screenshot against `vorlage` drawn headless at this window's size and scale.
  nlohmann::json Vergleiche(const std::string& name, std::shared_ptr<UIElement> vorlage,
                            const std::vector<EingabeEreignis>& eingaben = {}, bool schrittweise = false) {
    const KopfloseVorlage v(std::move(vorlage), fenster_->Groesse(), fenster_->Skalierung(), eingaben, schrittweise);
    auto a = treiber_.Foto(name, Griff(), v.Bild());
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      PumpeBis([] { return false; }, std::chrono::milliseconds(500));
      a = treiber_.Foto(name + "-" + std::to_string(versuch), Griff(), v.Bild());
    }
    return a;
  }

private:
  Treiber& treiber_;
  std::shared_ptr<WindowsFenster> fenster_;
  std::shared_ptr<Fensterbindung> bindung_;
  bool bereit_ = false;
};

}  // namespace varnek::ui::test
