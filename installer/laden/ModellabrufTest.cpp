/*
 * Tests the model download against an in-memory HTTP client and real files in a temporary folder.
 * The fixture builds a catalogue entry whose size and digest come from generated bytes. Each
 * download test seeds the folder with a finished file, a partial file or nothing, runs the
 * download and then checks the files left behind. The client records its requests, so the tests
 * can also tell whether the network was used and from which offset.
 */
#include "installer/laden/Modellabruf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Texthilfen.h"
#include "basis/Zufall.h"
#include "trust/Krypto.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// Serves one file; honours "Range: bytes=k-" unless told otherwise.
class Dateiserver : public HttpKlient {
public:
  explicit Dateiserver(std::string inhalt) : inhalt(std::move(inhalt)) {}

  HttpAntwort Hole(const HttpAnfrage& anfrage, HttpEmpfaenger& e, const basis::Abbruch&) override {
    anfragen.push_back(anfrage);
    std::size_t ab = 0;
    // The offset starts after the six characters of "bytes=": "bytes=2000000-" gives 2000000,
    // because stoul stops at the dash.
    for (const auto& [name, wert] : anfrage.Kopfzeilen)
      if (name == "Range") ab = std::stoul(wert.substr(6));
    HttpAntwort a;
    a.Status = status ? status : (ab > 0 && !ohneBereich ? 206 : 200);
    a.Grund = a.Status == 416 ? "Range Not Satisfiable" : "";
    // A 200 answer carries the whole file, so the requested offset is dropped; only 206 continues
    // from it.
    if (a.Status == 200) ab = 0;
    e.Kopf(a);
    // An error status still reaches the receiver through Kopf, but no body follows.
    if (a.Status >= 300) return a;
    const std::string rumpf = inhalt.substr(std::min(ab, inhalt.size())) + zuviel;
    const std::size_t ende = std::min(rumpf.size(), abbrechenNach);
    // Pieces of 300000 bytes do not divide a 1048576-byte block evenly, so block borders fall
    // inside pieces.
    for (std::size_t i = 0; i < ende; i += 300000) {
      const std::size_t n = std::min<std::size_t>(300000, ende - i);
      e.Daten(std::span(reinterpret_cast<const std::uint8_t*>(rumpf.data() + i), n));
    }
    return a;
  }

  std::string inhalt;
  std::string zuviel;
  // 0 lets Hole choose between 200 and 206; another value is sent as it stands.
  int status = 0;
  bool ohneBereich = false;
  // Counts bytes of this answer's body, not of the file. Hole returns normally after the cut, so
  // the receiving side has to notice the shortfall by itself.
  std::size_t abbrechenNach = SIZE_MAX;
  std::vector<HttpAnfrage> anfragen;
};

std::string Muster(std::size_t n) {
  std::string s(n, '\0');
  // The i / 7 term stretches the repeat from 256 bytes to 1792. That does not divide a mebibyte,
  // so a block written at the wrong place changes the content.
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
  return s;
}

std::string Sha(const std::string& s) {
  return basis::Hex(
      trust::Hash(trust::HashArt::Sha256, std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())));
}

class ModellabrufTest : public ::testing::Test {
protected:
  void SetUp() override {
    ordner_ = fs::temp_directory_path() / ("modell-" + basis::ZufallsKennung());
    // The extra 123 bytes leave an incomplete last block.
    inhalt_ = Muster(5 * 1048576 + 123);
    modell_.Id = "m";
    modell_.Dateien = {
        {"a.gguf", "https://hub.example/a.gguf", static_cast<std::int64_t>(inhalt_.size()), Sha(inhalt_)}};
  }
  void TearDown() override { fs::remove_all(ordner_); }

