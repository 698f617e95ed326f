// The library in the windows build, under Wine: the system font folder of the prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "basis/Pfad.h"
#include "basis/Umgebungsvariable.h"
#include "text/library/Schriftbibliothek.h"
#include "text/library/Systemschriftordner.h"
#include "text/library/testhilfe/Probeschriften.h"

namespace varnek::text {
namespace {

// Wine maps drive Z: to the Unix root by default, so this names the font under /usr/share/fonts on
// the host.
const std::filesystem::path kDejaVu = L"Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";

TEST(SchriftbibliothekWindows, ScansThePrefixFontFolder) {
  const auto windir = basis::Umgebungsvariable("WINDIR");
  ASSERT_TRUE(windir.has_value());
  const std::string fonts = Systemschriftordner::Windows(*windir, "Fonts");
  const auto ordner = Systemschriftordner::Ermittle();
  ASSERT_FALSE(ordner.empty());
  EXPECT_TRUE(basis::PfadGleich(ordner.front(), fonts)) << ordner.front();
  // Without per-user fonts only the Windows font folder remains.
  const auto lokal = basis::Umgebungsvariable("LOCALAPPDATA");
  // A user who has fonts of their own would add a second folder, so the count is checked only
  // without them.
  const bool eigene = lokal && std::filesystem::is_directory(
                                   basis::PfadAus(Systemschriftordner::Windows(*lokal, "Microsoft\\Windows\\Fonts")));
  if (!eigene) {
    EXPECT_EQ(ordner.size(), 1u);
  }

  ASSERT_TRUE(std::filesystem::exists(kDejaVu)) << "fonts-dejavu-core";
  // The process id keeps parallel runs from using the same copy, and the upper-case ending checks
  // that the scan ignores case there.
  const auto kopie = basis::PfadAus(fonts) / ("varnek-probe-" + std::to_string(GetCurrentProcessId()) + ".TTF");
  std::filesystem::copy_file(kDejaVu, kopie, std::filesystem::copy_options::overwrite_existing);
  Schriftbibliothek b;
  const auto anzahl = b.DurchsucheSystemschriften();
  // The copy goes before any check can end the test, and the error_code overload keeps a failed
  // removal from throwing.
  std::error_code fehler;
  std::filesystem::remove(kopie, fehler);
  EXPECT_GE(anzahl, 1);
  bool gefunden = false;
  // Path and family must both match, so a DejaVu Sans already in the prefix does not count.
  for (const auto& e : b.Eintraege())
    gefunden = gefunden || (e->Quelle() == probe::Q(kopie) && e->Familie() == u"DejaVu Sans");
  EXPECT_TRUE(gefunden);
  // Any message from the scan fails the test and is printed.
  for (const auto& m : b.Meldungen()) ADD_FAILURE() << Text(m);
}

}  // namespace
}  // namespace varnek::text
