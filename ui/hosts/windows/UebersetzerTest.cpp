/*
 * Checks how raw Windows message values become input records: scaling and pixel conversion, mouse,
 * wheel, pointer and key messages, UTF-16 characters and IME composition. The table tests label
 * each case with SCOPED_TRACE, so a failure names its row. The translators report success or a
 * count and fill a record the caller owns, so several tests hand in a record with old content and
 * expect it emptied when no event results. The character and composition tests also carry state
 * from one call to the next, which makes the order of their calls part of what is tested.
 */
#include "ui/hosts/windows/Uebersetzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace varnek::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Packs two coordinates the way Windows does, x in the low 16 bits and y in the next 16. The masks
// keep the two's complement bits of negative values, and the unsigned steps avoid sign extension:
// (-1, -32768) becomes 0x8000FFFF, with the upper 32 bits zero.
std::int64_t LParam(int x, int y) {
  return static_cast<std::int64_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                   static_cast<std::uint32_t>(x & 0xFFFF));
}

// The scale is dpi / 96, held between 0.25 and 16, and a dpi of 0 counts as 1. So 144 gives 1.5,
// 12 would be 0.125 and is raised to 0.25, and 3072 would be 32 and is lowered to 16.
TEST(UebersetzerEinheiten, SkalierungAusDpi) {
  struct Fall {
    std::uint32_t dpi;
    double erwartet;
  } faelle[] = {{0, 1}, {96, 1}, {144, 1.5}, {192, 2}, {12, 0.25}, {1, 0.25}, {3072, 16}, {100000, 16}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.dpi);
    EXPECT_DOUBLE_EQ(Uebersetzer::SkalierungAusDpi(f.dpi), f.erwartet);
  }
}

TEST(UebersetzerEinheiten, PixelRundetHalbeZurGeradenUndBegrenzt) {
  struct Fall {
    double wert;
    std::int32_t erwartet;
  } faelle[] = {{0.5, 1}, {2.5, 2},  {3.5, 4},    {40000, 32767},   {NaN, 1},       {Inf, 1},    {-Inf, 1},   {-5, 1},
                {0, 1},   {1.49, 1}, {99.5, 100}, {32767.4, 32767}, {1e300, 32767}, {-1e300, 1}, {150.0, 150}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    EXPECT_EQ(Uebersetzer::Pixel(f.wert), f.erwartet);
  }
}

TEST(UebersetzerEinheiten, InPixelUndZurueckBeiSkalierungEinsUndEinhalb) {
  EXPECT_EQ(Uebersetzer::InPixel({800, 600}, 1), (Pixelmass{800, 600}));
  EXPECT_EQ(Uebersetzer::InPixel({800, 600}, 1.5), (Pixelmass{1200, 900}));
  // 101 × 1.5 = 151.5 → 152 (even), 3 × 1.5 = 4.5 → 4.
  EXPECT_EQ(Uebersetzer::InPixel({101, 3}, 1.5), (Pixelmass{152, 4}));
  // Width and height are limited separately: NaN falls to 1 while 1e9 × 1.5 stops at 32767.
  EXPECT_EQ(Uebersetzer::InPixel({NaN, 1e9}, 1.5), (Pixelmass{1, 32767}));

  // A scale that is zero, negative or not finite is replaced by a divisor of 1, and both
  // conversions must use that same divisor. At 1.5, (300, -150) becomes (200, -100) and a client
  // size of 1200 by 900 becomes 800 by 600.
  struct Fall {
    double skalierung;
    double teiler;
  } faelle[] = {{1, 1}, {1.5, 1.5}, {0, 1}, {-2, 1}, {NaN, 1}, {Inf, 1}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.skalierung);
    EXPECT_EQ(Uebersetzer::Teiler(f.skalierung), f.teiler);
    EXPECT_EQ(Uebersetzer::InEinheiten({300, -150}, f.skalierung), (Point{300 / f.teiler, -150 / f.teiler}));
    EXPECT_EQ(Uebersetzer::GroesseAusWmSize(LParam(1200, 900), f.skalierung), (Size{1200 / f.teiler, 900 / f.teiler}));
  }
  // Positions beyond any message field are clamped, so units stay finite at every scale.
  EXPECT_EQ(Uebersetzer::InEinheiten({1e308, NaN}, 0.25), (Point{2147483647.0 / 0.25, 0}));
  // The tiny scale is raised to 0.25 before dividing, so 8 becomes 32. Without that lower bound
  // the clamped coordinate divided by 1e-300 would overflow to infinity.
  EXPECT_EQ(Uebersetzer::InEinheiten({-1e308, 8}, 1e-300), (Point{-2147483648.0 / 0.25, 8 / 0.25}));
}

