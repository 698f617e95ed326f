#pragma once
// For Linux-only tests: timestamp tokens made with `openssl ts` and `openssl cms` on the
// test PKI, and signed packages built from entries, a publisher key and an optional token.
#include <string>
#include <vector>

#include "archiv/testhilfe/TestZip.h"
#include "basis/Base64.h"
#include "basis/Texthilfen.h"
#include "trust/Krypto.h"
#include "trust/testhilfe/TestPki.h"

namespace varnek::trust::test {

// The test PKI with the timestamp authorities and extra publishers added.
inline const std::filesystem::path& ZsPki() {
  static const std::filesystem::path ordner = [] {
    const auto& o = PkiOrdner();
    const char* daten = std::getenv("VARNEK_TESTDATEN");
    const auto skript = std::filesystem::path(daten ? daten : "trust/testdaten") / "zeitstempel-erzeugen.sh";
    const auto [rc, aus] = Befehl("sh '" + skript.string() + "' '" + o.string() + "' 2>&1");
    if (rc != 0) ADD_FAILURE() << "Zeitstempel-Skript: " << aus;
    return o;
  }();
  return ordner;
}

inline std::string ZsDatei(const std::string& name) { return (ZsPki() / name).string(); }

inline std::filesystem::path NeueDatei(const std::string& art) {
  static int zaehler = 0;
  return ZsPki() / ("zs-" + art + "-" + std::to_string(++zaehler));
}

inline std::string Ausfuehren(const std::string& befehl) {
  const auto [rc, aus] = Befehl("cd '" + ZsPki().string() + "' && " + befehl + " 2>&1");
  EXPECT_EQ(rc, 0) << befehl << "\n" << aus;
  return aus;
}

// A token over `daten` from `openssl ts -reply`, signed by the named authority with
// `hash` as imprint ("sha256", "sha384", "sha512", "sha1"); `kette` certificates added.
inline std::vector<std::uint8_t> TsToken(std::span<const std::uint8_t> daten, const std::string& stelle,
                                         const std::string& hash = "sha256", const std::string& kette = "zwischen") {
  const auto ein = NeueDatei("daten"), anfrage = NeueDatei("tsq"), aus = NeueDatei("tsr");
  SchreibeBytes(ein, daten);
  Ausfuehren("openssl ts -query -data '" + ein.string() + "' -" + hash + " -cert -no_nonce -out '" + anfrage.string() +
             "'");
  Ausfuehren("openssl ts -reply -config tsa.cnf -queryfile '" + anfrage.string() + "' -signer " + stelle +
             ".pem -inkey " + stelle + ".key" + (kette.empty() ? "" : " -chain " + kette + ".pem") +
             " -token_out -out '" + aus.string() + "'");
  return LiesBytes(aus);
}

// A minimal DER writer for TSTInfo and friends.
inline std::vector<std::uint8_t> Der(std::uint8_t tag, std::vector<std::uint8_t> inhalt) {
  std::vector<std::uint8_t> d{tag};
  const std::size_t n = inhalt.size();
  if (n < 0x80) {
    d.push_back(static_cast<std::uint8_t>(n));
  } else if (n < 0x100) {
    d.insert(d.end(), {0x81, static_cast<std::uint8_t>(n)});
  } else {
    d.insert(d.end(), {0x82, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  }
  d.insert(d.end(), inhalt.begin(), inhalt.end());
  return d;
}
inline std::vector<std::uint8_t> Verbinde(std::initializer_list<std::vector<std::uint8_t>> teile) {
  std::vector<std::uint8_t> z;
  for (const auto& t : teile) z.insert(z.end(), t.begin(), t.end());
  return z;
}
// OIDs written as their DER contents.
inline const std::vector<std::uint8_t> OidSha256{0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01};
inline const std::vector<std::uint8_t> OidSha1{0x2B, 0x0E, 0x03, 0x02, 0x1A};

// TSTInfo { v1, policy 1.2.3.4.1, imprint, serial 7, genTime } with the imprint over `daten`.
inline std::vector<std::uint8_t> TstInfo(std::span<const std::uint8_t> daten, const std::string& genTime,
                                         bool sha1 = false) {
  const auto digest = sha1 ? std::vector<std::uint8_t>(20, 0x11) : Hash(HashArt::Sha256, daten);
  const auto alg = Der(0x30, Verbinde({Der(0x06, sha1 ? OidSha1 : OidSha256), Der(0x05, {})}));
  return Der(0x30, Verbinde({Der(0x02, {1}), Der(0x06, {0x2A, 0x03, 0x04, 0x01}),
                             Der(0x30, Verbinde({alg, Der(0x04, digest)})), Der(0x02, {7}),
                             Der(0x18, std::vector<std::uint8_t>(genTime.begin(), genTime.end()))}));
}

// A token around `tstinfo` from `openssl cms -sign`; `optionen` e.g. "-keyid", "-noattr",
// "-md sha512", "-signer b.pem -inkey b.key", "-certfile viele.pem".
inline std::vector<std::uint8_t> CmsToken(std::span<const std::uint8_t> tstinfo, const std::string& stelle,
                                          const std::string& optionen = "") {
  const auto ein = NeueDatei("tst"), aus = NeueDatei("cms");
  SchreibeBytes(ein, tstinfo);
  Ausfuehren("openssl cms -sign -binary -nodetach -nosmimecap -econtent_type 1.2.840.113549.1.9.16.1.4 -in '" +
             ein.string() + "' -signer " + stelle + ".pem -inkey " + stelle + ".key -certfile zwischen.pem " +
             optionen + " -outform DER -out '" + aus.string() + "'");
  return LiesBytes(aus);
}

// Whether `openssl ts -verify` accepts the token over `daten` with the test root.
inline bool OpensslTsGueltig(std::span<const std::uint8_t> token, std::span<const std::uint8_t> daten) {
  const auto ein = NeueDatei("daten"), tok = NeueDatei("tok");
  SchreibeBytes(ein, daten);
  SchreibeBytes(tok, token);
  const auto [rc, aus] = Befehl("cd '" + ZsPki().string() + "' && openssl ts -verify -data '" + ein.string() +
                                "' -in '" + tok.string() + "' -token_in -CAfile root.pem -untrusted weitere.pem 2>&1");
  return rc == 0;
}

// Today's date in UTC as "yyyy-MM-dd".
inline std::string Heute() {
  const std::chrono::year_month_day t{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(t.year()), static_cast<unsigned>(t.month()),
                static_cast<unsigned>(t.day()));
  return text;
}

inline std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

struct TestInhalt {
  std::string pfad;
  std::string daten;
};

inline std::string InhaltJson(const std::vector<TestInhalt>& teile) {
  std::string j = "{\"format\":1,\"eintraege\":[";
  for (std::size_t i = 0; i < teile.size(); ++i) {
    if (i) j += ",";
    j += "{\"pfad\":\"" + teile[i].pfad + "\",\"groesse\":" + std::to_string(teile[i].daten.size()) + ",\"sha256\":\"" +
         basis::Hex(Hash(HashArt::Sha256, Bytes(teile[i].daten))) + "\"}";
  }
  return j + "]}";
}

inline std::string SignaturJson(const std::vector<std::string>& zertifikate, std::span<const std::uint8_t> wert,
                                const std::optional<std::vector<std::uint8_t>>& token = std::nullopt) {
  std::string j = "{\"format\":1,\"zertifikate\":[";
  for (std::size_t i = 0; i < zertifikate.size(); ++i) {
    if (i) j += ",";
    j += "\"" + basis::Base64(LiesBytes(PkiDatei(zertifikate[i] + ".der"))) + "\"";
  }
  j += "],\"signatur\":\"" + basis::Base64(wert) + "\"";
  if (token) j += ",\"zeitstempel\":\"" + basis::Base64(*token) + "\"";
  return j + "}";
}

// A package: `inhalt` listed and (as `archiv`, or the same when empty) stored, signed by
// `herausgeber` with the chain certificates, optionally with a token from `stelle`.
struct TestPaket {
  explicit TestPaket(std::vector<TestInhalt> i = {}) : inhalt(std::move(i)) {}
  std::vector<TestInhalt> inhalt;
  std::optional<std::vector<TestInhalt>> archiv;
  std::string herausgeber = "code";
  std::vector<std::string> kette = {"zwischen"};
  std::optional<std::string> stelle;
  std::optional<std::string> zeit;            // genTime of a token made with `openssl cms`
  std::optional<std::string> listeImArchiv;   // stored instead of the signed content list
  std::optional<std::string> signierteListe;  // signed instead of the list made from `inhalt`

  std::vector<std::uint8_t> Bytes() const {
    const std::string liste = signierteListe.value_or(InhaltJson(inhalt));
    const auto wert = PkiSigniere(herausgeber, test::Bytes(liste));
    std::optional<std::vector<std::uint8_t>> token;
    if (stelle) token = zeit ? CmsToken(TstInfo(wert, *zeit), *stelle) : TsToken(wert, *stelle);
    std::vector<std::string> zert = {herausgeber};
    zert.insert(zert.end(), kette.begin(), kette.end());
    archiv::test::TestZip zip;
    zip.Dazu("inhalt.json", listeImArchiv.value_or(liste));
    zip.Dazu("signatur.json", SignaturJson(zert, wert, token));
    for (const auto& t : archiv ? *archiv : inhalt) zip.Dazu(t.pfad, t.daten);
    return zip.Bytes();
  }
};

}  // namespace varnek::trust::test
