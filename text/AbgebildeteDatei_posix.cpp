/*
 * Maps a regular file with mmap once its size is known to suffice, and unmaps it again; POSIX
 * needs no mapping handle, so `griff` stays 0.
 */
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>

#include "basis/Fehler.h"
#include "basis/Systemfehler.h"
#include "text/AbgebildeteDatei.h"

namespace varnek::text {

// Descriptor 0 is a valid one; just the negative values are refused.
bool AbgebildeteDatei::IstGriff(Dateigriff handle) noexcept { return handle.Wert >= 0; }

AbgebildeteDatei::Abbildung AbgebildeteDatei::Bilde(Dateigriff handle, std::int64_t laenge) {
  int fd = static_cast<int>(handle.Wert);
  // A view past the end of the file would map, and fault only when read.
  struct stat st {};
  if (fstat(fd, &st) != 0) basis::WirfSystemfehler("Die Datei lässt sich nicht abbilden", basis::Posixcode(errno));
  // Devices and pipes have no st_size that `laenge` could be checked against.
  if (!S_ISREG(st.st_mode))
    throw basis::EinAusgabeFehler("Die Datei lässt sich nicht abbilden: Sie ist keine gewöhnliche Datei.");
  if (st.st_size < laenge)
    throw basis::EinAusgabeFehler("Die Datei lässt sich nicht abbilden: Sie ist kürzer als die verlangte Länge.");
  void* ansicht = mmap(nullptr, static_cast<std::size_t>(laenge), PROT_READ, MAP_SHARED, fd, 0);
  if (ansicht == MAP_FAILED) basis::WirfSystemfehler("Die Datei lässt sich nicht abbilden", basis::Posixcode(errno));
  // munmap needs the length again, so it is kept with the view.
  return {0, ansicht, static_cast<std::size_t>(laenge)};
}

void AbgebildeteDatei::Gib(Abbildung& abbildung) noexcept {
  if (abbildung.ansicht) munmap(abbildung.ansicht, abbildung.groesse);
  // A null view makes a second call do nothing.
  abbildung.ansicht = nullptr;
}

}  // namespace varnek::text
