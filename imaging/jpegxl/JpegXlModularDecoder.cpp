/*
 * Decodes one modular sub-stream into integer channels. Decode reads the group header, adapts the
 * channel list to the transforms, picks the channels small enough for this stream, obtains a tree
 * and runs DecodeChannel on each pick with one shared entropy reader. For each sample the tree
 * leads from properties of decoded neighbours to a leaf, which names the entropy context,
 * predictor, factor and offset. Later samples build on earlier ones, so the order of rows and
 * channels is fixed. Damaged input that is detected ends in a DatenFehler.
 */
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string>

#include "basis/Fehler.h"
#include "imaging/jpegxl/JpegXlModular.h"

namespace varnek::imaging {

namespace {

[[noreturn]] void Kaputt(const std::string& text) { throw basis::DatenFehler("JPEG XL: " + text); }

// Turns an unsigned code into a signed value: 0, 1, 2, 3, 4 become 0, -1, 1, -2, 2. The widening
// keeps u + 1 from wrapping at 2^32 - 1.
std::int64_t Entpacke(std::uint32_t u) {
  return (u & 1) ? -(static_cast<std::int64_t>(u) + 1) / 2 : static_cast<std::int64_t>(u / 2);
}

// Reciprocal scaled by 2^24, so a division by i + 1 becomes a multiplication and a shift: i = 3
// gives 4194304.
constexpr std::uint32_t Kehrwert(int i) { return (1u << 24) / static_cast<std::uint32_t>(i + 1); }

struct Kehrwerte {
  std::uint32_t d[64];
  constexpr Kehrwerte() : d() {
    for (int i = 0; i < 64; ++i) d[i] = Kehrwert(i);
  }
};
constexpr Kehrwerte D;

std::int32_t FloorLog2(std::uint64_t x) { return 63 - std::countl_zero(x); }

}  // namespace

JpegXlModularChannel::JpegXlModularChannel(std::int32_t w, std::int32_t h, std::int32_t hs, std::int32_t vs)
    : HShift(hs), VShift(vs) {
  Resize(w, h);
}

void JpegXlModularChannel::Resize(std::int32_t w, std::int32_t h) {
  // Checked in 64 bits and before any field changes; a zero side is allowed and yields an empty
  // channel.
  if (w < 0 || h < 0 || static_cast<std::int64_t>(w) * h > (1ll << 30)) Kaputt("unbrauchbare Kanalmasse.");
  Width = w;
  Height = h;
  Data.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
}

JpegXlWeightedHeader JpegXlWeightedHeader::Read(JpegXlBitReader& r) {
  JpegXlWeightedHeader h;
  if (r.ReadBool()) return h;
  for (auto* p : {&h.P1C, &h.P2C, &h.P3Ca, &h.P3Cb, &h.P3Cc, &h.P3Cd, &h.P3Ce})
    *p = static_cast<std::int32_t>(r.Read(5));
  for (auto& w : h.W) w = static_cast<std::int32_t>(r.Read(4));
  return h;
}

JpegXlWeightedPredictor::JpegXlWeightedPredictor(const JpegXlWeightedHeader& h, std::int32_t width)
    : header_(h), width_(width) {
  // UpdateErrors writes at x + 1 in the row above, so a row needs a slot past the last sample. The
  // zeros stand in for the row above the first.
  const std::size_t n = 2 * (static_cast<std::size_t>(width) + 2);
  for (auto& f : fehler_) f.assign(n, 0);
  wahrerFehler_.assign(n, 0);
}

std::int64_t JpegXlWeightedPredictor::Predict(std::int32_t x, std::int32_t y, std::int32_t width, std::int64_t N,
                                              std::int64_t W, std::int64_t NE, std::int64_t NW, std::int64_t NN,
                                              std::int32_t* eig, std::int32_t index) {
  const std::size_t zeile = (y & 1) ? 0 : static_cast<std::size_t>(width) + 2;
  const std::size_t vorige = (y & 1) ? static_cast<std::size_t>(width) + 2 : 0;
  const std::size_t pN = vorige + static_cast<std::size_t>(x);
  const std::size_t pNE = x < width - 1 ? pN + 1 : pN;
  const std::size_t pNW = x > 0 ? pN - 1 : pN;
  std::uint64_t gewicht[4];
  for (int i = 0; i < 4; ++i) {
    // UpdateErrors has already added the error of each sample to the slot above its right
    // neighbour, so away from the edges these three slots cover N, W, NE, NW and WW.
    const std::uint64_t s = static_cast<std::uint64_t>(static_cast<std::uint32_t>(fehler_[i][pN])) +
                            static_cast<std::uint32_t>(fehler_[i][pNE]) + static_cast<std::uint32_t>(fehler_[i][pNW]);
    // k scales the sum to a table index of at most 63; the clamp catches sums beyond 2^31. A sum
    // of 100 gives k = 1 and index 50, and with W = 13 the weight 4 + ((13 * 328965) >> 1) =
    // 2138276.
    const std::int32_t k = std::max(0, FloorLog2(std::min<std::uint64_t>(s + 1, 0x7FFFFFFF)) - 5);
    // The added 4 keeps each weight positive even for a header weight of 0, so the four add up to
    // at least 16 and the shift by log - 4 below can't go negative.
    gewicht[i] = 4 + ((static_cast<std::uint64_t>(header_.W[i]) * D.d[std::min<std::uint64_t>(s >> k, 63)]) >> k);
  }
  // From here on the neighbours are in eighths of a sample, the unit of wahrerFehler_.
  N *= 8, W *= 8, NE *= 8, NW *= 8, NN *= 8;
  const std::int64_t teW = x == 0 ? 0 : wahrerFehler_[zeile + static_cast<std::size_t>(x) - 1];
  const std::int64_t teN = wahrerFehler_[pN], teNW = wahrerFehler_[pNW], teNE = wahrerFehler_[pNE];
  // The property is the signed error with the largest magnitude; on a tie the earlier one stays,
  // in the order W, N, NW, NE.
  if (eig) {
    std::int64_t p = teW;
    if (std::llabs(teN) > std::llabs(p)) p = teN;
    if (std::llabs(teNW) > std::llabs(p)) p = teNW;
    if (std::llabs(teNE) > std::llabs(p)) p = teNE;
    eig[index] = static_cast<std::int32_t>(p);
  }
  const std::int64_t sumWN = teN + teW;
  vorhersage_[0] = W + NE - N;
  vorhersage_[1] = N - (((sumWN + teNE) * header_.P1C) >> 5);
  vorhersage_[2] = W - (((sumWN + teNW) * header_.P2C) >> 5);
  vorhersage_[3] = N - ((teNW * header_.P3Ca + teN * header_.P3Cb + teNE * header_.P3Cc + (NN - N) * header_.P3Cd +
                         (NW - W) * header_.P3Ce) >>
                        5);
  std::uint64_t summe = 0;
  for (auto g : gewicht) summe += g;
  summe = std::min<std::uint64_t>(summe, 0x7FFFFFFF);
  const std::int32_t log = FloorLog2(summe);
  std::uint64_t t = 0;
  // Brings the sum of the weights below 32 while roughly keeping their ratio, so t - 1 stays
  // inside the reciprocal table.
  for (auto& g : gewicht) {
    g >>= (log - 4);
    t += g;
  }
  // Starts with about half the divisor for rounding; multiplying by D.d[t - 1] and shifting by 24
  // then divides by t.
  std::int64_t s = static_cast<std::int64_t>(t >> 1) - 1;
  for (int i = 0; i < 4; ++i) s += vorhersage_[i] * static_cast<std::int64_t>(gewicht[i]);
  ergebnis_ = (s * static_cast<std::int64_t>(D.d[std::clamp<std::uint64_t>(t - 1, 0, 63)])) >> 24;
  // An xor is negative where two signs differ. The result is held between the extremes of W, N and
  // NE if the three errors differ in sign or are all equal; otherwise it may go beyond them.
  if (((teN ^ teW) | (teN ^ teNW)) <= 0) {
    const std::int64_t hoch = std::max({W, NE, N}), tief = std::min({W, NE, N});
    ergebnis_ = std::clamp(ergebnis_, tief, hoch);
  }
  return (ergebnis_ + 3) >> 3;
}

void JpegXlWeightedPredictor::UpdateErrors(std::int64_t v, std::int32_t x, std::int32_t y) {
  const std::size_t zeile = (y & 1) ? 0 : static_cast<std::size_t>(width_) + 2;
  const std::size_t vorige = (y & 1) ? static_cast<std::size_t>(width_) + 2 : 0;
  v *= 8;
  wahrerFehler_[zeile + static_cast<std::size_t>(x)] = static_cast<std::int32_t>(ergebnis_ - v);
  for (int i = 0; i < 4; ++i) {
    const auto e = static_cast<std::int32_t>((std::llabs(vorhersage_[i] - v) + 3) >> 3);
    // Overwrites what the row before last left in this slot, so the buffers need no clearing
    // between rows.
    fehler_[i][zeile + static_cast<std::size_t>(x)] = e;
    // Damaged streams can push the sums past 2^31: they wrap, as unsigned error sums do.
    std::int32_t& summe = fehler_[i][vorige + static_cast<std::size_t>(x) + 1];
    summe = static_cast<std::int32_t>(static_cast<std::uint32_t>(summe) + static_cast<std::uint32_t>(e));
  }
}

// Continues the slope of the neighbours but stays between w and n: for w = 10 and n = 20, an nw of
// 12 gives 18, while an nw of 25 gives 10.
std::int64_t JpegXlPredictors::ClampedGradient(std::int64_t w, std::int64_t n, std::int64_t nw) {
  const std::int64_t hoch = std::max(w, n), tief = std::min(w, n);
  if (nw > hoch) return tief;
  if (nw < tief) return hoch;
  return w + n - nw;
}

// The averages round toward zero, so W = -3 and N = 0 give -1. The default branch serves predictor
// 13, the highest number the tree reader lets through.
std::int64_t JpegXlPredictors::PredictOne(std::int32_t p, const JpegXlNeighbours& n, std::int64_t wp) {
  switch (p) {
    case 0: return 0;
    case 1: return n.W;
    case 2: return n.N;
    case 3: return (n.W + n.N) / 2;
    case 4: return std::llabs(n.N - n.NW) < std::llabs(n.W - n.NW) ? n.W : n.N;
    case 5: return ClampedGradient(n.W, n.N, n.NW);
    case 6: return wp;
    case 7: return n.NE;
    case 8: return n.NW;
    case 9: return n.WW;
    case 10: return (n.W + n.NW) / 2;
    case 11: return (n.N + n.NW) / 2;
    case 12: return (n.N + n.NE) / 2;
    default: return (6 * n.N - 2 * n.NN + 7 * n.W + n.WW + n.NEE + 3 * n.NE + 8) / 16;
  }
}

// Missing neighbours are replaced by ones already set, so the order of the assignments matters. In
// the first column W is the sample above, in the first row N is W, and the very first sample sees
// only zeros.
JpegXlNeighbours JpegXlPredictors::Nachbarn(const JpegXlModularChannel& c, std::int32_t x, std::int32_t y) {
  JpegXlNeighbours n{};
  const std::int32_t* z = c.Row(y);
  const std::int32_t* o = y > 0 ? c.Row(y - 1) : nullptr;
  n.W = x > 0 ? z[x - 1] : (y > 0 ? o[x] : 0);
  n.N = y > 0 ? o[x] : n.W;
  n.NW = x > 0 && y > 0 ? o[x - 1] : n.W;
  n.NE = x + 1 < c.Width && y > 0 ? o[x + 1] : n.N;
  n.WW = x >= 2 ? z[x - 2] : n.W;
  n.NN = y >= 2 ? c.Row(y - 2)[x] : n.N;
  n.NEE = x + 2 < c.Width && y > 0 ? o[x + 2] : n.NE;
  return n;
}

namespace {

// The most nodes on a path from the root to a leaf: the stack holds one path.
constexpr std::size_t MaxPfad = 2047;

// Walks the tree depth first and rejects a split that leaves one side without possible values.
// unten and oben hold the range each property can still have on the current path: after a split at
// 10 the left side has 11 and up, the right side at most 10, so a second split at 10 on the same
// property fails on either side.
void Validate(const std::vector<JpegXlTreeNode>& baum) {
  std::int32_t groesste = 0;
  for (const auto& k : baum) groesste = std::max(groesste, k.Property);
  std::vector<std::int64_t> unten(static_cast<std::size_t>(groesste) + 1, INT32_MIN),
      oben(static_cast<std::size_t>(groesste) + 1, INT32_MAX);
  struct Eintrag {
    std::int32_t knoten;
    std::int64_t altUnten, altOben;
    // 0 on the first visit, 1 after the left subtree, 2 after the right one.
    int zustand;
  };
  std::vector<Eintrag> stapel;
  stapel.push_back({0, 0, 0, 0});
  while (!stapel.empty()) {
    auto& e = stapel.back();
    if (e.knoten < 0 || static_cast<std::size_t>(e.knoten) >= baum.size())
      Kaputt("der Entscheidungsbaum verweist ins Leere.");
    const auto& k = baum[static_cast<std::size_t>(e.knoten)];
    if (k.Property < 0) {
      stapel.pop_back();
      continue;
    }
    const auto q = static_cast<std::size_t>(k.Property);
    if (e.zustand == 0) {
      if (!(unten[q] <= k.SplitValue && k.SplitValue < oben[q]))
        Kaputt("ein Baum-Schwellwert liegt ausserhalb des Bereichs.");
      // Saved so that the range can be restored after each subtree. All writes to e come before
      // push_back, which may move the stack and leave e dangling.
      e.altUnten = unten[q];
      e.altOben = oben[q];
      e.zustand = 1;
      unten[q] = static_cast<std::int64_t>(k.SplitValue) + 1;
      if (stapel.size() >= MaxPfad) Kaputt("der Entscheidungsbaum ist zu tief.");
      stapel.push_back({k.LeftChild, 0, 0, 0});
    } else if (e.zustand == 1) {
      unten[q] = e.altUnten;
      oben[q] = k.SplitValue;
      e.zustand = 2;
      if (stapel.size() >= MaxPfad) Kaputt("der Entscheidungsbaum ist zu tief.");
      stapel.push_back({k.RightChild, 0, 0, 0});
    } else {
      oben[q] = e.altOben;
      stapel.pop_back();
    }
  }
}

}  // namespace

// Reads the nodes in breadth-first order, then the entropy code for their leaves. offen counts the
// nodes promised but not yet read, and the tree is complete when it reaches 0.
JpegXlModularTree JpegXlModularTree::Decode(JpegXlBitReader& r, std::uint64_t grenze) {
  auto code = JpegXlEntropy::ReadHistograms(r, 6, false);
  // If the property context can yield nothing but one nonzero symbol, each node is a split and the
  // loop never runs out of open nodes.
  const std::uint32_t c1 = code->ContextMap[1];
  if (!code->UsesPrefixCodes && code->SingleSymbol[c1] > 0) Kaputt("der Entscheidungsbaum waere unendlich.");
  JpegXlAnsReader leser(code, r, 0);
  grenze = std::min<std::uint64_t>(grenze, 1u << 22);
  JpegXlModularTree baum;
  std::int64_t offen = 1;
  std::int32_t blaetter = 0;
  while (offen > 0) {
    if (r.PastEnd()) Kaputt("der Baum-Strom ist zu kurz.");
    if (baum.Nodes.size() > grenze) Kaputt("der Entscheidungsbaum hat mehr als " + std::to_string(grenze) + " Knoten.");
    const std::uint32_t p = leser.ReadHybridUint(1, r);
    if (p > 256) Kaputt("unbrauchbare Eigenschaftsnummer im Baum.");
    JpegXlTreeNode k;
    if (p > 0) {
      k.Property = static_cast<std::int32_t>(p - 1);
      k.SplitValue = static_cast<std::int32_t>(Entpacke(leser.ReadHybridUint(0, r)));
      // offen still counts this node, so offen - 1 promised nodes come before the new children.
      // The root (size 0, offen 1) gets 1 and 2; if node 1 splits too (size 1, offen 2), it gets 3
      // and 4. Children always follow their parent, which rules out cycles.
      k.LeftChild = static_cast<std::int32_t>(static_cast<std::int64_t>(baum.Nodes.size()) + offen);
      k.RightChild = k.LeftChild + 1;
      ++offen;
    } else {
      const std::uint32_t pr = leser.ReadHybridUint(2, r);
      if (pr > 13) Kaputt("unbrauchbare Vorhersage im Baum.");
      k.Predictor = static_cast<std::int32_t>(pr);
      k.Offset = Entpacke(leser.ReadHybridUint(3, r));
      const std::uint32_t e = leser.ReadHybridUint(4, r);
      if (e > 30) Kaputt("unbrauchbarer Faktor-Logarithmus im Baum.");
      const std::uint32_t b = leser.ReadHybridUint(5, r);
      // Keeps (b + 1) << e below 2^31: with e = 30 only b = 0 passes and gives 2^30.
      if (b >= (1u << (31 - e)) - 1) Kaputt("unbrauchbarer Faktor im Baum.");
      k.Multiplier = static_cast<std::int32_t>((b + 1) << e);
      k.LeftChild = blaetter++;
      --offen;
    }
    baum.Nodes.push_back(k);
  }
  if (!leser.EndStateOk()) Kaputt("der Endzustand des Baum-Stroms stimmt nicht.");
  Validate(baum.Nodes);
  // With two children per split, n nodes contain (n + 1) / 2 leaves: 5 nodes need 3 contexts.
  baum.Code = JpegXlEntropy::ReadHistograms(r, static_cast<std::uint32_t>((baum.Nodes.size() + 1) / 2), false);
  return baum;
}

namespace {

JpegXlModularTransform LiesTransformation(JpegXlBitReader& r) {
  JpegXlModularTransform t;
  const std::uint32_t id = r.ReadU32(JxlK(0), JxlK(1), JxlK(2), JxlK(3));
  if (id == 3) Kaputt("unzulaessige Transformationsnummer.");
  t.Kind = static_cast<std::int32_t>(id);
  auto kanal = [&] { return static_cast<std::int32_t>(r.ReadU32(JxlB(3), JxlB(6, 8), JxlB(10, 72), JxlB(13, 1096))); };
  if (id == 0 || id == 1) t.BeginChannel = kanal();
  if (id == 0) {
    t.RctType = static_cast<std::int32_t>(r.ReadU32(JxlK(6), JxlB(2), JxlB(4, 2), JxlB(6, 10)));
    // The last form can reach 10 + 63 = 73, so the value needs its own check.
    if (t.RctType > 41) Kaputt("unzulaessige Farbtransformations-Spielart.");
  } else if (id == 1) {
    t.ChannelCount = static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(3), JxlK(4), JxlB(13, 1)));
    t.PaletteColours = static_cast<std::int32_t>(r.ReadU32(JxlB(8), JxlB(10, 256), JxlB(12, 1280), JxlB(16, 5376)));
    t.PaletteDeltas = static_cast<std::int32_t>(r.ReadU32(JxlK(0), JxlB(8, 1), JxlB(10, 257), JxlB(16, 1281)));
    t.DeltaPredictor = static_cast<std::int32_t>(r.Read(4));
    if (t.DeltaPredictor > 13) Kaputt("unzulaessige Vorhersage der Farbtabelle.");
  } else {
    const std::uint32_t n = r.ReadU32(JxlK(0), JxlB(4, 1), JxlB(6, 9), JxlB(8, 41));
    for (std::uint32_t i = 0; i < n; ++i) {
      JpegXlSqueezeStep s;
      s.Horizontal = r.ReadBool();
      s.InPlace = r.ReadBool();
      s.BeginChannel = kanal();
      s.ChannelCount = static_cast<std::int32_t>(r.ReadU32(JxlK(1), JxlK(2), JxlK(3), JxlB(4, 4)));
      t.SqueezeSteps.push_back(s);
    }
  }
  return t;
}

