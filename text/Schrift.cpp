/*
 * Turns font bytes into a face that shapes text and hands out outlines, colour pictures and colour
 * layers. Laden picks the font and the constructor reads names and metrics; most of the rest is
 * read on first request and kept. The glyph caches follow one pattern: look up under a lock, build
 * outside it, then insert under the lock and keep whichever result came first. While glyphs are
 * read, two helpers turn errors from damaged tables into a plain or missing result. Instances of a
 * variable font are faces of their own, made and cached by their base face.
 */
#include "text/Schrift.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <stdexcept>
#include <string>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Zahlen.h"
#include "fonts/colour/ColorBitmapFont.h"
#include "fonts/colour/ColorFontV1.h"
#include "text/shaping/TextShaper.h"
#include "text/unicode/Zeicheneigenschaften.h"
#include "ui/graphics/Brush.h"

namespace varnek::text {

namespace {

// The kinds a damaged font raises from the outline reader and the shaper; anything else is a
// fault of the program and passes on.
template <typename F>
bool OhneLesefehler(F&& f) {
  try {
    f();
    return true;
  } catch (const basis::DatenFehler&) {
  } catch (const basis::ArgumentFehler&) {
  } catch (const std::out_of_range&) {
  } catch (const basis::OperationFehler&) {
  } catch (const std::overflow_error&) {
  }
  return false;
}

// The kinds the colour and variation readers raise for damaged tables.
template <typename F>
bool OhneTabellenfehler(F&& f) {
  try {
    f();
    return true;
  } catch (const basis::DatenFehler&) {
  } catch (const basis::ArgumentFehler&) {
  } catch (const std::out_of_range&) {
  }
  // What `f` wrote before it threw stays written, so LiesStufen, LiesAchsen and BaueFarbebenen
  // clear their lists on false.
  return false;
}

// One decoder for all faces. The shared pointer lets a thread finish with the decoder it loaded
// while another one is being set.
std::atomic<std::shared_ptr<const Bilddecoder>>& Decoderplatz() {
  static std::atomic<std::shared_ptr<const Bilddecoder>> platz;
  return platz;
}

// Width in percent of normal for the classes 1 to 9; class `k` is at index `k - 1`.
constexpr double kBreitentabelle[9] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};

// The address of this object marks a base face: Instanz compares against it, so a base face must
// keep this pointer and not an empty map of its own.
const std::shared_ptr<const Achswerte>& KeineAchswerte() {
  static const std::shared_ptr<const Achswerte> leer = std::make_shared<const Achswerte>();
  return leer;
}

}  // namespace

// ---- UmrissSammler ----

void UmrissSammler::MoveTo(double x, double y) {
  // A new figure closes the one before it, so the font's reader need not call Close between
  // contours.
  if (offen_) pfad_.Close();
  pfad_.MoveTo(x, y);
  offen_ = true;
  // Close leaves this set, unlike `offen_`.
  begonnen_ = true;
}

void UmrissSammler::LineTo(double x, double y) {
  // Segments outside a figure are dropped, as they have no starting point.
  if (offen_) pfad_.LineTo(x, y);
}

void UmrissSammler::QuadraticTo(double cx, double cy, double x, double y) {
  if (offen_) pfad_.QuadraticTo(cx, cy, x, y);
}

void UmrissSammler::CubicTo(double x1, double y1, double x2, double y2, double x, double y) {
  if (offen_) pfad_.CubicTo(x1, y1, x2, y2, x, y);
}

void UmrissSammler::Close() {
  if (!offen_) return;
  pfad_.Close();
  offen_ = false;
}

std::shared_ptr<const ui::PathGeometry> UmrissSammler::Baue() {
  // The last figure may still be open.
  Close();
  return pfad_.Build(ui::FillRule::Nonzero);
}

// ---- Loading and construction ----

// The outline cache: glyph to geometry, least recently used first out once the bytes pass
// kUmrissBytes. A hit moves the glyph to the front without allocating.
struct Schrift::Umrisstabelle {
  struct Eintrag {
    std::shared_ptr<const ui::PathGeometry> umriss;
    std::size_t bytes = 0;
    // The glyph's place in `reihe`, so that a hit can move it without a search.
    std::list<std::int32_t>::iterator platz;
  };
  // Finde and Lege do not lock; the caller holds this lock around them.
  std::mutex sperre;
  std::unordered_map<std::int32_t, Eintrag> eintraege;
  // Holds exactly the glyphs of `eintraege`, and `bytes` is the sum of their sizes. Lege has to
  // change all three together.
  std::list<std::int32_t> reihe;  // most recent first
  std::size_t bytes = 0;

