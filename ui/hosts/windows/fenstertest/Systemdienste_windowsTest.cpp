// The Windows services of the host under Wine: notification-area icons through a recording
// tray call, cursors read back with GetIconInfo and GetDIBits, the system menu read back with
// GetMenuStringW, system keys through the window's messages, and the host's appearance.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/graphics/BitmapSource.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"
#include "ui/hosts/windows/WindowsSystemtasten.h"
#include "ui/hosts/windows/WindowsTaskleiste.h"
#include "ui/hosts/windows/WindowsZeiger.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;

HWND H(void* h) { return static_cast<HWND>(h); }

std::shared_ptr<const BitmapSource> Bild(std::int32_t breite, std::int32_t hoehe, std::uint32_t saat) {
  std::vector<std::uint32_t> p(static_cast<std::size_t>(breite * hoehe));
  for (std::size_t i = 0; i < p.size(); ++i) {
    const std::uint32_t a = (saat + i * 37) & 0xFF;
    const std::uint32_t c = a / 2;  // premultiplied: no channel above alpha
    p[i] = (a << 24) | (c << 16) | ((c / 2) << 8) | (c / 3);
  }
  return BitmapSource::Create(breite, hoehe, p, 96, 96);
}

NativerMenueeintrag Eintrag(std::int32_t id, std::u16string text, std::function<void()> aktion = {},
                            std::u16string kurztaste = {}) {
  NativerMenueeintrag e;
  e.Id = id;
  e.Text = std::move(text);
  e.Kurztaste = std::move(kurztaste);
  e.Ausfuehren = std::move(aktion);
  return e;
}

NativerMenueeintrag Trenner() {
  NativerMenueeintrag e;
  e.Trenner = true;
  return e;
}

std::wstring MenueText(HMENU m, UINT lage) {
  wchar_t puffer[256] = {};
  GetMenuStringW(m, lage, puffer, 256, MF_BYPOSITION);
  return puffer;
}

// --- notification area ------------------------------------------------------------------------

struct Probesymbol : ITaskleistensymbol {
  std::shared_ptr<const BitmapSource> bild;
  std::u16string tooltip = u"Fristwerk";
  std::shared_ptr<const NativesMenue> menue;
  std::vector<std::string> meldungen;
  bool wirft = false;

  std::shared_ptr<const BitmapSource> Bild() const override { return bild; }
  std::u16string Tooltip() const override { return tooltip; }
  std::shared_ptr<const NativesMenue> Kontextmenue() const override { return menue; }
  void Melde(const char* was) {
    meldungen.push_back(was);
    if (wirft) throw std::runtime_error("Symbol kaputt");
  }
  void MeldeAktiviert() override { Melde("aktiviert"); }
  void MeldeDoppelklick() override { Melde("doppelklick"); }
  void MeldeBallonGeklickt() override { Melde("ballon geklickt"); }
  void MeldeBallonGeschlossen() override { Melde("ballon zu"); }
};

struct Aufruf {
  std::uint32_t nachricht;
  NOTIFYICONDATAW daten;
};

class Taskleiste : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    t = WindowsTaskleiste::Erzeuge(
        [this](std::uint32_t n, void* d) {
          aufrufe.push_back({n, *static_cast<NOTIFYICONDATAW*>(d)});
          return true;
        },
        [this](void* m, std::int32_t x, std::int32_t y, void* besitzer) {
          HMENU menue = static_cast<HMENU>(m);
          gezeigt.push_back({});
          for (int i = 0; i < GetMenuItemCount(menue); ++i) gezeigt.back().push_back(MenueText(menue, i));
          lage = {x, y};
          this->besitzer = besitzer;
          letztesMenue = menue;
          return wahl;
        });
    ASSERT_NE(t->Fenster(), nullptr);
  }
  void TearDown() override {
    if (t) t->Dispose();
    PumpeLeer();
    WindowsFenster::WirfAusstehende();
  }
  std::shared_ptr<Probesymbol> Neu() {
    auto s = std::make_shared<Probesymbol>();
    symbole.push_back(s);
    return s;
  }
  // The system posts the callback message; the window procedure is the same either way.
  void Klick(std::int32_t id, std::uint32_t ereignis, WPARAM w = 0) {
    EXPECT_EQ(SendMessageW(H(t->Fenster()), 0x804B, w,
                           static_cast<LPARAM>((static_cast<std::uint32_t>(id) << 16) | ereignis)),
              0);
  }

  std::shared_ptr<WindowsTaskleiste> t;
  std::vector<Aufruf> aufrufe;
  std::vector<std::vector<std::wstring>> gezeigt;
  POINT lage{};
  void* besitzer = nullptr;
  HMENU letztesMenue = nullptr;
  std::int32_t wahl = 0;
  std::vector<std::shared_ptr<Probesymbol>> symbole;
};

