// System keys from the X server: xdotool presses them, the low-level hook swallows them and
// the window gets them back as its private message, never as a plain key message.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;

struct Nachricht {
  UINT art;
  WPARAM w;
};

// What reached the window procedure, in order.
std::vector<Nachricht> nachrichten;
WNDPROC urspruenglich = nullptr;

LRESULT CALLBACK Aufzeichner(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP || m == 0x8031)
    nachrichten.push_back({m, w});
  return CallWindowProcW(urspruenglich, h, m, w, l);
}

bool Kam(UINT art, WPARAM vk) {
  return std::any_of(nachrichten.begin(), nachrichten.end(),
                     [&](const Nachricht& n) { return n.art == art && (n.w & 0xFFFF) == vk; });
}

TEST(BildschirmSystemtasten, WindowsTasteUndStrgEscKommenAlsSystemtaste) {
  auto treiber = test::Treiber::AusUmgebung();
  if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
  FensterOptionen o;
  o.Titel = u"varnek-systemtasten";
  o.Breite = 200;
  o.Hoehe = 120;
  auto f = WindowsFenster::Erzeuge(o);
  std::vector<EingabeEreignis> eingaben;
  f->Eingabe().Abonniere([&](const EingabeEreignis& e) { eingaben.push_back(e); }).Behalten();
  const HWND h = static_cast<HWND>(f->Griff());
  urspruenglich =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Aufzeichner)));
  f->Zeige();
  f->Aktiviere();
  PumpeLeer();
  treiber->Xdotool({"windowfocus", "--sync", "{fenster:varnek-systemtasten}"});
  PumpeLeer();
  f->SetzeAbfangen(true);
  ASSERT_TRUE(PumpeBis([&] { return f->Systemtasten()->HakenInstalliert(); }))
      << "Vordergrund: " << (GetForegroundWindow() == h);

  auto losgelassen = [&](Key k) {
    return std::any_of(eingaben.begin(), eingaben.end(),
                       [&](const EingabeEreignis& e) { return e.Art == EingabeArt::TasteLosgelassen && e.Key == k; });
  };
  nachrichten.clear();
  treiber->Xdotool({"key", "super"});
  ASSERT_TRUE(PumpeBis([&] { return losgelassen(Key::LWin); }));
  EXPECT_TRUE(Kam(0x8031, VK_LWIN));
  EXPECT_FALSE(Kam(WM_KEYDOWN, VK_LWIN));
  EXPECT_FALSE(Kam(WM_KEYUP, VK_LWIN));

  nachrichten.clear();
  treiber->Xdotool({"key", "ctrl+Escape"});
  ASSERT_TRUE(PumpeBis([&] { return losgelassen(Key::Escape); }));
  EXPECT_TRUE(Kam(0x8031, VK_ESCAPE));
  EXPECT_FALSE(Kam(WM_KEYDOWN, VK_ESCAPE));
  // Ctrl itself passes.
  EXPECT_TRUE(Kam(WM_KEYDOWN, VK_CONTROL));

  // Without capture the same key comes as a plain key message: the swallowing was ours.
  f->SetzeAbfangen(false);
  EXPECT_FALSE(f->Systemtasten()->HakenInstalliert());
  nachrichten.clear();
  eingaben.clear();
  treiber->Xdotool({"key", "super"});
  ASSERT_TRUE(PumpeBis([&] { return losgelassen(Key::LWin); }));
  EXPECT_TRUE(Kam(WM_KEYDOWN, VK_LWIN));
  EXPECT_FALSE(Kam(0x8031, VK_LWIN));

  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(urspruenglich));
  f->Dispose();
  PumpeLeer();
}

}  // namespace
}  // namespace varnek::ui
