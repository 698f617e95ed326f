#include "ui/hosts/windows/Formatwandler.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "basis/Fehler.h"
#include "basis/Utf.h"
#include "ui/core/Dateiauswahl.h"

namespace varnek::ui {

namespace {

// The decimal value right after "<schluessel>" in the header, or none.
std::optional<std::int32_t> Schluessel(std::string_view kopf, std::string_view schluessel) {
  const std::size_t stelle = kopf.find(schluessel);
  if (stelle == std::string_view::npos) return std::nullopt;
  std::size_t i = stelle + schluessel.size();
  if (i >= kopf.size() || kopf[i] < '0' || kopf[i] > '9') return std::nullopt;
  std::int64_t wert = 0;
  for (; i < kopf.size() && kopf[i] >= '0' && kopf[i] <= '9'; ++i) {
    wert = wert * 10 + (kopf[i] - '0');
    if (wert > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(wert);
}

std::u16string AusUtf8(std::span<const std::uint8_t> bytes) {
  return basis::Utf16(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      basis::Schlecht::Ersetzen);
}

bool Trenner(char16_t c) { return c == u'\\' || c == u'/'; }

void Schreibe32(Formatwandler::Bytes& ziel, std::size_t stelle, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel[stelle + i] = static_cast<std::uint8_t>(wert >> (8 * i));
}

}  // namespace

std::optional<std::u16string> Formatwandler::HtmlAusCfHtml(const Bytes* bytes) {
  if (!bytes) throw basis::ArgumentNullFehler("bytes");
  return HtmlAusCfHtml(std::span<const std::uint8_t>(*bytes));
}

std::optional<std::u16string> Formatwandler::HtmlAusCfHtml(std::span<const std::uint8_t> bytes) {
  const std::size_t laenge = static_cast<std::size_t>(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
  std::string kopf(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(laenge, Kopflaenge)));
  for (char& c : kopf)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  const auto anfang = Schluessel(kopf, "StartFragment:");
  const auto ende = Schluessel(kopf, "EndFragment:");
  if (anfang && ende && *anfang < *ende && static_cast<std::size_t>(*ende) <= laenge)
    return AusUtf8(bytes.subspan(static_cast<std::size_t>(*anfang), static_cast<std::size_t>(*ende - *anfang)));
  const auto html = Schluessel(kopf, "StartHTML:");
  if (!html || static_cast<std::size_t>(*html) >= laenge) return std::nullopt;
  return AusUtf8(bytes.subspan(static_cast<std::size_t>(*html), laenge - static_cast<std::size_t>(*html)));
}

std::u16string Formatwandler::Utf16(std::span<const std::uint8_t> bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto einheit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (einheit == 0) break;
    text.push_back(einheit);
  }
  return text;
}

Formatwandler::Bytes Formatwandler::TextBytes(std::u16string_view text) {
  Bytes b((text.size() + 1) * 2, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    b[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
    b[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
  }
  return b;
}

Formatwandler::Bytes Formatwandler::Dropfiles(const std::vector<std::u16string>* pfade) {
  if (!pfade) throw basis::ArgumentNullFehler("pfade");
  std::u16string liste;
  for (const std::u16string& p : *pfade) {
    liste += p;
    liste.push_back(u'\0');
  }
  liste.push_back(u'\0');
  Bytes b(20 + 2 * liste.size(), 0);
  Schreibe32(b, 0, 20);
  Schreibe32(b, 16, 1);
  for (std::size_t i = 0; i < liste.size(); ++i) {
    b[20 + 2 * i] = static_cast<std::uint8_t>(liste[i] & 0xFF);
    b[21 + 2 * i] = static_cast<std::uint8_t>(liste[i] >> 8);
  }
  return b;
}

std::vector<std::u16string> Formatwandler::LiesNamen(const Dateifrage& frage, std::uint32_t hoechstens) {
  std::vector<std::u16string> namen;
  const std::uint32_t anzahl = std::min(frage(0xFFFFFFFFu, nullptr, 0), hoechstens);
  std::u16string puffer;
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    const std::uint32_t laenge = frage(i, nullptr, 0);
    if (laenge == 0 || laenge > HoechstePfadlaenge) continue;
    puffer.assign(laenge + 1, u'\0');
    const std::uint32_t gelesen = frage(i, puffer.data(), laenge + 1);
    if (gelesen == 0) continue;
    namen.emplace_back(puffer.data(), std::min(laenge, gelesen));
  }
  return namen;
}

std::optional<std::u16string> Formatwandler::ZielAusAbbildung(std::span<const std::uint8_t> abbildung) {
  if (abbildung.size() < 4) return std::nullopt;
  const std::int32_t n = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(abbildung[0]) | (static_cast<std::uint32_t>(abbildung[1]) << 8) |
      (static_cast<std::uint32_t>(abbildung[2]) << 16) | (static_cast<std::uint32_t>(abbildung[3]) << 24));
  if (n < 1 || n > static_cast<std::int32_t>(HoechstePfadlaenge)) return std::nullopt;
  const auto einheiten = static_cast<std::size_t>(n);
  if (4 + 2 * einheiten > abbildung.size()) return std::nullopt;
  std::u16string pfad(einheiten, u'\0');
  for (std::size_t i = 0; i < einheiten; ++i)
    pfad[i] = static_cast<char16_t>(abbildung[4 + 2 * i] | (abbildung[5 + 2 * i] << 8));
  if (!VollQualifiziert(pfad)) return std::nullopt;
  return Elternordner(pfad);
}

DataObject::Dateien Formatwandler::Dateien(const std::vector<std::u16string>& pfade) {
  DataObject::Dateien dateien;
  for (const std::u16string& p : pfade) {
    if (!Dateiauswahlhilfe::VollQualifiziert(p)) continue;
    try {
      dateien.push_back(std::make_shared<Pfaddatei>(p));
    } catch (const basis::ArgumentFehler&) {
      // A path that has no normal form is no file.
    }
  }
  return dateien;
}

bool Formatwandler::VollQualifiziert(std::u16string_view p) {
  if (p.size() >= 2 && Trenner(p[0]) && Trenner(p[1])) return true;
  const bool buchstabe = p.size() >= 3 && ((p[0] >= u'A' && p[0] <= u'Z') || (p[0] >= u'a' && p[0] <= u'z'));
  return buchstabe && p[1] == u':' && Trenner(p[2]);
}

std::optional<std::u16string> Formatwandler::Elternordner(std::u16string_view pfad) {
  while (!pfad.empty() && Trenner(pfad.back())) pfad.remove_suffix(1);
  std::size_t i = pfad.size();
  while (i > 0 && !Trenner(pfad[i - 1])) --i;
  if (i == 0) return std::nullopt;
  std::u16string_view eltern = pfad.substr(0, i);
  while (!eltern.empty() && Trenner(eltern.back())) eltern.remove_suffix(1);
  if (eltern.empty()) return std::nullopt;
  if (eltern.size() == 2 && eltern[1] == u':') return std::u16string(eltern) + u'\\';
  return std::u16string(eltern);
}

std::optional<std::u16string> Formatwandler::AbsoluteAdresse(std::u16string_view text) {
  auto buchstabe = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
  std::size_t i = 0;
  while (i < text.size() && (buchstabe(text[i]) || (i > 0 && ((text[i] >= u'0' && text[i] <= u'9') || text[i] == u'+' ||
                                                              text[i] == u'-' || text[i] == u'.'))))
    ++i;
  // One letter before the colon is a drive, not a scheme.
  if (i < 2 || i >= text.size() || text[i] != u':' || i + 1 == text.size()) return std::nullopt;
  std::u16string form;
  form.reserve(text.size());
  for (std::size_t k = 0; k < i; ++k)
    form.push_back(text[k] >= u'A' && text[k] <= u'Z' ? static_cast<char16_t>(text[k] + 32) : text[k]);
  for (std::size_t k = i; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u' ') {
      form += u"%20";
      continue;
    }
    if (c < 0x20 || c == 0x7F || c == 0x85 || c == 0xA0 || c == 0x2028 || c == 0x2029) return std::nullopt;
    form.push_back(c);
  }
  return form;
}

}  // namespace varnek::ui
