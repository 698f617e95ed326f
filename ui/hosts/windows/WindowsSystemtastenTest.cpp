#include "ui/hosts/windows/WindowsSystemtasten.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnek::ui {
namespace {

constexpr std::int32_t Runter = 0x0100, Hoch = 0x0101, SysRunter = 0x0104, SysHoch = 0x0105;
constexpr std::int32_t Alt = 0x20, Auf = 0x80;  // LLKHF_ALTDOWN, LLKHF_UP

// A hook that records its use; the test plays the system.
struct Hakenstand {
  int haken = 0, loesen = 0;
  bool gelingt = true;
  WindowsSystemtasten::Rueckruf rueckruf;
};

struct ProbeHaken : WindowsSystemtasten::IHaken {
  explicit ProbeHaken(Hakenstand& s) : stand(s) {}
  bool Haken(WindowsSystemtasten::Rueckruf r) override {
    ++stand.haken;
    if (stand.gelingt) stand.rueckruf = std::move(r);
    return stand.gelingt;
  }
  void Loese() override {
    ++stand.loesen;
    stand.rueckruf = nullptr;
  }
  Hakenstand& stand;
};

struct Meldung {
  bool gedrueckt;
  std::int32_t vk;
  std::int64_t lParam;
  bool operator==(const Meldung&) const = default;
};

class Systemtasten : public testing::Test {
protected:
  WindowsSystemtasten::Meldung Melder() {
    return [this](bool g, std::int32_t vk, std::int64_t l) { meldungen.push_back({g, vk, l}); };
  }
  void Fange() {
    tasten.SetzeAbfangen(true);
    tasten.SetzeFokussiert(true);
    tasten.Pruefe();
  }
  // What the system hook would answer.
  bool Taste(std::int32_t nachricht, std::int32_t vk, std::int32_t flaggen = 0) {
    return stand.rueckruf ? stand.rueckruf(nachricht, vk, 0x10 + vk, flaggen) : false;
  }
  Hakenstand stand;
  std::vector<Meldung> meldungen;
  WindowsSystemtasten tasten{Melder(), std::make_unique<ProbeHaken>(stand)};
};

TEST_F(Systemtasten, FolgenVonTasten) {
  struct Schritt {
    std::int32_t nachricht, vk, flaggen;
    bool geschluckt;
  };
  const struct {
    const char* name;
    std::vector<Schritt> schritte;
    std::vector<std::pair<bool, std::int32_t>> gemeldet;
  } faelle[] = {
      {"Windows links", {{Runter, 91, 0, true}, {Hoch, 91, Auf, true}}, {{true, 91}, {false, 91}}},
      {"Windows rechts", {{Runter, 92, 1, true}, {Hoch, 92, 1 | Auf, true}}, {{true, 92}, {false, 92}}},
      {"Alt+Tab",
       {{SysRunter, 164, Alt, false},
        {SysRunter, 9, Alt, true},
        {SysHoch, 9, Alt | Auf, true},
        {Hoch, 164, Auf, false}},
       {{true, 9}, {false, 9}}},
      {"Alt+Esc",
       {{SysRunter, 18, Alt, false}, {SysRunter, 27, Alt, true}, {SysHoch, 27, Alt | Auf, true}},
       {{true, 27}, {false, 27}}},
      {"Strg+Esc",
       {{Runter, 162, 0, false}, {Runter, 27, 0, true}, {Hoch, 27, Auf, true}, {Hoch, 162, Auf, false}},
       {{true, 27}, {false, 27}}},
      {"Strg rechts und allgemein",
       {{Runter, 163, 1, false}, {Runter, 27, 0, true}, {Hoch, 17, Auf, false}},
       {{true, 27}}},
      {"Esc allein", {{Runter, 27, 0, false}, {Hoch, 27, Auf, false}}, {}},
      {"Tab allein", {{Runter, 9, 0, false}}, {}},
      {"Strg losgelassen, dann Esc", {{Runter, 162, 0, false}, {Hoch, 162, Auf, false}, {Runter, 27, 0, false}}, {}},
      {"Loslassen ohne Druecken", {{Hoch, 91, Auf, false}}, {}},
      {"Andere Nachricht", {{0x0102, 91, 0, false}}, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Hakenstand eigener;
    WindowsSystemtasten t(Melder(), std::make_unique<ProbeHaken>(eigener));
    meldungen.clear();
    for (const Schritt& s : f.schritte) EXPECT_EQ(t.BeiTaste(s.nachricht, s.vk, 0x10, s.flaggen), s.geschluckt) << s.vk;
    std::vector<std::pair<bool, std::int32_t>> gemeldet;
    for (const Meldung& m : meldungen) gemeldet.emplace_back(m.gedrueckt, m.vk);
    EXPECT_EQ(gemeldet, f.gemeldet);
  }
}

TEST_F(Systemtasten, WiederholungSetztBit30) {
  EXPECT_TRUE(tasten.BeiTaste(Runter, 91, 0x5B, 1));
  EXPECT_TRUE(tasten.BeiTaste(Runter, 91, 0x5B, 1));
  EXPECT_TRUE(tasten.BeiTaste(Hoch, 91, 0x5B, 1 | Auf));
  ASSERT_EQ(meldungen.size(), 3u);
  EXPECT_EQ(meldungen[0].lParam, WindowsSystemtasten::LParam(0x5B, 1, true, false));
  EXPECT_EQ(meldungen[1].lParam, WindowsSystemtasten::LParam(0x5B, 1, true, true));
  EXPECT_EQ(meldungen[2].lParam, WindowsSystemtasten::LParam(0x5B, 1 | Auf, false, true));
  EXPECT_EQ((meldungen[1].lParam >> 30) & 1, 1);
  EXPECT_EQ((meldungen[0].lParam >> 30) & 1, 0);
}

TEST(WindowsSystemtastenLParam, BitsWieEineTastennachricht) {
  const struct {
    std::int32_t scan, flaggen;
    bool gedrueckt, warUnten;
    std::int64_t erwartet;
  } faelle[] = {
      {0x5B, 0x01, true, false, 0x015B0001},
      {0x0F, 0x20, true, false, 0x200F0001},
      {0x0F, 0x20, true, true, 0x600F0001},
      {0x01, 0x80, false, true, 0xC0010001},
      {0x1FF, 0xFE, false, true, 0xE0FF0001},  // the scan code's low byte, flag bits 0 and 5 only
      {0, 0, true, false, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << std::hex << f.erwartet);
    EXPECT_EQ(WindowsSystemtasten::LParam(f.scan, f.flaggen, f.gedrueckt, f.warUnten), f.erwartet);
  }
}

TEST_F(Systemtasten, HakenNurBeiWunschUndFokus) {
  tasten.SetzeAbfangen(true);
  tasten.Pruefe();
  EXPECT_EQ(stand.haken, 0);
  tasten.SetzeFokussiert(true);
  tasten.Pruefe();
  tasten.Pruefe();
  EXPECT_EQ(stand.haken, 1);
  EXPECT_TRUE(tasten.HakenInstalliert());

  // Losing the focus with the Windows key held forgets it: its release goes to the system.
  EXPECT_TRUE(Taste(Runter, 91));
  tasten.SetzeFokussiert(false);
  tasten.Pruefe();
  EXPECT_EQ(stand.loesen, 1);
  EXPECT_FALSE(tasten.HakenInstalliert());
  tasten.SetzeFokussiert(true);
  tasten.Pruefe();
  EXPECT_EQ(stand.haken, 2);
  EXPECT_FALSE(Taste(Hoch, 91, Auf));

  tasten.SetzeAbfangen(false);
  tasten.Pruefe();
  EXPECT_EQ(stand.loesen, 2);
  tasten.Pruefe();
  EXPECT_EQ(stand.loesen, 2);
}

TEST_F(Systemtasten, EinMisslungenerHakenWirdBeimNaechstenPruefenVersucht) {
  stand.gelingt = false;
  Fange();
  EXPECT_FALSE(tasten.HakenInstalliert());
  tasten.SetzeAbfangen(false);
  tasten.Pruefe();
  EXPECT_EQ(stand.loesen, 0);  // nothing to remove
  stand.gelingt = true;
  Fange();
  EXPECT_EQ(stand.haken, 2);
  EXPECT_TRUE(tasten.HakenInstalliert());
}

TEST_F(Systemtasten, StrgGiltNachNeuemHakenNichtMehr) {
  Fange();
  EXPECT_FALSE(Taste(Runter, 162));
  tasten.SetzeFokussiert(false);
  tasten.Pruefe();
  Fange();
  EXPECT_FALSE(Taste(Runter, 27));
  EXPECT_TRUE(meldungen.empty());
}

TEST(WindowsSystemtastenEnde, EntferntDenHaken) {
  Hakenstand stand;
  {
    WindowsSystemtasten t({}, std::make_unique<ProbeHaken>(stand));
    t.SetzeAbfangen(true);
    t.SetzeFokussiert(true);
    t.Pruefe();
    // Without a report callback a caught key is still swallowed.
    EXPECT_TRUE(stand.rueckruf(Runter, 91, 0, 0));
  }
  EXPECT_EQ(stand.loesen, 1);
}

}  // namespace
}  // namespace varnek::ui
