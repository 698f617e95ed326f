/*
 * Parses the header in front of a JPEG XL frame and the table that locates the frame's sections.
 * Fields are read strictly in stream order, and many exist only if earlier ones have certain
 * values, so one read too many or too few shifts everything behind it. The finished header feeds
 * JpegXlFrameDimensions::From, which derives group and block counts, and DownsamplingBracket,
 * which tells what a pass carries. ReadToc runs after the header, takes the section count from its
 * caller and undoes an optional reordering stored as an entropy-coded Lehmer code. Values outside
 * the accepted limits throw DatenFehler.
 */
#include "imaging/jpegxl/JpegXlFrameHeader.h"

#include <algorithm>
#include <bit>
#include <string>

#include "basis/Fehler.h"

namespace varnek::imaging {

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// Undoes the zigzag mapping of signed numbers: 0, 1, 2, 3 become 0, -1, 1, -2. The odd branch
// widens to 64 bits because u + 1 would wrap to 0 for the largest 32-bit value.
std::int32_t Vorzeichen(std::uint32_t u) {
  return (u & 1) ? static_cast<std::int32_t>(-(static_cast<std::int64_t>(u) + 1) / 2)
                 : static_cast<std::int32_t>(u / 2);
}

// The four ranges join without gaps: 0 to 255, 256 to 2303, 2304 to 18687, and 18688 upwards.
std::uint32_t LiesRahmenwert(JpegXlBitReader& r) {
  return r.ReadU32(JxlB(8), JxlB(11, 256), JxlB(14, 2304), JxlB(30, 18688));
}

// Used once for the colour channels and once per extra channel. zusatz is the number of extra
// channels, teilweise whether the frame leaves part of the image uncovered.
JpegXlBlendInfo LiesMischangaben(JpegXlBitReader& r, std::int32_t zusatz, bool teilweise) {
  JpegXlBlendInfo b;
  const std::uint32_t modus = r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlB(2, 3));
  // The last choice reads two bits on top of 3 and so can yield 5 or 6, which are not modes.
  if (modus > 4) Kaputt(std::to_string(modus) + " ist keine gueltige Mischart.");
  b.Mode = static_cast<std::int32_t>(modus);
  // Modes 2 and 3 weight by alpha, so an alpha index is stored only if there are extra channels to
  // point to.
  if (zusatz > 0 && (b.Mode == 2 || b.Mode == 3)) {
    b.AlphaChannel = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlB(3, 3)));
    b.Clamp = r.ReadBool();
  } else if (b.Mode == 4) {
    b.Clamp = r.ReadBool();
  }
  // A full frame in mode 0 overwrites everything and needs no source. A partial one does, since
  // the area around it must come from somewhere.
  if (b.Mode != 0 || teilweise) b.Source = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlK(3)));
  return b;
}

JpegXlLoopFilter LiesSchleifenfilter(JpegXlBitReader& r, bool modular) {
  JpegXlLoopFilter f;
  // A set first bit means all defaults, and then not even the extension mask at the end follows.
  if (r.ReadBool()) return f;
  f.Gaborish = r.ReadBool();
  if (f.Gaborish && r.ReadBool())
    for (auto& w : f.GabWeights) w = r.ReadF16();
  f.EpfIterations = static_cast<std::int32_t>(r.Read(2));
  if (f.EpfIterations > 0) {
    // Modular frames carry neither the sharpness table nor EpfQuantMul; they store one
    // SigmaModular instead.
    if (!modular && r.ReadBool())
      for (auto& v : f.EpfSharpLut) v = r.ReadF16();
    if (r.ReadBool()) {
      for (auto& v : f.EpfChannelScale) v = r.ReadF16();
      r.ReadF16();  // two thresholds the filter does not use
      r.ReadF16();
    }
    if (r.ReadBool()) {
      if (!modular) f.EpfQuantMul = r.ReadF16();
      f.EpfPass0SigmaScale = r.ReadF16();
      f.EpfPass2SigmaScale = r.ReadF16();
      f.EpfBorderSadMul = r.ReadF16();
    }
    if (modular) {
      f.SigmaModular = r.ReadF16();
      // Written as a negated comparison so that NaN is rejected too.
      if (!(f.SigmaModular >= 1e-8f)) Kaputt("die Filterstaerke des modularen Rahmens ist zu klein.");
    }
  }
  JpegXlImageHeader::UeberspringeErweiterungen(r);
  return f;
}

}  // namespace

