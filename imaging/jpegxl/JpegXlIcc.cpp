/*
 * Decodes the embedded ICC profile in two stages. Read undoes the entropy coding and picks a
 * context for each byte from the two bytes before it; Unpredict then rebuilds the profile from
 * that buffer. The buffer holds two lengths, a command section and a data section, and Unpredict
 * moves through the sections with separate cursors, cpos for commands and pos for data. It
 * restores the 128-byte header first, then the tag table, then the tag contents, since later steps
 * predict from bytes already written. Both cursors must finish at their ends and the output must
 * have the announced size, or DatenFehler is thrown.
 */
#include "imaging/jpegxl/JpegXlIcc.h"

#include <algorithm>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlEntropy.h"

namespace varnek::imaging::JpegXlIcc {

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

bool Buchstabe(std::uint8_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool Ziffer(std::uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == ','; }

// Class of the preceding byte, 0 to 7. The test for 255 must stand before the one for values above
// 240.
std::uint32_t Art1(std::uint8_t c) {
  if (Buchstabe(c)) return 0;
  if (Ziffer(c)) return 1;
  if (c == 0) return 2;
  if (c == 1) return 3;
  if (c < 16) return 4;
  if (c == 255) return 6;
  if (c > 240) return 5;
  return 7;
}

// Coarser classes, 0 to 4, for the byte before that.
std::uint32_t Art2(std::uint8_t c) {
  if (Buchstabe(c)) return 0;
  if (Ziffer(c)) return 1;
  if (c < 16) return 2;
  if (c > 240) return 3;
  return 4;
}

// Little-endian groups of seven bits, the top bit meaning that more follow: AC 02 gives 44 + 2 *
// 128 = 300. Reading stops without an error at ende or after ten bytes, so callers check position
// and value themselves.
std::uint64_t VarInt(std::span<const std::uint8_t> e, std::uint64_t ende, std::uint64_t& pos) {
  std::uint64_t wert = 0;
  for (int i = 0, shift = 0; i < 10 && pos < ende; ++i, shift += 7) {
    const std::uint8_t b = e[pos++];
    wert |= static_cast<std::uint64_t>(b & 127) << shift;
    if (!(b & 128)) break;
  }
  return wert;
}

// Keeps values within 31 bits, so that they fit the profile's 32-bit fields and the 64-bit sums
// built from them cannot wrap.
std::uint64_t Pruefe32(std::uint64_t v) {
  if (v > 0x7FFFFFFF) Kaputt("ein Wert im ICC-Strom ist zu gross.");
  return v;
}

// Compares n with the remaining space instead of adding it to pos, which avoids overflow.
void Grenze(std::uint64_t pos, std::uint64_t n, std::uint64_t ende) {
  if (pos > ende || n > ende - pos) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
}

void Schreibe32(std::vector<std::uint8_t>& aus, std::uint64_t v) {
  for (int s = 24; s >= 0; s -= 8) aus.push_back(static_cast<std::uint8_t>(v >> s));
}

void Wort(std::vector<std::uint8_t>& aus, const char* w) {
  for (int i = 0; i < 4; ++i) aus.push_back(static_cast<std::uint8_t>(w[i]));
}

// Undoes a split into byte planes by reading the input as breite rows of hoehe bytes, column by
// column. Six bytes with breite 2 are taken in the order 0, 3, 1, 4, 2, 5. The last row may be
// shorter, and passing the end moves on to the next column.
std::vector<std::uint8_t> Mische(std::span<const std::uint8_t> daten, std::size_t breite) {
  const std::size_t n = daten.size(), hoehe = (n + breite - 1) / breite;
  std::vector<std::uint8_t> aus(n);
  std::size_t j = 0, spalte = 0;
  for (std::size_t i = 0; i < n; ++i) {
    aus[i] = daten[j];
    j += hoehe;
    if (j >= n) j = ++spalte;
  }
  return aus;
}

// Extrapolates from the last three values, p1 being the nearest: constant, linear or quadratic.
// For 9, 4, 1 the orders give 9, 14 and 16. Unsigned wraparound is harmless because callers keep
// only the low 8, 16 or 32 bits.
std::uint64_t Vorhersage(std::uint64_t p1, std::uint64_t p2, std::uint64_t p3, int ordnung) {
  if (ordnung == 0) return p1;
  if (ordnung == 1) return 2 * p1 - p2;
  return 3 * p1 - 3 * p2 + p3;
}

std::uint64_t Lies32(const std::vector<std::uint8_t>& d, std::uint64_t grenze, std::uint64_t p) {
  if (p + 4 > grenze) return 0;
  return (static_cast<std::uint64_t>(d[p]) << 24) | (static_cast<std::uint64_t>(d[p + 1]) << 16) |
         (static_cast<std::uint64_t>(d[p + 2]) << 8) | d[p + 3];
}

// Predicts one byte of the element containing i, where d already ends at start + i. Needs schritt
// >= breite, so the elements read lie wholly before the current one, and at least three strides of
// history, as all three are fetched for every order.
std::uint8_t LinearVorhersage(const std::vector<std::uint8_t>& d, std::uint64_t start, std::uint64_t i,
                              std::uint64_t schritt, std::uint64_t breite, int ordnung) {
  const std::uint64_t pos = start + i;
  if (breite == 1)
    return static_cast<std::uint8_t>(Vorhersage(d[pos - schritt], d[pos - 2 * schritt], d[pos - 3 * schritt], ordnung));
  if (breite == 2) {
    // Rounds down to the start of the big-endian pair, so both of its bytes come from the same
    // prediction: the even i takes the high byte, the odd i the low one.
    const std::uint64_t p = start + (i & ~1ull);
    auto w = [&](std::uint64_t k) { return (static_cast<std::uint64_t>(d[p - k]) << 8) | d[p - k + 1]; };
    const auto v = static_cast<std::uint16_t>(Vorhersage(w(schritt), w(2 * schritt), w(3 * schritt), ordnung));
    return static_cast<std::uint8_t>((i & 1) ? v & 255 : v >> 8);
  }
  const std::uint64_t p = start + (i & ~3ull);
  const auto v = static_cast<std::uint32_t>(Vorhersage(Lies32(d, pos, p - schritt), Lies32(d, pos, p - 2 * schritt),
                                                       Lies32(d, pos, p - 3 * schritt), ordnung));
  return static_cast<std::uint8_t>(v >> (8 * (3 - (i & 3))));
}

}  // namespace

std::vector<std::uint8_t> Unpredict(std::span<const std::uint8_t> e) {
  static constexpr const char* tags[17] = {"cprt", "wtpt", "bkpt", "rXYZ", "gXYZ", "bXYZ", "kXYZ", "rTRC", "gTRC",
                                           "bTRC", "kTRC", "chad", "desc", "chrm", "dmnd", "dmdd", "lumi"};
  static constexpr const char* typen[8] = {"XYZ ", "desc", "text", "mluc", "para", "curv", "sf32", "gbd "};
  const std::uint64_t groesse = e.size();
  std::uint64_t pos = 0;
  const std::uint64_t ausGroesse = Pruefe32(VarInt(e, groesse, pos));
  if (pos >= groesse) Kaputt("der ICC-Strom ist zu kurz.");
  const std::uint64_t befehlsGroesse = Pruefe32(VarInt(e, groesse, pos));
  if (befehlsGroesse > groesse - pos) Kaputt("die ICC-Befehle reichen ueber das Ende hinaus.");
  std::uint64_t cpos = pos;
  const std::uint64_t befehlsEnde = pos + befehlsGroesse;
  pos = befehlsEnde;
  std::vector<std::uint8_t> aus;
  // The expected header. The stream holds only differences from it, added modulo 256, so every
  // byte set here is part of the format.
  std::uint8_t kopf[128] = {};
  for (int i = 0; i < 4; ++i) kopf[i] = static_cast<std::uint8_t>(ausGroesse >> (24 - 8 * i));
  kopf[8] = 4;
  std::copy_n("mntrRGB XYZ ", 12, kopf + 12);
  std::copy_n("acsp", 4, kopf + 36);
  kopf[70] = 0xF6, kopf[71] = 0xD6, kopf[73] = 0x01, kopf[78] = 0xD3, kopf[79] = 0x2D;
  // Runs one round beyond the 128 bytes so that a profile of exactly 128 bytes also ends here,
  // with both sections used up.
  for (std::uint64_t i = 0; i <= 128; ++i) {
    if (aus.size() == ausGroesse) {
      if (cpos != befehlsEnde || pos != groesse) Kaputt("der ICC-Strom ist nicht aufgebraucht.");
      return aus;
    }
    if (i == 128) break;
    // Bytes 4 to 7 of the output serve as the prediction for bytes 80 to 83, and are complete from
    // i = 8 on.
    if (i == 8 && aus.size() >= 8) std::copy_n(aus.begin() + 4, 4, kopf + 80);
    // The first letter of the four-character code at 40 predicts the rest. For S the second letter
    // has to decide, hence the further step at 42.
    if (i == 41 && aus.size() >= 41) {
      if (aus[40] == 'A') kopf[41] = 'P', kopf[42] = 'P', kopf[43] = 'L';
      if (aus[40] == 'M') kopf[41] = 'S', kopf[42] = 'F', kopf[43] = 'T';
    }
    if (i == 42 && aus.size() >= 42) {
      if (aus[40] == 'S' && aus[41] == 'G') kopf[42] = 'I', kopf[43] = ' ';
      if (aus[40] == 'S' && aus[41] == 'U') kopf[42] = 'N', kopf[43] = 'W';
    }
    Grenze(pos, 1, groesse);
    aus.push_back(static_cast<std::uint8_t>(e[pos++] + kopf[i]));
  }
  if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
  // Stored as the tag count plus one; 0 means that the profile has no tag table.
  const std::uint64_t anzahl = Pruefe32(VarInt(e, groesse, cpos));
  if (anzahl != 0) {
    Schreibe32(aus, anzahl - 1);
    std::uint64_t vorStart = 128 + 12 * (anzahl - 1), vorGroesse = 0;
    for (;;) {
      if (aus.size() > ausGroesse) Kaputt("das ICC-Profil wird zu gross.");
      // VarInt may read up to the end of the whole stream, so a number can run from the commands
      // into the data. That is caught here on the next round.
      if (cpos > befehlsEnde) Kaputt("die ICC-Befehle reichen ueber das Ende hinaus.");
      if (cpos == befehlsEnde) break;
      const std::uint8_t befehl = e[cpos++];
      // The low six bits choose the name, 64 announces an explicit start and 128 an explicit size.
      // Command 68 is thus the first table entry, "cprt", with its own start.
      const std::uint32_t code = befehl & 63;
      if (code == 0) break;
      char name[5] = {};
      if (code == 1) {
        Grenze(pos, 4, groesse);
        std::copy_n(e.begin() + static_cast<std::ptrdiff_t>(pos), 4, name);
        pos += 4;
      } else if (code == 2) {
        std::copy_n("rTRC", 4, name);
      } else if (code == 3) {
        std::copy_n("rXYZ", 4, name);
      } else if (code <= 20) {
        std::copy_n(tags[code - 4], 4, name);
      } else {
        Kaputt("ein unbekannter ICC-Tag-Befehl.");
      }
      Wort(aus, name);
      const std::string n(name, 4);
      // Without an explicit size, a tag takes 20 bytes if it is one of the XYZ kinds, otherwise
      // the size of the tag before it.
      std::uint64_t start, tagGroesse = vorGroesse;
      if (n == "rXYZ" || n == "gXYZ" || n == "bXYZ" || n == "kXYZ" || n == "wtpt" || n == "bkpt" || n == "lumi")
        tagGroesse = 20;
      if (befehl & 64) {
        if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
        start = Pruefe32(VarInt(e, groesse, cpos));
      } else {
        // By default a tag begins where the previous one ends.
        start = Pruefe32(Pruefe32(vorStart) + vorGroesse);
      }
      Schreibe32(aus, start);
      if (befehl & 128) {
        if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
        tagGroesse = VarInt(e, groesse, cpos);
      }
      Schreibe32(aus, Pruefe32(tagGroesse));
      vorStart = start;
      vorGroesse = tagGroesse;
      // The three curves share one block of data, so all entries get the same start and size.
      if (code == 2) {
        for (const char* w : {"gTRC", "bTRC"}) {
          Wort(aus, w);
          Schreibe32(aus, start);
          Schreibe32(aus, tagGroesse);
        }
      }
      // The three colorants lie one after another: start 200 and size 20 give 200, 220 and 240.
      // vorStart stays at the first, so the next default start is 220.
      if (code == 3) {
        Pruefe32(start + 2 * tagGroesse);
        Wort(aus, "gXYZ");
        Schreibe32(aus, start + tagGroesse);
        Schreibe32(aus, tagGroesse);
        Wort(aus, "bXYZ");
        Schreibe32(aus, start + 2 * tagGroesse);
        Schreibe32(aus, tagGroesse);
      }
    }
  }
  for (;;) {
    if (aus.size() > ausGroesse) Kaputt("das ICC-Profil wird zu gross.");
    if (cpos > befehlsEnde) Kaputt("die ICC-Befehle reichen ueber das Ende hinaus.");
    if (cpos == befehlsEnde) break;
    const std::uint8_t befehl = e[cpos++];
    // Copies n data bytes, as they are for 1 and re-interleaved in units of two or four bytes for
    // 2 and 3.
    if (befehl == 1 || befehl == 2 || befehl == 3) {
      if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
      const std::uint64_t n = Pruefe32(VarInt(e, groesse, cpos));
      Grenze(pos, n, groesse);
      const auto stueck = e.subspan(pos, n);
      if (befehl == 1) {
        aus.insert(aus.end(), stueck.begin(), stueck.end());
      } else {
        const auto m = Mische(stueck, befehl == 2 ? 2 : 4);
        aus.insert(aus.end(), m.begin(), m.end());
      }
      pos += n;
    } else if (befehl == 4) {
      if (befehlsEnde < 2 || cpos + 1 > befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
      // Bits 0 and 1 hold the width minus one, bits 2 and 3 the order, bit 4 an explicit stride.
      // 0x15 means width 2, order 1 and a stride that follows.
      const std::uint8_t flags = e[cpos++];
      const std::uint64_t breite = (flags & 3u) + 1;
      if (breite == 3) Kaputt("eine ungueltige ICC-Vorhersagebreite.");
      const int ordnung = (flags >> 2) & 3;
      if (ordnung == 3) Kaputt("eine ungueltige ICC-Vorhersageordnung.");
      std::uint64_t schritt = breite;
      if (flags & 16) {
        if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
        schritt = Pruefe32(VarInt(e, groesse, cpos));
        if (schritt < breite) Kaputt("ein ungueltiger ICC-Vorhersageschritt.");
      }
      // Guarantees the history that LinearVorhersage reads without further checks.
      if (schritt * 4 >= aus.size()) Kaputt("ein ungueltiger ICC-Vorhersageschritt.");
      if (cpos >= befehlsEnde) Kaputt("der ICC-Strom liest ueber sein Ende hinaus.");
      const std::uint64_t n = Pruefe32(VarInt(e, groesse, cpos));
      Grenze(pos, n, groesse);
      auto stueck = e.subspan(pos, n);
      const auto gemischt =
          breite > 1 ? Mische(stueck, breite) : std::vector<std::uint8_t>(stueck.begin(), stueck.end());
      const std::uint64_t start = aus.size();
      // Must append byte by byte, because later predictions read bytes produced earlier in this
      // same loop.
      for (std::uint64_t i = 0; i < n; ++i)
        aus.push_back(
            static_cast<std::uint8_t>(LinearVorhersage(aus, start, i, schritt, breite, ordnung) + gemischt[i]));
      pos += n;
    } else if (befehl == 10) {
      Wort(aus, "XYZ ");
      aus.insert(aus.end(), 4, 0);
      Grenze(pos, 12, groesse);
      aus.insert(aus.end(), e.begin() + static_cast<std::ptrdiff_t>(pos),
                 e.begin() + static_cast<std::ptrdiff_t>(pos + 12));
      pos += 12;
    } else if (befehl >= 16 && befehl < 24) {
      Wort(aus, typen[befehl - 16]);
      aus.insert(aus.end(), 4, 0);
    } else {
      Kaputt("ein unbekannter ICC-Befehl.");
    }
  }
  if (pos != groesse || aus.size() != ausGroesse) Kaputt("das ICC-Profil hat nicht die angekuendigte Groesse.");
  return aus;
}

std::vector<std::uint8_t> Read(JpegXlBitReader& r) {
  const std::uint64_t laenge = r.ReadU64();
  // Checked before reserve, so that a false length cannot request memory out of proportion to the
  // input.
  if (laenge > (1ull << 28) || laenge > 8ull * r.ByteCount())
    Kaputt("das eingebettete ICC-Profil ist unbrauchbar gross.");
  auto code = JpegXlEntropy::ReadHistograms(r, 41, false);
  JpegXlAnsReader leser(code, r, 0);
  std::vector<std::uint8_t> strom;
  strom.reserve(static_cast<std::size_t>(laenge));
  for (std::uint64_t i = 0; i < laenge; ++i) {
    const std::uint8_t p1 = i > 0 ? strom[i - 1] : 0, p2 = i > 1 ? strom[i - 2] : 0;
    // The first 129 bytes share context 0. After that the two classes give 1 to 1 + 7 + 8 * 4 =
    // 40, which fills the 41 contexts requested above.
    const std::uint32_t kontext = i <= 128 ? 0 : 1 + Art1(p1) + 8 * Art2(p2);
    const std::uint32_t wert = leser.ReadHybridUint(kontext, r);
    if (wert > 255) Kaputt("ein Byte des ICC-Profils liegt ausserhalb von 0 bis 255.");
    // Stops at the first byte beyond the input instead of running through the rest of the
    // announced length.
    if (r.PastEnd()) Kaputt("der ICC-Strom ist zu kurz.");
    strom.push_back(static_cast<std::uint8_t>(wert));
  }
  if (!leser.EndStateOk()) Kaputt("der Endzustand des ICC-Stroms stimmt nicht.");
  return Unpredict(strom);
}

}  // namespace varnek::imaging::JpegXlIcc