  static std::size_t Groesse(const ui::PathGeometry& g) {
    return kUmrissGrundbytes + g.Verbs().size() * sizeof(ui::PathVerb) + g.Points().size() * sizeof(ui::Point);
  }
  std::shared_ptr<const ui::PathGeometry> Finde(std::int32_t glyph) {
    auto it = eintraege.find(glyph);
    if (it == eintraege.end()) return nullptr;
    // splice relinks the node without copying it, so the stored iterator stays valid.
    reihe.splice(reihe.begin(), reihe, it->second.platz);
    return it->second.umriss;
  }
  void Lege(std::int32_t glyph, std::shared_ptr<const ui::PathGeometry> umriss) {
    // The empty geometry is one shared object, so an entry for it is charged only the base amount.
    const std::size_t groesse = umriss == LeereGeometrie() ? kUmrissGrundbytes : Groesse(*umriss);
    // An outline larger than the whole budget would push out every other one and still not fit; it
    // is returned to the caller uncached.
    if (groesse > kUmrissBytes) return;
    while (bytes + groesse > kUmrissBytes && !reihe.empty()) {
      auto alt = eintraege.find(reihe.back());
      bytes -= alt->second.bytes;
      eintraege.erase(alt);
      reihe.pop_back();
    }
    reihe.push_front(glyph);
    // The glyph must not be in the table yet: emplace would keep the old entry while `reihe` and
    // `bytes` had already grown. TryGetGlyphOutline looks again under the same lock for this
    // reason.
    eintraege.emplace(glyph, Eintrag{std::move(umriss), groesse, reihe.begin()});
    bytes += groesse;
  }
};

bool Schrift::IstSammlung(std::span<const std::uint8_t> bytes) noexcept {
  return bytes.size() >= 4 && bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' && bytes[3] == 'f';
}

std::int32_t Schrift::AnzahlInSammlung(std::span<const std::uint8_t> bytes) {
  // A file that is not a collection counts as one font.
  if (!IstSammlung(bytes)) return 1;
  if (bytes.size() < 12) throw basis::DatenFehler("Der Kopf der Schriftsammlung ist abgeschnitten.");
  const std::uint32_t anzahl = fonts::lesen::U32(bytes, 8);
  // The header takes 12 bytes and each font a 4-byte offset, so 3 fonts need at least 24 bytes.
  // The 64-bit product cannot overflow.
  if (anzahl == 0 || anzahl > 256 || bytes.size() < 12 + 4 * std::uint64_t{anzahl})
    throw basis::DatenFehler("Die Schriftsammlung nennt eine ungültige Zahl von Schriften.");
  return static_cast<std::int32_t>(anzahl);
}

std::shared_ptr<Schrift> Schrift::Laden(const basis::Bytespeicher& daten, std::int32_t index) {
  const auto bytes = daten.Span();
  fonts::TrueTypeFont::Zeiger font;
  if (IstSammlung(bytes)) {
    // As unsigned numbers a negative index is larger than any count and fails the same test: -1
    // becomes 4294967295.
    if (static_cast<std::uint32_t>(index) >= static_cast<std::uint32_t>(AnzahlInSammlung(bytes)))
      throw basis::DatenFehler("Die Sammlung enthält keine Schrift Nummer " + std::to_string(index) + ".");
    font = fonts::TrueTypeFont::ParseCollectionMember(bytes, index);
  } else {
    if (index != 0)
      throw basis::DatenFehler("Die Datei ist keine Sammlung; Schrift Nummer " + std::to_string(index) +
                               " gibt es nicht.");
    font = fonts::TrueTypeFont::Parse(bytes);
  }
  // The font refers into the caller's bytes, so the face holds on to their owner.
  return std::make_shared<Schrift>(Zugang{}, std::move(font), daten.Besitzer(), nullptr, nullptr);
}

// Gives an empty span for a table that is missing, empty or reaches outside the file. Callers then
// need only compare the size before they read a field.
std::span<const std::uint8_t> Schrift::Tabelle(const fonts::TrueTypeFont& font, std::string_view tag) {
  std::int32_t offset = 0, laenge = 0;
  if (!font.TryGetTable(tag, offset, laenge)) return {};
  const auto daten = font.FontData();
  if (offset < 0 || laenge <= 0 || !fonts::Innerhalb(daten, offset, laenge)) return {};
  return daten.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(laenge));
}

