#include "ui/theme/Systemfarben.h"

#include <gtest/gtest.h>

#include "basis/Umgebungsvariable.h"
#include "ui/theme/PlattformMerkmale.h"
#include "ui/theme/testhilfe/TestUmgebung.h"

namespace varnek::ui {
namespace {

TEST(Systemfarben, DunkelNachHelligkeitDesFensters) {
  struct Fall {
    Color Fenster;
    bool Dunkel;
  };
  const Fall faelle[] = {
      {{0xFF, 0x00, 0x00, 0x00}, true},  {{0xFF, 0x80, 0x80, 0x80}, false},  // exactly 128
      {{0xFF, 0x7F, 0x7F, 0x7F}, true},  {{0x00, 0xFF, 0xFF, 0xFF}, false},  // alpha is not looked at
      {{0xFF, 0x00, 0xB3, 0x00}, false},                                     // 0.7152 × 179 = 128.02
      {{0xFF, 0x00, 0xB2, 0x00}, true},  {{0xFF, 0xFF, 0x00, 0xFF}, true},   // 54.2 + 18.4
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Fenster.Text());
    Systemfarben s;
    s.Fenster = f.Fenster;
    EXPECT_EQ(s.IstDunkel(), f.Dunkel);
  }
}

TEST(Systemfarben, GleichheitHashUndText) {
  Systemfarben a;
  a.Fenster = {0xFF, 0, 0, 0};
  a.FensterText = {0xFF, 0xFF, 0xFF, 0xFF};
  a.Verweis = {0xFF, 0x75, 0x75, 0xFF};
  a.TextAus = {0xFF, 0x3F, 0xF2, 0x3F};
  Systemfarben b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  b.TextAus.A = 0x80;
  EXPECT_NE(a, b);
  EXPECT_EQ(a.Text(), "Systemfarben { Fenster = " + a.Fenster.Text() + ", FensterText = " + a.FensterText.Text() +
                          ", Hervorhebung = " + Color{}.Text() + ", HervorhebungText = " + Color{}.Text() +
                          ", Schaltflaeche = " + Color{}.Text() + ", SchaltflaecheText = " + Color{}.Text() +
                          ", Verweis = " + a.Verweis.Text() + ", TextAus = " + a.TextAus.Text() +
                          ", IstDunkel = True }");
  a.Fenster = {0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_NE(a.Text().find(", IstDunkel = False }"), std::string::npos);
}

// Puts the variables back as they were.
class Umgebung {
public:
  Umgebung() {
    for (const char* n : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "VARNEK_UI_THEME"})
      vorher_.emplace_back(n, basis::Umgebungsvariable(n));
  }
  ~Umgebung() {
    for (const auto& [n, w] : vorher_) test::SetzeUmgebung(n, w);
  }
  void Setze(const std::string& name, const std::optional<std::string>& wert) { test::SetzeUmgebung(name, wert); }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> vorher_;
};

TEST(PlattformMerkmale, AusDerUmgebung) {
  Umgebung u;
  struct Fall {
    const char* Name;
    std::optional<std::string> Xdg, Sitzung, Theme;
    std::optional<std::string> Desktop, Vorgabe;
  };
  const Fall faelle[] = {
      {"beide leer", std::nullopt, std::nullopt, " Dunkel ", std::nullopt, " Dunkel "},
      {"nur Leerraum, dann Sitzung", "   ", "plasma", std::nullopt, "plasma", std::nullopt},
      {"leer, dann Sitzung", "", "xfce", "", "xfce", ""},
      {"erste gewinnt", "GNOME", "gnome-xorg", "hell", "GNOME", "hell"},
      {"beide Leerraum", "\t", " ", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    u.Setze("XDG_CURRENT_DESKTOP", f.Xdg);
    u.Setze("DESKTOP_SESSION", f.Sitzung);
    u.Setze("VARNEK_UI_THEME", f.Theme);
    const PlattformMerkmale m = PlattformMerkmale::Aktuell();
    EXPECT_EQ(m.Desktopname, f.Desktop);
    EXPECT_EQ(m.Themenvorgabe, f.Vorgabe);
    EXPECT_EQ(m.Plattformart, EigenePlattform());
  }
  u.Setze("XDG_CURRENT_DESKTOP", "KDE");
  u.Setze("DESKTOP_SESSION", std::nullopt);
  u.Setze("VARNEK_UI_THEME", std::nullopt);
  const PlattformMerkmale m = PlattformMerkmale::Aktuell();
  EXPECT_EQ(m.Text(), "PlattformMerkmale { Desktopname = KDE, Themenvorgabe = , Plattformart = " +
                          std::to_string(static_cast<int>(EigenePlattform())) + " }");
}

}  // namespace
}  // namespace varnek::ui