TEST(UebersetzerEinheiten, LParamWirdVorzeichenrichtigZerlegt) {
  EXPECT_EQ(Uebersetzer::LageAusLParam(LParam(10, 20)), (Point{10, 20}));
  // Each half is read as a signed 16-bit number, because positions left of or above the origin are
  // negative. Reading them unsigned would turn -1 into 65535.
  EXPECT_EQ(Uebersetzer::LageAusLParam(LParam(-1, -32768)), (Point{-1, -32768}));
  // Bits above the low 32 are not part of the position.
  EXPECT_EQ(Uebersetzer::LageAusLParam(LParam(5, 6) | (std::int64_t{0x7FFF} << 40)), (Point{5, 6}));
  EXPECT_EQ(Uebersetzer::LageAusLParam(-1), (Point{-1, -1}));
  // WM_SIZE widths are unsigned.
  EXPECT_EQ(Uebersetzer::GroesseAusWmSize(LParam(0xFFFF, 0x8000), 1), (Size{65535, 32768}));
}

// The held buttons are renumbered on the way: the message's middle button bit 0x10 becomes 4 in
// the record, 0x20 becomes 8 and 0x40 becomes 16, so all five together make 31. For the X buttons
// the high word of wParam says which one changed. Pressure is 0.5 while some button is still down
// after the message, which is why releasing the right button with the left one held keeps 0.5.
TEST(UebersetzerMaus, Tabelle) {
  struct Fall {
    const char* name;
    std::uint32_t nachricht;
    std::uint64_t wParam;
    bool erzeugt;
    EingabeArt art;
    std::uint8_t geaendert;
    std::uint8_t gehalten;
    ModifierKeys mod;
    float druck;
  } faelle[] = {
      {"bewegt ohne Taste", 0x200, 0, true, EingabeArt::ZeigerBewegt, 0, 0, ModifierKeys::None, 0},
      {"links unten", 0x201, 0x1, true, EingabeArt::ZeigerGedrueckt, 1, 1, ModifierKeys::None, 0.5f},
      {"links oben", 0x202, 0, true, EingabeArt::ZeigerLosgelassen, 1, 0, ModifierKeys::None, 0},
      {"rechts unten", 0x204, 0x2, true, EingabeArt::ZeigerGedrueckt, 2, 2, ModifierKeys::None, 0.5f},
      {"rechts oben, links gehalten", 0x205, 0x1, true, EingabeArt::ZeigerLosgelassen, 2, 1, ModifierKeys::None, 0.5f},
      {"mitte unten", 0x207, 0x10, true, EingabeArt::ZeigerGedrueckt, 4, 4, ModifierKeys::None, 0.5f},
      {"mitte oben", 0x208, 0, true, EingabeArt::ZeigerLosgelassen, 4, 0, ModifierKeys::None, 0},
      {"X1 unten", 0x20B, (1u << 16) | 0x20, true, EingabeArt::ZeigerGedrueckt, 8, 8, ModifierKeys::None, 0.5f},
      {"X2 unten", 0x20B, (2u << 16) | 0x40, true, EingabeArt::ZeigerGedrueckt, 16, 16, ModifierKeys::None, 0.5f},
      {"X2 oben", 0x20C, 2u << 16, true, EingabeArt::ZeigerLosgelassen, 16, 0, ModifierKeys::None, 0},
      {"alle gehalten, Umschalt und Strg", 0x200, 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x40, true,
       EingabeArt::ZeigerBewegt, 0, 31, ModifierKeys::Shift | ModifierKeys::Control, 0.5f},
      {"verlassen", 0x2A3, 0, true, EingabeArt::ZeigerVerlassen, 0, 0, ModifierKeys::None, 0},
      {"Doppelklick", 0x203, 0x1, false, {}, 0, 0, {}, 0},
      {"Rad ist keine Maus", 0x20A, 0, false, {}, 0, 0, {}, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // The record starts with text content, so the rows without an event prove that a refused
    // message resets it instead of leaving old data behind.
    EingabeEreignis e = EingabeEreignis::Text('x', ModifierKeys::None, 1);
    const bool ja = Uebersetzer::Maus(f.nachricht, f.wParam, LParam(30, -6), 1.5, ModifierKeys::None, 77, e);
    ASSERT_EQ(ja, f.erzeugt);
    if (!ja) {
      EXPECT_EQ(e, EingabeEreignis{});
      continue;
    }
    EXPECT_EQ(e.Art, f.art);
    EXPECT_EQ(e.ZeigerId, 1u);
    EXPECT_EQ(e.ZeigerArt, ZeigerArt::Maus);
    // The packed position (30, -6) divided by the scale of 1.5.
    EXPECT_EQ(e.Position, (Point{20, -4}));
    EXPECT_EQ(static_cast<int>(e.GeaenderteTaste), f.geaendert);
    EXPECT_EQ(static_cast<int>(e.Tasten), f.gehalten);
    EXPECT_EQ(e.Modifikatoren, f.mod);
    EXPECT_EQ(e.Druck, f.druck);
    EXPECT_EQ(e.Zeit, 77);
  }
}

TEST(UebersetzerMaus, AltUndWindowsKommenVonAussenUmschaltUndStrgAusDemWParam) {
  EingabeEreignis e;
  // Shift and Control from outside do not count; only MK_SHIFT/MK_CONTROL do.
  ASSERT_TRUE(
      Uebersetzer::Maus(0x200, 0x4, 0, 1, ModifierKeys::Alt | ModifierKeys::Control | ModifierKeys::Windows, 0, e));
  // The wParam 0x4 is MK_SHIFT alone, so Shift is added, the Control passed in is dropped, and Alt
  // and Windows, which have no bit in wParam, are taken over.
  EXPECT_EQ(e.Modifikatoren, ModifierKeys::Alt | ModifierKeys::Shift | ModifierKeys::Windows);
}

// One notch is a delta of 120, so 60 gives half a notch and -360 gives -3. Messages 0x20A and
// 0x24E turn the vertical wheel, 0x20E and 0x24F the horizontal one; the other axis stays 0.
TEST(UebersetzerRad, Kerben) {
  struct Fall {
    std::uint32_t nachricht;
    std::int16_t delta;
    bool erzeugt;
    double x, y;
  } faelle[] = {{0x20A, -120, true, 0, -1}, {0x20A, 60, true, 0, 0.5},  {0x24E, 240, true, 0, 2},
                {0x20E, 120, true, 1, 0},   {0x24F, -360, true, -3, 0}, {0x20A, 32767, true, 0, 32767 / 120.0},
                {0x200, 120, false, 0, 0}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.nachricht << " " << f.delta);
    // The delta sits in the high word. Going through uint16_t first keeps a negative delta from
    // filling the upper bits: -120 becomes 0xFF88 and then 0xFF880000.
    const std::uint64_t wParam = static_cast<std::uint64_t>(static_cast<std::uint16_t>(f.delta)) << 16;
    EingabeEreignis e;
    // The added 0x8 would be MK_CONTROL in a mouse message. The expected modifiers are Shift
    // alone, so the wheel takes them from the argument and not from the low word.
    ASSERT_EQ(Uebersetzer::Rad(f.nachricht, wParam | 0x8, {15, 30}, 1.5, ModifierKeys::Shift, 9, e), f.erzeugt);
    if (!f.erzeugt) continue;
    EXPECT_EQ(e.Art, EingabeArt::ZeigerRad);
    EXPECT_EQ(e.ZeigerId, 1u);
    EXPECT_EQ(e.Position, (Point{10, 20}));
    // The record's own limit: 32767 / 120 is above 100.
    EXPECT_DOUBLE_EQ(e.RadX, EingabeEreignis::Begrenze(f.x));
    EXPECT_DOUBLE_EQ(e.RadY, EingabeEreignis::Begrenze(f.y));
    EXPECT_EQ(e.Modifikatoren, ModifierKeys::Shift);
  }
}

