#include "text/Schrift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "text/Schriftproben.h"

namespace varnek::text {
namespace {

using namespace schriftproben;
using testhilfe::Lade;
using testhilfe::Probe;

std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const basis::DatenFehler& e) {
    return e.what();
  }
  return "kein Fehler";
}

TEST(SchriftLaden, EinzelneSchriftUndSammlung) {
  auto grund = Probe(kGrund);
  auto schrift = Schrift::Laden(grund, 0);
  EXPECT_EQ(schrift->Familie(), u"Probe");
  EXPECT_EQ(schrift->Schnitt(), u"Regular");
  EXPECT_EQ(schrift->EinheitenJeEm(), 1000);
  EXPECT_EQ(Meldung([&] { Schrift::Laden(grund, 1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer 1 gibt es nicht.");
  EXPECT_EQ(Meldung([&] { Schrift::Laden(grund, -1); }),
            "Die Datei ist keine Sammlung; Schrift Nummer -1 gibt es nicht.");

  auto sammlung = Probe(kSammlung3);
  EXPECT_TRUE(Schrift::IstSammlung(sammlung.Span()));
  EXPECT_FALSE(Schrift::IstSammlung(grund.Span()));
  EXPECT_EQ(Schrift::AnzahlInSammlung(sammlung.Span()), 3);
  EXPECT_EQ(Schrift::AnzahlInSammlung(grund.Span()), 1);
  EXPECT_EQ(Schrift::Laden(sammlung, 0)->Familie(), u"Erste");
  EXPECT_EQ(Schrift::Laden(sammlung, 2)->Familie(), u"Dritte");
  // The damaged middle face fails on its own.
  EXPECT_THROW(Schrift::Laden(sammlung, 1), basis::DatenFehler);
  for (std::int32_t index : {3, -1}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(Meldung([&] { Schrift::Laden(sammlung, index); }),
              "Die Sammlung enthält keine Schrift Nummer " + std::to_string(index) + ".");
  }
}

TEST(SchriftLaden, KopfDerSammlung) {
  auto kopf = [](std::uint32_t anzahl, std::size_t laenge) {
    std::vector<std::uint8_t> d(laenge, 0);
    const char tag[] = "ttcf";
    std::copy(tag, tag + 4, d.begin());
    if (laenge >= 12)
      for (int i = 0; i < 4; ++i) d[8 + i] = static_cast<std::uint8_t>(anzahl >> (24 - 8 * i));
    return d;
  };
  const std::string ungueltig = "Die Schriftsammlung nennt eine ungültige Zahl von Schriften.";
  struct Fall {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string meldung;
  } faelle[] = {
      {"11 Bytes", kopf(0, 11), "Der Kopf der Schriftsammlung ist abgeschnitten."},
      {"0 Schriften", kopf(0, 64), ungueltig},
      {"257 Schriften", kopf(257, 12 + 4 * 257), ungueltig},
      {"Tabelle zu kurz", kopf(3, 12 + 4 * 3 - 1), ungueltig},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Meldung([&] { Schrift::AnzahlInSammlung(f.bytes); }), f.meldung);
    EXPECT_EQ(Meldung([&] { Schrift::Laden(basis::Bytespeicher(f.bytes), 0); }), f.meldung);
  }
  EXPECT_EQ(Schrift::AnzahlInSammlung(kopf(256, 12 + 4 * 256)), 256);
  EXPECT_EQ(Schrift::AnzahlInSammlung(std::vector<std::uint8_t>{'t', 't', 'c'}), 1);
}

TEST(SchriftLaden, HaeltDieBytesAmLeben) {
  std::shared_ptr<Schrift> schrift;
  {
    auto bytes = Probe(kGrund);
    schrift = Schrift::Laden(bytes, 0);
  }
  std::shared_ptr<const ui::PathGeometry> umriss;
  EXPECT_TRUE(schrift->TryGetGlyphOutline(2, umriss));
}

}  // namespace
}  // namespace varnek::text
