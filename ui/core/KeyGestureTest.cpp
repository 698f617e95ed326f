#include "ui/core/KeyGesture.h"

#include <gtest/gtest.h>

#include <string>

#include "basis/Utf.h"

namespace varnek::ui {
namespace {

std::string U8(const std::u16string& t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }

TEST(KeyGesture, LesenInAllenSprachenUndSymbolen) {
  const KeyGesture strgUmschaltS{Key::S, ModifierKeys::Control | ModifierKeys::Shift};
  struct Fall {
    std::u16string text;
    bool gut;
    KeyGesture ergebnis;
  };
  const Fall faelle[] = {
      {u"Strg+Umschalt+S", true, strgUmschaltS},
      {u"ctrl+shift+s", true, strgUmschaltS},
      {u"\u2318+\u21E7+S", true, strgUmschaltS},
      {u"Primary+Shift+S", true, strgUmschaltS},
      {u"Cmd+Maj+s", true, strgUmschaltS},
      {u"command+MAIUSC+S", true, strgUmschaltS},
      {u" Alt + F4 ", true, {Key::F4, ModifierKeys::Alt}},
      {u"Option+\u2303+Super+X", false, {}},
      {u"\u2325+Meta+X", true, {Key::X, ModifierKeys::Alt | ModifierKeys::Windows}},
      {u"Ctrl+5", true, {Key::D5, ModifierKeys::Control}},
      {u"Win+Entf", true, {Key::Delete, ModifierKeys::Windows}},
      {u"R\u00DCCK", true, {Key::Back, ModifierKeys::None}},
      {u"Strg+plus", true, {Key::OemPlus, ModifierKeys::Control}},
      {u"bildab", true, {Key::PageDown, ModifierKeys::None}},
      {u"oemquestion", true, {Key::OemQuestion, ModifierKeys::None}},
      {u"Ctrl+Ctrl+A", false, {}},
      {u"Ctrl+Alt", false, {}},
      {u"Ctrl+LeftAlt", false, {}},
      {u"Ctrl+65", false, {}},
      {u"None", false, {}},
      {u"Ctrl++", false, {}},
      {u"Hyper+A", false, {}},
      {u"", false, {}},
      {u" \u3000 ", false, {}},
      {u"Ctrl+", false, {}},
      {std::u16string(u"Ctrl+Alt+") + std::u16string(54, u' ') + u"A",
       true,
       {Key::A, ModifierKeys::Control | ModifierKeys::Alt}},
      {std::u16string(u"Ctrl+Alt+") + std::u16string(55, u' ') + u"A", false, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(U8(f.text));
    KeyGesture g{Key::Z, ModifierKeys::Alt};
    EXPECT_EQ(KeyGesture::TryParse(f.text, g), f.gut);
    EXPECT_EQ(g, f.ergebnis);
  }
}

TEST(KeyGesture, TexteInvariantUndZurAnzeige) {
  const KeyGesture g{Key::S, ModifierKeys::Control | ModifierKeys::Shift};
  EXPECT_EQ(U8(g.ToString()), "Ctrl+Shift+S");
  EXPECT_EQ(U8(KeyGesture::Anzeige(g, true)), "\u21E7\u2318S");
  struct Fall {
    const char* sprache;
    const char* text;
  };
  const KeyGesture alle{Key::D7,
                        ModifierKeys::Control | ModifierKeys::Shift | ModifierKeys::Alt | ModifierKeys::Windows};
  for (const Fall& f :
       {Fall{"de", "Strg+Win+Alt+Umschalt+7"}, Fall{"en", "Ctrl+Win+Alt+Shift+7"}, Fall{"fr", "Ctrl+Win+Alt+Maj+7"},
        Fall{"it", "Ctrl+Win+Alt+Maiusc+7"}, Fall{"nl", "Strg+Win+Alt+Umschalt+7"}}) {
    SCOPED_TRACE(f.sprache);
    EXPECT_EQ(U8(KeyGesture::Anzeige(alle, false, f.sprache)), f.text);
  }
  EXPECT_EQ(U8(KeyGesture::Anzeige(g, false, "de")), "Strg+Umschalt+S");
  EXPECT_EQ(U8(KeyGesture::Anzeige({Key::Delete, ModifierKeys::Windows}, false, "fr")), "Win+Delete");
  EXPECT_EQ(U8(alle.ToString()), "Ctrl+Win+Alt+Shift+7");
  EXPECT_EQ(U8(KeyGesture::Anzeige(alle, true)), "\u2303\u2325\u21E7\u23187");
  EXPECT_EQ(U8(KeyGesture::Name(Key::OemPlus)), "OemPlus");
  EXPECT_EQ(U8(KeyGesture::Name(Key::D0)), "0");
  EXPECT_EQ(U8(KeyGesture::Name(Key::F5)), "F5");
  // Every text it prints reads back to the same gesture.
  for (int k = 1; k <= 118; ++k) {
    if (k >= 98 && k <= 105) continue;
    const KeyGesture h{static_cast<Key>(k), ModifierKeys::Control | ModifierKeys::Alt};
    KeyGesture zurueck;
    ASSERT_TRUE(KeyGesture::TryParse(h.ToString(), zurueck)) << k;
    EXPECT_EQ(zurueck, h);
  }
  const std::string s = KeyGesture::Sprache();
  EXPECT_TRUE(s == "de" || s == "en" || s == "fr" || s == "it");
}

}  // namespace
}  // namespace varnek::ui