// Change values 1 to 10 are pairs of down and up for five buttons: odd is down, even is up, and
// (value - 1) / 2 is the button's index. So 3 presses index 1, mask 2, and 8 releases index 3,
// mask 8. A valid change overrides a plain move, since a second mouse button arrives as a move
// message. Cancelling and leaving take precedence over the change, yet still report the changed
// button. With 11 the message decides the kind and no button is named.
TEST(UebersetzerZeiger, Tabelle) {
  struct Fall {
    const char* name;
    std::uint32_t nachricht, typ, flaggen, wechsel;
    bool erzeugt;
    EingabeArt art;
    ZeigerArt sorte;
    std::uint8_t geaendert, gehalten;
  } faelle[] = {
      {"Maus bewegt", 0x245, 4, 0, 0, true, EingabeArt::ZeigerBewegt, ZeigerArt::Maus, 0, 0},
      {"Maus: zweite Taste im Bewegen ist ein Druck", 0x245, 4, 0x10 | 0x20, 3, true, EingabeArt::ZeigerGedrueckt,
       ZeigerArt::Maus, 2, 3},
      {"Maus: Taste los im Bewegen", 0x245, 4, 0x10, 4, true, EingabeArt::ZeigerLosgelassen, ZeigerArt::Maus, 2, 1},
      {"fünfte Taste", 0x246, 4, 0x100, 9, true, EingabeArt::ZeigerGedrueckt, ZeigerArt::Maus, 16, 16},
      {"vierte Taste los", 0x247, 4, 0, 8, true, EingabeArt::ZeigerLosgelassen, ZeigerArt::Maus, 8, 0},
      {"Wechsel außerhalb 1 bis 10", 0x246, 4, 0x10, 11, true, EingabeArt::ZeigerGedrueckt, ZeigerArt::Maus, 0, 1},
      {"Touch berührt", 0x246, 2, 0x4 | 0x10, 0, true, EingabeArt::ZeigerGedrueckt, ZeigerArt::Touch, 1, 1},
      {"Touch hebt ab", 0x247, 2, 0, 0, true, EingabeArt::ZeigerLosgelassen, ZeigerArt::Touch, 1, 0},
      {"Touch bewegt", 0x245, 2, 0x4 | 0x10, 0, true, EingabeArt::ZeigerBewegt, ZeigerArt::Touch, 0, 1},
      {"Stift mit Seitentaste", 0x246, 3, 0x20, 3, true, EingabeArt::ZeigerGedrueckt, ZeigerArt::Stift, 2, 2},
      {"abgebrochen", 0x245, 2, 0x8000, 0, true, EingabeArt::ZeigerAbgebrochen, ZeigerArt::Touch, 0, 0},
      {"abgebrochen schlägt den Wechsel", 0x246, 4, 0x8000, 1, true, EingabeArt::ZeigerAbgebrochen, ZeigerArt::Maus, 1,
       0},
      {"verlassen", 0x24A, 3, 0, 0, true, EingabeArt::ZeigerVerlassen, ZeigerArt::Stift, 0, 0},
      {"verlassen bleibt trotz Wechsel", 0x24A, 4, 0, 1, true, EingabeArt::ZeigerVerlassen, ZeigerArt::Maus, 1, 0},
      {"Fang verloren", 0x24C, 7, 0, 0, true, EingabeArt::ZeigerAbgebrochen, ZeigerArt::Maus, 0, 0},
      {"Rad ist kein Zeiger", 0x24E, 4, 0, 0, false, {}, {}, 0, 0},
      {"Betreten", 0x249, 4, 0, 0, false, {}, {}, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EingabeEreignis e = EingabeEreignis::Text('x', ModifierKeys::None, 1);
    // Identifier, modifiers and pressure must come through unchanged, while the position (3, 6) is
    // divided by 1.5 to give (2, 4).
    ASSERT_EQ(
        Uebersetzer::Zeiger(f.nachricht, 7, f.typ, f.flaggen, f.wechsel, {3, 6}, 1.5, ModifierKeys::Alt, 5, 0.25f, e),
        f.erzeugt);
    if (!f.erzeugt) {
      EXPECT_EQ(e, EingabeEreignis{});
      continue;
    }
    EXPECT_EQ(e.Art, f.art);
    EXPECT_EQ(e.ZeigerArt, f.sorte);
    EXPECT_EQ(e.ZeigerId, 7u);
    EXPECT_EQ(static_cast<int>(e.GeaenderteTaste), f.geaendert);
    EXPECT_EQ(static_cast<int>(e.Tasten), f.gehalten);
    EXPECT_EQ(e.Position, (Point{2, 4}));
    EXPECT_EQ(e.Modifikatoren, ModifierKeys::Alt);
    EXPECT_EQ(e.Druck, 0.25f);
  }
}

// Bit 1 of the first argument marks the raw pressure as valid. It is then divided by 1024 and
// capped at 1, so 512 gives 0.5 and 5000 gives 1, even without contact as the second case shows.
// With a mask of 0 and no contact, the 512 is ignored and the result is 0.
TEST(UebersetzerZeiger, StiftdruckUndUngueltigerDruck) {
  EXPECT_EQ(Uebersetzer::Stiftdruck(1, 512, true), 0.5f);
  EXPECT_EQ(Uebersetzer::Stiftdruck(1, 1024, false), 1.0f);
  EXPECT_EQ(Uebersetzer::Stiftdruck(1, 5000, true), 1.0f);
  EXPECT_EQ(Uebersetzer::Stiftdruck(1, 0, true), 0.0f);
  EXPECT_EQ(Uebersetzer::Stiftdruck(2, 512, true), 0.5f);
  EXPECT_EQ(Uebersetzer::Stiftdruck(0, 512, false), 0.0f);
  EingabeEreignis e;
  // The translator limits the pressure itself and does not rely on the caller: NaN becomes 0 and 7
  // becomes 1.
  ASSERT_TRUE(Uebersetzer::Zeiger(0x245, 1, 3, 0, 0, {}, 1, {}, 0, std::numeric_limits<float>::quiet_NaN(), e));
  EXPECT_EQ(e.Druck, 0.0f);
  ASSERT_TRUE(Uebersetzer::Zeiger(0x245, 1, 3, 0, 0, {}, 1, {}, 0, 7.0f, e));
  EXPECT_EQ(e.Druck, 1.0f);
}

// The whole virtual-key table, written out by name.
std::map<std::uint32_t, Key> Tastentabelle() {
  // The side-neutral codes 16, 17 and 18 stand for the left keys here, because this table is
  // compared with a message value of 0, which carries no side. Codes 3 and 19 both mean Pause.
  std::map<std::uint32_t, Key> t = {{8, Key::Back},
                                    {9, Key::Tab},
                                    {13, Key::Enter},
                                    {27, Key::Escape},
                                    {32, Key::Space},
                                    {33, Key::PageUp},
                                    {34, Key::PageDown},
                                    {35, Key::End},
                                    {36, Key::Home},
                                    {37, Key::Left},
                                    {38, Key::Up},
                                    {39, Key::Right},
                                    {40, Key::Down},
                                    {45, Key::Insert},
                                    {46, Key::Delete},
                                    {44, Key::PrintScreen},
                                    {3, Key::Pause},
                                    {19, Key::Pause},
                                    {20, Key::CapsLock},
                                    {144, Key::NumLock},
                                    {145, Key::Scroll},
                                    {93, Key::Apps},
                                    {106, Key::Multiply},
                                    {107, Key::Add},
                                    {108, Key::Separator},
                                    {109, Key::Subtract},
                                    {110, Key::Decimal},
                                    {111, Key::Divide},
                                    {16, Key::LeftShift},
                                    {17, Key::LeftCtrl},
                                    {18, Key::LeftAlt},
                                    {160, Key::LeftShift},
                                    {161, Key::RightShift},
                                    {162, Key::LeftCtrl},
                                    {163, Key::RightCtrl},
                                    {164, Key::LeftAlt},
                                    {165, Key::RightAlt},
                                    {91, Key::LWin},
                                    {92, Key::RWin},
                                    {186, Key::OemSemicolon},
                                    {187, Key::OemPlus},
                                    {188, Key::OemComma},
                                    {189, Key::OemMinus},
                                    {190, Key::OemPeriod},
                                    {191, Key::OemQuestion},
                                    {192, Key::OemTilde},
                                    {219, Key::OemOpenBrackets},
                                    {220, Key::OemPipe},
                                    {221, Key::OemCloseBrackets},
                                    {222, Key::OemQuotes},
                                    {223, Key::Oem8},
                                    {226, Key::OemBackslash}};
  // The keys are listed by name and not computed from the first one, so the expected table does
  // not depend on the numeric order of Key.
  const Key ziffern[] = {Key::D0, Key::D1, Key::D2, Key::D3, Key::D4, Key::D5, Key::D6, Key::D7, Key::D8, Key::D9};
  const Key block[] = {Key::NumPad0, Key::NumPad1, Key::NumPad2, Key::NumPad3, Key::NumPad4,
                       Key::NumPad5, Key::NumPad6, Key::NumPad7, Key::NumPad8, Key::NumPad9};
  // Digits start at 48 and the number pad at 96, so i = 7 fills 55 with D7 and 103 with NumPad7.
  for (int i = 0; i < 10; ++i) {
    t[48 + i] = ziffern[i];
    t[96 + i] = block[i];
  }
  const Key buchstaben[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                            Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                            Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
  // Letters use their upper-case ASCII codes, 65 for A up to 90 for Z.
  for (int i = 0; i < 26; ++i) t[65 + i] = buchstaben[i];
  const Key f[] = {Key::F1,  Key::F2,  Key::F3,  Key::F4,  Key::F5,  Key::F6,  Key::F7,  Key::F8,
                   Key::F9,  Key::F10, Key::F11, Key::F12, Key::F13, Key::F14, Key::F15, Key::F16,
                   Key::F17, Key::F18, Key::F19, Key::F20, Key::F21, Key::F22, Key::F23, Key::F24};
  // Function keys run without a gap from 112 for F1 to 135 for F24.
  for (int i = 0; i < 24; ++i) t[112 + i] = f[i];
  return t;
}

TEST(UebersetzerTasten, GanzeTabelle) {
  const auto tabelle = Tastentabelle();
  // The range goes past 255 on purpose: Taste must not wrap a larger code to its low byte, so
  // 0x141 gives None and not A. Codes missing from the table must give None as well.
  for (std::uint32_t vk = 0; vk < 0x200; ++vk) {
    SCOPED_TRACE(vk);
    const auto it = tabelle.find(vk);
    EXPECT_EQ(Uebersetzer::Taste(vk, 0), it == tabelle.end() ? Key::None : it->second);
  }
  // Every key name but None is reachable.
  std::vector<bool> gesehen(119);
  // The index is unchecked, so the vector's size must stay above the largest Key value in the
  // table.
  for (const auto& [vk, key] : tabelle) gesehen[static_cast<std::size_t>(key)] = true;
  for (std::size_t k = 1; k < gesehen.size(); ++k) EXPECT_TRUE(gesehen[k]) << k;
}

// In lParam, bits 16 to 23 hold the scan code, bit 24 marks an extended key and bit 30 says the
// key was already down. An extended key gets the prefix 0xE000, so right Alt reports 0xE038, and
// that bit also tells right Alt and Ctrl from left. The Shift keys differ by scan code instead,
// 0x36 against 0x2A. Bit 30 counts as a repeat on key down only; the left Alt release has it set
// and still reports none.
TEST(UebersetzerTasten, SeitenUndScancodes) {
  struct Fall {
    const char* name;
    std::uint32_t nachricht;
    std::uint64_t vk;
    std::int64_t lParam;
    EingabeArt art;
    Key key;
    std::uint16_t scancode;
    bool wiederholung;
  } faelle[] = {
      {"rechte Umschalt", 0x100, 16, 0x36 << 16, EingabeArt::TasteGedrueckt, Key::RightShift, 0x36, false},
      {"linke Umschalt", 0x100, 16, 0x2A << 16, EingabeArt::TasteGedrueckt, Key::LeftShift, 0x2A, false},
      {"rechte Alt", 0x104, 18, (0x38 << 16) | (1 << 24), EingabeArt::TasteGedrueckt, Key::RightAlt, 0xE038, false},
      {"linke Alt los", 0x105, 18, (0x38 << 16) | (3u << 30), EingabeArt::TasteLosgelassen, Key::LeftAlt, 0x38, false},
      {"rechte Strg", 0x101, 17, (0x1D << 16) | (1 << 24), EingabeArt::TasteLosgelassen, Key::RightCtrl, 0xE01D, false},
      {"A wiederholt", 0x100, 65, (0x1E << 16) | (1 << 30) | 5, EingabeArt::TasteGedrueckt, Key::A, 0x1E, true},
      {"hohe Bits der Taste zählen nicht", 0x100, 0x10041, 0x1E << 16, EingabeArt::TasteGedrueckt, Key::A, 0x1E, false},
      {"unbekannte Taste gibt trotzdem einen Satz", 0x100, 0xFF, 0x59 << 16, EingabeArt::TasteGedrueckt, Key::None,
       0x59, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EingabeEreignis e;
    ASSERT_TRUE(Uebersetzer::Tastatur(f.nachricht, f.vk, f.lParam, ModifierKeys::Control, 3, e));
    EXPECT_EQ(e.Art, f.art);
    EXPECT_EQ(e.Key, f.key);
    EXPECT_EQ(e.Scancode, f.scancode);
    EXPECT_EQ(e.Wiederholung, f.wiederholung);
    EXPECT_EQ(e.Modifikatoren, ModifierKeys::Control);
  }
  EingabeEreignis e = EingabeEreignis::Text('x', ModifierKeys::None, 1);
  // 0x102 is WM_CHAR, which carries a character and not a key, so it is refused even though 65
  // would be a valid key code.
  EXPECT_FALSE(Uebersetzer::Tastatur(0x102, 65, 0, {}, 0, e));
  EXPECT_EQ(e, EingabeEreignis{});
}

// A high surrogate yields nothing until the next unit shows whether it is half of a pair: 0xD83D
// and 0xDE00 give 0x10000 + 0x3D × 0x400 + 0x200 = 0x1F600. A half without its partner becomes
// 0xFFFD. Tab and 127 are dropped, but they still end a waiting half, while 0x85 passes.
TEST(ZeichenpufferTest, Folgen) {
  struct Fall {
    const char* name;
    std::vector<std::uint16_t> einheiten;
    std::vector<std::int32_t> erwartet;
    std::uint16_t ausstehend;
  } faelle[] = {
      {"a", {'a'}, {'a'}, 0},
      {"Paar", {0xD83D, 0xDE00}, {0x1F600}, 0},
      {"hoch allein", {0xD83D}, {}, 0xD83D},
      {"hoch, dann a", {0xD83D, 'a'}, {0xFFFD, 'a'}, 0},
      {"tief allein", {0xDE00}, {0xFFFD}, 0},
      {"hoch, hoch, tief", {0xD800, 0xDBFF, 0xDFFF}, {0xFFFD, 0x10FFFF}, 0},
      {"hoch, Tab", {0xD800, 9}, {0xFFFD}, 0},
      {"Tab", {9}, {}, 0},
      {"Entf 127", {127}, {}, 0},
      {"Leerzeichen und ä €", {' ', 0xE4, 0x20AC}, {' ', 0xE4, 0x20AC}, 0},
      {"C1 bleibt", {0x85}, {0x85}, 0},
      {"hoch, tief allein danach", {0xD800, 0xDC00, 0xDC00}, {0x10000, 0xFFFD}, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Zeichenpuffer p;
    std::vector<std::int32_t> aus;
    for (const std::uint16_t u : f.einheiten) {
      // Starting at -1 shows that unused outputs are really written as 0.
      std::int32_t a = -1, b = -1;
      // One unit can give two characters: in the case of a high half followed by 'a', the second
      // call returns 0xFFFD for the broken half and then the 'a'.
      const std::int32_t n = p.Nimm(u, a, b);
      ASSERT_GE(n, 0);
      ASSERT_LE(n, 2);
      if (n >= 1) aus.push_back(a);
      if (n == 2) aus.push_back(b);
      if (n < 2) {
        EXPECT_EQ(b, 0);
      }
      if (n < 1) {
        EXPECT_EQ(a, 0);
      }
    }
    EXPECT_EQ(aus, f.erwartet);
    EXPECT_EQ(p.Ausstehend(), f.ausstehend);
  }
}

// Stands in for the input method, with fixed strings and a cursor the tests can change.
class Quelle : public IKompositionsquelle {
public:
  std::u16string ergebnis = u"結果";
  std::u16string komposition = u"かな";
  std::int32_t cursor = 1;
  // The kinds requested, in order, so a test can check which strings were read and when.
  std::vector<std::uint32_t> gelesen;
  std::u16string Lese(std::uint32_t art) override {
    gelesen.push_back(art);
    // 0x800 asks for the finished result; other kinds get the text still being composed.
    return art == 0x800 ? ergebnis : komposition;
  }
  std::int32_t Cursor() override { return cursor; }
};

// The caller keeps the komponiert flag between messages, and start and end act only when they
// change it. A second start or end therefore gives 0 records.
TEST(UebersetzerIme, BeginnAenderungEnde) {
  Quelle q;
  bool komponiert = false;
  EingabeEreignis r[3];
  ASSERT_EQ(Uebersetzer::Ime(0x10D, 0, q, komponiert, 4, r), 1);
  EXPECT_EQ(r[0], EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, u"", -1, 4));
  EXPECT_TRUE(komponiert);
  EXPECT_EQ(Uebersetzer::Ime(0x10D, 0, q, komponiert, 4, r), 0);

  // 0x8 announces composition text and 0x80 a cursor position. Only with 0x80 is the source's
  // cursor of 1 used.
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x8 | 0x80, q, komponiert, 5, r), 1);
  EXPECT_EQ(r[0], EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, u"かな", 1, 5));
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x8, q, komponiert, 5, r), 1);
  EXPECT_EQ(r[0].KompositionsCursor, 2);  // without GCS_CURSORPOS: the end

  ASSERT_EQ(Uebersetzer::Ime(0x10E, 0, q, komponiert, 6, r), 1);
  EXPECT_EQ(r[0], EingabeEreignis::Komposition(EingabeArt::KompositionEnde, u"", -1, 6));
  EXPECT_FALSE(komponiert);
  EXPECT_EQ(Uebersetzer::Ime(0x10E, 0, q, komponiert, 6, r), 0);
  EXPECT_EQ(Uebersetzer::Ime(0x102, 0x8, q, komponiert, 6, r), 0);
}

