/*
 * Decodes the modular part of a frame, which is spread over several sections of the bitstream.
 * ReadGlobal comes first: it lays out the full-size channels, reads the shared tree if there is
 * one and decodes the leading channels that fit into one group. ReadDcGroup and ReadAcGroup then
 * decode rectangles of the remaining channels and copy them into Image. Finish comes last and
 * undoes the frame-wide transforms, which needs the rectangles in place.
 */
#include "imaging/jpegxl/JpegXlModularFrame.h"

#include <algorithm>

namespace varnek::imaging {

namespace {

// Rounds up: 4 gives 2, 5 gives 3, and values up to 1 give 0.
std::int32_t Log2(std::int64_t x) {
  std::int32_t k = 0;
  while ((1ll << k) < x) ++k;
  return k;
}

std::int32_t Auf(std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b - 1) / b); }

struct Rechteck {
  std::int32_t x, y, w, h;
};

// Maps a group's square to the channel's own scale and cuts it at the edges. With x0 = 256, s =
// 256, HShift = 1 and Width = 200 it starts at 128 and is 72 wide. Outside the channel it is
// empty.
Rechteck Ausschnitt(const JpegXlModularChannel& k, std::int32_t x0, std::int32_t y0, std::int32_t s) {
  const std::int32_t x = x0 >> k.HShift, y = y0 >> k.VShift;
  if (k.HShift < 0 || k.VShift < 0 || x >= k.Width || y >= k.Height) return {0, 0, 0, 0};
  return {x, y, std::max(0, std::min(k.Width - x, s >> k.HShift)), std::max(0, std::min(k.Height - y, s >> k.VShift))};
}

}  // namespace

JpegXlModularFrame JpegXlModularFrame::ReadGlobal(JpegXlBitReader& r, const JpegXlImageInfo& info,
                                                  const JpegXlFrameHeader& kopf, const JpegXlFrameDimensions& dim,
                                                  std::int32_t breite, std::int32_t hoehe) {
  JpegXlModularFrame f;
  f.Dimensions = dim;
  f.Header = kopf;
  f.ColourChannels = kopf.Encoding == 0 ? 0 : (info.ColourChannels == 1 && kopf.ColourTransform == 2 ? 1 : 3);
  const std::int64_t flaeche = static_cast<std::int64_t>(dim.Width) * dim.Height;
  if (r.ReadBool()) {
    // 1024 x 1024 samples in three channels allow 1024 + 196608 = 197632 nodes.
    const std::uint64_t grenze = std::min<std::uint64_t>(
        1u << 22, 1024 + static_cast<std::uint64_t>(flaeche) *
                             static_cast<std::uint64_t>(f.ColourChannels + info.ExtraChannels()) / 16);
    f.GlobalTree = std::make_shared<JpegXlModularTree>(JpegXlModularTree::Decode(r, grenze));
  }
  f.Image.Width = dim.Width;
  f.Image.Height = dim.Height;
  f.Image.BitDepth = info.BitsPerSample;
  for (std::int32_t i = 0; i < f.ColourChannels; ++i) {
    const std::int32_t hs = f.ColourChannels == 3 ? kopf.HShift[static_cast<std::size_t>(i)] : 0;
    const std::int32_t vs = f.ColourChannels == 3 ? kopf.VShift[static_cast<std::size_t>(i)] : 0;
    f.Image.Channels.emplace_back(Auf(dim.Width, 1ll << hs), Auf(dim.Height, 1ll << vs), hs, vs);
  }
  for (std::int32_t j = 0; j < info.ExtraChannels(); ++j) {
    const std::int32_t e =
        j < static_cast<std::int32_t>(kopf.EcUpsampling.size()) ? kopf.EcUpsampling[static_cast<std::size_t>(j)] : 1;
    // The shift is relative to the frame's own upsampling and at least 0: e = 4 with an Upsampling
    // of 2 gives 1.
    const std::int32_t s = std::max(0, Log2(e) - Log2(kopf.Upsampling));
    f.Image.Channels.emplace_back(Auf(breite, e), Auf(hoehe, e), s, s);
  }
  JpegXlModularOptions optionen;
  // LiesGruppe repeats this limit to find where the global stream stopped, so the two must stay
  // the same.
  optionen.MaxChannelSize = dim.GroupDim;
  const auto gruppenkopf = JpegXlModularDecoder::Decode(r, f.Image, 0, optionen, f.GlobalTree.get());
  f.WeightedHeader = gruppenkopf.WeightedHeader;
  return f;
}

