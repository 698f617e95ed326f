/*
 * Checks the rules for the appearance record and the reading of a UI settings colour against
 * fakes, without asking the real system. System supplies callbacks that answer from its fields,
 * and Probelaufzeit plays the Windows Runtime and logs its calls as text. The appearance tests
 * mostly compare fields of the record, while the colour tests compare whole call logs, so order
 * and clean-up count as much as the result. Both fakes also check the arguments they are given.
 */
#include "ui/hosts/windows/Systemdarstellung.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "basis/Fehler.h"
#include "ui/hosts/windows/UiEinstellungen.h"

namespace varnek::ui {
namespace {

// What the sources answer, and what they were asked.
struct System {
  // The defaults describe a light system without high contrast, with animations on and no accent
  // to be had, so a test sets only what it is about.
  std::int32_t registerStatus = 0;
  std::uint32_t registerWert = 1;
  bool kontrastGelingt = true;
  std::uint32_t kontrastFlaggen = 0;
  bool animationGelingt = true;
  std::int32_t animation = 1;
  // Below 22000, so the plain Segoe UI is chosen.
  std::uint32_t build = 19045;
  std::optional<Color> akzent;
  std::int32_t fensterErgebnis = -2147467263;  // E_NOTIMPL, as under Wine
  std::uint32_t fensterfarbe = 0;
  std::map<std::int32_t, std::uint32_t> farben;
  // Only the two accent sources write here; the log shows whether the second was asked at all.
  std::vector<std::string> fragen;