// A single message can finish one composition and open the next. The three records must come in
// the order end, beginning, change, so that a receiver commits the old text before it shows the
// new one. The flag is true again afterwards.
TEST(UebersetzerIme, ErgebnisUndNeueKompositionInEinerNachricht) {
  Quelle q;
  bool komponiert = true;
  EingabeEreignis r[3];
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x800 | 0x8 | 0x80, q, komponiert, 8, r), 3);
  EXPECT_EQ(r[0], EingabeEreignis::Komposition(EingabeArt::KompositionEnde, u"結果", -1, 8));
  EXPECT_EQ(r[1], EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, u"", -1, 8));
  EXPECT_EQ(r[2], EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, u"かな", 1, 8));
  EXPECT_TRUE(komponiert);
  // The result is read before the new composition text, and each just once.
  EXPECT_EQ(q.gelesen, (std::vector<std::uint32_t>{0x800, 0x8}));

  // Only the result: the composition is over.
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x800, q, komponiert, 9, r), 1);
  EXPECT_EQ(r[0].Art, EingabeArt::KompositionEnde);
  EXPECT_FALSE(komponiert);
  // Neither flag: nothing, the state stays.
  EXPECT_EQ(Uebersetzer::Ime(0x10F, 0, q, komponiert, 9, r), 0);
  EXPECT_FALSE(komponiert);
}

