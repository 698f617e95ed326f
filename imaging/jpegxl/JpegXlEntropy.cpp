/*
 * Parses the entropy-coding headers of a JPEG XL stream and then decodes integers from it one at a
 * time. ReadHistograms reads, in stream order, the LZ77 settings, the map from contexts to
 * clusters, an integer configuration per cluster, and per cluster a prefix code or a histogram
 * that becomes an alias table. JpegXlAnsReader shares the result read-only and turns a symbol into
 * a token, a token into a value and, with LZ77, a pair of tokens into a run copied from a window.
 * The context map is itself coded this way, so ReadHistograms and LiesKontextabbildung call each
 * other.
 */
#include "imaging/jpegxl/JpegXlEntropy.h"

#include <algorithm>
#include <array>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

#include "imaging/jpegxl/JpegXlTabellen.inc"

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// Gives the smallest k with 2^k >= x, that is the bits needed to tell x values apart: 9 gives 4,
// and 1 gives 0.
std::uint32_t Log2Auf(std::uint32_t x) {
  std::uint32_t k = 0;
  while ((1u << k) < x) ++k;
  return k;
}

// The value 0 costs one bit and 1 costs four. Otherwise n picks a power of two and n more bits
// fill it up, so n = 3 covers 8 to 15 and the largest result is 128 + 127 = 255.
std::uint32_t LiesVarLenUint8(JpegXlBitReader& r) {
  if (!r.ReadLenient(1)) return 0;
  const std::uint32_t n = r.ReadLenient(3);
  return n == 0 ? 1 : (1u << n) + r.ReadLenient(static_cast<std::int32_t>(n));
}

// Same scheme with a four-bit n, so the largest result is 32768 + 32767 = 65535; a caller with a
// lower limit has to check it.
std::uint32_t LiesVarLenUint16(JpegXlBitReader& r) {
  if (!r.ReadLenient(1)) return 0;
  const std::uint32_t n = r.ReadLenient(4);
  return n == 0 ? 1 : (1u << n) + r.ReadLenient(static_cast<std::int32_t>(n));
}

std::uint32_t LiesU32(JpegXlBitReader& r, JpegXlU32Distribution d0, JpegXlU32Distribution d1, JpegXlU32Distribution d2,
                      JpegXlU32Distribution d3) {
  const JpegXlU32Distribution d[4] = {d0, d1, d2, d3};
  const auto& wahl = d[r.ReadLenient(2)];
  return wahl.Konstant ? wahl.Wert : wahl.Wert + r.ReadLenient(static_cast<std::int32_t>(wahl.Bits));
}

// The field widths follow from values already read, so their order is fixed. With log = 8 the
// split exponent takes Log2Auf(9) = 4 bits, can therefore arrive as 9 to 15 and has to be checked.
// If it equals log, every token below 2^log is already the value and no further fields follow. The
// later checks keep SplitExponent - MsbInToken - LsbInToken from going negative in LoeseHybridAuf.
JpegXlHybridUintConfig LiesUintKonfiguration(JpegXlBitReader& r, std::uint32_t log) {
  JpegXlHybridUintConfig c;
  c.SplitExponent = r.ReadLenient(static_cast<std::int32_t>(Log2Auf(log + 1)));
  c.MsbInToken = c.LsbInToken = 0;
  if (c.SplitExponent > log) Kaputt("unbrauchbare Hybrid-Kodierung.");
  if (c.SplitExponent != log) {
    c.MsbInToken = r.ReadLenient(static_cast<std::int32_t>(Log2Auf(c.SplitExponent + 1)));
    if (c.MsbInToken > c.SplitExponent) Kaputt("unbrauchbare Hybrid-Kodierung.");
    c.LsbInToken = r.ReadLenient(static_cast<std::int32_t>(Log2Auf(c.SplitExponent - c.MsbInToken + 1)));
    if (c.MsbInToken + c.LsbInToken > c.SplitExponent) Kaputt("unbrauchbare Hybrid-Kodierung.");
  }
  return c;
}