TEST_F(Taskleiste, ZeigeLegtAnSetztDieVersionUndAendertDanach) {
  auto s = Neu();
  s->tooltip = std::u16string(200, u'x');
  t->Zeige(s);
  ASSERT_EQ(aufrufe.size(), 2u);
  const NOTIFYICONDATAW& a = aufrufe[0].daten;
  EXPECT_EQ(aufrufe[0].nachricht, static_cast<std::uint32_t>(NIM_ADD));
  EXPECT_EQ(a.cbSize, 976u);
  EXPECT_EQ(a.hWnd, H(t->Fenster()));
  EXPECT_EQ(a.uID, 1u);
  EXPECT_EQ(a.uFlags, 0x87u);
  EXPECT_EQ(a.uCallbackMessage, 0x804Bu);
  EXPECT_EQ(a.hIcon, nullptr);
  EXPECT_EQ(std::wstring(a.szTip), std::wstring(127, L'x'));
  const NOTIFYICONDATAW& v = aufrufe[1].daten;
  EXPECT_EQ(aufrufe[1].nachricht, static_cast<std::uint32_t>(NIM_SETVERSION));
  EXPECT_EQ(v.uID, 1u);
  EXPECT_EQ(v.uVersion, 4u);
  EXPECT_EQ(v.uFlags, 0u);
  EXPECT_EQ(v.szTip[0], 0);

  s->tooltip = u"Neu";
  t->Zeige(s);
  ASSERT_EQ(aufrufe.size(), 3u);
  EXPECT_EQ(aufrufe[2].nachricht, static_cast<std::uint32_t>(NIM_MODIFY));
  EXPECT_EQ(std::wstring(aufrufe[2].daten.szTip), L"Neu");
  EXPECT_EQ(t->Id(s), 1);

  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { t->Zeige(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „symbol“)");
  EXPECT_THROW(t->Entferne(nullptr), basis::ArgumentNullFehler);
}

TEST_F(Taskleiste, BildWirdZumIconUndNurBeiNeuemBildErneuert) {
  auto s = Neu();
  s->bild = Bild(16, 16, 3);
  t->Zeige(s);
  const HICON erstes = aufrufe[0].daten.hIcon;
  ASSERT_NE(erstes, nullptr);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(erstes, &info));
  EXPECT_TRUE(info.fIcon);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  t->Zeige(s);
  EXPECT_EQ(aufrufe.back().daten.hIcon, erstes);
  s->bild = Bild(16, 16, 9);
  t->Zeige(s);
  const HICON zweites = aufrufe.back().daten.hIcon;
  ASSERT_NE(zweites, nullptr);
  ICONINFO weg{};
  EXPECT_FALSE(GetIconInfo(erstes, &weg));  // the old icon was destroyed
  s->bild = nullptr;
  t->Zeige(s);
  EXPECT_EQ(aufrufe.back().daten.hIcon, nullptr);
  EXPECT_FALSE(GetIconInfo(zweites, &weg));
}

