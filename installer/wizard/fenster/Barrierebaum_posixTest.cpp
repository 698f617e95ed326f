// The main window with its accessibility tree switched on: each screen's nodes against a
// table, the set-up wizard walked by a client's actions from another thread, and every node's
// rectangle and role drawn over the screen (build/…/ausgabe, for the eye). Linux only: the
// pictures and the name cuts need the Debian faces, which the Wine prefix lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "basis/Utf.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "installer/system/Ports.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/fenster/StartSeite.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Barrieresuche.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "installer/wizard/seiten/Einrichtungsseiten.h"
#include "installer/wizard/seiten/Hakenseite.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/controls/base/RadioButton.h"
#include "ui/graphics/testhilfe/Flaechenbild.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;
using ui::AutomationRolle;
using ui::BarriereKnoten;
using ui::BarriereStand;

std::string U8(const std::u16string& s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }

// The pattern bits and state flags by their member names, joined by "|".
std::string Muster(ui::BarriereMuster m) {
  static constexpr std::array<const char*, 15> namen = {
      "Ausloesen",     "Umschalten",      "Klappen", "Auswahl",         "Auswahleintrag",
      "Wert",          "Bereich",         "Text",    "Bildlauf",        "Gitter",
      "Gittereintrag", "Bildlaufeintrag", "Tabelle", "Tabelleneintrag", "Verschieben"};
  std::string s;
  for (std::size_t i = 0; i < namen.size(); ++i)
    if ((static_cast<std::uint16_t>(m) >> i) & 1u) s += (s.empty() ? "" : "|") + std::string(namen[i]);
  return s.empty() ? "-" : s;
}

std::string Zustand(ui::AutomationZustand z) {
  static constexpr std::array<const char*, 12> namen = {
      "Aktiv",       "Fokussierbar",      "Fokussiert", "Ausgewaehlt",     "Angekreuzt", "Unbestimmt",
      "Aufgeklappt", "Schreibgeschuetzt", "Mehrzeilig", "Mehrfachauswahl", "HatPopup",   "Editierbar"};
  std::string s;
  for (std::size_t i = 0; i < namen.size(); ++i)
    if ((static_cast<std::uint16_t>(z) >> i) & 1u) s += (s.empty() ? "" : "|") + std::string(namen[i]);
  return s.empty() ? "-" : s;
}

// One row per node in child order, indented by depth: role, name, patterns, state; "*" marks
// the focus.
void Zeilen(const BarriereStand& s, const BarriereKnoten& k, int tiefe, std::vector<std::string>& aus) {
  aus.push_back(std::string(static_cast<std::size_t>(2 * tiefe), ' ') + std::string(ui::Name(k.Rolle)) + " \"" +
                U8(k.Name) + "\" " + Muster(k.Muster) + " " + Zustand(k.Zustand) + (s.Fokus == k.Id ? " *" : ""));
  for (const std::int32_t id : k.Kinder)
    if (const BarriereKnoten* kind = s.Knoten.Finde(id)) Zeilen(s, *kind, tiefe + 1, aus);
}
std::vector<std::string> Tabelle(const BarriereStand& s) {
  std::vector<std::string> aus;
  Zeilen(s, s.Wurzel, 0, aus);
  return aus;
}
std::string Ausdruck(const std::vector<std::string>& zeilen) {
  std::string s;
  for (const auto& z : zeilen) s += "      \"" + z + "\",\n";
  return s;
}

using test::Finde;

// Fills the factory of the window bindings for one test.
struct MitBaum {
  MitBaum() { ui::Barrierebaum::Installiere(); }
  ~MitBaum() { ui::IBarrierebaum::SetzeFabrik(nullptr); }
};

// The main window over the real set-up pages with its tree switched on, as a client would.
struct Barriereprobe {
  MitBaum mitBaum;
  test::Fensterprobe p;
  ui::Barrierebaum* baum = nullptr;

