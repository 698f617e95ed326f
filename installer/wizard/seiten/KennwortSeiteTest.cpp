#include "installer/wizard/seiten/KennwortSeite.h"

#include <gtest/gtest.h>

#include <string>

#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/ZusammenfassungSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

const char* const Leer = "Bitte ein Kennwort eingeben.";
const char* const Kurz = "Das Kennwort braucht mindestens 10 Zeichen.";
const char* const Verschieden = "Die Kennwörter sind verschieden.";
const char* const Ungueltig = "Das Kennwort enthält ungültige Zeichen.";

// Typed through the window into each box in turn, as a user would.
TEST(KennwortSeite, GetipptUndGeprueft) {
  struct Fall {
    const char* name;
    std::u32string kennwort, wiederholung;
    std::optional<std::string> fehler;
  };
  const Fall faelle[] = {
      {"beide leer", U"", U"", std::nullopt},
      {"nur die Wiederholung", U"", U"geheim-genug", Leer},
      {"neun Zeichen", U"123456789", U"123456789", Kurz},
      {"neun Zeichen und ein Emoji", U"123456789\U0001F512", U"123456789\U0001F512", std::nullopt},
      // Ten code points, nine once composed.
      {"zerlegt", U"Kaffee-Tee\u0301", U"Kaffee-Tee\u0301", std::nullopt},
      {"zerlegt zu kurz", U"Kaffe-Tee\u0301", U"Kaffe-Tee\u0301", Kurz},
      {"verschieden", U"richtig-lang", U"richtig-lanG", Verschieden},
      {"zusammengesetzt gegen zerlegt", U"Kaffee-Tee\u00E9", U"Kaffee-Tee\u0301", Verschieden},
      {"nur das Kennwort", U"richtig-lang", U"", Verschieden},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Installationswahl w;
    WahlZustand z(nullptr, w);
    auto s = ui::FrameworkElement::Neu<KennwortSeite>(&z);
    int meldungen = 0;
    auto abo = s->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
    test::Seitenfenster fenster(s);
    ASSERT_TRUE(s->Kennwort().Focus());
    fenster.Tippe(f.kennwort);
    ASSERT_TRUE(s->Wiederholung().Focus());
    fenster.Tippe(f.wiederholung);
    EXPECT_EQ(s->Fehler(), f.fehler);
    EXPECT_EQ(meldungen, static_cast<int>(f.kennwort.size() + f.wiederholung.size()));
    // The choice holds the password, the repetition stays beside it.
    std::u16string k;
    for (char32_t c : f.kennwort) {
      if (c > 0xFFFF) {
        k += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        k += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        k += static_cast<char16_t>(c);
      }
    }
    if (f.kennwort.empty()) {
      EXPECT_EQ(z.Wahl.Kennwort, std::nullopt);
    } else {
      EXPECT_EQ(z.Wahl.Kennwort, Zeichenwandel::Utf8(k));
    }
    EXPECT_EQ(z.Wiederholung.has_value(), !f.wiederholung.empty());
  }
}

// A lone surrogate (pasted, set from outside) reaches the check as ill-formed text and is
// refused, never shortened into a weaker password.
TEST(KennwortSeite, UngepaartesSurrogat) {
  WahlZustand z(nullptr, Installationswahl{});
  auto s = ui::FrameworkElement::Neu<KennwortSeite>(&z);
  for (const std::u16string& k :
       {std::u16string(u"richtig-lang") + char16_t(0xD83D), char16_t(0xDC00) + std::u16string(u"richtig-lang")}) {
    s->Kennwort().SetPassword(k);
    s->Wiederholung().SetPassword(k);
    EXPECT_EQ(s->Fehler(), Ungueltig);
    ASSERT_TRUE(z.Wahl.Kennwort);
    EXPECT_EQ(z.Wahl.Kennwort, z.Wiederholung);
    EXPECT_EQ(Zeichenwandel::Utf16(*z.Wahl.Kennwort), k);
  }
  s->Kennwort().SetPassword(u"");
  s->Wiederholung().SetPassword(u"");
  EXPECT_EQ(s->Fehler(), std::nullopt);
}

// The boxes start empty whatever the choice holds; only the password box changes the
// choice, the repetition changes the state and reports.
TEST(KennwortSeite, KastenLeerUndWiederholungNebenDerWahl) {
  Installationswahl w;
  w.Kennwort = "aus-einer-Datei";
  WahlZustand z(nullptr, w);
  auto s = ui::FrameworkElement::Neu<KennwortSeite>(&z);
  EXPECT_EQ(s->Titel(), "Kennwort");
  EXPECT_TRUE(s->Kennwort().Puffer().Text().empty());
  EXPECT_TRUE(s->Wiederholung().Puffer().Text().empty());
  EXPECT_EQ(s->Kennwort().MinWidth(), 320);
  EXPECT_EQ(s->Wiederholung().MinWidth(), 320);
  int meldungen = 0;
  auto abo = s->Geaendert().Abonniere([&](AssistentSeite&) { ++meldungen; });
  s->Wiederholung().SetPassword(u"zweites-Wort");
  EXPECT_EQ(meldungen, 1);
  EXPECT_EQ(z.Wahl, w);
  EXPECT_EQ(z.Wiederholung, "zweites-Wort");
  EXPECT_EQ(s->Fehler(), Verschieden);

  // Both empty: the page lets the user on, and the summary says "later".
  s->Kennwort().SetPassword(u"x");
  s->Kennwort().SetPassword(u"");
  s->Wiederholung().SetPassword(u"");
  EXPECT_EQ(s->Fehler(), std::nullopt);
  auto zusammenfassung = ui::FrameworkElement::Neu<ZusammenfassungSeite>(&z, "Installieren");
  zusammenfassung->BeimZeigen();
  const std::string text = Zeichenwandel::Utf8(*zusammenfassung->Uebersicht().TextZeiger());
  EXPECT_NE(text.find("\r\nKennwort: später im Programm"), std::string::npos);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
