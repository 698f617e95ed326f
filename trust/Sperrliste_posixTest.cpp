// Revocation lists: CRLs of the test PKI and CRLs built here and signed by openssl, served
// through an injected fetch that stands for the server on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

#include "basis/Fehler.h"
#include "trust/Asn1Leser.h"
#include "trust/Sperrliste.h"
#include "trust/Sperrlisten.h"
#include "trust/testhilfe/TestPki.h"

namespace varnek::trust {
namespace {

using namespace test;
using namespace std::chrono;
using Bytes = std::vector<std::uint8_t>;

// A fixed clock, noon UTC, so that the outcome does not depend on the day the tests run.
const sys_seconds Jetzt = sys_days(2026y / 6 / 1) + 12h;

// Wraps contents in a DER tag and length. Below 128 the length is one byte, below 256 it follows
// 81, otherwise it takes two bytes after 82: 300 bytes give 82 01 2C. Contents must stay below
// 65536 bytes, as higher bits of the length are cut off.
Bytes Tlv(std::uint8_t tag, const Bytes& inhalt) {
  Bytes b = {tag};
  const std::size_t n = inhalt.size();
  if (n < 0x80) {
    b.push_back(static_cast<std::uint8_t>(n));
  } else if (n < 0x100) {
    b.insert(b.end(), {0x81, static_cast<std::uint8_t>(n)});
  } else {
    b.insert(b.end(), {0x82, static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
  }
  b.insert(b.end(), inhalt.begin(), inhalt.end());
  return b;
}
// Joins encoded parts without a tag of their own; the caller wraps the result in Tlv.
Bytes Folge(std::initializer_list<Bytes> teile) {
  Bytes b;
  for (const auto& t : teile) b.insert(b.end(), t.begin(), t.end());
  return b;
}
// Splits the time into date and time of day and writes it as GeneralizedTime; Jetzt becomes
// 20260601120000Z.
Bytes Zeit(sys_seconds t) {
  const auto tage = floor<days>(t);
  const year_month_day d{tage};
  const hh_mm_ss z{t - tage};
  char s[32];
  std::snprintf(s, sizeof s, "%04d%02u%02u%02d%02d%02dZ", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()), static_cast<int>(z.hours().count()),
                static_cast<int>(z.minutes().count()), static_cast<int>(z.seconds().count()));
  // Fifteen characters are taken, which leaves out the terminating zero of the C string.
  return Tlv(asn1::GeneralizedTime, Bytes(s, s + 15));
}
// The RSA identifier carries an explicit NULL parameter (05 00), the ECDSA one below has no
// parameter at all.
const Bytes Sha256MitRsa =
    Tlv(0x30, Folge({Tlv(0x06, {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x0B}), {0x05, 0x00}}));
const Bytes EcdsaSha384 = Tlv(0x30, Tlv(0x06, {0x2A, 0x86, 0x48, 0xCE, 0x3D, 0x04, 0x03, 0x03}));

// Describes a revocation list that a test can alter field by field. Der encodes and signs the
// current values on each call, so a change made before it is covered by the signature.
struct Crl {
  // Names the signing key and is independent of `aussteller`, which allows a list with the right
  // name and the wrong signature.
  std::string schluessel = "zwischen";
  // The complete encoded name, tag included. It is empty at first and must be set before Der.
  Bytes aussteller;
  sys_seconds diese = Jetzt - hours(1);
  std::optional<sys_seconds> naechste = Jetzt + days(3);
  std::vector<Bytes> gesperrt;  // serial contents
  bool ec = false;

  Bytes Tbs() const {
    Bytes liste;
    for (const auto& s : gesperrt) {
      const auto e = Tlv(0x30, Folge({Tlv(0x02, s), Zeit(Jetzt - days(10))}));
      liste.insert(liste.end(), e.begin(), e.end());
    }
    // The order is fixed by the CRL format: version, algorithm, issuer, thisUpdate, and then the
    // optional nextUpdate and revoked entries.
    Bytes tbs = Folge({Tlv(0x02, {0x01}), ec ? EcdsaSha384 : Sha256MitRsa, aussteller, Zeit(diese)});
    if (naechste) tbs = Folge({tbs, Zeit(*naechste)});
    // Without revoked serials the field is left out and not written as an empty sequence.
    if (!gesperrt.empty()) tbs = Folge({tbs, Tlv(0x30, liste)});
    return Tlv(0x30, tbs);
  }
  Bytes Der() const {
    // Encoded once, so that the bytes signed are the very bytes placed in the list.
    const Bytes tbs = Tbs();
    // A BIT STRING starts with the number of unused bits, here zero, and the signature follows.
    Bytes sig = {0x00};
    const auto s = PkiSigniere(schluessel, tbs, ec ? "-sha384" : "-sha256");
    sig.insert(sig.end(), s.begin(), s.end());
    return Tlv(0x30, Folge({tbs, ec ? EcdsaSha384 : Sha256MitRsa, Tlv(0x03, sig)}));
  }
};

// Returns the name as bytes of its own, since the certificate it is read from ends with this
// function.
Bytes InhaberVon(const std::string& name) {
  const auto z = PkiZert(name);
  return Bytes(z.Inhaber().begin(), z.Inhaber().end());
}

Crl ZwischenCrl() {
  Crl c;
  c.aussteller = InhaberVon("zwischen");
  return c;
}

// Checks Pruefe against a list made by openssl and against lists built here that differ from a
// valid one in a single respect. Every Unbekannt case also expects no nextUpdate.
TEST(SperrlistePki, EineSperrliste) {
  const auto code = PkiZert("code"), gesperrt = PkiZert("gesperrt"), zwischen = PkiZert("zwischen"),
             root = PkiZert("root");
  const Bytes openssl = LiesBytes(PkiDatei("zwischen.crl"));
  // Alters a fresh default list and only then signs it, so that these cases fail or pass for the
  // altered field and not for a stale signature.
  auto mit = [](auto aendere) {
    Crl c = ZwischenCrl();
    aendere(c);
    return c.Der();
  };
  Bytes angehaengt = openssl;
  angehaengt.push_back(0);
  Bytes verdorben = openssl;
  // Flips one bit after signing, unlike the variants made with `mit`.
  verdorben[40] ^= 1;
  const Bytes ohneNaechste = mit([](Crl& c) { c.naechste.reset(); });
  const struct {
    const char* fall;
    Bytes daten;
    const Zertifikat* zert;
    // Null stands for the issuer `zwischenEc`, which is loaded after the table.
    const Zertifikat* aussteller;
    Sperrstand erwartet;
    std::optional<sys_seconds> naechste;
  } faelle[] = {
      {"openssl: gesperrt", openssl, &gesperrt, &zwischen, Sperrstand::Gesperrt, sys_days(2036y / 12 / 31)},
      {"openssl: gut", openssl, &code, &zwischen, Sperrstand::Gut, sys_days(2036y / 12 / 31)},
      {"anderer Aussteller", openssl, &zwischen, &root, Sperrstand::Unbekannt, std::nullopt},
      {"Byte danach", angehaengt, &code, &zwischen, Sperrstand::Unbekannt, std::nullopt},
      {"verändert", verdorben, &code, &zwischen, Sperrstand::Unbekannt, std::nullopt},
      {"leer", {}, &code, &zwischen, Sperrstand::Unbekannt, std::nullopt},
      {"thisUpdate in 9 Minuten", mit([](Crl& c) { c.diese = Jetzt + minutes(9); }), &code, &zwischen, Sperrstand::Gut,
       Jetzt + days(3)},
      {"thisUpdate in 11 Minuten", mit([](Crl& c) { c.diese = Jetzt + minutes(11); }), &code, &zwischen,
       Sperrstand::Unbekannt, std::nullopt},
      {"nextUpdate vor einer Sekunde", mit([](Crl& c) { c.naechste = Jetzt - seconds(1); }), &code, &zwischen,
       Sperrstand::Unbekannt, std::nullopt},
      {"ohne nextUpdate", ohneNaechste, &code, &zwischen, Sperrstand::Gut, std::nullopt},
      // The certificate's serial is 00 8F; the list writes 8F.
      {"Seriennummer ohne führende Null", mit([](Crl& c) {
         // The matching serial comes second, so the search must go on past an entry that does not
         // match.
         c.gesperrt = {{0x12}, {0x8F}};
       }),
       &code, &zwischen, Sperrstand::Gesperrt, Jetzt + days(3)},
      {"Name nicht byte-gleich", mit([](Crl& c) { c.aussteller.back() ^= 0x20; }), &code, &zwischen,
       Sperrstand::Unbekannt, std::nullopt},
      {"Signatur der Wurzel, Name der Zwischenstelle", mit([](Crl& c) { c.schluessel = "root"; }), &code, &zwischen,
       Sperrstand::Unbekannt, std::nullopt},
      {"ECDSA mit SHA-384", mit([](Crl& c) {
         // Key, algorithm and issuer name have to change together for the list to be valid. The
         // one revoked serial, 20, is not that of `code`, so the answer is Gut.
         c.schluessel = "zwischen-ec";
         c.ec = true;
         c.aussteller = InhaberVon("zwischen-ec");
         c.gesperrt = {{0x20}};
       }),
       &code, nullptr, Sperrstand::Gut, Jetzt + days(3)},
  };
  const auto zwischenEc = PkiZert("zwischen-ec");
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    // Starts with a date no case expects, which shows that Pruefe overwrites or clears it.
    std::optional<sys_seconds> naechste = sys_days(2000y / 1 / 1);
    const auto stand = Sperrliste::Pruefe(f.daten, f.aussteller ? *f.aussteller : zwischenEc, *f.zert, Jetzt, naechste);
    EXPECT_EQ(stand, f.erwartet);
    EXPECT_EQ(naechste, f.naechste);
  }
}

TEST(SperrlistePki, AdressenUndSeriennummern) {
  EXPECT_EQ(Sperrliste::Adressen(PkiZert("code")), std::vector<std::string>{"http://127.0.0.1:8419/zwischen.crl"});
  // The second address keeps its capital scheme, and both stay in the order of the certificate.
  EXPECT_EQ(Sperrliste::Adressen(PkiZert("zwei-punkte")),
            (std::vector<std::string>{"http://127.0.0.1:8419/fehlt.crl", "HTTP://127.0.0.1:8419/zwischen.crl"}));
  EXPECT_TRUE(Sperrliste::Adressen(PkiZert("root")).empty());
  // Two zero bytes shorten to one, not to nothing.
  const Bytes a = {0x00, 0x8F}, b = {0x8F}, null2 = {0x00, 0x00}, null1 = {0x00};
  EXPECT_TRUE(std::ranges::equal(Sperrliste::Kurz(a), Sperrliste::Kurz(b)));
  EXPECT_TRUE(std::ranges::equal(Sperrliste::Kurz(null2), null1));
}

// A server stand-in: answers per address, counts requests.
struct Server {
  struct Antwort {
    int status = 200;
    Bytes daten;
    std::optional<std::uint64_t> laenge;  // declared, by default the real length
    // Takes precedence over `laenge`: the answer then declares no length whatever that field says.
    bool ohneLaenge = false;
    Antwort(int s = 200, Bytes d = {}, std::optional<std::uint64_t> l = std::nullopt, bool ohne = false)
        : status(s), daten(std::move(d)), laenge(l), ohneLaenge(ohne) {}
  };
  // Guards the two maps while requests run in several threads. The tests fill `antworten`
  // directly, without it, before a check starts.
  std::mutex m;
  std::map<std::string, Antwort> antworten;
  std::map<std::string, int> abrufe;
  // Atomic because the body is read after the lock of the request has been released.
  std::atomic<bool> gelesen{false};