  fs::path Datei(const std::string& endung = "") const { return ordner_ / "modelle" / ("a.gguf" + endung); }
  void Lege(const std::string& endung, const std::string& inhalt) {
    // Creates the folder first, since SetUp only chooses its name.
    fs::create_directories(ordner_ / "modelle");
    std::ofstream(Datei(endung), std::ios::binary) << inhalt;
  }
  std::string Lies(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }
  void Lade(Dateiserver& s, std::vector<AbrufStand>* staende = nullptr) {
    std::function<void(const AbrufStand&)> f;
    if (staende) f = [staende](const AbrufStand& a) { staende->push_back(a); };
    Modellabruf::LadeAsync(&s, &modell_, basis::PfadText(ordner_), f, basis::Abbruch());
  }
  // Returns the message of the failure, or "" when the download succeeds, so a missing error shows
  // up as a text mismatch.
  std::string Meldung(Dateiserver& s) {
    try {
      Lade(s);
    } catch (const basis::Fehler& f) {
      return f.what();
    }
    return "";
  }

  fs::path ordner_;
  std::string inhalt_;
  ModellAngebot modell_;
};

TEST_F(ModellabrufTest, NeuGeladenGeprueftUndMarkiert) {
  Dateiserver s(inhalt_);
  std::vector<AbrufStand> staende;
  Lade(s, &staende);
  EXPECT_EQ(Lies(Datei()), inhalt_);
  EXPECT_EQ(Lies(Datei(".sha256")), Sha(inhalt_) + "\n");
  EXPECT_FALSE(fs::exists(Datei(".teil")));
  ASSERT_EQ(s.anfragen.size(), 1u);
  EXPECT_TRUE(s.anfragen[0].Kopfzeilen.empty());
  // A report per MiB, one at the end of the body, one after the file.
  ASSERT_GE(staende.size(), 6u);
  // Stops before the last two reports, which may follow their predecessor by less than a mebibyte.
  for (std::size_t i = 1; i + 2 < staende.size(); ++i)
    EXPECT_GE(staende[i].Geladen - staende[i - 1].Geladen, 1048576) << i;
  EXPECT_EQ(staende.back(), (AbrufStand{"a.gguf", modell_.Bytes(), modell_.Bytes()}));
  EXPECT_TRUE(Modellabruf::IstDa(&modell_, basis::PfadText(ordner_)));

  // With the marker in place nothing is fetched and the file is reported once.
  staende.clear();
  Lade(s, &staende);
  EXPECT_EQ(s.anfragen.size(), 1u);
  EXPECT_EQ(staende.size(), 1u);
}

TEST_F(ModellabrufTest, MarkeInAnderemFallGilt) {
  Lege("", inhalt_);
  Lege(".sha256", basis::Grossbuchstaben(Sha(inhalt_)) + "\n");
  EXPECT_TRUE(Modellabruf::IstDa(&modell_, basis::PfadText(ordner_)));
  // The size still matches here; only the digest named in the marker differs.
  Lege(".sha256", std::string(64, '0'));
  EXPECT_FALSE(Modellabruf::IstDa(&modell_, basis::PfadText(ordner_)));
}

TEST_F(ModellabrufTest, FertigeDateiOhneMarkeWirdNurGeprueft) {
  Lege("", inhalt_);
  Dateiserver s(inhalt_);
  Lade(s);
  EXPECT_TRUE(s.anfragen.empty());
  EXPECT_TRUE(fs::exists(Datei(".sha256")));
}

TEST_F(ModellabrufTest, FalscheFertigeDateiWirdNeuGeladen) {
  std::string falsch = inhalt_;
  // One flipped bit keeps the size, so only the digest can expose the file.
  falsch[10] ^= 1;
  Lege("", falsch);
  Dateiserver s(inhalt_);
  Lade(s);
  EXPECT_EQ(Lies(Datei()), inhalt_);
  EXPECT_TRUE(s.anfragen.at(0).Kopfzeilen.empty());
}

TEST_F(ModellabrufTest, TeildateiWirdFortgesetzt) {
  Lege(".teil", inhalt_.substr(0, 2000000));
  Dateiserver s(inhalt_);
  Lade(s);
  ASSERT_EQ(s.anfragen.size(), 1u);
  EXPECT_EQ(s.anfragen[0].Kopfzeilen, (std::vector<std::pair<std::string, std::string>>{{"Range", "bytes=2000000-"}}));
  // The server sent only the bytes from 2000000 on, so equality also proves that the partial
  // file's start was kept.
  EXPECT_EQ(Lies(Datei()), inhalt_);
}

