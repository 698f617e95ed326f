#include "text/shaping/MarkPositioning.h"

#include "text/shaping/LayoutLesen.h"

namespace varnek::text {

using namespace layout;

struct AnkerLeser {
  ByteSpan d;
  Ausdehnung budget;

  void Anker(std::int64_t a, std::int32_t& x, std::int32_t& y) {
    x = S16(d, a + 2);
    y = S16(d, a + 4);
  }

  void MarkToBase(std::int64_t s, MarkPositioning::MarkKarte& marken, MarkPositioning::BasisKarte& basen) {
    budget.Nimm(1);
    if (U16(d, s) != 1) return;
    auto markGlyphen = CoverageListe(d, s + U16(d, s + 2), budget);
    std::uint32_t klassen = U16(d, s + 6);
    std::int64_t markArray = s + U16(d, s + 8), basisArray = s + U16(d, s + 10);
    std::uint32_t markCount = U16(d, markArray);
    for (std::uint32_t i = 0; i < markCount && i < markGlyphen.size(); ++i) {
      std::int64_t rec = markArray + 2 + 4 * std::int64_t{i};
      std::int32_t klasse = U16(d, rec);
      std::uint32_t anker = U16(d, rec + 2);
      if (anker == 0) continue;
      MarkPositioning::MarkAnker m{klasse, 0, 0};
      Anker(markArray + anker, m.x, m.y);
      marken[markGlyphen[i]] = m;
    }
    auto basisGlyphen = CoverageListe(d, s + U16(d, s + 4), budget);
    std::uint32_t basisCount = U16(d, basisArray);
    for (std::uint32_t i = 0; i < basisCount && i < basisGlyphen.size(); ++i) {
      budget.Nimm(klassen);
      std::vector<MarkPositioning::Platz> plaetze(klassen);
      for (std::uint32_t j = 0; j < klassen; ++j) {
        std::uint32_t anker = U16(d, basisArray + 2 + 2 * (std::int64_t{i} * klassen + j));
        if (anker == 0) continue;
        Anker(basisArray + anker, plaetze[j].x, plaetze[j].y);
        plaetze[j].da = true;
      }
      basen[basisGlyphen[i]] = std::move(plaetze);
    }
  }

  template <typename Pruefung>
  void Gpos(std::int64_t g, Pruefung gewollt, std::uint16_t typ, MarkPositioning::MarkKarte& marken,
            MarkPositioning::BasisKarte& basen) {
    Subtabellen(d, g, typ, 9, gewollt, budget, [&](std::int64_t sub) { MarkToBase(sub, marken, basen); });
  }
};

std::shared_ptr<const MarkPositioning> MarkPositioning::Build(const fonts::TrueTypeFont& font,
                                                              const std::vector<std::string>& features) {
  std::vector<std::string> tags = features.empty() ? std::vector<std::string>{"mark"} : features;
  auto m = std::make_shared<MarkPositioning>();
  if (std::int64_t g = TabellenOffset(font, "GPOS"); g >= 0) {
    AnkerLeser leser{font.FontData(), {}};
    try {
      leser.Gpos(
          g, [&](std::string_view t) { return EnthaeltTag(tags, t); }, 4, m->marken_, m->basen_);
      leser.Gpos(
          g, [](std::string_view t) { return t == "mkmk"; }, 6, m->mark1_, m->mark2_);
    } catch (const basis::BereichFehler&) {
      // a truncated table: the entries read so far stay
    }
  }
  if (m->marken_.empty() || m->basen_.empty()) return nullptr;
  return m;
}

bool MarkPositioning::Suche(const MarkKarte& marken, const BasisKarte& basen, std::int32_t base, std::int32_t mark,
                            std::int32_t& dx, std::int32_t& dy) {
  dx = dy = 0;
  auto m = marken.find(mark);
  if (m == marken.end()) return false;
  auto b = basen.find(base);
  if (b == basen.end()) return false;
  std::int32_t k = m->second.klasse;
  if (k < 0 || k >= static_cast<std::int32_t>(b->second.size())) return false;
  const Platz& p = b->second[static_cast<std::size_t>(k)];
  if (!p.da) return false;
  dx = p.x - m->second.x;
  dy = p.y - m->second.y;
  return true;
}

bool MarkPositioning::TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const {
  return Suche(marken_, basen_, base, mark, dx, dy);
}

bool MarkPositioning::TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx,
                                    std::int32_t& dy) const {
  return Suche(mark1_, mark2_, previousMark, mark, dx, dy);
}

}  // namespace varnek::text