TEST_F(Taskleiste, RueckrufnachrichtMeldetDemSymbol) {
  auto a = Neu();
  auto b = Neu();
  t->Zeige(a);
  t->Zeige(b);
  const struct {
    std::uint32_t ereignis;
    const char* meldung;
  } faelle[] = {{0x400, "aktiviert"}, {0x401, "aktiviert"}, {0x203, "doppelklick"}, {0x405, "ballon geklickt"},
                {0x403, "ballon zu"}, {0x404, "ballon zu"}, {0x201, nullptr},       {0x402, nullptr}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.ereignis);
    b->meldungen.clear();
    Klick(2, f.ereignis);
    if (f.meldung) {
      EXPECT_EQ(b->meldungen, (std::vector<std::string>{f.meldung}));
    } else {
      EXPECT_TRUE(b->meldungen.empty());
    }
  }
  EXPECT_TRUE(a->meldungen.empty());
  b->meldungen.clear();
  PostMessageW(H(t->Fenster()), 0x804B, 0, (2 << 16) | 0x405);
  EXPECT_TRUE(PumpeBis([&] { return !b->meldungen.empty(); }));
  // An unknown id counts as handled; the window procedure answers 0.
  EXPECT_EQ(SendMessageW(H(t->Fenster()), 0x804B, 0, (7 << 16) | 0x400), 0);
}

TEST_F(Taskleiste, FehlerEinesSymbolsBleibtImFenster) {
  auto s = Neu();
  s->wirft = true;
  t->Zeige(s);
  SendMessageW(H(t->Fenster()), 0x804B, 0, (1 << 16) | 0x400);
  EXPECT_EQ(s->meldungen.size(), 1u);
  ASSERT_TRUE(WindowsFenster::HatAusstehende());
  EXPECT_THROW(WindowsFenster::WirfAusstehende(), std::runtime_error);
}

TEST_F(Taskleiste, KontextmenueAlsPopupUndWahlFuehrtAus) {
  auto s = Neu();
  std::vector<std::string> gewaehlt;
  NativerMenueeintrag mehr = Eintrag(4, u"_Mehr");
  mehr.Untereintraege = {Eintrag(5, u"_Innen", [&] { gewaehlt.push_back("innen"); })};
  NativerMenueeintrag aus = Eintrag(3, u"_Aus", [&] { gewaehlt.push_back("aus"); });
  aus.Aktiviert = false;
  s->menue = std::make_shared<const NativesMenue>(std::vector<NativerMenueeintrag>{
      Eintrag(
          1, u"Ö_ffnen", [&] { gewaehlt.push_back("öffnen"); }, u"Strg+O"),
      Trenner(), aus, mehr, Eintrag(2, u"_Beenden", [&] { gewaehlt.push_back("beenden"); })});
  t->Zeige(s);

  const struct {
    std::int32_t wahl;
    std::vector<std::string> gewaehlt;
  } faelle[] = {{1, {"öffnen"}}, {5, {"innen"}}, {3, {}}, {0, {}}, {99, {}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wahl);
    wahl = f.wahl;
    gewaehlt.clear();
    gezeigt.clear();
    // The point comes signed from wParam.
    Klick(1, WM_CONTEXTMENU, MAKEWPARAM(static_cast<WORD>(-5), 300));
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], (std::vector<std::wstring>{L"Ö&ffnen\tStrg+O", L"", L"&Aus", L"&Mehr", L"&Beenden"}));
    EXPECT_EQ(lage.x, -5);
    EXPECT_EQ(lage.y, 300);
    EXPECT_EQ(besitzer, t->Fenster());
    EXPECT_EQ(gewaehlt, f.gewaehlt);
    EXPECT_FALSE(IsMenu(letztesMenue));  // destroyed after the display
  }

  // Without entries no menu is shown.
  gezeigt.clear();
  s->menue = NativesMenue::Leeres();
  Klick(1, WM_CONTEXTMENU);
  s->menue = nullptr;
  Klick(1, WM_CONTEXTMENU);
  EXPECT_TRUE(gezeigt.empty());
}

