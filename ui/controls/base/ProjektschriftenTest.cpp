// Project fonts from fake modules: ordinal order and the 256 cap, the 64 MiB cap with and
// without a known length, failing listings and reads, non-fonts, letter case of the prefix.
#include "ui/controls/base/Projektschriften.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "basis/Fehler.h"
#include "ui/controls/base/testhilfe/Textprobe.h"

namespace varnek::ui {
namespace {

// A stream of n bytes of a repeated pattern, or of a file's bytes; its length told or not.
class Strom : public IRessourcenstrom {
public:
  // The length is given apart from the data, so a test can stream 64 MiB from a single stored
  // byte.
  Strom(std::vector<std::uint8_t> daten, std::int64_t laenge, bool bekannt, bool wirft)
      : daten_(std::move(daten)), laenge_(laenge), bekannt_(bekannt), wirft_(wirft) {}
  std::optional<std::int64_t> Laenge() const override {
    if (!bekannt_) return std::nullopt;
    return laenge_;
  }
  std::size_t Lies(std::span<std::uint8_t> ziel) override {
    // Fails on reading, not on opening, so the error arises inside the read loop of
    // Projektschriften::Lies.
    if (wirft_) throw basis::EinAusgabeFehler("Datenträger weg.");
    const std::int64_t rest = laenge_ - pos_;
    const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(rest, std::int64_t(ziel.size())));
    // Zero or one byte of data is filled directly; this also keeps the modulo below from dividing
    // by zero on empty data.
    if (daten_.size() <= 1)
      std::fill(ziel.begin(), ziel.begin() + static_cast<std::ptrdiff_t>(n), daten_.empty() ? 0 : daten_[0]);
    else
      for (std::size_t i = 0; i < n; ++i)
        ziel[i] = daten_[static_cast<std::size_t>(pos_ + std::int64_t(i)) % daten_.size()];
    pos_ += std::int64_t(n);
    ++Bloecke;
    return n;
  }
  int Bloecke = 0;

private:
  std::vector<std::uint8_t> daten_;
  std::int64_t laenge_, pos_ = 0;
  bool bekannt_, wirft_;
};

// Aggregate, so the tests fill it by position: data, length, whether the length is told, whether
// reading throws.
struct Eintrag {
  std::vector<std::uint8_t> Daten;
  std::int64_t Laenge = -1;  // -1: the data's size
  bool Bekannt = true;
  bool Wirft = false;
};

// A module whose resources, name and failures are set through public fields; it also records which
// resources were opened.
class Modul : public IProjektmodul {
public:
  std::optional<std::u16string> VollerName() const override { return Name; }
  std::vector<std::u16string> Ressourcennamen() const override {
    if (ListeWirft) throw basis::NichtUnterstuetztFehler("Keine Liste.");
    std::vector<std::u16string> namen;
    for (const auto& [n, e] : Eintraege) namen.push_back(n);
    // The map iterates in ascending order, so reversing it hands LadeIn a list that it must sort
    // itself.
    std::reverse(namen.begin(), namen.end());
    return namen;
  }
  std::unique_ptr<IRessourcenstrom> Oeffne(std::u16string_view name) const override {
    // Counted before the lookup, so a request for a missing name is recorded too.
    ++Geoeffnet[std::u16string(name)];
    auto it = Eintraege.find(std::u16string(name));
    if (it == Eintraege.end()) return nullptr;
    const Eintrag& e = it->second;
    return std::make_unique<Strom>(e.Daten, e.Laenge < 0 ? std::int64_t(e.Daten.size()) : e.Laenge, e.Bekannt, e.Wirft);
  }
  std::optional<std::u16string> Name = u"Probe, Version=1";
  std::map<std::u16string, Eintrag> Eintraege;
  bool ListeWirft = false;
  // Mutable because Oeffne is const.
  mutable std::map<std::u16string, int> Geoeffnet;
};

std::vector<std::uint8_t> Datei(const char* pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

// Each message as "source: text", so one comparison checks both parts.
std::vector<std::u16string> Texte(const text::Schriftbibliothek& b) {
  std::vector<std::u16string> aus;
  for (const auto& m : b.Meldungen()) aus.push_back(m.Quelle + u": " + m.Text);
  return aus;
}

// Of four resources only the real font under the exact prefix counts. The broken one is read but
// yields no face, and the other two must not even be opened, which Geoeffnet shows.
TEST(Projektschriften, LaedtSchriftenUndUebergehtAnderes) {
  if (!std::filesystem::exists(test::kDejaVu)) GTEST_SKIP() << "DejaVu Sans fehlt";
  Modul m;
  m.Eintraege[u"VarnekUI.Schrift/dejavu.ttf"] = {Datei(test::kDejaVu)};
  m.Eintraege[u"VarnekUI.Schrift/kaputt.ttf"] = {{1, 2, 3, 4, 5, 6, 7, 8}};
  // The prefix comparison respects letter case, so this valid font is passed over.
  m.Eintraege[u"varnekui.schrift/klein.ttf"] = {Datei(test::kDejaVu)};
  m.Eintraege[u"Andere/x.ttf"] = {Datei(test::kDejaVu)};
  text::Schriftbibliothek b;
  EXPECT_EQ(Projektschriften::LadeIn(&m, &b), 1);
  EXPECT_EQ(m.Geoeffnet.count(u"varnekui.schrift/klein.ttf"), 0u);
  EXPECT_EQ(m.Geoeffnet.count(u"Andere/x.ttf"), 0u);
  ASSERT_FALSE(b.Eintraege().empty());
  EXPECT_EQ(b.Eintraege()[0]->Quelle(), u"VarnekUI.Schrift/dejavu.ttf");
  EXPECT_EQ(b.Eintraege()[0]->Vorrat(), Projektschriften::kVorrat);
  EXPECT_TRUE(b.Finde(u"DejaVu Sans", 400, 5, false));
  EXPECT_THROW(Projektschriften::LadeIn(nullptr, &b), basis::ArgumentNullFehler);
  EXPECT_THROW(Projektschriften::LadeIn(&m, nullptr), basis::ArgumentNullFehler);
}

// With 257 names listed from 256 down to 000, the one left out must be 256. Taking the first 256
// unsorted would drop 000 instead.
TEST(Projektschriften, Hoechstens256InOrdinalerFolge) {
  Modul m;
  for (int i = 0; i < 257; ++i) {
    char name[32];
    // Three digits with leading zeros make the ordinal order equal the numeric one; without them
    // "10" would sort before "2".
    std::snprintf(name, sizeof name, "VarnekUI.Schrift/%03d", i);
    m.Eintraege[std::u16string(name, name + std::strlen(name))] = {{0}};
  }
  text::Schriftbibliothek b;
  // The resources are no fonts, so none is counted although 256 are opened.
  EXPECT_EQ(Projektschriften::LadeIn(&m, &b), 0);
  EXPECT_EQ(m.Geoeffnet.size(), 256u);
  EXPECT_EQ(m.Geoeffnet.count(u"VarnekUI.Schrift/256"), 0u);
  const auto t = Texte(b);
  EXPECT_EQ(std::count(t.begin(), t.end(),
                       u"Probe, Version=1: Mehr als 256 Schriften im Projekt; die weiteren werden übergangen."),
            1);
}

// Checks both sides of the limit along both paths: a told length is refused before reading, an
// untold one only once the bytes read exceed it.
TEST(Projektschriften, GrenzeVon64MiB) {
  const std::int64_t grenze = Projektschriften::kHoechstGroesse;
  struct Fall {
    const char* name;
    std::int64_t laenge;
    bool bekannt;
    bool gelesen;
  };
  // In blocks of 81920 bytes, 64 MiB takes 819 full reads and a last one of 16384. With one byte
  // more the last read brings 16385, and the sum check refuses it.
  for (const Fall& f : {Fall{"genau 64 MiB", grenze, true, true}, Fall{"ein Byte mehr", grenze + 1, true, false},
                        Fall{"ein Byte mehr, Länge unbekannt", grenze + 1, false, false},
                        Fall{"genau 64 MiB, Länge unbekannt", grenze, false, true}}) {
    SCOPED_TRACE(f.name);
    Modul m;
    // One stored byte stands for the whole length, as Strom repeats it.
    m.Eintraege[u"VarnekUI.Schrift/gross"] = {{7}, f.laenge, f.bekannt};
    text::Schriftbibliothek b;
    auto bytes = Projektschriften::Lies(m, u"VarnekUI.Schrift/gross", b);
    EXPECT_EQ(bytes.has_value(), f.gelesen);
    if (bytes) {
      EXPECT_EQ(std::int64_t(bytes->Span().size()), f.laenge);
    } else {
      EXPECT_EQ(Texte(b), std::vector<std::u16string>{u"VarnekUI.Schrift/gross: Grösser als 64 MB; übergangen."});
    }
  }
}

// Three failures: an unreadable list, a stream that throws, and a name that does not exist. None
// of them may escape as an exception.
TEST(Projektschriften, FehlerWerdenMeldungen) {
  Modul m;
  m.ListeWirft = true;
  // Without a full name the message must carry "?" as its source.
  m.Name = std::nullopt;
  text::Schriftbibliothek b;
  EXPECT_EQ(Projektschriften::LadeIn(&m, &b), 0);
  EXPECT_EQ(Texte(b), std::vector<std::u16string>{u"?: Die Ressourcen der Assembly sind nicht lesbar: Keine Liste."});
  Modul n;
  // The -1 makes the length the data's size, here 2, so the size check passes and the failure
  // comes from the read.
  n.Eintraege[u"VarnekUI.Schrift/a"] = {{1, 2}, -1, true, true};
  text::Schriftbibliothek c;
  EXPECT_EQ(Projektschriften::LadeIn(&n, &c), 0);
  EXPECT_EQ(Texte(c), std::vector<std::u16string>{u"VarnekUI.Schrift/a: Nicht lesbar: Datenträger weg."});
  // Oeffne returns null for an unknown name, and Lies answers with no bytes.
  EXPECT_FALSE(Projektschriften::Lies(n, u"VarnekUI.Schrift/fehlt", c).has_value());
}

// The connected library is process-wide state, so the previous one is saved first and put back at
// the end for the tests that follow.
TEST(Projektschriften, VerbindeMerktDieBibliothek) {
  auto b = std::make_shared<text::Schriftbibliothek>();
  const auto vorher = Projektschriften::Verbunden();
  Projektschriften::Verbinde(b);
  EXPECT_EQ(Projektschriften::Verbunden(), b);
  // No module is listed: nothing was registered.
  EXPECT_TRUE(b->Eintraege().empty());
  Projektschriften::Verbinde(vorher);
}

}  // namespace
}  // namespace varnek::ui