TEST(UebersetzerIme, ZuKurzeAusgabeUndUebergrosserCursor) {
  Quelle q;
  q.cursor = 99;
  bool komponiert = false;
  // Room for one record only. The same flags gave three records in the test above, so the return
  // value here shows that the output's length limits the count.
  EingabeEreignis r[1];
  EXPECT_EQ(Uebersetzer::Ime(0x10F, 0x800 | 0x8 | 0x80, q, komponiert, 1, r), 1);
  q.cursor = -5;
  EingabeEreignis s[3];
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x8 | 0x80, q, komponiert, 1, s), 1);
  // A negative cursor falls back to the end of the text, 2 for the two characters, just as a
  // missing cursor does.
  EXPECT_EQ(s[0].KompositionsCursor, 2);
}

TEST(UebersetzerIme, LangeKompositionWirdGekappt) {
  Quelle q;
  // The emoji's high half is unit number 4096 and its low half number 4097. The text must stop at
  // 4095 so that the pair is not split.
  q.komposition = std::u16string(4095, u'x') + u"\xD83D\xDE00" + u"yy";
  bool komponiert = true;
  EingabeEreignis r[3];
  ASSERT_EQ(Uebersetzer::Ime(0x10F, 0x8, q, komponiert, 1, r), 1);
  EXPECT_EQ(r[0].KompositionsText.size(), 4095u);
}

