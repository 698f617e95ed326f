/*
 * Turns JPEG XL bytes into interleaved integer samples. Decode reads the headers, then takes the
 * frames in turn: the modular or the VarDCT path yields float planes, a colour step follows, and
 * the result is blended onto an image-sized canvas that is rounded to integers once a frame has to
 * be shown. Reference slots, DC slots, the canvas and two frame counters carry state from one
 * frame to the next. Two shortcuts bypass the canvas: plain integer modular images, and a lone
 * VarDCT frame converted row by row. Sections must be read in stream order, because a small frame
 * keeps them in one shared bit reader.
 */
#include "imaging/jpegxl/JpegXlDecoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "basis/Fehler.h"
#include "imaging/GrosseSeiten.h"
#include "imaging/RgbaImage.h"
#include "imaging/jpegxl/JpegXlContainer.h"
#include "imaging/jpegxl/JpegXlFarbe.h"
#include "imaging/jpegxl/JpegXlFrameHeader.h"
#include "imaging/jpegxl/JpegXlImageHeader.h"
#include "imaging/jpegxl/JpegXlModularFrame.h"
#include "imaging/jpegxl/JpegXlNoise.h"
#include "imaging/jpegxl/JpegXlPatches.h"
#include "imaging/jpegxl/JpegXlReferenz.h"
#include "imaging/jpegxl/JpegXlRestoration.h"
#include "imaging/jpegxl/JpegXlUpsampling.h"
#include "imaging/jpegxl/JpegXlVarDct.h"