// Returns counts that sum to 4096, as BaueAliasTabelle demands, from one of three forms: one or
// two named symbols, an even spread, or a logarithm per symbol with extra bits.
std::vector<std::int32_t> LiesHistogramm(JpegXlBitReader& r) {
  std::vector<std::int32_t> zahlen;
  if (r.ReadLenient(1)) {
    const std::uint32_t n = r.ReadLenient(1) + 1;
    std::uint32_t s[2] = {LiesVarLenUint8(r), 0};
    if (n == 2) s[1] = LiesVarLenUint8(r);
    zahlen.assign(std::max(s[0], s[1]) + 1, 0);
    if (n == 1) {
      zahlen[s[0]] = 4096;
    } else {
      if (s[0] == s[1]) Kaputt("das Histogramm nennt ein Symbol doppelt.");
      zahlen[s[0]] = static_cast<std::int32_t>(r.ReadLenient(12));
      // The second count is the rest, so the pair sums to 4096 whatever the twelve bits say; a
      // first count of 0 leaves a single used symbol.
      zahlen[s[1]] = 4096 - zahlen[s[0]];
    }
    return zahlen;
  }
  if (r.ReadLenient(1)) {
    const std::uint32_t n = LiesVarLenUint8(r) + 1;
    if (n > 4096) Kaputt("eine Gleichverteilung ist zu gross.");
    zahlen.resize(n);
    // The first 4096 % n symbols share the remainder: n = 3 gives 1366, 1365, 1365.
    for (std::uint32_t i = 0; i < n; ++i) zahlen[i] = static_cast<std::int32_t>(4096 / n + (i < 4096 % n ? 1 : 0));
    return zahlen;
  }
  std::uint32_t k = 0;
  while (k < 3 && r.ReadLenient(1)) ++k;
  // k counts up to three leading one bits and then tells how many bits follow. k = 3 spans 7 to
  // 14, so 14 is the one value refused below.
  const std::uint32_t shift = ((1u << k) | r.ReadLenient(static_cast<std::int32_t>(k))) - 1;
  if (shift > 13) Kaputt("unbrauchbarer Verschiebungswert im Histogramm.");
  const std::uint32_t laenge = LiesVarLenUint8(r) + 3;
  zahlen.assign(laenge, 0);
  std::vector<std::int32_t> logs(laenge, 0), gleich(laenge, 0);
  std::int32_t groesster = -1, wegPos = -1;
  for (std::uint32_t i = 0; i < laenge; ++i) {
    const auto& eintrag = LogZahlCode[r.PeekBits(7)];
    r.ReadLenient(eintrag[0]);
    logs[i] = eintrag[1];
    // Code 13 is no logarithm but a repeat marker. The run covers wdh + 4 entries including the
    // marker's own: the jump here and the loop's ++i pass over them, and gleich holds one more
    // than the run, so that 0 can mean no run.
    if (logs[i] == 13) {
      const std::uint32_t wdh = LiesVarLenUint8(r);
      gleich[i] = static_cast<std::int32_t>(wdh + 5);
      i += wdh + 3;
      continue;
    }
    // The symbol with the greatest logarithm gets no count from the stream; its count is what the
    // others leave of 4096. The strict comparison settles ties on the earliest one.
    if (logs[i] > groesster) {
      groesster = logs[i];
      wegPos = static_cast<std::int32_t>(i);
    }
  }
  // A run directly behind the omitted symbol would have to copy a count that is only known after
  // the loop below.
  if (wegPos < 0 || (static_cast<std::uint32_t>(wegPos) + 1 < laenge && logs[wegPos + 1] == 13))
    Kaputt("unbrauchbares Histogramm.");
  std::int32_t summe = 0, noch = 0, vorher = 0;
  for (std::uint32_t i = 0; i < laenge; ++i) {
    if (gleich[i]) {
      noch = gleich[i] - 1;
      // A run at position 0 has nothing to copy and yields zeros.
      vorher = i > 0 ? zahlen[i - 1] : 0;
    }
    if (noch > 0) {
      zahlen[i] = vorher;
      --noch;
    } else {
      const std::int32_t code = logs[i];
      if (static_cast<std::int32_t>(i) == wegPos || code == 0) continue;
      if (code == 1) {
        zahlen[i] = 1;
      } else {
        const std::int32_t l = code - 1;
        // Of the l bits under the leading one only p are stored, fewer for small counts, and the
        // rest stay zero. With shift = 7 and code = 9, l is 8 and p is 7 - 2 = 5, so stored bits
        // of 10 give 256 + (10 << 3) = 336.
        const std::int32_t p = std::min(std::max(0, static_cast<std::int32_t>(shift) - ((12 - l) >> 1)), l);
        zahlen[i] = (1 << l) + static_cast<std::int32_t>(r.ReadLenient(p) << (l - p));
      }
    }
    summe += zahlen[i];
    if (summe > 1 << 20) Kaputt("das Histogramm summiert sich ueber die Tabellengroesse.");
  }
  zahlen[static_cast<std::size_t>(wegPos)] = 4096 - summe;
  if (zahlen[static_cast<std::size_t>(wegPos)] <= 0) Kaputt("das Histogramm summiert sich ueber die Tabellengroesse.");
  return zahlen;
}