Schrift::Schrift(Zugang, fonts::TrueTypeFont::Zeiger font, std::shared_ptr<const void> besitzer,
                 const std::shared_ptr<const Schrift>& basis, const Achswerte* achswerte)
    : font_(std::move(font)), besitzer_(std::move(besitzer)), achswerte_(KeineAchswerte()) {
  if (!font_) throw basis::ArgumentNullFehler("font");
  leser_ = fonts::GlyphBoundsReader::Create(font_);
  umrisse_ = std::make_unique<Umrisstabelle>();
  familie_ = font_->FamilyName().value_or(u"");
  schnitt_ = font_->SubfamilyName().value_or(u"");

  // Metrics are kept as fractions of the em: an ascender of 800 at 1000 units becomes 0.8.
  const double u = font_->UnitsPerEm();
  oberlaenge_ = font_->Ascender() / u;
  unterlaenge_ = font_->Descender() / u;
  const auto hhea = Tabelle(*font_, "hhea");
  // The line gap is the 16-bit field at byte 8, hence the 10 bytes. A missing or negative gap
  // counts as 0.
  const std::int32_t zeilenluecke = hhea.size() >= 10 ? fonts::lesen::S16(hhea, 8) : 0;
  zeilenabstand_ = std::max(zeilenluecke, 0) / u;

  const auto os2 = Tabelle(*font_, "OS/2");
  std::int32_t gewicht = os2.size() >= 6 ? fonts::lesen::U16(os2, 4) : 400;
  // Some fonts give the weight as 1 to 9; 7 is read as 700. After that, 0 and values above 1000
  // fall back to 400.
  if (gewicht >= 1 && gewicht <= 9) gewicht *= 100;
  if (gewicht == 0 || gewicht > 1000) gewicht = 400;
  gewicht_ = gewicht;
  std::int32_t breite = os2.size() >= 8 ? fonts::lesen::U16(os2, 6) : 5;
  // 5 is the normal width and stands in for a missing or invalid class.
  breite_ = breite >= 1 && breite <= 9 ? breite : 5;
  if (os2.size() >= 64) {
    // Bit 0 of fsSelection is italic and bit 9 oblique; either one makes the face slanted. An OS/2
    // table too short for the field leaves the answer to the italic bit of macStyle in `head`.
    kursiv_ = (fonts::lesen::U16(os2, 62) & 0x0201) != 0;
  } else {
    const auto head = Tabelle(*font_, "head");
    kursiv_ = head.size() >= 46 && (fonts::lesen::U16(head, 44) & 0x0002) != 0;
  }

  if (basis && achswerte) {
    // Held weakly: the base face's cache owns its instances, and a strong pointer back would keep
    // both alive for ever.
    basis_ = basis;
    achswerte_ = std::make_shared<const Achswerte>(*achswerte);
    // The chosen axis values take precedence over what the tables of the instance say.
    for (const auto& [tag, wert] : *achswerte) {
      if (tag == "wght") {
        const double w = std::isnan(wert) ? 0 : std::clamp(std::nearbyint(wert), 1.0, 1000.0);
        gewicht_ = static_cast<std::int32_t>(w);
      } else if (tag == "wdth") {
        breite_ = BreiteAusProzent(wert);
      } else if ((tag == "ital" && wert >= 0.5) || (tag == "slnt" && wert < 0)) {
        // A slant angle below 0 leans to the right, as italics do.
        kursiv_ = true;
      }
    }
  }
}

Schrift::~Schrift() = default;

// ---- Outlines ----

const std::shared_ptr<const ui::PathGeometry>& Schrift::LeereGeometrie() {
  // Its address means "no outline": LeseUmriss returns it, the cache stores it and
  // TryGetGlyphOutline tests for it.
  static const std::shared_ptr<const ui::PathGeometry> leer = ui::PathBuilder().Build(ui::FillRule::Nonzero);
  return leer;
}

bool Schrift::TryGetGlyphOutline(std::int32_t glyph, std::shared_ptr<const ui::PathGeometry>& outline) const {
  // Set before any return, so `outline` is never null, even on false.
  outline = LeereGeometrie();
  // The unsigned comparison also refuses negative glyph numbers.
  if (static_cast<std::uint32_t>(glyph) >= static_cast<std::uint32_t>(font_->NumGlyphs())) return false;
  Umrisstabelle& tabelle = *umrisse_;
  std::shared_ptr<const ui::PathGeometry> umriss;
  {
    std::lock_guard lock(tabelle.sperre);
    umriss = tabelle.Finde(glyph);
  }
  if (!umriss) {
    // Read outside the cache's lock: the reader has the face lock, and hits go on meanwhile.
    auto neu = LeseUmriss(glyph);
    std::lock_guard lock(tabelle.sperre);
    // Another thread may have stored the glyph while the lock was free. Its outline is taken then,
    // so all callers share one object.
    umriss = tabelle.Finde(glyph);
    if (!umriss) {
      umriss = neu;
      tabelle.Lege(glyph, std::move(neu));
    }
  }
  // Blank glyphs are cached as well, so they are read once and from then on refused from the
  // table.
  if (umriss == LeereGeometrie()) return false;
  outline = std::move(umriss);
  return true;
}

