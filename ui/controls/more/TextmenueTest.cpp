#include "ui/controls/more/Textmenue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/base/TextBlock.h"
#include "ui/controls/more/Separator.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/core/testhilfe/TestSenke.h"

namespace varnek::ui {
namespace {

class Probepruefer : public text::IRechtschreibpruefer {
public:
  std::vector<std::u16string> Liste;
  bool Wirft = false;
  std::vector<std::u16string> Ignoriert, Aufgenommen;
  bool IstRichtig(std::u16string_view) override { return false; }
  std::int32_t Aenderungen() const override { return 0; }
  std::vector<std::u16string> Vorschlaege(std::u16string_view) override {
    if (Wirft) throw basis::OperationFehler("Prüfer kaputt.");
    return Liste;
  }
  void IgnoriereUeberall(std::u16string_view w) override { Ignoriert.emplace_back(w); }
  void NimmAuf(std::u16string_view w) override { Aufgenommen.emplace_back(w); }
};

// An element that is a menu target and writes down what the menu asked of it.
class Probefeld : public test::Knoten, public ITextmenueZiel {
public:
  bool Aus = true, Kopie = true, Ein = true, Fehler = false;
  std::shared_ptr<Probepruefer> Pruefer;
  std::vector<std::string> Protokoll;

  bool KannAusschneiden() const override { return Aus; }
  bool KannKopieren() const override { return Kopie; }
  bool KannEinfuegen() const override { return Ein; }
  FehlerAmCaretErgebnis FehlerAmCaret() override {
    if (!Fehler) return {};
    return {true, u"Fehlr", 4, 5};
  }
  bool Cut() override { return Schreibe("cut"); }
  bool Copy() override { return Schreibe("copy"); }
  bool Paste() override { return Schreibe("paste"); }
  void SelectAll() override { Schreibe("all"); }
  bool CorrectSpellingError(const text::Rechtschreibfehler& f, const std::u16string* ersatz) override {
    return Schreibe("fix " + std::to_string(f.Start) + " " + std::string(ersatz->begin(), ersatz->end()));
  }
  std::shared_ptr<text::IRechtschreibpruefer> Rechtschreibpruefer() const override { return Pruefer; }
  void RechtschreibungNeu() override { Schreibe("neu"); }

private:
  bool Schreibe(std::string s) {
    Protokoll.push_back(std::move(s));
    return true;
  }
};

// The entries as "header" or "(header)" when disabled, "-" for a separator.
std::vector<std::string> Zeilen(ContextMenu& m) {
  std::vector<std::string> z;
  for (std::int32_t i = 0; i < m.Items().Count(); ++i) {
    UIElement* e = m.Items().Element(i).Element();
    if (dynamic_cast<Separator*>(e)) {
      z.push_back("-");
      continue;
    }
    auto* eintrag = static_cast<MenuItem*>(e);
    const std::u16string& t = *eintrag->AnzeigeKopf().Text();
    std::string s;
    for (char16_t c : t) s += c < 128 ? static_cast<char>(c) : '?';
    z.push_back(eintrag->IsEnabled() ? s : "(" + s + ")");
  }
  return z;
}

TEST(Textmenue, EintraegeNachZustand) {
  struct Fall {
    const char* name;
    bool aus, kopie, ein, fehler, pruefer, wirft;
    std::vector<std::u16string> vorschlaege;
    std::vector<std::string> erwartet;
  };
  const std::vector<std::string> ablage = {"Ausschneiden", "Kopieren", "Einf?gen", "-", "Alles ausw?hlen"};
  auto mit = [&](std::vector<std::string> vorn) {
    vorn.insert(vorn.end(), ablage.begin(), ablage.end());
    return vorn;
  };
  const Fall faelle[] = {
      {"ohne Fehler", true, true, true, false, true, false, {}, ablage},
      {"Kennwortfeld",
       false,
       false,
       true,
       false,
       true,
       false,
       {},
       {"(Ausschneiden)", "(Kopieren)", "Einf?gen", "-", "Alles ausw?hlen"}},
      {"acht Vorschlaege",
       true,
       true,
       true,
       true,
       true,
       false,
       {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"},
       mit({"a", "b", "c", "d", "e", "-", "Alle ignorieren", "Zum W?rterbuch hinzuf?gen", "-"})},
      {"keine Vorschlaege",
       true,
       true,
       true,
       true,
       true,
       false,
       {},
       mit({"(Keine Vorschl?ge)", "-", "Alle ignorieren", "Zum W?rterbuch hinzuf?gen", "-"})},
      {"Unterstrich",
       true,
       true,
       true,
       true,
       true,
       false,
       {u"foo_bar"},
       mit({"foo_bar", "-", "Alle ignorieren", "Zum W?rterbuch hinzuf?gen", "-"})},
      {"ohne Pruefer", true, true, true, true, false, false, {u"x"}, ablage},
      {"Pruefer wirft",
       true,
       true,
       true,
       true,
       true,
       true,
       {u"x"},
       mit({"(Keine Vorschl?ge)", "-", "Alle ignorieren", "Zum W?rterbuch hinzuf?gen", "-"})},
  };
  for (const Fall& f : faelle) {
    auto feld = FrameworkElement::Neu<Probefeld>();
    feld->Aus = f.aus;
    feld->Kopie = f.kopie;
    feld->Ein = f.ein;
    feld->Fehler = f.fehler;
    if (f.pruefer) {
      feld->Pruefer = std::make_shared<Probepruefer>();
      feld->Pruefer->Liste = f.vorschlaege;
      feld->Pruefer->Wirft = f.wirft;
    }
    test::TestSenke senke(true);
    Textmenue& menue = Textmenue::Von(*feld);
    EXPECT_EQ(&Textmenue::Von(*feld), &menue);
    menue.Baue();
    EXPECT_EQ(Zeilen(*menue.Menue()), f.erwartet) << f.name;
    EXPECT_EQ(senke.Texte(), f.wirft ? std::vector<std::string>{"Prüfer kaputt."} : std::vector<std::string>{})
        << f.name;
  }
}

TEST(Textmenue, KlickSchliesstUndHandelt) {
  TextBlock::AlsTextanzeige();
  auto feld = FrameworkElement::Neu<Probefeld>();
  feld->Fehler = true;
  feld->Pruefer = std::make_shared<Probepruefer>();
  feld->Pruefer->Liste = {u"foo_bar"};
  feld->SetFocusable(true);
  feld->Treffer = [](Point) { return true; };
  auto wurzel = std::make_shared<Fensterwurzel>(feld);
  EingabeVerwaltung verwaltung(wurzel.get());
  LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
  ASSERT_TRUE(verwaltung.Fokussiere(feld.get()));
  // The service finds the target's menu; opening builds it.
  auto fund = ContextMenuService::Finde(feld.get());
  ASSERT_TRUE(fund.Gefunden);
  ContextMenu& menue = *Textmenue::Von(*feld).Menue();
  EXPECT_EQ(fund.Menue.get(), &menue);
  verwaltung.Verarbeite(EingabeEreignis::Taste(true, Key::F10, ModifierKeys::Shift, false, 0, 0));
  ASSERT_TRUE(menue.IsOpen());
  LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
  auto eintraege = MenuBase::KinderFolge(menue);
  ASSERT_EQ(eintraege.size(), 7u);
  // The suggestion's header shows the text as it is and inserts it unchanged.
  EXPECT_EQ(Textmenue::OhneZugriffstaste(u"foo_bar"), u"foo__bar");
  EXPECT_EQ(eintraege[0]->Zugriffstaste(), 0);
  std::vector<std::string> beimKlick;
  eintraege[0]->AddHandler(MenuItem::ClickEvent,
                           RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                             beimKlick.push_back(menue.IsOpen() ? "offen" : "zu");
                             beimKlick.push_back(verwaltung.Fokus() == feld.get() ? "fokus" : "anderswo");
                           }));
  MenuItem::Betaetige(*eintraege[0], true);
  EXPECT_EQ(beimKlick, (std::vector<std::string>{"zu", "fokus"}));
  EXPECT_EQ(feld->Protokoll, std::vector<std::string>{"fix 4 foo_bar"});
  // The dictionary entry adds the word and has the marks re-checked.
  ContextMenuService::Oeffne(menue, feld.get(), PlacementMode::Bottom, {});
  LayoutManager::Aktualisiere(wurzel.get(), {400, 300});
  eintraege = MenuBase::KinderFolge(menue);
  MenuItem::Betaetige(*eintraege[2], true);
  EXPECT_EQ(feld->Pruefer->Aufgenommen, std::vector<std::u16string>{u"Fehlr"});
  EXPECT_EQ(feld->Protokoll.back(), "neu");
}

}  // namespace
}  // namespace varnek::ui
