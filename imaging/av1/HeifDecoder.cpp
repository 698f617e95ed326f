/*
 * Turns the bytes of a HEIF or AVIF file into a picture, its metadata and a status text. Parse
 * cuts the file into boxes, gathers item types and properties in one Kontext and hands the primary
 * item to the HEVC, AV1 or grid path by its type. Those paths find coded bytes through Lokalisiere
 * and settings through FindProperty. A broken container raises a DatenFehler, while a picture that
 * cannot be decoded can simply leave Image empty, with the reason in Status. Boxes are offsets
 * into the input and Kontext keeps just a view of it, so the input must outlive the Kontext.
 */
#include "imaging/av1/HeifDecoder.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "basis/Fehler.h"
#include "imaging/av1/Av1Obu.h"
#include "imaging/av1/Av1Reconstruction.h"
#include "imaging/av1/Bildausrichtung.h"
#include "imaging/av1/HevcConfiguration.h"
#include "imaging/av1/HevcPictureDecoder.h"

namespace varnek::imaging::HeifDecoder {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Boxen = std::vector<Box>;

// The largest start and extent length that Lokalisiere accepts. The sum of two such values cannot
// overflow 64 bits.
constexpr std::int64_t GroessterVersatz = 0x7FFF'FFFF;
// Type names as they stand in auxC boxes. The HEVC path looks for UrnAlpha and UrnTiefe; the AV1
// path takes either alpha name.
constexpr const char* UrnAlpha = "urn:mpeg:hevc:2015:auxid:1";
constexpr const char* UrnAlphaCicp = "urn:mpeg:mpegB:cicp:systems:auxiliary:alpha";
constexpr const char* UrnTiefe = "urn:mpeg:hevc:2015:auxid:2";

[[noreturn]] void Abgeschnitten() { throw basis::DatenFehler("HEIF-Box abgeschnitten."); }

// Reads n bytes, highest first: 01 02 gives 258, and n = 0 gives 0. It does no bounds check of its
// own, so callers compare p + n with the box end first, mostly by going through Feld.
std::uint64_t Gross(Bytes d, std::int64_t p, std::int32_t n) {
  std::uint64_t v = 0;
  for (std::int32_t i = 0; i < n; ++i) v = v << 8 | d[static_cast<std::size_t>(p + i)];
  return v;
}

// A field of n bytes at p inside the box ending at end, else the truncation error.
std::uint64_t Feld(Bytes d, std::int64_t& p, std::int32_t n, std::int64_t end) {
  // p moves on after a successful read. A width of 0 passes and yields 0, which the iloc fields
  // rely on, as their sizes may be zero.
  if (p + n > end) Abgeschnitten();
  const std::uint64_t v = Gross(d, p, n);
  p += n;
  return v;
}

// Needs four bytes at p, which the caller has to check. Bytes above 127 become '?', so the text
// stays plain ASCII in comparisons and messages.
std::string Typtext(Bytes d, std::int64_t p) {
  std::string t(4, '?');
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t b = d[static_cast<std::size_t>(p) + i];
    if (b <= 127) t[i] = static_cast<char>(b);
  }
  return t;
}

// The result points into the given vector and holds only as long as that vector lives unchanged.
// Null means no box of this type.
const Box* Erste(const Boxen& boxen, std::string_view typ) {
  const auto it = std::find_if(boxen.begin(), boxen.end(), [&](const Box& b) { return b.Type == typ; });
  return it == boxen.end() ? nullptr : &*it;
}

// In a full box the first content byte is the version; an empty box counts as version 0.
std::int32_t Version(Bytes d, const Box& b) {
  return b.End > b.ContentStart ? d[static_cast<std::size_t>(b.ContentStart)] : 0;
}

// Item types in first-insertion order; a later entry of an item replaces its type in place.
struct Itemtypen {
  // Liste keeps the file order, in which LiesExif tries the items; Stelle maps an id to its place
  // in Liste.
  std::vector<std::pair<std::int32_t, std::string>> Liste;
  std::unordered_map<std::int32_t, std::size_t> Stelle;

  void Setze(std::int32_t id, std::string typ) {
    // The list's size before the insertion is the index the new entry will get. For a known id,
    // emplace changes nothing and returns the old place.
    const auto [it, neu] = Stelle.emplace(id, Liste.size());
    if (neu)
      Liste.emplace_back(id, std::move(typ));
    else
      Liste[it->second].second = std::move(typ);
  }
  // Null for an unknown id. The pointer leads into Liste, so a later Setze may invalidate it.
  const std::string* Typ(std::int32_t id) const {
    const auto it = Stelle.find(id);
    return it == Stelle.end() ? nullptr : &Liste[it->second].second;
  }
};

using Zuordnungen = std::unordered_map<std::int32_t, std::vector<std::int32_t>>;

// Liste holds the property boxes of ipco, Zu the property numbers per item. These numbers count
// from 1, in the order of Liste.
struct Eigenschaften {
  Boxen Liste;
  Zuordnungen Zu;
};

// One iloc entry with all its extents.
struct Ort {
  // How the offsets are to be understood. Lokalisiere serves method 0, plain file offsets.
  std::int32_t Konstruktion = 0;
  // Added to the offset of each extent.
  std::uint64_t Basis = 0;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> Stuecke;  // offset, length
};

// An iloc's header: its version and the byte sizes of its fields; `p` then stands at the count.
struct IlocKopf {
  std::int32_t Version = 0, Versatz = 0, Laenge = 0, Basis = 0, Index = 0;

  static IlocKopf Lies(Bytes d, std::int64_t& p, std::int64_t end) {
    IlocKopf k;
    k.Version = static_cast<std::int32_t>(Feld(d, p, 1, end));
    // Steps over the three flag bytes. Going through Feld keeps the truncation check.
    Feld(d, p, 3, end);
    const auto groessen = static_cast<std::int32_t>(Feld(d, p, 1, end));
    const auto groessen2 = static_cast<std::int32_t>(Feld(d, p, 1, end));
    // Four sizes share two bytes, one per half byte: 0x44 0x40 means offsets, lengths and base of
    // 4 bytes each and no index field.
    k.Versatz = groessen >> 4;
    k.Laenge = groessen & 15;
    k.Basis = groessen2 >> 4;
    k.Index = groessen2 & 15;
    return k;
  }
  // Version 2 widened the item ids to 4 bytes. The entry count has the same width, so this serves
  // for both.
  std::int32_t IdGroesse() const { return Version < 2 ? 2 : 4; }
  // One entry at `p`: its item id and location.
  std::pair<std::int32_t, Ort> Eintrag(Bytes d, std::int64_t& p, std::int64_t end) const {
    Ort o;
    const auto id = static_cast<std::int32_t>(Feld(d, p, IdGroesse(), end));
    // This field exists from version 1 on; the method sits in its low four bits.
    if (Version != 0) o.Konstruktion = static_cast<std::int32_t>(Feld(d, p, 2, end) & 15);
    // The data reference index. It is read past and not used.
    Feld(d, p, 2, end);
    o.Basis = Feld(d, p, Basis, end);
    const std::uint64_t stuecke = Feld(d, p, 2, end);
    for (std::uint64_t j = 0; j < stuecke; ++j) {
      // The extent index takes up space in the file from version 1 on, so it must be skipped to
      // keep the following fields aligned.
      if (Version != 0) Feld(d, p, Index, end);
      const std::uint64_t versatz = Feld(d, p, Versatz, end);
      const std::uint64_t laenge = Feld(d, p, Laenge, end);
      o.Stuecke.emplace_back(versatz, laenge);
    }
    return {id, std::move(o)};
  }
};