namespace varnek::imaging {

// The samples appear as the fixed text int[]; their values are not printed.
std::string JpegXlDecodedImage::Text() const {
  return "JpegXlDecodedImage { Width = " + std::to_string(Width) + ", Height = " + std::to_string(Height) +
         ", ColourChannels = " + std::to_string(ColourChannels) + ", ExtraChannels = " + std::to_string(ExtraChannels) +
         ", BitsPerSample = " + std::to_string(BitsPerSample) +
         ", Samples = int[], AlphaChannel = " + std::to_string(AlphaChannel) +
         ", SamplesPerPixel = " + std::to_string(SamplesPerPixel()) + " }";
}

std::int64_t JpegXlDecoder::Deckel() { return PixelCap; }

namespace {

// Kaputt reports data that contradicts itself or the size limits, Nicht a feature that this
// decoder declines. Both are noreturn, which is why Decode can end in a call to Kaputt without
// returning a value.
[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }
[[noreturn]] void Nicht(const std::string& text) { throw basis::NichtUnterstuetztFehler("JPEG XL: " + text); }

// One decoded frame at its own size, which may differ from the image's. The planes are shared
// pointers, so copying this struct shares the pixels instead of duplicating them.
struct RahmenErgebnis {
  std::int32_t Breite = 0, Hoehe = 0;
  std::vector<JpegXlEbene> Farbe;
  std::vector<JpegXlEbene> Zusatz;
};

// Planes of image size. Da stays false until Mische has built a canvas, and Decode tests it after
// its loop to learn whether there is anything to show.
struct Leinwand {
  bool Da = false;
  std::vector<JpegXlEbene> Farbe, Zusatz;
};

using Slots = std::array<JpegXlReferenz, 4>;
using DcSlots = std::array<std::vector<std::vector<float>>, 4>;

JpegXlEbene NeueEbene(std::int64_t n, float wert = 0) {
  return std::make_shared<std::vector<float>>(static_cast<std::size_t>(n), wert);
}

void PruefeGroesse(std::int64_t breite, std::int64_t hoehe, std::int64_t kanaele) {
  // The cap counts samples, not pixels. Decode passes 3 plus the extra channels even for grey
  // images, as the float path works on three colour planes: 1000 x 1000 with one alpha channel
  // counts as 4,000,000.
  if (breite * hoehe * kanaele > JpegXlDecoder::Deckel()) Kaputt("das Bild ist unbrauchbar gross.");
}

std::pair<std::int32_t, std::int32_t> Rahmengroesse(const JpegXlImageInfo& info, const JpegXlFrameHeader& k) {
  if (k.FrameType == 1) {
    // A DC frame shrinks the image by 8 per level, rounded up so that a partial block still gets a
    // pixel. At level 1 a width of 1001 gives (1001 + 7) / 8 = 126, at level 2 (1001 + 63) / 64 =
    // 16.
    const std::int64_t teiler = 1ll << (3 * k.DcLevel);
    return {static_cast<std::int32_t>((info.Width + teiler - 1) / teiler),
            static_cast<std::int32_t>((info.Height + teiler - 1) / teiler)};
  }
  if (k.HaveCrop) return {k.CropWidth, k.CropHeight};
  return {info.Width, info.Height};
}

struct Abschnitte {
  std::vector<std::span<const std::uint8_t>> Teile;
  bool Einzeln = false;
};

// The feature this decoder does not do, named.
void PruefeMerkmale(const JpegXlFrameHeader& k) {
  if (k.Flags & 16) Nicht("Kurven (splines) werden nicht dekodiert.");
}

// What the DC global section holds ahead of the DC factors: patches, then noise.
struct Merkmale {
  JpegXlPatches Flicken;
  // Empty unless the frame's noise flag is set; DekodiereRahmen takes its presence as the signal
  // to add noise.
  std::optional<JpegXlNoise::Parameter> Rauschen;
};

void LiesMerkmale(JpegXlBitReader& r, const JpegXlImageInfo& info, const JpegXlFrameHeader& k,
                  const JpegXlFrameDimensions& dim, const Slots& slots, Merkmale& m) {
  // Both parts come off the same reader, so their order is fixed, and a part whose flag is clear
  // consumes no bits. Patches take their pixels from reference slots filled by earlier frames.
  if (k.Flags & 2) m.Flicken = JpegXlPatches::Read(r, dim.Width, dim.Height, info.ExtraChannels(), slots);
  if (k.Flags & 1) m.Rauschen = JpegXlNoise::Read(r);
}

std::array<float, 3> LiesDcQuant(JpegXlBitReader& r) {
  // A set bit selects the default factors and nothing more is read. Otherwise three half floats
  // follow, scaled by 1/128: a stored 0.5 becomes 0.00390625, which is 1/256.
  if (r.ReadBool()) return {1 / 4096.0f, 1 / 512.0f, 1 / 256.0f};
  std::array<float, 3> f{};
  for (auto& v : f) {
    v = r.ReadF16() * (1.0f / 128);
    // Written as a negated comparison so that NaN is rejected together with zero, negative and
    // tiny factors.
    if (!(v >= 1e-8f)) Kaputt("ein Faktor des Gleichanteils ist ungueltig.");
  }
  return f;
}

JpegXlBitReader& Leser(std::vector<JpegXlBitReader>& leser, std::size_t i) {
  // With a single section, whatever index is asked for leads to the same reader, which goes on
  // where the last read stopped. Callers must therefore ask in stream order and keep the
  // reference: a copy would lose the position.
  if (leser.size() == 1) return leser[0];
  if (i >= leser.size()) Kaputt("ein Abschnitt liegt ausserhalb des Codestreams.");
  return leser[i];
}

JpegXlModularFrame LiesModularenRahmen(std::vector<JpegXlBitReader>& leser, const JpegXlImageInfo& info,
                                       const JpegXlFrameHeader& k, const JpegXlFrameDimensions& dim, std::int32_t w,
                                       std::int32_t h, Merkmale* merkmale, const Slots* slots,
                                       std::array<float, 3>* dcFaktoren = nullptr) {
  // Section 0 is global, 1 to dcs are the DC groups, 1 + dcs is not read for modular frames, and
  // the pass groups follow. With 2 DC groups and 5 groups, pass 1 group 3 is section 2 + 2 + 5 + 3
  // = 12. merkmale and slots belong together: slots is dereferenced as soon as merkmale is given.
  auto& global = Leser(leser, 0);
  if (merkmale) LiesMerkmale(global, info, k, dim, *slots, *merkmale);
  // The factors are read even if the caller has no use for them, since the modular data starts
  // behind them in the same reader.
  if (dcFaktoren)
    *dcFaktoren = LiesDcQuant(global);
  else
    LiesDcQuant(global);
  auto rahmen = JpegXlModularFrame::ReadGlobal(global, info, k, dim, w, h);
  const std::size_t dcs = static_cast<std::size_t>(dim.NumDcGroups());
  for (std::size_t i = 0; i < dcs; ++i) rahmen.ReadDcGroup(Leser(leser, 1 + i), static_cast<std::int32_t>(i));
  for (std::int32_t p = 0; p < k.NumPasses; ++p)
    for (std::int32_t g = 0; g < dim.NumGroups(); ++g)
      rahmen.ReadAcGroup(
          Leser(leser, 2 + dcs + static_cast<std::size_t>(p) * static_cast<std::size_t>(dim.NumGroups()) +
                           static_cast<std::size_t>(g)),
          g, p);
  // Comes after the last group and before the channels are used by the callers.
  rahmen.Finish();
  return rahmen;
}

JpegXlDecodedImage BaueBild(const JpegXlModularImage& bild, const JpegXlImageInfo& info) {
  // The integer route: samples go from the modular channels to the output without passing through
  // floats, so high bit depths lose nothing. The checks on channel count, channel size and total
  // size come before the allocation.
  const std::int32_t n = info.TotalChannels();
  if (static_cast<std::int32_t>(bild.Channels.size()) < n) Kaputt("es fehlen Kanaele nach dem Dekodieren.");
  const std::int64_t flaeche = static_cast<std::int64_t>(info.Width) * info.Height;
  if (flaeche * n > 2147483647) Kaputt("das Bild ist unbrauchbar gross.");
  for (std::int32_t c = 0; c < n; ++c) {
    const auto& k = bild.Channels[static_cast<std::size_t>(c)];
    if (k.Width < info.Width || k.Height < info.Height) Kaputt("ein Kanal ist kleiner als das Bild.");
  }
  auto proben = std::make_shared<std::vector<std::int32_t>>(static_cast<std::size_t>(flaeche * n));
  // The largest sample value, 255 at 8 bits. Decoded values may lie outside 0 to hoch and are
  // clamped when written.
  const std::int32_t hoch = static_cast<std::int32_t>((1ll << info.BitsPerSample) - 1);
  auto* ziel = proben->data();
  for (std::int32_t c = 0; c < n; ++c) {
    const auto& k = bild.Channels[static_cast<std::size_t>(c)];
    for (std::int32_t y = 0; y < info.Height; ++y) {
      const std::int32_t* z = k.Row(y);
      // Points at channel c of the first pixel in row y and then advances by n. With width 10, n =
      // 4, y = 2 and c = 3 it starts at 2 * 10 * 4 + 3 = 83.
      std::int32_t* o =
          ziel + (static_cast<std::size_t>(y) * static_cast<std::size_t>(info.Width)) * static_cast<std::size_t>(n) +
          static_cast<std::size_t>(c);
      for (std::int32_t x = 0; x < info.Width; ++x, o += n) *o = std::clamp(z[x], 0, hoch);
    }
  }
  JpegXlDecodedImage e;
  e.Width = info.Width;
  e.Height = info.Height;
  e.ColourChannels = info.ColourChannels;
  e.ExtraChannels = info.ExtraChannels();
  e.BitsPerSample = info.BitsPerSample;
  e.Samples = std::move(proben);
  for (std::int32_t j = 0; j < info.ExtraChannels(); ++j)
    if (info.ExtraChannelList[static_cast<std::size_t>(j)].Type == JpegXlExtraChannelType::Alpha) {
      // The index counts among the extra channels, not among the samples of a pixel: in RGB plus
      // alpha it is 0 while alpha lies at offset 3. The first alpha channel wins; without one the
      // field keeps its default.
      e.AlphaChannel = j;
      break;
    }
  return e;
}

JpegXlEbene Ebene(const JpegXlModularChannel& k, std::int32_t w, std::int32_t h, float faktor) {
  // The channel may be larger than w x h, in which case its right and lower margins are dropped.
  // The plane that results has a row length of exactly w.
  if (k.Width < w || k.Height < h) Kaputt("ein Kanal ist kleiner als das Bild.");
  auto e = NeueEbene(static_cast<std::int64_t>(w) * h);
  for (std::int32_t y = 0; y < h; ++y) {
    const std::int32_t* z = k.Row(y);
    float* o = e->data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (std::int32_t x = 0; x < w; ++x) o[x] = static_cast<float>(z[x]) * faktor;
  }
  return e;
}

std::vector<float> Zuschneiden(const std::vector<float>& ebene, std::int32_t zeile, std::int32_t w, std::int32_t h) {
  // zeile is the distance between row starts in the source, w the part of each row that is kept.
  // The source is left untouched here, in contrast to ZuschneidenIn.
  if (static_cast<std::int64_t>(zeile) * h > static_cast<std::int64_t>(ebene.size()) || zeile < w)
    Kaputt("ein Kanal ist kleiner als das Bild.");
  std::vector<float> aus(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::int32_t y = 0; y < h; ++y)
    std::copy_n(ebene.begin() + static_cast<std::ptrdiff_t>(y) * zeile, w,
                aus.begin() + static_cast<std::ptrdiff_t>(y) * w);
  return aus;
}

// The same in the plane's own storage: rows only move forwards.
std::vector<float> ZuschneidenIn(std::vector<float>&& ebene, std::int32_t zeile, std::int32_t w, std::int32_t h) {
  if (static_cast<std::int64_t>(zeile) * h > static_cast<std::int64_t>(ebene.size()) || zeile < w)
    Kaputt("ein Kanal ist kleiner als das Bild.");
  // Row 0 is already in place. Going upwards through the rows matters, because source and target
  // overlap: with zeile 16 and w 10, row 1 is read from 16 to 25 and written to 10 to 19, which
  // touches nothing of row 2 at 32. Equal lengths need no move, just the resize that cuts the
  // tail.
  for (std::int32_t y = 1; y < h && zeile != w; ++y)
    std::copy_n(ebene.begin() + static_cast<std::ptrdiff_t>(y) * zeile, w,
                ebene.begin() + static_cast<std::ptrdiff_t>(y) * w);
  ebene.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  return std::move(ebene);
}

// The modular colour channels as floats of nominal range 0..1 (XYB: the DC factors' scale).
std::vector<std::vector<float>> ModularNachGleitwert(const JpegXlModularFrame& rahmen, const JpegXlFrameHeader& k,
                                                     const JpegXlImageInfo& info, const std::array<float, 3>& dc,
                                                     const JpegXlFrameDimensions& dim) {
  const auto& kanaele = rahmen.Image.Channels;
  const std::int32_t farben = rahmen.ColourChannels;
  // At least one colour channel is needed, as the grey case below repeats the last one and farben
  // - 1 serves as an index.
  if (farben < 1 || static_cast<std::int32_t>(kanaele.size()) < farben)
    Kaputt("es fehlen Kanaele nach dem Dekodieren.");
  std::vector<std::vector<float>> e(3);
  const float faktor = 1.0f / static_cast<float>((1ll << info.BitsPerSample) - 1);
  for (std::size_t c = 0; c < 3; ++c) {
    // A grey frame has one channel, which min() hands out three times, so the later steps can
    // count on three planes.
    const auto& kanal = kanaele[std::min<std::size_t>(c, static_cast<std::size_t>(farben - 1))];
    // XYB values keep their integer scale here because the DC factors scale them below; other
    // colours are brought to 0..1 at once, 255 becoming 1.0 at 8 bits.
    e[c] = *Ebene(kanal, dim.Width, dim.Height, k.ColourTransform == 0 ? 1.0f : faktor);
  }
  if (k.ColourTransform == 0) {
    if (farben < 3) Kaputt("es fehlen Kanaele nach dem Dekodieren.");
    for (std::size_t i = 0; i < e[0].size(); ++i) {
      // The coded order is Y, X, B minus Y, whereas the planes leave as X, Y, B. Y has to be added
      // to B before scaling, as both are still on the integer scale: y = 100, b = -20 and a factor
      // of 1/256 give 80/256 = 0.3125. The three inputs are read first since the planes are
      // overwritten in place.
      const float y = e[0][i], x = e[1][i], b = e[2][i];
      e[0][i] = x * dc[0];
      e[1][i] = y * dc[1];
      e[2][i] = (y + b) * dc[2];
    }
  }
  return e;
}

// Each value reads its three inputs before writing: the output may be the input planes.
void YcbcrNachRgb(const float* qb, const float* qy, const float* qr, float* r, float* g, float* b, std::size_t n) {
  for (std::size_t x = 0; x < n; ++x) {
    // Planes arrive as Cb, Y, Cr, so luma is the middle one. With both chroma values at 0 the
    // outputs all equal y + 0.5019608, a neutral grey.
    const float cb = qb[x], y = qy[x] + 0.5019608f, cr = qr[x];
    r[x] = y + 1.402f * cr;
    g[x] = y - 0.344136f * cb - 0.714136f * cr;
    b[x] = y + 1.772f * cb;
  }
}

// A VarDCT frame's sections up to its coefficients, read in order.
std::unique_ptr<JpegXlVarDct> LiesVarDct(std::vector<JpegXlBitReader>& leser, const JpegXlImageInfo& info,
                                         const JpegXlFrameHeader& k, const JpegXlFrameDimensions& dim, std::int32_t w,
                                         std::int32_t h, const Slots& slots, const DcSlots& dcSlots,
                                         Merkmale& merkmale) {
  // Uses the same section numbering as LiesModularenRahmen, except that section 1 + dcs is read
  // here.
  auto& global = Leser(leser, 0);
  LiesMerkmale(global, info, k, dim, slots, merkmale);
  const auto dc = LiesDcQuant(global);
  const std::vector<std::vector<float>>* dcRahmen = nullptr;
  // This flag takes the DC values from an earlier DC frame. Decode files a DC frame of level n
  // under n - 1, so an ordinary frame at level 0 finds the level 1 frame in slot 0. An empty slot
  // means that frame did not come before this one.
  if (k.Flags & 32) {
    const auto stufe = static_cast<std::size_t>(k.DcLevel);
    if (stufe >= dcSlots.size() || dcSlots[stufe].empty()) Kaputt("der verlangte DC-Rahmen fehlt.");
    dcRahmen = &dcSlots[stufe];
  }
  // The modular part sits inside the VarDCT global data, so its reader is passed in as a callback
  // with the frame's sizes bound. dcRahmen stays null unless the DC values come from a separate
  // frame.
  auto vardct = JpegXlVarDct::ReadGlobal(
      global, info, k, dim, dc,
      [&](JpegXlBitReader& r) { return JpegXlModularFrame::ReadGlobal(r, info, k, dim, w, h); }, dcRahmen);
  const std::size_t dcs = static_cast<std::size_t>(dim.NumDcGroups());
  for (std::size_t i = 0; i < dcs; ++i) vardct->ReadDcGroup(Leser(leser, 1 + i), static_cast<std::int32_t>(i));
  // Has to stand between the DC groups and the pass groups: in a single-section frame its bits lie
  // exactly there, and skipping it would shift everything that follows.
  vardct->ReadAcGlobal(Leser(leser, 1 + dcs));
  for (std::int32_t p = 0; p < k.NumPasses; ++p)
    for (std::int32_t g = 0; g < dim.NumGroups(); ++g)
      vardct->ReadPassGroup(
          Leser(leser, 2 + dcs + static_cast<std::size_t>(p) * static_cast<std::size_t>(dim.NumGroups()) +
                           static_cast<std::size_t>(g)),
          p, g);
  // DekodiereRahmen reads the extra channels from this modular part, so it is finished here as
  // well.
  vardct->Modular.Finish();
  return vardct;
}

RahmenErgebnis DekodiereRahmen(std::vector<JpegXlBitReader>& leser, const JpegXlImageInfo& info,
                               const JpegXlFrameHeader& k, const JpegXlFrameDimensions& dim, std::int32_t w,
                               std::int32_t h, const Slots& slots, const DcSlots& dcSlots, std::uint32_t sichtbar,
                               std::uint32_t verborgen) {
  // dim gives the coded size, w and h the final size after upsampling. The stages depend on their
  // order: filters and patches work on the coded size, then the planes are enlarged, then noise is
  // added at full size. Colours leave in the frame's own colour space; FarbeNachAusgabe converts
  // them later.
  PruefeMerkmale(k);
  Merkmale merkmale;
  const bool mitFlicken = (k.Flags & 2) != 0;
  // Noise correlates with Y by the global factors: VarDCT reads them, modular frames have none.
  float xFaktor = 0, bFaktor = 1;
  std::vector<std::vector<float>> farbe;
  // Row length of the planes in farbe. Modular planes are packed tightly, while Reconstruct
  // reports its own row length, which can include padding that is cut off further down.
  std::int32_t zeile = dim.Width;
  std::array<float, 3> dc{};
  std::unique_ptr<JpegXlVarDct> vardct;
  JpegXlModularFrame modular;
  if (k.Encoding == 1) {
    modular = LiesModularenRahmen(leser, info, k, dim, w, h, &merkmale, &slots, &dc);
    farbe = ModularNachGleitwert(modular, k, info, dc, dim);
    // Gaborish precedes the edge-preserving filter, which works on its output.
    if (k.LoopFilter.Gaborish) JpegXlRestoration::Gaborish(farbe, dim.Width, dim.Height, zeile, k.LoopFilter);
    if (k.LoopFilter.EpfIterations > 0) {
      // The filter wants one sigma per 8 x 8 block, with partial blocks counted: a width of 100
      // gives 13 columns. A modular frame has a single strength, so the map is filled with one
      // value.
      const std::int32_t bx = (dim.Width + 7) / 8, by = (dim.Height + 7) / 8;
      const std::vector<float> sigma(static_cast<std::size_t>(bx) * static_cast<std::size_t>(by),
                                     -1.1715729f / k.LoopFilter.SigmaModular);
      JpegXlRestoration::EpfAlle(farbe, dim.Width, dim.Height, zeile, sigma, bx, k.LoopFilter);
    }
  } else {
    vardct = LiesVarDct(leser, info, k, dim, w, h, slots, dcSlots, merkmale);
    xFaktor = vardct->BasisX;
    bFaktor = vardct->BasisB;
    auto [ebenen, breite] = vardct->Reconstruct();
    farbe = std::move(ebenen);
    zeile = breite;
  }
  // From here both paths look alike: the extra channels follow the colour channels in the modular
  // image, at index farben + j.
  const JpegXlModularFrame& mod = vardct ? vardct->Modular : modular;
  const auto& kanaele = mod.Image.Channels;
  const std::int32_t farben = mod.ColourChannels;
  if (static_cast<std::int32_t>(kanaele.size()) < farben + info.ExtraChannels())
    Kaputt("es fehlen Kanaele nach dem Dekodieren.");
  RahmenErgebnis e;
  e.Breite = w;
  e.Hoehe = h;
  for (auto& ebene : farbe)
    e.Farbe.push_back(
        std::make_shared<std::vector<float>>(ZuschneidenIn(std::move(ebene), zeile, dim.Width, dim.Height)));
  std::vector<std::int32_t> zusatzBreite;
  for (std::int32_t j = 0; j < info.ExtraChannels(); ++j) {
    const auto bits = info.ExtraChannelList[static_cast<std::size_t>(j)].BitsPerSample;
    // Each extra channel is scaled by its own bit depth, not by the image's. The clamp keeps the
    // divisor from becoming zero: a depth of 0 is treated as 1, which divides by 1.
    const float f = 1.0f / static_cast<float>((1ll << std::clamp(bits, 1, 31)) - 1);
    const auto& kanal = kanaele[static_cast<std::size_t>(farben + j)];
    // Kept at the channel's own size for now; cropping or enlarging to w x h happens in the last
    // loop.
    e.Zusatz.push_back(Ebene(kanal, kanal.Width, kanal.Height, f));
    zusatzBreite.push_back(kanal.Width);
  }
  if (mitFlicken) {
    // Patches work at coded resolution; extra planes that are upsampled later are too small.
    for (std::size_t j = 0; j < e.Zusatz.size(); ++j)
      if (zusatzBreite[j] != dim.Width) Nicht("Flicken auf hochgerechneten Zusatzkanaelen werden nicht dekodiert.");
    // A grey frame outside XYB carries three equal planes here. Patches are blended into one, and
    // afterwards the same pointer is repeated, so the copies cannot drift apart and the upsampling
    // below can recognise them.
    if (info.ColourChannels == 1 && k.ColourTransform != 0) e.Farbe.resize(1);
    merkmale.Flicken.Apply(e.Farbe, e.Zusatz, dim.Width, slots, info.ExtraChannelList);
    while (e.Farbe.size() < 3) e.Farbe.push_back(e.Farbe.back());
  }
  if (k.Upsampling > 1) {
    // Weight sets are ordered by factor: 2 has one trailing zero bit and picks set 0, 4 picks set
    // 1, 8 picks set 2.
    const auto& eigene =
        info.UpsamplingWeights[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(k.Upsampling)) - 1)];
    std::vector<JpegXlEbene> gross;
    for (std::size_t c = 0; c < e.Farbe.size(); ++c) {
      // Equal pointers mean the same plane, so the enlarged result is shared instead of computed
      // again.
      if (c > 0 && e.Farbe[c] == e.Farbe[c - 1]) {
        gross.push_back(gross.back());
        continue;
      }
      gross.push_back(std::make_shared<std::vector<float>>(
          JpegXlUpsampling::Upsample(*e.Farbe[c], dim.Width, dim.Height, dim.Width, k.Upsampling, w, h, eigene)));
    }
    e.Farbe = std::move(gross);
  }
  // Comes after upsampling so that the grain has the size of final pixels. The two counters vary
  // the noise between frames.
  if (merkmale.Rauschen)
    JpegXlNoise::Apply(e.Farbe, w, h, *merkmale.Rauschen, dim.GroupDim, xFaktor, bFaktor, sichtbar, verborgen);
  for (std::size_t j = 0; j < e.Zusatz.size(); ++j) {
    // An extra channel without an entry counts as not upsampled.
    const std::int32_t faktor = j < k.EcUpsampling.size() ? k.EcUpsampling[j] : 1;
    const auto& kanal = kanaele[static_cast<std::size_t>(farben) + j];
    if (faktor < 2) {
      // The source row length is the channel's width, which may exceed w; the crop yields planes
      // that can be indexed with the frame width alone.
      e.Zusatz[j] = std::make_shared<std::vector<float>>(Zuschneiden(*e.Zusatz[j], kanal.Width, w, h));
    } else {
      const auto& eigene =
          info.UpsamplingWeights[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(faktor)) - 1)];
      e.Zusatz[j] = std::make_shared<std::vector<float>>(
          JpegXlUpsampling::Upsample(*e.Zusatz[j], kanal.Width, kanal.Height, kanal.Width, faktor, w, h, eigene));
    }
  }
  return e;
}

