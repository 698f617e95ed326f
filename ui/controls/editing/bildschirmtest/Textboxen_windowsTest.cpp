// The text box gallery in real windows on the X server under Wine, one window per row in its
// state (caret, selection with and without focus, composition, spelling marks, placeholder,
// right-to-left, wrapped and centred text): each screenshot equals the same row drawn on a
// headless window of that size and scale within 1 per channel.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/editing/testhilfe/Textboxgalerie.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;

constexpr double kBreite = 320, kHoehe = 110;

// The row drawn headless, after its state was set in that window.
class KopfloseZeile {
public:
  KopfloseZeile(const test::Textboxzeile& zeile, double skalierung) {
    FensterOptionen o;
    o.Breite = kBreite;
    o.Hoehe = kHoehe;
    fenster_ = host_.ErzeugeHeadlessFenster(o);
    fenster_->SetzeSkalierung(skalierung);
    bindung_ = std::make_shared<Fensterbindung>(fenster_, zeile.Seite);
    fenster_->Takte(Zeitspanne{0});
    gestellt_ = test::Stelle(zeile, bindung_->Eingabe());
    fenster_->Takte(Zeitspanne{10'000'000});
  }
  ~KopfloseZeile() { bindung_->Dispose(); }
  KopfloseZeile(const KopfloseZeile&) = delete;
  KopfloseZeile& operator=(const KopfloseZeile&) = delete;

  bool Gestellt() const { return gestellt_; }
  const PixelFlaeche& Bild() const { return *fenster_->LetzteFlaeche(); }

private:
  HeadlessHost host_;
  std::shared_ptr<HeadlessFenster> fenster_;
  std::shared_ptr<Fensterbindung> bindung_;
  bool gestellt_ = false;
};

TEST(TextboxenFenster, JedeZeileGleichtDerHeadlessZeile) {
  auto treiber = test::Treiber::AusUmgebung();
  if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
  const auto bibliothek = test::Galeriebibliothek();
  if (!bibliothek) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
  Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  const auto echt = test::BaueTextboxgalerie(bibliothek);
  const auto vorlage = test::BaueTextboxgalerie(bibliothek);
  ASSERT_EQ(echt.size(), vorlage.size());
  for (std::size_t i = 0; i < echt.size(); ++i) {
    const test::Textboxzeile& zeile = echt[i];
    SCOPED_TRACE(zeile.Name);
    const std::string titel = "varnek-textbox-" + zeile.Name;
    FensterOptionen o;
    o.Titel = std::u16string(titel.begin(), titel.end());
    o.Breite = kBreite;
    o.Hoehe = kHoehe;
    auto fenster = WindowsFenster::Erzeuge(o);
    fenster->Zeige();
    fenster->Aktiviere();
    test::PumpeLeer();
    auto bindung = std::make_shared<Fensterbindung>(fenster, zeile.Seite);
    ASSERT_TRUE(test::PumpeBis([&] { return fenster->Zaehlerstand().Blits > 0; }));
    treiber->Xdotool({"windowfocus", "--sync", "{fenster:" + titel + "}"});
    test::PumpeLeer();
    ASSERT_TRUE(test::Stelle(zeile, bindung->Eingabe()));
    test::PumpeBis([] { return false; }, 300ms);
    test::PumpeLeer();
    if (zeile.Fokus) {
      EXPECT_EQ(bindung->Eingabe().Fokus(), zeile.Box.get());
    }

    const KopfloseZeile v(vorlage[i], fenster->Skalierung());
    ASSERT_TRUE(v.Gestellt());
    const HWND h = static_cast<HWND>(fenster->Griff());
    auto a = treiber->Foto("textbox-" + zeile.Name, h, v.Bild());
    // The X server may show the paint a moment late: look again a few times.
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      test::PumpeBis([] { return false; }, 500ms);
      a = treiber->Foto("textbox-" + zeile.Name + "-" + std::to_string(versuch), h, v.Bild());
    }
    EXPECT_TRUE(a.value("gleich", false)) << a.dump();
    bindung->Dispose();
    fenster->Dispose();
    test::PumpeLeer();
  }
}

}  // namespace
}  // namespace varnek::ui
