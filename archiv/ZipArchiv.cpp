/*
 * Opening works from the tail backwards: the constructor finds the end record, follows a ZIP64
 * locator if one precedes it, parses the central directory into eintraege_ and sets in grenzen_
 * the offset that each entry's record must not cross. The two vectors run in parallel and are
 * filled only there, so the reading methods are const. Oeffne compares one local header with its
 * directory entry and returns a Strom, which fetches packed bytes on demand. Length and CRC are
 * settled only when a Strom reaches its end, so a caller has to read until Lies returns 0 to have
 * them checked.
 */
#include "archiv/ZipArchiv.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <numeric>

#include "archiv/Crc32.h"
#include "basis/Fehler.h"
#include "basis/Pfad.h"
#include "basis/Textform.h"
#include "basis/Utf.h"

namespace varnek::archiv {
namespace {

using basis::DatenFehler;
using basis::NichtUnterstuetztFehler;

constexpr std::uint32_t SigEnde = 0x06054b50;
constexpr std::uint32_t SigEnde64 = 0x06064b50;
constexpr std::uint32_t SigZeiger64 = 0x07064b50;
constexpr std::uint32_t SigZentral = 0x02014b50;
constexpr std::uint32_t SigLokal = 0x04034b50;

// Little-endian, put together from single bytes, so neither the host's byte order nor the
// alignment of p matters. The caller must have made sure that the bytes exist.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// Counts characters, not bytes: a name of 70 "ä" (140 bytes) is cut after byte 120 and gets the
// ellipsis. The loop relies on LiesUtf8 moving pos forward.
std::string Kurz(std::string_view name) {
  // Cut at a character boundary so the message stays valid UTF-8.
  std::size_t pos = 0, zeichen = 0;
  while (pos < name.size() && zeichen < 60) {
    basis::LiesUtf8(name, pos);
    ++zeichen;
  }
  return pos < name.size() ? std::string(name.substr(0, pos)) + "…" : std::string(name);
}
std::string Zitat(std::string_view name) { return "„" + Kurz(name) + "“"; }

[[noreturn]] void Kaputt(const std::string& text) { throw DatenFehler("ZIP: " + text); }

// Upper half only, indexed by byte minus 0x80: 0x84 gives index 4, U+00E4 "ä". Bytes below 0x80
// are passed on as ASCII.
constexpr char16_t Cp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Used for directory and local names alike, each with the flag of its own header, so Oeffne
// compares decoded text and not raw bytes.
std::string NameAus(std::span<const std::uint8_t> roh, bool utf8) {
  std::string name(roh.begin(), roh.end());
  if (utf8) {
    if (!basis::IstUtf8(name)) Kaputt("Ein Eintragsname ist kein gültiges UTF-8.");
    return name;
  }
  std::string aus;
  for (std::uint8_t b : roh) {
    if (b < 0x80)
      aus.push_back(static_cast<char>(b));
    else
      basis::HaengeUtf8An(aus, Cp437[b - 0x80]);
  }
  return aus;
}

// The size is subtracted only once pos is known to be no larger; pos + ziel.size() could wrap for
// a huge declared offset. A short read counts as a premature end too.
void LiesGenau(const Blockquelle& q, std::uint64_t pos, std::span<std::uint8_t> ziel) {
  if (pos > q.Groesse() || ziel.size() > q.Groesse() - pos || q.Lies(pos, ziel) != ziel.size())
    Kaputt("Das Archiv endet vorzeitig.");
}

// ZIP64 extended information: only the fields whose 32-bit values are saturated appear.
struct Zip64Werte {
  std::uint64_t groesse, gepackt, versatz;
};
// The values carry no labels: they follow in the order size, packed size, offset, and a value that
// is not needed takes no room. If only the packed size is saturated, the first 8 bytes are the
// packed size. So the flags must come from the 32-bit fields of the same header. The first block
// of type 1 decides, and surplus bytes in it are ignored.
void LiesZip64(std::span<const std::uint8_t> extra, bool brauchtGroesse, bool brauchtGepackt, bool brauchtVersatz,
               Zip64Werte& w, std::string_view name) {
  // Ordinary entries leave here, so their extra field is not parsed and its form cannot make them
  // fail.
  if (!brauchtGroesse && !brauchtGepackt && !brauchtVersatz) return;
  std::size_t i = 0;
  while (i + 4 <= extra.size()) {
    const std::uint16_t art = U16(&extra[i]);
    const std::uint16_t laenge = U16(&extra[i + 2]);
    // A block that claims more than is left ends the search, which then reports the values as
    // missing.
    if (i + 4 + laenge > extra.size()) break;
    if (art == 0x0001) {
      const std::uint8_t* p = &extra[i + 4];
      std::size_t rest = laenge;
      auto nimm = [&](std::uint64_t& ziel) {
        if (rest < 8) Kaputt("Die ZIP64-Angaben von " + Zitat(name) + " sind unvollständig.");
        ziel = U64(p);
        p += 8;
        rest -= 8;
      };
      if (brauchtGroesse) nimm(w.groesse);
      if (brauchtGepackt) nimm(w.gepackt);
      if (brauchtVersatz) nimm(w.versatz);
      return;
    }
    i += 4 + laenge;
  }
  Kaputt("Die ZIP64-Angaben von " + Zitat(name) + " fehlen.");
}

// Reads one entry once, front to back. It owns a copy of the entry and a share of the source, so
// it may outlive the ZipArchiv that opened it.
class Strom final : public Bytequelle {
public:
  Strom(std::shared_ptr<const Blockquelle> q, const ZipEintrag& e, std::uint64_t daten)
      : quelle_(std::move(q)), eintrag_(e), pos_(daten), gepacktRest_(e.GepackteGroesse) {
    if (e.Methode == 8) {
      std::memset(&z_, 0, sizeof z_);
      // Negative window bits select raw deflate: ZIP members have no zlib header or trailer, and
      // the CRC is kept in the ZIP headers instead.
      if (inflateInit2(&z_, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
      zAktiv_ = true;
      eingabe_.resize(64 * 1024);
    }
  }
  ~Strom() override {
    if (zAktiv_) inflateEnd(&z_);
  }

  std::size_t Lies(std::span<std::uint8_t> ziel) override {
    // An empty target returns 0 without touching the state, so it does not count as reaching the
    // end.
    if (fertig_ || ziel.empty()) return 0;
    std::size_t n = eintrag_.Methode == 8 ? Entpacke(ziel) : Kopiere(ziel);
    crc_ = Crc32::Update(crc_, ziel.first(n));
    erzeugt_ += n;
    // Runs before the return, so a failed check withholds the last bytes. A stored entry of 7
    // bytes read into a buffer of 7 is checked in that first call; the next call returns 0.
    if (n == 0 || ende_) Abschluss();
    return n;
  }

private:
  std::size_t Kopiere(std::span<std::uint8_t> ziel) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(ziel.size(), gepacktRest_));
    // Reached only for an entry of length zero, as Lies filters out empty targets and finished
    // streams.
    if (n == 0) {
      ende_ = true;
      return 0;
    }
    if (quelle_->Lies(pos_, ziel.first(n)) != n) Kaputt("Die Daten von " + Zitat(eintrag_.Name) + " enden vorzeitig.");
    pos_ += n;
    gepacktRest_ -= n;
    if (gepacktRest_ == 0) ende_ = true;
    return n;
  }

