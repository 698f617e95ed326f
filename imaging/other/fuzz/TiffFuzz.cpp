// Damaged TIFF structures: the header, every directory reachable from it and the value readers
// on every tag answer with results inside the data or with a data error, never anything else.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <span>

#include "basis/Fehler.h"
#include "imaging/other/TiffDirectory.h"

// Works through a list of directory offsets: `offen` holds those still to read, `gesehen` those
// already taken. A DatenFehler is an accepted answer and is swallowed; any other exception leaves
// the function and a wrong size aborts, and the fuzzer reports both as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  using namespace varnek::imaging;
  const std::span<const std::uint8_t> d(daten, laenge);
  TiffDirectory::Header k;
  if (!TiffDirectory::TryReadHeader(d, k)) return 0;
  std::set<std::int64_t> offen{k.FirstIfdOffset}, gesehen;
  while (!offen.empty() && gesehen.size() < 16) {
    const std::int64_t o = *offen.begin();
    offen.erase(offen.begin());
    // A directory that points to itself or back to its parent puts a known offset into `offen`
    // again. Skipping it here keeps such a cycle from being read forever.
    if (!gesehen.insert(o).second) continue;
    try {
      const TiffDirectory::Directory v = TiffDirectory::Read(d, o, k.BigEndian, k.BigTiff);
      for (const auto& [tag, e] : v) {
        if (e.ValueOffset < 0 && e.Inline) std::abort();
        // Each reader has its own try block, so a data error in one does not keep the next from
        // seeing the same entry.
        try {
          // A count of zero or less has to give no bytes at all.
          if (TiffDirectory::ReadBytes(d, v, tag).size() != static_cast<std::size_t>(e.Count > 0 ? e.Count : 0))
            std::abort();
        } catch (const varnek::basis::DatenFehler&) {
        }
        try {
          const auto w = TiffDirectory::ReadValues(d, e, k.BigEndian);
          if (w.size() != static_cast<std::size_t>(e.Count)) std::abort();
          // Sub-directories: SubIFDs, Exif, GPS.
          if ((tag == 330 || tag == 34665 || tag == 34853) && !w.empty()) offen.insert(w.front());
        } catch (const varnek::basis::DatenFehler&) {
        }
        try {
          if (TiffDirectory::ReadRationals(d, e, k.BigEndian).size() != static_cast<std::size_t>(e.Count)) std::abort();
        } catch (const varnek::basis::DatenFehler&) {
        }
        try {
          TiffDirectory::ReadUInt16(d, e.ValueOffset, k.BigEndian);
          TiffDirectory::ReadUInt32(d, e.ValueOffset, k.BigEndian);
        } catch (const varnek::basis::DatenFehler&) {
        }
        TiffDirectory::ReadUInt64(d, e.ValueOffset, k.BigEndian);
      }
    } catch (const varnek::basis::DatenFehler&) {
    }
  }
  return 0;
}
