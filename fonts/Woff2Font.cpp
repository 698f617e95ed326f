/*
 * Turns a WOFF 2.0 file into sfnt bytes in memory. Unpack wraps UnpackCore and translates its
 * exceptions; UnpackCore reads the directory into a list of entries, decompresses the single
 * Brotli stream and cuts it into the entries in directory order. ReconstructGlyf then replaces the
 * transformed tables inside that list, and Reassemble writes header, directory and tables. The
 * order matters: glyf has to be rebuilt before hmtx, which takes missing side bearings from its
 * xMin values, and checksums are taken once the tables are final.
 */
#include "fonts/Woff2Font.h"

#include <brotli/decode.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "fonts/Woff2GlyfTransform.h"
#include "fonts/WoffFont.h"

namespace varnek::fonts {

using basis::DatenFehler;

namespace {

#include "fonts/Woff2Tabellen.inc"

[[noreturn]] void Aufbau() { throw DatenFehler("WOFF2: fehlerhafter Aufbau."); }

// Searches from the back, so of several entries with one tag the last wins. The pointer goes into
// the vector and holds only while that is not resized.
Woff2Font::Eintrag* Letzter(std::vector<Woff2Font::Eintrag>& e, const char* tag) {
  for (auto it = e.rbegin(); it != e.rend(); ++it)
    if (it->tag == tag) return &*it;
  return nullptr;
}

// hmtx in the transformed form: a flags byte, the advances, and the side bearings that the
// flags do not leave out; left-out ones are the glyphs' xMin.
std::vector<std::uint8_t> HmtxZurueck(const Woff2Font::Eintrag& hmtx, std::uint32_t numGlyphs, std::uint32_t nMetriken,
                                      const std::vector<std::int16_t>& xMin) {
  const DatenFehler fehler("WOFF2: ungueltige hmtx-Transformation.");
  ByteSpan d(hmtx.daten);
  // These bounds keep numGlyphs - nMetriken from wrapping below zero and make xMin[g] valid for
  // every glyph.
  if (d.empty() || nMetriken == 0 || nMetriken > numGlyphs || xMin.size() != numGlyphs) throw fehler;
  std::uint8_t f = d[0];
  // The upper six bits must be zero, and at least one of the two groups of bearings must be left
  // out.
  if ((f & 0xFC) != 0 || (f & 0x03) == 0) throw fehler;
  bool ohneErste = f & 1, ohneRest = f & 2;
  // Three glyphs with two long metrics and flags 1 need 1 + 4 + 0 + 2 = 7 bytes. Longer data is
  // accepted and its rest ignored.
  std::int64_t noetig = 1 + 2 * std::int64_t(nMetriken) + (ohneErste ? 0 : 2 * std::int64_t(nMetriken)) +
                        (ohneRest ? 0 : 2 * std::int64_t(numGlyphs - nMetriken));
  if (static_cast<std::int64_t>(d.size()) < noetig) throw fehler;
  std::vector<std::uint8_t> aus(4 * std::size_t(nMetriken) + 2 * std::size_t(numGlyphs - nMetriken));
  std::int64_t lsb = 1 + 2 * std::int64_t(nMetriken);
  for (std::uint32_t g = 0; g < nMetriken; ++g) {
    SchreibeU16(aus, 4 * g, lesen::U16(d, 1 + 2 * std::int64_t(g)));
    // The cast keeps the bit pattern of a negative xMin: -1 is written as 0xFFFF.
    std::uint32_t seite = ohneErste ? static_cast<std::uint16_t>(xMin[g]) : lesen::U16(d, lsb + 2 * std::int64_t(g));
    SchreibeU16(aus, 4 * g + 2, seite);
  }
  // The remaining bearings lie behind the first group only if that group is stored; otherwise lsb
  // already points at them.
  if (!ohneErste) lsb += 2 * std::int64_t(nMetriken);
  for (std::uint32_t g = nMetriken; g < numGlyphs; ++g) {
    std::uint32_t seite =
        ohneRest ? static_cast<std::uint16_t>(xMin[g]) : lesen::U16(d, lsb + 2 * std::int64_t(g - nMetriken));
    SchreibeU16(aus, 4 * std::size_t(nMetriken) + 2 * std::size_t(g - nMetriken), seite);
  }
  return aus;
}

}  // namespace

bool Woff2Font::IsWoff2(ByteSpan b) {
  return b.size() >= 4 && b[0] == 'w' && b[1] == 'O' && b[2] == 'F' && b[3] == '2';
}

const char* Woff2Font::BekannterTag(std::uint32_t index) { return index < 63 ? kBekannteTags[index] : nullptr; }

void Woff2Font::WriteTag(std::uint8_t* ziel, const std::string& tag) {
  for (std::size_t k = 0; k < 4; ++k) ziel[k] = k < tag.size() ? static_cast<std::uint8_t>(tag[k]) : ' ';
}

// Seven bits per byte, highest group first; a set top bit announces another byte, so 0x81 0x00
// gives 128. On return pos is behind the last byte read.
std::uint32_t Woff2Font::ReadBase128(ByteSpan b, std::int64_t& pos) {
  std::uint32_t wert = 0;
  for (int i = 0; i < 5; ++i) {
    std::uint8_t byte = lesen::U8(b, pos++);
    if (i == 0 && byte == 0x80) throw DatenFehler("WOFF2: UIntBase128 mit fuehrender Null.");
    // Tested before the shift, which would push any of the top seven bits out of the 32-bit value.
    if (wert & 0xFE000000u) throw DatenFehler("WOFF2: UIntBase128 zu gross.");
    wert = (wert << 7) | (byte & 0x7F);
    if ((byte & 0x80) == 0) return wert;
  }
  throw DatenFehler("WOFF2: UIntBase128 laenger als 5 Byte.");
}

std::vector<std::uint8_t> Woff2Font::Unpack(ByteSpan b) {
  // A DatenFehler keeps its specific message; the other types listed here become the general one.
  try {
    return UnpackCore(b);
  } catch (const DatenFehler&) {
    throw;
  } catch (const basis::ArgumentFehler&) {
    Aufbau();
  } catch (const basis::OperationFehler&) {
    Aufbau();
  } catch (const basis::EinAusgabeFehler&) {
    Aufbau();
  } catch (const std::out_of_range&) {
    Aufbau();
  } catch (const std::overflow_error&) {
    Aufbau();
  }
}

std::vector<std::uint8_t> Woff2Font::UnpackCore(ByteSpan b) {
  // The 48 bytes are the fixed header, so the reads at offsets 4, 12 and 20 below stay inside the
  // data.
  if (b.size() < 48 || !IsWoff2(b)) throw DatenFehler("Keine WOFF-2.0-Datei (Signatur fehlt).");
  std::uint32_t flavor = lesen::U32(b, 4);
  std::uint32_t numTables = lesen::U16(b, 12);
  if (numTables == 0 || numTables > 4096)
    throw DatenFehler("WOFF2: ungueltige Tabellenzahl " + std::to_string(numTables) + ".");
  std::uint32_t komprimiert = lesen::U32(b, 20);
  std::vector<Eintrag> eintraege(numTables);
  std::int64_t pos = 48;
  for (auto& e : eintraege) {
    e.flags = lesen::U8(b, pos++);
    // One byte holds both: 0x43 is table index 3 with transform version 1. Index 63 means that the
    // tag is spelled out in the next four bytes.
    std::uint32_t index = e.flags & 0x3F, version = e.flags >> 6;
    if (index == 63) {
      e.tag.assign(4, ' ');
      for (int k = 0; k < 4; ++k) {
        std::uint8_t c = lesen::U8(b, pos++);
        e.tag[static_cast<std::size_t>(k)] = c > 0x7F ? '?' : static_cast<char>(c);
      }
    } else {
      e.tag = kBekannteTags[index];
    }
    e.origLength = ReadBase128(b, pos);
    bool glyfLoca = e.tag == "glyf" || e.tag == "loca";
    // glyf and loca count the other way round: for them version 0 is the transformed form, for
    // other tables it is the plain one.
    e.transformed = glyfLoca ? version == 0 : version != 0;
    // Only a transformed entry has a second length; reading it in the wrong case would shift all
    // entries that follow.
    e.datenLaenge = e.transformed ? ReadBase128(b, pos) : e.origLength;
  }
  if (!Innerhalb(b, pos, komprimiert)) Aufbau();
  auto roh = BrotliDecompress(b.subspan(static_cast<std::size_t>(pos), komprimiert));
  std::size_t stelle = 0;
  for (auto& e : eintraege) {
    // stelle never exceeds roh.size(), so the subtraction cannot wrap. Bytes left after the last
    // table are ignored.
    if (e.datenLaenge > roh.size() - stelle) throw DatenFehler("WOFF2: Tabellendaten abgeschnitten.");
    e.daten.assign(roh.begin() + static_cast<std::ptrdiff_t>(stelle),
                   roh.begin() + static_cast<std::ptrdiff_t>(stelle + e.datenLaenge));
    stelle += e.datenLaenge;
  }
  roh = {};
  ReconstructGlyf(eintraege);
  return Reassemble(flavor, eintraege);
}

std::vector<std::uint8_t> Woff2Font::BrotliDecompress(ByteSpan b) {
  std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> zustand(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
  if (!zustand) throw basis::OperationFehler("Der Brotli-Dekodierer liess sich nicht anlegen.");
  std::vector<std::uint8_t> aus;
  const std::uint8_t* ein = b.data();
  std::size_t einRest = b.size();
  constexpr std::size_t kStueck = 65536;
  for (;;) {
    std::size_t alt = aus.size();
    aus.resize(alt + kStueck);
    // Fetched anew in each round, because the resize may have moved the buffer.
    std::uint8_t* ziel = aus.data() + alt;
    std::size_t zielRest = kStueck;
    auto ergebnis = BrotliDecoderDecompressStream(zustand.get(), &einRest, &ein, &zielRest, &ziel, nullptr);
    // Cuts off what the decoder did not fill: with 100 bytes written, zielRest is 65436 and the
    // vector grows by 100.
    aus.resize(alt + (kStueck - zielRest));
    // Checked after every piece, so a small stream that expands enormously stops soon after the
    // limit.
    if (aus.size() > WoffFont::kHoechstGroesse) throw DatenFehler("WOFF2: dekomprimierte Daten zu gross.");
    if (ergebnis == BROTLI_DECODER_RESULT_SUCCESS) return aus;
    // The whole input was handed over at the start, so a request for more of it means a truncated
    // stream.
    if (ergebnis != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT)
      throw basis::EinAusgabeFehler("Der Brotli-Datenstrom ist fehlerhaft.");
  }
}

void Woff2Font::ReconstructGlyf(std::vector<Eintrag>& entries) {
  Eintrag* glyf = Letzter(entries, "glyf");
  Eintrag* loca = Letzter(entries, "loca");
  Eintrag* hmtx = Letzter(entries, "hmtx");
  bool hmtxTransformiert = hmtx && hmtx->transformed && (hmtx->flags >> 6) == 1;
  if (!glyf || !glyf->transformed) {
    // hmtx may only be transformed together with glyf: without it there is no xMin to fill in.
    if (hmtxTransformiert) throw DatenFehler("WOFF2: ungueltige hmtx-Transformation.");
    return;
  }
  auto neu = Woff2GlyfTransform::Rebuild(glyf->daten);
  glyf->daten = std::move(neu.glyf);
  // The rebuilt offsets replace loca even if the file stored bytes for it, since only they fit the
  // new glyf.
  if (loca) loca->daten = std::move(neu.loca);
  // Offset 50 is indexToLocFormat. It must follow the rebuilt loca, whose format can differ from
  // the one head arrived with.
  for (auto& e : entries)
    if (e.tag == "head" && e.daten.size() >= 52) SchreibeU16(e.daten, 50, static_cast<std::uint32_t>(neu.indexFormat));
  if (hmtxTransformiert) {
    Eintrag* maxp = Letzter(entries, "maxp");
    Eintrag* hhea = Letzter(entries, "hhea");
    if (!maxp || !hhea || maxp->daten.size() < 6 || hhea->daten.size() < 36)
      throw DatenFehler("WOFF2: ungueltige hmtx-Transformation.");
    hmtx->daten = HmtxZurueck(*hmtx, lesen::U16(maxp->daten, 4), lesen::U16(hhea->daten, 34), neu.xMin);
  }
}

std::vector<std::uint8_t> Woff2Font::Reassemble(std::uint32_t flavor, const std::vector<Eintrag>& entries) {
  // 12 bytes of header, 16 per directory record, and each table rounded up to four bytes (5
  // becomes 8), summed in 64 bits so that the limit check sees the true size.
  std::uint64_t groesse = 12 + 16 * std::uint64_t(entries.size());
  for (const auto& e : entries) groesse += (std::uint64_t(e.daten.size()) + 3) & ~std::uint64_t{3};
  if (groesse > WoffFont::kHoechstGroesse) throw DatenFehler("WOFF2: entpackte sfnt-Datei zu gross.");
  std::vector<std::uint8_t> aus(static_cast<std::size_t>(groesse), 0);
  auto such = SearchParams(static_cast<std::uint32_t>(entries.size()));
  SchreibeU32(aus, 0, flavor);
  SchreibeU16(aus, 4, static_cast<std::uint32_t>(entries.size()));
  SchreibeU16(aus, 6, such.searchRange);
  SchreibeU16(aus, 8, such.entrySelector);
  SchreibeU16(aus, 10, such.rangeShift);
  std::size_t pos = 12 + 16 * entries.size();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    std::copy(e.daten.begin(), e.daten.end(), aus.begin() + static_cast<std::ptrdiff_t>(pos));
    std::size_t r = 12 + 16 * i;
    WriteTag(aus.data() + r, e.tag);
    // head's checksum is taken with checkSumAdjustment as zero, as for every sfnt font.
    std::uint32_t summe = Checksum(e.daten);
    // The checksum is a sum of 32-bit words modulo 2^32, so subtracting the word at offset 8
    // equals having summed it as zero.
    if (e.tag == "head" && e.daten.size() >= 12) summe -= lesen::U32(e.daten, 8);
    SchreibeU32(aus, r + 4, summe);
    SchreibeU32(aus, r + 8, static_cast<std::uint32_t>(pos));
    SchreibeU32(aus, r + 12, static_cast<std::uint32_t>(e.daten.size()));
    // Same rounding as in the size above; the skipped bytes are the zeros the buffer was filled
    // with.
    pos += (e.daten.size() + 3) & ~std::size_t{3};
  }
  return aus;
}

}  // namespace varnek::fonts