  // Loops until there is output or the stream ends, because Lies takes 0 as the end, while inflate
  // may well consume input without producing a byte.
  std::size_t Entpacke(std::span<std::uint8_t> ziel) {
    std::size_t geschrieben = 0;
    while (geschrieben == 0 && !ende_) {
      // Refills only when zlib has used up everything, since next_in points into eingabe_ and
      // unread input would be overwritten.
      if (z_.avail_in == 0 && gepacktRest_ > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(eingabe_.size(), gepacktRest_));
        if (quelle_->Lies(pos_, std::span(eingabe_).first(n)) != n)
          Kaputt("Die Daten von " + Zitat(eintrag_.Name) + " enden vorzeitig.");
        pos_ += n;
        gepacktRest_ -= n;
        z_.next_in = eingabe_.data();
        z_.avail_in = static_cast<uInt>(n);
      }
      // Never let zlib write past the declared length: one spare byte reveals overlong data.
      const std::uint64_t erlaubt = eintrag_.Groesse - erzeugt_;
      // erlaubt cannot wrap: avail_out never exceeds it, and erzeugt_ is current here because the
      // loop goes round only while nothing has been written. With 10 bytes declared and a target
      // of 16, zlib gets room for 10; if the end marker is still to come, the next call offers
      // just the probe byte, and any output into it is an error.
      std::uint8_t probe = 0;
      const bool proben = erlaubt == 0;
      z_.next_out = proben ? &probe : ziel.data();
      z_.avail_out = proben ? 1 : static_cast<uInt>(std::min<std::uint64_t>({ziel.size(), erlaubt, 1u << 30}));
      const uInt vorher = z_.avail_out;
      const uInt eingabeVorher = z_.avail_in;
      const int rc = inflate(&z_, Z_NO_FLUSH);
      const std::size_t neu = vorher - z_.avail_out;
      if (proben && neu > 0) Kaputt(Zitat(eintrag_.Name) + " ist länger als angegeben.");
      geschrieben += neu;
      if (rc == Z_STREAM_END) {
        // Both places must be empty, the source range and the input buffer; otherwise the
        // directory declared more packed bytes than the deflate stream uses.
        if (gepacktRest_ > 0 || z_.avail_in > 0)
          Kaputt("Die gepackte Länge von " + Zitat(eintrag_.Name) + " stimmt nicht.");
        // Z_BUF_ERROR only means no progress. With input left over the data is damaged; without
        // input it is an early end, unless gepacktRest_ still allows a refill, in which case the
        // loop goes round again.
        ende_ = true;
      } else if (rc == Z_BUF_ERROR || (rc == Z_OK && neu == 0 && z_.avail_in == eingabeVorher)) {
        if (z_.avail_in > 0) Kaputt("Die gepackten Daten von " + Zitat(eintrag_.Name) + " sind beschädigt.");
        if (gepacktRest_ == 0) Kaputt("Die gepackten Daten von " + Zitat(eintrag_.Name) + " enden vorzeitig.");
      } else if (rc != Z_OK) {
        Kaputt("Die gepackten Daten von " + Zitat(eintrag_.Name) + " sind beschädigt.");
      }
    }
    return geschrieben;
  }

