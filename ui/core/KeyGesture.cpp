/*
 * Reads key gestures from text such as "Strg+Entf" and writes them back in several forms. Parsing
 * splits at the plus signs and looks each piece up in tables of lower-case words, modifiers first
 * and the key last. ToString gives a form independent of language, Anzeige one for the user in
 * words or symbols, and both take the key's part from Name.
 */
#include "ui/core/KeyGesture.h"

#include <optional>

#include "basis/Leerraum.h"
#include "basis/Textform.h"
#include "basis/Utf.h"
#include "ui/core/Anwendung.h"

namespace varnek::ui {

namespace {

// Lowers ASCII and the Latin-1 capitals, leaving out 0xD7, the multiplication sign, which lies
// among them. That lets "RÜCK" match "rück". The length never changes.
std::u16string Klein(std::u16string_view wort) {
  std::u16string k(wort);
  for (char16_t& c : k)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c = static_cast<char16_t>(c + 0x20);
  return k;
}

std::u16string_view Getrimmt(std::u16string_view t) {
  std::size_t a = 0, e = t.size();
  while (a < e && basis::IstLeerraum(t[a])) ++a;
  while (e > a && basis::IstLeerraum(t[e - 1])) --e;
  return t.substr(a, e - a);
}

std::optional<ModifierKeys> Modifikator(std::u16string_view wort) {
  struct Eintrag {
    std::u16string_view wort;
    ModifierKeys m;
  };
  // Entries must be lower case, since the word is lowered before the comparison. The command sign
  // U+2318 means Control here and U+2303 means Windows, the same pairing that Anzeige draws.
  static constexpr Eintrag tabelle[] = {
      {u"alt", ModifierKeys::Alt},        {u"option", ModifierKeys::Alt},      {u"\u2325", ModifierKeys::Alt},
      {u"ctrl", ModifierKeys::Control},   {u"control", ModifierKeys::Control}, {u"strg", ModifierKeys::Control},
      {u"cmd", ModifierKeys::Control},    {u"command", ModifierKeys::Control}, {u"primary", ModifierKeys::Control},
      {u"\u2318", ModifierKeys::Control}, {u"shift", ModifierKeys::Shift},     {u"umschalt", ModifierKeys::Shift},
      {u"maj", ModifierKeys::Shift},      {u"maiusc", ModifierKeys::Shift},    {u"\u21E7", ModifierKeys::Shift},
      {u"win", ModifierKeys::Windows},    {u"windows", ModifierKeys::Windows}, {u"meta", ModifierKeys::Windows},
      {u"super", ModifierKeys::Windows},  {u"\u2303", ModifierKeys::Windows},
  };
  const std::u16string klein = Klein(wort);
  for (const Eintrag& e : tabelle)
    if (klein == e.wort) return e.m;
  return std::nullopt;
}

std::optional<Key> LiesTaste(std::u16string_view wort) {
  if (wort.empty()) return std::nullopt;
  if (wort.size() == 1 && wort[0] >= u'0' && wort[0] <= u'9')
    return static_cast<Key>(static_cast<int>(Key::D0) + (wort[0] - u'0'));
  struct Eintrag {
    std::u16string_view wort;
    Key key;
  };
  // Aliases are tried before the key names. "plus" has to be a word because the sign itself is the
  // separator: "Strg++" yields an empty piece and fails.
  static constexpr Eintrag woerter[] = {
      {u"backspace", Key::Back}, {u"r\u00FCck", Key::Back},  {u"return", Key::Enter}, {u"eingabe", Key::Enter},
      {u"esc", Key::Escape},     {u"leertaste", Key::Space}, {u"pgup", Key::PageUp},  {u"bildauf", Key::PageUp},
      {u"pgdn", Key::PageDown},  {u"bildab", Key::PageDown}, {u"ins", Key::Insert},   {u"einfg", Key::Insert},
      {u"del", Key::Delete},     {u"entf", Key::Delete},     {u"plus", Key::OemPlus}, {u"minus", Key::OemMinus},
  };
  const std::u16string klein = Klein(wort);
  for (const Eintrag& e : woerter)
    if (klein == e.wort) return e.key;
  // Single digits were handled above, so a longer word such as "12" is refused and not taken as a
  // key number.
  if (wort[0] >= u'0' && wort[0] <= u'9') return std::nullopt;
  const auto namen = Namen(Key::None);
  // The position in the name list is the key's value. Starting at 1 keeps the first entry from
  // being read as a key.
  for (std::size_t i = 1; i < namen.size(); ++i) {
    if (i >= 98 && i <= 105) continue;
    const std::string_view n = namen[i];
    // Equal lengths keep klein[j] within range in the loop below.
    if (n.size() != klein.size()) continue;
    bool gleich = true;
    for (std::size_t j = 0; j < n.size() && gleich; ++j) {
      char c = n[j];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      gleich = klein[j] == static_cast<char16_t>(c);
    }
    if (gleich) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

// The gesture is reset first, so a failed parse leaves the default one behind. For "Strg + Entf"
// the plus is at 5: the trimmed "Strg" gives Control, then the rest from 6 on gives Delete. Each
// pass returns or moves beyond a plus, so the loop ends.
bool KeyGesture::TryParse(std::u16string_view text, KeyGesture& gesture) {
  gesture = {};
  if (text.size() > HoechsteLaenge || Getrimmt(text).empty()) return false;
  ModifierKeys modifikatoren = ModifierKeys::None;
  std::size_t anfang = 0;
  while (true) {
    const std::size_t plus = text.find(u'+', anfang);
    const std::u16string_view stueck =
        Getrimmt(text.substr(anfang, plus == std::u16string_view::npos ? text.npos : plus - anfang));
    if (plus == std::u16string_view::npos) {
      const auto key = LiesTaste(stueck);
      if (!key) return false;
      gesture = {*key, modifikatoren};
      return true;
    }
    const auto m = Modifikator(stueck);
    // Synonyms count as repeats: "Ctrl+Strg+A" fails because both words mean Control.
    if (!m || Hat(modifikatoren, *m)) return false;
    modifikatoren = modifikatoren | *m;
    anfang = plus + 1;
  }
}

std::u16string KeyGesture::Name(ui::Key key) {
  const auto k = static_cast<int>(key);
  // Digit keys print as the bare digit, which LiesTaste reads back; the subtraction relies on D0
  // having the value 22.
  if (key >= ui::Key::D0 && key <= ui::Key::D9) return std::u16string(1, static_cast<char16_t>(u'0' + (k - 22)));
  const auto namen = Namen(key);
  // A key beyond the name list prints as its decimal value.
  return static_cast<std::size_t>(k) < namen.size() ? Ascii(namen[static_cast<std::size_t>(k)])
                                                    : Ascii(std::to_string(k));
}

// The order is fixed whatever order was typed, so "shift+strg+" comes back as "Ctrl+Shift+".
std::u16string KeyGesture::ToString() const {
  std::u16string t;
  if (Hat(Modifiers, ModifierKeys::Control)) t += u"Ctrl+";
  if (Hat(Modifiers, ModifierKeys::Windows)) t += u"Win+";
  if (Hat(Modifiers, ModifierKeys::Alt)) t += u"Alt+";
  if (Hat(Modifiers, ModifierKeys::Shift)) t += u"Shift+";
  return t + Name(Key);
}

std::string KeyGesture::Text() const {
  return basis::Textform("KeyGesture")
      .Feld("Key", basis::Utf8(Name(Key), basis::Schlecht::Ersetzen))
      .Feld("Modifiers", static_cast<int>(Modifiers))
      .Ende();
}

// Looks at two characters only, so "en-US" gives "en". An empty or unsupported culture falls back
// to German.
std::string KeyGesture::Sprache() {
  const std::u16string kultur = UiKulturname();
  std::string sprache;
  for (std::size_t i = 0; i < kultur.size() && i < 2; ++i) {
    char16_t c = kultur[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    sprache += static_cast<char>(c < 128 ? c : '?');
  }
  return sprache == "en" || sprache == "fr" || sprache == "it" ? sprache : "de";
}

std::u16string KeyGesture::Anzeige(const KeyGesture& g, bool symbole) { return Anzeige(g, symbole, Sprache()); }

std::u16string KeyGesture::Anzeige(const KeyGesture& g, bool symbole, std::string_view sprache) {
  std::u16string t;
  const ModifierKeys m = g.Modifiers;
  // Symbols ignore the language and stand without plus signs, so TryParse cannot read this form
  // back once it has a modifier.
  if (symbole) {
    if (Hat(m, ModifierKeys::Windows)) t += u'\u2303';
    if (Hat(m, ModifierKeys::Alt)) t += u'\u2325';
    if (Hat(m, ModifierKeys::Shift)) t += u'\u21E7';
    if (Hat(m, ModifierKeys::Control)) t += u'\u2318';
    return t + Name(g.Key);
  }
  // German is the default for unknown languages too. The modifier words chosen here are all in
  // Modifikator's table.
  std::u16string_view strg = u"Strg", umschalt = u"Umschalt";
  if (sprache == "en") strg = u"Ctrl", umschalt = u"Shift";
  if (sprache == "fr") strg = u"Ctrl", umschalt = u"Maj";
  if (sprache == "it") strg = u"Ctrl", umschalt = u"Maiusc";
  if (Hat(m, ModifierKeys::Control)) (t += strg) += u'+';
  if (Hat(m, ModifierKeys::Windows)) t += u"Win+";
  if (Hat(m, ModifierKeys::Alt)) t += u"Alt+";
  if (Hat(m, ModifierKeys::Shift)) (t += umschalt) += u'+';
  return t + Name(g.Key);
}

}  // namespace varnek::ui