// The output colour step, always on copies: XYB to the image's colours, YCbCr to RGB.
// raster: the steps per unit of the output quantiser, which the transfer curve must round to alike.
// A plane that nothing else holds is taken over instead of copied (left empty in f).
std::vector<JpegXlEbene> FarbeNachAusgabe(RahmenErgebnis& f, const JpegXlFrameHeader& k, const JpegXlImageInfo& info,
                                          double raster) {
  const std::size_t n = static_cast<std::size_t>(f.Breite) * static_cast<std::size_t>(f.Hoehe);
  // Without a transform the frame's own planes are returned as shared pointers, so the result must
  // be treated as read-only.
  if (k.ColourTransform == 2) return f.Farbe;
  std::vector<std::vector<float>> e;
  for (std::size_t c = 0; c < 3; ++c) {
    auto& ebene = f.Farbe[std::min(c, f.Farbe.size() - 1)];
    // Taking over a plane needs two things: no reference slot shares it, and three separate planes
    // exist. With fewer, the last plane serves several turns of this loop and must not be emptied
    // by the first.
    if (ebene.use_count() == 1 && f.Farbe.size() >= 3)
      e.push_back(std::move(*ebene));
    else
      e.push_back(*ebene);
  }
  std::vector<JpegXlEbene> aus;
  if (k.ColourTransform == 1) {
    YcbcrNachRgb(e[0].data(), e[1].data(), e[2].data(), e[0].data(), e[1].data(), e[2].data(), n);
    if (info.ColourChannels == 1) {
      // Grey output is the green result, and one plane stands in for the three.
      auto grau = std::make_shared<std::vector<float>>(std::move(e[1]));
      return {grau, grau, grau};
    }
  } else {
    JpegXlFarbe::XybNachLinear(e, n, info);
    if (info.IccBytes) {
      auto geraet = JpegXlFarbe::LinearSrgbNachIcc(e, n, *info.IccBytes, info.ColourChannels);
      // The profile conversion already delivers device values, so this branch returns before the
      // transfer curve below. A profile with fewer than three components has its last plane
      // repeated.
      for (auto& ebene : geraet) aus.push_back(std::make_shared<std::vector<float>>(std::move(ebene)));
      while (aus.size() < 3) aus.push_back(aus.back());
      return aus;
    }
    if (info.ColourChannels == 3) {
      JpegXlFarbe::LinearSrgbNachZiel(e, n, info.ColourEncoding);
      for (auto& ebene : e) JpegXlFarbe::KodiereEbene(ebene, info.ColourEncoding, info.IntensityTarget, raster);
    } else {
      const auto l = JpegXlFarbe::Leuchtdichte();
      auto grau = std::make_shared<std::vector<float>>(n);
      // The weighted sum needs linear light, so the transfer curve is applied to the finished grey
      // plane and not to the three inputs.
      for (std::size_t i = 0; i < n; ++i) (*grau)[i] = l[0] * e[0][i] + l[1] * e[1][i] + l[2] * e[2][i];
      JpegXlFarbe::KodiereEbene(*grau, info.ColourEncoding, info.IntensityTarget, raster);
      return {grau, grau, grau};
    }
  }
  for (auto& ebene : e) aus.push_back(std::make_shared<std::vector<float>>(std::move(ebene)));
  return aus;
}

