#include "ui/controls/base/Adresse.h"

#include <array>

#include "basis/Utf.h"

namespace varnek::ui {
namespace {

bool IstAsciiBuchstabe(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IstZiffer(char32_t c) { return c >= '0' && c <= '9'; }
bool IstHex(char32_t c) { return IstZiffer(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char16_t Klein(char16_t c) { return c >= 'A' && c <= 'Z' ? static_cast<char16_t>(c + 32) : c; }

std::u16string KleinAscii(std::u16string_view s) {
  std::u16string aus(s);
  for (auto& c : aus) c = Klein(c);
  return aus;
}

bool IstBesonders(std::u16string_view schema) {
  return schema == u"http" || schema == u"https" || schema == u"ftp" || schema == u"ws" || schema == u"wss" ||
         schema == u"file";
}

std::int32_t Standardport(std::u16string_view schema) {
  if (schema == u"http" || schema == u"ws") return 80;
  if (schema == u"https" || schema == u"wss") return 443;
  if (schema == u"ftp") return 21;
  return -1;
}

// Printable ASCII that shows as itself and cannot be mistaken for a delimiter it is not.
bool BleibtStehen(char32_t c) {
  if (c <= 0x20 || c >= 0x7F) return false;
  switch (c) {
    case '"':
    case '<':
    case '>':
    case '\\':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}': return false;
    default: return true;
  }
}

void Maskiere(std::u16string& aus, char32_t c) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::string bytes;
  basis::HaengeUtf8An(bytes, c);
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    aus.push_back(u'%');
    aus.push_back(kHex[u >> 4]);
    aus.push_back(kHex[u & 15]);
  }
}

void HaengeAngezeigtAn(std::u16string& aus, std::u16string_view teil, bool rueckstrichAlsTrenner) {
  std::size_t pos = 0;
  while (pos < teil.size()) {
    bool gueltig = true;
    char32_t c = basis::LiesUtf16(teil, pos, &gueltig);
    if (!gueltig) c = 0xFFFD;
    if (c == '\\' && rueckstrichAlsTrenner) c = '/';
    if (c == '%') {
      if (pos + 1 < teil.size() && IstHex(teil[pos]) && IstHex(teil[pos + 1]))
        aus.push_back(u'%');
      else
        aus += u"%25";
    } else if (BleibtStehen(c)) {
      aus.push_back(static_cast<char16_t>(c));
    } else {
      Maskiere(aus, c);
    }
  }
}

bool IstIPv4(std::u16string_view h) {
  int teile = 0;
  std::size_t i = 0;
  while (true) {
    const std::size_t anfang = i;
    std::int32_t wert = 0;
    while (i < h.size() && IstZiffer(h[i]) && i - anfang < 3) wert = wert * 10 + (h[i++] - '0');
    const std::size_t laenge = i - anfang;
    if (laenge == 0 || wert > 255 || (laenge > 1 && h[anfang] == '0')) return false;
    ++teile;
    if (i == h.size()) return teile == 4;
    if (h[i] != '.' || teile == 4) return false;
    ++i;
  }
}

// The inside of "[…]": hex groups, one "::" at most, an IPv4 tail counting as two groups.
bool IstIPv6(std::u16string_view h) {
  if (h.empty()) return false;
  int gruppen = 0;
  bool luecke = false;
  std::size_t i = 0;
  if (h.substr(0, 2) == u"::") {
    luecke = true;
    i = 2;
    if (i == h.size()) return true;
  } else if (h[0] == ':') {
    return false;
  }
  while (i < h.size()) {
    std::size_t j = i;
    while (j < h.size() && h[j] != ':') ++j;
    const auto teil = h.substr(i, j - i);
    if (teil.find(u'.') != std::u16string_view::npos) {
      if (j != h.size() || !IstIPv4(teil)) return false;
      gruppen += 2;
    } else {
      if (teil.empty() || teil.size() > 4) return false;
      for (const char16_t c : teil)
        if (!IstHex(c)) return false;
      ++gruppen;
    }
    if (j == h.size()) break;
    if (j + 1 < h.size() && h[j + 1] == ':') {
      if (luecke) return false;
      luecke = true;
      i = j + 2;
      if (i == h.size()) break;
    } else {
      if (j + 1 == h.size()) return false;
      i = j + 1;
    }
  }
  return luecke ? gruppen < 8 : gruppen == 8;
}

bool IstDnsName(std::u16string_view h) {
  if (h.empty() || h == u".") return false;
  if (h.back() == '.') h.remove_suffix(1);
  std::size_t anfang = 0;
  while (anfang <= h.size()) {
    std::size_t ende = h.find(u'.', anfang);
    if (ende == std::u16string_view::npos) ende = h.size();
    const auto marke = h.substr(anfang, ende - anfang);
    if (marke.empty() || marke.front() == '-' || marke.back() == '-') return false;
    std::size_t pos = 0;
    while (pos < marke.size()) {
      bool gueltig = true;
      const char32_t c = basis::LiesUtf16(marke, pos, &gueltig);
      if (!gueltig) return false;
      if (!(IstAsciiBuchstabe(c) || IstZiffer(c) || c == '-' || Adresse::IstNamenszeichen(c))) return false;
    }
    anfang = ende + 1;
  }
  return true;
}

// Characters of a registered name (RFC 3986's reg-name); non-ASCII ones are shown escaped.
bool IstNamensteil(char16_t c) {
  if (c >= 0x80) return true;
  if (IstAsciiBuchstabe(c) || IstZiffer(c)) return true;
  return std::u16string_view(u"-._~!$&'()*+,;=%").find(c) != std::u16string_view::npos;
}

}  // namespace

bool Adresse::IstNamenszeichen(char32_t c) noexcept {
  if (c < 0xA0 || c > 0x10FFFF) return false;
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return false;
  // Spaces, invisible and direction marks, and the dots other scripts write between labels.
  static constexpr std::array<std::array<char32_t, 2>, 16> kAus = {{{0xA0, 0xA0},
                                                                    {0xAD, 0xAD},
                                                                    {0x61C, 0x61C},
                                                                    {0x1680, 0x1680},
                                                                    {0x180E, 0x180E},
                                                                    {0x2000, 0x200F},
                                                                    {0x2028, 0x202F},
                                                                    {0x205F, 0x206F},
                                                                    {0x3000, 0x3000},
                                                                    {0x3002, 0x3002},
                                                                    {0xFE52, 0xFE52},
                                                                    {0xFEFF, 0xFEFF},
                                                                    {0xFF0E, 0xFF0E},
                                                                    {0xFF61, 0xFF61},
                                                                    {0xFFF9, 0xFFFD},
                                                                    {0xE0000, 0xE0FFF}}};
  for (const auto& [von, bis] : kAus)
    if (c >= von && c <= bis) return false;
  return true;
}

Adresse Adresse::Lies(std::u16string_view text) {
  Adresse a;
  a.text_ = text;
  if (!a.LiesAbsolut()) {
    Adresse relativ;
    relativ.text_ = std::move(a.text_);
    return relativ;
  }
  a.absolut_ = true;
  return a;
}

bool Adresse::LiesAbsolut() {
  std::u16string_view s = text_;
  while (!s.empty() && s.front() <= 0x20) s.remove_prefix(1);
  while (!s.empty() && s.back() <= 0x20) s.remove_suffix(1);
  if (s.empty() || !IstAsciiBuchstabe(s[0])) return false;
  std::size_t i = 1;
  while (i < s.size() && (IstAsciiBuchstabe(s[i]) || IstZiffer(s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.')) ++i;
  if (i == s.size() || s[i] != ':') return false;
  schema_ = KleinAscii(s.substr(0, i));
  std::u16string_view rest = s.substr(i + 1);
  const bool besonders = IstBesonders(schema_);
  const auto istTrenner = [besonders](char16_t c) { return c == '/' || (besonders && c == '\\'); };
  if (rest.size() >= 2 && istTrenner(rest[0]) && istTrenner(rest[1])) {
    autoritaet_ = true;
    std::size_t ende = 2;
    while (ende < rest.size() && !istTrenner(rest[ende]) && rest[ende] != '?' && rest[ende] != '#') ++ende;
    std::u16string_view autoritaet = rest.substr(2, ende - 2);
    rest = rest.substr(ende);
    for (const char16_t c : autoritaet)
      if (c < 0x20 || c == 0x7F) return false;
    const auto at = autoritaet.rfind(u'@');
    const bool mitAt = at != std::u16string_view::npos;
    if (mitAt) {
      benutzer_ = autoritaet.substr(0, at);
      autoritaet = autoritaet.substr(at + 1);
    }
    std::u16string_view host = autoritaet, port;
    bool mitPort = false;
    if (!autoritaet.empty() && autoritaet[0] == '[') {
      const auto zu = autoritaet.find(u']');
      if (zu == std::u16string_view::npos || !IstIPv6(autoritaet.substr(1, zu - 1))) return false;
      host = autoritaet.substr(0, zu + 1);
      const auto danach = autoritaet.substr(zu + 1);
      if (!danach.empty()) {
        if (danach[0] != ':') return false;
        mitPort = true;
        port = danach.substr(1);
      }
      art_ = Hostart::IPv6;
    } else {
      const auto doppelpunkt = autoritaet.rfind(u':');
      if (doppelpunkt != std::u16string_view::npos) {
        host = autoritaet.substr(0, doppelpunkt);
        port = autoritaet.substr(doppelpunkt + 1);
        mitPort = true;
      }
      for (const char16_t c : host)
        if (!IstNamensteil(c)) return false;
      if (host.empty())
        art_ = Hostart::Keiner;
      else if (IstIPv4(host))
        art_ = Hostart::IPv4;
      else
        art_ = IstDnsName(host) ? Hostart::Dns : Hostart::Basis;
    }
    if (host.empty() && (mitAt || mitPort)) return false;
    host_ = host;
    std::int32_t wert = 0;
    for (const char16_t c : port) {
      if (!IstZiffer(c)) return false;
      wert = wert * 10 + (c - '0');
      if (wert > 65535) return false;
    }
    if (!port.empty()) port_ = wert;
  }
  const auto raute = rest.find(u'#');
  if (raute != std::u16string_view::npos) {
    fragment_ = std::u16string(rest.substr(raute + 1));
    rest = rest.substr(0, raute);
  }
  const auto frage = rest.find(u'?');
  if (frage != std::u16string_view::npos) {
    abfrage_ = std::u16string(rest.substr(frage + 1));
    rest = rest.substr(0, frage);
  }
  pfad_ = rest;
  return true;
}

std::optional<std::u16string_view> Adresse::Abfrage() const {
  if (!abfrage_) return std::nullopt;
  return std::u16string_view(*abfrage_);
}

std::optional<std::u16string_view> Adresse::Fragment() const {
  if (!fragment_) return std::nullopt;
  return std::u16string_view(*fragment_);
}

std::u16string Adresse::HostForm() const {
  std::u16string aus;
  if (art_ == Hostart::IPv4 || art_ == Hostart::IPv6)
    aus = KleinAscii(host_);
  else
    HaengeAngezeigtAn(aus, KleinAscii(host_), false);
  return aus;
}

std::u16string Adresse::AbsoluteForm() const {
  std::u16string aus;
  if (!absolut_) {
    HaengeAngezeigtAn(aus, text_, false);
    return aus;
  }
  aus = schema_;
  aus.push_back(u':');
  const bool besonders = IstBesonders(schema_);
  if (autoritaet_) {
    aus += u"//";
    if (!benutzer_.empty()) {
      HaengeAngezeigtAn(aus, benutzer_, false);
      aus.push_back(u'@');
    }
    aus += HostForm();
    if (port_ >= 0 && port_ != Standardport(schema_)) {
      aus.push_back(u':');
      for (const char16_t c : std::to_string(port_)) aus.push_back(c);
    }
    if (pfad_.empty()) aus.push_back(u'/');
  }
  HaengeAngezeigtAn(aus, pfad_, besonders);
  if (abfrage_) {
    aus.push_back(u'?');
    HaengeAngezeigtAn(aus, *abfrage_, false);
  }
  if (fragment_) {
    aus.push_back(u'#');
    HaengeAngezeigtAn(aus, *fragment_, false);
  }
  return aus;
}

std::optional<Adresse> Adresse::MitHost(std::u16string_view host) const {
  if (!absolut_ || !autoritaet_) return std::nullopt;
  std::u16string text = schema_ + u"://";
  if (!benutzer_.empty()) text += benutzer_ + u"@";
  text += host;
  if (port_ >= 0) {
    text.push_back(u':');
    for (const char16_t c : std::to_string(port_)) text.push_back(c);
  }
  text += pfad_;
  if (abfrage_) text += u"?" + *abfrage_;
  if (fragment_) text += u"#" + *fragment_;
  auto neu = Lies(text);
  if (!neu.IstAbsolut() || neu.Host() != host || neu.Pfad() != Pfad()) return std::nullopt;
  return neu;
}

}  // namespace varnek::ui
