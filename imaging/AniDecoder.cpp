/*
 * Decodes animated cursors in two passes. LiesBloecke first walks the RIFF chunks and gathers the
 * header values, rates, play order and raw icon chunks in a Fund, without decoding a picture.
 * Decode then runs each icon chunk through IcoDecoder, drops those that fail, and settles rates,
 * sequence and size with fallbacks for whatever is missing. It throws DatenFehler only when the
 * form is wrong or no frame is left.
 */
#include "imaging/AniDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/IcoDecoder.h"

namespace varnek::imaging::AniDecoder {

namespace {

[[noreturn]] void Kaputt(const std::string& nachricht) { throw basis::DatenFehler(nachricht); }

// Little-endian read that yields 0 instead of failing when fewer than 4 bytes are left at p.
std::uint32_t ReadU32(std::span<const std::uint8_t> d, std::size_t p) {
  if (p > d.size() || d.size() - p < 4) return 0;
  return std::uint32_t{d[p]} | std::uint32_t{d[p + 1]} << 8 | std::uint32_t{d[p + 2]} << 16 |
         std::uint32_t{d[p + 3]} << 24;
}

std::string Tag(std::span<const std::uint8_t> d, std::size_t p) {
  if (p > d.size() || d.size() - p < 4) return {};
  return std::string(reinterpret_cast<const char*>(&d[p]), 4);
}

// Trailing bytes that do not fill a number are dropped: 10 bytes give 2 numbers.
std::vector<std::int32_t> Zahlen(std::span<const std::uint8_t> daten) {
  std::vector<std::int32_t> z(daten.size() / 4);
  for (std::size_t i = 0; i < z.size(); ++i) z[i] = static_cast<std::int32_t>(ReadU32(daten, 4 * i));
  return z;
}

// The icons are views into the input bytes, so a Fund must not outlive them.
struct Fund {
  std::int32_t breite = 0, hoehe = 0, rate = 0;
  std::vector<std::int32_t> raten, folge;
  bool mitRaten = false;
  std::vector<std::span<const std::uint8_t>> icons;  // every icon chunk, usable or not
};

// Nested LIST "fram" chunks are walked with a stack of their own, so no file can use up the
// call stack.
void LiesBloecke(std::span<const std::uint8_t> d, std::size_t start, std::size_t ende, Fund& f) {
  std::vector<std::pair<std::size_t, std::size_t>> offen{{start, ende}};
  while (!offen.empty()) {
    auto& [pos, bis] = offen.back();
    if (bis - pos < 8) {
      offen.pop_back();
      continue;
    }
    const std::string typ = Tag(d, pos);
    const std::uint64_t laenge = ReadU32(d, pos + 4);
    if (laenge > bis - pos - 8) {
      offen.pop_back();
      continue;
    }
    const auto daten = d.subspan(pos + 8, static_cast<std::size_t>(laenge));
    const std::size_t chunkEnde = pos + 8 + static_cast<std::size_t>(laenge);
    // Steps past the chunk and the pad byte after an odd length: 5 data bytes at offset 20 end at
    // 25, the next chunk starts at 26. This must happen before the emplace_back below, which may
    // move the vector's storage and leave pos dangling.
    pos = std::min<std::size_t>(bis, chunkEnde + (laenge & 1));
    if (typ == "anih") {
      if (daten.size() >= 36) {
        f.breite = static_cast<std::int32_t>(ReadU32(daten, 12));
        f.hoehe = static_cast<std::int32_t>(ReadU32(daten, 16));
        f.rate = static_cast<std::int32_t>(ReadU32(daten, 28));
      }
    } else if (typ == "rate") {
      f.raten = Zahlen(daten);
      f.mitRaten = true;
    } else if (typ == "seq ") {
      f.folge = Zahlen(daten);
    } else if (typ == "LIST") {
      // The new range starts 4 bytes into the data, behind the "fram" tag. It is walked before the
      // rest of the outer range, which keeps the icons in file order.
      if (Tag(daten, 0) == "fram") offen.emplace_back(chunkEnde - daten.size() + 4, chunkEnde);
    } else if (typ == "icon") {
      f.icons.push_back(daten);
    }
  }
}

}  // namespace

bool IstAni(std::span<const std::uint8_t> d) noexcept {
  return d.size() >= 12 && std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "ACON", 4) == 0;
}

AniCursor Decode(std::span<const std::uint8_t> d) {
  if (!IstAni(d)) Kaputt("Kein animierter Zeiger: RIFF/ACON fehlt.");
  const std::uint64_t ende = std::min<std::uint64_t>(d.size(), std::uint64_t{ReadU32(d, 4)} + 8);
  Fund f;
  LiesBloecke(d, 12, static_cast<std::size_t>(ende), f);
  if (std::none_of(f.icons.begin(), f.icons.end(), [](auto s) { return s.size() > 6; }))
    Kaputt("Animierter Zeiger ohne brauchbare Einzelbilder.");
  AniCursor c;
  // One budget is shared by all frames, not renewed for each.
  IcoDecoder::Budget budget;
  for (std::size_t i = 0; i < f.icons.size(); ++i) {
    if (f.icons[i].size() <= 6) continue;
    std::vector<IconImage> bilder;
    try {
      bilder = IcoDecoder::DecodeAll(f.icons[i], budget, true);
    } catch (const basis::DatenFehler&) {
      continue;
    } catch (const basis::NichtUnterstuetztFehler&) {
      continue;
    }
    const IconImage& erstes = bilder.front();
    // Indexed by the chunk's place in the file, not by the frames kept, so a skipped icon does not
    // shift the rates of later ones.
    const std::int32_t rate = f.mitRaten && f.raten.size() > i ? f.raten[i] : f.rate;
    c.Frames.push_back({erstes.Image, erstes.HotspotX, erstes.HotspotY, rate});
  }
  if (c.Frames.empty()) Kaputt("Animierter Zeiger: kein Einzelbild liess sich lesen.");
  const auto n = static_cast<std::int32_t>(c.Frames.size());
  // Entries outside the kept frames are dropped: with 3 frames, 0 2 5 1 becomes 0 2 1. If nothing
  // remains, the frames play in file order.
  for (std::int32_t e : f.folge)
    if (e >= 0 && e < n) c.Sequence.push_back(e);
  if (c.Sequence.empty())
    for (std::int32_t i = 0; i < n; ++i) c.Sequence.push_back(i);
  // A header size of zero or less gives way to the first frame's own size.
  c.Width = f.breite > 0 ? f.breite : c.Frames.front().Image->Width();
  c.Height = f.hoehe > 0 ? f.hoehe : c.Frames.front().Image->Height();
  return c;
}

}  // namespace varnek::imaging::AniDecoder