  void Abschluss() {
    // Set before the checks, so a failure is thrown once and later calls to Lies return 0.
    fertig_ = true;
    // Only too few bytes can show up here: Entpacke rejects excess output, and stored entries have
    // equal lengths by the constructor's check.
    if (erzeugt_ != eintrag_.Groesse) Kaputt(Zitat(eintrag_.Name) + " ist kürzer als angegeben.");
    // The register is complemented only for the comparison. For an empty entry it is still
    // 0xFFFFFFFF, so the declared CRC must be 0.
    if (~crc_ != eintrag_.Crc32) Kaputt("Die Prüfsumme von " + Zitat(eintrag_.Name) + " stimmt nicht.");
  }

  std::shared_ptr<const Blockquelle> quelle_;
  ZipEintrag eintrag_;
  std::uint64_t pos_;
  // Packed bytes not yet fetched from the source; what waits in eingabe_ is already deducted.
  std::uint64_t gepacktRest_;
  std::uint64_t erzeugt_ = 0;
  std::uint32_t crc_ = 0xFFFFFFFFu;  // raw register
  // ende_ means the packed data is used up, fertig_ that the final checks have been started.
  bool ende_ = false, fertig_ = false;
  z_stream z_{};
  bool zAktiv_ = false;
  std::vector<std::uint8_t> eingabe_;
};

}  // namespace

std::string ZipEintrag::Text() const {
  return basis::Textform("ZipEintrag")
      .Feld("Name", Name)
      .Feld("Groesse", Groesse)
      .Feld("GepackteGroesse", GepackteGroesse)
      .Feld("Methode", Methode)
      .Feld("Crc32", Crc32)
      .Feld("Versatz", Versatz)
      .Ende();
}