float MischeWert(const JpegXlBlendInfo& b, float alt, float neu, float a, float altAlpha, bool assoziiert) {
  // alt and altAlpha describe the canvas, neu and a the incoming frame. Clamping limits alpha in
  // each mode, but limits the colour value itself just in the multiplying mode at the end.
  if (b.Clamp) a = std::clamp(a, 0.0f, 1.0f);
  switch (b.Mode) {
    case 0: return neu;
    case 1: return alt + neu;
    case 2: {
      // Associated colour already contains its alpha, so the frame's value is added unweighted and
      // the canvas is dimmed by what the frame covers.
      if (assoziiert) return neu + alt * (1 - a);
      const float ao = a + altAlpha * (1 - a);
      // Dividing by the combined alpha returns to unassociated colour. For neu = 1, a = 0.5 on a
      // canvas with alt = 0 the result is 0.5 if the canvas is opaque and 1 if it is fully
      // transparent, where only the frame's colour counts. Two zero alphas would give 0/0, hence
      // the fixed 0.
      return ao == 0 ? 0.0f : (neu * a + alt * altAlpha * (1 - a)) / ao;
    }
    case 3: return neu * a + alt;
    default: return (b.Clamp ? std::clamp(neu, 0.0f, 1.0f) : neu) * alt;
  }
}