  void Oeffne(const std::shared_ptr<text::Schriftbibliothek>& schriften) {
    p.seitenquelle = [](WahlZustand& z) { return Einrichtungsseiten::Fuer(&z); };
    p.Oeffne(false);
    p.f->Zustand().Wahl.Port = Ports::ErsterFreier(18080);
    p.Schriften(schriften);
    p.f->Lade();
    p.Lege();
    baum = dynamic_cast<ui::Barrierebaum*>(p.f->Verbindung()->Bindung().Barriere());
    ASSERT_NE(baum, nullptr);
    baum->Aktiviere();
  }
  // Lays out, lets the window draw a frame (the binding then updates the tree) and makes sure
  // the snapshot is of what shows now.
  std::shared_ptr<const BarriereStand> Stand() {
    p.pumpe.Leere();
    p.Lege();
    p.Hf().Takte(std::chrono::milliseconds(p.zeit += 16));
    baum->MarkiereNeubau();
    baum->Aktualisiere();
    return baum->Stand();
  }
  // The action as a client's thread asks for it; true when it was accepted, and it has run
  // on the window's thread once this returns.
  bool Fremd(const BarriereKnoten* k, ui::BarriereAktion aktion, std::u16string text = u"") {
    if (!k) return false;
    bool angenommen = false;
    std::thread t([&] { angenommen = baum->FuehreAus(k->Id, static_cast<std::uint8_t>(aktion), 0, 0, text); });
    t.join();
    p.pumpe.Leere();
    return angenommen;
  }
  bool Fremd(AutomationRolle rolle, std::u16string_view name, ui::BarriereAktion aktion, std::u16string text = u"") {
    const auto s = Stand();
    const BarriereKnoten* k = Finde(*s, s->Wurzel, rolle, name);
    EXPECT_NE(k, nullptr) << U8(std::u16string(name));
    return Fremd(k, aktion, std::move(text));
  }
  bool Knopf(std::u16string_view text) {
    return Fremd(AutomationRolle::Schaltflaeche, text, ui::BarriereAktion::Ausloesen);
  }
  // A key pressed and released on the element, as the keyboard gives it.
  void Taste(ui::UIElement& e, ui::Key taste) {
    ASSERT_TRUE(e.Focus());
    p.Hf().Gib(ui::EingabeEreignis::Taste(true, taste, ui::ModifierKeys::None, false, ++p.zeit, 0));
    p.Hf().Gib(ui::EingabeEreignis::Taste(false, taste, ui::ModifierKeys::None, false, ++p.zeit, 0));
    p.pumpe.Leere();
    p.Lege();
  }
  // The announcements delivered since the log held `ab` deliveries.
  std::vector<ui::BarriereEreignis> Meldungen(std::size_t ab) const {
    std::vector<ui::BarriereEreignis> aus;
    const auto& protokoll = p.Hf().Barriereprotokoll();
    for (std::size_t i = ab; i < protokoll.size(); ++i)
      if (const auto* l = dynamic_cast<const ui::BarriereLieferung*>(protokoll[i].get()))
        for (const ui::BarriereEreignis& e : l->Ereignisse())
          if (e.Art == ui::BarriereEreignisArt::Meldung) aus.push_back(e);
    return aus;
  }
  Assistent* Zauberer() const { return p.f->AssistentOderNichts(); }
  // The summary's text with the probe's own folders named alike.
  std::string Uebersicht() const {
    std::string t = U8(dynamic_cast<ZusammenfassungSeite&>(*Zauberer()->SeitenListe().back()).Uebersicht().Text());
    for (const char* ordner : {"Programm", "Briefe"})
      for (std::size_t i; (i = t.find(p.ordner.Unter(ordner))) != std::string::npos;)
        t.replace(i, p.ordner.Unter(ordner).size(), std::string("<") + ordner + ">");
    return t;
  }
  std::string Seite() const {
    Assistent* a = Zauberer();
    return a ? a->SeitenListe()[a->Index()]->Titel() : "";
  }
};

// --- the pictures ----------------------------------------------------------------------------

// A 3x5 pixel font of the capitals, enough for the role names.
constexpr std::array<std::uint16_t, 26> Buchstaben = {
    0b010101111101101, 0b110101110101110, 0b011100100100011, 0b110101101101110, 0b111100110100111, 0b111100110100100,
    0b011100101101011, 0b101101111101101, 0b111010010010111, 0b001001001101010, 0b101101110101101, 0b100100100100111,
    0b101111111101101, 0b110101101101101, 0b010101101101010, 0b110101110100100, 0b010101101110011, 0b110101110101101,
    0b011100010001110, 0b111010010010010, 0b101101101101111, 0b101101101101010, 0b101101111111101, 0b101101010101101,
    0b101101010010010, 0b111001010100111};

