#pragma once
// Tests only: the fixture of the Fluent screen tests — the driver, DejaVu Sans, per-monitor DPI
// and a test page `Seite` (built from the fonts, rooted at `Wurzel`) in a real window — with
// xdotool steps that must succeed.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/bildschirmtest/Probefenster.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::ui::test {

template <typename Seite>
class Seitenfenster : public testing::Test {
protected:
  // `titel` in ASCII; `schritt`: how long the frames run after each xdotool step.
  Seitenfenster(std::string titel, Size groesse, std::chrono::milliseconds schritt = std::chrono::milliseconds(300))
      : titel_(std::move(titel)), groesse_(groesse), schritt_(schritt) {}

  void SetUp() override {
    static const bool verbunden = (FluentStile::Verbinde(), true);
    ASSERT_TRUE(verbunden);
    treiber = Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    schriften = Probebibliothek();
    if (!schriften) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
    seite = std::make_unique<Seite>(schriften);
    fenster = std::make_unique<Probefenster>(*treiber, titel_, groesse_, seite->Wurzel);
    ASSERT_TRUE(fenster->Bereit());
  }
  // For fixtures that add to the set-up: whether the page stands.
  bool Bereit() const { return fenster && !IsSkipped() && !HasFatalFailure(); }
  void TearDown() override { fenster.reset(); }

  void Xdo(std::initializer_list<nlohmann::json> args) {
    const auto a = fenster->Xdo(nlohmann::json(args), schritt_);
    EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
  }
  void Zeiger(POINT g) { Xdo({"mousemove", g.x, g.y}); }
  // Tab on the screen, written down for the headless page (`Probefenster::Vergleiche`).
  void Tab(std::vector<EingabeEreignis>& fuerKopflos) {
    Xdo({"key", "Tab"});
    fuerKopflos.push_back(EingabeEreignis::Taste(true, Key::Tab, ModifierKeys::None, false, 0, 0));
    fuerKopflos.push_back(EingabeEreignis::Taste(false, Key::Tab, ModifierKeys::None, false, 0, 0));
  }
  POINT Bildschirm(const FrameworkElement& e, double x, double y) const { return fenster->Bildschirm(e, x, y); }
  POINT Mitte(const FrameworkElement& e) const { return fenster->Mitte(e); }

  std::optional<Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> schriften;
  std::unique_ptr<Seite> seite;
  std::unique_ptr<Probefenster> fenster;

private:
  std::string titel_;
  Size groesse_;
  std::chrono::milliseconds schritt_;
};

}  // namespace varnek::ui::test
