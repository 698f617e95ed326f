/*
 * Exercises a drop target that learns where a drag ended in two ways: a copy of its marker
 * directory turns up below a watched root, or a receiver writes the path into a named section and
 * signals a named event. Each test builds a target over a fresh temporary root, feeds it through
 * one of these ways or through Gesehen, and waits for the asynchronous answer. The closing tests
 * hand the target to SchliesseAbAsync with a recording promise and check that the marker and the
 * named section are gone afterwards.
 */
#include <windows.h>

#include "ui/hosts/windows/WindowsZiehziel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Dateiversprechen.h"
#include "ui/core/Ziehordner.h"
#include "ui/hosts/windows/Formatwandler.h"

namespace varnek::ui {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The cast relies on wchar_t being 16 bits wide on Windows. The pointer belongs to the argument's
// buffer, so with a temporary string it is valid only until the end of the full expression.
const wchar_t* W(const std::u16string& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }
fs::path P(const std::u16string& t) { return fs::path(std::wstring(t.begin(), t.end())); }
std::u16string U(const fs::path& p) {
  const std::wstring w = p.wstring();
  return std::u16string(w.begin(), w.end());
}

// A section's name can be opened only while something still holds the section, so a failed open
// after Dispose shows that no handle or view was left behind.
bool AbschnittDa(const std::u16string& kennung) {
  return static_cast<bool>(
      basis::Griff(OpenFileMappingW(FILE_MAP_READ, FALSE, W(WindowsZiehziel::Abschnittsname(kennung)))));
}
bool EreignisDa(const std::u16string& kennung) {
  return static_cast<bool>(basis::Griff(OpenEventW(SYNCHRONIZE, FALSE, W(WindowsZiehziel::Ereignisname(kennung)))));
}

// Waits for a result on this thread, bounded.
template <typename T>
bool Erledigt(const std::shared_ptr<Ausstehend<T>>& a, std::chrono::milliseconds hoechstens = 5s) {
  const auto ende = std::chrono::steady_clock::now() + hoechstens;
  // Nothing pumps messages here, so the result has to come from another thread. Any state other
  // than Offen counts as done, and callers therefore check Stand() or Wert() themselves.
  while (a->Stand() == Ausgang::Offen) {
    if (std::chrono::steady_clock::now() > ende) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// Writes the destination into the section as a receiver that knows the protocol does.
void SchreibeZiel(const std::u16string& kennung, std::int32_t n, std::u16string_view pfad, bool setzen) {
  // Layout: a 4-byte count at offset 0, then the UTF-16 text from offset 4 without a terminator.
  // The count is passed separately from the text so that a test can make the two disagree.
  basis::Griff a(OpenFileMappingW(FILE_MAP_WRITE, FALSE, W(WindowsZiehziel::Abschnittsname(kennung))));
  ASSERT_TRUE(a);
  auto* sicht = static_cast<std::uint8_t*>(MapViewOfFile(a.Wert(), FILE_MAP_WRITE, 0, 0, 0));
  ASSERT_NE(sicht, nullptr);
  std::memcpy(sicht, &n, 4);
  std::memcpy(sicht + 4, pfad.data(), std::min<std::size_t>(pfad.size() * 2, 65'536));
  UnmapViewOfFile(sicht);
  // The text is complete and the view unmapped before the event is set, so a waiter woken by the
  // event never reads a half-written path.
  a.Schliesse();
  if (!setzen) return;
  basis::Griff e(OpenEventW(EVENT_MODIFY_STATE, FALSE, W(WindowsZiehziel::Ereignisname(kennung))));
  ASSERT_TRUE(e);
  SetEvent(e.Wert());
}

// Records calls instead of delivering files. The members are mutable because the overridden
// methods are const, and the lock allows calls from a thread other than the test's.
class Versprechen final : public Dateiversprechen {
public:
  mutable std::mutex m;
  mutable std::vector<std::pair<std::u16string, std::int32_t>> lieferungen;
  mutable int ohneZiel = 0;
  std::shared_ptr<Ausstehend<bool>> LiefereAsync(const std::u16string& ordner, std::int32_t wirkung) const override {
    std::lock_guard s(m);
    lieferungen.emplace_back(ordner, wirkung);
    return Ausstehend<bool>::Fertig(true);
  }
  void OhneZiel() const override {
    std::lock_guard s(m);
    ++ohneZiel;
  }
};

class WindowsZiehzielTest : public testing::Test {
protected:
  void SetUp() override {
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    // The process id separates test runs going on at the same time, the counter the tests within
    // one process.
    wurzel = fs::path(t) / ("ziehziel-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++zaehler));
    fs::create_directories(wurzel);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(wurzel, ec);
  }
  std::shared_ptr<WindowsZiehziel> Neu() {
    // The list is gone once Neu returns; the target itself lives on.
    const std::vector<std::u16string> wurzeln = {U(wurzel)};
    return WindowsZiehziel::Beginne(&wurzeln);
  }
  static inline int zaehler = 0;
  fs::path wurzel;
};

TEST_F(WindowsZiehzielTest, MarkeAbschnittUndEreignisLebenBisDispose) {
  auto z = Neu();
  EXPECT_TRUE(Ziehordner::IstMarke(z->Markenpfad()));
  EXPECT_EQ(z->Kennung().size(), 32u);
  EXPECT_EQ(z->Waechterzahl(), 1u);
  EXPECT_TRUE(fs::is_directory(P(z->Markenpfad())));
  EXPECT_TRUE(AbschnittDa(z->Kennung()));
  EXPECT_TRUE(EreignisDa(z->Kennung()));
  z->Dispose();
  // A second Dispose must do no harm, and the path and identifier stay readable after it.
  z->Dispose();
  EXPECT_FALSE(fs::exists(P(z->Markenpfad())));
  EXPECT_FALSE(AbschnittDa(z->Kennung()));
  EXPECT_FALSE(EreignisDa(z->Kennung()));
}

TEST_F(WindowsZiehzielTest, VorhandenerAbschnittLaesstDenAufbauScheitern) {
  const std::u16string marke = Ziehordner::NeueMarke();
  const std::u16string kennung = *Ziehordner::Kennung(marke);
  // The test takes the section's name first. Windows would hand a second creator a handle to the
  // existing section, so construction has to notice the collision and throw, leaving no event
  // behind.
  basis::Griff fremd(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 16,
                                        W(WindowsZiehziel::Abschnittsname(kennung))));
  ASSERT_TRUE(fremd);
  EXPECT_THROW(WindowsZiehziel::Neu(marke, {}), basis::OperationFehler);
  fremd.Schliesse();
  EXPECT_FALSE(EreignisDa(kennung));
  std::error_code ec;
  fs::remove_all(P(marke), ec);
}

TEST_F(WindowsZiehzielTest, UnbeobachtbareWurzelFaelltWeg) {
  // The missing root stands first, which shows that it is skipped and does not end the setup: two
  // roots, one watcher.
  const std::vector<std::u16string> wurzeln = {U(wurzel / "gibt-es-nicht"), U(wurzel)};
  auto z = WindowsZiehziel::Beginne(&wurzeln);
  EXPECT_EQ(z->Waechterzahl(), 1u);
}

TEST_F(WindowsZiehzielTest, BeobachteteKopieNenntIhrenOrdner) {
  auto z = Neu();
  const fs::path kopie = wurzel / P(z->Markenpfad()).filename();
  // Stands in for a receiver that copies the marker directory under its own name. The parent of
  // the copy is the destination, here the root itself.
  ASSERT_TRUE(CreateDirectoryW(kopie.c_str(), nullptr));
  auto ziel = z->WarteAufZielAsync(8s);
  ASSERT_TRUE(Erledigt(ziel, 8s));
  // Two layers: the outer one says that a result exists, the inner one whether it names a
  // destination.
  ASSERT_TRUE(ziel->Wert());
  EXPECT_EQ(P(**ziel->Wert()), wurzel);
  EXPECT_FALSE(fs::exists(kopie));  // the copy of the empty marker is removed
  EXPECT_TRUE(fs::exists(P(z->Markenpfad())));
}

TEST_F(WindowsZiehzielTest, GesehenAusserDerMarkeSelbst) {
  auto z = Neu();
  // The marker's own path must not count as a copy, neither with a trailing backslash nor in upper
  // case.
  z->Gesehen(z->Markenpfad() + u"\\");
  std::u16string gross = z->Markenpfad();
  for (auto& c : gross)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  z->Gesehen(gross);
  EXPECT_TRUE(fs::exists(P(z->Markenpfad())));
  // With nothing but the marker seen, the wait runs out with an empty destination. The same target
  // can be waited on again afterwards.
  auto offen = z->WarteAufZielAsync(200ms);
  ASSERT_TRUE(Erledigt(offen));
  ASSERT_TRUE(offen->Wert());
  EXPECT_EQ(*offen->Wert(), std::nullopt);
  // A copy deep below a root, as a watcher on a real drive reports it; the first one counts.
  const fs::path tief = wurzel / "a" / "b" / P(z->Markenpfad()).filename();
  fs::create_directories(tief);
  z->Gesehen(U(tief));
  z->Gesehen(U(wurzel / "c" / P(z->Markenpfad()).filename()));
  auto ziel = z->WarteAufZielAsync(1s);
  ASSERT_TRUE(Erledigt(ziel));
  EXPECT_EQ(*ziel->Wert(), U(wurzel / "a" / "b"));
  EXPECT_FALSE(fs::exists(tief));
}

TEST_F(WindowsZiehzielTest, AbschnittUndEreignis) {
  const std::u16string pfad20 = u"C:\\Ziel\\Unterordnerx";
  ASSERT_EQ(pfad20.size(), 20u);
  // The count is in UTF-16 units: 20 covers the whole path, whose parent C:\Ziel is the answer.
  // Zero is refused, and so is 40,000, which would need 80,000 bytes of text. The relative path
  // has a matching count of 8 and is still refused.
  struct Fall {
    const char* name;
    std::int32_t n;
    std::u16string pfad;
    std::optional<std::u16string> erwartet;
  } faelle[] = {
      {"n = 20", 20, pfad20, u"C:\\Ziel"},
      {"n = 0", 0, pfad20, std::nullopt},
      {"n = 40.000", 40'000, pfad20, std::nullopt},
      {"relativ", 8, u"Ziel\\abc", std::nullopt},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto z = Neu();
    EXPECT_EQ(z->LiesAbbildung(), std::nullopt);
    auto ziel = z->WarteAufZielAsync(8s);
    SchreibeZiel(z->Kennung(), f.n, f.pfad, true);
    ASSERT_TRUE(Erledigt(ziel, 8s));
    EXPECT_EQ(*ziel->Wert(), f.erwartet);
    EXPECT_EQ(z->LiesAbbildung(), f.erwartet);
  }
}

TEST_F(WindowsZiehzielTest, AbschliessenLiefertInsZiel) {
  auto z = Neu();
  const auto v = std::make_shared<Versprechen>();
  const DataObject::Versprechen liste = {v};
  const std::u16string kennung = z->Kennung();
  const std::u16string marke = z->Markenpfad();
  z->Gesehen(U(wurzel / P(marke).filename()));
  auto fertig = WindowsZiehziel::SchliesseAbAsync(&liste, z, 2, 5s);
  // Drops the test's own reference while the completion may still be running, so that must keep
  // the target alive by itself.
  z.reset();
  ASSERT_TRUE(Erledigt(fertig));
  EXPECT_EQ(fertig->Stand(), Ausgang::Erfuellt);
  ASSERT_EQ(v->lieferungen.size(), 1u);
  EXPECT_EQ(v->lieferungen[0], std::make_pair(U(wurzel), 2));
  EXPECT_FALSE(fs::exists(P(marke)));
  EXPECT_FALSE(AbschnittDa(kennung));
}

TEST_F(WindowsZiehzielTest, WirkungNullRaeumtSofortAuf) {
  auto z = Neu();
  const auto v = std::make_shared<Versprechen>();
  const DataObject::Versprechen liste = {v};
  const std::u16string marke = z->Markenpfad();
  // Effect 0 is finished on return despite the 10 s limit, and neither LiefereAsync nor OhneZiel
  // is called.
  auto fertig = WindowsZiehziel::SchliesseAbAsync(&liste, z, 0, 10s);
  EXPECT_EQ(fertig->Stand(), Ausgang::Erfuellt);
  EXPECT_FALSE(fs::exists(P(marke)));
  EXPECT_TRUE(v->lieferungen.empty());
  EXPECT_EQ(v->ohneZiel, 0);
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { WindowsZiehziel::SchliesseAbAsync(nullptr, z, 1, 1s); }),
            "Der Wert darf nicht fehlen. (Parameter „versprechen“)");
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { WindowsZiehziel::SchliesseAbAsync(&liste, nullptr, 1, 1s); }),
            "Der Wert darf nicht fehlen. (Parameter „ziel“)");
}

TEST_F(WindowsZiehzielTest, ZehnSekundenOhneZielLassenNichtsZurueck) {
  auto z = Neu();
  const auto v = std::make_shared<Versprechen>();
  const DataObject::Versprechen liste = {v};
  const std::u16string kennung = z->Kennung();
  const std::u16string marke = z->Markenpfad();
  auto fertig = WindowsZiehziel::SchliesseAbAsync(&liste, z, 1, WindowsZiehziel::Wartezeit);
  z.reset();
  // Still open after a second, so the completion really waits for a destination. When the time is
  // up it counts as fulfilled, with OhneZiel called exactly once.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(fertig->Stand(), Ausgang::Offen);
  ASSERT_TRUE(Erledigt(fertig, 20s));
  EXPECT_EQ(fertig->Stand(), Ausgang::Erfuellt);
  EXPECT_TRUE(v->lieferungen.empty());
  EXPECT_EQ(v->ohneZiel, 1);
  EXPECT_FALSE(fs::exists(P(marke)));
  EXPECT_FALSE(AbschnittDa(kennung));
  EXPECT_FALSE(EreignisDa(kennung));
}

}  // namespace
}  // namespace varnek::ui
