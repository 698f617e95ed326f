// The window on the Windows host under Wine, driven from the X server: xdotool finds it by its
// title, its keys (Return, Escape, access keys, Alt+F4) reach the default and cancel buttons as on
// the headless host, moves and sizes come back as its properties, the system menu carries its own
// entries, and the screen shows what the headless host draws, also maximised.
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/base/Button.h"
#include "ui/controls/base/CheckBox.h"
#include "ui/controls/base/StackPanel.h"
#include "ui/controls/base/TextBlock.h"
#include "ui/controls/base/TextElement.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/controls/fenster/TrayIcon.h"
#include "ui/controls/fenster/Window.h"
#include "ui/controls/fenster/Zugriffstaste.h"
#include "ui/controls/more/ContextMenu.h"
#include "ui/controls/more/MenuItem.h"
#include "ui/core/Ausstehend.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/headless/HeadlessFenster.h"
#include "ui/hosts/headless/HeadlessHost.h"
#include "ui/hosts/windows/Win32.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"
#include "ui/hosts/windows/bildschirmtest/Treiber.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/fluent/FluentStile.h"

namespace varnek::ui {
namespace {

using namespace std::chrono_literals;
using test::Treiber;

// The styles must be in place before the first Fluent theme is built (any Show builds one).
const bool verbunden = (FluentStile::Verbinde(), true);

std::shared_ptr<Button> Knopf(const char16_t* text, int* klicks) {
  auto b = FrameworkElement::Neu<Button>();
  b->SetContent(Objekt(text));
  b->SetMargin({0, 0, 0, 8});
  b->SetWidth(140);
  b->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>::Neu([klicks](UIElement&, RoutedEventArgs&) { ++*klicks; }));
  return b;
}

// A dialog-like window: OK is the default, "Abbrechen" cancels, "Speichern" and the check box
// have access keys.
struct Dialog {
  // Before the buttons, which count into them; the dialog stays where it was made.
  int ok = 0, abbrechen = 0, weiter = 0, speichern = 0;
  std::shared_ptr<Window> fenster = FrameworkElement::Neu<Window>();
  std::shared_ptr<Button> okKnopf = Knopf(u"OK", &ok), abbrechenKnopf = Knopf(u"Abbrechen", &abbrechen),
                          weiterKnopf = Knopf(u"Weiter", &weiter), speichernKnopf = Knopf(u"Speichern", &speichern);
  std::shared_ptr<CheckBox> immer = FrameworkElement::Neu<CheckBox>();