TEST_F(Taskleiste, NeueTaskleisteLegtAlleWiederAn) {
  auto a = Neu();
  auto b = Neu();
  auto c = Neu();
  t->Zeige(a);
  t->Zeige(b);
  t->Zeige(c);
  t->Entferne(b);
  aufrufe.clear();
  ASSERT_NE(WindowsTaskleiste::TaskleisteNeu(), 0u);
  EXPECT_EQ(SendMessageW(H(t->Fenster()), WindowsTaskleiste::TaskleisteNeu(), 0, 0), 0);
  ASSERT_EQ(aufrufe.size(), 4u);
  EXPECT_EQ(aufrufe[0].nachricht, static_cast<std::uint32_t>(NIM_ADD));
  EXPECT_EQ(aufrufe[0].daten.uID, 1u);
  EXPECT_EQ(aufrufe[0].daten.uFlags, 0x87u);
  EXPECT_EQ(aufrufe[1].nachricht, static_cast<std::uint32_t>(NIM_SETVERSION));
  EXPECT_EQ(aufrufe[2].daten.uID, 3u);
  EXPECT_EQ(aufrufe[3].daten.uVersion, 4u);
}

TEST_F(Taskleiste, HoechstensVierundsechzigUndIdsKommenNichtWieder) {
  for (int i = 0; i < 65; ++i) t->Zeige(Neu());
  EXPECT_EQ(t->Anzahl(), 64u);
  EXPECT_EQ(t->Id(symbole[64]), std::nullopt);
  EXPECT_EQ(aufrufe.size(), 128u);
  aufrufe.clear();
  t->Entferne(symbole[0]);
  ASSERT_EQ(aufrufe.size(), 1u);
  EXPECT_EQ(aufrufe[0].nachricht, static_cast<std::uint32_t>(NIM_DELETE));
  EXPECT_EQ(aufrufe[0].daten.uID, 1u);
  t->Zeige(symbole[64]);
  EXPECT_EQ(t->Id(symbole[64]), 65);
  t->Entferne(symbole[0]);  // no longer shown: nothing
  EXPECT_EQ(aufrufe.size(), 3u);
}

TEST_F(Taskleiste, DisposeEntferntAllesUndDasFenster) {
  auto a = Neu();
  a->bild = Bild(8, 8, 1);
  t->Zeige(a);
  t->Zeige(Neu());
  const HICON icon = aufrufe[0].daten.hIcon;
  const HWND fenster = H(t->Fenster());
  aufrufe.clear();
  t->Dispose();
  ASSERT_EQ(aufrufe.size(), 2u);
  EXPECT_EQ(aufrufe[0].nachricht, static_cast<std::uint32_t>(NIM_DELETE));
  EXPECT_EQ(aufrufe[1].daten.uID, 2u);
  ICONINFO weg{};
  EXPECT_FALSE(GetIconInfo(icon, &weg));
  EXPECT_FALSE(IsWindow(fenster));
  EXPECT_EQ(t->Fenster(), nullptr);
  EXPECT_FALSE(WindowsTaskleiste::KlasseRegistriert());
  // Without a window nothing is shown.
  t->Zeige(a);
  EXPECT_EQ(aufrufe.size(), 2u);
  t.reset();
}

// --- cursors ------------------------------------------------------------------------------------

struct Bits {
  std::vector<std::uint32_t> farbe;
  std::vector<std::uint8_t> maske;
};

