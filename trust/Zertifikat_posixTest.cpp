// Certificates and signatures made by the openssl command line.
#include <gtest/gtest.h>

#include "basis/Fehler.h"
#include "basis/Texthilfen.h"
#include "trust/Zertifikat.h"
#include "trust/testhilfe/TestPki.h"

namespace varnek::trust {
namespace {

using namespace test;

TEST(ZertifikatPki, FelderWieOpensslSieZeigt) {
  const auto code = PkiZert("code");
  // The leading 00 is part of the INTEGER contents: 8f alone has its top bit set and would be
  // negative. Seriennummer returns the bytes as encoded.
  EXPECT_EQ(basis::Hex(code.Seriennummer()), "008f");
  EXPECT_EQ(code.SignaturAlgorithmus(), "1.2.840.113549.1.1.11");
  EXPECT_FALSE(code.IstCa());
  // Compared for equality, not masked, so a further usage bit would fail the test.
  EXPECT_EQ(code.Schluesselverwendung(), Verwendung::DigitaleSignatur);
  // ASSERT, because the next lines dereference the pointer.
  ASSERT_NE(code.OeffentlicherSchluessel(), nullptr);
  EXPECT_EQ(code.OeffentlicherSchluessel()->Typ(), Schluessel::Art::Rsa);
  EXPECT_EQ(code.OeffentlicherSchluessel()->Bits(), 2048u);
  using namespace std::chrono;
  EXPECT_EQ(code.GueltigAb(), sys_days(2024y / 1 / 1));
  EXPECT_EQ(code.GueltigBis(), sys_days(2034y / 1 / 1));
  ASSERT_NE(code.Erweiterung("2.5.29.31"), nullptr);
  EXPECT_FALSE(code.Erweiterung("2.5.29.31")->Kritisch);

  const auto zwischen = PkiZert("zwischen");
  EXPECT_TRUE(zwischen.IstCa());
  // Zero is a real limit, no further CA below this one, and differs from -1, which stands for no
  // limit given.
  EXPECT_EQ(zwischen.PfadLaenge(), 0);
  // Issuer and subject are compared as encoded DER, byte for byte.
  EXPECT_TRUE(std::ranges::equal(code.Aussteller(), zwischen.Inhaber()));
  const auto ec = PkiZert("code-p521");
  ASSERT_NE(ec.OeffentlicherSchluessel(), nullptr);
  EXPECT_EQ(ec.OeffentlicherSchluessel()->Typ(), Schluessel::Art::Ec);
  EXPECT_EQ(ec.OeffentlicherSchluessel()->Bits(), 521u);

  // Trailing bytes after the certificate are refused.
  auto der = code.Der();
  // The extra byte lies outside the outer SEQUENCE, so the reader refuses it before libksba sees
  // anything.
  der.push_back(0);
  EXPECT_THROW(Zertifikat::Lade(der), basis::DatenFehler);
}

TEST(ZertifikatPki, ZertifikatssignaturenPassenNurZumAussteller) {
  // The key of fremd must not verify the signature; nullptr skips that half, as for the
  // self-signed root.
  struct Fall {
    const char *zert, *aussteller, *fremd;
  };
  // The foreign key for code-p521 is itself an EC key, so that refusal cannot come merely from a
  // wrong kind of key.
  const Fall faelle[] = {
      {"code", "zwischen", "root"},
      {"zwischen", "root", "fremdroot"},
      {"zwischen-ec", "root", "zwischen"},
      {"code-ec", "zwischen-ec", "root"},
      {"code-p521", "zwischen-ec", "code-ec"},
      {"direkt", "root", "zwischen"},
      {"code-pss", "zwischen", "zwischen-ec"},
      {"root", "root", nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.zert);
    const auto z = PkiZert(f.zert), a = PkiZert(f.aussteller);
    EXPECT_TRUE(SignaturPasst(z.SignaturAlgorithmus(), z.SignaturParameter(), z.Signiert(), z.Signatur(), a));
    if (f.fremd) {
      EXPECT_FALSE(
          SignaturPasst(z.SignaturAlgorithmus(), z.SignaturParameter(), z.Signiert(), z.Signatur(), PkiZert(f.fremd)));
    }
    // Copied, since Signiert is a read-only view into the certificate's shared data.
    std::vector<std::uint8_t> verdorben(z.Signiert().begin(), z.Signiert().end());
    verdorben[verdorben.size() / 2] ^= 1;
    EXPECT_FALSE(SignaturPasst(z.SignaturAlgorithmus(), z.SignaturParameter(), verdorben, z.Signatur(), a));
  }
  const auto z = PkiZert("code");
  // SHA-1 with RSA is not in the table of SignaturPasst, so the answer is false although the
  // issuer is the right one.
  EXPECT_FALSE(SignaturPasst("1.2.840.113549.1.1.5", {}, z.Signiert(), z.Signatur(), PkiZert("zwischen")));
  // PSS needs its parameters; the CRL algorithms do not include it.
  const auto pss = PkiZert("code-pss");
  EXPECT_EQ(pss.SignaturAlgorithmus(), "1.2.840.113549.1.1.10");
  // Empty parameters would mean the SHA-1 defaults, so this ends in PssParameter and the key is
  // not used.
  EXPECT_FALSE(SignaturPasst(pss.SignaturAlgorithmus(), {}, pss.Signiert(), pss.Signatur(), PkiZert("zwischen")));
}

TEST(ZertifikatPki, RsaUndEcdsaUeberDaten) {
  const std::string text = "Inhaltsverzeichnis\r\n";
  const std::span<const std::uint8_t> daten(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // Named variables, because the key pointers used below lead into these certificates.
  const auto rsa = PkiZert("code"), p256 = PkiZert("code-ec"), p384 = PkiZert("zwischen-ec"),
             p521 = PkiZert("code-p521");

  const auto pkcs1 = PkiSigniere("code", daten, "-sha256");
  EXPECT_TRUE(rsa.OeffentlicherSchluessel()->PruefePkcs1(HashArt::Sha256, Hash(HashArt::Sha256, daten), pkcs1));
  // The data is the same, but a PKCS #1 v1.5 signature also encodes which hash was used, so
  // SHA-384 cannot match.
  EXPECT_FALSE(rsa.OeffentlicherSchluessel()->PruefePkcs1(HashArt::Sha384, Hash(HashArt::Sha384, daten), pkcs1));
  auto kaputt = pkcs1;
  kaputt.back() ^= 1;
  EXPECT_FALSE(rsa.OeffentlicherSchluessel()->PruefePkcs1(HashArt::Sha256, Hash(HashArt::Sha256, daten), kaputt));

  const auto pss = PkiSigniere("code", daten, "-sha384 -sigopt rsa_padding_mode:pss -sigopt rsa_pss_saltlen:48");
  EXPECT_TRUE(rsa.OeffentlicherSchluessel()->PruefePss(HashArt::Sha384, Hash(HashArt::Sha384, daten), pss, 48));
  // Same signature, hash and key: the salt length must be exactly the one used for signing, 48
  // here, and is not worked out from the signature.
  EXPECT_FALSE(rsa.OeffentlicherSchluessel()->PruefePss(HashArt::Sha384, Hash(HashArt::Sha384, daten), pss, 20));
  // The two RSA paddings are not interchangeable, even with the right key and digest.
  EXPECT_FALSE(rsa.OeffentlicherSchluessel()->PruefePkcs1(HashArt::Sha384, Hash(HashArt::Sha384, daten), pss));

  struct Ec {
    const Zertifikat* z;
    const char* schluessel;
    HashArt art;
    const char* opt;
  };
  // Pairs P-256, P-384 and P-521 with SHA-256, SHA-384 and SHA-512, so each hash the ECDSA check
  // handles is used once.
  for (const Ec& f :
       {Ec{&p256, "code-ec", HashArt::Sha256, "-sha256"}, Ec{&p384, "zwischen-ec", HashArt::Sha384, "-sha384"},
        Ec{&p521, "code-p521", HashArt::Sha512, "-sha512"}}) {
    const auto sig = PkiSigniere(f.schluessel, daten, f.opt);
    const auto* k = f.z->OeffentlicherSchluessel();
    EXPECT_TRUE(k->PruefeEcdsa(f.art, Hash(f.art, daten), sig)) << f.schluessel;
    // Asking an EC key for an RSA check must answer false, not throw; SignaturPasst relies on that
    // when algorithm and key kind differ.
    EXPECT_FALSE(k->PruefePkcs1(f.art, Hash(f.art, daten), sig));
    auto anders = Hash(f.art, daten);
    anders[0] ^= 1;
    EXPECT_FALSE(k->PruefeEcdsa(f.art, anders, sig));
    auto angehaengt = sig;
    // An ECDSA signature is a DER structure with its own length, so a lenient parser could
    // overlook an extra byte at the end. It has to be refused.
    angehaengt.push_back(0);
    EXPECT_FALSE(k->PruefeEcdsa(f.art, Hash(f.art, daten), angehaengt));
  }
}

}  // namespace
}  // namespace varnek::trust