// The item's data: a slice of the file, or its extents joined.
struct Itemdaten {
  Bytes Stueck;
  std::vector<std::uint8_t> Verbunden;
  bool IstVerbunden = false;
  // For joined data the view points into this object, so the Itemdaten has to stay alive while the
  // view is in use. A single slice points into the file instead.
  Bytes Sicht() const { return IstVerbunden ? Bytes(Verbunden) : Stueck; }
};

// The first iloc read as far as the items asked for so far: each entry is parsed once however
// many items are located (a grid's tiles, many Exif items), and truncation behind the wanted
// entry is met only when a later entry is asked for, as a walk from the start would meet it.
class IlocLeser {
public:
  IlocLeser(Bytes d, const Box& iloc) : d_(d), end_(iloc.End), p_(iloc.ContentStart) {
    kopf_ = IlocKopf::Lies(d_, p_, end_);
    uebrig_ = Feld(d_, p_, kopf_.IdGroesse(), end_);
  }

  // Answers from the entries already read, otherwise reads on until the item turns up or none are
  // left. Pointers handed out stay valid, since an unordered_map does not move its elements when
  // it grows.
  const Ort* Suche(std::int32_t item) {
    if (const auto it = erste_.find(item); it != erste_.end()) return &it->second;
    while (uebrig_ > 0) {
      --uebrig_;
      auto [id, o] = kopf_.Eintrag(d_, p_, end_);
      // The first entry of an id wins: emplace drops a later duplicate.
      const auto [it, neu] = erste_.emplace(id, std::move(o));
      if (neu && id == item) return &it->second;
    }
    return nullptr;
  }

private:
  Bytes d_;
  std::int64_t end_, p_;
  IlocKopf kopf_;
  std::uint64_t uebrig_ = 0;
  std::unordered_map<std::int32_t, Ort> erste_;
};

// What the parsing steps share. Parse fills Daten, Meta, Typen and Eig before a decoding path
// runs; those paths take the Kontext as const.
struct Kontext {
  Bytes Daten;
  Boxen Meta;
  Eigenschaften Eig;
  // Created by the first call of Lokalisiere, which gets a const Kontext, hence mutable. As
  // lookups change it, one Kontext must not serve two threads at once.
  mutable std::optional<IlocLeser> Orte;
  Itemtypen Typen;
};

std::int32_t LiesPrimaryItemId(const Kontext& k) {
  const Box* p = Erste(k.Meta, "pitm");
  if (!p) throw basis::DatenFehler("HEIF ohne pitm-Box (kein primaeres Item benannt).");
  // Version and flags take four bytes; the id follows them.
  if (p->End - p->ContentStart < 4) throw basis::DatenFehler("HEIF pitm-Box abgeschnitten.");
  std::int64_t pos = p->ContentStart + 4;
  // The id has 2 bytes in version 0 and 4 in later versions.
  return static_cast<std::int32_t>(Feld(k.Daten, pos, Version(k.Daten, *p) == 0 ? 2 : 4, p->End));
}

Itemtypen LiesItemTypen(Bytes d, const Boxen& meta) {
  Itemtypen t;
  const Box* iinf = Erste(meta, "iinf");
  // Without iinf the list stays empty, and Parse then reports that the primary item has no type.
  if (!iinf) return t;
  std::int64_t pos = iinf->ContentStart;
  const std::int32_t v = static_cast<std::int32_t>(Feld(d, pos, 1, iinf->End));
  Feld(d, pos, 3, iinf->End);
  // The entry count is read past: ReadBoxes finds the entries by walking to the end of the box.
  Feld(d, pos, v == 0 ? 2 : 4, iinf->End);
  for (const Box& e : ReadBoxes(d, pos, iinf->End)) {
    if (e.Type != "infe") continue;
    if (e.End - e.ContentStart < 4) Abgeschnitten();
    const std::int32_t ev = d[static_cast<std::size_t>(e.ContentStart)];
    // Entries before version 2 carry no four-character type, so there is nothing to store for
    // them.
    if (ev < 2) continue;
    std::int64_t p = e.ContentStart + 4;
    const auto id = static_cast<std::int32_t>(Feld(d, p, ev == 2 ? 2 : 4, e.End));
    // Steps over the two-byte protection index that stands between id and type.
    Feld(d, p, 2, e.End);
    // Typtext does not check its range, so the four type bytes are checked here.
    if (p + 4 > e.End) Abgeschnitten();
    t.Setze(id, Typtext(d, p));
  }
  return t;
}

Zuordnungen LiesZuordnungen(Bytes d, const Box& ipma) {
  Zuordnungen z;
  std::int64_t p = ipma.ContentStart;
  const std::int32_t v = static_cast<std::int32_t>(Feld(d, p, 1, ipma.End));
  // The lowest flag bit selects two-byte property numbers instead of one-byte ones.
  const bool breit = (Feld(d, p, 3, ipma.End) & 1) != 0;
  const std::uint64_t anzahl = Feld(d, p, 4, ipma.End);
  for (std::uint64_t i = 0; i < anzahl; ++i) {
    const auto id = static_cast<std::int32_t>(Feld(d, p, v == 0 ? 2 : 4, ipma.End));
    const std::uint64_t n = Feld(d, p, 1, ipma.End);
    std::vector<std::int32_t> liste;
    // The top bit marks a property as essential and is masked off: 0x83 means property 3, and so
    // does 0x8003 in the wide form.
    for (std::uint64_t j = 0; j < n; ++j)
      liste.push_back(breit ? static_cast<std::int32_t>(Feld(d, p, 2, ipma.End) & 0x7FFF)
                            : static_cast<std::int32_t>(Feld(d, p, 1, ipma.End) & 0x7F));
    // A later entry for the same item replaces the earlier list.
    z[id] = std::move(liste);
  }
  return z;
}

// Each part is optional. Without iprp, ipco or ipma the matching member stays empty, and lookups
// then find nothing.
Eigenschaften LiesEigenschaften(Bytes d, const Boxen& meta) {
  Eigenschaften e;
  const Box* iprp = Erste(meta, "iprp");
  if (!iprp) return e;
  const Boxen kinder = ReadBoxes(d, iprp->ContentStart, iprp->End);
  if (const Box* ipco = Erste(kinder, "ipco")) e.Liste = ReadBoxes(d, ipco->ContentStart, ipco->End);
  if (const Box* ipma = Erste(kinder, "ipma")) e.Zu = LiesZuordnungen(d, *ipma);
  return e;
}

// The item's valid property indexes walked in order; the callback returns true to stop.
template <typename F>
void JedeEigenschaft(const Eigenschaften& e, std::int32_t item, F&& f) {
  // An item without an ipma entry has no properties of its own, so the callback does not run at
  // all.
  const auto it = e.Zu.find(item);
  if (it == e.Zu.end()) return;
  for (const std::int32_t i : it->second)
    if (i >= 1 && static_cast<std::size_t>(i) <= e.Liste.size() && f(e.Liste[static_cast<std::size_t>(i - 1)])) return;
}