Bits LiesZurueck(HICON h, std::int32_t breite, std::int32_t hoehe, ICONINFO& info) {
  Bits b;
  if (!GetIconInfo(h, &info)) return b;
  HDC dc = GetDC(nullptr);
  struct {
    BITMAPINFOHEADER kopf;
    RGBQUAD farben[2];
  } bi{};
  bi.kopf.biSize = sizeof(BITMAPINFOHEADER);
  bi.kopf.biWidth = breite;
  bi.kopf.biHeight = -hoehe;
  bi.kopf.biPlanes = 1;
  bi.kopf.biBitCount = 32;
  bi.kopf.biCompression = BI_RGB;
  b.farbe.resize(static_cast<std::size_t>(breite * hoehe));
  GetDIBits(dc, info.hbmColor, 0, static_cast<UINT>(hoehe), b.farbe.data(), reinterpret_cast<BITMAPINFO*>(&bi),
            DIB_RGB_COLORS);
  bi.kopf.biBitCount = 1;
  b.maske.assign(static_cast<std::size_t>((breite + 31) / 32 * 4 * hoehe), 0xAB);
  GetDIBits(dc, info.hbmMask, 0, static_cast<UINT>(hoehe), b.maske.data(), reinterpret_cast<BITMAPINFO*>(&bi),
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return b;
}

TEST(WindowsZeigerBild, FarbenEntmultipliziertUndMaskeLeer) {
  if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  const auto bild = Bild(5, 3, 11);
  for (bool icon : {false, true}) {
    SCOPED_TRACE(icon);
    HICON h = static_cast<HICON>(WindowsZeiger::ErzeugeBild(*bild, icon, 2, 1));
    ASSERT_NE(h, nullptr);
    ICONINFO info{};
    const Bits b = LiesZurueck(h, 5, 3, info);
    EXPECT_EQ(info.fIcon != FALSE, icon);
    if (!icon) {
      EXPECT_EQ(info.xHotspot, 2u);
      EXPECT_EQ(info.yHotspot, 1u);
    }
    ASSERT_EQ(b.farbe.size(), 15u);
    for (std::size_t i = 0; i < 15; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(b.farbe[i], WindowsZeiger::Entmultipliziere(bild->Pixeldaten()[i]));
    }
    // One bit per pixel, rows padded to 32 bits; the padding is not the mask's.
    ASSERT_EQ(b.maske.size(), 12u);
    for (std::size_t zeile = 0; zeile < 3; ++zeile) EXPECT_EQ(b.maske[zeile * 4] & 0xF8, 0) << zeile;
    DestroyIcon(h);
  }
}

TEST(WindowsZeigerBild, ArtenUndZwischenspeicher) {
  if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  WindowsZeiger z;
  EXPECT_EQ(z.Aktueller(), LoadCursorW(nullptr, IDC_ARROW));
  for (std::int32_t art = 0; art < 13; ++art) {
    SCOPED_TRACE(art);
    EXPECT_EQ(z.Handle(Cursors::Von(static_cast<CursorArt>(art))),
              LoadCursorW(nullptr, MAKEINTRESOURCEW(WindowsZeiger::Idc(art))));
  }
  EXPECT_EQ(z.Handle(Cursors::Von(CursorArt::None)), nullptr);
  EXPECT_EQ(z.Handle(std::make_shared<Cursor>(static_cast<CursorArt>(200))), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { z.Handle(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „cursor“)");
  EXPECT_EQ(z.Zwischengespeichert(), 0u);

  std::vector<std::shared_ptr<const Cursor>> bilder;
  for (std::uint32_t i = 0; i < 33; ++i) bilder.push_back(Cursor::AusBild(Bild(4, 4, i), 1, 1));
  void* erster = z.Setze(bilder[0]);
  ASSERT_NE(erster, nullptr);
  for (std::size_t i = 1; i < 32; ++i) EXPECT_NE(z.Handle(bilder[i]), nullptr);
  EXPECT_EQ(z.Handle(bilder[5]), z.Handle(bilder[5]));
  EXPECT_EQ(z.Zwischengespeichert(), 32u);
  // The 33rd empties the cache except for the current cursor.
  void* letzter = z.Handle(bilder[32]);
  ASSERT_NE(letzter, nullptr);
  EXPECT_EQ(z.Zwischengespeichert(), 2u);
  EXPECT_EQ(z.Handle(bilder[0]), erster);
  EXPECT_EQ(z.Zwischengespeichert(), 2u);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(static_cast<HICON>(erster), &info));
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);

  z.Dispose();
  EXPECT_EQ(z.Zwischengespeichert(), 0u);
  EXPECT_EQ(z.Aktueller(), LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_FALSE(GetIconInfo(static_cast<HICON>(erster), &info));
}

// --- the window's services ------------------------------------------------------------------------

class Fensterdienste : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    FensterOptionen o;
    o.Titel = u"Dienste";
    o.Breite = 240;
    o.Hoehe = 160;
    f = WindowsFenster::Erzeuge(o);
    f->Eingabe().Abonniere([this](const EingabeEreignis& e) { eingaben.push_back(e); }).Behalten();
  }
  void TearDown() override {
    if (f && f->Griff()) f->Dispose();
    PumpeLeer();
    WindowsFenster::WirfAusstehende();
  }
  HWND Hwnd() const { return H(f->Griff()); }

  std::shared_ptr<WindowsFenster> f;
  std::vector<EingabeEreignis> eingaben;
};

