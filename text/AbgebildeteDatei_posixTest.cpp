/*
 * Supplies the POSIX versions of the test helpers for file handles and checks that a device is
 * refused.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "basis/Fehler.h"
#include "text/AbgebildeteDatei.h"
#include "text/testhilfe/Testdateigriff.h"

namespace varnek::text::testhilfe {

Dateigriff OeffneLesend(const std::filesystem::path& datei) {
  // O_CLOEXEC keeps the descriptor from passing to programs started by exec.
  int fd = open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("open");
  return {fd};
}

void Schliesse(Dateigriff griff) { close(static_cast<int>(griff.Wert)); }

std::string LiesAnfang(Dateigriff griff, std::size_t anzahl) {
  std::string puffer(anzahl, '\0');
  // pread takes its own offset and leaves the file position alone. A short file gives a shorter
  // string, an error an empty one.
  ssize_t n = pread(static_cast<int>(griff.Wert), puffer.data(), anzahl, 0);
  puffer.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return puffer;
}

}  // namespace varnek::text::testhilfe

namespace varnek::text {
namespace {

TEST(AbgebildeteDateiPosix, KeineGewoehnlicheDateiWirdNichtAbgebildet) {
  // The device opens and reads normally, so the refusal has to come from Bilde's look at the file.
  int fd = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_THROW(AbgebildeteDatei::Oeffne({fd}, 4096), basis::EinAusgabeFehler);
  close(fd);
}

}  // namespace
}  // namespace varnek::text