// Finds the first box of this type that is tied to the item; null when there is none. The caller
// chooses whether a box of another item may stand in.
const Box* Zugeordnet(const Eigenschaften& e, std::int32_t item, std::string_view typ) {
  const Box* gefunden = nullptr;
  JedeEigenschaft(e, item, [&](const Box& b) {
    if (b.Type != typ) return false;
    gefunden = &b;
    return true;
  });
  return gefunden;
}

// When the item has no such property of its own, the first box of that type in the file stands in.
// A chosen box without content counts as missing; no further one is tried.
const Box* FindProperty(const Eigenschaften& e, std::int32_t item, std::string_view typ) {
  const Box* b = Zugeordnet(e, item, typ);
  if (!b) b = Erste(e.Liste, typ);
  return b && b->End > b->ContentStart ? b : nullptr;
}

// The box must come from ReadBoxes over the same data, which has already checked that it lies
// inside.
Bytes Nutzlast(Bytes d, const Box& b) {
  return d.subspan(static_cast<std::size_t>(b.ContentStart), static_cast<std::size_t>(b.End - b.ContentStart));
}

std::pair<std::int32_t, std::int32_t> FindPrimarySize(Bytes d, const Eigenschaften& e, std::int32_t item) {
  const Box* b = Zugeordnet(e, item, "ispe");
  if (!b) b = Erste(e.Liste, "ispe");
  if (!b) throw basis::DatenFehler("HEIF: keine ispe-Eigenschaft fuer das primaere Item.");
  // Twelve bytes are needed: four of version and flags, then width and height with four each.
  // Gross does not check, so this must come first.
  if (b->End - b->ContentStart < 12) Abgeschnitten();
  return {static_cast<std::int32_t>(Gross(d, b->ContentStart + 4, 4)),
          static_cast<std::int32_t>(Gross(d, b->ContentStart + 8, 4))};
}

// A size of 0 x 0 tells KodierteGroessePasstZurIspe to skip its comparison, so a missing ispe does
// not prevent decoding.
std::pair<std::int32_t, std::int32_t> IspeOderNull(Bytes d, const Eigenschaften& e, std::int32_t item) {
  try {
    return FindPrimarySize(d, e, item);
  } catch (const basis::DatenFehler&) {
    return {0, 0};
  }
}

// Walks the iloc entries; for each calls f(id, entry) until it returns true.
template <typename F>
void LiesIloc(Bytes d, const Box& iloc, F&& f) {
  // Starts at the beginning of the box on each call, unlike IlocLeser, which keeps its place
  // between calls.
  std::int64_t p = iloc.ContentStart;
  const std::int64_t end = iloc.End;
  const IlocKopf kopf = IlocKopf::Lies(d, p, end);
  const std::uint64_t anzahl = Feld(d, p, kopf.IdGroesse(), end);
  for (std::uint64_t i = 0; i < anzahl; ++i) {
    const auto [id, o] = kopf.Eintrag(d, p, end);
    if (f(id, o)) return;
  }
}

// Adds up the extent lengths for BitstreamLength and the status text; no read depends on the
// result. The callback always asks to go on, so the whole box is walked and a truncation anywhere
// in it gives 0.
std::int32_t TryGetBitstreamLength(const Kontext& k, std::int32_t item) {
  const Box* iloc = Erste(k.Meta, "iloc");
  if (!iloc) return 0;
  try {
    std::unordered_map<std::int32_t, std::uint32_t> summen;
    LiesIloc(k.Daten, *iloc, [&](std::int32_t id, const Ort& o) {
      std::uint32_t s = 0;
      for (const auto& st : o.Stuecke) s += static_cast<std::uint32_t>(st.second);
      // For an id that occurs twice the last entry counts here.
      summen[id] = s;
      return false;
    });
    const auto it = summen.find(item);
    return it == summen.end() ? 0 : static_cast<std::int32_t>(it->second);
  } catch (const basis::DatenFehler&) {
    return 0;
  }
}

// The item's data from the first iloc: construction method 0 only, every extent inside the
// file; several extents are joined in order. Empty when the item is not located.
std::optional<Itemdaten> Lokalisiere(const Kontext& k, std::int32_t item) {
  const Box* iloc = Erste(k.Meta, "iloc");
  if (!iloc) return std::nullopt;
  // A header that fails to read fails again each time, as a fresh walk would.
  if (!k.Orte) k.Orte.emplace(k.Daten, *iloc);
  // A truncated iloc raises a DatenFehler here, which passes on to the caller; an item that is not
  // listed gives null.
  const Ort* ort = k.Orte->Suche(item);
  if (!ort || ort->Konstruktion != 0) return std::nullopt;
  const auto laenge = static_cast<std::int64_t>(k.Daten.size());
  // An item with no extents is located but empty, which is not the same as not found. Callers
  // check the size themselves.
  if (ort->Stuecke.empty()) return Itemdaten{};
  std::int64_t summe = 0;
  for (const auto& [versatz, n] : ort->Stuecke) {
    const std::uint64_t anfang = ort->Basis + versatz;
    // The first test finds a 64-bit sum that wrapped around. Lengths from 2^63 up turn negative in
    // the cast, which the last test catches; after that the signed arithmetic below cannot
    // overflow.
    if (anfang < ort->Basis || anfang > GroessterVersatz || static_cast<std::int64_t>(n) > GroessterVersatz ||
        static_cast<std::int64_t>(n) < 0)
      return std::nullopt;
    if (static_cast<std::int64_t>(anfang) + static_cast<std::int64_t>(n) > laenge) return std::nullopt;
    // Extents that fit one by one may still add up to too much: in a file of 1000 bytes, two
    // overlapping ones of 600 pass the check above, but their sum of 1200 is refused.
    summe += static_cast<std::int64_t>(n);
  }
  // An item's pieces never hold more than the file: repeated extents cannot inflate it.
  if (summe > laenge) return std::nullopt;
  Itemdaten daten;
  // A single extent stays a view into the file, which saves a copy.
  if (ort->Stuecke.size() == 1) {
    daten.Stueck = k.Daten.subspan(static_cast<std::size_t>(ort->Basis + ort->Stuecke[0].first),
                                   static_cast<std::size_t>(ort->Stuecke[0].second));
    return daten;
  }
  daten.Verbunden.reserve(static_cast<std::size_t>(summe));
  for (const auto& [versatz, n] : ort->Stuecke) {
    const auto teil = k.Daten.subspan(static_cast<std::size_t>(ort->Basis + versatz), static_cast<std::size_t>(n));
    daten.Verbunden.insert(daten.Verbunden.end(), teil.begin(), teil.end());
  }
  daten.IstVerbunden = true;
  return daten;
}