TEST_F(Fensterdienste, CursorUeberDemInnenbereich) {
  const auto bild = Cursor::AusBild(Bild(8, 8, 4), 3, 3);
  f->SetzeCursor(bild);
  void* griff = f->Zeiger().Aktueller();
  ASSERT_NE(griff, nullptr);
  EXPECT_NE(griff, LoadCursorW(nullptr, IDC_ARROW));
  EXPECT_EQ(f->ZeigerFuer(HTCLIENT), griff);
  EXPECT_EQ(f->ZeigerFuer(HTCAPTION), nullptr);

  SetCursor(LoadCursorW(nullptr, IDC_CROSS));
  EXPECT_EQ(SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            1);
  EXPECT_EQ(GetCursor(), griff);
  // Over the frame the system chooses.
  SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_NE(GetCursor(), griff);

  f->SetzeCursor(Cursors::Von(CursorArt::None));
  SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), nullptr);

  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>([&] { f->SetzeCursor(nullptr); }),
            "Der Wert darf nicht fehlen. (Parameter „cursor“)");
  std::thread([&] { EXPECT_THROW(f->SetzeCursor(bild), basis::OperationFehler); }).join();
  // Closing drops the image cursors.
  f->SetzeCursor(bild);
  f->Dispose();
  EXPECT_EQ(f->Zeiger().Zwischengespeichert(), 0u);
}

TEST_F(Fensterdienste, SystemmenueBeiJedemOeffnenNeuGefuellt) {
  std::vector<std::string> gewaehlt;
  NativerMenueeintrag unter = Eintrag(7, u"_Ansicht");
  unter.Untereintraege = {Eintrag(8, u"_Gross", [&] { gewaehlt.push_back("gross"); })};
  NativerMenueeintrag grau = Eintrag(9, u"_Grau", [&] { gewaehlt.push_back("grau"); });
  grau.Aktiviert = false;
  NativerMenueeintrag haken = Eintrag(10, u"_Haken");
  haken.Markiert = true;
  std::shared_ptr<const NativesMenue> quelle = std::make_shared<const NativesMenue>(std::vector<NativerMenueeintrag>{
      Eintrag(
          1, u"_Neu", [&] { gewaehlt.push_back("neu"); }, u"Strg+N"),
      Trenner(), Eintrag(3839, u"Letzte"), Eintrag(3840, u"Zu gross"), unter, grau, haken});
  f->SetzeSystemmenueQuelle([&] { return quelle; });
  HMENU sys = GetSystemMenu(Hwnd(), FALSE);
  ASSERT_NE(sys, nullptr);
  const int basis = GetMenuItemCount(sys);
  ASSERT_GT(basis, 0);

  for (int oeffnung = 0; oeffnung < 2; ++oeffnung) {
    SCOPED_TRACE(oeffnung);
    SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, TRUE));
    ASSERT_EQ(GetMenuItemCount(sys), basis + 1 + 6);
    EXPECT_TRUE(GetMenuState(sys, static_cast<UINT>(basis), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(MenueText(sys, static_cast<UINT>(basis + 1)), L"&Neu\tStrg+N");
    EXPECT_EQ(GetMenuItemID(sys, basis + 1), 16u);
    EXPECT_TRUE(GetMenuState(sys, static_cast<UINT>(basis + 2), MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(sys, basis + 3), 61424u);  // 3839 << 4; 3840 would be 61440
    EXPECT_EQ(MenueText(sys, static_cast<UINT>(basis + 4)), L"&Ansicht");
    HMENU innen = GetSubMenu(sys, basis + 4);
    ASSERT_NE(innen, nullptr);
    EXPECT_EQ(GetMenuItemID(innen, 0), 128u);
    EXPECT_TRUE(GetMenuState(sys, static_cast<UINT>(basis + 5), MF_BYPOSITION) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(sys, static_cast<UINT>(basis + 6), MF_BYPOSITION) & MF_CHECKED);
  }

  // A popup other than the system menu, or not flagged as it, changes nothing.
  HMENU anderes = CreatePopupMenu();
  SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(anderes), MAKELPARAM(0, TRUE));
  SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, FALSE));
  EXPECT_EQ(GetMenuItemCount(anderes), 0);
  EXPECT_EQ(GetMenuItemCount(sys), basis + 7);
  DestroyMenu(anderes);

  const struct {
    WPARAM befehl;
    std::vector<std::string> gewaehlt;
  } befehle[] = {{16, {"neu"}}, {128, {"gross"}}, {144, {}}, {17, {}}, {0x20, {}}};
  for (const auto& b : befehle) {
    SCOPED_TRACE(b.befehl);
    gewaehlt.clear();
    SendMessageW(Hwnd(), WM_SYSCOMMAND, b.befehl, 0);
    EXPECT_EQ(gewaehlt, b.gewaehlt);
  }

  quelle = std::make_shared<const NativesMenue>(std::vector<NativerMenueeintrag>{Eintrag(2, u"_Zwei")});
  SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, TRUE));
  ASSERT_EQ(GetMenuItemCount(sys), basis + 2);
  EXPECT_EQ(MenueText(sys, static_cast<UINT>(basis + 1)), L"&Zwei");
  quelle = nullptr;
  SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, TRUE));
  EXPECT_EQ(GetMenuItemCount(sys), basis);
  EXPECT_EQ(f->AktuellesSystemmenue(), NativesMenue::Leeres());
  f->SetzeSystemmenueQuelle(nullptr);
  SendMessageW(Hwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sys), MAKELPARAM(0, TRUE));
  EXPECT_EQ(GetMenuItemCount(sys), basis);
}