JpegXlModularGroupHeader LiesGruppenkopf(JpegXlBitReader& r) {
  JpegXlModularGroupHeader h;
  h.UseGlobalTree = r.ReadBool();
  h.WeightedHeader = JpegXlWeightedHeader::Read(r);
  const std::uint32_t n = r.ReadU32(JxlK(0), JxlK(1), JxlB(4, 2), JxlB(8, 18));
  for (std::uint32_t i = 0; i < n; ++i) h.Transforms.push_back(LiesTransformation(r));
  return h;
}

// Rounds up to the 16 basic properties plus whole sets of four per reference channel: a highest
// property of 16 or 19 gives 20, and 20 gives 24.
std::int32_t ZahlEigenschaften(const std::vector<JpegXlTreeNode>& baum) {
  std::int32_t m = 0;
  for (const auto& k : baum) m = std::max(m, k.Property + 1);
  if (m <= 16) return 16;
  return (m - 13) / 4 * 4 + 16;
}

void DecodeChannel(JpegXlBitReader& r, JpegXlModularImage& bild, std::int32_t c, std::int32_t strom,
                   const JpegXlModularTree& baum, const JpegXlModularGroupHeader& kopf, JpegXlAnsReader& leser) {
  auto& kanal = bild.Channels[static_cast<std::size_t>(c)];
  const std::int32_t breite = kanal.Width, hoehe = kanal.Height;
  const auto& knoten = baum.Nodes;
  const std::int32_t p = ZahlEigenschaften(knoten);
  const std::int32_t verweise = (p - 16) / 4;
  bool brauchtWp = false;
  // Predict and UpdateErrors run for each sample or not at all, since every prediction builds on
  // earlier errors. A test of property 15 or a leaf with predictor 6 calls for them.
  for (const auto& k : knoten) brauchtWp |= k.Property == 15 || (k.Property < 0 && k.Predictor == 6);
  JpegXlWeightedPredictor wp(kopf.WeightedHeader, breite);
  std::vector<std::int32_t> eig(static_cast<std::size_t>(p), 0);
  std::vector<std::int32_t> zeilenVerweise(static_cast<std::size_t>(verweise) * 4 * static_cast<std::size_t>(breite));
  std::vector<std::int32_t> quellen;
  // Searches backwards, so the nearest earlier channel of equal size and shifts comes first. If
  // too few match, the remaining reference properties stay 0.
  for (std::int32_t j = c - 1; j >= 0 && static_cast<std::int32_t>(quellen.size()) < verweise; --j) {
    const auto& q = bild.Channels[static_cast<std::size_t>(j)];
    if (q.Width == breite && q.Height == hoehe && q.HShift == kanal.HShift && q.VShift == kanal.VShift)
      quellen.push_back(j);
  }
  const JpegXlTreeNode* einzigesBlatt = knoten.size() == 1 ? &knoten[0] : nullptr;
  eig[0] = c;
  eig[1] = strom;
  for (std::int32_t y = 0; y < hoehe; ++y) {
    std::fill(zeilenVerweise.begin(), zeilenVerweise.end(), 0);
    for (std::size_t k = 0; k < quellen.size(); ++k) {
      const auto& q = bild.Channels[static_cast<std::size_t>(quellen[k])];
      const std::int32_t* z = q.Row(y);
      const std::int32_t* o = y > 0 ? q.Row(y - 1) : nullptr;
      for (std::int32_t x = 0; x < breite; ++x) {
        const std::int64_t v = z[x];
        // Unlike in Nachbarn, the left neighbour is 0 in the first column, even below the first
        // row.
        const std::int64_t w = x > 0 ? z[x - 1] : 0;
        const std::int64_t n = y > 0 ? o[x] : w;
        const std::int64_t nw = x > 0 && y > 0 ? o[x - 1] : w;
        const std::int64_t g = JpegXlPredictors::ClampedGradient(w, n, nw);
        std::int32_t* ziel =
            &zeilenVerweise[(static_cast<std::size_t>(x) * static_cast<std::size_t>(verweise) + k) * 4];
        ziel[0] = static_cast<std::int32_t>(std::llabs(v));
        ziel[1] = static_cast<std::int32_t>(v);
        ziel[2] = static_cast<std::int32_t>(std::llabs(v - g));
        ziel[3] = static_cast<std::int32_t>(v - g);
      }
    }
    std::int32_t* zeile = kanal.Row(y);
    std::int64_t vorige9 = 0;
    for (std::int32_t x = 0; x < breite; ++x) {
      const auto nb = JpegXlPredictors::Nachbarn(kanal, x, y);
      std::int64_t gewichtet = 0;
      // Predict also stores its error property at index 15, so it has to run before the tree walk.
      if (brauchtWp) gewichtet = wp.Predict(x, y, breite, nb.N, nb.W, nb.NE, nb.NW, nb.NN, eig.data(), 15);
      const JpegXlTreeNode* blatt = einzigesBlatt;
      if (!blatt) {
        eig[2] = y;
        eig[3] = x;
        eig[4] = static_cast<std::int32_t>(std::llabs(nb.N));
        eig[5] = static_cast<std::int32_t>(std::llabs(nb.W));
        eig[6] = static_cast<std::int32_t>(nb.N);
        eig[7] = static_cast<std::int32_t>(nb.W);
        // Uses property 9 of the sample before, so it must be set before vorige9 is renewed. In
        // the first column vorige9 is 0 and this is just W.
        eig[8] = static_cast<std::int32_t>(nb.W - vorige9);
        vorige9 = nb.W + nb.N - nb.NW;
        eig[9] = static_cast<std::int32_t>(vorige9);
        eig[10] = static_cast<std::int32_t>(nb.W - nb.NW);
        eig[11] = static_cast<std::int32_t>(nb.NW - nb.N);
        eig[12] = static_cast<std::int32_t>(nb.N - nb.NE);
        eig[13] = static_cast<std::int32_t>(nb.N - nb.NN);
        eig[14] = static_cast<std::int32_t>(nb.W - nb.WW);
        if (!brauchtWp) eig[15] = 0;
        if (verweise > 0)
          std::copy_n(&zeilenVerweise[static_cast<std::size_t>(x) * static_cast<std::size_t>(verweise) * 4],
                      static_cast<std::size_t>(verweise) * 4, eig.begin() + 16);
        const JpegXlTreeNode* k = &knoten[0];
        // A value above the threshold goes left, in line with the ranges that Validate checks.
        while (k->Property >= 0)
          k = &knoten[static_cast<std::size_t>(
              eig[static_cast<std::size_t>(k->Property)] > k->SplitValue ? k->LeftChild : k->RightChild)];
        blatt = k;
      }
      const std::uint32_t u = leser.ReadHybridUint(static_cast<std::uint32_t>(blatt->LeftChild), r);
      // A prediction of 100 with code 3, factor 4 and offset 1 gives 100 - 2 * 4 + 1 = 93.
      const std::int64_t wert = JpegXlPredictors::PredictOne(blatt->Predictor, nb, gewichtet) +
                                Entpacke(u) * blatt->Multiplier + blatt->Offset;
      // Results outside 32 bits wrap modulo 2^32, and UpdateErrors gets the wrapped value that
      // later samples see.
      zeile[x] = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(wert)));
      if (brauchtWp) wp.UpdateErrors(zeile[x], x, y);
    }
  }
}

}  // namespace

