/*
 * Reads the two building blocks of CFF and CFF2 tables, INDEX and DICT, with shared code that
 * branches on the format. ReadIndex returns where each entry lies and the position behind the
 * INDEX, from which a caller can read on. ReadDict splits bytes into operators with their
 * operands, using ParseReal for CFF real numbers, and LastOperand and FirstTwoOperands look values
 * up in the result. A bad INDEX throws through Kaputt, while a cut CFF2 DICT returns what was read
 * so far.
 */
#include "fonts/cff/CffStructures.h"

#include <charconv>
#include <limits>

#include "basis/Fehler.h"
#include "basis/Textform.h"
#include "fonts/cff/CffNumbers.h"

namespace varnek::fonts::cff {

namespace {

[[noreturn]] void Kaputt(const char* nachricht) { throw basis::DatenFehler(nachricht); }

constexpr const char* kJenseits = "CFF: Zugriff jenseits der Tabelle.";

std::int64_t Groesse(ByteSpan s) { return static_cast<std::int64_t>(s.size()); }

struct IndexMessages {
  const char *kopf, *ohneOffSize, *offSize, *offsets, *eintrag;
};
constexpr IndexMessages kCffIndex = {kJenseits, kJenseits, "CFF: ungueltige offSize.", kJenseits,
                                     "CFF: INDEX-Eintrag jenseits der Tabelle."};
constexpr IndexMessages kCff2Index = {"CFF2: INDEX-Header jenseits der Tabelle.", "CFF2: INDEX ohne offSize.",
                                      "CFF2: ungueltige offSize.", "CFF2: INDEX-Offsets abgeschnitten.",
                                      "CFF2: INDEX-Objekt jenseits der Tabelle."};

}  // namespace

std::string DictEntry::Text() const {
  return basis::Textform("DictEntry").Feld("Operator", Operator).Feld("Operands", std::string("double[]")).Ende();
}

// Added to a charstring's subroutine operand to get the index: with fewer than 1240 subroutines,
// operand -107 means number 0.
std::int32_t Bias(std::int64_t count) noexcept {
  if (count < 1240) return 107;
  if (count < 33900) return 1131;
  return 32768;
}

std::pair<std::vector<IndexEntry>, std::int64_t> ReadIndex(ByteSpan span, std::int64_t p, Format format) {
  // CFF counts in 16 bits and holds offsets as signed 32-bit values (an entry may start
  // anywhere from the span's start); CFF2 counts in 32 bits and its offsets start at 1.
  const bool cff2 = format == Format::Cff2;
  const IndexMessages& text = cff2 ? kCff2Index : kCffIndex;
  const std::int64_t zaehler = cff2 ? 4 : 2;
  if (p < 0 || p + zaehler > Groesse(span)) Kaputt(text.kopf);
  const std::int64_t anzahl = cff2 ? std::int64_t{lesen::U32(span, p)} : std::int64_t{lesen::U16(span, p)};
  // An empty INDEX is just its count, with no offSize or offsets after it.
  if (anzahl == 0) return {{}, p + zaehler};
  if (p + zaehler + 1 > Groesse(span)) Kaputt(text.ohneOffSize);
  const std::int64_t offSize = span[static_cast<std::size_t>(p + zaehler)];
  if (offSize < 1 || offSize > 4) Kaputt(text.offSize);
  const std::int64_t erster = p + zaehler + 1;
  // There is one offset more than entries, as the last marks the end of the data. The 64-bit
  // product cannot overflow even for a full 32-bit count.
  if (!Innerhalb(span, erster, (anzahl + 1) * offSize)) Kaputt(text.offsets);
  auto offset = [&](std::int64_t i) {
    std::uint32_t v = 0;
    for (std::int64_t k = 0; k < offSize; ++k) v = (v << 8) | span[static_cast<std::size_t>(erster + i * offSize + k)];
    return cff2 ? std::int64_t{v} : std::int64_t{static_cast<std::int32_t>(v)};
  };
  // One byte before the data, because offset 1 means the first data byte. For a CFF INDEX at 0
  // with two entries, offSize 1 and offsets 1, 4, 6, basis is 5: the entries start at 6 and 9 with
  // lengths 3 and 2, and the returned end is 11.
  const std::int64_t basis = erster + (anzahl + 1) * offSize - 1;
  std::vector<IndexEntry> eintraege;
  eintraege.reserve(static_cast<std::size_t>(anzahl));
  std::int64_t vorher = offset(0);
  for (std::int64_t i = 0; i < anzahl; ++i) {
    const std::int64_t naechstes = offset(i + 1);
    const std::int64_t start = basis + vorher, laenge = naechstes - vorher;
    // Equal offsets make an empty entry, falling ones are refused. The end is checked as well, so
    // every entry returned lies within the span.
    if ((cff2 ? vorher <= 0 : start < 0) || laenge < 0 || start + laenge > Groesse(span)) Kaputt(text.eintrag);
    eintraege.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(laenge)});
    vorher = naechstes;
  }
  return {std::move(eintraege), basis + vorher};
}