// Walks the passes from 0 up to the wanted one, because each pass starts one shift below where the
// previous one stopped. With three passes, Downsample {4} and LastPass {0}, the results are {2,
// 2}, {1, 2} and {1, 0}. A maximum below the minimum, as in pass 1, is an empty bracket.
std::pair<std::int32_t, std::int32_t> JpegXlFrameHeader::DownsamplingBracket(std::int32_t pass) const {
  std::int32_t maxShift = 2, minShift = 3;
  for (std::int32_t i = 0; i < 65; ++i) {
    for (std::size_t j = 0; j < LastPass.size() && j < Downsample.size(); ++j)
      if (LastPass[j] == i) minShift = std::countr_zero(static_cast<std::uint32_t>(Downsample[j]));
    // The last pass must complete the image, so it goes down to shift 0 whatever the lists say.
    if (i == NumPasses - 1) minShift = 0;
    if (i == pass) return {maxShift, minShift};
    maxShift = minShift - 1;
  }
  return {maxShift, minShift};
}

// w and h are the frame's size before division by Upsampling. All divisions round up, so partly
// filled groups and blocks at the right and bottom edges count.
JpegXlFrameDimensions JpegXlFrameDimensions::From(std::int32_t w, std::int32_t h, const JpegXlFrameHeader& k) {
  JpegXlFrameDimensions d{};
  d.Width = static_cast<std::int32_t>((static_cast<std::int64_t>(w) + k.Upsampling - 1) / k.Upsampling);
  d.Height = static_cast<std::int32_t>((static_cast<std::int64_t>(h) + k.Upsampling - 1) / k.Upsampling);
  d.GroupDim = 128 << k.GroupSizeShift;
  auto auf = [](std::int64_t a, std::int64_t b) { return static_cast<std::int32_t>((a + b - 1) / b); };
  d.GroupsX = auf(d.Width, d.GroupDim);
  d.GroupsY = auf(d.Height, d.GroupDim);
  const std::int32_t hs = *std::max_element(k.HShift.begin(), k.HShift.end());
  const std::int32_t vs = *std::max_element(k.VShift.begin(), k.VShift.end());
  // Rounds to whole units of the most subsampled channel, so that each channel gets an integral
  // number of blocks. A width of 100 with hs = 1 gives ceil(100 / 16) = 7, hence 14 blocks rather
  // than 13.
  d.BlocksX = auf(d.Width, 8 << hs) << hs;
  d.BlocksY = auf(d.Height, 8 << vs) << vs;
  // A DC group spans GroupDim blocks, not pixels, and thus eight times the width of a normal
  // group.
  d.DcGroupsX = auf(d.BlocksX, d.GroupDim);
  d.DcGroupsY = auf(d.BlocksY, d.GroupDim);
  return d;
}