// Splits the 4096 values of the low state bits into 2^log slots of equal width, so that LiesSymbol
// finds a symbol with one lookup. A slot serves at most two symbols: its own below Cutoff and
// RightSymbol from there on. The target a needs room for 2^log entries. An empty list stands for
// symbol 0 with the full 4096.
void BaueAliasTabelle(std::vector<std::int32_t> zahlen, std::uint32_t log, JpegXlAliasEntry* a) {
  const std::uint32_t groesse = 1u << log, eimer = 4096u >> log;
  if (zahlen.empty()) zahlen.push_back(4096);
  if (zahlen.size() > groesse) Kaputt("das Histogramm passt nicht in die Alias-Tabelle.");
  std::int64_t summe = 0;
  for (auto z : zahlen) summe += z;
  if (summe != 4096) Kaputt("das Histogramm summiert sich nicht auf die Tabellengroesse.");
  for (std::size_t s = 0; s < zahlen.size(); ++s) {
    if (zahlen[s] == 4096) {
      // With one symbol, Cutoff 0 sends every position to the right-hand side, the frequency is 0
      // ^ 4096 and the offset is the whole 12-bit value. LiesSymbol then puts the state back
      // together unchanged, so a state of at least 65536 needs no new bits.
      for (std::uint32_t i = 0; i < groesse; ++i)
        a[i] = {0, static_cast<std::uint16_t>(s), 0, static_cast<std::uint16_t>(eimer * i), 4096};
      return;
    }
  }
  std::vector<std::uint32_t> unter, ueber;
  std::vector<std::int32_t> grenze(groesse, 0);
  for (std::uint32_t i = 0; i < groesse; ++i) {
    a[i] = {0, 0, 0, 0, 0};
    grenze[i] = i < zahlen.size() ? zahlen[i] : 0;
    if (grenze[i] > static_cast<std::int32_t>(eimer))
      ueber.push_back(i);
    else if (grenze[i] < static_cast<std::int32_t>(eimer))
      unter.push_back(i);
  }
  // Pairs an overfull slot with an underfull one and lets the overfull symbol fill the gap. With
  // log = 5 and counts 4000 and 96 the slots are 128 wide: slots 31 down to 2 each take 128 from
  // symbol 0, which leaves it 160, and slot 1 takes 32 more. Slot 0 then holds exactly 128 and the
  // loop ends.
  while (!ueber.empty()) {
    if (unter.empty()) Kaputt("die Alias-Tabelle geht nicht auf.");
    const std::uint32_t o = ueber.back(), u = unter.back();
    ueber.pop_back();
    unter.pop_back();
    // grenze[u] is final once u is popped, while o goes back on a list unless it is now exactly
    // full. The new grenze[o] is also the first offset within symbol o that slot u covers.
    grenze[o] -= static_cast<std::int32_t>(eimer) - grenze[u];
    a[u].RightSymbol = static_cast<std::uint16_t>(o);
    a[u].RightOffset = static_cast<std::uint16_t>(grenze[o]);
    if (grenze[o] < static_cast<std::int32_t>(eimer))
      unter.push_back(o);
    else if (grenze[o] > static_cast<std::int32_t>(eimer))
      ueber.push_back(o);
  }
  for (std::uint32_t i = 0; i < groesse; ++i) {
    if (grenze[i] == static_cast<std::int32_t>(eimer)) {
      a[i].RightSymbol = static_cast<std::uint16_t>(i);
      a[i].RightOffset = 0;
      a[i].Cutoff = 0;
    } else {
      // Takes the cutoff off now, so that LiesSymbol can add the raw position: slot 1 of the
      // example stores 128 - 96 = 32, and position 96 becomes offset 128 of symbol 0.
      a[i].RightOffset = static_cast<std::uint16_t>(a[i].RightOffset - grenze[i]);
      a[i].Cutoff = static_cast<std::uint16_t>(grenze[i]);
    }
    const std::uint32_t f0 = i < zahlen.size() ? static_cast<std::uint32_t>(zahlen[i]) : 0;
    const std::uint32_t r = a[i].RightSymbol;
    const std::uint32_t f1 = r < zahlen.size() ? static_cast<std::uint32_t>(zahlen[r]) : 0;
    a[i].Freq0 = static_cast<std::uint16_t>(f0);
    a[i].FreqXor = static_cast<std::uint16_t>(f0 ^ f1);
  }
}

