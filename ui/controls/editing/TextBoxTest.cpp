// The text box's Text and its buffer in both directions (nested writes, handler writes, the cut
// value written back) and the password box: its mask, its refused masks, its events, no undo,
// nothing copied, and every block of its buffer given back wiped.
#include "ui/controls/editing/TextBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/accessibility/daten/AutomationRolle.h"
#include "ui/controls/editing/PasswordBox.h"
#include "ui/controls/editing/testhilfe/Pruefspeicher.h"
#include "ui/controls/editing/testhilfe/Textfenster.h"

namespace varnek::ui {
namespace {

using test::Probefeld;
using test::Textfenster;

struct Zaehler {
  int Text = 0, Auswahl = 0, Kennwort = 0, Eigenschaft = 0;
};

void Zaehle(TextBoxBase& b, Zaehler& z) {
  b.AddHandler(TextBoxBase::TextChangedEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&z](UIElement&, RoutedEventArgs&) { ++z.Text; }));
  b.AddHandler(TextBoxBase::SelectionChangedEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&z](UIElement&, RoutedEventArgs&) { ++z.Auswahl; }));
  b.AddHandler(PasswordBox::PasswordChangedEvent,
               RoutedEventHandler<RoutedEventArgs>::Neu([&z](UIElement&, RoutedEventArgs&) { ++z.Kennwort; }));
}

TEST(TextBox, TextUndPufferFolgenEinander) {
  auto b = Probefeld<TextBox>();
  Zaehler z;
  Zaehle(*b, z);
  // Null is the empty text, not null; nothing changed, nothing raised.
  b->SetText(TextBlock::Textzeiger());
  ASSERT_TRUE(b->Text());
  EXPECT_EQ(*b->Text(), u"");
  EXPECT_EQ(z.Text, 0);
  EXPECT_TRUE(b->PasstZumPuffer(nullptr));
  // From outside: buffer replaced, caret at 0, no undo history.
  b->SetText(u"Hallo");
  EXPECT_EQ(b->Puffer().Text(), u"Hallo");
  EXPECT_EQ(b->Puffer().Caret(), 0);
  EXPECT_FALSE(b->Puffer().KannRueckgaengig());
  EXPECT_EQ(z.Text, 1);
  // The same value again raises nothing.
  b->SetText(u"Hallo");
  EXPECT_EQ(z.Text, 1);
  EXPECT_FALSE(b->PasstZumPuffer(std::make_shared<const std::u16string>(u"Hallo!")));
  // Editing writes the property once per keystroke.
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  b->Waehle(5, 5);
  int geschrieben = 0;
  auto beobachter = std::make_shared<TextBlock::Textzeiger>();
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  if (b->Text() != *beobachter) ++geschrieben;
                  *beobachter = b->Text();
                }));
  *beobachter = b->Text();
  f.Tippe(u" Welt");
  EXPECT_EQ(*b->Text(), u"Hallo Welt");
  EXPECT_EQ(z.Text, 6);
  EXPECT_EQ(geschrieben, 5);
  EXPECT_EQ(b->Anzeigetext(), b->Text());
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(*b->Text(), u"Hallo");
}

TEST(TextBox, HandlerSchreibtGrossUndCaretBleibt) {
  auto b = Probefeld<TextBox>();
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  std::u16string gross(*b->Text());
                  for (auto& c : gross)
                    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
                  b->SetText(gross);
                }));
  f.Tippe(u"ab");
  b->Waehle(1, 1);
  f.Tippe(u"x");
  EXPECT_EQ(*b->Text(), u"AXB");
  EXPECT_EQ(b->Puffer().Text(), u"AXB");
  EXPECT_EQ(b->Puffer().Caret(), 2);
  EXPECT_FALSE(b->Puffer().HatAuswahl());
}

TEST(TextBox, VerschachtelungUndGekuerzterWert) {
  auto b = Probefeld<TextBox>();
  // Every write from a handler writes again: after 16 levels the buffer stops following, and
  // the outermost level writes the buffer's text back.
  int tiefe = 0;
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) {
                  if (++tiefe > 40) return;
                  b->SetText(std::u16string(*b->Text()) + u"+");
                }));
  b->SetText(u"a");
  EXPECT_EQ(b->Puffer().Text(), *b->Text());
  EXPECT_LT(b->Puffer().Laenge(), 40);
  EXPECT_GE(b->Puffer().Laenge(), 1 + TextBox::kHoechstVerschachtelt - 1);
  // An over-long text is cut at the buffer's limit and the cut value is written back.
  auto c = Probefeld<TextBox>();
  std::u16string lang(static_cast<std::size_t>(TextPuffer::kHoechstlaenge) + 3, u'x');
  c->SetText(lang);
  EXPECT_EQ(c->Puffer().Laenge(), TextPuffer::kHoechstlaenge);
  EXPECT_EQ(c->Text()->size(), static_cast<std::size_t>(TextPuffer::kHoechstlaenge));
}

