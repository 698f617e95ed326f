#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Systemfehler.h"

namespace varnek::basis {

namespace {
[[noreturn]] void Wirf(const std::string& text) { WirfSystemfehler(text, Posixcode(errno)); }
}  // namespace

void SchreibeDurch(const std::filesystem::path& datei) {
  const int fd = ::open(datei.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht öffnen");
  const int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) Wirf("Die Datei „" + PfadText(datei) + "“ lässt sich nicht sichern");
}

void ErsetzeDurch(const std::filesystem::path& von, const std::filesystem::path& nach) {
  if (std::rename(von.c_str(), nach.c_str()) != 0)
    Wirf("„" + PfadText(von) + "“ lässt sich nicht nach „" + PfadText(nach) + "“ umbenennen");
  // The rename itself lasts only once the folder entry is on the disk.
  std::filesystem::path ordner = nach.parent_path();
  if (ordner.empty()) ordner = ".";
  const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace varnek::basis