  Dialog(const std::u16string& titel, Size groesse) {
    TextBlock::AlsTextanzeige();
    okKnopf->SetIsDefault(true);
    abbrechenKnopf->SetIsCancel(true);
    immer->SetContent(Objekt(u"Immer so"));
    auto spalte = FrameworkElement::Neu<StackPanel>();
    spalte->SetMargin({16, 16, 16, 16});
    for (const std::shared_ptr<FrameworkElement>& k :
         std::vector<std::shared_ptr<FrameworkElement>>{okKnopf, abbrechenKnopf, weiterKnopf, speichernKnopf, immer})
      spalte->Children().Add(k);
    fenster->SetContent(Objekt(spalte));
    fenster->SetTheme(Fluent::Hell());
    fenster->SetValue(TextElement::SchriftbibliothekProperty, test::Probebibliothek());
    fenster->SetValue(TextElement::FontFamilyProperty, std::u16string(u"DejaVu Sans"));
    fenster->SetValue(TextElement::FontSizeProperty, 14.0);
    fenster->SetWidth(groesse.Width);
    fenster->SetHeight(groesse.Height);
    fenster->SetTitle(titel);
  }
  ~Dialog() {
    try {
      if (fenster->Gezeigt() && !fenster->Geschlossen()) fenster->Close();
    } catch (...) {
    }
  }
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  void Tasten() {
    Zugriffstaste::SetTaste(immer.get(), std::u16string(u"Alt+I"));
    Zugriffstaste::SetTaste(speichernKnopf.get(), std::u16string(u"Alt+S"));
  }
};

// The same dialog drawn by the headless host at a client size and scale, after the same keys.
std::shared_ptr<const PixelFlaeche> Kopflos(Size groesse, double skalierung,
                                            const std::vector<std::pair<Key, ModifierKeys>>& tasten = {}) {
  HeadlessHost host;
  Dialog d(u"Vorlage", groesse);
  d.fenster->Show(host);
  HeadlessFenster& hf = *host.Fenster().at(0);
  hf.SetzeSkalierung(skalierung);
  hf.Takte(Zeitspanne{0});
  if (!tasten.empty()) d.Tasten();
  std::int64_t zeit = 0;
  for (const auto& [taste, mod] : tasten)
    for (bool unten : {true, false}) hf.Gib(EingabeEreignis::Taste(unten, taste, mod, false, ++zeit, 0));
  hf.Takte(std::chrono::milliseconds(16));
  hf.Takte(std::chrono::milliseconds(400));
  return hf.LetzteFlaeche();
}

class FensterBildschirm : public testing::Test {
protected:
  void SetUp() override {
    treiber = Treiber::AusUmgebung();
    if (!treiber) GTEST_SKIP() << "läuft nur mit dem Treiber (treiber.py)";
    if (!test::Probebibliothek()) GTEST_SKIP() << "DejaVu fehlt";
    ASSERT_TRUE(verbunden);
    Win32::SetProcessDpiAwarenessContext(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4)));
  }
  // Queued work and window messages until the condition holds or the time is up.
  bool Runde(const std::function<bool()>& fertig, std::chrono::milliseconds hoechstens = 5s) {
    const auto ende = std::chrono::steady_clock::now() + hoechstens;
    MSG m;
    while (!fertig()) {
      if (std::chrono::steady_clock::now() > ende) return false;
      dispatcher->Abarbeiten();
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
  }
  void Runde(std::chrono::milliseconds dauer = 300ms) {
    Runde([] { return false; }, dauer);
  }
  nlohmann::json Xdo(nlohmann::json args) {
    auto a = treiber->Xdotool(std::move(args));
    Runde();
    return a;
  }
  static WindowsFenster& Host(const Window& w) { return dynamic_cast<WindowsFenster&>(w.Verbindung()->Hostfenster()); }
  static HWND Griff(const Window& w) { return static_cast<HWND>(Host(w).Griff()); }
  // Shows on the Windows host and waits for the first frame on the screen.
  void Zeige(Window& w, const std::string& titel) {
    w.Show(host);
    ASSERT_TRUE(Runde([&] { return Host(w).Zaehlerstand().Blits > 0; }));
    Xdo({"windowfocus", "--sync", "{fenster:" + titel + "}"});
  }
  // Off the window, so that no button shows its hover colour: the X server's pointer starts in
  // the middle of the screen, where a window may come to lie.
  void ZeigerWeg(const Window& w) {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(Griff(w), &r));
    const int breite = GetSystemMetrics(SM_CXSCREEN), hoehe = GetSystemMetrics(SM_CYSCREEN);
    const int x = r.right + 20 < breite ? r.right + 20 : std::max(0, static_cast<int>(r.left) - 20);
    const int y = r.bottom + 20 < hoehe ? r.bottom + 20 : std::max(0, static_cast<int>(r.top) - 20);
    Xdo({"mousemove", x, y});
  }
  // The screenshot against the headless dialog at the window's client size, looked at again
  // while the X server catches up.
  void Vergleiche(const std::string& name, const Window& w,
                  const std::vector<std::pair<Key, ModifierKeys>>& tasten = {}) {
    ZeigerWeg(w);
    const WindowsFenster& f = Host(w);
    const auto soll = Kopflos(f.Groesse(), f.Skalierung(), tasten);
    ASSERT_TRUE(soll);
    auto a = treiber->Foto(name, Griff(w), *soll);
    for (int versuch = 1; versuch < 4 && !a.value("gleich", false); ++versuch) {
      Runde(500ms);
      a = treiber->Foto(name + "-" + std::to_string(versuch), Griff(w), *soll);
    }
    EXPECT_TRUE(a.value("gleich", false)) << name << ": " << a.dump();
  }

  std::optional<Treiber> treiber;
  std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  WindowsHost host;
};