std::size_t Schrift::Umrissbytes() const {
  std::lock_guard lock(umrisse_->sperre);
  return umrisse_->bytes;
}

std::string Schrift::Umrissmeldung() const { return leser_->Meldung(); }

std::shared_ptr<const ui::PathGeometry> Schrift::LeseUmriss(std::int32_t glyph) const {
  UmrissSammler sammler;
  bool gelesen = false;
  {
    // The reader is shared by the whole face, so one thread at a time may use it.
    std::lock_guard lock(sperre_);
    OhneLesefehler([&] { gelesen = leser_->TryGetOutline(glyph, sammler); });
  }
  // After an error `gelesen` is still false, and a half-collected outline is thrown away with
  // `sammler`.
  if (gelesen && sammler.FigurBegonnen()) return sammler.Baue();
  // Glyph 0 stands for missing characters and must stay visible, so it gets a drawn box.
  return glyph == 0 ? NotdefKasten() : LeereGeometrie();
}

std::shared_ptr<const ui::PathGeometry> Schrift::NotdefKasten() const {
  const double u = font_->UnitsPerEm();
  const double a = font_->AdvanceWidth(0);
  // With 1000 units and an advance of 600: c = 50, d = 700, r = 550. The frame runs from (50, 0)
  // to (550, 700) around a hole from (100, 50) to (500, 650).
  const double c = u / 20, d = 0.7 * u, r = std::max(0.5 * u, a) - c;
  ui::PathBuilder pfad;
  pfad.MoveTo(c, 0).LineTo(c, d).LineTo(r, d).LineTo(r, 0).Close();
  // Runs in the opposite direction to the outer rectangle; under the nonzero rule that is what
  // leaves the hole.
  pfad.MoveTo(2 * c, c).LineTo(r - c, c).LineTo(r - c, d - c).LineTo(2 * c, d - c).Close();
  return pfad.Build(ui::FillRule::Nonzero);
}

bool Schrift::KannZeichnen(char32_t codepoint) const {
  const auto& cmap = font_->Cmap();
  auto it = cmap.find(codepoint);
  // A cmap entry that leads to glyph 0 is the same as no entry.
  if (it == cmap.end() || it->second == 0) return false;
  const std::int32_t glyph = it->second;
  // Surrogates and numbers past the end of Unicode have no category to ask for.
  if (codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF)) {
    // Spaces, separators, controls and format characters have nothing to show, so a mapped glyph
    // is enough. Other characters need an outline, colour layers or a picture.
    switch (Zeicheneigenschaften::Kategorie(codepoint)) {
      case Allgemeinkategorie::Zs:
      case Allgemeinkategorie::Zl:
      case Allgemeinkategorie::Zp:
      case Allgemeinkategorie::Cc:
      case Allgemeinkategorie::Cf: return true;
      default: break;
    }
  }
  std::shared_ptr<const ui::PathGeometry> umriss;
  // Ordered by effort: the outline first, decoding a picture last.
  if (TryGetGlyphOutline(glyph, umriss)) return true;
  if (Farbart() > 0) {
    std::vector<ui::Farbebene> ebenen;
    if (TryGetFarbebenen(glyph, ebenen)) return true;
  }
  return HatFarbbild(glyph);
}

// ---- Shaping ----

Glyphenfolge Schrift::Forme(std::span<const char32_t> codepoints, std::int32_t richtung) const {
  Glyphenfolge glyphen;
  std::int32_t streuwert;
  // On a miss `streuwert` carries the hash over to Merke.
  if (formung_.Versuche(codepoints, richtung, glyphen, streuwert)) return glyphen;
  // The span belongs to the caller, while the cache needs code points that stay, so a copy is made
  // here.
  Codepunktfolge kopie = codepoints.empty()
                             ? Formungsspeicher::KeineCodepunkte()
                             : std::make_shared<const std::vector<char32_t>>(codepoints.begin(), codepoints.end());
  // Runs without the cache's lock. Two threads may shape the same run, and each returns its own
  // result, but only the first is stored.
  glyphen = FormeNeu(kopie, richtung);
  // the cache keeps the copy the shaper was given: no second one
  formung_.Merke(kopie, richtung, glyphen, streuwert);
  return glyphen;
}