  // The returned function refers to this server, which must therefore outlive the Sperrlisten that
  // uses it.
  SperrAbruf Abruf() {
    return [this](const std::string& adresse, const basis::Abbruch&) {
      std::lock_guard sperre(m);
      ++abrufe[adresse];
      const auto it = antworten.find(adresse);
      if (it == antworten.end()) return SperrAntwort{404, std::nullopt, {}};
      // Each request gets its own copy of the data and its own position, so parallel readers do
      // not disturb each other and a later change of `antworten` does not reach a running one.
      auto daten = std::make_shared<Bytes>(it->second.daten);
      auto pos = std::make_shared<std::size_t>(0);
      SperrAntwort a;
      a.Status = it->second.status;
      if (!it->second.ohneLaenge) a.Laenge = it->second.laenge.value_or(daten->size());
      a.Lies = [this, daten, pos](std::span<std::uint8_t> ziel) {
        gelesen = true;
        // Hands out at most what is left and then 0 as the end: ten bytes read into a buffer of
        // four come as 4, 4, 2 and 0.
        const std::size_t n = std::min(ziel.size(), daten->size() - *pos);
        std::copy_n(daten->begin() + static_cast<std::ptrdiff_t>(*pos), n, ziel.begin());
        *pos += n;
        return n;
      };
      return a;
    };
  }
  int Abrufe(const std::string& a) {
    std::lock_guard sperre(m);
    // Asking for an address that was not fetched adds it with a count of 0, so the size of
    // `abrufe` has to be checked before such a question.
    return abrufe[a];
  }
};

const std::string Basis = "http://127.0.0.1:8419/";

// Follows one cache through time and through failing addresses. The steps build on each other, as
// the expected request counts are running totals.
TEST(SperrlistenPki, HerunterladenUndZwischenspeichern) {
  Server server;
  server.antworten[Basis + "zwischen.crl"] = {200, LiesBytes(PkiDatei("zwischen.crl"))};
  // The clock function refers to this variable, so adding to it moves the time for `listen`.
  sys_seconds jetzt = Jetzt;
  Sperrlisten listen(server.Abruf(), [&] { return jetzt; });
  const auto code = PkiZert("code"), zwischen = PkiZert("zwischen"), root = PkiZert("root"),
             gesperrt = PkiZert("gesperrt"), zwei = PkiZert("zwei-punkte");
  const auto limit = seconds(5);

  // Without a distribution point: undecided, nothing fetched.
  EXPECT_EQ(listen.Pruefe(&root, &root, limit), Sperrstand::Unbekannt);
  EXPECT_TRUE(server.abrufe.empty());

  // Only the HTTP address is fetched; the second check comes from the cache.
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, limit), Sperrstand::Gut);
  EXPECT_EQ(listen.Pruefe(&gesperrt, &zwischen, limit), Sperrstand::Gesperrt);
  // Both certificates name the same address, so the list fetched for one answers for the other.
  EXPECT_EQ(server.abrufe.size(), 1u);
  EXPECT_EQ(server.Abrufe(Basis + "zwischen.crl"), 1);

