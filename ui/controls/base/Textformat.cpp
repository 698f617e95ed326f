/*
 * Turns one value into text by a composite format such as "{0:N2}". Zusammengesetzt wraps a plain
 * format into that shape, and Formatiere scans the result once, copying literal text and replacing
 * items. An item holding a number goes through Zahl, which lets std::to_chars write ASCII digits
 * into a stack buffer; the Schreibe helpers then put in the culture's marks from a Zahlenkultur. A
 * refusal at any depth travels up as an empty optional, so the caller gets either the whole text
 * or none.
 */
#include "ui/controls/base/Textformat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "basis/Fehler.h"

namespace varnek::ui {

namespace {

// Cuts at the first hyphen or underscore, so "de-DE" and "fr_CA" give "de" and "fr"; a name
// without either is returned whole.
std::u16string_view Sprache(std::u16string_view name) {
  const std::size_t ende = name.find_first_of(u"-_");
  return ende == std::u16string_view::npos ? name : name.substr(0, ende);
}

// Folds A to Z in the first argument alone, so the second must already be lower case. Other
// characters have to match exactly.
bool Gleich(std::u16string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char16_t c = a[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

bool Unter(std::u16string_view sprache, std::initializer_list<std::string_view> liste) {
  return std::any_of(liste.begin(), liste.end(), [&](std::string_view s) { return Gleich(sprache, s); });
}

// Appends the ASCII text, with the decimal mark and, from the integer digits, groups of three.
void Schreibe(std::u16string& ziel, std::string_view ascii, const Zahlenkultur& k, bool gruppieren) {
  std::size_t pos = 0;
  if (!ascii.empty() && ascii[0] == '-') {
    ziel.push_back(u'-');
    pos = 1;
  }
  std::size_t ganz = pos;
  while (ganz < ascii.size() && ascii[ganz] >= '0' && ascii[ganz] <= '9') ++ganz;
  for (std::size_t i = pos; i < ganz; ++i) {
    // A separator goes before a digit when the count of integer digits left is a multiple of
    // three: in 1234567 that is at 6 and 3 left, giving 1.234.567. The i > pos test keeps one from
    // leading the number, as it otherwise would in 123 or -123.
    if (gruppieren && i > pos && (ganz - i) % 3 == 0) ziel.append(k.Gruppe);
    ziel.push_back(static_cast<char16_t>(ascii[i]));
  }
  for (std::size_t i = ganz; i < ascii.size(); ++i)
    ziel.push_back(ascii[i] == '.' ? k.Komma : static_cast<char16_t>(ascii[i]));
}

// A result of only zeros loses its minus: -0.001 in N2 is 0,00, not -0,00.
void OhneNegativeNull(std::string_view& s) {
  // Works on the rounded digits, not on the value, since rounding is what may leave only zeros.
  // The size test leaves a lone "-" as it is.
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("-0.") == std::string_view::npos) s.remove_prefix(1);
}

// "1.5e-05" → mantissa, then E or e, sign and at least the given number of exponent digits.
void SchreibeExponent(std::u16string& ziel, std::string_view s, const Zahlenkultur& k, char16_t e, int stellen) {
  const std::size_t p = s.find('e');
  if (p == std::string_view::npos) {
    Schreibe(ziel, s, k, false);
    return;
  }
  Schreibe(ziel, s.substr(0, p), k, false);
  ziel.push_back(e);
  std::string_view rest = s.substr(p + 1);
  char16_t vorzeichen = u'+';
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    vorzeichen = static_cast<char16_t>(rest[0]);
    rest.remove_prefix(1);
  }
  ziel.push_back(vorzeichen);
  // Pads on the left and never cuts: with three digits asked for, "05" becomes "005" and "308"
  // stays.
  for (int n = static_cast<int>(rest.size()); n < stellen; ++n) ziel.push_back(u'0');
  for (char c : rest) ziel.push_back(static_cast<char16_t>(c));
}

}  // namespace

// The group and percent views point at string literals, so the returned value may outlive the name
// it was made from.
Zahlenkultur Zahlenkultur::Von(std::u16string_view name) {
  const std::u16string_view sprache = Sprache(name);
  Zahlenkultur k;
  // These regions must be tested by full name before the language is looked at; the "de" entry
  // below would give them a comma and dots. Their decimal mark stays the default point.
  if (Gleich(name, "de-ch") || Gleich(name, "de_ch") || Gleich(name, "de-li") || Gleich(name, "de_li")) {
    k.Gruppe = u"\u2019";
    k.Prozent = u"\u00A0%";
    return k;
  }
  if (Unter(sprache, {"de", "es", "it", "nl", "pt", "da", "tr", "id", "el", "ro", "vi", "hr", "sl", "sr", "ca", "eu",
                      "gl", "is"})) {
    k.Komma = u',';
    k.Gruppe = u".";
    k.Prozent = u"\u00A0%";
  } else if (Unter(sprache, {"fr"})) {
    k.Komma = u',';
    k.Gruppe = u"\u202F";
    k.Prozent = u"\u00A0%";
  } else if (Unter(sprache, {"ru", "pl", "cs", "sk", "sv", "nb", "nn", "no", "fi", "uk",
                             "hu", "bg", "lt", "lv", "et", "kk", "be", "mk", "sq", "az"})) {
    k.Komma = u',';
    k.Gruppe = u"\u00A0";
    k.Prozent = u"\u00A0%";
  }
  return k;
}

std::u16string Textformat::Zusammengesetzt(const std::optional<std::u16string>& format) {
  if (!format) throw basis::ArgumentNullFehler("format");
  // One opening brace is enough to count as composite. Whether the braces are well formed is
  // decided later, in Formatiere.
  if (format->find(u'{') != std::u16string::npos) return *format;
  std::u16string ergebnis;
  ergebnis.reserve(format->size() + 4);
  ergebnis.append(u"{0:").append(*format).push_back(u'}');
  return ergebnis;
}

std::optional<std::u16string> Textformat::Zahl(double wert, std::u16string_view format, const Zahlenkultur& k) {
  char art = 'G';
  // -1 stands for "no precision given", which N0 must not be mistaken for: N alone writes two
  // decimals, N0 none.
  int stellen = -1;
  if (!format.empty()) {
    // One letter and at most two digits. The limit also keeps the precision sum below from
    // overflowing.
    if (format.size() > 3) return std::nullopt;
    const char16_t a = format[0];
    if (!((a >= u'A' && a <= u'Z') || (a >= u'a' && a <= u'z'))) return std::nullopt;
    art = static_cast<char>(a);
    if (format.size() > 1) {
      stellen = 0;
      for (char16_t c : format.substr(1)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        stellen = stellen * 10 + (c - u'0');
      }
    }
  }
  // The upper-case copy selects the format, while art keeps its case because e and g write a small
  // exponent letter.
  const char gross = static_cast<char>(art >= 'a' ? art - 'a' + 'A' : art);
  if (gross != 'N' && gross != 'F' && gross != 'E' && gross != 'G' && gross != 'P' && gross != 'R') return std::nullopt;
  if (stellen > HoechsteStellen) return std::nullopt;

  std::u16string ergebnis;
  // Stands after the format checks, so a bad format is refused for NaN and infinity too. Both
  // ignore precision and culture.
  if (std::isnan(wert)) return std::u16string(u"NaN");
  if (std::isinf(wert)) return std::u16string(wert < 0 ? u"-\u221E" : u"\u221E");

  // 309 integer digits, the mark, 99 decimals, the sign and room for an exponent.
  std::array<char, 448> puffer{};
  char* const anfang = puffer.data();
  char* const schluss = anfang + puffer.size();
  std::to_chars_result r{};
  switch (gross) {
    case 'N':
    case 'F':
    case 'P': {
      const double v = gross == 'P' ? wert * 100 : wert;
      // The factor of 100 can overflow a finite value: 1e307 becomes infinite here, and the check
      // above saw only the original.
      if (std::isinf(v)) return std::u16string(v < 0 ? u"-\u221E" : u"\u221E");
      // to_chars rounds the exact binary value, with ties going to the even digit: 2.25 in F1
      // gives 2.2.
      r = std::to_chars(anfang, schluss, v, std::chars_format::fixed, stellen < 0 ? 2 : stellen);
      if (r.ec != std::errc()) return std::nullopt;
      std::string_view s(anfang, static_cast<std::size_t>(r.ptr - anfang));
      OhneNegativeNull(s);
      Schreibe(ergebnis, s, k, gross != 'F');
      if (gross == 'P') ergebnis.append(k.Prozent);
      return ergebnis;
    }
    case 'E': {
      r = std::to_chars(anfang, schluss, wert, std::chars_format::scientific, stellen < 0 ? 6 : stellen);
      if (r.ec != std::errc()) return std::nullopt;
      SchreibeExponent(ergebnis, std::string_view(anfang, static_cast<std::size_t>(r.ptr - anfang)), k,
                       art == 'e' ? u'e' : u'E', 3);
      return ergebnis;
    }
    default: {
      // A precision counts for G alone and only above zero. G, G0 and R with or without digits
      // take the shortest text that reads back as the same double, which may be fixed or
      // scientific, whichever is shorter.
      if (stellen > 0 && gross == 'G')
        r = std::to_chars(anfang, schluss, wert, std::chars_format::general, stellen);
      else
        r = std::to_chars(anfang, schluss, wert);
      if (r.ec != std::errc()) return std::nullopt;
      SchreibeExponent(ergebnis, std::string_view(anfang, static_cast<std::size_t>(r.ptr - anfang)), k,
                       art == 'g' ? u'e' : u'E', 2);
      return ergebnis;
    }
  }
}

std::optional<std::u16string> Textformat::Formatiere(std::u16string_view f, const Objekt& wert,
                                                     const Zahlenkultur& kultur) {
  std::u16string aus;
  // Tests the addition first, so the subtraction cannot wrap below zero.
  auto passt = [&](std::size_t mehr) { return mehr <= HoechsteLaenge && aus.size() <= HoechsteLaenge - mehr; };
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n) {
    const char16_t c = f[i];
    if (c == u'}') {
      // A closing brace outside an item is legal only when doubled, and the pair writes one.
      if (i + 1 < n && f[i + 1] == u'}') {
        if (!passt(1)) return std::nullopt;
        aus.push_back(u'}');
        i += 2;
        continue;
      }
      return std::nullopt;
    }
    if (c != u'{') {
      // Copies the whole run up to the next brace. find_first_of gives npos when there is none,
      // hence the minimum with n.
      const std::size_t naechste = std::min(f.find_first_of(u"{}", i), n);
      if (!passt(naechste - i)) return std::nullopt;
      aus.append(f.substr(i, naechste - i));
      i = naechste;
      continue;
    }
    // Must be tested before an item is read. In "{{{0}}}" the first two braces write "{", the
    // third opens the item, and the last two write "}".
    if (i + 1 < n && f[i + 1] == u'{') {
      if (!passt(1)) return std::nullopt;
      aus.push_back(u'{');
      i += 2;
      continue;
    }
    // An item: index, optional alignment, optional format, closing brace.
    ++i;
    auto leer = [&] {
      while (i < n && f[i] == u' ') ++i;
    };
    auto ziffern = [&](std::int64_t& zahl) {
      if (i >= n || f[i] < u'0' || f[i] > u'9') return false;
      zahl = 0;
      while (i < n && f[i] >= u'0' && f[i] <= u'9') {
        zahl = zahl * 10 + (f[i] - u'0');
        // Checked after each digit, so a long run of digits stops well before the 64-bit sum could
        // overflow. Leading zeros are accepted.
        if (zahl >= HoechsteZahl) return false;
        ++i;
      }
      return true;
    };
    std::int64_t index = 0;
    if (!ziffern(index) || index != 0) return std::nullopt;
    leer();
    std::int64_t breite = 0;
    bool links = false;
    if (i < n && f[i] == u',') {
      ++i;
      leer();
      // A minus puts the padding after the text; the width itself is read without its sign.
      if (i < n && f[i] == u'-') {
        links = true;
        ++i;
      }
      if (!ziffern(breite)) return std::nullopt;
      leer();
    }
    std::u16string_view teilformat;
    if (i < n && f[i] == u':') {
      const std::size_t start = ++i;
      while (i < n && f[i] != u'}') {
        // The first closing brace ends the format part, so it can contain neither brace, not even
        // doubled.
        if (f[i] == u'{') return std::nullopt;
        ++i;
      }
      teilformat = f.substr(start, i - start);
    }
    // Catches an item that ran out of input, such as "{0", as well as stray characters, as in
    // "{0x}".
    if (i >= n || f[i] != u'}') return std::nullopt;
    ++i;

    std::u16string text;
    if (wert.IstZahl()) {
      auto zahl = Zahl(wert.Zahl(), teilformat, kultur);
      if (!zahl) return std::nullopt;
      text = std::move(*zahl);
    } else {
      // For anything but a number the format part is not even checked; only the alignment applies.
      text = wert.Textform();
    }
    const std::size_t b = static_cast<std::size_t>(breite);
    // The width is a minimum: longer text is not cut, and the comparison keeps the unsigned
    // difference from wrapping.
    const std::size_t fuellung = b > text.size() ? b - text.size() : 0;
    // Has to come before the padding is appended, or "{0,999999}" would allocate its blanks first
    // and be refused afterwards.
    if (!passt(text.size()) || !passt(text.size() + fuellung)) return std::nullopt;
    if (!links) aus.append(fuellung, u' ');
    aus.append(text);
    if (links) aus.append(fuellung, u' ');
  }
  return aus;
}

}  // namespace varnek::ui