Glyphenfolge Schrift::FormeNeu(const Codepunktfolge& codepoints, std::int32_t richtung) const {
  std::vector<ShapedGlyph> glyphen;
  if (OhneLesefehler([&] { glyphen = TextShaper::ShapeVisual(*codepoints, font_, richtung, true); }))
    return std::make_shared<const std::vector<ShapedGlyph>>(std::move(glyphen));
  // Nominal glyphs for a font the shaper cannot read. Forme answers in visual order, so a
  // right-to-left run is reversed; each glyph keeps its code point's index.
  glyphen.clear();
  glyphen.reserve(codepoints->size());
  for (std::size_t i = 0; i < codepoints->size(); ++i) {
    const std::int32_t glyph = font_->GidForCodepoint((*codepoints)[i]);
    glyphen.push_back({glyph, font_->AdvanceWidth(glyph), 0, 0, static_cast<std::int32_t>(i)});
  }
  // Three code points right to left come out with the indices 2, 1, 0.
  if (richtung == 1) std::reverse(glyphen.begin(), glyphen.end());
  return std::make_shared<const std::vector<ShapedGlyph>>(std::move(glyphen));
}

// ---- Colour glyphs ----

void Schrift::SetzeBilddecoder(Bilddecoder decoder) {
  // An empty decoder is stored as null, which BaueFarbbild takes to mean that no pictures can be
  // read.
  Decoderplatz().store(decoder ? std::make_shared<const Bilddecoder>(std::move(decoder)) : nullptr,
                       std::memory_order_release);
}

std::int32_t Schrift::Farbart() const {
  // Negative means not determined yet. Threads that get here together work out the same answer, so
  // no lock is needed.
  std::int32_t art = farbart_.load(std::memory_order_acquire);
  if (art >= 0) return art;
  // 0 is no colour layers, 1 layers with palette colours, 2 version 1 layers with gradients.
  // Version 1 is asked first and wins; damaged tables leave 0.
  art = 0;
  OhneTabellenfehler([&] {
    if (fonts::ColorFontV1::IsColorV1(font_))
      art = 2;
    else if (fonts::ColorFont::IsColor(font_))
      art = 1;
  });
  farbart_.store(art, std::memory_order_release);
  return art;
}

std::vector<std::int32_t> Schrift::LiesStufen() const {
  std::vector<std::int32_t> stufen;
  if (!OhneTabellenfehler([&] {
        if (!fonts::ColorBitmapFont::IsColorBitmap(font_)) return;
        bool istCbdt = false;
        for (std::int32_t s : fonts::ColorBitmapFont::StrikePpems(font_, istCbdt))
          if (s > 0) stufen.push_back(s);
        // Stufe depends on the ascending order.
        std::sort(stufen.begin(), stufen.end());
      }))
    stufen.clear();
  return stufen;
}

const std::vector<std::int32_t>& Schrift::Stufen() const {
  auto stufen = stufen_.load(std::memory_order_acquire);
  // If another thread publishes first, compare_exchange_strong loads its list into `stufen` and
  // the one built here is dropped. Achsen and the raw layers work the same way.
  if (!stufen) {
    std::shared_ptr<const std::vector<std::int32_t>> neu =
        std::make_shared<const std::vector<std::int32_t>>(LiesStufen());
    // Published once and never replaced, so the reference stays valid with the face.
    if (stufen_.compare_exchange_strong(stufen, neu)) stufen = neu;
  }
  return *stufen;
}

// Picks the smallest strike that need not be enlarged, or else the largest: from 20, 40 and 109,
// size 32 gets 40 and size 200 gets 109. `stufen` must not be empty, because of back().
std::int32_t Schrift::Stufe(std::span<const std::int32_t> stufen, double groesse) {
  for (std::int32_t s : stufen)
    if (s >= groesse) return s;
  return stufen.back();
}

bool Schrift::TryGetFarbbild(std::int32_t glyph, double pixelJeEm, ui::Farbbild& bild) const {
  bild = {};
  const auto& stufen = Stufen();
  if (stufen.empty() || static_cast<std::uint32_t>(glyph) >= static_cast<std::uint32_t>(font_->NumGlyphs()))
    return false;
  const std::int32_t stufe = Stufe(stufen, pixelJeEm);
  // Strike in the upper 32 bits, glyph in the lower. Keying by strike, not by requested size, lets
  // all sizes that fall on one strike share a picture.
  const std::uint64_t schluessel =
      (std::uint64_t{static_cast<std::uint32_t>(stufe)} << 32) | static_cast<std::uint32_t>(glyph);
  {
    std::lock_guard lock(bildSperre_);
    auto it = bilder_.find(schluessel);
    if (it != bilder_.end()) {
      // Failures are remembered too, so a glyph without a picture is not decoded again.
      if (!it->second.gefunden) return false;
      bild = it->second.bild;
      return true;
    }
  }
  // Decoding can be slow and happens outside the lock; try_emplace below keeps an entry that
  // another thread stored meanwhile.
  Bildeintrag neu = BaueFarbbild(glyph, stufe);
  std::lock_guard lock(bildSperre_);
  const auto& eintrag = bilder_.try_emplace(schluessel, std::move(neu)).first->second;
  if (!eintrag.gefunden) return false;
  bild = eintrag.bild;
  return true;
}