  // nextUpdate lies years ahead: cached for one day at most, counted from the last decided use.
  jetzt += hours(24) - seconds(1);
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, limit), Sperrstand::Gut);
  EXPECT_EQ(server.Abrufe(Basis + "zwischen.crl"), 1);
  // The check one second before the limit stored the list anew. Exactly 24 hours after that use it
  // no longer counts and is fetched again.
  jetzt += hours(24);
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, limit), Sperrstand::Gut);
  EXPECT_EQ(server.Abrufe(Basis + "zwischen.crl"), 2);

  // First address 404, second valid (scheme in capitals): the second answers and only it is cached.
  server.antworten["HTTP://127.0.0.1:8419/zwischen.crl"] = {200, LiesBytes(PkiDatei("zwischen.crl"))};
  EXPECT_EQ(listen.Pruefe(&zwei, &zwischen, limit), Sperrstand::Gut);
  EXPECT_EQ(listen.Pruefe(&zwei, &zwischen, limit), Sperrstand::Gut);
  // The failed address is not remembered and is asked again on each check, while the list behind
  // the second one is loaded once.
  EXPECT_EQ(server.Abrufe(Basis + "fehlt.crl"), 2);
  EXPECT_EQ(server.Abrufe("HTTP://127.0.0.1:8419/zwischen.crl"), 1);

  // A cached list that cannot decide (wrong issuer) leaves the cache; the next address is tried at once.
  EXPECT_EQ(listen.Pruefe(&zwei, &root, limit), Sperrstand::Unbekannt);
  EXPECT_EQ(server.Abrufe(Basis + "fehlt.crl"), 3);
  EXPECT_EQ(listen.Pruefe(&zwei, &zwischen, limit), Sperrstand::Gut);
  // One request from the first load and one more after the list had been dropped from the cache.
  EXPECT_EQ(server.Abrufe("HTTP://127.0.0.1:8419/zwischen.crl"), 2);
}