TEST(PasswordBox, MaskeUndIhreGrenzen) {
  auto b = Probefeld<PasswordBox>();
  EXPECT_EQ(b->PasswordChar(), u'\u25CF');
  EXPECT_EQ(b->Automation().Rolle(), AutomationRolle::Kennwortfeld);
  for (const char16_t falsch : {u'\t', u'\0', u'\x1F', u'\x7F', u'\x9F', u'\xD800', u'\xDFFF'}) {
    EXPECT_ANY_THROW(b->SetPasswordChar(falsch)) << static_cast<int>(falsch);
    EXPECT_EQ(b->PasswordChar(), u'\u25CF');
  }
  b->SetPassword(u"ab\U0001F600");
  EXPECT_EQ(*b->AnzeigeText(), u"\u25CF\u25CF\u25CF\u25CF");
  const auto zwischen = b->AnzeigeText();
  EXPECT_EQ(b->AnzeigeText(), zwischen);  // cached
  b->SetPasswordChar(u'*');
  EXPECT_EQ(*b->AnzeigeText(), u"****");
  EXPECT_EQ(b->Anzeigetext(), b->AnzeigeText());
  // One Backspace takes the whole emoji, caret steps over it as one.
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  b->Waehle(4, 4);
  f.Taste(Key::Left);
  EXPECT_EQ(b->Puffer().Caret(), 2);
  f.Taste(Key::End);
  f.Taste(Key::Back);
  EXPECT_EQ(b->Puffer().Text(), u"ab");
  EXPECT_EQ(*b->AnzeigeText(), u"**");
}

TEST(PasswordBox, KeinProtokollKeineKopieKeineKomposition) {
  auto b = Probefeld<PasswordBox>();
  Zaehler z;
  Zaehle(*b, z);
  Textfenster f({b});
  ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
  f.Ablage->Text = u"alt";
  f.Tippe(u"geheim");
  EXPECT_EQ(z.Kennwort, 6);
  EXPECT_EQ(z.Text, 6);
  // Undo limit 0 whatever UndoLimit says.
  b->SetUndoLimit(50);
  EXPECT_EQ(b->Puffer().RueckgaengigGrenze(), 0);
  EXPECT_TRUE(f.Taste(Key::Z, ModifierKeys::Control));
  EXPECT_EQ(b->Puffer().Text(), u"geheim");
  // Copy and cut: the keys are handled, the clipboard keeps what it had.
  b->SelectAll();
  EXPECT_FALSE(b->KannKopieren());
  EXPECT_FALSE(b->KannAusschneiden());
  for (const auto& [taste, m] :
       {std::pair{Key::C, ModifierKeys::Control}, std::pair{Key::X, ModifierKeys::Control},
        std::pair{Key::Insert, ModifierKeys::Control}, std::pair{Key::Delete, ModifierKeys::Shift}})
    EXPECT_TRUE(f.Taste(taste, m)) << static_cast<int>(taste);
  EXPECT_EQ(f.Ablage->Schreibungen, 0);
  EXPECT_EQ(*f.Ablage->Text, u"alt");
  EXPECT_EQ(b->Puffer().Text(), u"geheim");
  // Paste is allowed.
  EXPECT_TRUE(f.Taste(Key::V, ModifierKeys::Control));
  EXPECT_EQ(b->Puffer().Text(), u"alt");
  // No composition: the box leaves it alone; the host is told: no input method, a password.
  f.Verwaltung->Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, std::u16string(), 0, 1));
  f.Verwaltung->Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, u"か", 1, 2));
  EXPECT_FALSE(b->Komponiert());
  EXPECT_EQ(b->Puffer().Text(), u"alt");
  EXPECT_FALSE(f.Verwaltung->Texteingabe().ImeErlaubt);
  EXPECT_TRUE(f.Verwaltung->Texteingabe().Kennwort);
  // No spelling marks even when asked for.
  b->SetIsSpellCheckEnabled(true);
  EXPECT_TRUE(b->PruefeAlles().empty());
  EXPECT_FALSE(b->FehlerAmCaret().Gefunden);
  // Password: events as the bracket decides, caret at 0.
  const int vorher = z.Kennwort;
  b->SetPassword(u"neu");
  EXPECT_EQ(z.Kennwort, vorher + 1);
  EXPECT_EQ(b->Puffer().Caret(), 0);
  b->SetPassword({});
  EXPECT_EQ(z.Kennwort, vorher + 2);
  EXPECT_EQ(b->Puffer().Laenge(), 0);
}

TEST(PasswordBox, GeheimnisBleibtNirgends) {
  test::Pruefspeicher speicher;
  int geaendert = 0;
  {
    auto b = Probefeld<PasswordBox>(speicher);
    b->AddHandler(PasswordBox::PasswordChangedEvent,
                  RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++geaendert; }));
    Textfenster f({b});
    ASSERT_TRUE(f.Verwaltung->Fokussiere(b.get()));
    f.Ablage->Text = u"EINGEFUEGT";
    // Typed past several doublings of the buffer, edited, pasted over, set twice.
    std::u16string marke;
    for (int i = 0; i < 300; ++i) marke += u"Mk\u00E4";
    f.Tippe(marke);
    EXPECT_EQ(b->Puffer().Laenge(), 900);
    f.Taste(Key::Back, ModifierKeys::Control);
    f.Tippe(u"Mk\U0001F511");
    f.Taste(Key::Home);
    f.Taste(Key::Delete);
    f.Taste(Key::A, ModifierKeys::Control);
    f.Taste(Key::C, ModifierKeys::Control);
    f.Taste(Key::V, ModifierKeys::Control);
    b->SetPassword(marke);
    b->SetPassword(u"zweites Geheimnis");
    EXPECT_EQ(f.Ablage->Schreibungen, 0);
    EXPECT_EQ(b->Puffer().Eintraege(), 0);
    EXPECT_GT(speicher.Geholt(), 3u);
  }
  EXPECT_GT(geaendert, 900);
  EXPECT_EQ(speicher.Offen(), 0u);
  EXPECT_EQ(speicher.Ungewischt(), 0u);
  EXPECT_EQ(speicher.Fremd(), 0u);
}

}  // namespace
}  // namespace varnek::ui