Schrift::Bildeintrag Schrift::BaueFarbbild(std::int32_t glyph, std::int32_t stufe) const {
  fonts::ColorBitmapGlyph g;
  if (!OhneTabellenfehler([&] { g = fonts::ColorBitmapFont::TryGetGlyphBitmap(font_, glyph, stufe); })) return {};
  // `PixelsPerEm` is a divisor further down, so it has to be above 0.
  if (!g.Found || !(g.PixelsPerEm > 0)) return {};
  auto decoder = Decoderplatz().load(std::memory_order_acquire);
  if (!decoder) return {};
  std::shared_ptr<const ui::BitmapSource> bitmap;
  // Only damaged or unsupported picture data counts as no picture; other errors of the decoder
  // pass on to the caller.
  try {
    bitmap = (*decoder)(g.Png);
  } catch (const basis::DatenFehler&) {
    return {};
  } catch (const basis::NichtUnterstuetztFehler&) {
    return {};
  }
  if (!bitmap || bitmap->Breite() == 0 || bitmap->Hoehe() == 0) return {};
  // Font units per pixel: at 1000 units and 100 pixels per em, a picture 120 pixels wide covers
  // 1200 units.
  const double s = font_->UnitsPerEm() / g.PixelsPerEm;
  // Where the font gives no size, the decoded picture's own is used.
  const double w = g.Width > 0 ? g.Width : bitmap->Breite();
  const double h = g.Height > 0 ? g.Height : bitmap->Hoehe();
  return {true, ui::Farbbild{bitmap, ui::Rect{g.Left * s, g.Bottom * s, w * s, h * s}}};
}

bool Schrift::HatFarbbild(std::int32_t glyph) const {
  const auto& stufen = Stufen();
  if (stufen.empty()) return false;
  ui::Farbbild bild;
  // The smallest strike stands for the glyph here, and its picture stays cached.
  return TryGetFarbbild(glyph, stufen.front(), bild);
}

bool Schrift::TryGetFarbebenen(std::int32_t glyph, std::vector<ui::Farbebene>& ebenen) const {
  return TryGetFarbebenen(glyph, &ebenen);
}

bool Schrift::TryGetFarbebenen(std::int32_t glyph, std::vector<ui::Farbebene>* ebenen) const {
  if (!ebenen) throw basis::ArgumentNullFehler("ebenen");
  ebenen->clear();
  if (Farbart() == 0 || static_cast<std::uint32_t>(glyph) >= static_cast<std::uint32_t>(font_->NumGlyphs()))
    return false;
  Ebenen liste;
  {
    std::lock_guard lock(ebenenSperre_);
    auto it = ebenen_.find(glyph);
    if (it != ebenen_.end()) liste = it->second;
  }
  // A null list means not built yet; a glyph without layers has an empty list, so it is not built
  // twice.
  if (!liste) {
    Ebenen neu = BaueFarbebenen(glyph);
    std::lock_guard lock(ebenenSperre_);
    liste = ebenen_.try_emplace(glyph, std::move(neu)).first->second;
  }
  // The caller gets a copy and may change it without touching the cache.
  ebenen->insert(ebenen->end(), liste->begin(), liste->end());
  return !liste->empty();
}

Schrift::Ebenen Schrift::BaueFarbebenen(std::int32_t glyph) const {
  std::vector<ui::Farbebene> ebenen;
  const bool gelungen = OhneTabellenfehler([&] {
    std::shared_ptr<const ui::PathGeometry> umriss;
    if (Farbart() == 2) {
      for (const auto& ebene : fonts::ColorFontV1::Layers(font_, glyph, 0)) {
        // A layer without an outline would paint nothing and is left out.
        if (!TryGetGlyphOutline(ebene.GlyphId, umriss)) continue;
        const auto& t = ebene.Transform;
        ebenen.push_back({umriss, Pinsel(ebene.Fill), ui::Matrix{t.XX, t.YX, t.XY, t.YY, t.Dx, t.Dy}});
      }
      return;
    }
    // The raw layers of all glyphs are read together once and shared by later calls.
    auto roh = rohebenen_.load(std::memory_order_acquire);
    if (!roh) {
      std::shared_ptr<const Rohebenen> neu = std::make_shared<const Rohebenen>(fonts::ColorFont::RawLayers(font_));
      if (rohebenen_.compare_exchange_strong(roh, neu)) roh = neu;
    }
    auto it = roh->find(glyph);
    if (it == roh->end()) return;
    const auto paletten = fonts::ColorFont::Palettes(font_);
    // The first palette is used; without one, all indices below count as outside.
    const fonts::ColorFont::Palette palette = paletten.empty() ? fonts::ColorFont::Palette{} : paletten.front();
    for (const auto& ebene : it->second) {
      if (!TryGetGlyphOutline(ebene.GlyphId, umriss)) continue;
      std::shared_ptr<const ui::Brush> pinsel;
      // An index outside the palette leaves the brush null, but the layer is still added, so users
      // of the list have to expect a null brush.
      if (ebene.PaletteIndex >= 0 && static_cast<std::size_t>(ebene.PaletteIndex) < palette.size()) {
        const auto& f = palette[static_cast<std::size_t>(ebene.PaletteIndex)];
        pinsel = std::make_shared<const ui::SolidColorBrush>(Farbe(f[0], f[1], f[2], f[3]));
      }
      ebenen.push_back({umriss, std::move(pinsel), ui::Matrix::Identity});
    }
  });
  // Some layers may have been added before the error; a partly coloured glyph is not returned.
  if (!gelungen) ebenen.clear();
  return std::make_shared<const std::vector<ui::Farbebene>>(std::move(ebenen));
}