TEST_F(ModellabrufTest, ServerOhneBereichBeginntVonVorn) {
  Lege(".teil", std::string(2000000, 'x'));  // wrong bytes: only a restart can repair them
  Dateiserver s(inhalt_);
  s.ohneBereich = true;
  Lade(s);
  EXPECT_EQ(Lies(Datei()), inhalt_);
}

TEST_F(ModellabrufTest, ZuGrosseTeildateiWirdVerworfen) {
  // Four bytes more than the catalogue's size: nothing can be resumed, and the request must go out
  // without a Range.
  Lege(".teil", inhalt_ + "mehr");
  Dateiserver s(inhalt_);
  Lade(s);
  EXPECT_TRUE(s.anfragen.at(0).Kopfzeilen.empty());
  EXPECT_EQ(Lies(Datei()), inhalt_);
}

TEST_F(ModellabrufTest, VolleTeildateiBrauchtKeinNetz) {
  Lege(".teil", inhalt_);
  Dateiserver s(inhalt_);
  Lade(s);
  EXPECT_TRUE(s.anfragen.empty());
  EXPECT_EQ(Lies(Datei()), inhalt_);

  fs::remove_all(ordner_);
  std::string falsch = inhalt_;
  // Complete in length but wrong in one bit: the digest check must fail, and neither the partial
  // nor the finished file may remain.
  falsch[0] ^= 1;
  Lege(".teil", falsch);
  EXPECT_EQ(Meldung(s), "Die Prüfsumme von a.gguf stimmt nicht; die Datei wurde gelöscht und nicht geöffnet.");
  EXPECT_FALSE(fs::exists(Datei(".teil")));
  EXPECT_FALSE(fs::exists(Datei()));
}

TEST_F(ModellabrufTest, FehlerDesServers) {
  Lege(".teil", inhalt_.substr(0, 1000));
  Dateiserver s(inhalt_);
  s.status = 416;
  EXPECT_EQ(Meldung(s), "a.gguf liess sich nicht laden: 416 Range Not Satisfiable (https://hub.example/a.gguf).");
  EXPECT_EQ(fs::file_size(Datei(".teil")), 1000u);  // kept for the next run

  s.status = 0;
  // The 1000-byte partial file is still there, so this answer is a 206 whose body ends one byte
  // past the expected size.
  s.zuviel = "x";
  EXPECT_EQ(Meldung(s), "Der Server liefert mehr als die erwarteten " + std::to_string(inhalt_.size()) + " Bytes.");
  EXPECT_LE(fs::file_size(Datei(".teil")), inhalt_.size());

  // Without a partial file the download starts at 0, which makes the 3000000 bytes sent equal to
  // the count in the message.
  fs::remove_all(ordner_);
  s.zuviel.clear();
  s.abbrechenNach = 3000000;
  EXPECT_EQ(Meldung(s), "a.gguf ist unvollständig (3000000 von " + std::to_string(inhalt_.size()) +
                            " Bytes); die Datei wurde gelöscht.");
  EXPECT_FALSE(fs::exists(Datei(".teil")));
}

TEST_F(ModellabrufTest, Argumente) {
  Dateiserver s(inhalt_);
  EXPECT_THROW(Modellabruf::IstDa(nullptr, "x"), basis::ArgumentNullFehler);
  // A folder name made of blanks is refused like an invalid argument, not used as a path.
  EXPECT_THROW(Modellabruf::IstDa(&modell_, "  "), basis::ArgumentFehler);
  EXPECT_THROW(Modellabruf::LadeAsync(nullptr, &modell_, "x", {}, {}), basis::ArgumentNullFehler);
}

}  // namespace
}  // namespace varnek::fristwerk::installer