// Returns one cluster number per context, n in all, read either as plain numbers of fixed width or
// through an entropy code of their own.
std::vector<std::uint8_t> LiesKontextabbildung(JpegXlBitReader& r, std::uint32_t n) {
  std::vector<std::uint8_t> karte(n, 0);
  if (r.ReadLenient(1)) {
    const std::int32_t breite = static_cast<std::int32_t>(r.ReadLenient(2));
    for (auto& k : karte) k = static_cast<std::uint8_t>(r.ReadLenient(breite));
  } else {
    const bool mtf = r.ReadLenient(1) != 0;
    // The nested code has one context, or two if it uses LZ77, and two contexts need a map again.
    // Barring LZ77 for n < 3 ends the recursion there.
    auto code = JpegXlEntropy::ReadHistograms(r, 1, n < 3);
    JpegXlAnsReader leser(code, r, 0);
    for (auto& k : karte) {
      const std::uint32_t v = leser.ReadHybridUintClustered(0, r);
      if (v > 255) Kaputt("eine Kontextabbildung nennt eine unzulaessige Verteilung.");
      k = static_cast<std::uint8_t>(v);
    }
    // With prefix codes the state still has its initial value, so the check passes.
    if (!leser.EndStateOk()) Kaputt("der Endzustand der Kontextabbildung stimmt nicht.");
    if (mtf) {
      // Undoes move-to-front: each number is an index into a list, and the entry it hits moves to
      // the front. The numbers 1, 1, 0 become 1, 0, 0.
      std::array<std::uint8_t, 256> liste;
      for (int i = 0; i < 256; ++i) liste[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
      for (auto& k : karte) {
        const std::uint8_t wert = liste[k];
        std::copy_backward(liste.begin(), liste.begin() + k, liste.begin() + k + 1);
        liste[0] = wert;
        k = wert;
      }
    }
  }
  // ReadHistograms takes the highest number plus one as the count of distributions, so a gap in
  // the numbering would mean a distribution that no context uses.
  std::uint32_t cluster = 0;
  for (auto k : karte) cluster = std::max<std::uint32_t>(cluster, k + 1u);
  std::vector<bool> benutzt(cluster, false);
  for (auto k : karte) benutzt[k] = true;
  for (bool b : benutzt)
    if (!b) Kaputt("die Kontextabbildung laesst eine Verteilung ungenutzt.");
  return karte;
}

// --- prefix codes

struct CodeLaengenLeser {
  // The fixed code of the code-length code lengths, by the next four bits.
  static std::uint32_t Lies(JpegXlBitReader& r) {
    static constexpr std::uint8_t laenge[16] = {2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 3, 2, 2, 2, 4};
    static constexpr std::uint8_t wert[16] = {0, 4, 3, 2, 0, 4, 3, 1, 0, 4, 3, 2, 0, 4, 3, 5};
    // Looks at four bits, the longest code, but takes only as many as the code found has; the bits
    // behind it belong to the next symbol.
    const std::uint32_t b = r.PeekBits(4);
    r.ReadLenient(laenge[b]);
    return wert[b];
  }
};

}  // namespace

// Canonical code from lengths; bits are reversed because codes are read first bit lowest.
static std::vector<JpegXlHuffmanCode> BaueTabelle(const std::vector<std::uint8_t>& laengen, const char* fehler) {
  // Expects lengths of at most 15. Length 0 means that a symbol has no code, hence the reset of
  // anzahl[0]; those symbols would otherwise shift the first code. Lengths 1, 2, 2 give the codes
  // 0, 10, 11, stored reversed as 0, 1, 3.
  std::uint32_t anzahl[16] = {};
  for (auto l : laengen) ++anzahl[l];
  anzahl[0] = 0;
  std::uint32_t naechster[17] = {};
  std::uint32_t code = 0;
  for (int l = 1; l <= 15; ++l) {
    code = (code + anzahl[l - 1]) << 1;
    naechster[l] = code;
  }
  std::vector<std::uint32_t> codes(laengen.size(), 0);
  for (std::size_t s = 0; s < laengen.size(); ++s) {
    const auto l = laengen[s];
    if (!l) continue;
    std::uint32_t c = naechster[l]++, rev = 0;
    for (int i = 0; i < l; ++i) rev |= ((c >> i) & 1u) << (l - 1 - i);
    codes[s] = rev;
  }
  // Bits 0 with Value 0xFFFF marks an entry that no code has claimed; symbols stay below 32768, so
  // none looks like it. One left over at the end means an incomplete code.
  std::vector<JpegXlHuffmanCode> tabelle(256, JpegXlHuffmanCode{0, 0xFFFF});
  std::uint8_t tiefe[256] = {};
  // A second-level table must be wide enough for the longest code that shares its first eight
  // bits.
  for (std::size_t s = 0; s < laengen.size(); ++s)
    if (laengen[s] > 8) tiefe[codes[s] & 255] = std::max<std::uint8_t>(tiefe[codes[s] & 255], laengen[s] - 8);
  for (std::uint32_t w = 0; w < 256; ++w) {
    if (!tiefe[w]) continue;
    // Bits above 8 tell a link from a symbol, and Value is the distance from the link to its
    // table. The link is written before the resize because the old size is where the new table
    // starts.
    tabelle[w] = {static_cast<std::uint8_t>(8 + tiefe[w]), static_cast<std::uint16_t>(tabelle.size() - w)};
    tabelle.resize(tabelle.size() + (1u << tiefe[w]), JpegXlHuffmanCode{0, 0xFFFF});
  }
  for (std::size_t s = 0; s < laengen.size(); ++s) {
    const std::uint32_t l = laengen[s];
    if (!l) continue;
    if (l <= 8) {
      // Copies the entry for each value of the bits behind the code: a three-bit code fills 32 of
      // the 256 entries.
      for (std::uint32_t w = codes[s]; w < 256; w += 1u << l)
        tabelle[w] = {static_cast<std::uint8_t>(l), static_cast<std::uint16_t>(s)};
    } else {
      const std::uint32_t wurzel = codes[s] & 255;
      // The width comes back out of the link. In a table of width 3 a ten-bit code has two bits
      // left and fills two of the eight entries, which hold only that remaining length.
      const std::uint32_t breite = tabelle[wurzel].Bits - 8u;
      const std::uint32_t basis = wurzel + tabelle[wurzel].Value;
      for (std::uint32_t w = codes[s] >> 8; w < (1u << breite); w += 1u << (l - 8))
        tabelle[basis + w] = {static_cast<std::uint8_t>(l - 8), static_cast<std::uint16_t>(s)};
    }
  }
  for (const auto& e : tabelle)
    if (e.Value == 0xFFFF && e.Bits == 0) Kaputt(fehler);
  return tabelle;
}