TEST_F(FensterBildschirm, TastenWirkenWieAufDemKopflosenHost) {
  Dialog d(u"varnek-dialog", {240, 300});
  Zeige(*d.fenster, "varnek-dialog");
  const auto gesucht = treiber->Xdotool({"search", "--name", "^varnek-dialog$"});
  EXPECT_EQ(gesucht.value("rc", -1), 0);
  EXPECT_FALSE(gesucht.value("aus", std::string()).empty());
  Vergleiche("dialog", *d.fenster);
  d.Tasten();

  // Nothing focused: Return clicks the default button.
  Xdo({"key", "Return"});
  EXPECT_EQ(d.ok, 1);
  // An access key on a check box focuses it without toggling; on a button it clicks, the focus
  // staying where it was.
  Xdo({"key", "alt+i"});
  EXPECT_TRUE(d.immer->HatTastaturfokus());
  EXPECT_EQ(d.immer->IsChecked(), std::optional<bool>(false));
  // The keyboard's focus shows its frame, as on the headless host after the same key.
  Vergleiche("dialog-zugriffstaste", *d.fenster, {{Key::Enter, ModifierKeys::None}, {Key::I, ModifierKeys::Alt}});
  Xdo({"key", "alt+s"});
  EXPECT_EQ(d.speichern, 1);
  EXPECT_TRUE(d.immer->HatTastaturfokus());
  // Another button focused: the default is not armed and Return clicks the focused one.
  ASSERT_TRUE(d.weiterKnopf->Focus());
  Runde();
  EXPECT_FALSE(d.okKnopf->IsDefaulted());
  Xdo({"key", "Return"});
  EXPECT_EQ(d.weiter, 1);
  EXPECT_EQ(d.ok, 1);
  ASSERT_TRUE(d.okKnopf->Focus());
  Runde();
  EXPECT_TRUE(d.okKnopf->IsDefaulted());

  // Alt+F4 with a handler that refuses keeps the window.
  int gefragt = 0;
  auto nein = d.fenster->Closing().Abonniere([&](Window&, FensterSchliessenArgs& a) {
    ++gefragt;
    a.Cancel = true;
  });
  Xdo({"key", "alt+F4"});
  EXPECT_TRUE(Runde([&] { return gefragt == 1; }));
  EXPECT_FALSE(d.fenster->Geschlossen());
  EXPECT_NE(Griff(*d.fenster), nullptr);
  nein.Kuendigen();
  Xdo({"key", "alt+F4"});
  EXPECT_TRUE(Runde([&] { return d.fenster->Geschlossen(); }));
  EXPECT_EQ(gefragt, 1);
}

TEST_F(FensterBildschirm, LageUndGroesseKommenZurueck) {
  Dialog d(u"varnek-lage", {240, 300});
  Zeige(*d.fenster, "varnek-lage");
  const double s = Host(*d.fenster).Skalierung();
  // Steps of the X server's pixels come back as steps of the window's units.
  Xdo({"windowmove", "{fenster:varnek-lage}", 120, 90});
  ASSERT_TRUE(Runde([&] { return !std::isnan(d.fenster->Left()); }));
  const double links = d.fenster->Left(), oben = d.fenster->Top();
  Xdo({"windowmove", "{fenster:varnek-lage}", 270, 150});
  EXPECT_TRUE(Runde([&] { return d.fenster->Left() != links; }));
  EXPECT_NEAR(d.fenster->Left() - links, 150 / s, 0.5);
  EXPECT_NEAR(d.fenster->Top() - oben, 60 / s, 0.5);
  // The window's position is its client area's, which is the X window under Wine.
  EXPECT_NEAR(d.fenster->Left(), 270 / s, 0.5);
  EXPECT_NEAR(d.fenster->Top(), 150 / s, 0.5);
  POINT p{0, 0};
  ClientToScreen(Griff(*d.fenster), &p);
  EXPECT_NEAR(d.fenster->Left(), p.x / s, 0.5);

  const double breite = d.fenster->Width(), hoehe = d.fenster->Height();
  Xdo({"windowsize", "{fenster:varnek-lage}", 420, 390});
  ASSERT_TRUE(Runde([&] { return d.fenster->Width() != breite; }));
  const double b1 = d.fenster->Width(), h1 = d.fenster->Height();
  Xdo({"windowsize", "{fenster:varnek-lage}", 480, 480});
  EXPECT_TRUE(Runde([&] { return d.fenster->Width() != b1; }));
  EXPECT_NEAR(d.fenster->Width() - b1, 60 / s, 0.5);
  EXPECT_NEAR(d.fenster->Height() - h1, 90 / s, 0.5);
  EXPECT_NE(hoehe, d.fenster->Height());
  EXPECT_NEAR(d.fenster->Width(), Host(*d.fenster).Groesse().Width, 0.5);
  EXPECT_NEAR(d.fenster->Height(), Host(*d.fenster).Groesse().Height, 0.5);
  // The layout followed: the screen shows the headless dialog of that size.
  Vergleiche("dialog-gross", *d.fenster);
}