TEST(SperrlistenPki, OhneNextUpdateEineStunde) {
  Server server;
  Crl c = ZwischenCrl();
  c.naechste.reset();
  // An old thisUpdate does not matter when the list has no nextUpdate.
  c.diese = Jetzt - days(30);
  server.antworten[Basis + "zwischen.crl"] = {200, c.Der()};
  sys_seconds jetzt = Jetzt;
  Sperrlisten listen(server.Abruf(), [&] { return jetzt; });
  const auto code = PkiZert("code"), zwischen = PkiZert("zwischen");
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, seconds(5)), Sperrstand::Gut);
  jetzt += minutes(59);
  // Still within the hour, so the request count stays at 1.
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, seconds(5)), Sperrstand::Gut);
  EXPECT_EQ(server.Abrufe(Basis + "zwischen.crl"), 1);
  // Stored again at the last decided use: one hour from there.
  jetzt += minutes(61);
  EXPECT_EQ(listen.Pruefe(&code, &zwischen, seconds(5)), Sperrstand::Gut);
  EXPECT_EQ(server.Abrufe(Basis + "zwischen.crl"), 2);
}

// The cache holds 64 addresses, and storing one more empties it first.
TEST(SperrlistenPki, SechzigsteFuenfteAdresseLeertDenSpeicher) {
  Server server;
  const Bytes crl = LiesBytes(PkiDatei("zwischen.crl"));
  // One list can serve all 65 addresses, because its signature does not cover where it was
  // fetched.
  for (int i = 1; i <= 65; ++i) server.antworten[Basis + "liste" + std::to_string(i) + ".crl"] = {200, crl};
  Sperrlisten listen(server.Abruf(), [] { return Jetzt; });
  const auto zwischen = PkiZert("zwischen");
  std::vector<Zertifikat> punkte;
  for (int i = 1; i <= 65; ++i) punkte.push_back(PkiZert("punkt" + std::to_string(i)));
  for (const auto& p : punkte) EXPECT_EQ(listen.Pruefe(&p, &zwischen, seconds(5)), Sperrstand::Gut);
  // After the 65th store only it remained.
  for (int i : {65, 1, 64}) EXPECT_EQ(listen.Pruefe(&punkte[i - 1], &zwischen, seconds(5)), Sperrstand::Gut);
  // Address 65 was answered from the cache. Addresses 1 and 64 had been dropped and were each
  // loaded a second time.
  EXPECT_EQ(server.Abrufe(Basis + "liste65.crl"), 1);
  EXPECT_EQ(server.Abrufe(Basis + "liste1.crl"), 2);
  EXPECT_EQ(server.Abrufe(Basis + "liste64.crl"), 2);
}