// Turns nibbles into text, high one first, until the end nibble f: E2 A2 5F reads as "-2.25". p
// ends up behind the byte with that nibble. Data that run out before it give 0.
double ParseReal(ByteSpan span, std::int64_t& p) {
  std::string text;
  while (p < Groesse(span)) {
    const std::uint8_t b = span[static_cast<std::size_t>(p++)];
    for (int n : {b >> 4, b & 0x0F}) {
      if (n <= 9) {
        text.push_back(static_cast<char>('0' + n));
      } else if (n == 0xa) {
        text.push_back('.');
      } else if (n == 0xb) {
        text.push_back('E');
      } else if (n == 0xc) {
        text += "E-";
      } else if (n == 0xe) {
        text.push_back('-');
      } else if (n == 0xf) {
        double wert = 0;
        const char* ende = text.data() + text.size();
        auto [wo, fehler] = std::from_chars(text.data(), ende, wert, std::chars_format::general);
        // Text that is not a number to its end, such as "1.2.3", counts as 0.
        if (wo != ende) return 0;
        if (fehler == std::errc::result_out_of_range) {
          // Too large gives infinity, too small zero, with the text's sign.
          const bool negativ = !text.empty() && text[0] == '-';
          const bool klein = text.find("E-") != std::string::npos;
          wert = klein ? 0.0 : std::numeric_limits<double>::infinity();
          return negativ ? -wert : wert;
        }
        return fehler == std::errc{} ? wert : 0.0;
      }
    }
  }
  return 0;
}

Dict ReadDict(ByteSpan span, Format format) {
  // CFF2 has the operators 22 to 24 (vsindex, blend, vstore) and skips 31 and 255.
  const bool cff2 = format == Format::Cff2;
  Dict dict;
  std::vector<double> operanden;
  const std::int64_t n = Groesse(span);
  auto byte = [&](std::int64_t i) { return span[static_cast<std::size_t>(i)]; };
  // A cut operator or number fails a CFF DICT and ends a CFF2 one.
  auto abgeschnitten = [&](std::int64_t p, std::int64_t laenge, const char* nachricht) {
    if (p + laenge <= n) return false;
    if (!cff2) Kaputt(nachricht);
    return true;
  };
  for (std::int64_t p = 0; p < n;) {
    const std::uint8_t b = byte(p);
    if (b < (cff2 ? 28 : 22)) {
      std::int32_t op = b;
      if (b == 12) {
        if (abgeschnitten(p, 2, "CFF: abgeschnittener Escape-Operator im DICT.")) return dict;
        // Escaped operators get numbers of their own above the one-byte ones: 12 7 becomes 1207.
        op = 1200 + byte(++p);
      }
      ++p;
      dict.push_back({op, std::move(operanden)});
      // A moved-from vector has no specified content, so it is cleared before the next operator's
      // operands.
      operanden.clear();
    } else if (b == 28) {
      if (abgeschnitten(p, 3, kJenseits)) return dict;
      operanden.push_back(static_cast<std::int16_t>((byte(p + 1) << 8) | byte(p + 2)));
      p += 3;
    } else if (b == 29) {
      if (abgeschnitten(p, 5, kJenseits)) return dict;
      operanden.push_back(static_cast<std::int32_t>(lesen::U32(span, p + 1)));
      p += 5;
    } else if (b == 30 && !cff2) {
      ++p;
      operanden.push_back(ParseReal(span, p));
    } else if (b == 30) {
      // skipped to the byte with the end nibble
      for (++p; p < n;) {
        const std::uint8_t z = byte(p++);
        if ((z & 0x0F) == 0x0F || z > 239) break;
      }
      // The 0 holds the number's place, so the operands around it keep their positions.
      operanden.push_back(0);
    } else if (b == 31 || b == 255 || b < 32) {
      if (!cff2) Kaputt("CFF: ungueltiges DICT-Byte.");
      ++p;
    } else if (b <= 246) {
      operanden.push_back(b - 139);
      ++p;
    } else {
      if (abgeschnitten(p, 2, kJenseits)) return dict;
      // Two bytes cover 108 to 1131 and -108 to -1131: 247 0 gives 108, and 254 255 gives -768 -
      // 255 - 108 = -1131.
      operanden.push_back(b <= 250 ? (b - 247) * 256 + byte(p + 1) + 108 : -(b - 251) * 256 - byte(p + 1) - 108);
      p += 2;
    }
  }
  return dict;
}

// The first entry of this operator that has operands decides; without one, standard is returned.
std::int32_t LastOperand(const Dict& dict, std::int32_t op, std::int32_t standard) {
  for (const auto& e : dict)
    if (e.Operator == op && !e.Operands.empty()) return Ganzzahl(e.Operands.back());
  return standard;
}

// Both values must come from the same entry. If none has two operands, both outputs are set to 0
// and the result is false.
bool FirstTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second) {
  for (const auto& e : dict)
    if (e.Operator == op && e.Operands.size() >= 2) {
      first = Ganzzahl(e.Operands[0]);
      second = Ganzzahl(e.Operands[1]);
      return true;
    }
  first = second = 0;
  return false;
}

}  // namespace varnek::fonts::cff