void JpegXlModularFrame::LiesGruppe(JpegXlBitReader& r, std::int32_t index, std::int32_t minShift,
                                    std::int32_t maxShift, std::int32_t strom, bool dc) {
  const std::int32_t s = dc ? 8 * Dimensions.GroupDim : Dimensions.GroupDim;
  const std::int32_t proZeile = dc ? Dimensions.DcGroupsX : Dimensions.GroupsX;
  // Index 5 with four groups per row and s = 256 gives x0 = 256 and y0 = 256.
  const std::int32_t x0 = static_cast<std::int32_t>(static_cast<std::int64_t>(index % proZeile) * s);
  const std::int32_t y0 = static_cast<std::int32_t>(static_cast<std::int64_t>(index / proZeile) * s);
  JpegXlModularImage gruppe;
  gruppe.Width = std::min(s, Image.Width - x0);
  gruppe.Height = std::min(s, Image.Height - y0);
  gruppe.BitDepth = Image.BitDepth;
  std::size_t c = static_cast<std::size_t>(std::max(0, Image.MetaChannelCount));
  for (; c < Image.Channels.size(); ++c) {
    const auto& k = Image.Channels[c];
    if (k.Width > Dimensions.GroupDim || k.Height > Dimensions.GroupDim) break;
  }
  std::vector<std::pair<std::size_t, Rechteck>> gemerkt;
  for (; c < Image.Channels.size(); ++c) {
    const auto& k = Image.Channels[c];
    const std::int32_t shift = std::min(k.HShift, k.VShift);
    if (shift < minShift || shift > maxShift) continue;
    const auto rect = Ausschnitt(k, x0, y0, s);
    if (rect.w <= 0 || rect.h <= 0) continue;
    gruppe.Channels.emplace_back(rect.w, rect.h, k.HShift, k.VShift);
    // Remembers where each group channel belongs, as skipped channels make the indices differ.
    gemerkt.push_back({c, rect});
  }
  if (gruppe.Channels.empty()) return;
  const auto kopf = JpegXlModularDecoder::Decode(r, gruppe, strom, JpegXlModularOptions{}, GlobalTree.get());
  // Has to come before the copy: the group's own transforms may have changed its channels, while
  // gemerkt describes the layout before them.
  JpegXlModularTransforms::UndoAll(gruppe, kopf.UseGlobalTree ? WeightedHeader : kopf.WeightedHeader);
  for (std::size_t j = 0; j < gemerkt.size() && j < gruppe.Channels.size(); ++j) {
    auto& ziel = Image.Channels[gemerkt[j].first];
    const auto& rect = gemerkt[j].second;
    const auto& quelle = gruppe.Channels[j];
    const std::int32_t zeilen = std::min(rect.h, quelle.Height), spalten = std::min(quelle.Width, rect.w);
    for (std::int32_t y = 0; y < zeilen; ++y) std::copy_n(quelle.Row(y), spalten, ziel.Row(rect.y + y) + rect.x);
  }
}

void JpegXlModularFrame::ReadDcGroup(JpegXlBitReader& r, std::int32_t index) {
  // The stream number is property 1 in the tree walk, so a wrong one could lead to other leaves.
  // With 2 DC groups, indices 0 and 1 give 3 and 4.
  LiesGruppe(r, index, 3, 1000, 1 + Dimensions.NumDcGroups() + index, true);
}

void JpegXlModularFrame::ReadAcGroup(JpegXlBitReader& r, std::int32_t index, std::int32_t pass) {
  const auto [maxShift, minShift] = Header.DownsamplingBracket(pass);
  // Each pass has its own run of NumGroups numbers: with 1 DC group and 4 groups, pass 1 and index
  // 2 give 18 + 3 + 4 + 2 = 27.
  LiesGruppe(r, index, minShift, maxShift, 18 + 3 * Dimensions.NumDcGroups() + Dimensions.NumGroups() * pass + index,
             false);
}

void JpegXlModularFrame::Finish() { JpegXlModularTransforms::UndoAll(Image, WeightedHeader); }

}  // namespace varnek::imaging