JpegXlFrameHeader JpegXlFrameReader::Read(JpegXlBitReader& r, const JpegXlImageInfo& info) {
  JpegXlFrameHeader k;
  const auto zusatz = info.ExtraChannels();
  k.ColourTransform = info.XybEncoded ? 0 : 2;
  // Filled before the all-default return, so even a default frame has one factor per extra
  // channel.
  k.EcUpsampling.assign(static_cast<std::size_t>(zusatz), 1);
  if (r.ReadBool()) return k;
  k.EcBlending.assign(static_cast<std::size_t>(zusatz), JpegXlBlendInfo{});
  k.FrameType = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlK(3)));
  k.Encoding = static_cast<std::int32_t>(r.Read(1));
  k.Flags = r.ReadU64();
  if (!info.XybEncoded) k.ColourTransform = r.ReadBool() ? 1 : 2;
  const bool dcRahmen = (k.Flags & 32) != 0;
  // Flag 32 drops both the subsampling modes here and the upsampling factors below from the
  // stream.
  if (k.ColourTransform == 1 && !dcRahmen) {
    static constexpr std::int32_t hs[4] = {0, 1, 1, 0}, vs[4] = {0, 1, 0, 1};
    std::uint32_t modus[3];
    for (auto& m : modus) m = r.Read(2);
    std::int32_t mh = 0, mv = 0;
    for (auto m : modus) mh = std::max(mh, hs[m]), mv = std::max(mv, vs[m]);
    // Shifts are relative to the finest channel, so all three modes must be known first. Modes 0,
    // 1, 0 give the middle channel shift 0 and the outer two shift 1 in both directions, which is
    // 4:2:0.
    for (int c = 0; c < 3; ++c) k.HShift[c] = mh - hs[modus[c]], k.VShift[c] = mv - vs[modus[c]];
  }
  if (!dcRahmen) {
    k.Upsampling = static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(2), JxlK(4), JxlK(8)));
    for (std::int32_t i = 0; i < zusatz; ++i)
      k.EcUpsampling[i] = static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(2), JxlK(4), JxlK(8)))
                          << std::min(info.ExtraChannelList[i].DimensionShift, 3);
  }
  if (k.Encoding == 1) k.GroupSizeShift = static_cast<std::int32_t>(r.Read(2));
  if (k.Encoding == 0 && k.ColourTransform == 0) {
    k.XQmScale = static_cast<std::int32_t>(r.Read(3));
    k.BQmScale = static_cast<std::int32_t>(r.Read(3));
  } else {
    k.XQmScale = k.BQmScale = 2;
  }
  if (k.FrameType != 2) {
    const std::uint32_t n = r.ReadU32(JxlK(1), JxlK(2), JxlK(3), JxlB(3, 4));
    if (n == 0 || n > 11) Kaputt(std::to_string(n) + " Durchgaenge sind unzulaessig.");
    k.NumPasses = static_cast<std::int32_t>(n);
    k.PassShift.assign(n, 0);
    if (n > 1) {
      const std::uint32_t m = r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlB(1, 3));
      if (m > n) Kaputt("mehr Herunterrechnungen als Durchgaenge.");
      // Only n - 1 shifts are stored; the last pass keeps the 0 from assign.
      for (std::uint32_t i = 0; i + 1 < n; ++i) k.PassShift[i] = static_cast<std::int32_t>(r.Read(2));
      for (std::uint32_t i = 0; i < m; ++i)
        k.Downsample.push_back(static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(2), JxlK(4), JxlK(8))));
      // All factors come before all pass indices, hence two loops. Entries with the same index in
      // Downsample and LastPass belong together.
      for (std::uint32_t i = 0; i < m; ++i) {
        const std::uint32_t l = r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlB(3));
        if (l >= n) Kaputt("ein letzter Durchgang liegt hinter dem letzten.");
        k.LastPass.push_back(static_cast<std::int32_t>(l));
      }
    }
  }
  if (k.FrameType == 1) k.DcLevel = static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(2), JxlK(3), JxlK(4)));
  const bool normal = k.FrameType == 0 || k.FrameType == 3;
  if (k.FrameType != 1) {
    k.HaveCrop = r.ReadBool();
    if (k.HaveCrop) {
      // Reference-only frames (type 2) store a size but no origin, as they are not placed on the
      // image.
      if (normal) {
        k.X0 = Vorzeichen(LiesRahmenwert(r));
        k.Y0 = Vorzeichen(LiesRahmenwert(r));
      }
      const std::uint32_t w = LiesRahmenwert(r), h = LiesRahmenwert(r);
      if (w == 0 || h == 0) Kaputt("ein Rahmen ohne Ausdehnung.");
      if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) Kaputt("die Masse sind unbrauchbar gross.");
      k.CropWidth = static_cast<std::int32_t>(w);
      k.CropHeight = static_cast<std::int32_t>(h);
      // The origin may be negative. On an image 100 wide, X0 = -10 with width 105 ends at 95 and
      // is partial, while width 120 covers it. The 64-bit sums cannot overflow.
      if (normal)
        k.IsPartial = k.X0 > 0 || k.Y0 > 0 || static_cast<std::int64_t>(k.X0) + w < info.Width ||
                      static_cast<std::int64_t>(k.Y0) + h < info.Height;
    }
  }
  if (normal) {
    k.Blending = LiesMischangaben(r, zusatz, k.IsPartial);
    for (auto& e : k.EcBlending) e = LiesMischangaben(r, zusatz, k.IsPartial);
    if (info.HasAnimation) {
      k.Duration = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(1), JxlB(8), JxlB(32)) & 0x7FFFFFFF);
      // The timecode is dropped, but its 32 bits must be consumed.
      if (info.HasTimecodes) r.Read(32);
    }
    k.IsLast = r.ReadBool();
  } else {
    // Overrides the default of true: such frames merely supply data for later ones. It must be
    // settled before SaveAsReference, which depends on it.
    k.IsLast = false;
  }
  if (k.FrameType != 1 && !k.IsLast)
    k.SaveAsReference = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlK(3)));
  if (k.FrameType == 2 ||
      (normal && !k.IsPartial && k.Blending.Mode == 0 && (k.Duration == 0 || k.SaveAsReference != 0) && !k.IsLast))
    k.SaveBeforeColourTransform = r.ReadBool();
  const std::uint32_t name = r.ReadU32(JxlK(0), JxlB(4), JxlB(5, 16), JxlB(10, 48));
  if (name > 1071) Kaputt("ein Rahmenname der Laenge " + std::to_string(name) + " ist unzulaessig.");
  r.Skip(8 * static_cast<std::int64_t>(name));
  k.LoopFilter = LiesSchleifenfilter(r, k.Encoding == 1);
  JpegXlImageHeader::UeberspringeErweiterungen(r);
  return k;
}

