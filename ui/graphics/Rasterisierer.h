#pragma once
// Turns a drawing list into anti-aliased premultiplied pixels within one pixel rectangle, with
// a stack of transforms, clips and lazily allocated opacity, blend and mask layers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/Abtaster.h"
#include "ui/graphics/Akkumulator.h"
#include "ui/graphics/DrawingList.h"
#include "ui/graphics/Glyphencache.h"
#include "ui/graphics/Konturen.h"
#include "ui/graphics/PixelFlaeche.h"
#include "ui/graphics/Strichzieher.h"

namespace varnek::ui {

class Rasterisierer {
public:
  using Maskenfeld = std::shared_ptr<std::vector<std::uint8_t>>;

  // The device pixel (x, y) lies at element (y − UrsprungY) × Breite + (x − UrsprungX).
  struct Ziel {
    PixelFlaeche* Flaeche = nullptr;
    std::int32_t UrsprungX = 0;
    std::int32_t UrsprungY = 0;

    bool operator==(const Ziel&) const = default;
    std::string Text() const;
  };

  struct Eintrag {
    DrawingCommandKind Art = DrawingCommandKind::PushTransform;
    ui::Matrix Matrix;
    PixelRechteck Grenze;
    Rasterisierer::Ziel Ziel;
    Maskenfeld Maske;
    double Deckkraft = 1;
    std::shared_ptr<PixelFlaeche> Ebene;
    bool Wartet = false;
    BlendMode Mischung = BlendMode::Normal;
    std::shared_ptr<const OpacityMask> Weich;
    // Where the layer surface was written (device pixels): only that part is composited and
    // cleared again.
    PixelRechteck Beschrieben;
    // The device pixels the layer surface holds: what the commands up to the layer's pop can
    // reach, within Grenze; Grenze itself where that is not known or a command went beyond.
    PixelRechteck Umfang;

    bool operator==(const Eintrag&) const = default;
    std::string Text() const;
  };

  static constexpr std::int64_t Cachegroesse = 4194304;

  Rasterisierer();
  explicit Rasterisierer(std::shared_ptr<Glyphencache> cache);

  // Blends every command onto ziel, touching no pixel outside bereich; list coordinates are
  // multiplied by skalierung.
  void Zeichne(const DrawingList* liste, PixelFlaeche* ziel, double skalierung, PixelRechteck bereich);
  void Zeichne(const DrawingList& liste, PixelFlaeche& ziel, double skalierung, PixelRechteck bereich) {
    Zeichne(&liste, &ziel, skalierung, bereich);
  }
  // Zeichne on bereich cleared to the premultiplied pixel grund first. When the first command
  // that writes is an image copied pixel for pixel, its opaque pixels are written once and the
  // background only where the copy leaves it showing.
  void ZeichneGrundiert(const DrawingList& liste, PixelFlaeche& ziel, double skalierung, PixelRechteck bereich,
                        std::uint32_t grund);
  void LeereVorraete();