std::shared_ptr<const ui::Brush> Schrift::Pinsel(const fonts::ColorV1Fill& fill) {
  std::vector<ui::GradientStop> stopps;
  if (fill.Stops)
    for (const auto& s : *fill.Stops) stopps.push_back({s.Offset, Farbe(s.R, s.G, s.B, s.A)});
  // There is always at least one stop from here on, which the sweep case needs for its index.
  if (stopps.empty()) stopps.push_back({0, Farbe(fill.R, fill.G, fill.B, fill.A)});
  switch (fill.Kind) {
    case fonts::ColorV1FillKind::LinearGradient: {
      const ui::Point p0{fill.X0, fill.Y0}, p1{fill.X1, fill.Y1};
      // p1 projected onto the line through p0 normal to p2 - p0.
      const double nx = fill.Y0 - fill.Y2, ny = fill.X2 - fill.X0;
      const double nn = nx * nx + ny * ny;
      ui::Point ende = p1;
      // Example: p0 (0, 0), p1 (100, 100), p2 (0, 100) give n = (-100, 0) and t = -1, so the
      // gradient ends at (100, 0). If p2 equals p0 there is no direction to project on, and p1
      // stays.
      if (nn > 0) {
        const double t = ((p1.X - p0.X) * nx + (p1.Y - p0.Y) * ny) / nn;
        ende = {p0.X + t * nx, p0.Y + t * ny};
      }
      return std::make_shared<const ui::LinearGradientBrush>(stopps, p0, ende);
    }
    case fonts::ColorV1FillKind::RadialGradient: {
      // Keeps the divisor below above 0 when the outer circle has no size.
      const double r1 = std::max(fill.R1, 1e-9);
      const double r0 = std::clamp(fill.R0, 0.0, r1);
      // The brush starts at the centre, so the stops move outwards to begin at the inner circle:
      // with radii 20 and 100, offset 0 becomes 0.2, 0.5 becomes 0.6, and 1 stays 1.
      for (auto& s : stopps) s.Offset = ((r1 - r0) * s.Offset + r0) / r1;
      return std::make_shared<const ui::RadialGradientBrush>(stopps, ui::Point{fill.X1, fill.Y1}, r1, r1);
    }
    case fonts::ColorV1FillKind::SweepGradient:
      // A sweep is drawn in one colour, that of the middle stop: with 3 stops, the one at index 1.
      return std::make_shared<const ui::SolidColorBrush>(stopps[stopps.size() / 2].Color);
    default: return std::make_shared<const ui::SolidColorBrush>(Farbe(fill.R, fill.G, fill.B, fill.A));
  }
}

ui::Color Schrift::Farbe(double r, double g, double b, double a) noexcept {
  // ui::Color takes alpha first, while this function takes it last.
  return ui::Color{Byte(a), Byte(r), Byte(g), Byte(b)};
}

std::uint8_t Schrift::Byte(double x) noexcept {
  // NaN and both infinities give 0; finite values above 1 are cut to 255 below. 0.5 gives 127.5,
  // rounded to 128 in the default rounding mode.
  if (!std::isfinite(x) || x < 0) return 0;
  return static_cast<std::uint8_t>(std::nearbyint(std::min(x, 1.0) * 255));
}

// ---- Variable instances ----

std::vector<fonts::VariationAxis> Schrift::LiesAchsen() const {
  std::vector<fonts::VariationAxis> achsen;
  if (!OhneTabellenfehler([&] {
        if (fonts::VariableFont::IsVariable(*font_)) achsen = fonts::VariableFont::Axes(*font_);
      }))
    achsen.clear();
  return achsen;
}