Leinwand Mische(const JpegXlImageInfo& info, const JpegXlFrameHeader& k, const RahmenErgebnis& f, const Slots& slots) {
  const std::int64_t n = static_cast<std::int64_t>(info.Width) * info.Height;
  const auto& quelle = slots[static_cast<std::size_t>(k.Blending.Source)];
  // The source slot serves as background just when it is filled, already in output colours and of
  // image size. Otherwise blending starts from zeros.
  const bool nutzbar =
      quelle.Belegt && !quelle.VorFarbtransformation && quelle.Breite == info.Width && quelle.Hoehe == info.Height;
  Leinwand l;
  l.Da = true;
  auto start = [&](const std::vector<JpegXlEbene>& alt, std::size_t i) {
    // A deep copy: the blending below writes into the canvas, and the slot must stay intact for
    // later frames.
    if (nutzbar && i < alt.size()) return std::make_shared<std::vector<float>>(*alt[i]);
    return NeueEbene(n);
  };
  // A frame that replaces the whole canvas gives it its colour planes as they are.
  const bool ersetzt = k.Blending.Mode == 0 && k.X0 == 0 && k.Y0 == 0 && f.Breite == info.Width &&
                       f.Hoehe == info.Height && f.Farbe.size() >= 3;
  for (std::size_t c = 0; c < 3; ++c) l.Farbe.push_back(ersetzt ? f.Farbe[c] : start(quelle.Farbe, c));
  // Extra channels start from the source even if the colours are replaced, because each may have
  // its own blend mode.
  for (std::size_t e = 0; e < static_cast<std::size_t>(info.ExtraChannels()); ++e)
    l.Zusatz.push_back(start(quelle.Zusatz, e));
  const auto alphaIndex = static_cast<std::size_t>(k.Blending.AlphaChannel);
  const bool hatAlpha = alphaIndex < f.Zusatz.size();
  const bool assoziiert = hatAlpha && info.ExtraChannelList[alphaIndex].AlphaAssociated;
  // Frame coordinates of the part that lies on the canvas. X0 = -5 skips five columns, and column
  // 5 lands on canvas column 0. X0 = 80 on a width of 100 lets 20 columns of a 50 wide frame
  // through. A frame wholly outside leaves the range empty.
  const std::int32_t x0 = std::max(0, -k.X0), y0 = std::max(0, -k.Y0);
  const std::int32_t x1 =
      static_cast<std::int32_t>(std::min<std::int64_t>(f.Breite, static_cast<std::int64_t>(info.Width) - k.X0));
  const std::int32_t y1 =
      static_cast<std::int32_t>(std::min<std::int64_t>(f.Hoehe, static_cast<std::int64_t>(info.Height) - k.Y0));
  for (std::int32_t y = y0; y < y1 && !(ersetzt && l.Zusatz.empty()); ++y)
    for (std::int32_t x = x0; x < x1; ++x) {
      const std::size_t fi =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(f.Breite) + static_cast<std::size_t>(x);
      const std::size_t li = static_cast<std::size_t>(y + k.Y0) * static_cast<std::size_t>(info.Width) +
                             static_cast<std::size_t>(x + k.X0);
      const float a = hatAlpha ? (*f.Zusatz[alphaIndex])[fi] : 1.0f;
      // The old alpha is copied before the extra channels are written. The loop below may
      // overwrite the alpha plane, and channels after it must still be mixed with the former
      // value.
      const float altA = hatAlpha ? (*l.Zusatz[alphaIndex])[li] : 1.0f;
      for (std::size_t c = 0; c < 3 && !ersetzt; ++c)
        (*l.Farbe[c])[li] = MischeWert(k.Blending, (*l.Farbe[c])[li], (*f.Farbe[c])[fi], a, altA, assoziiert);
      for (std::size_t e = 0; e < l.Zusatz.size(); ++e) {
        // An extra channel without blend settings of its own follows those of the colours.
        const auto& info2 = e < k.EcBlending.size() ? k.EcBlending[e] : k.Blending;
        float& ziel = (*l.Zusatz[e])[li];
        // Alpha blended over alpha accumulates coverage instead of being weighted like a colour:
        // 0.5 over 0.5 gives 0.5 * 0.5 + 0.5 = 0.75, where the unassociated colour formula would
        // return 0.5.
        if (e == alphaIndex && info2.Mode == 2) {
          const float aa = info2.Clamp ? std::clamp(a, 0.0f, 1.0f) : a;
          ziel = (1 - aa) * altA + aa;
        } else {
          ziel = MischeWert(info2, ziel, (*f.Zusatz[e])[fi], a, altA, assoziiert);
        }
      }
    }
  return l;
}