// Reads the code for the symbols 0 to n - 1. Where just one symbol is possible, the table is
// filled with zero-length entries, so ReadSymbol yields it without moving on in the stream.
JpegXlPrefixCode JpegXlPrefixCode::Read(JpegXlBitReader& r, std::uint32_t n) {
  JpegXlPrefixCode code;
  if (n < 2) {
    code.table_.assign(256, JpegXlHuffmanCode{0, 0});
    return code;
  }
  if (n > 32768) Kaputt("ein Alphabet der Groesse " + std::to_string(n) + " ist unzulaessig.");
  const std::uint32_t hskip = r.ReadLenient(2);
  std::vector<std::uint8_t> laengen(n, 0);
  if (hskip == 1) {
    const std::uint32_t anzahl = r.ReadLenient(2) + 1;
    const std::int32_t bits = static_cast<std::int32_t>(Log2Auf(n));
    std::uint32_t sym[4];
    for (std::uint32_t i = 0; i < anzahl; ++i) {
      sym[i] = r.ReadLenient(bits);
      // Log2Auf(n) bits can name numbers from n upwards unless n is a power of two.
      if (sym[i] >= n) Kaputt("ein Symbol des einfachen Codes liegt ausserhalb des Alphabets.");
      for (std::uint32_t j = 0; j < i; ++j)
        if (sym[j] == sym[i]) Kaputt("der einfache Code nennt ein Symbol doppelt.");
    }
    if (anzahl == 1) {
      code.table_.assign(256, JpegXlHuffmanCode{0, static_cast<std::uint16_t>(sym[0])});
      return code;
    }
    static constexpr std::uint8_t l2[2] = {1, 1}, l3[3] = {1, 2, 2}, l4a[4] = {2, 2, 2, 2}, l4b[4] = {1, 2, 3, 3};
    // The lengths go by position in the stream: of three symbols the first gets one bit and the
    // others two. With four, one more bit picks between the two shapes.
    const std::uint8_t* l = anzahl == 2 ? l2 : anzahl == 3 ? l3 : (r.ReadLenient(1) ? l4b : l4a);
    for (std::uint32_t i = 0; i < anzahl; ++i) laengen[sym[i]] = l[i];
    code.table_ = BaueTabelle(laengen, "der Praefix-Code laesst sich nicht aufbauen.");
    return code;
  }
  static constexpr std::uint8_t ordnung[18] = {1, 2, 3, 4, 0, 5, 17, 6, 16, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  std::vector<std::uint8_t> cll(18, 0);
  // raum is the code space in 32nds: a length v uses 32 >> v, so 1, 2, 2 use 16 + 8 + 8 and end
  // the list early, leaving the unread lengths at 0. Here hskip is the number of lengths left out
  // at the start.
  std::int32_t raum = 32, zahl = 0;
  for (std::uint32_t i = hskip; i < 18; ++i) {
    const std::uint32_t v = CodeLaengenLeser::Lies(r);
    cll[ordnung[i]] = static_cast<std::uint8_t>(v);
    if (v) {
      raum -= 32 >> v;
      ++zahl;
      if (raum <= 0) break;
    }
  }
  if (!(zahl == 1 || raum == 0)) Kaputt("die Code-Laengen-Laengen ergeben keinen gueltigen Code.");
  JpegXlPrefixCode cllCode;
  if (zahl == 1) {
    std::uint16_t einzig = 0;
    for (std::uint16_t i = 0; i < 18; ++i)
      if (cll[i]) einzig = i;
    cllCode.table_.assign(256, JpegXlHuffmanCode{0, einzig});
  } else {
    cllCode.table_ = BaueTabelle(cll, "die Tabelle der Code-Laengen laesst sich nicht aufbauen.");
  }
  // A repeat before the first nonzero length repeats 8. platz is the code space: a length cl uses
  // 32768 >> cl, and the loop ends when it is used up, even if symbols remain, which then have no
  // code.
  std::uint32_t symbol = 0, vorige = 8, wdh = 0, wdhLaenge = 0;
  std::int32_t platz = 32768;
  while (symbol < n && platz > 0) {
    const std::uint32_t cl = cllCode.ReadSymbol(r);
    if (cl < 16) {
      wdh = 0;
      laengen[symbol++] = static_cast<std::uint8_t>(cl);
      if (cl) {
        vorige = cl;
        platz -= 32768 >> cl;
      }
      continue;
    }
    const std::int32_t extra = cl == 16 ? 2 : 3;
    const std::uint32_t neu = cl == 16 ? vorige : 0;
    if (wdhLaenge != neu) {
      wdh = 0;
      wdhLaenge = neu;
    }
    const std::uint32_t alt = wdh;
    // Repeat codes in direct succession build one larger count, and only the growth is written.
    // With code 16, extra bits of 1 give 0 + 1 + 3 = 4 lengths; a second code with extra bits of 2
    // gives (2 << 2) + 2 + 3 = 13, so nine more follow.
    if (wdh > 0) wdh = (wdh - 2) << extra;
    wdh += r.ReadLenient(extra) + 3;
    const std::uint32_t delta = wdh - alt;
    // Besides guarding the writes into laengen, the limit on wdh keeps the next shift within 32
    // bits.
    if (wdh > n || symbol + delta > n) Kaputt("eine Wiederholung ueberschreitet das Alphabet.");
    for (std::uint32_t i = 0; i < delta; ++i) laengen[symbol++] = static_cast<std::uint8_t>(wdhLaenge);
    if (wdhLaenge) platz -= static_cast<std::int32_t>(delta << (15 - wdhLaenge));
  }
  if (platz != 0) Kaputt("die Code-Laengen ergeben keinen vollstaendigen Code.");
  std::uint32_t nichtNull = 0;
  for (auto l : laengen) nichtNull += l != 0;
  if (nichtNull == 1) {
    for (std::size_t s = 0; s < n; ++s)
      if (laengen[s]) code.table_.assign(256, JpegXlHuffmanCode{0, static_cast<std::uint16_t>(s)});
    return code;
  }
  code.table_ = BaueTabelle(laengen, "der Praefix-Code laesst sich nicht aufbauen.");
  return code;
}

std::uint32_t JpegXlPrefixCode::ReadSymbol(JpegXlBitReader& r) const {
  const std::uint32_t wurzel = r.PeekBits(8);
  const auto& e = table_[wurzel];
  if (e.Bits <= 8) {
    r.ReadLenient(e.Bits);
    return e.Value;
  }
  // The first eight bits must be taken before the second peek, as that one has to see the bits
  // behind them.
  r.ReadLenient(8);
  const std::uint32_t index = wurzel + e.Value + r.PeekBits(e.Bits - 8);
  const auto& f = table_[index];
  r.ReadLenient(f.Bits);
  return f.Value;
}

std::vector<std::uint8_t> JpegXlEntropy::ReadContextMap(JpegXlBitReader& reader, std::uint32_t contexts) {
  return LiesKontextabbildung(reader, contexts);
}

std::shared_ptr<const JpegXlAnsCode> JpegXlEntropy::ReadHistograms(JpegXlBitReader& r, std::uint32_t kontexte,
                                                                   bool lz77Verboten) {
  auto code = std::make_shared<JpegXlAnsCode>();
  auto& c = *code;
  c.Lz77.Enabled = r.ReadLenient(1) != 0;
  if (c.Lz77.Enabled) {
    if (lz77Verboten) Kaputt("LZ77 ist an dieser Stelle unzulaessig.");
    c.Lz77.MinSymbol = LiesU32(r, JxlK(224), JxlK(512), JxlK(4096), JxlB(15, 8));
    c.Lz77.MinLength = LiesU32(r, JxlK(3), JxlK(4), JxlB(2, 5), JxlB(8, 9));
    c.Lz77.LengthConfig = LiesUintKonfiguration(r, 8);
    // LZ77 distances use a context of their own behind the caller's: five contexts give a map of
    // six entries, and the last one names the distance cluster.
    ++kontexte;
  }
  if (kontexte < 1 || kontexte > 1048576) Kaputt(std::to_string(kontexte) + " Kontexte sind unbrauchbar.");
  c.ContextMap = kontexte == 1 ? std::vector<std::uint8_t>(1, 0) : LiesKontextabbildung(r, kontexte);
  c.Lz77.DistanceCluster = c.ContextMap.back();
  std::uint32_t cluster = 0;
  for (auto k : c.ContextMap) cluster = std::max<std::uint32_t>(cluster, k + 1u);
  c.UsesPrefixCodes = r.ReadLenient(1) != 0;
  // An rANS alphabet has 32 to 256 symbols, which makes the alias slots 128 down to 16 values
  // wide.
  c.LogAlphabetSize = c.UsesPrefixCodes ? 15 : 5 + r.ReadLenient(2);
  for (std::uint32_t i = 0; i < cluster; ++i) c.Configs.push_back(LiesUintKonfiguration(r, c.LogAlphabetSize));
  c.SingleSymbol.assign(cluster, -1);
  if (c.UsesPrefixCodes) {
    std::vector<std::uint32_t> groessen(cluster);
    for (auto& g : groessen) {
      // The stream holds the sizes of all alphabets before the first code, so the two loops cannot
      // be merged.
      g = LiesVarLenUint16(r) + 1;
      if (g > 32768) Kaputt("ein Alphabet der Groesse " + std::to_string(g) + " ist zu gross.");
    }
    for (auto g : groessen) c.PrefixCodes.push_back(JpegXlPrefixCode::Read(r, g));
  } else {
    const std::uint32_t groesse = 1u << c.LogAlphabetSize;
    if (groesse > 256) Kaputt("das rANS-Alphabet ist zu gross.");
    c.AliasTables.resize(static_cast<std::size_t>(cluster) * groesse);
    for (std::uint32_t i = 0; i < cluster; ++i) {
      auto zahlen = LiesHistogramm(r);
      // Checked before the trailing zeros go, so a list that is too long is refused even if its
      // end is empty.
      if (zahlen.size() > groesse) Kaputt("das Histogramm ist laenger als das Alphabet.");
      while (!zahlen.empty() && zahlen.back() == 0) zahlen.pop_back();
      std::int32_t einzig = 0, nichtNull = 0;
      for (std::size_t s = 0; s < zahlen.size(); ++s)
        if (zahlen[s]) {
          ++nichtNull;
          einzig = static_cast<std::int32_t>(s);
        }
      if (nichtNull <= 1) c.SingleSymbol[i] = einzig;
      BaueAliasTabelle(std::move(zahlen), c.LogAlphabetSize, &c.AliasTables[static_cast<std::size_t>(i) * groesse]);
    }
  }
  return code;
}

// The histograms must have been read to their end before this runs, because with rANS the next 32
// bits are taken here as the state.
JpegXlAnsReader::JpegXlAnsReader(std::shared_ptr<const JpegXlAnsCode> code, JpegXlBitReader& r,
                                 std::uint32_t multiplikator)
    : code_(std::move(code)), multiplier_(multiplikator) {
  if (!code_->UsesPrefixCodes) state_ = r.ReadLenient(32);
  shift_ = 12 - code_->LogAlphabetSize;
  if (code_->Lz77.Enabled) window_.assign(1u << 20, 0);
}

std::uint32_t JpegXlAnsReader::LiesSymbol(std::uint32_t cluster, JpegXlBitReader& r) {
  if (code_->UsesPrefixCodes) return code_->PrefixCodes[cluster].ReadSymbol(r);
  // The low twelve bits pick slot and position. With the counts 4000 and 96 from the example in
  // BaueAliasTabelle and a shift of 7, the value 230 is slot 1, position 102; that is past Cutoff
  // 96 and gives symbol 0 with offset 102 + 32 = 134.
  const std::uint32_t wert = state_ & 4095;
  const std::uint32_t i = wert >> shift_, pos = wert & ((1u << shift_) - 1);
  const auto& e = code_->AliasTables[(static_cast<std::size_t>(cluster) << code_->LogAlphabetSize) + i];
  std::uint32_t symbol, freq, versatz;
  if (pos < e.Cutoff) {
    symbol = i;
    freq = e.Freq0;
    versatz = pos;
  } else {
    symbol = e.RightSymbol;
    freq = e.Freq0 ^ e.FreqXor;
    versatz = pos + e.RightOffset;
  }
  state_ = (state_ >> 12) * freq + versatz;
  // The refill leaves enough of the state above the low twelve bits for the next symbol.
  if (state_ < 65536) state_ = (state_ << 16) | r.ReadLenient(16);
  return symbol;
}

// Tokens below the split are the value itself. Above it, a token holds the highest and lowest bits
// of the value and implies how many raw bits lie between. With exponent 4, two high and no low
// bits, token 17 has n = 2 and top bits 5, so it covers 20 to 23; token 20 has n = 3 and covers 32
// to 39.
std::uint32_t JpegXlAnsReader::LoeseHybridAuf(const JpegXlHybridUintConfig& c, std::uint32_t token,
                                              JpegXlBitReader& r) {
  if (token < c.SplitToken()) return token;
  const std::uint32_t ml = c.MsbInToken + c.LsbInToken;
  const std::uint32_t n = (c.SplitExponent - ml + ((token - c.SplitToken()) >> ml)) & 31;
  const std::uint32_t unten = token & ((1u << c.LsbInToken) - 1);
  const std::uint32_t oben = ((token >> c.LsbInToken) & ((1u << c.MsbInToken) - 1)) | (1u << c.MsbInToken);
  const std::uint32_t extra = r.ReadLenient(static_cast<std::int32_t>(n));
  return ((((oben << n) | extra) << c.LsbInToken) | unten);
}

// Returns one value per call. The call that meets a length token starts a repeat, and the
// following calls serve the rest of it whatever cluster they name, so values must be asked for in
// stream order.
std::uint32_t JpegXlAnsReader::ReadHybridUintClustered(std::uint32_t cluster, JpegXlBitReader& r) {
  const auto& c = *code_;
  constexpr std::uint64_t maske = (1u << 20) - 1;
  if (c.Lz77.Enabled) {
    if (toCopy_ == 0) {
      const std::uint32_t token = LiesSymbol(cluster, r);
      if (token < c.Lz77.MinSymbol) {
        const std::uint32_t wert = LoeseHybridAuf(c.Configs[cluster], token, r);
        // Literal values enter the window too, since a later repeat may reach back to them.
        window_[decoded_++ & maske] = wert;
        return wert;
      }
      const std::uint64_t laenge =
          static_cast<std::uint64_t>(LoeseHybridAuf(c.Lz77.LengthConfig, token - c.Lz77.MinSymbol, r)) +
          c.Lz77.MinLength;
      if (laenge > 0xFFFFFFFFull) Kaputt("unbrauchbare LZ77-Wiederholungslaenge.");
      toCopy_ = static_cast<std::uint32_t>(laenge);
      const std::uint32_t dc = c.Lz77.DistanceCluster;
      const std::uint32_t d = LoeseHybridAuf(c.Configs[dc], LiesSymbol(dc, r), r);
      std::uint64_t abstand;
      if (multiplier_ != 0) {
        // The first 120 distance codes are offsets in two dimensions with multiplier_ as the row
        // length, raised to at least 1. From 120 on the distance is plain: 120 gives 1.
        if (d < 120) {
          const std::int64_t s = SonderAbstaende[d][0] + static_cast<std::int64_t>(multiplier_) * SonderAbstaende[d][1];
          abstand = static_cast<std::uint64_t>(std::max<std::int64_t>(1, s));
        } else {
          abstand = static_cast<std::uint64_t>(d) - 120 + 1;
        }
      } else {
        abstand = static_cast<std::uint64_t>(d) + 1;
      }
      // A repeat reaches back neither past the first value nor past the window. That leaves 0 only
      // when nothing has been decoded yet, and the run then consists of zeros.
      abstand = std::min({abstand, decoded_, static_cast<std::uint64_t>(1u << 20)});
      if (abstand == 0) std::fill_n(window_.begin(), std::min<std::uint64_t>(toCopy_, 1u << 20), 0u);
      copyPos_ = decoded_ - abstand;
    }
    if (toCopy_ == 0) {
      const std::uint32_t wert = 0;
      window_[decoded_++ & maske] = wert;
      return wert;
    }
    // Copying value by value lets a run overlap itself: after 7, 8 a distance of 2 and a length of
    // 5 give 7, 8, 7, 8, 7.
    const std::uint32_t wert = window_[copyPos_++ & maske];
    --toCopy_;
    window_[decoded_++ & maske] = wert;
    return wert;
  }
  return LoeseHybridAuf(c.Configs[cluster], LiesSymbol(cluster, r), r);
}

}  // namespace varnek::imaging
