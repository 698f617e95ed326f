#include "ui/hosts/windows/Dialogplan.h"

#include <gtest/gtest.h>

namespace varnek::ui {
namespace {

TEST(Dateidialogplan, OrdnerplanAusOptionen) {
  struct Fall {
    const char* name;
    OrdnerOptionen optionen;
    std::uint32_t flags;
  } faelle[] = {
      {"einer", {u"Zielordner", false, u"C:\\Programme"}, 2152},
      {"mehrere", {u"Zielordner", true, u"C:\\Programme"}, 2664},
      {"ohne Titel und Start", {std::nullopt, false, std::nullopt}, 0x868},
      {"leerer Titel", {u"", true, std::nullopt}, 0xA68},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const Dialogplan p = Dateidialogplan::Ordner(f.optionen);
    EXPECT_EQ(p.Flags, f.flags);
    EXPECT_EQ(p.Titel, f.optionen.Titel);
    EXPECT_EQ(p.Startpfad, f.optionen.Startpfad);
    ASSERT_TRUE(p.Filter);
    EXPECT_TRUE(p.Filter->empty());
    EXPECT_EQ(p.Filter, Dateidialogplan::KeinFilter());
    EXPECT_FALSE(p.Standardendung);
    EXPECT_FALSE(p.Dateiname);
  }
}

TEST(Dateidialogplan, GepruefteOptionenKuerzenDenTitelUndVerwerfenStartpfade) {
  const OrdnerOptionen lang{std::u16string(300, u'T'), false, u"relativ\\ordner"};
  const Dialogplan p = Dateidialogplan::Ordner(lang.Geprueft());
  EXPECT_EQ(p.Titel, std::u16string(256, u'T'));
  EXPECT_FALSE(p.Startpfad);
  const OrdnerOptionen ohneTitel{std::nullopt, false, std::u16string(5000, u' ')};
  const Dialogplan q = Dateidialogplan::Ordner(ohneTitel.Geprueft());
  EXPECT_EQ(q.Titel, std::u16string());
  EXPECT_FALSE(q.Startpfad);
}

TEST(Dialogplan, GleichheitVergleichtDieFilterlisteAlsObjekt) {
  const OrdnerOptionen o{u"Wahl", true, u"/tmp"};
  const Dialogplan a = Dateidialogplan::Ordner(o);
  const Dialogplan b = Dateidialogplan::Ordner(OrdnerOptionen{u"Wahl", true, u"/tmp"});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());

  Dialogplan eigeneListe = a;
  eigeneListe.Filter = std::make_shared<const std::vector<Dialogfilter>>();
  EXPECT_NE(eigeneListe, a);

  struct Fall {
    const char* name;
    void (*aendere)(Dialogplan&);
  } faelle[] = {
      {"Flags", [](Dialogplan& p) { p.Flags = 0x20; }},
      {"Titel", [](Dialogplan& p) { p.Titel = u"wahl"; }},
      {"Titel fehlt", [](Dialogplan& p) { p.Titel.reset(); }},
      {"Standardendung", [](Dialogplan& p) { p.Standardendung = u"txt"; }},
      {"Dateiname", [](Dialogplan& p) { p.Dateiname = u""; }},
      {"Startpfad", [](Dialogplan& p) { p.Startpfad = u"/tmp/"; }},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Dialogplan p = a;
    f.aendere(p);
    EXPECT_NE(p, a);
  }
}

TEST(Dialogplan, Textform) {
  const Dialogplan ordner = Dateidialogplan::Ordner(OrdnerOptionen{u"Ziel wählen", false, std::nullopt});
  EXPECT_EQ(ordner.Text(),
            "Dialogplan { Flags = 2152, Titel = Ziel wählen, Filter = [], Standardendung = , Dateiname = , "
            "Startpfad =  }");
  Dialogplan datei;
  datei.Flags = 8;
  datei.Filter = std::make_shared<const std::vector<Dialogfilter>>(
      std::vector<Dialogfilter>{{u"Bilder", u"*.png;*.jpg"}, {u"Alle", u"*.*"}});
  datei.Standardendung = u"png";
  datei.Dateiname = u"bild.png";
  datei.Startpfad = u"C:\\Bilder";
  EXPECT_EQ(datei.Text(),
            "Dialogplan { Flags = 8, Titel = , Filter = [Bilder: *.png;*.jpg, Alle: *.*], Standardendung = png, "
            "Dateiname = bild.png, Startpfad = C:\\Bilder }");
}

}  // namespace
}  // namespace varnek::ui
