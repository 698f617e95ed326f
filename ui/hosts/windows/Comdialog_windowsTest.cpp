/*
 * Checks the dialog wrapper, and the selection that runs it on a thread of its own, against a
 * Probedialog whose calls are read back from a Probeprotokoll. The Comdialog tests call the
 * wrapper directly on the test thread inside an Apartment. The WindowsDateiauswahl tests hand a
 * factory to Laufe or to SetzeFabrik, so the dialog runs on another thread; runs that start one
 * through Laufe are awaited with Ende before their log is read. In both groups the Comdialog takes
 * over the probe's one reference, so no test deletes a probe itself.
 */
#include "ui/hosts/windows/Comdialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "basis/Abbruch.h"
#include "ui/hosts/windows/Probedialog.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"

namespace varnek::ui {
namespace {

using test::Probedialog;
using test::Probeprotokoll;

// COM on the test thread, as on the dialog thread.
struct Apartment {
  // Declared first in a test, so it is destroyed last: the dialog's COM objects must be released
  // before CoUninitialize.
  Apartment() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~Apartment() { CoUninitialize(); }
};

std::u16string U16(const std::filesystem::path& p) {
  const std::wstring w = p.wstring();
  return std::u16string(w.begin(), w.end());
}

// Letters repeat every 26 paths, so the end of a list shows where it was cut: index 9,999 ends in
// p (9,999 % 26 = 15), index 11,999 in n (13).
std::vector<std::optional<std::u16string>> Ordnerpfade(std::size_t n) {
  std::vector<std::optional<std::u16string>> pfade;
  for (std::size_t i = 0; i < n; ++i) pfade.push_back(u"C:\\Ordner\\" + std::u16string(1, u'a' + i % 26));
  return pfade;
}

TEST(Comdialog, StelleWendetDenPlanAn) {
  Apartment com;
  const std::filesystem::path ordner = std::filesystem::temp_directory_path() / "varnek-comdialog-start";
  std::filesystem::create_directories(ordner);
  // The folder cases give a start path that exists, one that is missing and one that is a file;
  // only the first may reach SetFolder. The last case carries the filters instead.
  struct Fall {
    const char* name;
    Dialogplan plan;
    bool ordnerGesetzt;
  } faelle[] = {
      {"Ordnerplan mit Start", Dateidialogplan::Ordner({u"Ziel", true, U16(ordner)}), true},
      {"fehlender Startordner", Dateidialogplan::Ordner({u"Ziel", false, U16(ordner / "fehlt")}), false},
      {"Startpfad ist eine Datei", Dateidialogplan::Ordner({u"", false, u"C:\\windows\\system32\\kernel32.dll"}),
       false},
      {"Dateiplan",
       Dialogplan{8, std::nullopt,
                  std::make_shared<const std::vector<Dialogfilter>>(
                      std::vector<Dialogfilter>{{u"Bilder", u"*.png;*.jpg"}, {u"Alle Dateien", u"*.*"}}),
                  u"png", u"bild.png", std::nullopt},
       false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probeprotokoll p;
    {
      Comdialog dialog(new Probedialog(p));
      dialog.Stelle(f.plan);
      // The file plan has Flags 8, so 0x1008 is expected: the bit 0x1000 can only come from the
      // options the dialog already had.
      EXPECT_EQ(p.optionen, 0x1000u | f.plan.Flags);
      EXPECT_EQ(p.titel, f.plan.Titel && !f.plan.Titel->empty() ? f.plan.Titel : std::nullopt);
      const std::size_t n = f.plan.Filter ? f.plan.Filter->size() : 0;
      ASSERT_EQ(p.filter.size(), n);
      for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(p.filter[i], (*f.plan.Filter)[i]);
      // Two filters give index 1 and 2 * 2 + 1 = 5 blocks; no filters leave both at 0.
      EXPECT_EQ(p.filterindex, n ? 1u : 0u);
      EXPECT_EQ(dialog.Zuteilungen(), n ? 2 * n + 1 : 0);
      EXPECT_EQ(p.endung, f.plan.Standardendung);
      EXPECT_EQ(p.dateiname, f.plan.Dateiname);
      EXPECT_EQ(p.ordner.has_value(), f.ordnerGesetzt);
      if (f.ordnerGesetzt) {
        EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(std::wstring(p.ordner->begin(), p.ordner->end())),
                                                ordner));
      }
      dialog.Dispose();
      EXPECT_TRUE(p.freigegeben);
      EXPECT_EQ(dialog.Zuteilungen(), 0u);
      // A second call must do nothing, and the destructor makes a third at the end of the block.
      dialog.Dispose();
    }
  }
  std::filesystem::remove_all(ordner);
}

TEST(Comdialog, ZeigeLiefertDiePfade) {
  Apartment com;
  // abgefragt is the expected number of items fetched from the result array. It is 3 for three
  // results although one has no path and drops out, and 0 when the dialog was dismissed or
  // GetResult was used.
  struct Fall {
    const char* name;
    HRESULT zeige;
    bool mehrere;
    bool mehrfachSchnittstelle;
    std::optional<std::u16string> ergebnis;
    std::vector<std::optional<std::u16string>> ergebnisse;
    std::vector<std::u16string> erwartet;
    std::size_t abgefragt;
  } faelle[] = {
      {"einer", S_OK, false, true, u"C:\\Daten", {u"C:\\X"}, {u"C:\\Daten"}, 0},
      {"abgewiesen", Comdialog::Abgewiesen, true, true, u"C:\\Daten", {u"C:\\X"}, {}, 0},
      {"mehrere", S_OK, true, true, std::nullopt, {u"C:\\A", std::nullopt, u"C:\\B"}, {u"C:\\A", u"C:\\B"}, 3},
      {"mehrere ohne IFileOpenDialog", S_OK, true, false, u"C:\\Daten", {u"C:\\X"}, {u"C:\\Daten"}, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probeprotokoll p;
    auto* probe = new Probedialog(p);
    probe->zeigeErgebnis = f.zeige;
    probe->mehrfachSchnittstelle = f.mehrfachSchnittstelle;
    probe->ergebnis = f.ergebnis;
    probe->ergebnisse = f.ergebnisse;
    // From here the dialog owns the probe, so the probe is set up before and not used after.
    Comdialog dialog(probe);
    EXPECT_EQ(dialog.Zeige(reinterpret_cast<void*>(0x1234), f.mehrere), f.erwartet);
    EXPECT_EQ(p.besitzer, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(p.ergebnisseAbgefragt, f.abgefragt);
  }
}

TEST(Comdialog, ZwoelftausendOrdnerGebenDieErstenZehntausend) {
  Apartment com;
  Probeprotokoll p;
  auto* probe = new Probedialog(p);
  probe->ergebnisse = Ordnerpfade(12'000);
  Comdialog dialog(probe);
  const auto pfade = dialog.Zeige(nullptr, true);
  // Results past the limit are dropped without an error, and the 2,000 extra items are not even
  // fetched.
  EXPECT_EQ(pfade.size(), 10'000u);
  EXPECT_EQ(p.ergebnisseAbgefragt, 10'000u);
  EXPECT_EQ(pfade.back(), *Ordnerpfade(10'000).back());
}

TEST(Comdialog, FehlerDesSystemsWerdenComfehler) {
  Apartment com;
  Probeprotokoll p;
  auto* probe = new Probedialog(p);
  probe->zeigeErgebnis = E_OUTOFMEMORY;
  Comdialog dialog(probe);
  try {
    dialog.Zeige(nullptr, false);
    FAIL() << "kein Fehler";
  } catch (const Comfehler& e) {
    EXPECT_EQ(e.Code(), E_OUTOFMEMORY);
    EXPECT_STREQ(e.what(), "Der Systemdialog ist gescheitert: Show meldet 0x8007000E.");
  }
  // An unknown class is the system's error, not a crash.
  const GUID unbekannt{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
  try {
    Comdialog::Erzeuge(unbekannt, com::IidFileDialog);
    FAIL() << "kein Fehler";
  } catch (const Comfehler& e) {
    EXPECT_LT(e.Code(), 0);
  }
  EXPECT_THROW(Comdialog(nullptr), basis::ArgumentNullFehler);
}

// --- runs on the dialog thread -----------------------------------------------------------

struct Probefabrik {
  std::shared_ptr<Probeprotokoll> p = std::make_shared<Probeprotokoll>();
  std::shared_ptr<std::atomic<int>> rufe = std::make_shared<std::atomic<int>>(0);
  std::function<void(Probedialog&)> richte;

  WindowsDateiauswahl::Fabrik Fabrik() {
    // Copies richte at this moment, so a test must set it before it calls Fabrik. The copied
    // shared pointers keep the log and the call count alive for as long as the factory exists.
    return [p = p, rufe = rufe, richte = richte] {
      ++*rufe;
      auto* d = new Probedialog(*p);
      if (richte) richte(*d);
      return std::make_unique<Comdialog>(d);
    };
  }
};

template <typename T>
Ausgang Ende(const std::shared_ptr<Ausstehend<T>>& a) {
  a->Warte();
  return a->Stand();
}

TEST(WindowsDateiauswahl, SchonAbgebrochenStartetKeinenFaden) {
  Probefabrik fabrik;
  basis::AbbruchQuelle quelle;
  quelle.Abbrechen();
  const auto r =
      WindowsDateiauswahl::Laufe(nullptr, fabrik.Fabrik(), Dateidialogplan::Ordner({}), false, quelle.Token());
  // Settled before the call returned: no thread ran.
  EXPECT_EQ(r->Stand(), Ausgang::Abgebrochen);
  // Gives a thread started by mistake time to call the factory before the count is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(*fabrik.rufe, 0);
  EXPECT_THROW(WindowsDateiauswahl::Laufe(nullptr, nullptr, {}, false, {}), basis::ArgumentNullFehler);
}

TEST(WindowsDateiauswahl, LaufAufEinemEigenenStaFaden) {
  Probefabrik fabrik;
  // Starts with a value that the check below does not accept, so a hook that never ran is noticed.
  auto apartment = std::make_shared<APTTYPE>(APTTYPE_CURRENT);
  auto name = std::make_shared<std::wstring>();
  fabrik.richte = [apartment, name](Probedialog& d) {
    d.ergebnis = u"C:\\Ziel";
    d.beimZeigen = [apartment, name] {
      APTTYPEQUALIFIER q;
      CoGetApartmentType(apartment.get(), &q);
      using Lies = HRESULT(WINAPI*)(HANDLE, PWSTR*);
      // Looks the function up at run time, so a Windows without it leaves the name empty instead
      // of failing to load the test program.
      auto lies = reinterpret_cast<Lies>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
      PWSTR text = nullptr;
      if (lies && SUCCEEDED(lies(GetCurrentThread(), &text)) && text) {
        *name = text;
        LocalFree(text);
      }
    };
  };
  const auto r = WindowsDateiauswahl::Laufe(reinterpret_cast<void*>(0x42), fabrik.Fabrik(),
                                            Dateidialogplan::Ordner({u"T", false, std::nullopt}), false, {});
  ASSERT_EQ(Ende(r), Ausgang::Erfuellt);
  EXPECT_EQ(r->Ergebnis(), std::vector<std::u16string>{u"C:\\Ziel"});
  EXPECT_EQ(fabrik.p->gezeigt, 1);
  EXPECT_NE(fabrik.p->faden, GetCurrentThreadId());
  EXPECT_EQ(fabrik.p->besitzer, reinterpret_cast<HWND>(0x42));
  // 2152 is 0x868, so the whole value is 0x1868; bit 0x200, set for a multiple choice, is absent.
  EXPECT_EQ(fabrik.p->optionen, 0x1000u | 2152u);
  // The first single-threaded apartment of a process is its main one.
  EXPECT_TRUE(*apartment == APTTYPE_STA || *apartment == APTTYPE_MAINSTA) << *apartment;
  // No further wait comes before this, so the dialog must be released before the outcome is
  // reported.
  EXPECT_TRUE(fabrik.p->freigegeben);
  EXPECT_EQ(*name, WindowsDateiauswahl::Fadenname);
}

TEST(WindowsDateiauswahl, AusgaengeDesLaufs) {
  struct Fall {
    const char* name;
    // Gets the source as well, so a case can cancel inside the factory, before the dialog is
    // shown, or from the hook while it is shown. The second must end as cancelled even though a
    // path was chosen; closing without a choice is a fulfilled run with an empty list.
    std::function<void(Probedialog&, basis::AbbruchQuelle&)> richte;
    Ausgang ausgang;
    int gezeigt;
  } faelle[] = {
      {"abgebrochen vor dem Zeigen", [](Probedialog&, basis::AbbruchQuelle& q) { q.Abbrechen(); }, Ausgang::Abgebrochen,
       0},
      {"abgebrochen während des Zeigens",
       [](Probedialog& d, basis::AbbruchQuelle& q) {
         d.ergebnis = u"C:\\Ziel";
         d.beimZeigen = [&q] { q.Abbrechen(); };
       },
       Ausgang::Abgebrochen, 1},
      {"ohne Wahl geschlossen", [](Probedialog& d, basis::AbbruchQuelle&) { d.zeigeErgebnis = Comdialog::Abgewiesen; },
       Ausgang::Erfuellt, 1},
      {"Systemfehler", [](Probedialog& d, basis::AbbruchQuelle&) { d.zeigeErgebnis = E_FAIL; }, Ausgang::Gescheitert,
       1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    basis::AbbruchQuelle quelle;
    Probefabrik fabrik;
    // Refers to locals of this round, so Ende has to wait below before they go out of scope.
    fabrik.richte = [&](Probedialog& d) { f.richte(d, quelle); };
    const auto r =
        WindowsDateiauswahl::Laufe(nullptr, fabrik.Fabrik(), Dateidialogplan::Ordner({}), false, quelle.Token());
    EXPECT_EQ(Ende(r), f.ausgang);
    EXPECT_EQ(fabrik.p->gezeigt, f.gezeigt);
    EXPECT_TRUE(fabrik.p->freigegeben);
    if (f.ausgang == Ausgang::Erfuellt) {
      EXPECT_TRUE(r->Ergebnis().empty());
    }
    if (f.ausgang == Ausgang::Gescheitert) {
      EXPECT_THROW(r->Ergebnis(), Comfehler);
    }
  }
}

TEST(WindowsDateiauswahl, FabrikOhneDialogOderMitFehlerScheitert) {
  const auto ohne = WindowsDateiauswahl::Laufe(nullptr, [] { return std::unique_ptr<Comdialog>(); }, {}, false, {});
  ASSERT_EQ(Ende(ohne), Ausgang::Gescheitert);
  EXPECT_THROW(ohne->Ergebnis(), basis::OperationFehler);
  // An exception thrown in the factory must reach Ergebnis with its own type, although it arose on
  // the dialog thread.
  const auto wirft = WindowsDateiauswahl::Laufe(
      nullptr, []() -> std::unique_ptr<Comdialog> { throw std::runtime_error("kaputt"); }, {}, false, {});
  ASSERT_EQ(Ende(wirft), Ausgang::Gescheitert);
  EXPECT_THROW(wirft->Ergebnis(), std::runtime_error);
}

TEST(WindowsDateiauswahl, WaehleOrdnerGibtPfadordner) {
  struct Fall {
    const char* name;
    bool mehrfach;
    std::vector<std::optional<std::u16string>> ergebnisse;
    std::vector<std::u16string> erwartet;
  } faelle[] = {
      {"einer", false, {u"C:\\Programme\\"}, {u"C:\\Programme"}},
      {"mehrere", true, {u"C:\\A", u"D:\\B\\"}, {u"C:\\A", u"D:\\B"}},
      {"Laufwerk", true, {u"E:\\"}, {u"E:\\"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Probefabrik fabrik;
    fabrik.richte = [&](Probedialog& d) {
      d.ergebnisse = f.ergebnisse;
      d.ergebnis = f.ergebnisse.front();
    };
    WindowsDateiauswahl auswahl(nullptr);
    auswahl.SetzeFabrik(fabrik.Fabrik());
    const auto ordner = auswahl.WaehleOrdnerAsync({std::u16string(300, u'x'), f.mehrfach, u"relativ"}, {});
    ASSERT_EQ(ordner.size(), f.erwartet.size());
    for (std::size_t i = 0; i < ordner.size(); ++i)
      EXPECT_EQ(dynamic_cast<const Pfadordner&>(*ordner[i]).Pfad(), f.erwartet[i]);
    // The title of 300 characters arrives cut to 256.
    EXPECT_EQ(fabrik.p->titel, std::u16string(256, u'x'));
    EXPECT_EQ(fabrik.p->optionen & 0x200u, f.mehrfach ? 0x200u : 0u);
  }
}

TEST(WindowsDateiauswahl, EinTeilpfadScheitertAlsPfadordner) {
  Probefabrik fabrik;
  fabrik.richte = [](Probedialog& d) { d.ergebnis = u"nur\\relativ"; };
  WindowsDateiauswahl auswahl(nullptr);
  auswahl.SetzeFabrik(fabrik.Fabrik());
  // The call waits and returns the folders themselves, so the error is thrown by it directly.
  try {
    auswahl.WaehleOrdnerAsync({}, {});
    FAIL() << "kein Fehler";
  } catch (const basis::ArgumentFehler& e) {
    EXPECT_EQ(e.Nachricht(), "Ein Pfadordner braucht einen vollen Pfad.");
  }
  basis::AbbruchQuelle quelle;
  quelle.Abbrechen();
  EXPECT_THROW(auswahl.WaehleOrdnerAsync({}, quelle.Token()), basis::AbbruchFehler);
}

}  // namespace
}  // namespace varnek::ui