constexpr std::uint8_t Bayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                                      {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                                      {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                                      {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

std::int32_t Farbwert(float v, std::int64_t x, std::int64_t y) {
  // The threshold depends on the position modulo 8, so the pattern repeats every 8 pixels in both
  // directions.
  const double m = Bayer[y & 7][x & 7];
  // NaN becomes 0, as converting it to an integer would be undefined.
  const double w = std::isnan(v) ? 0.0 : std::clamp<double>(v, 0, 1);
  // The two halves cancel, leaving w * 255 plus a fraction below 1, which is then truncated. A
  // value of 100.25 becomes 101 for thresholds from 48 up and 100 below, so an even area keeps its
  // average. Exactly 1.0 stays at 255.
  return std::clamp(static_cast<std::int32_t>(w * 255 + 0.5 + (m + 0.5) / 64 - 0.5), 0, 255);
}

JpegXlDecodedImage Quantisiere(const Leinwand& l, const JpegXlImageInfo& info, bool dither) {
  const std::int32_t farben = info.ColourChannels, n = farben + info.ExtraChannels();
  const std::int64_t flaeche = static_cast<std::int64_t>(info.Width) * info.Height;
  if (flaeche * n > 2147483647) Kaputt("das Bild ist unbrauchbar gross.");
  const double hoch = static_cast<double>((1ll << info.BitsPerSample) - 1);
  auto proben = std::make_shared<std::vector<std::int32_t>>();
  std::array<const float*, 3> farbe{};
  for (std::int32_t c = 0; c < farben && c < 3; ++c)
    farbe[static_cast<std::size_t>(c)] = l.Farbe[static_cast<std::size_t>(c)]->data();
  // Dithering applies to 8-bit output alone; other depths are rounded plainly.
  const bool gerastert = dither && info.BitsPerSample == 8;
  const bool schnell = farben == 3 && n == 3 && !gerastert;
  // The plain case appends its pieces: the samples are written once, not zeroed first.
  proben->reserve(static_cast<std::size_t>(flaeche * n));
  // The reservation covers the whole image, so neither the resize nor the inserts below move this
  // block.
  GrosseSeiten(proben->data(), proben->capacity() * sizeof(std::int32_t));
  if (!schnell) proben->resize(static_cast<std::size_t>(flaeche * n));
  if (schnell) {
    // The plain case in pieces, interleaved as they are rounded.
    constexpr std::int64_t Stueck = 512;
    std::array<std::int32_t, 3 * Stueck> verschraenkt;
    for (std::int64_t a = 0; a < flaeche; a += Stueck) {
      // The last piece may be shorter: 1300 pixels go through as 512, 512 and 276.
      const std::int64_t m = std::min(Stueck, flaeche - a);
      JpegXlFarbe::Verschraenke(farbe[0] + a, farbe[1] + a, farbe[2] + a, verschraenkt.data(), m, hoch);
      proben->insert(proben->end(), verschraenkt.data(), verschraenkt.data() + 3 * m);
    }
  }
  for (std::int64_t i = 0; i < flaeche && !schnell; ++i) {
    // Here the vector already has its full size and is written by index, pixel i starting at i *
    // n.
    std::int32_t* o = proben->data() + i * n;
    for (std::int32_t c = 0; c < farben; ++c) {
      const float v = farbe[static_cast<std::size_t>(std::min(c, 2))][i];
      o[c] = gerastert ? Farbwert(v, i % info.Width, i / info.Width) : JpegXlFarbe::Farbwert(v, hoch);
    }
    for (std::int32_t e = 0; e < info.ExtraChannels(); ++e) {
      const float v = (*l.Zusatz[static_cast<std::size_t>(e)])[static_cast<std::size_t>(i)];
      // Extra channels are rounded to the image's bit depth, whatever their own, and are not
      // dithered. An alpha of 1.0 becomes 255 in an 8-bit image.
      o[farben + e] = std::isnan(v) ? 0 : static_cast<std::int32_t>(std::nearbyint(std::clamp<double>(v, 0, 1) * hoch));
    }
  }
  JpegXlDecodedImage bild;
  bild.Width = info.Width;
  bild.Height = info.Height;
  bild.ColourChannels = farben;
  bild.ExtraChannels = info.ExtraChannels();
  bild.BitsPerSample = info.BitsPerSample;
  bild.Samples = std::move(proben);
  for (std::int32_t j = 0; j < info.ExtraChannels(); ++j)
    if (info.ExtraChannelList[static_cast<std::size_t>(j)].Type == JpegXlExtraChannelType::Alpha) {
      // Again an index among the extra channels, taken from the first alpha found.
      bild.AlphaChannel = j;
      break;
    }
  return bild;
}

// A lone VarDCT frame in YCbCr, or in XYB shown as RGB without a profile, that fills the image, with
// nothing laid over it: its rows go from the planes (chroma at its coded resolution) to RGB and to
// the samples in one pass, with no full-size planes in between. The same steps as the general path,
// in the same order, so the same samples.
bool Direkt(const JpegXlImageInfo& info, const JpegXlFrameHeader& k, std::int32_t w, std::int32_t h, bool dither) {
  const bool farben = k.ColourTransform == 1 || (k.ColourTransform == 0 && !info.IccBytes && info.ColourChannels == 3);
  // Masking with 3 rules out patches and noise, which need whole planes. Dithered 8-bit output is
  // excluded because the row path has just the plain rounding. That the frame is the first one is
  // checked by the caller.
  return farben && k.IsLast && k.FrameType == 0 && k.Encoding == 0 && k.Upsampling == 1 && (k.Flags & 3) == 0 &&
         k.Blending.Mode == 0 && k.X0 == 0 && k.Y0 == 0 && w == info.Width && h == info.Height &&
         info.ExtraChannels() == 0 && (info.ColourChannels == 3 || info.ColourChannels == 1) &&
         !(dither && info.BitsPerSample == 8);
}

JpegXlDecodedImage ZeilenNachProben(const JpegXlVarDct& vardct, const std::vector<std::vector<float>>& ebenen,
                                    const JpegXlFrameHeader& k, const JpegXlImageInfo& info) {
  const std::int32_t farben = info.ColourChannels;
  const std::int64_t flaeche = static_cast<std::int64_t>(info.Width) * info.Height;
  if (flaeche * farben > 2147483647) Kaputt("das Bild ist unbrauchbar gross.");
  const double hoch = static_cast<double>((1ll << info.BitsPerSample) - 1);
  auto proben = std::make_shared<std::vector<std::int32_t>>();
  proben->reserve(static_cast<std::size_t>(flaeche * farben));
  // As in Quantisiere, the block is reserved in full, so appending rows does not reallocate it.
  GrosseSeiten(proben->data(), proben->capacity() * sizeof(std::int32_t));
  const auto w = static_cast<std::size_t>(info.Width);
  // One row of working space per colour, reused for each row.
  std::vector<std::vector<float>> rgb(3);
  for (auto& zeile : rgb) zeile.resize(w);
  std::vector<std::int32_t> grau(w);
  std::vector<std::int32_t> verschraenkt(3 * w);
  const bool xyb = k.ColourTransform == 0;
  // Built once for all rows. hoch equals the raster that Decode computes for undithered output, so
  // the curve rounds as it does on the plane path.
  const JpegXlFarbe::Ebenenkodierer kodierer(info.ColourEncoding, info.IntensityTarget, hoch);
  // The row number is ignored and the samples are appended, so the result relies on rows arriving
  // from top to bottom, one call each.
  vardct.ZeilenHochrechnen(ebenen, [&](std::int32_t, const std::array<const float*, 3>& z) {
    if (xyb) {
      // The conversions work in place while the incoming rows are const, hence the copy. The YCbCr
      // branch writes straight into rgb and needs none.
      for (std::size_t c = 0; c < 3; ++c) std::copy_n(z[c], w, rgb[c].begin());
      JpegXlFarbe::XybNachLinear(rgb, w, info);
      JpegXlFarbe::LinearSrgbNachZiel(rgb, w, info.ColourEncoding);
      for (auto& zeile : rgb) kodierer.Kodiere(zeile);
    } else {
      YcbcrNachRgb(z[0], z[1], z[2], rgb[0].data(), rgb[1].data(), rgb[2].data(), w);
    }
    if (farben == 1) {
      // Grey takes the green result, just as FarbeNachAusgabe does.
      JpegXlFarbe::Farbwerte(rgb[1].data(), grau.data(), info.Width, hoch);
      proben->insert(proben->end(), grau.begin(), grau.end());
      return;
    }
    JpegXlFarbe::Verschraenke(rgb[0].data(), rgb[1].data(), rgb[2].data(), verschraenkt.data(), info.Width, hoch);
    proben->insert(proben->end(), verschraenkt.begin(), verschraenkt.end());
  });
  // Catches missing or surplus rows, so a short buffer is not passed on as a complete image.
  if (proben->size() != static_cast<std::size_t>(flaeche * farben)) Kaputt("ein Kanal ist kleiner als das Bild.");
  JpegXlDecodedImage bild;
  bild.Width = info.Width;
  bild.Height = info.Height;
  bild.ColourChannels = farben;
  bild.BitsPerSample = info.BitsPerSample;
  bild.Samples = std::move(proben);
  return bild;
}

}  // namespace

JpegXlDecodedImage JpegXlDecoder::Decode(std::span<const std::uint8_t> data, bool dither, bool zeilenweise) {
  // The section readers below hold views into strom, so it must live as long as they do.
  const auto strom = JpegXlContainer::ExtractCodestream(data);
  auto [info, leser] = JpegXlImageHeader::ReadHeaders(strom);
  if (info.ExponentBitsPerSample != 0) Nicht("Gleitkomma-Abtastwerte werden nicht dekodiert.");
  if (info.BitsPerSample < 1 || info.BitsPerSample > 24)
    Nicht(std::to_string(info.BitsPerSample) + " Bit je Abtastwert werden nicht dekodiert.");
  if (info.HasPreview) Nicht("eine Vorschau wird nicht dekodiert.");
  for (const auto& e : info.ExtraChannelList)
    if (e.DimensionShift != 0) Nicht("verkleinerte Zusatzkanaele werden nicht dekodiert.");
  JpegXlFarbe::PruefeAusgabeprofil(info);
  // Checked before any plane is allocated, and again for each frame, since a cropped frame brings
  // its own size.
  PruefeGroesse(info.Width, info.Height, 3 + info.ExtraChannels());
  Slots slots;
  DcSlots dcSlots;
  Leinwand leinwand;
  std::uint32_t sichtbar = 0, verborgen = 0;
  // Byte offset in strom where r begins. It is 0 for the first frame, whose reader carries on from
  // the headers, and is moved on for each later frame, whose reader counts from zero again.
  std::uint64_t rahmenStart = 0;
  JpegXlBitReader r = leser;
  // Dithering distinguishes 64 steps within one 8-bit level, which makes 255 * 64 = 16320 steps
  // per unit; without it there are 255 at 8 bits.
  const double raster =
      dither && info.BitsPerSample == 8 ? 255.0 * 64 : static_cast<double>((1ll << info.BitsPerSample) - 1);
  // Bounds the work on a stream that names no last frame; after 4096 frames the latest canvas is
  // shown if there is one.
  for (std::int32_t index = 0; index < 4096; ++index) {
    const auto kopf = JpegXlFrameReader::Read(r, info);
    const auto [w, h] = Rahmengroesse(info, kopf);
    PruefeGroesse(w, h, 3 + info.ExtraChannels());
    const auto dim = JpegXlFrameDimensions::From(w, h, kopf);
    const bool einzeln = dim.NumGroups() == 1 && kopf.NumPasses == 1;
    // One entry if everything fits one section, otherwise global, DC groups, AC global and groups
    // times passes: 1 DC group, 4 groups and 2 passes give 2 + 1 + 8 = 11.
    const std::uint32_t eintraege = einzeln
                                        ? 1
                                        : static_cast<std::uint32_t>(std::min<std::int64_t>(
                                              70000, 2 + static_cast<std::int64_t>(dim.NumDcGroups()) +
                                                         static_cast<std::int64_t>(dim.NumGroups()) * kopf.NumPasses));
    const auto toc = JpegXlFrameReader::ReadToc(r, eintraege);
    const std::uint64_t basis = rahmenStart + r.Position() / 8;
    // Sections need not lie in ascending order, so the next frame begins after the furthest end,
    // not after the last one listed.
    std::uint64_t ende = basis;
    std::vector<JpegXlBitReader> abschnitte;
    for (std::size_t i = 0; i < toc.Sizes.size(); ++i) {
      const std::uint64_t a = basis + toc.Offsets[i], b = a + toc.Sizes[i];
      // An empty section exactly at the end of the data is allowed, hence the strict comparison.
      if (a > strom.size() || b > strom.size()) Kaputt("ein Abschnitt liegt ausserhalb des Codestreams.");
      abschnitte.emplace_back(std::span<const std::uint8_t>(strom).subspan(a, toc.Sizes[i]));
      ende = std::max(ende, b);
    }
    // Holds when no filter, patch, noise, blending offset or colour step would touch the samples,
    // so the integers can be delivered as decoded.
    bool ganzesBild = index == 0 && kopf.IsLast && kopf.FrameType == 0 && kopf.Encoding == 1 &&
                      kopf.ColourTransform == 2 && kopf.Upsampling == 1 && kopf.Flags == 0 && w == info.Width &&
                      h == info.Height && kopf.X0 == 0 && kopf.Y0 == 0 && !kopf.LoopFilter.Gaborish &&
                      kopf.LoopFilter.EpfIterations == 0;
    for (auto e : kopf.EcUpsampling) ganzesBild &= e == 1;
    if (ganzesBild)
      return BaueBild(LiesModularenRahmen(abschnitte, info, kopf, dim, w, h, nullptr, nullptr).Image, info);
    // Counted before the frame, as its noise is seeded with them; the hidden frames count from
    // the last displayed one on, as the reference decoder's noise shows.
    if ((kopf.FrameType == 0 || kopf.FrameType == 3) && (kopf.IsLast || kopf.Duration != 0)) {
      // Two hidden frames followed by a shown one are counted as (0, 1), (0, 2), (1, 0), written
      // as shown and hidden.
      ++sichtbar;
      verborgen = 0;
    } else {
      ++verborgen;
    }
    if (zeilenweise && index == 0 && Direkt(info, kopf, w, h, dither)) {
      // This path bypasses DekodiereRahmen, so the feature check is repeated here.
      PruefeMerkmale(kopf);
      Merkmale merkmale;
      const auto vardct = LiesVarDct(abschnitte, info, kopf, dim, w, h, slots, dcSlots, merkmale);
      const auto ebenen = vardct->Reconstruct(false).first;
      const auto& mod = vardct->Modular;
      if (static_cast<std::int32_t>(mod.Image.Channels.size()) < mod.ColourChannels)
        Kaputt("es fehlen Kanaele nach dem Dekodieren.");
      return ZeilenNachProben(*vardct, ebenen, kopf, info);
    }
    auto rahmen = DekodiereRahmen(abschnitte, info, kopf, dim, w, h, slots, dcSlots, sichtbar, verborgen);
    if (kopf.FrameType == 1) {
      // Tested before use as an index: level 0 would give -1. The planes are stored as decoded,
      // without the colour step, for LiesVarDct to pick up.
      if (kopf.DcLevel < 1 || kopf.DcLevel > 4) Kaputt("der verlangte DC-Rahmen fehlt.");
      auto& ziel = dcSlots[static_cast<std::size_t>(kopf.DcLevel - 1)];
      ziel.clear();
      for (const auto& e : rahmen.Farbe) ziel.push_back(*e);
    } else {
      // The last frame has no successor to serve. A frame with a duration is kept just if it names
      // a slot other than 0.
      const bool referenzierbar = !kopf.IsLast && (kopf.Duration == 0 || kopf.SaveAsReference != 0);
      auto& slot = slots[static_cast<std::size_t>(kopf.SaveAsReference & 3)];
      // Must happen before FarbeNachAusgabe: the slot's additional hold on the planes makes that
      // function copy them rather than empty them. The first flag marks the colours as
      // untransformed, so Mische will not use this slot as a background.
      if (referenzierbar && kopf.SaveBeforeColourTransform)
        slot = {rahmen.Breite, rahmen.Hoehe, rahmen.Farbe, rahmen.Zusatz, true, true};
      auto farbe = FarbeNachAusgabe(rahmen, kopf, info, raster);
      // Shares the extra planes with rahmen. From here on the colours must come from ausgabe,
      // since those in rahmen may have been emptied.
      RahmenErgebnis ausgabe = rahmen;
      ausgabe.Farbe = std::move(farbe);
      if (kopf.FrameType == 0 || kopf.FrameType == 3) {
        // Blending comes before the save below, so a frame can build on the very slot that it then
        // replaces.
        leinwand = Mische(info, kopf, ausgabe, slots);
        if (referenzierbar && !kopf.SaveBeforeColourTransform) {
          // What is saved is the blended canvas at image size, not the frame alone, and in planes
          // of its own.
          JpegXlReferenz neu{info.Width, info.Height, {}, {}, false, true};
          for (const auto& e : leinwand.Farbe) neu.Farbe.push_back(std::make_shared<std::vector<float>>(*e));
          for (const auto& e : leinwand.Zusatz) neu.Zusatz.push_back(std::make_shared<std::vector<float>>(*e));
          slot = std::move(neu);
        }
        // An animation yields its first displayed frame with a duration; in a still image blending
        // goes on to the last frame.
        if (kopf.IsLast || (info.HasAnimation && kopf.Duration != 0)) return Quantisiere(leinwand, info, dither);
      } else if (referenzierbar && !kopf.SaveBeforeColourTransform) {
        // Frames that are neither blended nor DC are stored at their own size, in output colours.
        slot = {rahmen.Breite, rahmen.Hoehe, ausgabe.Farbe, rahmen.Zusatz, false, true};
      }
    }
    if (kopf.IsLast) break;
    // Makes section offsets absolute again for the next frame, whose reader starts at this byte.
    rahmenStart = ende;
    r = JpegXlBitReader(std::span<const std::uint8_t>(strom).subspan(std::min<std::uint64_t>(ende, strom.size())));
  }
  // Reached if the last frame was not of a displayed kind or the frame limit ran out; the canvas
  // from earlier frames is then the result.
  if (leinwand.Da) return Quantisiere(leinwand, info, dither);
  Kaputt("kein angezeigter Rahmen.");
}

}  // namespace varnek::imaging