// Checks what Hole accepts by status and size, and which errors it turns into an empty result and
// which it lets through.
TEST(SperrlistenPki, HoleGrenzenUndFehler) {
  Server server;
  const std::string a = Basis + "a.crl";
  Sperrlisten listen(server.Abruf());
  // The limit is 16 MiB inclusive and holds for the announced length as well as for the bytes
  // received. An announced length need not match: ten bytes announced as 16 MiB are accepted.
  const struct {
    const char* fall;
    Server::Antwort antwort;
    bool erwartet;
  } faelle[] = {
      {"200", {200, Bytes(10, 1)}, true},
      {"204 leer", {204, {}}, true},
      {"301", {301, Bytes(10, 1)}, false},
      {"500", {500, Bytes(10, 1)}, false},
      {"16 MiB angekündigt", {200, Bytes(10, 1), 16'777'216}, true},
      {"16 MiB und ein Byte angekündigt", {200, Bytes(10, 1), 16'777'217}, false},
      {"16 MiB und ein Byte ohne Länge", {200, Bytes(16'777'217, 1), std::nullopt, true}, false},
      {"genau 16 MiB ohne Länge", {200, Bytes(16'777'216, 1), std::nullopt, true}, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.fall);
    server.antworten[a] = f.antwort;
    // Reset for each case, since an earlier one has already read a body.
    server.gelesen = false;
    const auto daten = listen.Hole(a, seconds(5));
    EXPECT_EQ(daten.has_value(), f.erwartet);
    if (daten) {
      EXPECT_EQ(*daten, f.antwort.daten);
    }
    if (std::string(f.fall) == "16 MiB und ein Byte angekündigt") {
      // The announced length alone is enough to refuse, before the first read.
      EXPECT_FALSE(server.gelesen) << "Körper gelesen";
    }
  }

  // Transport errors and the time limit give none; a malformed request is not caught.
  const auto start = steady_clock::now();
  // Hangs for up to 30 seconds unless the time limit ends the wait through `ab`.
  Sperrlisten haengt([](const std::string&, const basis::Abbruch& ab) -> SperrAntwort {
    ab.Warte(seconds(30));
    return {200, std::nullopt, {}};
  });
  EXPECT_EQ(haengt.Hole(a, milliseconds(100)), std::nullopt);
  // Ten seconds lie well below the 30 of the wait, so passing shows that it was broken off, with
  // room for a slow machine.
  EXPECT_LT(steady_clock::now() - start, seconds(10));
  Sperrlisten kaputt([](const std::string&, const basis::Abbruch&) -> SperrAntwort {
    throw basis::EinAusgabeFehler("Verbindung abgelehnt.");
  });
  EXPECT_EQ(kaputt.Hole(a, seconds(1)), std::nullopt);
  // An unreachable distribution point leaves the answer undecided, it does not fail.
  const auto code = PkiZert("code"), zwischen = PkiZert("zwischen");
  EXPECT_EQ(kaputt.Pruefe(&code, &zwischen, seconds(1)), Sperrstand::Unbekannt);
  EXPECT_EQ(haengt.Pruefe(&code, &zwischen, milliseconds(50)), Sperrstand::Unbekannt);
  Sperrlisten falsch([](const std::string&, const basis::Abbruch&) -> SperrAntwort {
    throw basis::ArgumentFehler("Die Adresse ist ungültig.", "adresse");
  });
  EXPECT_THROW(falsch.Hole(a, seconds(1)), basis::ArgumentFehler);

  // A missing fetch function is refused on construction, and missing certificates before any list
  // is looked up.
  EXPECT_THROW(Sperrlisten(SperrAbruf{}), basis::ArgumentNullFehler);
  const auto z = PkiZert("code");
  EXPECT_THROW(listen.Pruefe(nullptr, &z, seconds(1)), basis::ArgumentNullFehler);
  EXPECT_THROW(listen.Pruefe(&z, nullptr, seconds(1)), basis::ArgumentNullFehler);
}

