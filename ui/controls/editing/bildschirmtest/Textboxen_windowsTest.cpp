// The text box gallery in real windows on the X server under Wine, one window per row in its
// state (caret, selection with and without focus, composition, spelling marks, placeholder,
// right-to-left, wrapped and centred text): each screenshot equals the same row drawn on a
// headless window of that size and scale within 1 per channel. Wine's input-method calls drive
// the composition row's box: the underlined text at the caret, the composition window there,
// the commit one undo step that arrives once; a read-only box has no input context.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/editing/testhilfe/Textboxgalerie.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/windows/Imeplatz.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Probebox;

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

// One row in a real window, shown, focused for xdotool and in its state.
class Zeilenfenster {
public:
  Zeilenfenster(test::Treiber& treiber, const test::Textboxzeile& zeile) : treiber_(treiber), name_(zeile.Name) {
    const std::string titel = "varnek-textbox-" + zeile.Name;
    FensterOptionen o;
    o.Titel = std::u16string(titel.begin(), titel.end());
    o.Breite = kBreite;
    o.Hoehe = kHoehe;
    fenster_ = WindowsFenster::Erzeuge(o);
    fenster_->Zeige();
    fenster_->Aktiviere();
    test::PumpeLeer();
    bindung_ = std::make_shared<Fensterbindung>(fenster_, zeile.Seite);
    bereit_ = test::PumpeBis([&] { return fenster_->Zaehlerstand().Blits > 0; });
    treiber_.Xdotool({"windowfocus", "--sync", "{fenster:" + titel + "}"});
    test::PumpeLeer();
    bereit_ = bereit_ && test::Stelle(zeile, bindung_->Eingabe());
    Warte();
  }
  ~Zeilenfenster() {
    bindung_->Dispose();
    if (fenster_->Griff()) fenster_->Dispose();
    test::PumpeLeer();
  }
  Zeilenfenster(const Zeilenfenster&) = delete;
  Zeilenfenster& operator=(const Zeilenfenster&) = delete;

  bool Bereit() const { return bereit_; }
  HWND Griff() const { return static_cast<HWND>(fenster_->Griff()); }
  WindowsFenster& Fenster() const { return *fenster_; }
  Fensterbindung& Bindung() const { return *bindung_; }
  static void Warte() {
    test::PumpeBis([] { return false; }, 300ms);
    test::PumpeLeer();
  }
  // The screenshot against the headless twin row; the X server may show the paint a moment
  // late, so it is looked at again a few times.
  nlohmann::json Vergleiche(const test::Textboxzeile& zwilling) {
    const KopfloseZeile v(zwilling, fenster_->Skalierung());
    if (!v.Gestellt()) return {{"fehler", "Zwilling nicht gestellt"}};
    auto a = treiber_.Foto("textbox-" + name_, Griff(), v.Bild());
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      test::PumpeBis([] { return false; }, 500ms);
      a = treiber_.Foto("textbox-" + name_ + "-" + std::to_string(versuch), Griff(), v.Bild());
    }
    return a;
  }

private:
  test::Treiber& treiber_;
  std::string name_;
  std::shared_ptr<WindowsFenster> fenster_;
  std::shared_ptr<Fensterbindung> bindung_;
  bool bereit_ = false;
};

