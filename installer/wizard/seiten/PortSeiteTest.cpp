// The port page: the digits-only parse, the engine's range check, and the probe of a port
// another program holds, read again on every refresh.
#include <gtest/gtest.h>

#include <string>

#include "installer/system/Ports.h"
#include "installer/testhilfe/Testsockel.h"
#include "installer/wizard/Zeichenwandel.h"
#include "installer/wizard/seiten/PortSeite.h"
#include "installer/wizard/seiten/testhilfe/Seitenprobe.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using test::Alle;

constexpr const char* Keine = "Bitte eine Zahl als Port angeben.";
constexpr const char* Bereich = "Der Port muss zwischen 1024 und 65535 liegen.";

TEST(PortSeite, TexteUndMeldungen) {
  test::Seitenprobe probe;
  auto seite = probe.Mache<PortSeite>();
  EXPECT_EQ(seite->Titel(), "Port");
  const auto boxen = Alle<ui::TextBox>(*seite);
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_EQ(*boxen[0]->Text(), std::u16string(u"18080"));

  const std::int32_t frei = FreierPort();
  ASSERT_GT(frei, 1023);
  const std::u16string freiText(Zeichenwandel::Utf16(std::to_string(frei)));
  struct Fall {
    std::u16string text;
    std::int32_t port;  // stored afterwards
    const char* meldung;
  };
  const Fall faelle[] = {
      {freiText, frei, nullptr},
      {u"80", 80, Bereich},
      {freiText, frei, nullptr},
      // None of these is a number: the last valid port stays.
      {u"8o80", frei, Keine},
      {u" 18080", frei, Keine},
      {u"18080 ", frei, Keine},
      {u"+18080", frei, Keine},
      {u"-18080", frei, Keine},
      {u"", frei, Keine},
      {u"99999999999", frei, Keine},
      {u"2147483648", frei, Keine},
      {u"\uFF11\uFF18\uFF10\uFF18\uFF10", frei, Keine},
      {u"18 080", frei, Keine},
      {u"18.080", frei, Keine},
      {u"18\u2009080", frei, Keine},
      {u"\u0661\u0668\u0660\u0668\u0660", frei, Keine},
      // Numbers outside the range are stored and refused by the engine's check.
      {u"0", 0, Bereich},
      {u"1023", 1023, Bereich},
      {u"65536", 65536, Bereich},
      {u"2147483647", 2147483647, Bereich},
      {u"8o80", 2147483647, Keine},
      {u"0" + freiText, frei, nullptr},
  };
  int meldungen = probe.Meldungen;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(Zeichenwandel::Utf8(f.text));
    boxen[0]->SetText(f.text);
    EXPECT_EQ(probe.Zustand.Wahl.Port, f.port);
    EXPECT_EQ(seite->Fehler(), f.meldung ? std::optional<std::string>(f.meldung) : std::nullopt);
    EXPECT_EQ(probe.Meldungen, ++meldungen);
  }
}

TEST(PortSeite, BelegterPortNenntDenNaechstenFreien) {
  test::Seitenprobe probe;
  auto seite = probe.Mache<PortSeite>();
  auto* box = Alle<ui::TextBox>(*seite)[0];
  std::int32_t port = 0;
  {
    Testsockel belegt("127.0.0.1");
    port = belegt.Port();
    ASSERT_GT(port, 1023);
    box->SetText(Zeichenwandel::Utf16(std::to_string(port)));
    EXPECT_EQ(probe.Zustand.Wahl.Port, port);
    const std::int32_t naechster = Ports::ErsterFreier(port);
    EXPECT_NE(naechster, port);
    EXPECT_EQ(seite->Fehler(),
              "Port " + std::to_string(port) + " ist schon belegt. Frei wäre " + std::to_string(naechster) + ".");
  }
  // Freed by the other program: the next read says so without new input.
  EXPECT_EQ(seite->Fehler(), std::nullopt);
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