TEST(SperrlistenPki, GleichzeitigePruefungen) {
  Server server;
  server.antworten[Basis + "zwischen.crl"] = {200, LiesBytes(PkiDatei("zwischen.crl"))};
  sys_seconds jetzt = Jetzt;
  std::atomic<int> takt{0};
  // Each call moves the clock on by two hours and starts over after 38. Cached lists thus expire
  // at times, and the threads mix hits, reloads and replacements.
  Sperrlisten listen(server.Abruf(), [&] { return jetzt + hours(2 * (takt++ % 20)); });
  const auto code = PkiZert("code"), gesperrt = PkiZert("gesperrt"), zwischen = PkiZert("zwischen");
  // The threads count wrong answers here, and the test judges them once at the end.
  std::atomic<int> falsch{0};
  std::vector<std::jthread> faeden;
  for (int t = 0; t < 8; ++t)
    faeden.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        // Neighbouring threads ask for different certificates at the same step, so answers mixed
        // up between threads would show.
        const bool g = (t + i) % 2 == 0;
        if (listen.Pruefe(g ? &gesperrt : &code, &zwischen, seconds(5)) != (g ? Sperrstand::Gesperrt : Sperrstand::Gut))
          ++falsch;
      }
    });
  // Destroying the jthreads joins them, so the count below is final.
  faeden.clear();
  EXPECT_EQ(falsch, 0);
}

}  // namespace
}  // namespace varnek::trust