struct Leinwand {
  std::vector<std::uint8_t> rgba;
  int breite, hoehe;
  void Punkt(int x, int y, std::array<std::uint8_t, 3> farbe) {
    if (x < 0 || y < 0 || x >= breite || y >= hoehe) return;
    std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x)) * 4];
    p[0] = farbe[0];
    p[1] = farbe[1];
    p[2] = farbe[2];
    p[3] = 255;
  }
  void Rahmen(const ui::Rect& r, std::array<std::uint8_t, 3> farbe) {
    const int x0 = static_cast<int>(r.X), y0 = static_cast<int>(r.Y);
    const int x1 = static_cast<int>(r.X + r.Width) - 1, y1 = static_cast<int>(r.Y + r.Height) - 1;
    for (int x = x0; x <= x1; ++x) {
      Punkt(x, y0, farbe);
      Punkt(x, y1, farbe);
    }
    for (int y = y0; y <= y1; ++y) {
      Punkt(x0, y, farbe);
      Punkt(x1, y, farbe);
    }
  }
  // The text in capitals at twice the font's size on a white band.
  void Schrift(int x, int y, std::string_view text, std::array<std::uint8_t, 3> farbe) {
    const int w = static_cast<int>(text.size()) * 8 + 2;
    for (int yy = y; yy < y + 12; ++yy)
      for (int xx = x; xx < x + w; ++xx) Punkt(xx, yy, {255, 255, 255});
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
      if (c < 'A' || c > 'Z') continue;
      const std::uint16_t g = Buchstaben[static_cast<std::size_t>(c - 'A')];
      for (int zeile = 0; zeile < 5; ++zeile)
        for (int spalte = 0; spalte < 3; ++spalte)
          if ((g >> (14 - zeile * 3 - spalte)) & 1u)
            for (int d = 0; d < 4; ++d)
              Punkt(x + 2 + static_cast<int>(i) * 8 + spalte * 2 + d % 2, y + 1 + zeile * 2 + d / 2, farbe);
    }
  }
};

// The frame as drawn, every node but the root outlined and labelled with its role.
void Bild(Barriereprobe& b, const std::string& name) {
  const auto s = b.Stand();
  b.p.Hf().Takte(std::chrono::milliseconds(b.p.zeit += 400));
  ASSERT_TRUE(b.p.Hf().LetzteFlaeche()) << name;
  const ui::PixelFlaeche& f = *b.p.Hf().LetzteFlaeche();
  Leinwand l{ui::test::AlsRgba(f), static_cast<int>(f.Breite()), static_cast<int>(f.Hoehe())};
  static constexpr std::array<std::array<std::uint8_t, 3>, 4> farben = {
      {{200, 30, 30}, {30, 120, 200}, {20, 150, 60}, {170, 60, 190}}};
  int n = 0;
  for (const BarriereKnoten& k : s->Knoten) {
    if (k.Id == s->Wurzel.Id) continue;
    const auto farbe = farben[static_cast<std::size_t>(n++) % farben.size()];
    l.Rahmen(k.Rechteck, farbe);
    l.Schrift(static_cast<int>(k.Rechteck.X), static_cast<int>(k.Rechteck.Y), ui::Name(k.Rolle), farbe);
  }
  basis::test::SchreibePng(basis::test::Ausgabepfad("barriere_" + name + ".png"), l.rgba, l.breite, l.hoehe);
}

// --- the tests -------------------------------------------------------------------------------

// Each screen's nodes as the peers give them: the declared role, the name their content gives,
// the patterns of their peers (a radio button is chosen, not toggled) and the state bits of the
// element (the keyboard focus aside, which the last column checks).
struct Zeile {
  AutomationRolle Rolle;
  std::u16string_view Name;  // the beginning of the name
  const char* Muster;
  const char* Zustand;
  bool Fokus;  // a client moves the focus here first
};