// Item IDs of iref children of one type: (from, to-list) in file order.
std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> LiesVerweise(const Kontext& k, std::string_view typ) {
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> ergebnis;
  const Box* iref = Erste(k.Meta, "iref");
  if (!iref || iref->End - iref->ContentStart < 4) return ergebnis;
  const Bytes d = k.Daten;
  // The version of iref sets the width of all ids in its children: 2 bytes in version 0, otherwise
  // 4.
  const std::int32_t breite = Version(d, *iref) == 0 ? 2 : 4;
  for (const Box& c : ReadBoxes(d, iref->ContentStart + 4, iref->End)) {
    // A child too short for its source id and count is passed over instead of raising an error.
    if (c.Type != typ || c.ContentStart + breite + 2 > c.End) continue;
    std::int64_t p = c.ContentStart;
    const auto von = static_cast<std::int32_t>(Gross(d, p, breite));
    p += breite;
    const auto n = static_cast<std::int64_t>(Gross(d, p, 2));
    p += 2;
    std::vector<std::int32_t> zu;
    // The list also stops at the end of the box, so a count that claims more yields just the ids
    // that are there.
    for (std::int64_t i = 0; i < n && p + breite <= c.End; ++i, p += breite)
      zu.push_back(static_cast<std::int32_t>(Gross(d, p, breite)));
    ergebnis.emplace_back(von, std::move(zu));
  }
  return ergebnis;
}

// Follows references backwards: the result holds the items whose lists name ziel. Auxiliary
// pictures are found this way, because an auxl reference points from them to the main picture.
std::vector<std::int32_t> ReadReferencesTo(const Kontext& k, std::string_view typ, std::int32_t ziel) {
  std::vector<std::int32_t> von;
  for (const auto& [quelle, zu] : LiesVerweise(k, typ))
    for (const std::int32_t z : zu)
      if (z == ziel) von.push_back(quelle);
  return von;
}

// The order of the targets is kept, since TryComposeGrid places the tiles by it, row by row.
std::vector<std::int32_t> ReadDerivedFrom(const Kontext& k, std::int32_t item) {
  std::vector<std::int32_t> zu;
  for (const auto& [quelle, ziele] : LiesVerweise(k, "dimg"))
    if (quelle == item) zu.insert(zu.end(), ziele.begin(), ziele.end());
  return zu;
}

// ---- HEVC ----

std::optional<HevcSequenceParameterSet> TryParseSps(const Kontext& k, std::int32_t item) {
  // Damage in hvcC or in the parameter set gives an empty result, so the container can still be
  // reported without a picture. If there are several sets, the first is used.
  try {
    const Box* b = FindProperty(k.Eig, item, "hvcC");
    if (!b) return std::nullopt;
    const HevcConfiguration c = HevcConfiguration::Parse(Nutzlast(k.Daten, *b));
    if (c.SequenceParameterSets.empty()) return std::nullopt;
    return HevcSequenceParameterSet::Parse(c.SequenceParameterSets.front());
  } catch (const basis::DatenFehler&) {
    return std::nullopt;
  }
}

bool KodierteGroessePasstZurIspe(const HevcSequenceParameterSet& s, std::int32_t w, std::int32_t h) {
  // Coding blocks of 8 to 64 and tree blocks of 16 to 64 samples. This has to come before the
  // shifts below, which need small exponents.
  if (s.Log2MinCbSize < 3 || s.Log2MinCbSize > 6 || s.Log2CtbSize < 4 || s.Log2CtbSize > 6 ||
      s.Log2CtbSize < s.Log2MinCbSize)
    return false;
  const std::int32_t cb = 1 << s.Log2MinCbSize, ctb = 1 << s.Log2CtbSize;
  if (s.PicWidthInLumaSamples % cb != 0 || s.PicHeightInLumaSamples % cb != 0) return false;
  // The coded size may exceed the stated one by padding of less than one tree block: 1080 rows
  // coded as 1088 pass, as 8 < 64. With an unknown size of 0 the comparison is left out.
  if (w > 0 && h > 0) {
    if (s.PicWidthInLumaSamples < w || s.PicHeightInLumaSamples < h) return false;
    if (s.PicWidthInLumaSamples - w >= ctb || s.PicHeightInLumaSamples - h >= ctb) return false;
  }
  return true;
}

// Walks the length-prefixed units and returns a copy of the first slice. Parameter sets and
// messages in front of it are skipped.
std::vector<std::uint8_t> ExtractFirstSliceNal(Bytes d, std::int32_t laengenGroesse) {
  std::size_t p = 0;
  const auto n = static_cast<std::size_t>(laengenGroesse);
  while (p + n <= d.size()) {
    const std::uint64_t laenge = Gross(d, static_cast<std::int64_t>(p), laengenGroesse);
    p += n;
    // A unit header has two bytes, so a shorter unit, or one longer than the rest of the data,
    // ends the search with an empty result.
    if (laenge < 2 || laenge > d.size() - p) return {};
    const auto einheit = d.subspan(p, static_cast<std::size_t>(laenge));
    p += static_cast<std::size_t>(laenge);
    // Bit 0x40 is the top bit of the six-bit unit type. When clear, the type is below 32, a slice:
    // 0x26 is type 19 and is taken, 0x42 is type 33, a parameter set, and is skipped.
    if ((einheit[0] & 0x40) == 0) return {einheit.begin(), einheit.end()};
  }
  return {};
}

// The item's nclx colour, when associated with it: it wins over the stream's.
std::optional<HevcPictureDecoder::Farbbeschreibung> Nclx(const Kontext& k, std::int32_t item) {
  std::optional<HevcPictureDecoder::Farbbeschreibung> farbe;
  JedeEigenschaft(k.Eig, item, [&](const Box& b) {
    // Eleven bytes are needed: the four-character kind, three two-byte codes and the range byte.
    // Returning false goes on to the next property, so a colr box holding a profile does not hide
    // an nclx one.
    if (b.Type != "colr" || b.End - b.ContentStart < 11 || Typtext(k.Daten, b.ContentStart) != "nclx") return false;
    // The matrix code is the last of the three and stands at offset 8; the top bit of byte 10 is
    // the full range flag.
    farbe = HevcPictureDecoder::Farbbeschreibung{static_cast<std::int32_t>(Gross(k.Daten, b.ContentStart + 8, 2)),
                                                 (k.Daten[static_cast<std::size_t>(b.ContentStart + 10)] & 0x80) != 0};
    return true;
  });
  return farbe;
}

std::optional<HevcPictureDecoder::Picture> TryDecodeHevcPicture(const Kontext& k, std::int32_t item,
                                                                const HevcSequenceParameterSet& sps, std::int32_t w,
                                                                std::int32_t h,
                                                                const HevcConfiguration* vorab = nullptr) {
  // The product is taken in 64 bits and held against PixelCap before any decoding, so a huge
  // stated size costs nothing.
  const std::int64_t proben = std::int64_t{sps.PicWidthInLumaSamples} * sps.PicHeightInLumaSamples;
  if (proben < 1 || proben > PixelCap) return std::nullopt;
  if (!KodierteGroessePasstZurIspe(sps, w, h)) return std::nullopt;
  try {
    std::optional<HevcConfiguration> eigene;
    // A grid passes in the configuration it has already parsed; a single picture parses its own.
    // eigene has to live outside this block because c refers to it below.
    if (!vorab) {
      const Box* b = FindProperty(k.Eig, item, "hvcC");
      if (!b) return std::nullopt;
      eigene = HevcConfiguration::Parse(Nutzlast(k.Daten, *b));
    }
    const HevcConfiguration& c = vorab ? *vorab : *eigene;
    if (c.SequenceParameterSets.empty() || c.PictureParameterSets.empty()) return std::nullopt;
    const auto daten = Lokalisiere(k, item);
    if (!daten || daten->Sicht().empty()) return std::nullopt;
    const auto slice = ExtractFirstSliceNal(daten->Sicht(), c.NalLengthSize);
    if (slice.empty()) return std::nullopt;
    auto bild =
        HevcPictureDecoder::DecodePicture(c.SequenceParameterSets.front(), c.PictureParameterSets.front(), slice);
    // Set after decoding and before the caller converts to RGB, so that conversion can use the
    // item's colour description.
    if (const auto farbe = Nclx(k, item)) bild.Farbe = *farbe;
    return bild;
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  } catch (const basis::ArgumentFehler&) {
  } catch (const basis::OperationFehler&) {
  } catch (const std::out_of_range&) {
  } catch (const std::overflow_error&) {
  }
  // The errors listed above all end here as no picture, so a damaged stream does not make Parse
  // fail. Other exceptions pass through.
  return std::nullopt;
}

