/*
 * Tests the embedded root, the trust set built from it and the errors of Lade(). The root's own
 * bytes and fingerprint serve as the good input, and the failing cases are derived from them.
 */
#include "trust/Varnekwurzel.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "trust/Paketpruefung.h"
#include "trust/Zertifikatsbauer.h"

namespace varnek::trust {
namespace {

using basis::test::ErwarteFehler;

TEST(Varnekwurzel, EingebauteWurzelUndFingerabdruck) {
  const Zertifikat& w = Varnekwurzel::Wurzel();
  // Equal addresses show that both calls return the same object, not equal copies.
  EXPECT_EQ(&w, &Varnekwurzel::Wurzel());
  const std::string f = Zertifikatsbauer::Fingerabdruck(&w);
  EXPECT_EQ(f, Varnekwurzel::Erwartet());
  // 32 bytes as two hex digits plus 31 colons make 64 + 31 = 95 characters, with the colons at 2,
  // 5, 8 and so on.
  ASSERT_EQ(f.size(), 95u);
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (i % 3 == 2) {
      EXPECT_EQ(f[i], ':');
    } else {
      EXPECT_TRUE((f[i] >= '0' && f[i] <= '9') || (f[i] >= 'A' && f[i] <= 'F')) << f;
    }
  }
  EXPECT_EQ(Paketpruefung::Herausgeber(&w), "varnek");
  EXPECT_THROW(Zertifikatsbauer::Fingerabdruck(nullptr), basis::ArgumentNullFehler);
  EXPECT_THROW(Paketpruefung::Herausgeber(nullptr), basis::ArgumentNullFehler);

  auto listen = std::make_shared<Sperrlisten>([](const std::string&, const basis::Abbruch&) -> SperrAntwort {
    throw basis::EinAusgabeFehler("nicht erreichbar");
  });
  const auto v = Varnekwurzel::Varnek(listen, {w, w});
  // The built-in root plus w twice: duplicates are not merged.
  EXPECT_EQ(v.Wurzeln().size(), 3u);
  EXPECT_THROW(Varnekwurzel::Varnek(nullptr), basis::ArgumentNullFehler);

  auto fehler = [](std::span<const std::uint8_t> daten, std::string_view erwartet) {
    return ErwarteFehler<basis::OperationFehler>([&] { Varnekwurzel::Lade(daten, erwartet); });
  };
  std::vector<std::uint8_t> der = w.Der();
  std::string anders = f;
  // Picks a different but still valid hex digit, so the text differs in its value and not in its
  // form.
  anders[0] = anders[0] == 'A' ? 'B' : 'A';
  EXPECT_EQ(fehler(der, anders), "Die eingebaute Varnek-Root passt nicht zu ihrem Fingerabdruck.");
  EXPECT_EQ(fehler({}, f), "Die Varnek-Root fehlt in Varnek.Global.Pakete.");
  // The flipped bit may break the parsing or just change the fingerprint; both lead to the same
  // message.
  der[der.size() / 2] ^= 1;
  EXPECT_EQ(fehler(der, f), "Die eingebaute Varnek-Root passt nicht zu ihrem Fingerabdruck.");
  EXPECT_EQ(fehler(w.Der(), f), "kein Fehler");
}

}  // namespace
}  // namespace varnek::trust