  Glyphencache& Cache() { return *glyphencache_; }
  // Pooled layer surfaces and masks, for diagnostics.
  std::size_t Ebenen() const { return ebenenvorrat_.size(); }
  std::int64_t Ebenenpixel() const {
    std::int64_t n = 0;
    for (const auto& f : ebenenvorrat_) n += static_cast<std::int64_t>(f->Breite()) * f->Hoehe();
    return n;
  }
  std::int32_t Masken() const { return vorrat_; }

private:
  void Befehl(const DrawingCommand& befehl);
  void Lege(const Eintrag& eintrag);
  void StelleHer(Eintrag& eintrag);
  void Raeume();
  void Materialisiere();
  // lage: where the surface lies; g: the rectangle the mask values cover. Leaves teil of the
  // surface transparent.
  void Verschmelze(PixelFlaeche& ebene, const PixelRechteck& lage, const PixelRechteck& g, const PixelRechteck& teil,
                   float deckkraft, BlendMode modus, const float* maskenwerte);
  void Markiere(const PixelRechteck& r);
  void Erweitere(Eintrag& e);
  void Vorausschau();
  PixelRechteck NaechsterUmfang();
  void SucheSchmutz();
  void Maskenwerte(const Eintrag& eintrag);
  void Beschneide(const PathGeometry& geometrie);
  void ZeichneGeometrie(const DrawingCommand& befehl);
  void FuelleRechteck(PixelRechteck r, const std::shared_ptr<const Brush>& pinsel);
  void Fuelle(const Konturen& k, FillRule regel, const std::shared_ptr<const Brush>& pinsel,
              std::vector<std::uint8_t>* zielmaske = nullptr, const ui::Matrix* malmatrix = nullptr);
  void Baender(const PixelRechteck& b, const Konturen& k, FillRule regel, const Abtaster& abtaster,
               std::vector<std::uint8_t>* zielmaske);
  // Without ordne the edges are left unsorted (ordnung_ untouched).
  std::int32_t LegeKantenAn(const Konturen& k, bool ordne);
  // laeufe: anzahl runs of one coverage from Akkumulator::Deckung, each with only its first value
  // in zeile (which may be filled in); not together with a clip mask.
  void MischeZeile(std::int32_t y, std::int32_t x0, float* zeile, std::int32_t n, const Abtaster& abtaster,
                   const std::int32_t* laeufe = nullptr, std::int32_t anzahl = 0);
  // Before the blend of a row whose cells the next row repeats: notes which of its pixels the
  // blend reads from the destination (runs from Akkumulator::Deckung, or every pixel without)
  // and keeps their values.
  void MerkeZeile(std::int32_t y, std::int32_t x0, std::int32_t n, const std::int32_t* laeufe, std::int32_t anzahl,
                  bool deckend);
  // Writes the noted row's result into row y when its destination matches what was kept.
  bool Wiederhole(std::int32_t y, std::int32_t x0, std::int32_t n);
  // Blends the paint onto the n pixels of one row from x0, each weighted by its coverage
  // (1 without deckung) and the clip mask.
  void MischeFarben(std::int32_t y, std::int32_t x0, const float* deckung, const std::uint8_t* maske, std::int32_t n,
                    const Abtaster& abtaster);
  void SchreibeMaske(std::int32_t y, std::int32_t x0, const float* zeile, std::int32_t n,
                     std::vector<std::uint8_t>& zielmaske);
  // Source-over of a premultiplied colour onto one pixel.
  static void MischePixel(std::uint32_t& p, float r, float g, float b, float a) {
    const float k = 1 - a;
    p = (Kanal(a * 255 + static_cast<float>(p >> 24) * k) << 24) |
        (Kanal(static_cast<float>((p >> 16) & 255) * k + 255 * r) << 16) |
        (Kanal(static_cast<float>((p >> 8) & 255) * k + 255 * g) << 8) |
        Kanal(static_cast<float>(p & 255) * k + 255 * b);
  }
  // Round half up; NaN gives 0; clamped to 0 … 255.
  static std::uint32_t Kanal(float v) {
    const float w = v + 0.5f;
    if (!(w >= 1)) return 0;
    return w >= 255 ? 255 : static_cast<std::uint32_t>(w);
  }
  std::uint32_t* Zeile(std::int32_t x, std::int32_t y);

  Maskenfeld HoleMaske(std::size_t n);
  void GibMaskeFrei();
  std::shared_ptr<PixelFlaeche> HoleEbene(std::int32_t w, std::int32_t h);
  // Pooled surfaces are kept clean: the written part (surface coordinates) is cleared first.
  void GibEbeneFrei(std::shared_ptr<PixelFlaeche> flaeche, const PixelRechteck& beschrieben);

  static bool Grenzen(const Konturen& k, PixelRechteck& aus);
  static bool KonturAufPixeln(const Konturen& k, std::size_t i, PixelRechteck& aus);
  static bool RechteckAufPixeln(const Konturen& k, PixelRechteck& aus);
  static bool RingAufPixeln(const Konturen& k, PixelRechteck& aussen, PixelRechteck& innen);
  bool Ausserhalb(const Rect& b, const ui::Matrix& m, double rand) const;
  double Strichrand(const Pen& stift) const;