JpegXlModularGroupHeader JpegXlModularDecoder::Decode(JpegXlBitReader& r, JpegXlModularImage& bild, std::int32_t strom,
                                                      const JpegXlModularOptions& optionen,
                                                      const JpegXlModularTree* gesamt) {
  // Without channels not a single bit is read, not even the group header.
  if (bild.Channels.empty()) return {};
  auto kopf = LiesGruppenkopf(r);
  bild.Transforms = kopf.Transforms;
  // MetaApply may change the channel list and MetaChannelCount, so channels are picked only
  // afterwards. kopf.Transforms keeps the list as it was read.
  for (auto& t : bild.Transforms) JpegXlModularTransforms::MetaApply(bild, t);
  std::size_t stopp = 0;
  std::uint64_t flaeche = 0;
  for (; stopp < bild.Channels.size(); ++stopp) {
    const auto& k = bild.Channels[stopp];
    // The first channel over the limit that isn't a meta channel ends this stream's share, even if
    // smaller ones follow. The channels from there on are left untouched.
    if (static_cast<std::int32_t>(stopp) >= bild.MetaChannelCount &&
        (k.Width > optionen.MaxChannelSize || k.Height > optionen.MaxChannelSize))
      break;
    flaeche += static_cast<std::uint64_t>(k.Width) * static_cast<std::uint64_t>(k.Height);
  }
  std::vector<std::int32_t> auswahl;
  std::int32_t breiteste = 0;
  for (std::size_t i = 0; i < stopp; ++i) {
    const auto& k = bild.Channels[i];
    if (k.Width == 0 || k.Height == 0) continue;
    auswahl.push_back(static_cast<std::int32_t>(i));
    breiteste = std::max(breiteste, k.Width);
  }
  if (auswahl.empty()) return kopf;
  JpegXlModularTree eigener;
  const JpegXlModularTree* baum = gesamt;
  if (!kopf.UseGlobalTree) {
    // The node limit grows with the number of samples: one 256 x 256 channel allows 1024 + 65536 =
    // 66560.
    eigener = JpegXlModularTree::Decode(r, std::min<std::uint64_t>(1u << 20, 1024 + flaeche));
    baum = &eigener;
  } else if (!gesamt || gesamt->Nodes.empty() || !gesamt->Code) {
    Kaputt("ein Teilstrom verlangt den Gesamtbaum, es gibt aber keinen.");
  }
  // One reader serves all picked channels. Its state runs on from channel to channel, so the end
  // state can be checked only after the last.
  JpegXlAnsReader leser(baum->Code, r, static_cast<std::uint32_t>(breiteste));
  for (auto c : auswahl) {
    DecodeChannel(r, bild, c, strom, *baum, kopf, leser);
    if (r.PastEnd()) Kaputt("der modulare Teilstrom ist zu kurz.");
  }
  if (!leser.EndStateOk()) Kaputt("der Endzustand des modularen Stroms stimmt nicht.");
  return kopf;
}

}  // namespace varnek::imaging