TEST(Barrierebaum, JederBildschirmSeineTabelle) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  using R = AutomationRolle;
  Barriereprobe b;
  b.Oeffne(schriften);
  const auto pruefe = [&](const std::string& was, const std::vector<Zeile>& tabelle) {
    SCOPED_TRACE(was);
    for (const Zeile& z : tabelle)
      if (z.Fokus) {
        EXPECT_TRUE(b.Fremd(z.Rolle, z.Name, ui::BarriereAktion::Fokus));
      }
    const auto s = b.Stand();
    EXPECT_EQ(s->Wurzel.Rolle, R::Fenster);
    EXPECT_EQ(s->Wurzel.Name, u"Varnek Fristwerk Installer");
    for (const Zeile& z : tabelle) {
      const BarriereKnoten* k = Finde(*s, s->Wurzel, z.Rolle, z.Name);
      ASSERT_NE(k, nullptr) << U8(std::u16string(z.Name)) << "\n" << Ausdruck(Tabelle(*s));
      EXPECT_EQ(Muster(k->Muster), z.Muster) << U8(std::u16string(z.Name));
      EXPECT_EQ(Zustand(k->Zustand & ~ui::AutomationZustand::Fokussiert), z.Zustand) << U8(std::u16string(z.Name));
      EXPECT_EQ(s->Fokus == k->Id, z.Fokus) << U8(std::u16string(z.Name));
    }
    Bild(b, was);
  };
  pruefe("willkommen", {{R::Text, u"Varnek Fristwerk einrichten", "-", "Aktiv", false},
                        {R::Text, u"Fristwerk liest Briefe", "-", "Aktiv", false},
                        {R::Schaltflaeche, u"Los", "Ausloesen", "Aktiv|Fokussierbar", true},
                        {R::Schaltflaeche, u"Schliessen", "Ausloesen", "Aktiv|Fokussierbar", false}});
  b.p.Enter(b.p.Bildschirm<WillkommenSeite>()->LosKnopf());
  pruefe("programmordner", {{R::Text, u"Schritt 1 von 15: Programmordner", "-", "Aktiv", false},
                            {R::Schaltflaeche, u"Weiter", "Ausloesen", "Aktiv|Fokussierbar", true}});
  for (int i = 0; i < 20 && b.Seite() != "KI"; ++i) b.Zauberer()->Weiter();
  pruefe("ki", {{R::Text, u"Welche KI liest die Briefe?", "-", "Aktiv", false},
                {R::Optionsfeld, u"Claude mit Abo", "Auswahleintrag", "Aktiv|Fokussierbar|Angekreuzt", false},
                {R::Optionsfeld, u"Ein Anbieter mit API-Schlüssel", "Auswahleintrag", "Aktiv|Fokussierbar", false},
                {R::Schaltflaeche, u"Zurück", "Ausloesen", "Aktiv|Fokussierbar", false},
                {R::Schaltflaeche, u"Weiter", "Ausloesen", "Aktiv|Fokussierbar", true}});
  Alle<ui::RadioButton>(*b.Zauberer()->SeitenListe()[b.Zauberer()->Index()])[1]->SetIsChecked(true);
  b.Zauberer()->Weiter();
  pruefe("api", {{R::Text, u"Bitte den API-Schlüssel eingeben.", "-", "Aktiv", false},
                 {R::Schaltflaeche, u"Zurück", "Ausloesen", "Aktiv|Fokussierbar", true},
                 {R::Schaltflaeche, u"Weiter", "Ausloesen", "Fokussierbar", false}});
  b.Zauberer()->Zurueckblaettern();
  Alle<ui::RadioButton>(*b.Zauberer()->SeitenListe()[b.Zauberer()->Index()])[0]->SetIsChecked(true);
  for (int i = 0; i < 20 && b.Seite() != "Zusammenfassung"; ++i) b.Zauberer()->Weiter();
  pruefe("zusammenfassung", {{R::Text, u"Schritt 15 von 15: Zusammenfassung", "-", "Aktiv", false},
                             {R::Schaltflaeche, u"Installieren", "Ausloesen", "Aktiv|Fokussierbar", true}});
}

