#include "installer/laden/Sperrabruf.h"

#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "installer/http/Adresse.h"
#include "ressourcen/kaputte_sperradresse.h"
#include "trust/Sperrliste.h"
#include "trust/Zertifikat.h"

namespace varnek::fristwerk::installer {
namespace {

TEST(Sperrabruf, KaputteAdresseImZertifikatIstEinFehlerKeineUnerreichbareListe) {
  const trust::Zertifikat z = trust::Zertifikat::Lade(ressourcen::kaputte_sperradresse());
  ASSERT_EQ(trust::Sperrliste::Adressen(z), std::vector<std::string>{"http://[127.0.0.1/x.crl"});
  // Neither the download nor the cache turns it into a missing list: the error reaches the
  // package check, which ends at level 2.
  trust::Sperrlisten listen(Sperrabruf());
  EXPECT_THROW(listen.Hole("http://[127.0.0.1/x.crl", std::chrono::seconds(1)), basis::DatenFehler);
  EXPECT_THROW(listen.Pruefe(&z, &z, std::chrono::seconds(1)), basis::DatenFehler);
  EXPECT_THROW(Sperrlisten()->Pruefe(&z, &z, std::chrono::seconds(1)), basis::DatenFehler);
  // A well-formed address that does not answer stays a missing list.
  EXPECT_EQ(listen.Hole("http://127.0.0.1:9/x.crl", std::chrono::seconds(5)), std::nullopt);
}

TEST(Sperrabruf, Webadressen) {
  const struct {
    const char* adresse;
    bool gut;
  } faelle[] = {
      {"http://127.0.0.1/x.crl", true}, {"HTTPS://[::1]:8443/x", true},
      {"http://[::1]/x", true},         {"http://[127.0.0.1/x.crl", false},
      {"http://[::1/x", false},         {"http://[::1]x/", false},
      {"http://a]b/x", false},          {"http:///x", false},
      {"http://a:99999/", false},
  };
  for (const auto& f : faelle) EXPECT_EQ(IstWebadresse(f.adresse), f.gut) << f.adresse;
}

}  // namespace
}  // namespace varnek::fristwerk::installer