TEST_F(Fensterdienste, SystemtastenMitFokusUndAlsNachricht) {
  f->SetzeAbfangen(false);
  EXPECT_EQ(f->Systemtasten(), nullptr);  // switching off makes nothing
  f->SetzeAbfangen(true);
  ASSERT_NE(f->Systemtasten(), nullptr);
  EXPECT_TRUE(f->Abfangen());
  // The hidden window is not in the foreground.
  EXPECT_FALSE(f->Systemtasten()->HakenInstalliert());
  SendMessageW(Hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(f->Systemtasten()->HakenInstalliert());

  // While caught, Alt combinations stay with the UI: Alt+F4 asks nothing.
  int anfragen = 0;
  f->SchliessenAngefragt()
      .Abonniere([&](SchliessenAngefragtArgs& a) {
        ++anfragen;
        a.Abbrechen = true;
      })
      .Behalten();
  EXPECT_EQ(SendMessageW(Hwnd(), WM_SYSKEYDOWN, VK_F4, 0x203E0001), 0);
  PumpeLeer();
  EXPECT_EQ(anfragen, 0);
  ASSERT_EQ(eingaben.size(), 1u);
  EXPECT_EQ(eingaben[0].Key, Key::F4);

  eingaben.clear();
  PostMessageW(Hwnd(), 0x8031, 0x10000 | VK_LWIN,
               static_cast<LPARAM>(WindowsSystemtasten::LParam(0x5B, 1, true, false)));
  PostMessageW(Hwnd(), 0x8031, VK_LWIN, static_cast<LPARAM>(WindowsSystemtasten::LParam(0x5B, 1, false, true)));
  ASSERT_TRUE(PumpeBis([&] { return eingaben.size() == 2; }));
  EXPECT_EQ(eingaben[0].Art, EingabeArt::TasteGedrueckt);
  EXPECT_EQ(eingaben[0].Key, Key::LWin);
  EXPECT_EQ(eingaben[0].Scancode, 0xE05B);
  EXPECT_EQ(eingaben[1].Art, EingabeArt::TasteLosgelassen);
  EXPECT_EQ(eingaben[1].Key, Key::LWin);

  SendMessageW(Hwnd(), WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(f->Systemtasten()->HakenInstalliert());
  SendMessageW(Hwnd(), WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(f->Systemtasten()->HakenInstalliert());
  f->SetzeAbfangen(false);
  EXPECT_FALSE(f->Systemtasten()->HakenInstalliert());
  EXPECT_FALSE(f->Abfangen());
  f->SetzeAbfangen(true);
  EXPECT_TRUE(f->Systemtasten()->HakenInstalliert());
  // Closing removes the hook.
  f->Dispose();
  EXPECT_FALSE(f->Systemtasten()->HakenInstalliert());
  EXPECT_FALSE(f->Abfangen());
}

TEST(FensterdiensteOhneFenster, AbfangenNachDemSchliessenMachtNichts) {
  if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  auto f = WindowsFenster::Erzeuge(FensterOptionen{});
  f->Dispose();
  f->SetzeAbfangen(true);
  EXPECT_EQ(f->Systemtasten(), nullptr);
  EXPECT_NO_THROW(f->SetzeCursor(Cursors::Arrow()));
  PumpeLeer();
}

// --- the host ---------------------------------------------------------------------------------------

TEST(WindowsHostDienste, DarstellungNurBeiAenderungUndTaskleisteJeLauf) {
  if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  int lesungen = 0;
  SystemDarstellung jetzt = SystemDarstellung::Headless();
  WindowsHost host([&] {
    ++lesungen;
    return jetzt;
  });
  std::vector<SystemDarstellung> ereignisse;
  host.BeiDarstellung([&](const SystemDarstellung& d) { ereignisse.push_back(d); });
  HWND taskfenster = nullptr;
  host.Starte([&] {
    EXPECT_EQ(lesungen, 1);
    auto* t = dynamic_cast<WindowsTaskleiste*>(AktuellerTaskleistendienst());
    ASSERT_NE(t, nullptr);
    taskfenster = H(t->Fenster());
    EXPECT_TRUE(IsWindow(taskfenster));
    // The system's own tray call.
    auto s = std::make_shared<Probesymbol>();
    s->bild = Bild(16, 16, 2);
    t->Zeige(s);
    EXPECT_EQ(t->Anzahl(), 1u);

    auto f = host.ErzeugeFenster(FensterOptionen{});
    const HWND h = H(f->Griff());
    // The system may send settings or focus messages of its own: count reads, not exact numbers.
    int vorher = lesungen;
    SendMessageW(h, WM_SETTINGCHANGE, 0, 0);
    EXPECT_GT(lesungen, vorher);
    EXPECT_TRUE(ereignisse.empty());
    jetzt.Dunkel = true;
    SendMessageW(h, 0x0320, 0, 0);  // WM_DWMCOLORIZATIONCOLORCHANGED
    ASSERT_EQ(ereignisse.size(), 1u);
    EXPECT_TRUE(ereignisse[0].Dunkel);
    EXPECT_EQ(host.Darstellung(), jetzt);
    jetzt.Akzent = Color{0xFF, 1, 2, 3};
    SendMessageW(h, WM_SETFOCUS, 0, 0);
    ASSERT_EQ(ereignisse.size(), 2u);
    EXPECT_EQ(ereignisse[1].Akzent, jetzt.Akzent);
    vorher = lesungen;
    SendMessageW(h, WM_SETFOCUS, 0, 0);
    SendMessageW(h, WM_SETTINGCHANGE, 0, 0);
    EXPECT_GE(lesungen, vorher + 2);
    EXPECT_EQ(ereignisse.size(), 2u);
    f->Dispose();
  });
  EXPECT_EQ(AktuellerTaskleistendienst(), nullptr);
  EXPECT_FALSE(IsWindow(taskfenster));
  // The last window's quit message must not end a later loop of this thread.
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

}  // namespace
}  // namespace varnek::ui