ZipArchiv::ZipArchiv(std::shared_ptr<const Blockquelle> quelle) : quelle_(std::move(quelle)) {
  if (!quelle_) throw basis::ArgumentNullFehler("quelle");
  const Blockquelle& q = *quelle_;
  const std::uint64_t groesse = q.Groesse();
  // 22 bytes is an end record without comment. The subtractions below depend on this minimum.
  if (groesse < 22) Kaputt("Das Archiv ist zu kurz.");

  // End record: the last signature whose comment length reaches exactly to the end.
  const std::uint64_t fenster = std::min<std::uint64_t>(groesse, 22 + 0xFFFF);
  // The comment length has 16 bits, so the record starts at most 22 + 65535 bytes before the end.
  std::vector<std::uint8_t> schluss(static_cast<std::size_t>(fenster));
  LiesGenau(q, groesse - fenster, schluss);
  std::optional<std::size_t> ende;
  // Runs from the last possible position down to 0; testing before the decrement keeps the
  // unsigned index from wrapping. A signature inside the comment is passed over unless its own
  // length field also fits the end.
  for (std::size_t i = schluss.size() - 22 + 1; i-- > 0;) {
    if (U32(&schluss[i]) == SigEnde && i + 22 + U16(&schluss[i + 20]) == schluss.size()) {
      ende = i;
      break;
    }
  }
  if (!ende) Kaputt("Das Verzeichnisende fehlt.");
  const std::uint8_t* e = &schluss[*ende];
  // Back to an absolute offset: in a file of 100000 bytes the window starts at 34443, so index
  // 65535 is offset 99978.
  const std::uint64_t endePos = groesse - fenster + *ende;
  std::uint64_t platte = U16(e + 4), verzPlatte = U16(e + 6), aufPlatte = U16(e + 8), anzahl = U16(e + 10);
  std::uint64_t verzGroesse = U32(e + 12), verzVersatz = U32(e + 16);
  // The directory has to end before this offset, which moves forward to the ZIP64 end record if
  // there is one.
  std::uint64_t verzGrenze = endePos;

  if (endePos >= 20) {
    std::uint8_t z[20];
    LiesGenau(q, endePos - 20, z);
    // The locator's presence is enough: the 64-bit values then replace all the short ones,
    // saturated or not.
    if (U32(z) == SigZeiger64) {
      const std::uint64_t pos64 = U64(z + 8);
      if (U32(z + 4) != 0 || U32(z + 16) != 1)
        throw NichtUnterstuetztFehler("ZIP: Geteilte Archive werden nicht unterstützt.");
      std::uint8_t e64[56];
      // The 56 fixed bytes must fit in front of the locator: with the locator at 1000, pos64 may
      // be 944 at most.
      if (pos64 > endePos - 20 || endePos - 20 - pos64 < 56) Kaputt("Das ZIP64-Verzeichnisende liegt falsch.");
      LiesGenau(q, pos64, e64);
      if (U32(e64) != SigEnde64) Kaputt("Das ZIP64-Verzeichnisende fehlt.");
      platte = U32(e64 + 16);
      verzPlatte = U32(e64 + 20);
      aufPlatte = U64(e64 + 24);
      anzahl = U64(e64 + 32);
      verzGroesse = U64(e64 + 40);
      verzVersatz = U64(e64 + 48);
      verzGrenze = pos64;
    }
  }
  if (platte != 0 || verzPlatte != 0 || aufPlatte != anzahl)
    throw NichtUnterstuetztFehler("ZIP: Geteilte Archive werden nicht unterstützt.");
  if (verzVersatz > verzGrenze || verzGroesse > verzGrenze - verzVersatz)
    Kaputt("Das zentrale Verzeichnis liegt ausserhalb des Archivs.");
  if (anzahl > MaxEintraege) Kaputt("Das Archiv hat zu viele Einträge.");
  if (verzGroesse > MaxVerzeichnis) Kaputt("Das zentrale Verzeichnis ist zu gross.");
  // The limit on anzahl above keeps this product from overflowing, and this check in turn bounds
  // the reserve below by the directory's real size.
  if (anzahl * 46 > verzGroesse) Kaputt("Das zentrale Verzeichnis ist zu kurz für seine Einträge.");

  std::vector<std::uint8_t> verz(static_cast<std::size_t>(verzGroesse));
  LiesGenau(q, verzVersatz, verz);
  eintraege_.reserve(static_cast<std::size_t>(anzahl));
  std::vector<std::uint64_t> mindestLaenge;
  std::size_t i = 0;
  for (std::uint64_t n = 0; n < anzahl; ++n) {
    // i never exceeds verz.size(), so the subtraction cannot wrap; the check of the variable parts
    // below preserves that for the next round.
    if (verz.size() - i < 46 || U32(&verz[i]) != SigZentral) Kaputt("Das zentrale Verzeichnis ist beschädigt.");
    const std::uint8_t* r = &verz[i];
    const std::uint16_t flags = U16(r + 8), methode = U16(r + 10);
    const std::size_t nameL = U16(r + 28), extraL = U16(r + 30), kommentarL = U16(r + 32);
    if (verz.size() - i - 46 < nameL + extraL + kommentarL) Kaputt("Das zentrale Verzeichnis ist beschädigt.");
    ZipEintrag eintrag;
    eintrag.Name = NameAus(std::span(r + 46, nameL), (flags & 0x0800) != 0);
    // The header stores the packed size (20) before the unpacked one (24), but Zip64Werte starts
    // with the unpacked one.
    Zip64Werte w{U32(r + 24), U32(r + 20), U32(r + 42)};
    LiesZip64(std::span(r + 46 + nameL, extraL), w.groesse == 0xFFFFFFFF, w.gepackt == 0xFFFFFFFF,
              w.versatz == 0xFFFFFFFF, w, eintrag.Name);
    if (U16(r + 34) != 0 && U16(r + 34) != 0xFFFF)
      throw NichtUnterstuetztFehler("ZIP: Geteilte Archive werden nicht unterstützt.");
    if (flags & 0x0041) throw NichtUnterstuetztFehler("ZIP: " + Zitat(eintrag.Name) + " ist verschlüsselt.");
    if (methode != 0 && methode != 8)
      throw NichtUnterstuetztFehler("ZIP: Das Packverfahren " + std::to_string(methode) + " von " +
                                    Zitat(eintrag.Name) + " wird nicht unterstützt.");
    eintrag.Methode = methode;
    eintrag.Crc32 = U32(r + 16);
    eintrag.Groesse = w.groesse;
    eintrag.GepackteGroesse = w.gepackt;
    eintrag.Versatz = w.versatz;
    if (methode == 0 && eintrag.Groesse != eintrag.GepackteGroesse)
      Kaputt("Die Längen von " + Zitat(eintrag.Name) + " widersprechen sich.");
    // The local extra field is still unknown, so this demands only the minimum. With the directory
    // at 1000, an entry at 900 and a 5-byte name, at most 65 packed bytes pass. Oeffne does the
    // exact check.
    if (eintrag.Versatz > verzVersatz || eintrag.GepackteGroesse > verzVersatz - eintrag.Versatz ||
        verzVersatz - eintrag.Versatz - eintrag.GepackteGroesse < 30 + nameL)
      Kaputt(Zitat(eintrag.Name) + " liegt ausserhalb des Archivs.");
    mindestLaenge.push_back(30 + nameL + eintrag.GepackteGroesse);
    eintraege_.push_back(std::move(eintrag));
    i += 46 + nameL + extraL + kommentarL;
  }
  // The declared count must use up the directory exactly; leftover bytes are an error.
  if (i != verz.size()) Kaputt("Das zentrale Verzeichnis ist beschädigt.");

  // Entries must not overlap: each one's record ends before the next one begins.
  std::vector<std::size_t> folge(eintraege_.size());
  // Sorts indices, not entries, because eintraege_ must keep directory order and stay in step with
  // mindestLaenge and grenzen_.
  std::iota(folge.begin(), folge.end(), std::size_t{0});
  std::sort(folge.begin(), folge.end(),
            [&](std::size_t a, std::size_t b) { return eintraege_[a].Versatz < eintraege_[b].Versatz; });
  // The entry with the highest offset keeps this value: its record may reach up to the directory.
  grenzen_.assign(eintraege_.size(), verzVersatz);
  for (std::size_t k = 0; k + 1 < folge.size(); ++k) {
    const auto& a = eintraege_[folge[k]];
    const std::uint64_t naechster = eintraege_[folge[k + 1]].Versatz;
    // Two entries with the same offset differ by 0 and so fail here as well.
    if (naechster - a.Versatz < mindestLaenge[folge[k]]) Kaputt(Zitat(a.Name) + " überlappt einen anderen Eintrag.");
    grenzen_[folge[k]] = naechster;
  }
}

