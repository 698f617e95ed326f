#include "ui/controls/base/Pfadkuerzung.h"

#include <vector>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {

constexpr char16_t kEllipse = u'\u2026';

bool IstBuchstabe(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

char16_t Pfadkuerzung::Trenner(std::u16string_view pfad) {
  return pfad.find(u'\\') != std::u16string_view::npos ? u'\\' : u'/';
}

std::size_t Pfadkuerzung::WurzelLaenge(std::u16string_view pfad, char16_t trenner) {
  if (pfad.size() >= 2 && pfad[0] == u'\\' && pfad[1] == u'\\') {
    const std::size_t server = pfad.find(u'\\', 2);
    if (server == std::u16string_view::npos) return 0;
    const std::size_t freigabe = pfad.find(u'\\', server + 1);
    return freigabe == std::u16string_view::npos ? 0 : freigabe + 1;
  }
  if (pfad.size() >= 2 && IstBuchstabe(pfad[0]) && pfad[1] == u':')
    return pfad.size() >= 3 && pfad[2] == trenner ? 3 : 2;
  if (!pfad.empty() && pfad[0] == trenner) return 1;
  if (pfad.size() >= 2 && pfad[0] == u'~' && pfad[1] == trenner) return 2;
  return 0;
}

std::u16string Pfadkuerzung::AmEnde(std::u16string_view text, double breite, const Breitenmass& breiteVon) {
  std::size_t unten = 0, oben = text.size();
  std::u16string kandidat;
  for (;;) {
    std::size_t mitte = (unten + oben + 1) / 2;
    // Never cut inside a pair; a text may also begin with a lone low half (0 must not wrap).
    if (mitte > unten && mitte < text.size() && text[mitte] >= 0xDC00 && text[mitte] <= 0xDFFF) --mitte;
    if (mitte <= unten) break;
    kandidat.assign(text.substr(0, mitte));
    kandidat.push_back(kEllipse);
    if (breiteVon(kandidat) <= breite)
      unten = mitte;
    else
      oben = mitte - 1;
  }
  std::u16string ergebnis(text.substr(0, unten));
  ergebnis.push_back(kEllipse);
  return ergebnis;
}

std::shared_ptr<const std::u16string> Pfadkuerzung::Kuerze(const std::shared_ptr<const std::u16string>& pfad,
                                                           double breite, const Breitenmass& breiteVon) {
  if (!pfad) throw basis::ArgumentNullFehler("pfad");
  if (!breiteVon) throw basis::ArgumentNullFehler("breiteVon");
  const std::u16string_view p = *pfad;
  if (p.empty() || breiteVon(p) <= breite) return pfad;
  const char16_t trenner = Trenner(p);
  const std::size_t wurzel = WurzelLaenge(p, trenner);
  // The parts after the root, empty ones dropped.
  std::vector<std::u16string_view> teile;
  for (std::size_t i = wurzel; i < p.size();) {
    std::size_t ende = p.find(trenner, i);
    if (ende == std::u16string_view::npos) ende = p.size();
    if (ende > i) teile.push_back(p.substr(i, ende - i));
    i = ende + 1;
  }
  // Candidate k drops the first k folders; each is the one before it less a folder, so the widths
  // do not grow with k and the first that fits is found by halving, not by measuring every one
  // (a long path would cost the square of its folder count).
  std::u16string kandidat;
  auto baue = [&](std::size_t k) {
    kandidat.assign(p.substr(0, wurzel));
    kandidat.push_back(kEllipse);
    for (std::size_t j = k; j < teile.size(); ++j) {
      kandidat.push_back(trenner);
      kandidat.append(teile[j]);
    }
    return breiteVon(kandidat) <= breite;
  };
  const bool hatKandidat = teile.size() >= 2;
  if (hatKandidat && baue(teile.size() - 1)) {
    std::size_t unten = 1, oben = teile.size() - 1;  // oben fits
    while (unten < oben) {
      const std::size_t mitte = unten + (oben - unten) / 2;
      if (baue(mitte))
        oben = mitte;
      else
        unten = mitte + 1;
    }
    baue(oben);
    return std::make_shared<const std::u16string>(std::move(kandidat));
  }
  return std::make_shared<const std::u16string>(
      AmEnde(hatKandidat ? std::u16string_view(kandidat) : p, breite, breiteVon));
}

}  // namespace varnek::ui
