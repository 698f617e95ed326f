// The two folder pages: what a typed or pasted folder text stores, and which of the engine's
// folder messages the page then shows.
#include <gtest/gtest.h>

#include <string>

#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/BriefordnerSeite.h"
#include "installer/wizard/seiten/ProgrammordnerSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"
#include "ui/controls/base/Button.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;

struct Fall {
  const char* name;
  std::u16string text;  // appended to the probe folder unless it starts with '!'
  std::string gespeichert;
  std::string meldung;  // "" for none
};

template <typename Seite>
void PruefeOrdnerseite(const char* vorsatz, std::string Installationswahl::*feld) {
  test::Seitenprobe probe;
  auto seite = probe.Mache<Seite>();
  const auto boxen = Alle<ui::TextBox>(*seite);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(*boxen[0]->Text(), Zeichenwandel::Utf16(probe.Zustand.Wahl.*feld));
  ASSERT_EQ(Alle<ui::Button>(*seite).size(), 1u);
  EXPECT_EQ(seite->Fehler(), std::nullopt);

  const std::u16string basis = Zeichenwandel::Utf16(probe.Ordner.Text());
  const std::string b8 = probe.Ordner.Text();
  const std::string vollerPfad =
      std::string(vorsatz) + "Bitte einen vollständigen Pfad angeben (etwa D:\\Akten\\Ablage oder /daten/ablage).";
  const Fall faelle[] = {
      {"getrimmt", u"  " + basis + u"/Neu\t ", b8 + "/Neu", ""},
      {"steuerzeichen", basis + u"/a\u0001b",
       b8 + "/a\x01"
            "b",
       std::string(vorsatz) + "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      {"zeilenwechsel", basis + u"/a\nb", b8 + "/a\nb",
       std::string(vorsatz) + "Der Pfad ist ungültig: Der Pfad enthält ein Steuerzeichen."},
      {"relativ", u"!ablage/briefe", "ablage/briefe", vollerPfad},
      {"leer", u"!", "", vollerPfad},
      {"nur blanks", u"!   ", "", vollerPfad},
  };
  const int vorher = probe.Meldungen;
  int n = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::u16string text = f.text.starts_with(u'!') ? f.text.substr(1) : f.text;
    boxen[0]->SetText(text);
    EXPECT_EQ(probe.Zustand.Wahl.*feld, f.gespeichert);
    EXPECT_EQ(seite->Fehler().value_or(""), f.meldung);
    EXPECT_EQ(probe.Meldungen, vorher + ++n);
  }

  // A lone surrogate stays ill-formed on its way to the engine, which refuses the path
  // rather than a repaired, different one.
  boxen[0]->SetText(basis +
                    u"/a\xD800"
                    u"b");
  const std::string roh = probe.Zustand.Wahl.*feld;
  EXPECT_NE(roh.find("/a\xED\xA0\x80"
                     "b"),
            std::string::npos);
  EXPECT_EQ(seite->Fehler(), std::string(vorsatz) + "Der Pfad ist ungültig: Der Pfad enthält ungültige Zeichen.");

  // A pasted megabyte ends with a message, not a hang or a crash.
  boxen[0]->SetText(basis + u"/" + std::u16string(1 << 20, u'x'));
  EXPECT_EQ((probe.Zustand.Wahl.*feld).size(), b8.size() + 1 + (1u << 20));
  const auto gross = seite->Fehler();
  ASSERT_TRUE(gross);
  EXPECT_TRUE(gross->starts_with(vorsatz)) << gross->substr(0, 200);
}

TEST(Ordnerseiten, Programmordner) {
  PruefeOrdnerseite<ProgrammordnerSeite>("Programmordner: ", &Installationswahl::Programmordner);
}

TEST(Ordnerseiten, Briefordner) {
  PruefeOrdnerseite<BriefordnerSeite>("Briefordner: ", &Installationswahl::Briefordner);
}

TEST(Ordnerseiten, TitelUndUeberschneidung) {
  test::Seitenprobe probe;
  auto programm = probe.Mache<ProgrammordnerSeite>();
  auto briefe = probe.Mache<BriefordnerSeite>();
  EXPECT_EQ(programm->Titel(), "Programmordner");
  EXPECT_EQ(briefe->Titel(), "Briefordner");
  // The letters folder inside the program folder: the letters page holds the user, the
  // program page does not.
  const std::string innen = probe.Zustand.Wahl.Programmordner + "/Briefe";
  Alle<ui::TextBox>(*briefe)[0]->SetText(Zeichenwandel::Utf16(innen));
  EXPECT_EQ(briefe->Fehler(), "Briefordner: Der Ordner überschneidet sich mit „Programmordner“ (" +
                                  probe.Zustand.Wahl.Programmordner + ").");
  EXPECT_EQ(programm->Fehler(), std::nullopt);
  // A folder where a file lies.
  const std::string datei = probe.Ordner.Schreibe("datei", "x");
  Alle<ui::TextBox>(*programm)[0]->SetText(Zeichenwandel::Utf16(datei));
  EXPECT_EQ(programm->Fehler(), "Programmordner: Dort liegt eine Datei, kein Ordner.");
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