// Bit length of v, capped at 7: 0 gives 0, 1 gives 1, 5 gives 3, and 64 or more gives 7. This
// matches the 8 contexts that ReadToc requests.
std::uint32_t JpegXlPermutation::Context(std::uint32_t v) {
  if (v == 0) return 0;
  return std::min<std::uint32_t>(7, 32 - static_cast<std::uint32_t>(std::countl_zero(v)));
}

// Each code counts how many still unused smaller values to pass over, so {2, 0, 0} becomes {2, 0,
// 1}. A Fenwick tree over the unused values keeps this at O(n log n). Needs codes[i] < n - i,
// which Read checks beforehand.
std::vector<std::uint32_t> JpegXlPermutation::DecodeLehmer(const std::vector<std::uint32_t>& codes) {
  const std::uint32_t n = static_cast<std::uint32_t>(codes.size());
  std::vector<std::uint32_t> baum(n + 1, 0), aus(n);
  for (std::uint32_t i = 1; i <= n; ++i) {
    // Builds the tree in linear time: each node is complete when reached and passes its sum on to
    // its parent.
    baum[i] += 1;
    const std::uint32_t j = i + (i & (~i + 1));
    if (j <= n) baum[j] += baum[i];
  }
  std::uint32_t oben = 1;
  while (oben * 2 <= n) oben *= 2;
  for (std::uint32_t i = 0; i < n; ++i) {
    // The code-th free value: descend the Fenwick tree for the (code + 1)-th one.
    std::uint32_t rest = codes[i] + 1, pos = 0;
    for (std::uint32_t schritt = oben; schritt; schritt >>= 1)
      if (pos + schritt <= n && baum[pos + schritt] < rest) {
        pos += schritt;
        rest -= baum[pos];
      }
    aus[i] = pos;
    // Marks the value as used. Tree indices start at 1, hence pos + 1.
    for (std::uint32_t j = pos + 1; j <= n; j += j & (~j + 1)) baum[j] -= 1;
  }
  return aus;
}

// Only ende codes are stored, beginning at index skip. The others stay 0 and take the smallest
// unused value, so the first skip positions map to themselves.
std::vector<std::uint32_t> JpegXlPermutation::Read(JpegXlAnsReader& s, JpegXlBitReader& r, std::uint32_t n,
                                                   std::uint32_t skip) {
  const std::uint32_t ende = s.ReadHybridUint(Context(n), r);
  if (static_cast<std::uint64_t>(ende) + skip > n) Kaputt("die Laenge einer Permutation ist ungueltig.");
  std::vector<std::uint32_t> codes(n, 0);
  std::uint32_t vorher = 0;
  for (std::uint32_t i = skip; i < skip + ende; ++i) {
    codes[i] = s.ReadHybridUint(Context(vorher), r);
    // At position i just n - i values are left, so a larger code would run off the tree.
    if (codes[i] >= n - i) Kaputt("ein Lehmer-Code ist ungueltig.");
    vorher = codes[i];
  }
  return DecodeLehmer(codes);
}

// Leaves the reader on the byte boundary behind the table, from which the offsets count.
JpegXlToc JpegXlFrameReader::ReadToc(JpegXlBitReader& r, std::uint32_t n) {
  if (n < 1 || n > 65536) Kaputt(std::to_string(n) + " Verzeichniseintraege sind unbrauchbar.");
  std::vector<std::uint32_t> perm;
  if (r.ReadBool()) {
    auto code = JpegXlEntropy::ReadHistograms(r, 8, false);
    JpegXlAnsReader s(code, r, 0);
    perm = JpegXlPermutation::Read(s, r, n, 0);
    if (!s.EndStateOk()) Kaputt("der Endzustand der Verzeichnis-Umordnung stimmt nicht.");
  }
  r.AlignToByte();
  JpegXlToc toc;
  std::vector<std::uint32_t> groessen(n);
  for (auto& g : groessen) g = r.ReadU32(JxlB(10), JxlB(14, 1024), JxlB(22, 17408), JxlB(30, 4211712));
  r.AlignToByte();
  // Sums are 64-bit, since up to 65536 sizes of about 30 bits each exceed 32 bits.
  std::vector<std::uint64_t> versatz(n, 0);
  for (std::uint32_t i = 1; i < n; ++i) versatz[i] = versatz[i - 1] + groessen[i - 1];
  toc.Offsets.resize(n);
  toc.Sizes.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    // Sizes are stored in stream order, while the result is indexed by section. Sizes {10, 20, 30}
    // with perm {2, 0, 1} put section 0 at offset 30 with size 30 and section 1 at offset 0.
    const std::uint32_t q = perm.empty() ? i : perm[i];
    toc.Offsets[i] = versatz[q];
    toc.Sizes[i] = groessen[q];
  }
  return toc;
}

}  // namespace varnek::imaging
