// Timestamp tokens made by `openssl ts` and `openssl cms` on the test PKI.
#include <gtest/gtest.h>

#include <algorithm>

#include "trust/Kettenpruefung.h"
#include "trust/Zeitstempel.h"
#include "trust/testhilfe/TestPaket.h"

namespace varnek::trust {
namespace {

using namespace test;
using namespace std::chrono;

// Default data for Grund. A row that wants a mismatch stamps other bytes or uses a SHA-1 imprint.
const std::vector<std::uint8_t> Signaturwert = Bytes("der Signaturwert eines Pakets, 0123456789abcdef");

// Returns no value for an accepted token. The two checks inside tie verdict, result and error
// together, so a table row needs to compare just the error.
std::optional<std::string> Grund(std::span<const std::uint8_t> token,
                                 std::span<const std::uint8_t> daten = Signaturwert) {
  std::optional<Zeitstempeltoken> ergebnis;
  std::optional<std::string> fehler;
  const bool gut = Zeitstempel::PruefeToken(token, daten, ergebnis, fehler);
  EXPECT_EQ(gut, !fehler);
  EXPECT_EQ(gut, ergebnis.has_value());
  return fehler;
}

// Replaces the last (or first) occurrence of `alt` in `token` by `neu` (same length).
std::vector<std::uint8_t> Ersetze(std::vector<std::uint8_t> token, const std::vector<std::uint8_t>& alt,
                                  const std::vector<std::uint8_t>& neu, bool erste = false) {
  // Equal length matters twice: the DER lengths around the replaced bytes stay right, and the copy
  // cannot run past the end of the token.
  const auto it = erste ? std::search(token.begin(), token.end(), alt.begin(), alt.end())
                        : std::find_end(token.begin(), token.end(), alt.begin(), alt.end());
  // EXPECT_NE does not leave the function, so the copy needs its own guard against a pattern that
  // was not found.
  EXPECT_NE(it, token.end());
  if (it != token.end()) std::copy(neu.begin(), neu.end(), it);
  return token;
}

// Joins punkt1.pem up to the given number into one file for -certfile. The signer's own
// certificate comes on top: 19 here make a token with 20.
std::string Zertifikatsdatei(const std::string& name, int punkte) {
  std::string inhalt;
  for (int i = 1; i <= punkte; ++i) {
    const auto b = LiesBytes(PkiDatei("punkt" + std::to_string(i) + ".pem"));
    inhalt.append(b.begin(), b.end());
  }
  // The stream is a temporary, so the file is written out and closed before openssl is started on
  // it.
  std::ofstream(ZsPki() / name, std::ios::binary) << inhalt;
  return name;
}

TEST(ZeitstempelPki, GueltigeTokenNennenZeitUndStelle) {
  // Token times here are whole seconds, so the clock is cut to seconds too and moved back by two:
  // 12:00:07.8 gives 12:00:05, and tokens up to 12:02:05 are accepted.
  const auto vorher = floor<seconds>(system_clock::now()) - seconds(2);
  for (const char* hash : {"sha256", "sha384", "sha512"}) {
    std::optional<Zeitstempeltoken> t;
    std::optional<std::string> fehler;
    // ASSERT rather than EXPECT, because t is dereferenced right after and is empty when the check
    // fails.
    ASSERT_TRUE(Zeitstempel::PruefeToken(TsToken(Signaturwert, "ts-rsa", hash), Signaturwert, t, fehler))
        << hash << ": " << fehler.value_or("");
    EXPECT_GE(t->Zeit, vorher) << hash;
    EXPECT_LE(t->Zeit, vorher + minutes(2)) << hash;
    EXPECT_EQ(t->Stelle, PkiZert("ts-rsa"));
    // The comparison includes the order: the authority's certificate first, then the intermediate.
    // The root is not among them.
    EXPECT_EQ(t->Zertifikate, (std::vector<Zertifikat>{PkiZert("ts-rsa"), PkiZert("zwischen")}));
  }
  // A time chosen by us, through a TSTInfo of our own.
  std::optional<Zeitstempeltoken> t;
  std::optional<std::string> fehler;
  ASSERT_TRUE(
      Zeitstempel::PruefeToken(CmsToken(TstInfo(Signaturwert, "20220601123456Z"), "ts-rsa"), Signaturwert, t, fehler))
      << fehler.value_or("");
  EXPECT_EQ(t->Zeit, sys_days(2022y / 6 / 1) + hours(12) + minutes(34) + seconds(56));
  EXPECT_EQ(ZeitText(t->Zeit), "2022-06-01T12:34:56Z");
  EXPECT_NE(t->Text().find("Zeitstempeltoken { Zeit = 2022-06-01T12:34:56Z, Stelle = Zertifikat {"), std::string::npos);
}

// Refused cases stand beside accepted neighbours: 21 certificates fail where 20 pass, and an
// algorithm ending in 0x05 fails where 0x0D passes. Without the neighbours a check that refuses
// too much would go unnoticed.
TEST(ZeitstempelPki, Verweigerungen) {
  const auto tst = TstInfo(Signaturwert, "20260601000000Z");
  const auto gut = TsToken(Signaturwert, "ts-rsa");
  const std::vector<std::uint8_t> rsaEncryption{0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01};
  // Swaps the last byte of the signer's algorithm OID: 0x0D makes it SHA-512 with RSA, 0x05 SHA-1
  // with RSA. The last occurrence is the right one, as certificates earlier in the token carry the
  // same OID for their keys. The signature does not cover this field, so the 0x0D variant still
  // verifies.
  auto mitAlgorithmus = [&](std::uint8_t letztes) {
    auto neu = rsaEncryption;
    neu.back() = letztes;
    return Ersetze(gut, rsaEncryption, neu);
  };
  // The tail of the TSTInfo content type OID, which a token holds in two places. Changing the
  // first hits the type of the enclosed content, changing the last hits the signed attribute, and
  // each has its own refusal text.
  const std::vector<std::uint8_t> TstOid{0x01, 0x09, 0x10, 0x01, 0x04}, AndereOid{0x01, 0x09, 0x10, 0x01, 0x05};
  // Counts from the end, so 1 is the last byte; 0 would index past the token. In gut the last byte
  // belongs to the signature.
  auto verdorben = [](std::vector<std::uint8_t> t, std::size_t abEnde) {
    t[t.size() - abEnde] ^= 0x01;
    return t;
  };
  // The imprint digest inside the signed TSTInfo, changed after signing.
  auto fremderInhalt = [&] {
    // The signature covers the signed attributes, which stay untouched, so it would still verify.
    // What no longer fits is the message digest attribute, computed over the old TSTInfo.
    const auto digest = Hash(HashArt::Sha256, Signaturwert);
    auto anders = digest;
    anders[0] ^= 0xFF;
    return Ersetze(CmsToken(tst, "ts-rsa"), digest, anders);
  };
  // A row without a reason must be accepted. The truncated row loses three bytes, so its outer
  // length promises more than is there.
  const struct {
    const char* name;
    std::vector<std::uint8_t> token;
    std::optional<std::string> grund;
  } faelle[] = {
      {"SHA-512-Signaturalgorithmus mit SHA-256-Digest", mitAlgorithmus(0x0D), std::nullopt},
      {"SHA-1 mit RSA", mitAlgorithmus(0x05), "Das Zeitstempel-Token ist nicht mit RSA signiert."},
      {"EC-Stelle", TsToken(Signaturwert, "ts"), "Das Zeitstempel-Token ist nicht mit RSA signiert."},
      {"Imprint mit SHA-1", TsToken(Signaturwert, "ts-rsa", "sha1"), "Der Zeitstempel gilt für andere Daten."},
      {"andere Daten", TsToken(Bytes("etwas anderes"), "ts-rsa"), "Der Zeitstempel gilt für andere Daten."},
      {"SHA-1-Imprint eigener TSTInfo", CmsToken(TstInfo(Signaturwert, "20260601000000Z", true), "ts-rsa"),
       "Der Zeitstempel gilt für andere Daten."},
      {"ohne Zeitstempelverwendung", CmsToken(tst, "ts-ohne"),
       "Das Zertifikat der Zeitstempelstelle ist nicht für Zeitstempel bestimmt."},
      {"Signatur verdorben", verdorben(gut, 1), "Die Signatur des Zeitstempel-Tokens ist falsch."},
      {"TSTInfo nach dem Signieren geändert", fremderInhalt(),
       "Der Nachrichtenhash des Zeitstempel-Tokens stimmt nicht."},
      {"Unterzeichner über Schlüsselkennung", CmsToken(tst, "ts-rsa", "-keyid"),
       "Das Zeitstempel-Token nennt sein Zertifikat nicht über Aussteller und Seriennummer."},
      {"ohne signierte Attribute", CmsToken(tst, "ts-rsa", "-noattr"),
       "Dem Zeitstempel-Token fehlen die signierten Attribute."},
      {"Digest SHA-1", CmsToken(tst, "ts-rsa", "-md sha1"),
       "Das Zeitstempel-Token benutzt ein unbekanntes Hashverfahren."},
      {"Zertifikat fehlt", CmsToken(tst, "ts-rsa", "-nocerts"), "Das Zertifikat der Zeitstempelstelle fehlt im Token."},
      {"zwei Signaturen", CmsToken(tst, "ts-rsa", "-signer ts-ohne.pem -inkey ts-ohne.key"),
       "Das Zeitstempel-Token hat mehr als eine Signatur."},
      {"20 Zertifikate", CmsToken(tst, "ts-rsa", "-certfile " + Zertifikatsdatei("p19.pem", 19)), std::nullopt},
      {"21 Zertifikate", CmsToken(tst, "ts-rsa", "-certfile " + Zertifikatsdatei("p20.pem", 20)),
       "Das Zeitstempel-Token hat zu viele Zertifikate."},
      {"keine TSTInfo", Ersetze(CmsToken(tst, "ts-rsa"), TstOid, AndereOid, true),
       "Das Zeitstempel-Token enthält keine TSTInfo."},
      {"signierte Inhaltsart falsch", Ersetze(CmsToken(tst, "ts-rsa"), TstOid, AndereOid),
       "Die Inhaltsart des Zeitstempel-Tokens stimmt nicht."},
      {"abgeschnitten", std::vector<std::uint8_t>(gut.begin(), gut.end() - 3), "Das Zeitstempel-Token ist unlesbar."},
  };
  for (const auto& f : faelle) EXPECT_EQ(Grund(f.token), f.grund) << f.name;
}

// Our verdict (token check, then the authority's chain at the stated time) against
// `openssl ts -verify`. EC authorities are refused on purpose: only RSA tokens are taken.
TEST(ZeitstempelPki, StimmtMitOpensslUeberein) {
  // The callback reports each certificate as not revoked, so revocation cannot decide a row and
  // the outcome rests on token and chain.
  const Vertrauen vertrauen({PkiZert("root")}, seconds(1), std::nullopt,
                            [](const Zertifikat&, const Zertifikat&) { return Sperrstand::Gut; });
  // The flag is what openssl is expected to say, not our verdict; the two differ for the EC row.
  const struct {
    const char* name;
    std::vector<std::uint8_t> token;
    bool openssl;
  } faelle[] = {
      {"RSA SHA-256", TsToken(Signaturwert, "ts-rsa", "sha256"), true},
      {"RSA SHA-384", TsToken(Signaturwert, "ts-rsa", "sha384"), true},
      {"RSA SHA-512", TsToken(Signaturwert, "ts-rsa", "sha512"), true},
      {"andere Daten", TsToken(Bytes("anders"), "ts-rsa"), false},
      {"fremde Wurzel", TsToken(Signaturwert, "ts-fremd", "sha256", "fremdroot"), false},
      {"EC", TsToken(Signaturwert, "ts"), true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Checked first against the table, so a token that was not made as intended shows up here and
    // not as a disagreement with our code.
    EXPECT_EQ(OpensslTsGueltig(f.token, Signaturwert), f.openssl);
    std::optional<Zeitstempeltoken> t;
    std::optional<std::string> fehler;
    bool unser = Zeitstempel::PruefeToken(f.token, Signaturwert, t, fehler);
    // The chain check needs the authority, certificates and time from t, which exist only after
    // the token was accepted.
    if (unser) {
      const auto kette =
          Kettenpruefung::Pruefe(t->Stelle, t->Zertifikate, vertrauen, t->Zeit, "Die Kette der Zeitstempelstelle");
      unser = !kette.Fehler;
      // Pins the reason as well, since a chain refused for some other fault would give the same
      // verdict. The conversion to std::string makes this compare text, not pointers.
      if (std::string(f.name) == "fremde Wurzel") {
        EXPECT_EQ(kette.Fehler, "Die Kette der Zeitstempelstelle endet nicht bei einer vertrauten Wurzel.");
      }
    }
    // For the EC row the right side is true and false, hence false; elsewhere it is openssl's
    // answer unchanged.
    EXPECT_EQ(unser, f.openssl && std::string(f.name) != "EC") << f.name << ": " << fehler.value_or("");
  }
}

}  // namespace
}  // namespace varnek::trust