  // The callbacks hold this, so the System must outlive the returned sources and must not be moved
  // meanwhile. Changes to its fields show at the next call.
  Systemdarstellung::Quellen Quellen() {
    Systemdarstellung::Quellen q;
    q.Akzent = [this] {
      fragen.push_back("Akzent");
      return akzent;
    };
    q.Fensterfarbe = [this](std::uint32_t& f, std::int32_t& deckend) {
      fragen.push_back("Fensterfarbe");
      f = fensterfarbe;
      deckend = 1;
      return fensterErgebnis;
    };
    // Looks before reading, since operator[] alone would insert an entry. An index that was not
    // set up answers 0, black.
    q.Systemfarbe = [this](std::int32_t i) { return farben.count(i) ? farben[i] : 0u; };
    // Writes the value even when the status is a failure, so a reader that ignored the status
    // would be caught.
    q.Register = [this](const char16_t* schluessel, const char16_t* wert, std::uint32_t flaggen, std::uint32_t* typ,
                        void* daten, std::uint32_t* groesse) {
      EXPECT_EQ(std::u16string(schluessel), u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
      EXPECT_EQ(std::u16string(wert), u"AppsUseLightTheme");
      EXPECT_EQ(flaggen, 0x10u);
      EXPECT_NE(typ, nullptr);
      EXPECT_EQ(*groesse, 4u);
      *static_cast<std::uint32_t*>(daten) = registerWert;
      return registerStatus;
    };
    q.Parameter = [this](std::uint32_t aktion, std::uint32_t ui, void* pv) {
      if (aktion == 0x42) {
        auto* hk = static_cast<Systemdarstellung::Hochkontrast*>(pv);
        // 16 is the size of the structure with 8-byte pointers, so these checks fit a 64-bit build
        // only.
        EXPECT_EQ(ui, 16u);
        EXPECT_EQ(hk->Groesse, 16u);
        EXPECT_EQ(hk->Flaggen, 0u);
        EXPECT_EQ(hk->Schema, nullptr);
        hk->Flaggen = kontrastFlaggen;
        return kontrastGelingt;
      }
      // Whatever is not the high contrast query must be the animation query; a third action would
      // fail here.
      EXPECT_EQ(aktion, 0x1042u);
      EXPECT_EQ(ui, 0u);
      *static_cast<std::int32_t*>(pv) = animation;
      return animationGelingt;
    };
    q.Build = [this] { return build; };
    return q;
  }
};

constexpr std::uint32_t Weiss = 0xFFFFFF, Schwarz = 0;

// Runs the registry value against high contrast. In "Kontrast weiss schlaegt 0" the registry says
// dark, but the white contrast window makes the result light; the black case is the reverse. 0x7E
// sets other flags but not bit 0, so contrast stays off and registry value 1 gives light. When the
// contrast query fails, its flag 1 is ignored and registry value 0 gives dark.
TEST(Systemdarstellung, DunkelKontrastUndBewegung) {
  const struct {
    const char* name;
    std::int32_t status;
    std::uint32_t wert, flaggen;
    bool kontrastGelingt;
    std::uint32_t fenster;
    bool dunkel, kontrast;
  } faelle[] = {
      {"hell 0 ohne Kontrast", 0, 0, 0, true, Weiss, true, false},
      {"hell 1", 0, 1, 0, true, Weiss, false, false},
      {"Wert fehlt", 2, 0, 0, true, Weiss, false, false},
      {"anderer Typ", 1630, 0, 0, true, Weiss, false, false},
      {"Kontrast weiss schlaegt 0", 0, 0, 1, true, Weiss, false, true},
      {"Kontrast schwarz schlaegt 1", 0, 1, 1, true, Schwarz, true, true},
      {"Kontrast mit anderen Flaggen", 0, 1, 0x7E, true, Schwarz, false, false},
      {"Kontrastabfrage scheitert", 0, 0, 1, false, Weiss, true, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    System s;
    s.registerStatus = f.status;
    s.registerWert = f.wert;
    s.kontrastFlaggen = f.flaggen;
    s.kontrastGelingt = f.kontrastGelingt;
    s.farben[5] = f.fenster;
    const SystemDarstellung d = Systemdarstellung::Lies(s.Quellen());
    EXPECT_EQ(d.Dunkel, f.dunkel);
    EXPECT_EQ(d.HoherKontrast, f.kontrast);
    // The contrast colours must be absent, not merely unused, when high contrast is off.
    EXPECT_EQ(d.Kontrastfarben.has_value(), f.kontrast);
    if (f.kontrast) {
      EXPECT_EQ(d.Kontrastfarben->Fenster, Systemdarstellung::AusColorref(static_cast<std::int32_t>(f.fenster)));
    }
  }

  // The third row is the important one: the query fails but leaves 0 behind, and motion must still
  // count as full.
  const struct {
    bool gelingt;
    std::int32_t an;
    bool reduziert;
  } bewegung[] = {{true, 1, false}, {true, 0, true}, {false, 0, false}};
  for (const auto& b : bewegung) {
    SCOPED_TRACE(testing::Message() << b.gelingt << b.an);
    System s;
    s.animationGelingt = b.gelingt;
    s.animation = b.an;
    EXPECT_EQ(Systemdarstellung::Lies(s.Quellen()).BewegungReduziert, b.reduziert);
  }
}

// 21999 and 22000 pin the limit from both sides.
TEST(Systemdarstellung, SchriftNachBuild) {
  const struct {
    std::uint32_t build;
    const char16_t* schrift;
  } faelle[] = {
      {7601, u"Segoe UI"}, {21999, u"Segoe UI"}, {22000, u"Segoe UI Variable"}, {26100, u"Segoe UI Variable"}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.build);
    System s;
    s.build = f.build;
    EXPECT_EQ(Systemdarstellung::Lies(s.Quellen()).Systemschrift, f.schrift);
  }
}

// Checks the chosen colour and also which sources were asked: an accent that is present must keep
// the window colour from being queried. The alpha of 0x80 must become 0xFF from either source.
// S_FALSE is no error code, yet it leads to the default blue just as E_NOTIMPL does.
TEST(Systemdarstellung, AkzentMitRueckfaellen) {
  const struct {
    const char* name;
    std::optional<Color> akzent;
    std::int32_t fensterErgebnis;
    std::uint32_t fensterfarbe;
    Color erwartet;
    std::vector<std::string> fragen;
  } faelle[] = {
      {"Einstellungen, Alpha 0x80",
       Color{0x80, 0x12, 0x34, 0x56},
       0,
       0xFF00FF00,
       Color{0xFF, 0x12, 0x34, 0x56},
       {"Akzent"}},
      {"Fensterfarbe, Alpha 0x80", std::nullopt, 0, 0x80FF0000, Color{0xFF, 0xFF, 0, 0}, {"Akzent", "Fensterfarbe"}},
      {"Fensterfarbe mit S_FALSE", std::nullopt, 1, 0x80FF0000, Color{0xFF, 0, 0x78, 0xD4}, {"Akzent", "Fensterfarbe"}},
      {"nichts", std::nullopt, -2147467263, 0x80FF0000, Color{0xFF, 0, 0x78, 0xD4}, {"Akzent", "Fensterfarbe"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    System s;
    s.akzent = f.akzent;
    s.fensterErgebnis = f.fensterErgebnis;
    s.fensterfarbe = f.fensterfarbe;
    const Systemdarstellung::Quellen q = s.Quellen();
    EXPECT_EQ(Systemdarstellung::Akzent(q.Akzent, q.Fensterfarbe), f.erwartet);
    EXPECT_EQ(s.fragen, f.fragen);
  }
  // Empty functions must be skipped, as calling one would throw std::bad_function_call.
  EXPECT_EQ(Systemdarstellung::Akzent({}, {}), (Color{0xFF, 0, 0x78, 0xD4}));
}

// Compares whole records, so a changed fallback in Lies has to be matched in Headless.
TEST(Systemdarstellung, OhneQuellenDieNeutraleDarstellung) {
  EXPECT_EQ(Systemdarstellung::Lies(Systemdarstellung::Quellen{}), SystemDarstellung::Headless());
}

TEST(Systemdarstellung, ZweiLesungenSindGleich) {
  System s;
  // Contrast must be on, or the colours below would never be read and the last check could not see
  // the change.
  s.kontrastFlaggen = 1;
  s.farben = {{5, 0x102030}, {8, 0x405060}};
  const SystemDarstellung a = Systemdarstellung::Lies(s.Quellen());
  const SystemDarstellung b = Systemdarstellung::Lies(s.Quellen());
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Hash(), b.Hash());
  // Changes the lowest bit of the red byte, 0x60 to 0x61; one step in one colour must already make
  // the records unequal.
  s.farben[8] = 0x405061;
  EXPECT_NE(Systemdarstellung::Lies(s.Quellen()), a);
}

// Index 26, for example, answers 0xAA1A1A1A and must arrive as opaque grey 0x1A, which also shows
// that the top byte is dropped.
TEST(Systemdarstellung, KontrastfarbenAusDenAchtIndizes) {
  // Each index answers with itself in all three bytes, so a swap shows.
  const Systemfarben f = Systemdarstellung::Kontrastfarben(
      [](std::int32_t i) { return static_cast<std::uint32_t>(0xAA000000u | (i << 16) | (i << 8) | i); });
  auto grau = [](std::uint8_t i) { return Color{0xFF, i, i, i}; };
  EXPECT_EQ(f.Fenster, grau(5));
  EXPECT_EQ(f.FensterText, grau(8));
  EXPECT_EQ(f.Hervorhebung, grau(13));
  EXPECT_EQ(f.HervorhebungText, grau(14));
  EXPECT_EQ(f.Schaltflaeche, grau(15));
  EXPECT_EQ(f.SchaltflaecheText, grau(18));
  EXPECT_EQ(f.Verweis, grau(26));
  EXPECT_EQ(f.TextAus, grau(17));
}

// The same lower bytes with three different top bytes must give one colour. The values from
// 0x80000000 up are negative as a signed argument.
TEST(Systemdarstellung, AusColorref) {
  const struct {
    std::uint32_t colorref;
    Color erwartet;
  } faelle[] = {{0x00332211, Color{0xFF, 0x11, 0x22, 0x33}},
                {0xFF332211, Color{0xFF, 0x11, 0x22, 0x33}},
                {0x80332211, Color{0xFF, 0x11, 0x22, 0x33}},
                {0, Color{0xFF, 0, 0, 0}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << std::hex << f.colorref);
    EXPECT_EQ(Systemdarstellung::AusColorref(static_cast<std::int32_t>(f.colorref)), f.erwartet);
  }
}

// --- the UI settings' colour --------------------------------------------------------------

constexpr std::int32_t Ok = 0, SFalse = 1;
constexpr std::int32_t ModusGewechselt = static_cast<std::int32_t>(0x80010106u);
// With the top bit set this is negative as a signed value, which is what the fake's comparisons
// with 0 take for failure.
constexpr std::int32_t NichtRegistriert = static_cast<std::int32_t>(0x80040154u);
constexpr std::int32_t Gescheitert = static_cast<std::int32_t>(0x80004005u);

// A runtime that answers as configured and writes down every call.
struct Probelaufzeit : UiEinstellungen::Laufzeit {
  std::int32_t start = Ok, zeichenkette = Ok, aktivierung = Ok, schnittstelle = Ok, farbe = Ok;
  bool leereZeichenkette = false;
  bool aktivierungFehlt = false, aktivierungWirft = false;
  bool startFehlt = false;
  std::vector<std::string> rufe;
  // Only the addresses matter: they serve as three distinct handles, so a handle passed to the
  // wrong call is noticed.
  int klasse = 0, objekt = 0, einstellungen = 0;

  std::int32_t RoInitialize(std::int32_t art) override {
    if (startFehlt) throw basis::NichtUnterstuetztFehler("combase.dll fehlt");
    rufe.push_back("RoInitialize " + std::to_string(art));
    return start;
  }
  void RoUninitialize() override { rufe.push_back("RoUninitialize"); }
  std::int32_t WindowsCreateString(const char16_t* text, std::uint32_t laenge, void** griff) override {
    rufe.push_back("WindowsCreateString " + std::to_string(laenge));
    // Built from pointer and length, so a wrong length fails even if the text itself is right.
    EXPECT_EQ(std::u16string(text, laenge), u"Windows.UI.ViewManagement.UISettings");
    *griff = leereZeichenkette || zeichenkette < 0 ? nullptr : &klasse;
    return zeichenkette;
  }
  void WindowsDeleteString(void* griff) override {
    // Also fails for null, so a string that was never made must not be deleted.
    EXPECT_EQ(griff, &klasse);
    rufe.push_back("WindowsDeleteString");
  }
  std::int32_t RoActivateInstance(void* k, void** o) override {
    EXPECT_EQ(k, &klasse);
    if (aktivierungFehlt) throw basis::NichtUnterstuetztFehler("RoActivateInstance fehlt");
    if (aktivierungWirft) throw basis::OperationFehler("kaputt");
    rufe.push_back("RoActivateInstance");
    *o = aktivierung >= 0 ? &objekt : nullptr;
    return aktivierung;
  }
  std::int32_t AlsEinstellungen3(void* o, void** e) override {
    EXPECT_EQ(o, &objekt);
    rufe.push_back("QueryInterface");
    *e = schnittstelle >= 0 ? &einstellungen : nullptr;
    return schnittstelle;
  }
  std::int32_t GetColorValue(void* e, std::int32_t art, UiEinstellungen::Farbwert& f) override {
    EXPECT_EQ(e, &einstellungen);
    rufe.push_back("GetColorValue " + std::to_string(art));
    // Filled in even when the status is a failure, so the caller has to go by the status. Four
    // different bytes reveal swapped channels.
    f = {0x80, 0x11, 0x22, 0x33};
    return farbe;
  }
  void Release(void* p) override { rufe.push_back(p == &objekt ? "Release Objekt" : "Release Einstellungen"); }
};

using Rufe = std::vector<std::string>;

// Each case breaks one step and expects exactly the clean-up for what was obtained before it, in
// reverse order. S_FALSE from RoInitialize still needs its RoUninitialize. After a changed
// threading mode the colour is read all the same, but RoUninitialize must not follow, hence the
// list without its last entry. A missing function or library gives no colour instead of an
// exception.
TEST(UiEinstellungen, RufeUndAufraeumen) {
  const Rufe alles = {"RoInitialize 1", "WindowsCreateString 36", "RoActivateInstance",
                      "QueryInterface", "GetColorValue 5",        "Release Einstellungen",
                      "Release Objekt", "WindowsDeleteString",    "RoUninitialize"};
  const struct {
    const char* name;
    std::function<void(Probelaufzeit&)> einstellen;
    bool farbe;
    Rufe rufe;
  } faelle[] = {
      {"alles gelingt", [](Probelaufzeit&) {}, true, alles},
      {"schon initialisiert", [](Probelaufzeit& l) { l.start = SFalse; }, true, alles},
      {"anderes Fadenmodell", [](Probelaufzeit& l) { l.start = ModusGewechselt; }, true,
       Rufe(alles.begin(), alles.end() - 1)},
      {"Klasse fehlt",
       [](Probelaufzeit& l) { l.aktivierung = NichtRegistriert; },
       false,
       {"RoInitialize 1", "WindowsCreateString 36", "RoActivateInstance", "WindowsDeleteString", "RoUninitialize"}},
      {"keine Zeichenkette",
       [](Probelaufzeit& l) { l.leereZeichenkette = true; },
       false,
       {"RoInitialize 1", "WindowsCreateString 36", "RoUninitialize"}},
      {"Zeichenkette scheitert",
       [](Probelaufzeit& l) { l.zeichenkette = Gescheitert; },
       false,
       {"RoInitialize 1", "WindowsCreateString 36", "RoUninitialize"}},
      {"Schnittstelle fehlt",
       [](Probelaufzeit& l) { l.schnittstelle = Gescheitert; },
       false,
       {"RoInitialize 1", "WindowsCreateString 36", "RoActivateInstance", "QueryInterface", "Release Objekt",
        "WindowsDeleteString", "RoUninitialize"}},
      {"Farbe scheitert", [](Probelaufzeit& l) { l.farbe = Gescheitert; }, false, alles},
      {"Funktion fehlt",
       [](Probelaufzeit& l) { l.aktivierungFehlt = true; },
       false,
       {"RoInitialize 1", "WindowsCreateString 36", "WindowsDeleteString", "RoUninitialize"}},
      {"Bibliothek fehlt", [](Probelaufzeit& l) { l.startFehlt = true; }, false, {}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probelaufzeit l;
    f.einstellen(l);
    const std::optional<Color> c = UiEinstellungen::Farbe(5, l);
    EXPECT_EQ(c.has_value(), f.farbe);
    // The colour as returned: alpha, red, green, blue.
    if (c) {
      // Alpha stays 0x80 here; making it opaque is left to Systemdarstellung::Akzent.
      EXPECT_EQ(*c, (Color{0x80, 0x11, 0x22, 0x33}));
    }
    EXPECT_EQ(l.rufe, f.rufe);
  }
}

// Unlike NichtUnterstuetztFehler, which ends as an empty result, this exception must reach the
// caller, but only after string and runtime have been released. RoActivateInstance is not in the
// log because the fake throws before writing it.
TEST(UiEinstellungen, FremdeFehlerGehenNachDemAufraeumenWeiter) {
  Probelaufzeit l;
  l.aktivierungWirft = true;
  EXPECT_THROW(UiEinstellungen::Farbe(5, l), basis::OperationFehler);
  EXPECT_EQ(l.rufe, (Rufe{"RoInitialize 1", "WindowsCreateString 36", "WindowsDeleteString", "RoUninitialize"}));
}

// Kinds 0 to 8 are accepted. Outside that range even RoInitialize must not be called, so the log
// stays empty.
TEST(UiEinstellungen, ArtenAusserhalbMachenKeinenRuf) {
  for (std::int32_t art : {9, -1, 1000}) {
    SCOPED_TRACE(art);
    Probelaufzeit l;
    EXPECT_EQ(UiEinstellungen::Farbe(art, l), std::nullopt);
    EXPECT_TRUE(l.rufe.empty());
  }
  for (std::int32_t art : {0, 8}) {
    SCOPED_TRACE(art);
    Probelaufzeit l;
    EXPECT_TRUE(UiEinstellungen::Farbe(art, l).has_value());
    // Entry 4 is the fifth call, after initialising, making the string, activating and querying
    // the interface.
    EXPECT_EQ(l.rufe[4], "GetColorValue " + std::to_string(art));
  }
  Probelaufzeit l;
  // Releasing null must not reach the runtime.
  UiEinstellungen::Freigeben(l, nullptr);
  EXPECT_TRUE(l.rufe.empty());
}

}  // namespace
}  // namespace varnek::ui