// A client on its own thread walks to the summary with invoke, choose, toggle and a written
// value alone, over a detour to the key page whose "Weiter" opens only once the key is in;
// the summary is the one clicks reach.
TEST(Barrierebaum, GangVomFremdenFadenWieMitKlicks) {
  VARNEK_PROBEBIBLIOTHEK(schriften);
  using A = ui::BarriereAktion;
  using R = AutomationRolle;
  constexpr std::u16string_view autostart = u"Bei jeder Anmeldung im Hintergrund starten";

  std::string perKlick;
  {
    Barriereprobe k;
    k.Oeffne(schriften);
    k.p.Enter(k.p.Bildschirm<WillkommenSeite>()->LosKnopf());
    for (int i = 0; i < 20 && k.Seite() != "Autostart"; ++i) k.p.Enter(*k.Zauberer()->Weiterknopf());
    auto* haken = dynamic_cast<Hakenseite*>(k.Zauberer()->SeitenListe()[k.Zauberer()->Index()].get());
    ASSERT_NE(haken, nullptr);
    k.Taste(haken->Kasten(), ui::Key::Space);
    EXPECT_FALSE(k.p.f->Zustand().Wahl.Autostart);
    for (int i = 0; i < 20 && k.Seite() != "Zusammenfassung"; ++i) k.p.Enter(*k.Zauberer()->Weiterknopf());
    ASSERT_EQ(k.Seite(), "Zusammenfassung");
    perKlick = k.Uebersicht();
  }

  Barriereprobe b;
  b.Oeffne(schriften);
  EXPECT_TRUE(b.Knopf(u"Los"));
  EXPECT_EQ(b.Seite(), "Programmordner");
  for (int i = 0; i < 20 && b.Seite() != "KI"; ++i) ASSERT_TRUE(b.Knopf(u"Weiter"));
  EXPECT_TRUE(b.Fremd(R::Optionsfeld, u"Ein Anbieter mit API-Schlüssel", A::Waehlen));
  EXPECT_EQ(b.p.f->Zustand().Wahl.Ki, KiWeg::ApiSchluessel);
  EXPECT_TRUE(b.Knopf(u"Weiter"));
  ASSERT_EQ(b.Seite(), "API-Schlüssel");
  ASSERT_FALSE(b.Zauberer()->Weiterknopf()->IsEnabled());

  // The provider list is a container, not an item: choosing it is refused before anything runs.
  {
    const auto s = b.Stand();
    const BarriereKnoten* liste = Finde(*s, s->Wurzel, R::Kombinationsfeld, u"");
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(b.Fremd(liste, A::Waehlen));
  }

  // The disabled "Weiter": the client's thread only posts it; the window refuses it and the
  // next frame speaks why.
  const std::size_t vorher = b.p.Hf().Barriereprotokoll().size();
  const std::int32_t weiter = b.Zauberer()->Weiterknopf()->GespeicherterPeer()->Id();
  EXPECT_TRUE(b.Knopf(u"Weiter"));
  EXPECT_EQ(b.Seite(), "API-Schlüssel");
  b.Stand();
  EXPECT_EQ(b.Meldungen(vorher),
            (std::vector<ui::BarriereEreignis>{{u"Auslösen ist nicht möglich: Das Element ist nicht aktiv.", weiter,
                                                ui::BarriereEigenschaft::Keine, ui::BarriereEreignisArt::Meldung,
                                                ui::AutomationLiveSetting::Assertive}}));

  // A client's write reaches the key field as typing does, and "Weiter" opens.
  {
    const auto s = b.Stand();
    const BarriereKnoten* feld = Finde(*s, s->Wurzel, R::Kennwortfeld, u"");
    ASSERT_NE(feld, nullptr);
    EXPECT_TRUE(ui::Hat(feld->Muster, ui::BarriereMuster::Wert));
    EXPECT_TRUE(b.Fremd(feld, A::WertSetzen, u"sk-test"));
  }
  b.Stand();
  EXPECT_TRUE(b.Zauberer()->Weiterknopf()->IsEnabled());

  EXPECT_TRUE(b.Knopf(u"Zurück"));
  ASSERT_EQ(b.Seite(), "KI");
  EXPECT_TRUE(b.Fremd(R::Optionsfeld, u"Claude mit Abo", A::Waehlen));
  EXPECT_EQ(b.p.f->Zustand().Wahl.Ki, KiWeg::ClaudeAbo);
  for (int i = 0; i < 20 && b.Seite() != "Autostart"; ++i) ASSERT_TRUE(b.Knopf(u"Weiter"));
  EXPECT_TRUE(b.Fremd(R::Kontrollkaestchen, autostart, A::Umschalten));
  EXPECT_FALSE(b.p.f->Zustand().Wahl.Autostart);
  for (int i = 0; i < 20 && b.Seite() != "Zusammenfassung"; ++i) ASSERT_TRUE(b.Knopf(u"Weiter"));
  ASSERT_EQ(b.Seite(), "Zusammenfassung");
  EXPECT_EQ(b.Uebersicht(), perKlick);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