const std::vector<fonts::VariationAxis>& Schrift::Achsen() const {
  // An instance answers with the axes of its base face for as long as that lives.
  if (auto basis = basis_.lock()) return basis->Achsen();
  auto achsen = achsen_.load(std::memory_order_acquire);
  if (!achsen) {
    std::shared_ptr<const std::vector<fonts::VariationAxis>> neu =
        std::make_shared<const std::vector<fonts::VariationAxis>>(LiesAchsen());
    if (achsen_.compare_exchange_strong(achsen, neu)) achsen = neu;
  }
  return *achsen;
}

std::shared_ptr<const Schrift> Schrift::Instanz(const Achswerte& achsen) const {
  if (achswerte_ != KeineAchswerte()) {
    // Instances are always made from the base face.
    auto basis = basis_.lock();
    // Without the base face no new instance can be made, so this one stands in.
    if (!basis) return shared_from_this();
    Achswerte zusammen = *achswerte_;
    // Axes already set stay unless they are named again: an instance at wght 700 asked for wdth 75
    // ends up with both.
    for (const auto& [tag, wert] : achsen) zusammen[tag] = wert;
    return basis->Instanz(zusammen);
  }
  Achswerte werte;
  for (const auto& achse : Achsen()) {
    // An axis whose range is reversed is damaged data: it takes no value.
    if (!(achse.Min <= achse.Max)) continue;
    auto it = achsen.find(achse.Tag);
    // Axes that are not requested, or requested with NaN or infinity, stay at their default.
    if (it == achsen.end() || !std::isfinite(it->second)) continue;
    const double wert = std::clamp(it->second, achse.Min, achse.Max);
    // Defaults are left out, so requests that mean the same share one key, and a request for
    // nothing but defaults returns this face.
    if (wert != achse.Default) werte[achse.Tag] = wert;
  }
  if (werte.empty()) return shared_from_this();
  std::string schluessel;
  for (const auto& [tag, wert] : werte) {
    if (!schluessel.empty()) schluessel += ',';
    schluessel += tag + "=" + basis::ZahlText(wert);
  }
  {
    std::lock_guard lock(instanzSperre_);
    auto it = instanzen_.find(schluessel);
    if (it != instanzen_.end()) return it->second;
  }
  std::shared_ptr<const Schrift> instanz;
  // Built without the lock, as it rewrites a whole font. Damaged variation tables give this face
  // back instead of an error.
  if (!OhneTabellenfehler([&] {
        auto bytes = fonts::VariableFont::Instantiate(font_, werte);
        instanz = std::make_shared<const Schrift>(Zugang{}, fonts::TrueTypeFont::ParseEigene(std::move(bytes)), nullptr,
                                                  shared_from_this(), &werte);
      }))
    return shared_from_this();
  std::lock_guard lock(instanzSperre_);
  // A full cache is emptied as a whole. Instances still in use live on with their holders, but a
  // later request for the same values builds a new one.
  if (instanzen_.size() >= kHoechsteInstanzen) instanzen_.clear();
  return instanzen_.try_emplace(schluessel, std::move(instanz)).first->second;
}

Achswerte Schrift::AchswerteFuer(std::int32_t gewicht, std::int32_t breite, bool kursiv) const {
  Achswerte werte;
  bool hatItal = false;
  const auto& achsen = Achsen();
  for (const auto& achse : achsen) {
    if (achse.Tag == "wght")
      werte[achse.Tag] = gewicht;
    else if (achse.Tag == "wdth")
      werte[achse.Tag] = BreiteInProzent(breite);
    else if (achse.Tag == "ital") {
      werte[achse.Tag] = kursiv ? 1 : 0;
      hatItal = true;
    }
  }
  // Needs a second pass, since an `ital` axis may come after `slnt` in the list. Where both exist,
  // only `ital` is set, so that the glyphs are not slanted twice.
  for (const auto& achse : achsen)
    if (achse.Tag == "slnt" && achse.Min < 0 && !hatItal) werte[achse.Tag] = kursiv ? achse.Min : 0;
  return werte;
}

// Classes outside 1 to 9 take the nearest end; class 3 gives 75.
double Schrift::BreiteInProzent(std::int32_t breite) noexcept { return kBreitentabelle[std::clamp(breite, 1, 9) - 1]; }

// The nearest class wins: 80 is 5 from 75 and 7.5 from 87.5, so it becomes class 3. The strict
// comparison keeps the earlier candidate on a tie, so 93.75 and 106.25 stay at 5, and so does NaN.
std::int32_t Schrift::BreiteAusProzent(double prozent) noexcept {
  std::int32_t beste = 5;
  for (std::int32_t klasse = 1; klasse <= 9; ++klasse)
    if (std::abs(kBreitentabelle[klasse - 1] - prozent) < std::abs(kBreitentabelle[beste - 1] - prozent))
      beste = klasse;
  return beste;
}

}  // namespace varnek::text
