// Text-range calls in random order over random UTF-16 (lone surrogates, pairs, line feeds,
// blanks), with and without the tree's answers, and the text changing between calls: after
// every call the range lies inside the text, start before end, and splits no surrogate pair.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "basis/Fehler.h"
#include "basis/testhilfe/Fuzzeingabe.h"
#include "ui/accessibility/windows/Textgrenzen.h"

namespace {

using namespace varnek::ui;

struct Leser : varnek::basis::test::Fuzzeingabe {
  using Fuzzeingabe::Fuzzeingabe;
  std::int32_t Zahl() {
    const std::uint32_t z = Wort();
    switch (z % 4) {
      case 0: return static_cast<std::int32_t>(z >> 2) % 24 - 4;
      case 1: return static_cast<std::int32_t>(z);
      case 2: return z & 4 ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
      default: return static_cast<std::int32_t>(z >> 2) % 3 - 1;
    }
  }
  std::u16string Text(std::size_t hoechstens) {
    std::u16string t;
    const std::size_t n = Byte() % (hoechstens + 1);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t b = Byte();
      switch (b % 8) {
        case 0: t += char16_t(0xD800 + (b >> 3)); break;  // high
        case 1: t += char16_t(0xDC00 + (b >> 3)); break;  // low
        case 2: t += u"\U0001F600"; break;
        case 3: t += u'\n'; break;
        case 4: t += u' '; break;
        case 5: t += char16_t(0x3000); break;  // ideographic space
        case 6: t += b & 8 ? u'Ä' : u'ä'; break;
        default: t += char16_t(u'a' + b % 5); break;
      }
    }
    return t;
  }
};

// The tree's answers, anything at all: runs and lines may lie outside the text or backwards.
class Zufallsfragen final : public ITextfragen {
public:
  explicit Zufallsfragen(Leser& l) : l_(l) {}
  std::optional<Attributlauf> Attribute(std::int32_t i) override {
    const std::uint8_t b = l_.Byte();
    if (b % 5 == 0) return std::nullopt;
    Textattribute a;
    a.Kursiv = b & 8;
    a.Gewicht = b & 16 ? 700 : 400;
    return Attributlauf{a, Spanne(i, b)};
  }
  std::optional<Textspanne> Zeile(std::int32_t i) override { return Antwort(i); }
  std::optional<Textspanne> Absatz(std::int32_t i) override { return Antwort(i); }

private:
  Textspanne Spanne(std::int32_t i, std::uint8_t b) {
    if (b & 32) return {l_.Zahl(), l_.Zahl()};
    return {i - (b >> 6), i + 1 + (b & 7)};
  }
  std::optional<Textspanne> Antwort(std::int32_t i) {
    const std::uint8_t b = l_.Byte();
    if (b % 3 == 0) return std::nullopt;
    return Spanne(i, b);
  }
  Leser& l_;
};

void Pruefe(bool bedingung) {
  if (!bedingung) std::abort();
}

bool Teilt(const std::u16string& t, std::int32_t p) {
  if (p <= 0 || p >= static_cast<std::int32_t>(t.size())) return false;
  const char16_t vor = t[static_cast<std::size_t>(p - 1)], nach = t[static_cast<std::size_t>(p)];
  return vor >= 0xD800 && vor <= 0xDBFF && nach >= 0xDC00 && nach <= 0xDFFF;
}

void PruefeBereich(const std::u16string& t, Textspanne b) {
  Pruefe(0 <= b.Anfang && b.Anfang <= b.Ende && b.Ende <= static_cast<std::int32_t>(t.size()));
  Pruefe(!Teilt(t, b.Anfang) && !Teilt(t, b.Ende));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  Leser l{daten, laenge};
  std::u16string text = l.Text(40);
  const bool mitFragen = l.Byte() & 1;
  Zufallsfragen fragen(l);
  Textgrenzen g(text, mitFragen ? &fragen : nullptr);
  Textspanne b = g.Bereich(l.Zahl(), l.Zahl());
  PruefeBereich(text, b);
  for (int schritt = 0; schritt < 64 && !l.Leer(); ++schritt) {
    const std::uint8_t op = l.Byte();
    const std::int32_t einheit = l.Byte() % 9 - 1;
    switch (op % 11) {
      case 0: {
        // Another snapshot: the stored positions stay, the next call normalises them.
        text = l.Text(40);
        g = Textgrenzen(text, mitFragen ? &fragen : nullptr);
        b = g.Normalisiere(b);
        break;
      }
      case 1: b = g.Umfasse(b, einheit); break;
      case 2: g.Bewege(b, einheit, l.Zahl()); break;
      case 3: g.BewegeEnde(b, l.Byte() & 1, einheit, l.Zahl()); break;
      case 4: g.Setze(b, l.Byte() & 1, l.Zahl()); break;
      case 5: {
        try {
          const std::u16string s = g.Ausschnitt(b, l.Zahl());
          const Textspanne n = g.Normalisiere(b);
          Pruefe(static_cast<std::int32_t>(s.size()) <= n.Ende - n.Anfang);
          if (!s.empty()) Pruefe(!Teilt(text, n.Anfang + static_cast<std::int32_t>(s.size())));
        } catch (const varnek::basis::ArgumentFehler&) {
        }
        b = g.Normalisiere(b);
        break;
      }
      case 6: {
        const std::u16string gesucht = l.Text(3);
        if (const auto f = g.Suche(b, gesucht, l.Byte() & 1, l.Byte() & 1)) b = g.Bereich(f->Anfang, f->Ende);
        break;
      }
      case 7: {
        const std::int32_t attribut = l.Byte() & 1 ? 40014 : 40007;
        const UiaWert wert = l.Byte() & 1 ? UiaWert(true) : UiaWert(std::int32_t{700});
        if (const auto f = g.SucheAttribut(b, attribut, wert, l.Byte() & 1)) b = g.Bereich(f->Anfang, f->Ende);
        break;
      }
      case 8:
        g.Attributwert(b, l.Byte() & 1 ? 40014 : 40001);
        b = g.Normalisiere(b);
        break;
      case 9: {
        std::int32_t p = g.Normalisiere(b).Anfang;
        const std::int32_t anzahl = l.Zahl();
        const std::int32_t bewegt = g.Schiebe(p, einheit, anzahl);
        Pruefe(anzahl >= 0 ? bewegt >= 0 && bewegt <= anzahl : bewegt <= 0 && bewegt >= anzahl);
        Pruefe(std::abs(static_cast<std::int64_t>(bewegt)) <= static_cast<std::int64_t>(text.size()) + 1);
        Pruefe(0 <= p && p <= static_cast<std::int32_t>(text.size()));
        b = g.Normalisiere(b);
        break;
      }
      default: b = g.Bereich(l.Zahl(), l.Zahl()); break;
    }
    PruefeBereich(text, b);
  }
  return 0;
}