TEST_F(FensterBildschirm, SystemmenueTraegtDieEigenenEintraege) {
  Dialog d(u"varnek-menue", {240, 300});
  int gewaehlt = 0;
  auto eigener = FrameworkElement::Neu<MenuItem>();
  eigener->SetHeader(Objekt(u"_Über Fristwerk"));
  eigener->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++gewaehlt; }));
  d.fenster->SystemMenuItems()->Add(Objekt(eigener));
  Zeige(*d.fenster, "varnek-menue");
  const HWND h = Griff(*d.fenster);
  HMENU m = GetSystemMenu(h, FALSE);
  ASSERT_NE(m, nullptr);
  // What the menu shows when it opens.
  SendMessageW(h, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), MAKELPARAM(0, TRUE));
  const int n = GetMenuItemCount(m);
  ASSERT_GE(n, 3);
  EXPECT_TRUE(GetMenuState(m, static_cast<UINT>(n - 2), MF_BYPOSITION) & MF_SEPARATOR);
  wchar_t text[64] = {};
  ASSERT_GT(GetMenuStringW(m, static_cast<UINT>(n - 1), text, 64, MF_BYPOSITION), 0);
  EXPECT_EQ(std::wstring(text), L"&Über Fristwerk");
  // The system's own entries stay before the separator.
  int eigene = 0;
  for (int i = 0; i < n - 2; ++i) eigene += GetMenuItemID(m, static_cast<UINT>(i)) >= SC_SIZE;
  EXPECT_GT(eigene, 0);
  // Chosen as the system would choose it.
  PostMessageW(h, WM_SYSCOMMAND, GetMenuItemID(m, static_cast<UINT>(n - 1)), 0);
  EXPECT_TRUE(Runde([&] { return gewaehlt == 1; }));
  // Opened again, the entry is there once.
  SendMessageW(h, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), MAKELPARAM(0, TRUE));
  EXPECT_EQ(GetMenuItemCount(m), n);
}

TEST_F(FensterBildschirm, EscapeBeendetDenDialog) {
  Dialog besitzer(u"varnek-besitzer", {240, 300});
  Zeige(*besitzer.fenster, "varnek-besitzer");
  Dialog frage(u"varnek-frage", {240, 300});
  frage.fenster->SetOwner(besitzer.fenster.get());
  const auto offen = frage.fenster->ZeigeDialogAsync(host);
  ASSERT_TRUE(Runde([&] { return Host(*frage.fenster).Zaehlerstand().Blits > 0; }));
  // The owner takes no input while the dialog is open.
  EXPECT_FALSE(IsWindowEnabled(Griff(*besitzer.fenster)));
  Xdo({"windowfocus", "--sync", "{fenster:varnek-frage}"});
  Xdo({"key", "Escape"});
  ASSERT_TRUE(Runde([&] { return offen->Stand() != Ausgang::Offen; }));
  EXPECT_EQ(offen->Wert(), false);
  EXPECT_EQ(frage.fenster->DialogResult(), std::optional<bool>(false));
  EXPECT_TRUE(frage.fenster->Geschlossen());
  EXPECT_EQ(frage.abbrechen, 1);
  EXPECT_TRUE(IsWindowEnabled(Griff(*besitzer.fenster)));
}