// The length is limited by the capacity and by the buffer's real size, and a negative length
// counts as 0. A high half at the end is dropped only if the text fills the capacity, since its
// partner may then have been cut off. The same three units therefore give 2 at capacity 3 but keep
// all 3 at capacity 4096.
TEST(UebersetzerKompositionsText, Tabelle) {
  std::vector<char16_t> voll(4096, u'a');
  voll.back() = 0xD83D;
  std::vector<char16_t> kurz = {u'a', u'b', 0xD83D, u'c'};
  struct Fall {
    const char* name;
    const std::vector<char16_t>* puffer;
    std::int64_t laenge, kapazitaet;
    std::size_t erwartet;
  } faelle[] = {
      {"voll mit hoher Hälfte am Ende", &voll, 4096, 4096, 4095},
      {"Länge über der Kapazität", &voll, 9000, 4096, 4095},
      {"nicht voll: die Hälfte bleibt", &kurz, 3, 4096, 3},
      {"voll in kleiner Kapazität", &kurz, 3, 3, 2},
      {"negativ", &kurz, -4, 4096, 0},
      {"Kapazität über dem Puffer", &kurz, 100, 100, 4},
      {"null", &kurz, 0, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::u16string t = Uebersetzer::KompositionsText(*f.puffer, f.laenge, f.kapazitaet);
    ASSERT_EQ(t.size(), f.erwartet);
    // The result must be an unchanged prefix of the buffer, not merely have the right length.
    EXPECT_EQ(t, std::u16string(f.puffer->data(), f.erwartet));
  }
}

}  // namespace
}  // namespace varnek::ui