class TextboxenFenster : public testing::Test {
protected:
  void SetUp() override {
    treiber = test::Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    bibliothek = test::Galeriebibliothek();
    if (!bibliothek) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  std::optional<test::Treiber> treiber;
  std::shared_ptr<text::Schriftbibliothek> bibliothek;
};

TEST_F(TextboxenFenster, JedeZeileGleichtDerHeadlessZeile) {
  const auto echt = test::BaueTextboxgalerie(bibliothek);
  const auto vorlage = test::BaueTextboxgalerie(bibliothek);
  ASSERT_EQ(echt.size(), vorlage.size());
  for (std::size_t i = 0; i < echt.size(); ++i) {
    SCOPED_TRACE(echt[i].Name);
    Zeilenfenster f(*treiber, echt[i]);
    ASSERT_TRUE(f.Bereit());
    if (echt[i].Fokus) {
      EXPECT_EQ(f.Bindung().Eingabe().Fokus(), echt[i].Box.get());
    }
    const auto a = f.Vergleiche(vorlage[i]);
    EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  }
}

struct Kontext {
  explicit Kontext(HWND h) : hwnd(h), k(ImmGetContext(h)) {}
  ~Kontext() {
    if (k) ImmReleaseContext(hwnd, k);
  }
  Kontext(const Kontext&) = delete;
  Kontext& operator=(const Kontext&) = delete;
  HWND hwnd;
  HIMC k;
};

TEST_F(TextboxenFenster, EingabemethodeKomponiertUndUebergibtEinmal) {
  auto echt = test::BaueTextboxgalerie(bibliothek);
  const auto vorlage = test::BaueTextboxgalerie(bibliothek);
  test::Textboxzeile& zeile = echt[3];
  ASSERT_EQ(zeile.Name, "komposition");
  const std::u16string komponiert = zeile.Komponiert;
  zeile.Komponiert.clear();
  Probebox& box = *zeile.Box;
  Zeilenfenster f(*treiber, zeile);
  ASSERT_TRUE(f.Bereit());
  SetForegroundWindow(f.Griff());
  SetFocus(f.Griff());
  test::PumpeLeer();
  ASSERT_EQ(f.Bindung().Eingabe().Fokus(), &box);
  const std::u16string vorher = box.Puffer().ToString();
  const std::int32_t schritte = box.Puffer().Eintraege();

  {
    Kontext k(f.Griff());
    ASSERT_TRUE(k.k);
    ImmSetOpenStatus(k.k, TRUE);
    ASSERT_TRUE(ImmSetCompositionStringW(k.k, SCS_SETSTR, const_cast<char16_t*>(komponiert.data()),
                                         static_cast<DWORD>(komponiert.size() * 2), nullptr, 0));
  }
  ASSERT_TRUE(test::PumpeBis([&] { return box.Komponiert() && box.Puffer().ToString() == vorher + komponiert; }))
      << "keine Komposition";
  Zeilenfenster::Warte();
  EXPECT_EQ(box.Puffer().Eintraege(), schritte);  // composing is not logged
  // The underlined composition with the caret after it, as the gallery row draws it.
  const auto a = f.Vergleiche(vorlage[3]);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();

  // The composition window stands at the caret, in client pixels.
  {
    const Rect c = box.Ansicht().CaretBei(box.Puffer().Caret());
    const Point oben = box.Ansicht().LokalZuWurzel().Transform({c.X, c.Y});
    const Point unten = box.Ansicht().LokalZuWurzel().Transform({c.X + c.Width, c.Y + c.Height});
    const Imerechteck soll = Imeplatz::Caret({oben.X, oben.Y, unten.X - oben.X, unten.Y - oben.Y},
                                             f.Fenster().Skalierung(), false, f.Fenster().ClientBreite());
    Kontext k(f.Griff());
    COMPOSITIONFORM form{};
    ASSERT_TRUE(ImmGetCompositionWindow(k.k, &form));
    EXPECT_EQ(form.ptCurrentPos.x, soll.Links);
    EXPECT_EQ(form.ptCurrentPos.y, soll.Oben);
    EXPECT_NEAR(form.ptCurrentPos.x, std::lround(oben.X * f.Fenster().Skalierung()), 1);
  }

  // The commit: the text once, one undo step, nothing more arriving afterwards.
  std::vector<std::u16string> geaendert;
  box.AddHandler(TextBoxBase::TextChangedEvent,
                 RoutedEventHandler<RoutedEventArgs>::Neu(
                     [&](UIElement&, RoutedEventArgs&) { geaendert.push_back(box.Puffer().ToString()); }));
  {
    Kontext k(f.Griff());
    ASSERT_TRUE(ImmNotifyIME(k.k, NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
  }
  ASSERT_TRUE(test::PumpeBis([&] { return !box.Komponiert(); }));
  Zeilenfenster::Warte();
  EXPECT_EQ(box.Puffer().ToString(), vorher + komponiert);
  EXPECT_EQ(box.Puffer().Eintraege(), schritte + 1);
  // Wine empties the composition string before it hands over the result; no character follows.
  EXPECT_EQ(geaendert, (std::vector<std::u16string>{vorher, vorher + komponiert}));
  EXPECT_TRUE(box.Undo());
  EXPECT_EQ(box.Puffer().ToString(), vorher);

  // A read-only box detaches the window's input context.
  box.SetIsReadOnly(true);
  test::PumpeLeer();
  EXPECT_FALSE(Kontext(f.Griff()).k);
  box.SetIsReadOnly(false);
  test::PumpeLeer();
  EXPECT_TRUE(Kontext(f.Griff()).k);
}

}  // namespace
}  // namespace varnek::ui
