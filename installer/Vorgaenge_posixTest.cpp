/*
 * Checks that a full removal also takes the parent of the default program folder, but only when
 * that parent is empty and the folder really is the default. XDG_DATA_HOME is pointed into the
 * probe's temporary folder for this, both while the default is asked for and while the removal
 * runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "basis/Pfad.h"
#include "installer/Vorgaenge.h"
#include "installer/testhilfe/PaketProbe.h"
#include "installer/wahl/Installationswahl.h"

namespace varnek::fristwerk::installer {
namespace {

namespace fs = std::filesystem;

// XDG_DATA_HOME, which places the default program folder here, for one call.
template <typename F>
auto MitDaten(const fs::path& daten, F&& tu) {
  // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
  const char* alt = std::getenv("XDG_DATA_HOME");
  const std::optional<std::string> vorher = alt ? std::optional<std::string>(alt) : std::nullopt;
  ::setenv("XDG_DATA_HOME", basis::PfadText(daten).c_str(), 1);
  // The result is held by value, so the variable can be restored before returning.
  auto ergebnis = tu();
  if (vorher)
    ::setenv("XDG_DATA_HOME", vorher->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  return ergebnis;
}

// The default program folder's parent goes with it once empty; another program's folder
// beside keeps it, and the parent of a folder the user chose stays anyway.
TEST(Vorgaenge, EntfernenAllesNimmtDenLeerenElternordnerDerVorgabe) {
  struct Fall {
    const char* name;
    bool vorgabe;
    bool nachbar;
    bool elternBleibt;
  } faelle[] = {{"Vorgabe", true, false, false},
                {"Vorgabe mit Nachbar", true, true, true},
                {"gewählter Ordner", false, false, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::PaketProbe t;
    const fs::path daten = t.ordner.pfad / "daten";
    const std::string vorgabe = MitDaten(daten, [] { return Orte::Vorgabe().Programmordner; });
    // Stops the test unless the default lies inside the temporary folder, because the removal
    // below deletes there.
    ASSERT_EQ(basis::PfadAus(vorgabe), daten / "Varnek" / "Fristwerk");
    const fs::path app = f.vorgabe ? basis::PfadAus(vorgabe) : daten / "Eigen" / "Fristwerk";
    Installationswahl w = t.Wahl();
    w.Programmordner = basis::PfadText(app);
    // A context of its own, since the program folder here differs from the one of the probe.
    Kontext k(
        w, t.system, [](const std::string&) {}, t.http, std::make_shared<test::Probeuhr>());
    t.ordner.Schreibe(basis::PfadText(fs::relative(app, t.ordner.pfad) / "FASSUNG"), "2.4.42\n");
    t.ordner.Schreibe(basis::PfadText(fs::relative(app, t.ordner.pfad) / "einstellungen.env"), "FWK_PORT=1\n");
    if (f.nachbar)
      t.ordner.Schreibe(basis::PfadText(fs::relative(app.parent_path(), t.ordner.pfad) / "Anderes/a"), "a");
    // The removal asks for the default folder itself, so the variable has to be set again during
    // the call.
    MitDaten(daten, [&] { return Vorgaenge::EntfernenAsync(&k, true, {}); });
    EXPECT_FALSE(fs::exists(app));
    EXPECT_EQ(fs::exists(app.parent_path()), f.elternBleibt);
    // Only one level above the program folder is ever removed.
    EXPECT_TRUE(fs::exists(daten));
  }
}

}  // namespace
}  // namespace varnek::fristwerk::installer
