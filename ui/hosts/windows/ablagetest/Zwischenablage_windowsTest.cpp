// The clipboard text of a window against the X clipboard, which Wine bridges: xclip sets and
// reads it on the Linux side (ablagetreiber.py).
#include <windows.h>

#include <gtest/gtest.h>

#include "basis/Utf.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;

std::string U8(std::u16string_view t) { return basis::Utf8(t, basis::Schlecht::Ersetzen); }
std::u16string U16(std::string_view t) { return basis::Utf16(t, basis::Schlecht::Ersetzen); }

class ZwischenablageTest : public testing::Test {
protected:
  void SetUp() override {
    treiber = test::Treiber::AusUmgebung();
    // The skip leaves SetUp before a window exists, but TearDown still runs and therefore checks
    // for null.
    if (!treiber) GTEST_SKIP() << "ohne den Treiber (ablagetreiber.py) gibt es kein xclip";
    FensterOptionen o;
    o.Titel = u"Ablage";
    fenster = WindowsFenster::Erzeuge(o);
  }
  void TearDown() override {
    if (fenster && fenster->Griff()) fenster->Dispose();
    WindowsFenster::WirfAusstehende();
  }
  // A failed assertion leaves only this helper; the test itself goes on.
  void SetzeX(const std::u16string& text) {
    const auto a = treiber->Frage({{"aktion", "xclip-setze"}, {"text", U8(text)}});
    ASSERT_FALSE(a.contains("fehler")) << a.dump();
  }
  std::u16string LiesX() {
    const auto a = treiber->Frage({{"aktion", "xclip-lies"}});
    // An answer without text comes back as its dump in angle brackets, so the comparison fails and
    // shows what the driver said.
    if (!a.contains("text")) return u"<" + U16(a.dump()) + u">";
    return U16(a["text"].get<std::string>());
  }
  // Wine takes X's clipboard over on its own time.
  bool WindowsSieht(const std::u16string& text) {
    return PumpeBis([&] { return fenster->LeseText() == text; }, std::chrono::seconds(10));
  }

  std::optional<test::Treiber> treiber;
  std::shared_ptr<WindowsFenster> fenster;
};

TEST_F(ZwischenablageTest, XUndWindowsTauschenTextInBeideRichtungen) {
  // Both symbols lie outside the basic plane: U+1D11E is the pair D834 DD1E in UTF-16 and four
  // bytes in UTF-8, so a conversion that splits pairs shows up.
  const std::u16string vonX = u"Von X: Grüße \U0001D11E und \U0001F600";
  SetzeX(vonX);
  EXPECT_TRUE(WindowsSieht(vonX)) << U8(fenster->LeseText().value_or(u"<keiner>"));

  const std::u16string nachX = u"Nach X: Maß \U00020000 Ende";
  ASSERT_TRUE(fenster->SchreibeText(nachX));
  std::u16string gelesen;
  // Up to 50 reads with 0.2 s between them, about 10 s plus the driver's own time.
  for (int i = 0; i < 50 && gelesen != nachX; ++i) {
    gelesen = LiesX();
    if (gelesen != nachX) treiber->Warte(0.2);
  }
  EXPECT_EQ(U8(gelesen), U8(nachX));
}

TEST_F(ZwischenablageTest, OhneSpeicherUeberlebtDerTextVonX) {
  const std::u16string vonX = u"gesetzt mit xclip \U0001D11E";
  SetzeX(vonX);
  // The window must see the text from X first, or the comparison after the failed write would
  // prove nothing.
  ASSERT_TRUE(WindowsSieht(vonX));
  // With an allocator that yields null the write must report failure and leave the old text in
  // place, checked from the window and from X.
  fenster->SetzeAblagespeicher([](std::size_t) -> void* { return nullptr; });
  EXPECT_FALSE(fenster->SchreibeText(u"dieser Text hat keinen Speicher"));
  EXPECT_EQ(fenster->LeseText(), vonX);
  EXPECT_EQ(U8(LiesX()), U8(vonX));
}

}  // namespace
}  // namespace varnek::ui
