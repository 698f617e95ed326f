#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/baum/testhilfe/Probeelement.h"
#include "ui/accessibility/windows/Baumtextfragen.h"
#include "ui/accessibility/windows/Textgrenzen.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Fensterwurzel.h"

namespace varnek::ui {
namespace {

using test::Probeelement;
using T = Texteinheit;

std::int32_t E(T t) { return static_cast<std::int32_t>(t); }

// A switched-on tree over "kurz", LF, "fett": a text block that tells its runs (the second
// bold and italic), its lines and one paragraph, and a field whose text pattern tells nothing.
struct Textbaum {
  static constexpr std::u16string_view kText = u"kurz\nfett";

  Textbaum() {
    fett.Gewicht = 700;
    fett.Kursiv = true;
    format.laenge = 9;
    format.laeufe = {{{0, 4}, Textattribute{}}, {{4, 9}, fett}};
    format.zeilen = {{0, 5}, {5, 9}};
    format.absaetze = {{0, 9}};
    block->muster[PatternInterface::Text] = &format;
    feld->muster[PatternInterface::Text] = &schlicht;
    inhalt->Children().Add(block);
    inhalt->Children().Add(feld);
    baum.Aktiviere();
  }
  ~Textbaum() {
    baum.Deaktiviere();
    dispatcher->Dispose();
  }
  static std::int32_t Id(const UIElement& e) { return e.GespeicherterPeer() ? e.GespeicherterPeer()->Id() : 0; }

  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  std::shared_ptr<StackPanel> inhalt = FrameworkElement::Neu<StackPanel>();
  std::shared_ptr<Fensterwurzel> wurzel = std::make_shared<Fensterwurzel>(inhalt);
  Barrierebaum baum{wurzel.get()};
  Textattribute fett;
  test::Probeformat format;
  test::Probetext schlicht;
  std::shared_ptr<Probeelement> block = Probeelement::Neu(AutomationRolle::Text, u"Hinweis", {0, 0, 80, 40});
  std::shared_ptr<Probeelement> feld = Probeelement::Neu(AutomationRolle::Eingabefeld, u"Pfad", {0, 50, 80, 20});
};

TEST(Baumtextfragen, LaeufeZeilenUndAbsaetzeVomBaum) {
  Textbaum t;
  Baumtextfragen fragen(t.baum, Textbaum::Id(*t.block));
  Textgrenzen g(Textbaum::kText, &fragen);
  // The tree's line ends after the line feed, where the text's own rule stops before it.
  EXPECT_EQ(g.Umfasse({1, 1}, E(T::Zeile)), (Textspanne{0, 5}));
  EXPECT_EQ(g.Umfasse({1, 1}, E(T::Absatz)), (Textspanne{0, 9}));
  EXPECT_EQ(g.Umfasse({6, 6}, E(T::Format)), (Textspanne{4, 9}));
  std::int32_t p = 0;
  EXPECT_EQ(g.Schiebe(p, E(T::Format), 5), 2);
  EXPECT_EQ(p, 9);
  EXPECT_EQ(g.Attributwert({0, 9}, 40007).Art, Antwortart::Gemischt);
  const Attributantwort fett = g.Attributwert({5, 9}, 40007);
  EXPECT_EQ(fett.Art, Antwortart::Wert);
  EXPECT_EQ(fett.Wert, UiaWert(std::int32_t{700}));
  EXPECT_EQ(g.SucheAttribut({0, 9}, 40014, true, false), (Textspanne{4, 9}));
  EXPECT_EQ(g.SucheAttribut({0, 9}, 40014, false, true), (Textspanne{0, 4}));
}

TEST(Baumtextfragen, OhneAntwortDieEigenenRegeln) {
  Textbaum t;
  struct Fall {
    const char* wer;
    std::int32_t id;
    bool fremderFaden;
  };
  const Fall faelle[] = {
      {"Feld ohne Attribute", Textbaum::Id(*t.feld), false},
      {"kein Knoten", 987654, false},
      {"fremder Faden", Textbaum::Id(*t.block), true},
  };
  for (const Fall& f : faelle) {
    Baumtextfragen fragen(t.baum, f.id);
    Textgrenzen g(Textbaum::kText, &fragen);
    Textspanne zeile, lauf;
    Attributantwort wert;
    std::optional<Textspanne> fund{Textspanne{}};
    const auto frage = [&] {
      zeile = g.Umfasse({1, 1}, E(T::Zeile));
      lauf = g.Umfasse({6, 6}, E(T::Format));
      wert = g.Attributwert({0, 9}, 40007);
      fund = g.SucheAttribut({0, 9}, 40014, true, false);
    };
    if (f.fremderFaden)
      std::thread(frage).join();
    else
      frage();
    EXPECT_EQ(zeile, (Textspanne{0, 4})) << f.wer;
    EXPECT_EQ(lauf, (Textspanne{0, 9})) << f.wer;
    EXPECT_EQ(wert.Art, Antwortart::NichtUnterstuetzt) << f.wer;
    EXPECT_EQ(fund, std::nullopt) << f.wer;
  }
}

}  // namespace
}  // namespace varnek::ui
