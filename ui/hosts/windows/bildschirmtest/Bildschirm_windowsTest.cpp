// Real windows on the X server under Wine, checked from outside by the Linux-side driver:
// screenshots against the pixels handed over, and input that xdotool produces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/graphics/Brush.h"
#include "ui/graphics/Pen.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/testhilfe/DarstellungSzene.h"
#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;
using test::Treiber;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

// A pattern in which every pixel differs from its neighbours, so that an offset or a mirror
// shows; opaque, so its premultiplied bytes are its colours.
std::shared_ptr<PixelFlaeche> Muster(std::int32_t breite, std::int32_t hoehe, std::uint32_t saat) {
  auto f = std::make_shared<PixelFlaeche>(breite, hoehe);
  for (std::int32_t y = 0; y < hoehe; ++y)
    for (std::int32_t x = 0; x < breite; ++x) {
      const std::uint32_t r = (x * 7 + saat) & 0xFF, g = (y * 5 + saat * 3) & 0xFF, b = (x ^ y ^ saat) & 0xFF;
      f->Pixel()[static_cast<std::size_t>(y * breite + x)] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  return f;
}

std::shared_ptr<PixelFlaeche> Kopie(const PixelFlaeche& f) {
  auto k = std::make_shared<PixelFlaeche>(f.Breite(), f.Hoehe());
  k->Pixel() = f.Pixel();
  return k;
}

struct Pixelgroesse {
  std::int32_t b, h;
};

Pixelgroesse Client(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return {r.right - r.left, r.bottom - r.top};
}

class Bildschirm : public testing::Test {
protected:
  void SetUp() override {
    treiber = Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  void TearDown() override {
    for (auto& f : fenster)
      if (f->Griff()) f->Dispose();
    PumpeLeer();
  }
  std::shared_ptr<WindowsFenster> Neu(const std::string& titel, double breite, double hoehe) {
    FensterOptionen o;
    o.Titel = std::u16string(titel.begin(), titel.end());
    o.Breite = breite;
    o.Hoehe = hoehe;
    auto f = WindowsFenster::Erzeuge(o);
    f->Eingabe().Abonniere([this](const EingabeEreignis& e) { eingaben.push_back(e); }).Behalten();
    f->Geaendert().Abonniere([this](const FensterAenderung& a) { aenderungen.push_back(a.Art); }).Behalten();
    fenster.push_back(f);
    return f;
  }
  // Shows the whole surface, waits for the paint and compares.
  void ZeigeUndVergleiche(const std::shared_ptr<WindowsFenster>& f, const std::string& name) {
    const Pixelgroesse c = Client(H(f));
    auto flaeche = Muster(c.b, c.h, static_cast<std::uint32_t>(name.size() * 13));
    const PixelRechteck alles{0, 0, c.b, c.h};
    f->ZeigeBereiche(std::span(&alles, 1), flaeche);
    PumpeLeer();
    Vergleiche(f, name, *flaeche);
  }
  void Vergleiche(const std::shared_ptr<WindowsFenster>& f, const std::string& name, const PixelFlaeche& soll) {
    // On a busy machine the X server may show a state change a moment late: look again, a few
    // times at most, pumping in between.
    auto a = treiber->Foto(name, H(f), soll);
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      PumpeBis([] { return false; }, std::chrono::milliseconds(500));
      a = treiber->Foto(name + "-" + std::to_string(versuch), H(f), soll);
    }
    EXPECT_EQ(a.value("gleich", false), true) << name << ": " << a.dump();
  }
  bool Hatte(FensterAenderungsArt art) const {
    return std::find(aenderungen.begin(), aenderungen.end(), art) != aenderungen.end();
  }

  std::optional<Treiber> treiber;
  std::vector<std::shared_ptr<WindowsFenster>> fenster;
  std::vector<EingabeEreignis> eingaben;
  std::vector<FensterAenderungsArt> aenderungen;
};

TEST_F(Bildschirm, GanzeUndTeilweiseBereicheSindPixelgenau) {
  auto f = Neu("varnek-malen", 240, 160);
  f->Zeige();
  PumpeLeer();
  const double s = f->Skalierung();
  if (const char* dpi = std::getenv("VARNEK_DPI")) {
    EXPECT_EQ(s, std::atoi(dpi) / 96.0);
  }
  const Pixelgroesse c = Client(H(f));
  EXPECT_EQ(c.b, Uebersetzer::Pixel(240 * s));
  EXPECT_EQ(c.h, Uebersetzer::Pixel(160 * s));
  auto erste = Muster(c.b, c.h, 1);
  const PixelRechteck alles{0, 0, c.b, c.h};
  f->ZeigeBereiche(std::span(&alles, 1), erste);
  PumpeLeer();
  Vergleiche(f, "ganz", *erste);

  // Only the dirty rectangles of a new surface reach the screen.
  auto zweite = Muster(c.b, c.h, 99);
  const std::vector<PixelRechteck> teile = {{10, 12, 40, 30}, {c.b - 25, c.h - 20, 60, 60}};
  f->ZeigeBereiche(teile, zweite);
  PumpeLeer();
  auto soll = Kopie(*erste);
  for (const auto& t : teile) {
    const PixelRechteck r = t.Schnitt(soll->Gesamt());
    for (std::int32_t y = r.Y; y < r.Unten(); ++y)
      for (std::int32_t x = r.X; x < r.Rechts(); ++x)
        soll->Pixel()[static_cast<std::size_t>(y * c.b + x)] = zweite->Pixel()[static_cast<std::size_t>(y * c.b + x)];
  }
  Vergleiche(f, "teile", *soll);

  // WM_PAINT repaints from the last surface.
  InvalidateRect(H(f), nullptr, FALSE);
  PumpeLeer();
  Vergleiche(f, "neu-gemalt", *zweite);
}

// A small tree of real elements: a rounded panel with a stroke, a gradient, a circle, a
// half-transparent shape above another.
std::shared_ptr<test::Leinwand> Baum() {
  auto l = std::make_shared<test::Leinwand>();
  auto platte = l->Setze(test::Knoten::Neu(), {10, 10, 120, 80});
  auto fuellung = Vollfarbe(230, 235, 245);
  auto rand = std::make_shared<Pen>(Vollfarbe(60, 70, 90), 3.0);
  platte->Malen = [fuellung, rand](DrawingContext& dc) {
    dc.DrawRoundedRectangle(fuellung, rand, {1.5, 1.5, 117, 77}, 12, 12);
  };
  auto verlauf = l->Setze(test::Knoten::Neu(), {140, 20, 90, 50});
  const GradientStop stufen[] = {{0, Color{255, 250, 180, 30}}, {1, Color{255, 30, 90, 220}}};
  auto pinsel = std::make_shared<LinearGradientBrush>(stufen, Point{0, 0}, Point{90, 50});
  verlauf->Malen = [pinsel](DrawingContext& dc) { dc.DrawRectangle(pinsel, nullptr, {0, 0, 90, 50}); };
  auto kreis = l->Setze(test::Knoten::Neu(), {30, 100, 50, 50});
  auto gruen = Vollfarbe(40, 160, 60);
  kreis->Malen = [gruen](DrawingContext& dc) {
    dc.DrawGeometry(gruen, nullptr, PathGeometry::Ellipse({25, 25}, 25, 25));
  };
  auto schleier = l->Setze(test::Knoten::Neu(), {60, 120, 90, 40});
  schleier->SetOpacity(0.6);
  auto rot = Vollfarbe(220, 40, 40);
  schleier->Malen = [rot](DrawingContext& dc) { dc.DrawRoundedRectangle(rot, nullptr, {0, 0, 90, 40}, 20, 20); };
  return l;
}

TEST_F(Bildschirm, ElementbaumGleichtDerHeadlessDarstellung) {
  auto f = Neu("varnek-baum", 260, 180);
  f->Zeige();
  PumpeLeer();
  auto bindung = std::make_shared<Fensterbindung>(f, Baum());
  const bool gemalt = PumpeBis([&] { return f->Zaehlerstand().Blits > 0; });
  try {
    WindowsFenster::WirfAusstehende();
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
  ASSERT_TRUE(gemalt);
  PumpeLeer();

  // The same tree on a headless window of the same size and scale.
  HeadlessHost host;
  FensterOptionen o;
  o.Breite = f->Groesse().Width;
  o.Hoehe = f->Groesse().Height;
  auto headless = host.ErzeugeHeadlessFenster(o);
  headless->SetzeSkalierung(f->Skalierung());
  auto headlessBindung = std::make_shared<Fensterbindung>(headless, Baum());
  headless->Takte(Zeitspanne{0});
  ASSERT_NE(headless->LetzteFlaeche(), nullptr);
  const Pixelgroesse c = Client(H(f));
  ASSERT_EQ(headless->LetzteFlaeche()->Breite(), c.b);
  ASSERT_EQ(headless->LetzteFlaeche()->Hoehe(), c.h);
  Vergleiche(f, "baum", *headless->LetzteFlaeche());

  // After a new size both draw the tree anew.
  const std::int32_t vorher = f->Zaehlerstand().Blits;
  f->SetzeGroesse({200, 150});
  ASSERT_TRUE(PumpeBis([&] { return f->Zaehlerstand().Blits > vorher; }));
  PumpeLeer();
  headless->SetzeGroesse(f->Groesse());
  headless->Takte(Zeitspanne{0});
  Vergleiche(f, "baum-kleiner", *headless->LetzteFlaeche());
  bindung->Dispose();
  headlessBindung->Dispose();
}

// A scroll by whole pixels moves what the window shows (ScrollDC) and blits only the strips; the
// screen must still equal the same state drawn afresh.
TEST_F(Bildschirm, RollenVerschiebtDiePixelUndGleichtEinemFrischenBild) {
  Szenenzustand anfang;
  anfang.Leiste = true;
  Szene szene(anfang);
  szene.Wurzel->LoeseInhalt();
  auto f = Neu("varnek-rollen", anfang.Groesse.Width, anfang.Groesse.Height);
  f->Zeige();
  PumpeLeer();
  auto bindung = std::make_shared<Fensterbindung>(f, szene.Leinwand);
  ASSERT_TRUE(PumpeBis([&] { return f->Zaehlerstand().Blits > 0; }));
  PumpeLeer();
  const auto frisch = [&](const Szenenzustand& z) {
    Szene neu(z);
    Darstellung d(neu.Wurzel);
    d.Zeichne(f->Groesse(), f->Skalierung());
    return Kopie(*d.Flaeche());
  };
  const auto rolle = [](double um) { return [um](Szenenzustand& z) { z.Rollen += um; }; };
  // Steps of even device-independent pixels, whole at 96 and at 144 DPI.
  struct Schritt {
    const char* name;
    std::function<void(Szenenzustand&)> aendere;
    bool zug;
  } schritte[] = {
      {"erstes-rollen", rolle(4), false},
      {"zehn", rolle(10), true},
      {"noch-zehn", rolle(10), true},
      {"zurueck", rolle(-10), true},
      {"zeile-gefaerbt",
       [](Szenenzustand& z) {
         z.Rollen += 6;
         z.FarbeZeile = 90;
       },
       true},
      {"daumen",
       [](Szenenzustand& z) {
         z.Rollen += 2;
         z.DaumenY = 14;
       },
       true},
      {"leiste-weg",
       [](Szenenzustand& z) {
         z.Rollen -= 8;
         z.LeisteSichtbar = false;
       },
       true},
      {"leiste-da",
       [](Szenenzustand& z) {
         z.Rollen += 12;
         z.LeisteSichtbar = true;
       },
       true},
  };
  for (const auto& schritt : schritte) {
    const auto vorher = f->Zaehlerstand();
    schritt.aendere(szene.Z);
    szene.Wende();
    ASSERT_TRUE(PumpeBis([&] { return f->Zaehlerstand().Blits > vorher.Blits; })) << schritt.name;
    PumpeLeer();
    EXPECT_EQ(f->Zaehlerstand().Verschiebungen > vorher.Verschiebungen, schritt.zug) << schritt.name;
    Vergleiche(f, std::string("rollen-") + schritt.name, *frisch(szene.Z));
  }

  // A part waiting for its repaint would be carried off by a move: none is taken until it is
  // painted.
  ASSERT_TRUE(f->KannVerschieben());
  InvalidateRect(H(f), nullptr, FALSE);
  EXPECT_FALSE(f->KannVerschieben());
  PumpeLeer();
  EXPECT_TRUE(f->KannVerschieben());
  bindung->Dispose();
}

TEST_F(Bildschirm, NeueGroesseVonInnenUndVonAussen) {
  auto f = Neu("varnek-groesse", 200, 150);
  f->Zeige();
  PumpeLeer();
  f->SetzeGroesse({300, 180});
  PumpeLeer();
  EXPECT_EQ(f->Groesse(), (Size{300, 180}));
  ZeigeUndVergleiche(f, "innen");

  aenderungen.clear();
  const Pixelgroesse vorher = Client(H(f));
  const auto a = treiber->Xdotool({"windowsize", "{fenster:varnek-groesse}", 420, 260});
  EXPECT_EQ(a.value("rc", -1), 0) << a.dump();
  ASSERT_TRUE(PumpeBis([&] { return Hatte(FensterAenderungsArt::Groesse); }));
  PumpeLeer();
  const Pixelgroesse nachher = Client(H(f));
  EXPECT_NE(nachher.b, vorher.b);
  const double t = Uebersetzer::Teiler(f->Skalierung());
  EXPECT_EQ(f->Groesse(), (Size{nachher.b / t, nachher.h / t}));
  ZeigeUndVergleiche(f, "aussen");
}

TEST_F(Bildschirm, ZustaendeMeldenIhreArtUndWerdenNeuGezeichnet) {
  auto f = Neu("varnek-zustand", 200, 150);
  f->Zeige();
  PumpeLeer();
  struct Fall {
    std::int32_t zustand;
    FensterAenderungsArt art;
  } faelle[] = {{1, FensterAenderungsArt::Minimiert}, {0, FensterAenderungsArt::Wiederhergestellt},
                {2, FensterAenderungsArt::Maximiert}, {0, FensterAenderungsArt::Wiederhergestellt},
                {3, FensterAenderungsArt::Vollbild},  {0, FensterAenderungsArt::Wiederhergestellt}};
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.zustand);
    aenderungen.clear();
    f->SetzeZustand(fall.zustand);
    ASSERT_TRUE(PumpeBis([&] { return Hatte(fall.art); }));
    treiber->Warte(0.5);
    PumpeLeer();
    EXPECT_EQ(f->Zustand(), fall.zustand);
    // Without a window manager only Wine's own placement reaches the X server: maximising
    // changes the Windows side alone, so it is checked by its repaint there.
    if (fall.zustand == 2) {
      const Pixelgroesse c = Client(H(f));
      EXPECT_EQ(f->LetzterMalbereich(), (PixelRechteck{0, 0, c.b, c.h}));
    } else if (fall.zustand != 1) {
      ZeigeUndVergleiche(f, "zustand-" + std::to_string(fall.zustand));
    }
  }
  // Full screen covers the whole monitor.
  f->SetzeZustand(3);
  PumpeLeer();
  const Pixelgroesse c = Client(H(f));
  EXPECT_EQ(c.b, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(c.h, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(Bildschirm, RechtsNachLinksSpiegeltZeigerNichtPixel) {
  auto f = Neu("varnek-rtl", 200, 120);
  f->Zeige();
  f->SetzeRichtung(true);
  PumpeLeer();
  ZeigeUndVergleiche(f, "rtl");
  // The system names a part to repaint in mirrored coordinates; the surface is read from the
  // unmirrored place, and the screen still shows the surface unchanged.
  const std::int32_t breite = Client(H(f)).b;
  RECT teil{10, 8, 50, 38};
  InvalidateRect(H(f), &teil, FALSE);
  PumpeLeer();
  EXPECT_EQ(f->LetzterMalbereich(), (PixelRechteck{breite - 50, 8, 40, 30}));
  const Pixelgroesse c = Client(H(f));
  Vergleiche(f, "rtl-teil", *Muster(c.b, c.h, static_cast<std::uint32_t>(std::string("rtl").size() * 13)));

  const Point lage = f->Lage();
  const double s = f->Skalierung();
  treiber->Xdotool({"mousemove", static_cast<int>(lage.X * s) + 5, static_cast<int>(lage.Y * s) + 5});
  PumpeLeer();
  eingaben.clear();
  // 30 device pixels from the left edge of the client area.
  treiber->Xdotool({"mousemove", static_cast<int>(lage.X * s) + 30, static_cast<int>(lage.Y * s) + 20});
  ASSERT_TRUE(PumpeBis([&] { return !eingaben.empty(); }));
  const double t = Uebersetzer::Teiler(s);
  EXPECT_NEAR(eingaben.back().Position.X, 30 / t, 1 / t + 1e-9);
  EXPECT_NEAR(eingaben.back().Position.Y, 20 / t, 1e-9);
}

TEST_F(Bildschirm, XdotoolEingabeErreichtDasFenster) {
  auto f = Neu("varnek-eingabe", 300, 200);
  f->Zeige();
  f->Aktiviere();
  PumpeLeer();
  treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-eingabe}"});
  PumpeLeer();
  const Point lage = f->Lage();
  const double s = f->Skalierung();
  const double t = Uebersetzer::Teiler(s);
  const int x0 = static_cast<int>(std::lround(lage.X * s)), y0 = static_cast<int>(std::lround(lage.Y * s));
  // A move to where the pointer already is makes no event.
  treiber->Xdotool({"mousemove", x0 + 5, y0 + 5});
  PumpeLeer();
  eingaben.clear();
  treiber->Xdotool({"mousemove", x0 + 45, y0 + 60});
  ASSERT_TRUE(PumpeBis([&] { return !eingaben.empty(); }));
  EXPECT_EQ(eingaben.back().Art, EingabeArt::ZeigerBewegt);
  EXPECT_EQ(eingaben.back().Position, (Point{45 / t, 60 / t}));

  auto protokoll = [&] {
    std::string t;
    for (const auto& e : eingaben) t += e.Text() + "\n";
    return t;
  };
  auto finde = [&](EingabeArt art) -> const EingabeEreignis* {
    for (const auto& e : eingaben)
      if (e.Art == art) return &e;
    return nullptr;
  };
  eingaben.clear();
  treiber->Xdotool({"click", "3"});
  ASSERT_TRUE(PumpeBis([&] { return finde(EingabeArt::ZeigerLosgelassen) != nullptr; }));
  ASSERT_NE(finde(EingabeArt::ZeigerGedrueckt), nullptr);
  EXPECT_EQ(finde(EingabeArt::ZeigerGedrueckt)->GeaenderteTaste, ZeigerTasten::Rechts);
  EXPECT_EQ(finde(EingabeArt::ZeigerGedrueckt)->Tasten, ZeigerTasten::Rechts);
  EXPECT_EQ(finde(EingabeArt::ZeigerGedrueckt)->Druck, 0.5f);
  EXPECT_EQ(finde(EingabeArt::ZeigerLosgelassen)->Tasten, ZeigerTasten::None);

  eingaben.clear();
  treiber->Xdotool({"click", "5"});  // one notch towards the user
  ASSERT_TRUE(PumpeBis([&] { return finde(EingabeArt::ZeigerRad) != nullptr; }));
  EXPECT_EQ(finde(EingabeArt::ZeigerRad)->RadY, -1);
  EXPECT_EQ(finde(EingabeArt::ZeigerRad)->Position, (Point{45 / t, 60 / t}));

  eingaben.clear();
  treiber->Xdotool({"key", "--clearmodifiers", "Shift_R"});
  ASSERT_TRUE(PumpeBis([&] { return finde(EingabeArt::TasteLosgelassen) != nullptr; }));
  // Wine brings its modifier state in line first and may add a left Shift of its own.
  const auto rechts = std::find_if(eingaben.begin(), eingaben.end(), [](const EingabeEreignis& e) {
    return e.Art == EingabeArt::TasteGedrueckt && e.Key == Key::RightShift;
  });
  ASSERT_NE(rechts, eingaben.end()) << protokoll();
  EXPECT_EQ(rechts->Scancode, 0x36);

  eingaben.clear();
  treiber->Xdotool({"key", "--clearmodifiers", "Right"});
  ASSERT_TRUE(PumpeBis([&] { return finde(EingabeArt::TasteLosgelassen) != nullptr; }));
  EXPECT_EQ(finde(EingabeArt::TasteGedrueckt)->Key, Key::Right);
  EXPECT_EQ(finde(EingabeArt::TasteGedrueckt)->Scancode, 0xE04D);

  eingaben.clear();
  // One call each: xdotool puts ä and € on a spare key for the moment of typing, and Wine
  // must see that keymap change in time; when it does not, the character is typed again.
  const struct {
    const char* utf8;
    std::int32_t zeichen;
  } zeichen[] = {{"a", 'a'}, {"\xC3\xA4", 0xE4}, {"\xE2\x82\xAC", 0x20AC}};
  std::vector<std::int32_t> text;
  for (const auto& z : zeichen) {
    bool angekommen = false;
    for (int versuch = 0; versuch < 6 && !angekommen; ++versuch) {
      treiber->Xdotool({"type", z.utf8});
      angekommen = PumpeBis(
          [&] {
            return std::any_of(eingaben.begin(), eingaben.end(), [&](const EingabeEreignis& e) {
              return e.Art == EingabeArt::Text && e.Zeichen == z.zeichen;
            });
          },
          std::chrono::seconds(2));
    }
    EXPECT_TRUE(angekommen) << z.zeichen << "\n" << protokoll();
  }
  for (const auto& e : eingaben)
    if (e.Art == EingabeArt::Text && (text.empty() || text.back() != e.Zeichen)) text.push_back(e.Zeichen);
  EXPECT_EQ(text, (std::vector<std::int32_t>{'a', 0xE4, 0x20AC})) << protokoll();
  const EingabeEreignis* a = finde(EingabeArt::TasteGedrueckt);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Key, Key::A);
  EXPECT_EQ(a->Scancode, 0x1E);
}

TEST_F(Bildschirm, AltF4FragtUndEinAbbruchBehaeltDasFenster) {
  WindowsHost host;
  std::shared_ptr<WindowsFenster> f;
  int anfragen = 0;
  bool geschlossen = false;
  host.Starte([&] {
    f = host.ErzeugeFenster(FensterOptionen{.Titel = u"varnek-altf4", .Breite = 200, .Hoehe = 120});
    f->SchliessenAngefragt().Abonniere([&](SchliessenAngefragtArgs& a) { a.Abbrechen = ++anfragen == 1; }).Behalten();
    f->Geaendert()
        .Abonniere([&](const FensterAenderung& a) { geschlossen |= a.Art == FensterAenderungsArt::Geschlossen; })
        .Behalten();
    f->Zeige();
    f->Aktiviere();
    Dispatcher::Aktueller()->Post(DispatcherPrioritaet::Normal, [&] {
      treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-altf4}"});
      treiber->Xdotool({"key", "alt+F4"});
      ASSERT_TRUE(PumpeBis([&] { return anfragen == 1; }));
      EXPECT_NE(f->Griff(), nullptr);
      EXPECT_TRUE(WindowsFenster::KlasseRegistriert());
      treiber->Xdotool({"key", "alt+F4"});
    });
  });
  // The second request closed the window and the quit message ended the loop.
  EXPECT_EQ(anfragen, 2);
  EXPECT_TRUE(geschlossen);
  EXPECT_EQ(f->Griff(), nullptr);
  EXPECT_EQ(host.Fensteranzahl(), 0);
}

}  // namespace
}  // namespace varnek::ui