// Without a window manager the X server keeps the window's size when Windows maximises it, so
// the maximised state is checked by its repaint: a frame of the whole new surface.
TEST_F(FensterBildschirm, MaximiertZeichnetDieGanzeFlaeche) {
  Dialog d(u"varnek-gross", {240, 300});
  Zeige(*d.fenster, "varnek-gross");
  WindowsFenster& f = Host(*d.fenster);
  const Size vorher = f.Groesse();
  const int blits = f.Zaehlerstand().Blits;
  d.fenster->SetWindowState(WindowState::Maximized);
  ASSERT_TRUE(Runde([&] { return f.Groesse().Width > vorher.Width; }));
  EXPECT_TRUE(IsZoomed(Griff(*d.fenster)));
  EXPECT_TRUE(Runde([&] { return f.Zaehlerstand().Blits > blits && d.fenster->Lage().Width == f.Groesse().Width; }));
  EXPECT_EQ(d.fenster->Lage().Height, f.Groesse().Height);
  d.fenster->SetWindowState(WindowState::Normal);
  EXPECT_TRUE(Runde([&] { return f.Groesse().Width == vorher.Width; }));
  Runde(500ms);
  Vergleiche("dialog-wieder", *d.fenster);
}

// No tray to click under Xvfb: the calls to the shell are recorded, the clicks come as the
// shell sends them, to the real message window.
TEST_F(FensterBildschirm, TraysymbolGehtDurchDieTaskleiste) {
  std::vector<std::pair<std::uint32_t, std::wstring>> aufrufe;
  int menues = 0;
  auto leiste = WindowsTaskleiste::Erzeuge(
      [&](std::uint32_t nachricht, void* daten) {
        aufrufe.emplace_back(nachricht, daten ? static_cast<NOTIFYICONDATAW*>(daten)->szTip : L"");
        return true;
      },
      [&](void* menue, std::int32_t, std::int32_t, void*) -> std::int32_t {
        ++menues;
        return static_cast<std::int32_t>(GetMenuItemID(static_cast<HMENU>(menue), 0));
      });
  ASSERT_NE(leiste->Fenster(), nullptr);
  TrayIcon::SetzeDienst(leiste.get());
  auto symbol = TrayIcon::Neu();
  symbol->SetzeTooltip(u"Fristwerk");
  int aktiviert = 0, geoeffnet = 0;
  auto a = symbol->Aktiviert().Abonniere([&](TrayIcon&) { ++aktiviert; });
  auto menue = FrameworkElement::Neu<ContextMenu>();
  auto oeffnen = FrameworkElement::Neu<MenuItem>();
  oeffnen->SetHeader(Objekt(u"_Öffnen"));
  oeffnen->AddHandler(MenuItem::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>::Neu([&](UIElement&, RoutedEventArgs&) { ++geoeffnet; }));
  menue->Items().Add(Objekt(oeffnen));
  symbol->SetzeMenue(menue);
  symbol->SetzeSichtbar(true);
  ASSERT_FALSE(aufrufe.empty());
  EXPECT_EQ(aufrufe.front(), std::make_pair(std::uint32_t{NIM_ADD}, std::wstring(L"Fristwerk")));
  const auto id = leiste->Id(symbol);
  ASSERT_TRUE(id.has_value());
  const HWND h = static_cast<HWND>(leiste->Fenster());
  PostMessageW(h, WindowsTaskleiste::Rueckrufnachricht, 0, MAKELPARAM(WM_USER, *id));
  EXPECT_TRUE(Runde([&] { return aktiviert == 1; }));
  PostMessageW(h, WindowsTaskleiste::Rueckrufnachricht, MAKEWPARAM(100, 200), MAKELPARAM(WM_CONTEXTMENU, *id));
  EXPECT_TRUE(Runde([&] { return geoeffnet == 1; }));
  EXPECT_EQ(menues, 1);
  symbol->SetzeSichtbar(false);
  EXPECT_EQ(aufrufe.back().first, std::uint32_t{NIM_DELETE});
  TrayIcon::SetzeDienst(nullptr);
  leiste->Dispose();
}

}  // namespace
}  // namespace varnek::ui
