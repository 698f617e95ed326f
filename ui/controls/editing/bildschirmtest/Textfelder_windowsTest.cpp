// The Fluent text box, password box and number field in a real window on the X server under
// Wine: the screenshots at rest, under the pointer, while typing and in the dark theme (disabled,
// mask *, a validation error) equal the headless page given the same input. The password box
// shows only its mask, leaves the X clipboard as xclip set it, keeps the input context away and
// takes double clicks and word deletes to the whole text.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ui/controls/editing/bildschirmtest/testhilfe/Textfelder.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::DunkleTextfelderFenster;
using test::DunkleTextfeldseite;
using test::Inhalt;
using test::TextfelderFenster;

TEST_F(TextfelderFenster, BildschirmGleichtDerHeadlessSeite) {
  ASSERT_TRUE(seite->Zahl->Text());
  EXPECT_EQ(Inhalt(*seite->Zahl->Text()), u"42");
  const POINT weg = Weg();
  Zeiger(weg);
  Vergleiche("textfelder-ruhe", {});
  EXPECT_TRUE(seite->Kennwort->PlatzhalterSichtbar());

  // Under the pointer: the hover surface.
  const POINT ueber = Mitte(*seite->Notiz);
  Zeiger(ueber);
  {
    const Point p =
        seite->Notiz->LokalZuWurzel().Transform({seite->Notiz->Lage().Width / 2, seite->Notiz->Lage().Height / 2});
    Vergleiche("textfelder-zeiger",
               {EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, p, ZeigerTasten::None,
                                        ZeigerTasten::None, ModifierKeys::None, 0, 0.5f)});
  }
  Zeiger(weg);

  // Clicked after "Fristen", typed into: focus surface, focus line, caret after the new text.
  std::vector<EingabeEreignis> kopflos;
  const Point stelle = ImFenster(*seite->Feld, 7);
  KlickKopflos(kopflos, stelle, kWeg);
  Klick(Bei(*seite->Feld, 7));
  Zeiger(weg);
  ASSERT_TRUE(seite->Feld->IsFocused());
  Tippe(*seite->Feld, " \xC3\xA4");
  TippeKopflos(kopflos, u" \u00E4");
  EXPECT_EQ(Inhalt(*seite->Feld), u"Fristen \u00E4 im Blick");
  Vergleiche("textfelder-getippt", kopflos);

  // The password box: a mask character per typed one, caret after them; the text box's input
  // stays in the headless page's list, so that both pages show it.
  const Point kennwort = ImFenster(*seite->Kennwort, 0);
  KlickKopflos(kopflos, kennwort, kWeg);
  Klick(Bei(*seite->Kennwort, 0));
  Zeiger(weg);
  ASSERT_TRUE(seite->Kennwort->IsFocused());
  Tippe(*seite->Kennwort, "geheim");
  TippeKopflos(kopflos, u"geheim");
  EXPECT_EQ(*seite->Kennwort->AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));
  EXPECT_FALSE(seite->Kennwort->PlatzhalterSichtbar());
  Vergleiche("textfelder-kennwort", kopflos);
}

TEST_F(TextfelderFenster, KennwortZeigtNurDieMaskeUndKopiertNichts) {
  PasswordBox& k = *seite->Kennwort;
  // While the text box has the focus the window has its input context: the password box's
  // null below is the box's doing, not Wine's.
  Klick(Mitte(*seite->Feld));
  ASSERT_TRUE(seite->Feld->IsFocused());
  HIMC imText = Win32::ImmGetContext(fenster->Griff());
  EXPECT_NE(imText, nullptr);
  if (imText) Win32::ImmReleaseContext(fenster->Griff(), imText);

  Klick(Mitte(k));
  ASSERT_TRUE(k.IsFocused());
  HIMC imKennwort = Win32::ImmGetContext(fenster->Griff());
  EXPECT_EQ(imKennwort, nullptr) << "kein Eingabekontext, solange das Kennwortfeld den Fokus hat";
  if (imKennwort) Win32::ImmReleaseContext(fenster->Griff(), imKennwort);

  Tippe(k, "geh\xC3\xA4im");
  EXPECT_EQ(Inhalt(k), u"geh\u00E4im");
  EXPECT_EQ(*k.AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));

  // Copy and cut are taken but do nothing: the clipboard keeps what xclip put there.
  SetzeAblage("vorher");
  Xdo({"key", "ctrl+a"});
  EXPECT_EQ(k.SelectionLength(), 6);
  Xdo({"key", "ctrl+c"});
  Xdo({"key", "ctrl+x"});
  EXPECT_EQ(Inhalt(k), u"geh\u00E4im");
  treiber->Warte(0.3);
  EXPECT_EQ(LiesAblage("vorher"), "vorher");

  // A double click takes the whole text, not a word; Ctrl+Backspace deletes to the start.
  Xdo({"key", "End"});
  Zeiger(Bei(k, 2));
  Xdo({"click", "--repeat", "2", "--delay", "80", "1"});
  treiber->Warte(0.6);
  EXPECT_EQ(Auswahl(k), std::make_pair(0, 6));
  Klick(Bei(k, 4));
  Xdo({"key", "ctrl+BackSpace"});
  EXPECT_EQ(Inhalt(k), u"im");
  // No undo log: Ctrl+Z brings nothing back.
  Xdo({"key", "ctrl+z"});
  EXPECT_EQ(Inhalt(k), u"im");

  // Pasting into it works, over the selection; the mask follows.
  Xdo({"key", "ctrl+a"});
  Xdo({"key", "ctrl+v"});
  for (int versuch = 0; versuch < 10 && Inhalt(k) == u"im"; ++versuch) test::PumpeBis([] { return false; }, 200ms);
  EXPECT_EQ(Inhalt(k), u"vorher");
  EXPECT_EQ(*k.AnzeigeText(), std::u16string(6, PasswordBox::kStandardMaske));

  // Back in the text box, the input context returns.
  Klick(Mitte(*seite->Feld));
  HIMC wieder = Win32::ImmGetContext(fenster->Griff());
  EXPECT_NE(wieder, nullptr);
  if (wieder) Win32::ImmReleaseContext(fenster->Griff(), wieder);
  // The text box copies, so that no xclip is left serving the clipboard.
  Xdo({"key", "ctrl+a"});
  Xdo({"key", "ctrl+c"});
  EXPECT_EQ(LiesAblage("Fristen im Blick"), "Fristen im Blick");
}

TEST_F(DunkleTextfelderFenster, BildschirmGleichtDerHeadlessSeite) {
  ASSERT_TRUE(seite->Zahl->Text());
  EXPECT_FALSE(seite->Feld->IsEnabled());
  EXPECT_EQ(*seite->Kennwort->AnzeigeText(), u"******");
  Xdo({"mousemove", Bildschirm(*seite->Wurzel, 350, 290).x, Bildschirm(*seite->Wurzel, 350, 290).y});
  DunkleTextfeldseite kopie(schriften);
  auto a = fenster->Vergleiche("textfelder-dunkel", kopie.Wurzel);
  EXPECT_TRUE(a.value("gleich", false)) << a.dump();
  // A click into the disabled box gives it no focus.
  Xdo({"mousemove", Mitte(*seite->Feld).x, Mitte(*seite->Feld).y});
  Xdo({"click", "1"});
  EXPECT_FALSE(seite->Feld->IsFocused());
}

}  // namespace
}  // namespace varnek::ui