ZipArchiv ZipArchiv::AusBytes(std::vector<std::uint8_t> bytes) {
  return ZipArchiv(std::make_shared<Speicherblock>(std::move(bytes)));
}
ZipArchiv ZipArchiv::AusBytes(std::span<const std::uint8_t> bytes) {
  // The explicit vector picks the by-value overload; passing the span on would call this function
  // again.
  return AusBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}
ZipArchiv ZipArchiv::AusDatei(const std::filesystem::path& pfad) {
  return ZipArchiv(std::make_shared<Dateiblock>(pfad));
}
ZipArchiv ZipArchiv::AusStrom(std::istream& strom) { return ZipArchiv(std::make_shared<Stromblock>(strom)); }

// Linear search. The pointer leads into eintraege_, so it is valid only while the archive lives.
const ZipEintrag* ZipArchiv::Finde(std::string_view name) const {
  for (const auto& e : eintraege_)
    if (e.Name == name) return &e;
  return nullptr;
}

std::unique_ptr<Bytequelle> ZipArchiv::Oeffne(const ZipEintrag& eintrag) const {
  std::size_t index = eintraege_.size();
  // An entry from Eintraege() or Finde is recognised by its address, which also tells duplicates
  // apart; a copy is matched by value, and the first equal entry wins.
  if (&eintrag >= eintraege_.data() && &eintrag < eintraege_.data() + eintraege_.size())
    index = static_cast<std::size_t>(&eintrag - eintraege_.data());
  else
    for (std::size_t k = 0; k < eintraege_.size(); ++k)
      if (eintraege_[k] == eintrag) {
        index = k;
        break;
      }
  if (index == eintraege_.size()) throw basis::ArgumentFehler("Der Eintrag gehört nicht zu diesem Archiv.", "eintrag");
  const ZipEintrag& e = eintraege_[index];

  std::uint8_t kopf[30];
  LiesGenau(*quelle_, e.Versatz, kopf);
  if (U32(kopf) != SigLokal) Kaputt("Der lokale Kopf von " + Zitat(e.Name) + " fehlt.");
  const std::uint16_t flags = U16(kopf + 6);
  const std::size_t nameL = U16(kopf + 26), extraL = U16(kopf + 28);
  // The local extra field may differ in length from the one in the directory, so the data's start
  // follows from the local header alone.
  const std::uint64_t daten = e.Versatz + 30 + nameL + extraL;
  if (daten > grenzen_[index] || e.GepackteGroesse > grenzen_[index] - daten)
    Kaputt("Der lokale Kopf von " + Zitat(e.Name) + " passt nicht zum Verzeichnis.");
  std::vector<std::uint8_t> rest(nameL + extraL);
  LiesGenau(*quelle_, e.Versatz + 30, rest);
  const bool gleich = U16(kopf + 8) == e.Methode && (flags & 0x0041) == 0 &&
                      NameAus(std::span(rest).first(nameL), (flags & 0x0800) != 0) == e.Name;
  bool groessenGleich = true;
  // With bit 3 set, sizes and CRC come after the data, so the local fields are not compared and
  // the directory's values apply.
  if (!(flags & 0x0008)) {
    Zip64Werte w{U32(kopf + 22), U32(kopf + 18), 0};
    LiesZip64(std::span(rest).subspan(nameL), w.groesse == 0xFFFFFFFF, w.gepackt == 0xFFFFFFFF, false, w, e.Name);
    groessenGleich = U32(kopf + 14) == e.Crc32 && w.groesse == e.Groesse && w.gepackt == e.GepackteGroesse;
  }
  if (!gleich || !groessenGleich) Kaputt("Der lokale Kopf von " + Zitat(e.Name) + " passt nicht zum Verzeichnis.");
  return std::make_unique<Strom>(quelle_, e, daten);
}

std::vector<std::uint8_t> ZipArchiv::LiesAlles(const ZipEintrag& eintrag, std::uint64_t grenze) const {
  // Checked before the allocation, because the size is only what the archive claims.
  if (eintrag.Groesse > grenze) Kaputt(Zitat(eintrag.Name) + " ist zu gross.");
  auto strom = Oeffne(eintrag);
  std::vector<std::uint8_t> aus(static_cast<std::size_t>(eintrag.Groesse));
  std::size_t gelesen = 0;
  while (gelesen < aus.size()) {
    const std::size_t n = strom->Lies(std::span(aus).subspan(gelesen));
    if (n == 0) break;
    gelesen += n;
  }
  // The stream itself refuses data longer or shorter than declared; drain to run its checks.
  std::uint8_t probe[1];
  // A deflate stream may have filled aus before its end marker was read; this call gets there. For
  // an empty entry the loop above never runs and this is the only read.
  if (strom->Lies(probe) != 0) Kaputt(Zitat(eintrag.Name) + " ist länger als angegeben.");
  return aus;
}

}  // namespace varnek::archiv
