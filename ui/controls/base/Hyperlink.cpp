/*
 * Builds the text that shows where a link leads. Zieladresse takes the address's own absolute
 * form, runs a DNS host through InternationalerHost and swaps the result in. That function splits
 * the host at its dots and hands the labels in turn to KodiereMarke, which lower-cases through
 * Kleinbuchstabe, normalises, checks and encodes. One refused label fails the whole host, and
 * Zieladresse then keeps the form it began with.
 */
#include "ui/controls/base/Hyperlink.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "basis/Utf.h"
#include "text/unicode/Normalform.h"
#include "ui/controls/base/Punycode.h"

namespace varnek::ui::Hyperlink {
namespace {

struct Paar {
  char32_t gross, klein;
};
constexpr Paar kTabelle[] = {
#include "ui/controls/base/Kleinbuchstaben.inc"
};

constexpr std::size_t kHoechstMarke = 63, kHoechstHost = 253;

bool IstLdh(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

std::optional<std::u16string> KodiereMarke(std::u16string_view marke) {
  if (marke.empty()) return std::nullopt;
  std::u16string klein;
  std::size_t pos = 0;
  bool ascii = true;
  while (pos < marke.size()) {
    bool gueltig = true;
    const char32_t c = basis::LiesUtf16(marke, pos, &gueltig);
    if (!gueltig) return std::nullopt;
    ascii = ascii && c < 0x80;
    basis::HaengeUtf16An(klein, Kleinbuchstabe(c));
  }
  // An ASCII label, even one that already starts with xn--, changes only in case; the checks below
  // are for the others.
  if (ascii) return klein;
  // A label longer than this can never fit in 63 ASCII characters.
  if (klein.size() > 4 * kHoechstMarke) return std::nullopt;
  // Composing before encoding gives u + U+0308 and the single character ü the same label.
  klein = text::Normalform::Nfc(std::move(klein));
  std::vector<char32_t> zeichen;
  pos = 0;
  while (pos < klein.size()) {
    bool gueltig = true;
    const char32_t c = basis::LiesUtf16(klein, pos, &gueltig);
    if (!gueltig || (c < 0x80 ? !IstLdh(static_cast<char16_t>(c)) : !Adresse::IstNamenszeichen(c))) return std::nullopt;
    zeichen.push_back(c);
  }
  if (zeichen.size() > kHoechstMarke || zeichen.front() == '-' || zeichen.back() == '-') return std::nullopt;
  // The mapping can leave nothing but ASCII: U+212A becomes k, which needs no prefix.
  if (std::all_of(zeichen.begin(), zeichen.end(), [](char32_t c) { return c < 0x80; }))
    return std::u16string(zeichen.begin(), zeichen.end());
  if (zeichen.size() >= 4 && zeichen[2] == '-' && zeichen[3] == '-') return std::nullopt;
  const auto kodiert = Punycode::Kodiere(zeichen);
  // The 4 is the length of the prefix added below.
  if (!kodiert || kodiert->size() + 4 > kHoechstMarke) return std::nullopt;
  std::u16string aus = u"xn--";
  aus.append(kodiert->begin(), kodiert->end());
  return aus;
}

}  // namespace

char32_t Kleinbuchstabe(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
  // The search relies on kTabelle being sorted by gross in ascending order; a character without an
  // entry maps to itself.
  const auto* e = std::lower_bound(std::begin(kTabelle), std::end(kTabelle), c,
                                   [](const Paar& p, char32_t w) { return p.gross < w; });
  return e != std::end(kTabelle) && e->gross == c ? e->klein : c;
}

std::optional<std::u16string> InternationalerHost(std::u16string_view host) {
  if (host.empty()) return std::nullopt;
  const bool punkt = host.back() == '.';
  if (punkt) host.remove_suffix(1);
  std::u16string aus;
  std::size_t anfang = 0;
  // With <= an empty last label is visited too: "a.." loses one dot above, and the other leaves an
  // empty label, which is refused.
  while (anfang <= host.size()) {
    std::size_t ende = host.find(u'.', anfang);
    if (ende == std::u16string_view::npos) ende = host.size();
    const auto marke = KodiereMarke(host.substr(anfang, ende - anfang));
    if (!marke) return std::nullopt;
    if (!aus.empty()) aus.push_back(u'.');
    aus += *marke;
    if (aus.size() > kHoechstHost) return std::nullopt;
    anfang = ende + 1;
  }
  if (punkt) aus.push_back(u'.');
  return aus;
}

std::u16string Zieladresse(const Adresse& adresse) {
  std::u16string form = adresse.AbsoluteForm();
  if (!adresse.IstAbsolut() || adresse.Art() == Hostart::Keiner) return form;
  std::u16string host = adresse.HostForm();
  if (adresse.Art() == Hostart::Dns) {
    // Without a result, form and host stay as they were: the host ü-.de is shown as %C3%BC-.de.
    const auto international = InternationalerHost(adresse.Host());
    if (international && *international != adresse.Host()) {
      if (const auto neu = adresse.MitHost(*international)) {
        form = neu->AbsoluteForm();
        host = neu->HostForm();
      }
    }
  }
  // A registered name with user information in front is the classic disguise too, so every
  // kind of host is named first.
  if (!adresse.Benutzer().empty()) return u"Host " + host + u": " + form;
  return form;
}

}  // namespace varnek::ui::Hyperlink