std::optional<std::string> ReadAuxiliaryUrn(const Kontext& k, std::int32_t item) {
  // Zugeordnet rather than FindProperty: with the fallback, an item lacking auxC would take on the
  // name of another one.
  const Box* b = Zugeordnet(k.Eig, item, "auxC");
  if (!b || b->End - b->ContentStart < 4) return std::nullopt;
  std::string urn;
  // The name follows version and flags and ends at a zero byte or at the end of the box, so the
  // terminator may be missing.
  for (std::int64_t p = b->ContentStart + 4; p < b->End && k.Daten[static_cast<std::size_t>(p)] != 0; ++p) {
    const std::uint8_t c = k.Daten[static_cast<std::size_t>(p)];
    urn.push_back(c <= 127 ? static_cast<char>(c) : '?');
  }
  if (urn.empty()) return std::nullopt;
  return urn;
}

std::optional<HevcPictureDecoder::Picture> TryDecodeAuxiliaryPicture(const Kontext& k, std::int32_t primary,
                                                                     std::string_view urn) {
  try {
    // The first item with the wanted name decides. If it does not decode, the result is empty and
    // later candidates are not tried.
    for (const std::int32_t kandidat : ReadReferencesTo(k, "auxl", primary)) {
      if (ReadAuxiliaryUrn(k, kandidat) != urn) continue;
      const auto sps = TryParseSps(k, kandidat);
      if (!sps) return std::nullopt;
      const auto [w, h] = IspeOderNull(k.Daten, k.Eig, kandidat);
      return TryDecodeHevcPicture(k, kandidat, *sps, w, h);
    }
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  return std::nullopt;
}

RgbaImage ApplyAlphaAuxiliary(const RgbaImage& bild, const RgbaImage& alpha) {
  // Pictures of different size cannot be matched pixel by pixel; the main picture is then returned
  // without the alpha.
  if (bild.Width() != alpha.Width() || bild.Height() != alpha.Height()) return bild;
  auto feld = std::make_shared<std::vector<std::uint8_t>>(bild.Rgba().begin(), bild.Rgba().end());
  const auto a = alpha.Rgba();
  // Alpha is the brightness of the auxiliary picture. The weights add up to 1000, so a grey pixel
  // keeps its value: 255 gives 255. The result gets its own buffer, and the source picture stays
  // as it was.
  for (std::size_t i = 0; i + 3 < feld->size(); i += 4)
    (*feld)[i + 3] = static_cast<std::uint8_t>((299 * a[i] + 587 * a[i + 1] + 114 * a[i + 2]) / 1000);
  return RgbaImage(bild.Width(), bild.Height(), std::move(feld));
}

Rgba64Image ApplyAlphaAuxiliary64(const Rgba64Image& bild, const Rgba64Image& alpha) {
  if (bild.Width() != alpha.Width() || bild.Height() != alpha.Height()) return bild;
  auto feld = std::make_shared<std::vector<std::uint16_t>>(bild.Rgba().begin(), bild.Rgba().end());
  const auto a = alpha.Rgba();
  // Takes the first channel directly, without the weights of the 8-bit version; the two agree for
  // grey pixels.
  for (std::size_t i = 0; i + 3 < feld->size(); i += 4) (*feld)[i + 3] = a[i];
  return Rgba64Image(bild.Width(), bild.Height(), std::move(feld));
}

std::string ChromaName(std::int32_t idc) {
  switch (idc) {
    case 0: return "monochrom";
    case 1: return "4:2:0";
    case 2: return "4:2:2";
    case 3: return "4:4:4";
    default: return "?";
  }
}

void DekodiereHevc(const Kontext& k, HeifImageInfo& info) {
  const std::int32_t primary = info.PrimaryItemId;
  info.HevcSps = TryParseSps(k, primary);
  info.BitstreamLength = TryGetBitstreamLength(k, primary);
  std::optional<HevcPictureDecoder::Picture> bild;
  // Decoding needs the parameter set, so a picture implies that HevcSps is set. The status text
  // below relies on this when it reads s in its first branch.
  if (info.HevcSps) bild = TryDecodeHevcPicture(k, primary, *info.HevcSps, info.Width, info.Height);
  if (bild) info.Image = std::make_shared<RgbaImage>(bild->ToRgba());
  const auto alpha = TryDecodeAuxiliaryPicture(k, primary, UrnAlpha);
  if (alpha && info.Image) info.Image = std::make_shared<RgbaImage>(ApplyAlphaAuxiliary(*info.Image, alpha->ToRgba()));
  // Deeper pictures are converted a second time at 16 bits. Alpha is applied to both versions
  // separately, because each conversion starts from the decoded picture.
  if (bild && bild->BitDepth > 8) {
    Rgba64Image tief = bild->ToRgba64();
    if (alpha) tief = ApplyAlphaAuxiliary64(tief, alpha->ToRgba64());
    info.Image64 = std::make_shared<Rgba64Image>(std::move(tief));
  }
  // The depth picture is looked up on its own and may be present even when the main picture
  // failed.
  if (const auto tiefe = TryDecodeAuxiliaryPicture(k, primary, UrnTiefe))
    info.DepthImage = std::make_shared<RgbaImage>(tiefe->ToRgba());
  const auto& s = info.HevcSps;
  if (info.Image)
    info.Status = "HEVC-Intra-Bild dekodiert (" + std::to_string(info.Image->Width()) + "x" +
                  std::to_string(info.Image->Height()) + ", Chroma " + ChromaName(s->ChromaFormatIdc) + ", " +
                  std::to_string(s->BitDepthLuma) + " bit).";
  else if (s)
    info.Status = "HEVC-Container + SPS geparst (kodiert " + std::to_string(s->PicWidthInLumaSamples) + "x" +
                  std::to_string(s->PicHeightInLumaSamples) + ", Chroma " + ChromaName(s->ChromaFormatIdc) + ", " +
                  std::to_string(s->BitDepthLuma) + " bit; Bitstrom " + std::to_string(info.BitstreamLength) +
                  " Bytes). Pixel nicht dekodiert (nicht unterstuetzter Merkmalssatz; v1-Grenze).";
  else
    info.Status = "HEVC-Container geparst, SPS nicht lesbar; Pixel nicht dekodiert (v1-Grenze).";
}

// ---- AV1 ----

std::optional<Av1SequenceHeader> TryReadSequence(Bytes bytes) {
  try {
    Av1ObuInfo obu;
    // The payload range found here is cut out for the parser, which gets the payload without the
    // unit's own header.
    if (!Av1Obu::TryFind(bytes, Av1ObuType::SequenceHeader, obu)) return std::nullopt;
    return Av1SequenceHeader::Parse(
        bytes.subspan(static_cast<std::size_t>(obu.PayloadOffset), static_cast<std::size_t>(obu.PayloadLength)));
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
    // A profile the decoder does not know: no header, as for damage; the frame's reason says why.
  }
  return std::nullopt;
}

std::optional<Av1DecodedFrame> TryDecodeAv1Frame(const Kontext& k, std::int32_t item, std::string& grund) {
  // Set before the search, so the caller has a reason even when no data turns up. DekodiereAv1
  // uses the text only when no picture came out.
  grund = "die Bilddaten liessen sich nicht finden.";
  const auto daten = Lokalisiere(k, item);
  if (!daten) return std::nullopt;
  return Av1Reconstruction::Decode(daten->Sicht(), grund);
}

std::optional<Av1DecodedFrame> TryDecodeAv1Auxiliary(const Kontext& k, std::int32_t primary) {
  try {
    for (const std::int32_t kandidat : ReadReferencesTo(k, "auxl", primary)) {
      const auto urn = ReadAuxiliaryUrn(k, kandidat);
      // Either alpha name is accepted. The first match decides, and its own failure reason is
      // dropped, since a missing alpha does not stop the main picture.
      if (urn != UrnAlphaCicp && urn != UrnAlpha) continue;
      std::string grund;
      return TryDecodeAv1Frame(k, kandidat, grund);
    }
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  return std::nullopt;
}

void DekodiereAv1(const Kontext& k, HeifImageInfo& info) {
  const std::int32_t primary = info.PrimaryItemId;
  info.BitstreamLength = TryGetBitstreamLength(k, primary);
  // A damaged av1C costs no more than the configuration; the picture is still tried from the
  // item's data.
  try {
    if (const Box* b = FindProperty(k.Eig, primary, "av1C"))
      info.Av1Config = Av1Configuration::Parse(Nutzlast(k.Daten, *b));
  } catch (const basis::DatenFehler&) {
  }
  if (info.Av1Config && !info.Av1Config->ConfigObus.empty())
    info.Av1Sequence = TryReadSequence(info.Av1Config->ConfigObus);
  // The sequence header may be missing from av1C, in which case it is taken from the coded data.
  // It serves the status text and metadata, not the decoding call below.
  if (!info.Av1Sequence)
    if (const auto daten = Lokalisiere(k, primary)) info.Av1Sequence = TryReadSequence(daten->Sicht());
  std::string grund;
  const auto frame = TryDecodeAv1Frame(k, primary, grund);
  if (frame) {
    info.Image = Av1Reconstruction::ToRgba(&*frame);
    // The decoded size replaces the one from ispe, so Width and Height match the pixels handed
    // out.
    info.Width = info.Image->Width();
    info.Height = info.Image->Height();
    const auto alpha = TryDecodeAv1Auxiliary(k, primary);
    if (alpha)
      info.Image = std::make_shared<RgbaImage>(ApplyAlphaAuxiliary(*info.Image, *Av1Reconstruction::ToRgba(&*alpha)));
    if (frame->BitDepth > 8) {
      auto tief = Av1Reconstruction::ToRgba64(&*frame);
      if (alpha)
        tief = std::make_shared<Rgba64Image>(ApplyAlphaAuxiliary64(*tief, *Av1Reconstruction::ToRgba64(&*alpha)));
      info.Image64 = std::move(tief);
    }
  }
  const auto& s = info.Av1Sequence;
  const std::string chroma = s ? s->ChromaFormatName() : "unbekannt";
  // Without a readable sequence header the text falls back to 8 bits.
  const std::string bits = std::to_string(s ? s->BitDepth : 8);
  if (info.Image)
    info.Status = "AV1-Einzelbild dekodiert (" + std::to_string(info.Image->Width()) + "x" +
                  std::to_string(info.Image->Height()) + ", Chroma " + chroma + ", " + bits + " bit).";
  else if (s)
    info.Status = "AV1-Container + Sequenzkopf geparst (kodiert " + std::to_string(s->MaxFrameWidth) + "x" +
                  std::to_string(s->MaxFrameHeight) + ", Chroma " + chroma + ", " + bits + " bit; Bitstrom " +
                  std::to_string(info.BitstreamLength) + " Bytes). Pixel nicht dekodiert: " + grund;
  else
    info.Status = "AVIF-Container geparst, AV1-Sequenzkopf nicht lesbar; Pixel nicht dekodiert (v1-Grenze).";
}

// ---- grids ----

struct Gitter {
  std::int32_t Zeilen = 0, Spalten = 0, Breite = 0, Hoehe = 0;
};

std::optional<Gitter> ReadGridDescriptor(const Kontext& k, std::int32_t item) {
  // A grid item's data is a small descriptor rather than a picture: version, flags, rows less one,
  // columns less one, then width and height.
  const auto daten = Lokalisiere(k, item);
  if (!daten || daten->Sicht().size() < 8) return std::nullopt;
  const Bytes d = daten->Sicht();
  // Rows and columns are stored less one: bytes 1 and 2 mean 2 rows and 3 columns.
  Gitter g{d[2] + 1, d[3] + 1, 0, 0};
  // The lowest flag bit selects 4-byte sizes, which need 12 bytes in all. A shorter descriptor
  // leaves both sizes at 0 and is refused below.
  if ((d[1] & 1) != 0) {
    if (d.size() >= 12) {
      g.Breite = static_cast<std::int32_t>(Gross(d, 4, 4));
      g.Hoehe = static_cast<std::int32_t>(Gross(d, 8, 4));
    }
  } else {
    g.Breite = static_cast<std::int32_t>(Gross(d, 4, 2));
    g.Hoehe = static_cast<std::int32_t>(Gross(d, 6, 2));
  }
  // Sizes from 2^31 up turned negative in the cast and are refused here together with zero.
  if (g.Breite <= 0 || g.Hoehe <= 0) return std::nullopt;
  return g;
}

// A side of n tiles of size t covers the output side s only when the last tile reaches into it.
bool Deckt(std::int32_t n, std::int32_t t, std::int32_t s) {
  // With 3 tiles of 512, a side of 1200 fits, as 1024 < 1200 <= 1536. A side of 1000 does not,
  // because the third tile would lie wholly outside.
  return t > 0 && std::int64_t{n - 1} * t < s && s <= std::int64_t{n} * t;
}

// Bild64 stays null unless a tile has more than 8 bits per sample.
struct Zusammensetzung {
  std::shared_ptr<const RgbaImage> Bild;
  std::shared_ptr<const Rgba64Image> Bild64;
};

std::optional<Zusammensetzung> TryComposeGrid(const Kontext& k, std::int32_t item) {
  try {
    if (!Erste(k.Meta, "iloc")) return std::nullopt;
    const auto g = ReadGridDescriptor(k, item);
    if (!g) return std::nullopt;
    const std::vector<std::int32_t> kacheln = ReadDerivedFrom(k, item);
    // The tile count must match rows times columns exactly, because a tile's place follows from
    // its index alone.
    if (kacheln.empty() || std::int64_t{g->Zeilen} * g->Spalten != static_cast<std::int64_t>(kacheln.size()))
      return std::nullopt;
    if (std::int64_t{g->Breite} * g->Hoehe > PixelCap) return std::nullopt;
    // Every tile's size is known from its parameter set before any tile is decoded: a grid whose
    // tiles cannot cover the output, or cover it many times over, is refused unread.
    std::vector<HevcSequenceParameterSet> saetze;
    // The size shared by all tiles, taken from the first one.
    std::int32_t tw = 0, th = 0;
    // Tiles mostly share one hvcC: each box is parsed once, however many tiles name it.
    std::unordered_map<const Box*, std::optional<HevcSequenceParameterSet>> gelesen;
    std::unordered_map<const Box*, HevcConfiguration> konfigurationen;
    // Pointers into konfigurationen. They stay valid while the map grows, since an unordered_map
    // does not move its elements.
    std::vector<const HevcConfiguration*> jeKachel;
    for (const std::int32_t kachel : kacheln) {
      const Box* hvcc = FindProperty(k.Eig, kachel, "hvcC");
      if (!hvcc) return std::nullopt;
      auto [eintrag, neu] = gelesen.try_emplace(hvcc);
      // On the first tile that names this box, both the parameter set and the configuration are
      // read. Later tiles reuse them.
      if (neu) {
        eintrag->second = TryParseSps(k, kachel);
        if (eintrag->second) konfigurationen.emplace(hvcc, HevcConfiguration::Parse(Nutzlast(k.Daten, *hvcc)));
      }
      // A copy, because the map entry has to remain whole for the next tile with the same box; the
      // copy is moved into saetze below.
      auto sps = eintrag->second;
      if (sps) jeKachel.push_back(&konfigurationen.at(hvcc));
      if (!sps) return std::nullopt;
      // The visible size is the coded size less the cropping window, for example 1088 - 8 = 1080
      // rows. Tiles are laid out by it.
      const std::int32_t w = sps->PicWidthInLumaSamples - sps->FensterLinks - sps->FensterRechts;
      const std::int32_t h = sps->PicHeightInLumaSamples - sps->FensterOben - sps->FensterUnten;
      if (saetze.empty()) {
        tw = w;
        th = h;
        // Checking the first tile is enough, since tiles of another size are refused.
        if (!Deckt(g->Spalten, tw, g->Breite) || !Deckt(g->Zeilen, th, g->Hoehe)) return std::nullopt;
      } else if (w != tw || h != th) {
        return std::nullopt;
      }
      saetze.push_back(std::move(*sps));
    }
    const auto breite = static_cast<std::size_t>(g->Breite);
    // Four bytes per pixel, all zero at first. It is allocated after the checks on size and
    // coverage have passed.
    auto leinwand = std::make_shared<std::vector<std::uint8_t>>(breite * static_cast<std::size_t>(g->Hoehe) * 4);
    std::shared_ptr<std::vector<std::uint16_t>> leinwand64;
    for (std::size_t i = 0; i < kacheln.size(); ++i) {
      const auto [iw, ih] = IspeOderNull(k.Daten, k.Eig, kacheln[i]);
      const auto bild = TryDecodeHevcPicture(k, kacheln[i], saetze[i], iw, ih, jeKachel[i]);
      // One failing tile gives up the whole grid; a partly filled picture is not returned.
      if (!bild) return std::nullopt;
      const RgbaImage acht = bild->ToRgba();
      // The row copies below assume exactly tw by th pixels, so the decoded size is checked
      // against the size announced earlier.
      if (acht.Width() != tw || acht.Height() != th) return std::nullopt;
      std::optional<Rgba64Image> tief;
      if (bild->BitDepth > 8) {
        tief = bild->ToRgba64();
        if (!leinwand64) leinwand64 = std::make_shared<std::vector<std::uint16_t>>(leinwand->size());
      }
      // Tiles run row by row: with 3 columns, tile 4 lands in column 1 of row 1.
      const std::int64_t x0 = std::int64_t{tw} * static_cast<std::int64_t>(i % static_cast<std::size_t>(g->Spalten));
      const std::int64_t y0 = std::int64_t{th} * static_cast<std::int64_t>(i / static_cast<std::size_t>(g->Spalten));
      // The last row and column may stick out and are cut off: with tiles of 512 and a side of
      // 1200, the third contributes 176. Deckt has made sure that this is above zero.
      const std::int64_t zeilen = std::min<std::int64_t>(th, g->Hoehe - y0);
      const std::int64_t spalten = std::min<std::int64_t>(tw, g->Breite - x0);
      for (std::int64_t y = 0; y < zeilen; ++y) {
        // Source rows are tw pixels wide and target rows g->Breite, so the two offsets grow at
        // different steps.
        const auto quelle = static_cast<std::size_t>(y * tw * 4);
        const auto ziel = static_cast<std::size_t>(((y0 + y) * g->Breite + x0) * 4);
        const auto n = static_cast<std::size_t>(spalten * 4);
        std::copy_n(acht.Rgba().begin() + static_cast<std::ptrdiff_t>(quelle), n,
                    leinwand->begin() + static_cast<std::ptrdiff_t>(ziel));
        if (tief)
          std::copy_n(tief->Rgba().begin() + static_cast<std::ptrdiff_t>(quelle), n,
                      leinwand64->begin() + static_cast<std::ptrdiff_t>(ziel));
      }
    }
    Zusammensetzung z;
    z.Bild = std::make_shared<RgbaImage>(g->Breite, g->Hoehe, std::move(leinwand));
    if (leinwand64) z.Bild64 = std::make_shared<Rgba64Image>(g->Breite, g->Hoehe, std::move(leinwand64));
    return z;
  } catch (const basis::DatenFehler&) {
  } catch (const basis::NichtUnterstuetztFehler&) {
  }
  return std::nullopt;
}

void SetzeGitter(const Kontext& k, HeifImageInfo& info) {
  const auto z = TryComposeGrid(k, info.PrimaryItemId);
  if (!z) {
    // Width and Height keep the values from ispe when the grid fails.
    info.Status = "Kachelgitter nicht zusammengesetzt: mindestens eine Kachel liess sich nicht dekodieren.";
    return;
  }
  info.Image = z->Bild;
  info.Image64 = z->Bild64;
  info.Width = z->Bild->Width();
  info.Height = z->Bild->Height();
  info.Status =
      "Kachelgitter zusammengesetzt (" + std::to_string(info.Width) + "x" + std::to_string(info.Height) + ").";
}

// ---- Exif and orientation ----

std::optional<ExifData> LiesExif(const Kontext& k, std::int32_t primary) {
  try {
    if (!Erste(k.Meta, "iloc")) return std::nullopt;
    const auto verweise = LiesVerweise(k, "cdsc");
    // One Exif item may have several cdsc references, so their targets are merged per source.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> beschreibt;
    for (const auto& [von, zu] : verweise) {
      auto& liste = beschreibt[von];
      liste.insert(liste.end(), zu.begin(), zu.end());
    }
    for (const auto& [id, typ] : k.Typen.Liste) {
      if (typ != "Exif") continue;
      const auto it = beschreibt.find(id);
      // An item that describes other pictures but not the primary one is passed over. One without
      // any cdsc reference is accepted.
      if (it != beschreibt.end() && std::find(it->second.begin(), it->second.end(), primary) == it->second.end())
        continue;
      const auto daten = Lokalisiere(k, id);
      if (!daten || daten->Sicht().size() < 4) continue;
      const Bytes d = daten->Sicht();
      const std::uint64_t versatz = Gross(d, 0, 4);
      // The first four bytes say how far after them the block begins. The value is compared with
      // what remains, at least 0 as the size was checked, so the cut below stays inside the data.
      if (versatz > d.size() - 4) continue;
      Bytes block = d.subspan(4 + static_cast<std::size_t>(versatz));
      static constexpr std::uint8_t kopf[] = {'E', 'x', 'i', 'f', 0, 0};
      // The offset may point before the Exif marker or just after it. With offset 0 the six marker
      // bytes are still there and are removed; with offset 6 they have been passed.
      if (block.size() > 5 && std::equal(kopf, kopf + 6, block.begin())) block = block.subspan(6);
      std::optional<ExifData> exif;
      // An item that does not decode leaves the search running, so a later one may still serve.
      if (ExifCodec::TryDecode(block, exif) && exif) return exif;
    }
  } catch (const basis::DatenFehler&) {
  }
  return std::nullopt;
}

std::optional<std::int32_t> LiesAusrichtung(const Kontext& k, std::int32_t item) {
  bool gespiegelt = false, gesehen = false;
  // Anticlockwise quarter turns applied after the mirroring. The value may turn negative, which
  // Ausrichtung allows.
  std::int64_t q = 0;
  JedeEigenschaft(k.Eig, item, [&](const Box& b) {
    if (b.End <= b.ContentStart) return false;
    const std::uint8_t erstes = k.Daten[static_cast<std::size_t>(b.ContentStart)];
    if (b.Type == "irot") {
      q += erstes & 3;
      gesehen = true;
    } else if (b.Type == "imir") {
      gespiegelt = !gespiegelt;
      // Mirroring reverses the turns made so far, and axis 1 adds a half turn. One turn followed
      // by axis 0 gives q = -1 and code 7; axis 0 followed by one turn gives q = 1 and code 5. The
      // order of the properties therefore matters.
      q = 2 * (erstes & 1) - q;
      gesehen = true;
    }
    // The walk does not stop early, because all rotations and mirrorings add up to one result.
    return false;
  });
  // Empty means that the file states nothing, which lets Parse fall back on Exif. A rotation of 0
  // does count as a statement and gives code 1.
  if (!gesehen) return std::nullopt;
  return Bildausrichtung::Ausrichtung(gespiegelt, q);
}

}  // namespace

std::vector<Box> ReadBoxes(std::span<const std::uint8_t> data, std::int64_t start, std::int64_t end) {
  std::vector<Box> boxen;
  // Reads the boxes lying side by side from start to end and does not descend into them. Fewer
  // than 8 bytes left over are ignored. The end given must not lie beyond the data.
  while (start + 8 <= end) {
    if (boxen.size() == HoechstzahlBoxen) throw basis::DatenFehler("HEIF: zu viele Boxen.");
    std::uint64_t groesse = Gross(data, start, 4);
    const std::string typ = Typtext(data, start + 4);
    std::int64_t nutz = start + 8;
    // Size 1 means that the real size follows as 8 bytes, which makes the header 16 bytes long.
    // Size 0, below, means that the box runs to the end of the range.
    if (groesse == 1) {
      if (start + 16 > end) throw basis::DatenFehler("HEIF-Box (64-Bit-Groesse) abgeschnitten.");
      groesse = Gross(data, start + 8, 8);
      nutz = start + 16;
    } else if (groesse == 0) {
      groesse = static_cast<std::uint64_t>(end - start);
    }
    // The size is compared unsigned with the rest before the cast, so huge 64-bit values fail
    // here. The last test refuses a long-form box smaller than its own 16-byte header. A minimum
    // of 8 also makes the loop move forward each time.
    if (groesse < 8 || groesse > static_cast<std::uint64_t>(end - start) ||
        start + static_cast<std::int64_t>(groesse) < nutz)
      throw basis::DatenFehler("HEIF-Box '" + typ + "' hat eine ungueltige Groesse.");
    boxen.push_back(Box{typ, nutz, start + static_cast<std::int64_t>(groesse)});
    start += static_cast<std::int64_t>(groesse);
  }
  return boxen;
}

HeifImageInfo Parse(std::span<const std::uint8_t> data) {
  Kontext k;
  k.Daten = data;
  // The top level is read first, since ftyp and meta must both be there before anything else makes
  // sense.
  const Boxen oben = ReadBoxes(data, 0, static_cast<std::int64_t>(data.size()));
  if (!Erste(oben, "ftyp")) throw basis::DatenFehler("Kein HEIF (ftyp-Box fehlt).");
  const Box* meta = Erste(oben, "meta");
  if (!meta) throw basis::DatenFehler("HEIF ohne meta-Box.");
  // meta starts with four bytes of version and flags before its children; the minimum keeps a
  // shorter box from starting beyond its end.
  k.Meta = ReadBoxes(data, std::min(meta->ContentStart + 4, meta->End), meta->End);
  HeifImageInfo info;
  info.PrimaryItemId = LiesPrimaryItemId(k);
  k.Typen = LiesItemTypen(data, k.Meta);
  k.Eig = LiesEigenschaften(data, k.Meta);
  const std::string* typ = k.Typen.Typ(info.PrimaryItemId);
  if (!typ) throw basis::DatenFehler("HEIF: primaeres Item hat keinen Typ (iinf fehlt).");
  info.ItemType = *typ;
  // This has to run before the decoding paths: the HEVC path compares the coded size with these
  // values. A missing ispe ends Parse with an error.
  std::tie(info.Width, info.Height) = FindPrimarySize(data, k.Eig, info.PrimaryItemId);
  if (info.ItemType == "hvc1" || info.ItemType == "hev1")
    DekodiereHevc(k, info);
  else if (info.ItemType == "av01")
    DekodiereAv1(k, info);
  else if (info.ItemType == "grid")
    SetzeGitter(k, info);
  else
    info.Status = "Item-Typ '" + info.ItemType + "' nicht dekodiert (v1-Grenze; Container geparst).";
  // Follows from the 8-bit picture, which all three paths set on success.
  info.PixelsDecoded = info.Image != nullptr;
  info.Exif = LiesExif(k, info.PrimaryItemId);
  // Rotation and mirroring in the container come before the Exif value, which counts only when the
  // container has neither and the value lies in 1 to 8. Otherwise Orientation keeps its default.
  if (const auto a = LiesAusrichtung(k, info.PrimaryItemId))
    info.Orientation = *a;
  else if (info.Exif && info.Exif->Orientation && *info.Exif->Orientation >= 1 && *info.Exif->Orientation <= 8)
    info.Orientation = *info.Exif->Orientation;
  return info;
}

}  // namespace varnek::imaging::HeifDecoder