  // Glyph runs and images.
  void ZeichneGlyphen(const GlyphRun& lauf, const std::shared_ptr<const Brush>& pinsel);
  bool ZeichneMaske(const std::shared_ptr<const IGlyphTypeface>& schrift, std::int32_t glyphe, const ui::Matrix& g,
                    const Abtaster& farbe);
  void ZeichneFarbig(const ui::Matrix& g, const std::shared_ptr<const Brush>& pinsel);
  void ZeichneFarbbild(const Farbbild& bild, const ui::Matrix& g);
  void ZeichneBild(const DrawingCommand& befehl);
  static bool Deckungsgleich(const ui::Matrix& m, std::int32_t& dx, std::int32_t& dy);
  // With grund, the target is the cleared region still waiting for its background.
  void KopiereBild(const BitmapSource& bild, std::int32_t dx, std::int32_t dy, PixelRechteck b,
                   const std::uint32_t* grund);
  // Commands that write no pixel by themselves.
  static bool Schreibfrei(DrawingCommandKind art);
  // The waiting background of ZeichneGrundiert, everywhere in its region except ausser.
  void Grundiere(const PixelRechteck& ausser);
  // The waiting background of ZeichneGrundiert into its rows from grundBis_ to y.
  void GrundiereBis(std::int32_t y);

  Akkumulator akkumulator_;
  Konturen fuellkonturen_;
  Konturen strichkonturen_;
  Strichzieher strichzieher_;
  std::vector<Eintrag> stapel_ = std::vector<Eintrag>(16);
  // What the look-ahead found for each layer push of the list, in the order of the pushes.
  struct Vorschau {
    PixelRechteck Rechteck;
    bool Ganz = false;  // not known: the layer takes its whole clip bounds
  };
  // The look-ahead's stack: what a push changed, restored on its pop.
  struct Rahmen {
    ui::Matrix Matrix;
    PixelRechteck Schnitt;
    std::int32_t Ebene = -1;  // its entry in vorschau_ for a layer push
    std::int32_t Aeussere = -1;
  };
  std::vector<Vorschau> vorschau_;
  std::vector<Rahmen> rahmen_;
  std::size_t vorschauStelle_ = 0;
  bool vorschauDa_ = false;
  const DrawingList* liste_ = nullptr;
  ui::Matrix anfangsmatrix_;
  std::vector<std::shared_ptr<PixelFlaeche>> ebenenvorrat_;
  std::vector<float> zeile_ = std::vector<float>(256);
  std::vector<std::int32_t> plaetze_ = std::vector<std::int32_t>(256);
  std::vector<std::int32_t> laeufe_ = std::vector<std::int32_t>(66);
  std::vector<std::uint32_t> vorher_ = std::vector<std::uint32_t>(256);
  // Pairs [anfang, ende) of the noted row: pixels its blend reads, opaque full runs.
  std::vector<std::int32_t> abhaengig_, deckend_;
  Maskenfeld maske_;
  Maskenfeld maskenvorrat_[8];
  // Per edge of the shape being filled its two ends, in contour order.
  std::vector<Kantenenden> kanten_;
  std::vector<std::int32_t> ordnung_, aktiv_;
  std::vector<float> oben_, unten_;
  // Per edge its top as ordered bits above its index: sorted as plain integers.
  std::vector<std::uint64_t> schluessel_;
  std::shared_ptr<Glyphencache> glyphencache_;
  std::vector<Farbebene> farbebenen_;
  std::vector<float> maskenwerte_;
  std::shared_ptr<PathGeometry> bildrechteck_;  // reused placement of colour bitmaps
  // Solid paint last blended by MischeZeile and its result over a transparent pixel.
  Farbe4 vollFarbe_;
  std::uint32_t vollPixel_ = 0;
  std::int32_t tiefe_ = 0;
  std::int32_t wartend_ = 0;
  std::int32_t vorrat_ = 0;
  std::int32_t schmutz_ = -1;  // the entry whose layer is the current target
  PixelRechteck bereich_;
  PixelRechteck grenze_;
  // The command of ZeichneGrundiert that finds its region not yet cleared, and that region.
  const DrawingCommand* grundBefehl_ = nullptr;
  PixelFlaeche* grundZiel_ = nullptr;
  PixelRechteck grundBereich_;
  // Rows of grundBereich_ from here down still wait for their background (written row by row as
  // the drawing reaches them, while they are in the cache, and not at all under opaque
  // rectangles across the whole region).
  std::int32_t grundBis_ = 0;
  std::uint32_t grund_ = 0;
  ui::Matrix matrix_;
  Ziel ziel_;
};

}  // namespace varnek::ui
