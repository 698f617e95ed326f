// The set-up wizard's main window in a real window under Wine, served to UI Automation. A client
// in a process of its own (uia_klient) walks each screen through the system's flat node API, and
// its dump must be what the window's own snapshot says. Patterns, rectangles, focus and hit tests
// are called from a worker thread on the providers the window's WM_GETOBJECT hands out, as UI
// Automation calls them, with the system calls recorded. Wine 8 offers no COM client and ends the
// process in several of its stubs, so the recording table stands in for the raising calls.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "basis/Utf.h"
#include "basis/Windowsgriff.h"
#include "basis/testhilfe/Ausgabe.h"
#include "basis/testhilfe/Png.h"
#include "installer/system/Ports.h"
#include "installer/wizard/Assistent.h"
#include "installer/wizard/fenster/WillkommenSeite.h"
#include "installer/wizard/fenster/testhilfe/Barrieresuche.h"
#include "installer/wizard/fenster/testhilfe/Fensterprobe.h"
#include "installer/wizard/seiten/Einrichtungsseiten.h"
#include "ui/accessibility/baum/Barrierebaum.h"
#include "ui/accessibility/windows/UiaElement.h"
#include "ui/accessibility/windows/UiaNativ.h"
#include "ui/accessibility/windows/UiaTextBereich.h"
#include "ui/accessibility/windows/UiaUebersetzung.h"
#include "ui/accessibility/windows/uiaklient/Zeilenform.h"
#include "ui/controls/base/testhilfe/Textprobe.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/windows/ComObjekt.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsHost.h"

namespace varnek::fristwerk::installer::wizard {
namespace {

using namespace std::chrono_literals;
using ui::AutomationRolle;
using ui::BarriereKnoten;
using ui::BarriereStand;
using ui::UiaElement;
using Halt = ui::ComHalt<UiaElement>;

constexpr HRESULT kNichtMehr = static_cast<HRESULT>(0x80040201);
constexpr HRESULT kNichtAktiv = static_cast<HRESULT>(0x80040200);

std::string U8(std::u16string_view s) { return basis::Utf8(s, basis::Schlecht::Ersetzen); }

// --- the recording table ---------------------------------------------------------------------

struct Ruf {
  std::string Name;
  void* Provider = nullptr;
  std::int32_t A = 0;
  std::u16string Text;
};

struct Aufzeichnung {
  std::mutex m;
  std::vector<Ruf> rufe;
  // What the last WM_GETOBJECT handed to UiaReturnRawElementProvider, with a reference.
  IRawElementProviderSimple* gereicht = nullptr;

  void Notiere(std::string name, void* provider, std::int32_t a = 0, std::u16string text = {}) {
    std::lock_guard l(m);
    rufe.push_back(Ruf{std::move(name), provider, a, std::move(text)});
  }
  std::vector<Ruf> Ab(std::size_t ab) {
    std::lock_guard l(m);
    return {rufe.begin() + static_cast<std::ptrdiff_t>(std::min(ab, rufe.size())), rufe.end()};
  }
  std::size_t Anzahl() {
    std::lock_guard l(m);
    return rufe.size();
  }
};
Aufzeichnung aufzeichnung;

std::u16string Breit(BSTR b) { return b ? std::u16string(reinterpret_cast<const char16_t*>(b), SysStringLen(b)) : u""; }

// Every raising call and every disconnect recorded; with `echt` the window is served to UI
// Automation itself, else the provider WM_GETOBJECT hands out is kept for the test.
ui::UiaNativ::Quellen Tabelle(bool echt) {
  ui::UiaNativ::Quellen q = ui::UiaNativ::System();
  if (!echt) {
    q.UiaReturnRawElementProvider = [](HWND, WPARAM, LPARAM, IRawElementProviderSimple* p) -> LRESULT {
      aufzeichnung.Notiere("Return", p);
      if (p) {
        p->AddRef();
        if (aufzeichnung.gereicht) aufzeichnung.gereicht->Release();
        aufzeichnung.gereicht = p;
      }
      return p ? 1 : 0;
    };
    q.UiaHostProviderFromHwnd = [](HWND, IRawElementProviderSimple** aus) -> HRESULT {
      *aus = nullptr;
      return E_NOTIMPL;
    };
    q.UiaClientsAreListening = []() -> BOOL { return TRUE; };
  }
  q.UiaDisconnectProvider = [](IRawElementProviderSimple* p) -> HRESULT {
    aufzeichnung.Notiere("Disconnect", p);
    return S_OK;
  };
  q.UiaRaiseAutomationEvent = [](IRawElementProviderSimple* p, EVENTID e) -> HRESULT {
    aufzeichnung.Notiere("Event", p, e);
    return S_OK;
  };
  q.UiaRaiseAutomationPropertyChangedEvent = [](IRawElementProviderSimple* p, PROPERTYID e, VARIANT,
                                                VARIANT neu) -> HRESULT {
    aufzeichnung.Notiere("Property", p, e, neu.vt == VT_BSTR ? Breit(neu.bstrVal) : u"");
    return S_OK;
  };
  q.UiaRaiseStructureChangedEvent = [](IRawElementProviderSimple* p, int art, int*, int) -> HRESULT {
    aufzeichnung.Notiere("Structure", p, art);
    return S_OK;
  };
  q.UiaRaiseNotificationEvent = [](IRawElementProviderSimple* p, int, int verarbeitung, BSTR text,
                                   BSTR kennung) -> HRESULT {
    aufzeichnung.Notiere("Notification", p, verarbeitung, Breit(text) + u"|" + Breit(kennung));
    return S_OK;
  };
  return q;
}

// --- the window ------------------------------------------------------------------------------

struct MitBaum {
  MitBaum() { ui::Barrierebaum::Installiere(); }
  ~MitBaum() { ui::IBarrierebaum::SetzeFabrik(nullptr); }
};

// The screens the walks visit in this order, each reached from the one before: the welcome
// screen, then the wizard's pages by title.
struct Bildschirm {
  const char* Name;
  const char* Seite;  // none: the welcome screen
};
constexpr Bildschirm kBildschirme[] = {{"willkommen", nullptr},    {"programmordner", "Programmordner"},
                                       {"port", "Port"},           {"ki", "KI"},
                                       {"autostart", "Autostart"}, {"zusammenfassung", "Zusammenfassung"}};

std::string Titel(const Hauptfenster& f) {
  const Assistent* a = f.AssistentOderNichts();
  return a ? a->SeitenListe()[a->Index()]->Titel() : "";
}
void Gehe(Hauptfenster& f, const char* seite, const std::function<void()>& runde) {
  if (!seite) return;
  if (!f.AssistentOderNichts()) f.ZeigeAssistent();
  runde();
  for (int i = 0; i < 20 && Titel(f) != seite; ++i) {
    f.AssistentOderNichts()->Weiter();
    runde();
  }
  ASSERT_EQ(Titel(f), seite);
}

// The main window over the real set-up pages on the Windows host, pumped by the test thread.
struct Fensterlauf {
  MitBaum mitBaum;
  ui::WindowsHost host;
  test::Fensterprobe p;
  ui::Barrierebaum* baum = nullptr;
  HWND hwnd = nullptr;

  void Oeffne(const std::shared_ptr<text::Schriftbibliothek>& schriften, std::int32_t port) {
    p.seitenquelle = [](WahlZustand& z) { return Einrichtungsseiten::Fuer(&z); };
    p.Oeffne(host, false);
    p.f->Zustand().Wahl.Port = port;
    p.Schriften(schriften);
    p.f->Lade();
    auto* fenster = dynamic_cast<ui::WindowsFenster*>(&p.f->Verbindung()->Hostfenster());
    ASSERT_NE(fenster, nullptr);
    hwnd = static_cast<HWND>(fenster->Griff());
    baum = dynamic_cast<ui::Barrierebaum*>(p.f->Verbindung()->Bindung().Barriere());
    ASSERT_NE(baum, nullptr);
    Runde(500ms);
  }
  // Queued work and window messages for a while.
  void Runde(std::chrono::milliseconds dauer = 150ms) {
    const auto ende = std::chrono::steady_clock::now() + dauer;
    MSG m;
    while (std::chrono::steady_clock::now() < ende) {
      p.pumpe.dispatcher->Abarbeiten();
      while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
  }
  // What the window shows now, as a rebuilt snapshot (its events go out to the bridge).
  std::shared_ptr<const BarriereStand> Stand() {
    Runde();
    baum->MarkiereNeubau();
    baum->Aktualisiere();
    return baum->Stand();
  }
  Assistent* Zauberer() const { return p.f->AssistentOderNichts(); }
  std::string Seite() const { return Titel(*p.f); }
  void BlaettereBis(const char* titel) {
    Gehe(*p.f, titel, [&] { Runde(50ms); });
  }

  // The client area as the screen shows it, written as <name>.png into the build folder.
  void Foto(const std::string& name) {
    Runde(500ms);
    RECT c{};
    GetClientRect(hwnd, &c);
    POINT o{0, 0};
    ClientToScreen(hwnd, &o);
    const int w = c.right, h = c.bottom;
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    HDC bildschirm = GetDC(nullptr);
    HDC speicher = CreateCompatibleDC(bildschirm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bild = CreateDIBSection(speicher, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bild, nullptr);
    HGDIOBJ alt = SelectObject(speicher, bild);
    BitBlt(speicher, 0, 0, w, h, bildschirm, o.x, o.y, SRCCOPY);
    GdiFlush();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = bgra[i + 2];
      rgba[i + 1] = bgra[i + 1];
      rgba[i + 2] = bgra[i];
      rgba[i + 3] = 255;
    }
    SelectObject(speicher, alt);
    DeleteObject(bild);
    DeleteDC(speicher);
    ReleaseDC(nullptr, bildschirm);
    basis::test::SchreibePng(basis::test::Ausgabepfad(name + ".png"), rgba, w, h);
  }
};

using test::Finde;
std::int32_t Knoten(Fensterlauf& l, AutomationRolle rolle, std::u16string_view name = u"") {
  const auto s = l.Stand();
  const BarriereKnoten* k = Finde(*s, s->Wurzel, rolle, name);
  EXPECT_NE(k, nullptr) << U8(name);
  return k ? k->Id : 0;
}

// --- the dump --------------------------------------------------------------------------------

using ui::uiaklient::Eigenschaft;
using ui::uiaklient::Maskiert;

// A value in the client's form; a value UI Automation fills in itself is "~".
std::string Form(const ui::UiaWert& w) {
  if (const auto* z = std::get_if<std::int32_t>(&w)) return std::to_string(*z);
  if (const auto* b = std::get_if<bool>(&w)) return *b ? "1" : "0";
  if (const auto* t = std::get_if<std::u16string>(&w)) return Maskiert(U8(*t));
  return "~";
}

// The lines the client must write for the snapshot: depth first, children in order.
void Erwartet(const BarriereStand& s, const BarriereKnoten& k, int tiefe, const std::string& wurzelkennung,
              std::vector<std::string>& aus) {
  std::string zeile = std::to_string(tiefe);
  for (const Eigenschaft& e : ui::uiaklient::Eigenschaften)
    zeile +=
        std::string("\t") + e.Name + "=" + Form(ui::UiaUebersetzung::Wert(k, e.Id, s.Fokus == k.Id, s.Wurzel.Rechteck));
  // UI Automation puts the window's runtime id before a provider's [3, id] (and marks it 4).
  zeile += "\tRuntimeId=" + (tiefe == 0 ? wurzelkennung : wurzelkennung + ",4," + std::to_string(k.Id));
  aus.push_back(zeile);
  for (const std::int32_t id : k.Kinder)
    if (const BarriereKnoten* kind = s.Knoten.Finde(id)) Erwartet(s, *kind, tiefe + 1, wurzelkennung, aus);
}

std::string Zeilen(const std::vector<std::string>& z) {
  std::string s;
  for (const auto& x : z) s += x + "\n";
  return s;
}

// The line without the fields that carry node ids, which differ between two windows, and with
// the probe's own folder named alike.
std::string OhneKennungen(const std::string& zeile) {
  static const std::regex ordner("kern-probe-[0-9a-f]+");
  std::string aus;
  std::istringstream ein(zeile);
  for (std::string feld; std::getline(ein, feld, '\t');)
    if (!feld.starts_with("AutomationId=") && !feld.starts_with("RuntimeId=")) aus += (aus.empty() ? "" : "\t") + feld;
  return std::regex_replace(aus, ordner, "kern-probe");
}

// The same screens on the headless host: each screen's expected lines without ids.
std::vector<std::string> KopfloseBildschirme(const std::shared_ptr<text::Schriftbibliothek>& schriften,
                                             std::int32_t port) {
  std::vector<std::string> aus;
  MitBaum mitBaum;
  test::Fensterprobe h;
  h.seitenquelle = [](WahlZustand& z) { return Einrichtungsseiten::Fuer(&z); };
  h.Oeffne(false);
  h.f->Zustand().Wahl.Port = port;
  h.Schriften(schriften);
  h.f->Lade();
  h.Lege();
  auto* baum = dynamic_cast<ui::Barrierebaum*>(h.f->Verbindung()->Bindung().Barriere());
  if (!baum) return aus;
  baum->Aktiviere();
  for (const Bildschirm& b : kBildschirme) {
    Gehe(*h.f, b.Seite, [&] { h.Nach(); });
    h.Nach();
    h.Hf().Takte(std::chrono::milliseconds(h.zeit += 16));
    baum->MarkiereNeubau();
    baum->Aktualisiere();
    const auto s = baum->Stand();
    std::vector<std::string> zeilen;
    Erwartet(*s, s->Wurzel, 0, "", zeilen);
    std::string text;
    for (const auto& z : zeilen) text += OhneKennungen(z) + "\n";
    aus.push_back(text);
  }
  return aus;
}

// Starts the client on the window and pumps until it ends; its lines, or none when it failed.
std::vector<std::string> Gang(Fensterlauf& l, const std::string& name, DWORD* code) {
  *code = 99;
  const char* klient = std::getenv("VARNEK_UIA_KLIENT");
  if (!klient || !*klient) {
    ADD_FAILURE() << "VARNEK_UIA_KLIENT fehlt";
    return {};
  }
  std::string pfad = klient;
  if (pfad.front() == '/') pfad = "Z:" + pfad;  // Wine shows the Linux root as drive Z
  const std::filesystem::path aus = basis::test::Ausgabepfad("uia-" + name + ".txt");
  std::filesystem::remove(aus);
  std::wstring zeile = L"\"" + std::filesystem::path(pfad).wstring() + L"\" " +
                       std::to_wstring(reinterpret_cast<std::intptr_t>(l.hwnd)) + L" \"" + aus.wstring() + L"\"";
  STARTUPINFOW s{};
  s.cb = sizeof s;
  PROCESS_INFORMATION p{};
  if (!CreateProcessW(nullptr, zeile.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &s, &p)) {
    ADD_FAILURE() << "uia_klient startet nicht: " << GetLastError();
    return {};
  }
  const basis::Griff prozess(p.hProcess), faden(p.hThread);
  // The client's WM_GETOBJECT reaches the window only while this thread takes messages.
  const auto ende = std::chrono::steady_clock::now() + 90s;
  while (WaitForSingleObject(prozess.Wert(), 0) == WAIT_TIMEOUT && std::chrono::steady_clock::now() < ende)
    l.Runde(20ms);
  if (WaitForSingleObject(prozess.Wert(), 0) == WAIT_TIMEOUT) {
    TerminateProcess(prozess.Wert(), 98);
    WaitForSingleObject(prozess.Wert(), 5000);
  }
  GetExitCodeProcess(prozess.Wert(), code);
  std::vector<std::string> zeilen;
  std::ifstream ein(aus, std::ios::binary);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}

class UiaAssistent : public testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    schriften = ui::test::Probebibliothek();
    if (!schriften) GTEST_SKIP() << "DejaVu Sans fehlt (fonts-dejavu-core)";
  }
  std::shared_ptr<text::Schriftbibliothek> schriften;
};

// Each screen as another process's client sees it through the flat node API: names, control
// types, automation ids, class names, framework id, help texts, states and runtime ids [3, id],
// node for node what the window's snapshot holds.
TEST_F(UiaAssistent, FremderProzessGehtJedenBildschirm) {
  const std::int32_t port = Ports::ErsterFreier(18080);
  const std::vector<std::string> kopflos = KopfloseBildschirme(schriften, port);
  ASSERT_EQ(kopflos.size(), std::size(kBildschirme));
  ui::UiaNativ::Ersatz ersatz(Tabelle(true));
  Fensterlauf l;
  l.Oeffne(schriften, port);
  if (HasFatalFailure()) return;
  EXPECT_FALSE(l.baum->Aktiv());
  for (std::size_t i = 0; i < std::size(kBildschirme); ++i) {
    const Bildschirm& b = kBildschirme[i];
    SCOPED_TRACE(b.Name);
    Gehe(*l.p.f, b.Seite, [&] { l.Runde(50ms); });
    l.Stand();
    DWORD code = 0;
    const std::vector<std::string> ist = Gang(l, b.Name, &code);
    EXPECT_EQ(code, 0u) << Zeilen(ist);
    EXPECT_TRUE(l.baum->Aktiv());  // the client's WM_GETOBJECT switched the tree on
    const auto s = l.Stand();
    ASSERT_NE(s, nullptr);
    ASSERT_FALSE(ist.empty());
    // The root's runtime id is the window's, which UI Automation makes itself.
    const std::size_t stelle = ist[0].rfind("\tRuntimeId=");
    ASSERT_NE(stelle, std::string::npos) << Zeilen(ist);
    const std::string wurzel = ist[0].substr(stelle + 11);
    EXPECT_NE(wurzel.rfind("3,", 0), 0u) << wurzel;
    std::vector<std::string> soll;
    Erwartet(*s, s->Wurzel, 0, wurzel, soll);
    EXPECT_EQ(Zeilen(ist), Zeilen(soll));
    std::string ohne;
    for (const auto& z : ist) ohne += OhneKennungen(z) + "\n";
    EXPECT_EQ(ohne, kopflos[i]);
  }
}

// --- the providers from a worker thread ------------------------------------------------------

// Runs the calls on a thread of their own, as UI Automation does; the window's thread waits.
template <typename F>
void Fremd(F&& f) {
  std::thread t(std::forward<F>(f));
  t.join();
}

std::u16string Text(UiaElement* e, PROPERTYID id, HRESULT* hr = nullptr) {
  VARIANT v;
  VariantInit(&v);
  const HRESULT r = e->GetPropertyValue(id, &v);
  if (hr) *hr = r;
  std::u16string s = r == S_OK && v.vt == VT_BSTR ? Breit(v.bstrVal) : u"?";
  VariantClear(&v);
  return s;
}

// The provider whose automation id is `kennung`, found by navigating down from `e`.
UiaElement* Suche(UiaElement* e, const std::u16string& kennung, int tiefe = 0) {
  if (Text(e, 30011) == kennung) {
    e->AddRef();
    return e;
  }
  IRawElementProviderFragment* f = nullptr;
  if (tiefe > 40 || e->Navigate(NavigateDirection_FirstChild, &f) != S_OK) return nullptr;
  while (f) {
    auto* kind = static_cast<UiaElement*>(f);
    if (UiaElement* t = Suche(kind, kennung, tiefe + 1)) {
      kind->Release();
      return t;
    }
    IRawElementProviderFragment* naechstes = nullptr;
    kind->Navigate(NavigateDirection_NextSibling, &naechstes);
    kind->Release();
    f = naechstes;
  }
  return nullptr;
}

struct Dienstlauf : Fensterlauf {
  Halt wurzel;

  // The root provider as the window's WM_GETOBJECT hands it to UI Automation.
  void Verbinde() {
    SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(-25)));
    ASSERT_NE(aufzeichnung.gereicht, nullptr);
    wurzel.Setze(static_cast<UiaElement*>(std::exchange(aufzeichnung.gereicht, nullptr)));
  }
  // The provider of the node, found from a worker thread.
  Halt Provider(std::int32_t id) {
    UiaElement* e = nullptr;
    Fremd([&] { e = Suche(wurzel.get(), u"k" + basis::Utf16(std::to_string(id), basis::Schlecht::Ersetzen)); });
    EXPECT_NE(e, nullptr) << id;
    return Halt(e);
  }
  Halt Provider(AutomationRolle rolle, std::u16string_view name = u"") { return Provider(Knoten(*this, rolle, name)); }
  // A pattern call from a worker thread; then the window runs what it posted.
  template <typename F>
  HRESULT Rufe(F&& f) {
    HRESULT hr = E_FAIL;
    Fremd([&] { hr = f(); });
    Runde();
    return hr;
  }
};

std::vector<Ruf> Rufe(std::size_t ab, const std::string& name) {
  std::vector<Ruf> aus;
  for (Ruf& r : aufzeichnung.Ab(ab))
    if (r.Name == name) aus.push_back(std::move(r));
  return aus;
}
bool Gesehen(std::size_t ab, const std::string& name, void* provider, std::int32_t a) {
  for (const Ruf& r : Rufe(ab, name))
    if (r.Provider == provider && r.A == a) return true;
  return false;
}

// "Weiter" and "Los" invoked, a radio button chosen, a check box toggled and the port set from a
// worker thread move the wizard as clicks and typing do; the port read back through a text
// range, the rectangles, the hit test and the focus; a refused action on a disabled button, the
// 64-action limit, and providers outliving their nodes and the window.
TEST_F(UiaAssistent, MusterVomArbeitsfaden) {
  using R = AutomationRolle;
  ui::UiaNativ::Ersatz ersatz(Tabelle(false));
  Dienstlauf l;
  l.Oeffne(schriften, Ports::ErsterFreier(18080));
  if (HasFatalFailure()) return;
  l.Verbinde();
  ASSERT_TRUE(l.baum->Aktiv());
  UiaElement* erste = l.wurzel.get();
  l.Verbinde();
  EXPECT_EQ(l.wurzel.get(), erste);  // one provider per node
  EXPECT_EQ(Text(l.wurzel.get(), 30005), u"Varnek Fristwerk Installer");

  // "Los", then "Weiter" from the folder page: the wizard moves on; the folder field's provider,
  // held across the change, is disconnected and answers that its node is gone.
  EXPECT_EQ(l.Rufe([&, los = l.Provider(R::Schaltflaeche, u"Los")] { return los->Invoke(); }), S_OK);
  ASSERT_EQ(l.Seite(), "Programmordner");
  Halt feld = l.Provider(R::Eingabefeld);
  Halt weiter = l.Provider(R::Schaltflaeche, u"Weiter");
  l.Foto("uia-weiter-vorher");
  std::size_t ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return weiter->Invoke(); }), S_OK);
  l.Stand();
  EXPECT_EQ(l.Seite(), "Briefordner");
  l.Foto("uia-weiter-nachher");
  HRESULT hr = S_OK;
  Fremd([&] { Text(feld.get(), 30005, &hr); });
  EXPECT_EQ(hr, kNichtMehr);
  EXPECT_TRUE(Gesehen(ab, "Disconnect", feld->Einfach(), 0));
  EXPECT_FALSE(Rufe(ab, "Structure").empty());
  Text(weiter.get(), 30005, &hr);
  EXPECT_EQ(hr, S_OK);  // the same button on every page

  // The port: its value set and read back through a text range; its rectangle on the screen,
  // the hit test at its centre and the focus moved there.
  l.BlaettereBis("Port");
  const std::int32_t portId = Knoten(l, R::Eingabefeld);
  Halt port = l.Provider(portId);
  const std::int32_t frei = Ports::ErsterFreier(l.p.f->Zustand().Wahl.Port + 7);
  const std::wstring text = std::to_wstring(frei);
  ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return port->SetValue(text.c_str()); }), S_OK);
  auto s = l.Stand();
  EXPECT_EQ(l.p.f->Zustand().Wahl.Port, frei);
  EXPECT_TRUE(Gesehen(ab, "Property", port->Einfach(), 30045));
  BSTR gelesen = nullptr;
  Fremd([&] {
    ui::IUiaTextRange* roh = nullptr;
    ASSERT_EQ(port->get_DocumentRange(&roh), S_OK);
    ui::ComHalt<ui::IUiaTextRange> bereich(roh);
    ASSERT_EQ(bereich->GetText(-1, &gelesen), S_OK);
  });
  EXPECT_EQ(Breit(gelesen), basis::Utf16(std::to_string(frei), basis::Schlecht::Ersetzen));
  SysFreeString(gelesen);
  UiaRect r{};
  Fremd([&] { EXPECT_EQ(port->get_BoundingRectangle(&r), S_OK); });
  const ui::Rect soll = s->Knoten.Finde(portId)->Rechteck;
  POINT o{0, 0};
  ClientToScreen(l.hwnd, &o);
  const double skala = dynamic_cast<ui::WindowsFenster&>(l.p.f->Verbindung()->Hostfenster()).Skalierung();
  EXPECT_NEAR(r.left, o.x + soll.X * skala, 0.01);
  EXPECT_NEAR(r.top, o.y + soll.Y * skala, 0.01);
  EXPECT_NEAR(r.width, soll.Width * skala, 0.01);
  EXPECT_NEAR(r.height, soll.Height * skala, 0.01);
  ASSERT_GT(r.width, 0);
  Fremd([&] {
    IRawElementProviderFragment* f = nullptr;
    ASSERT_EQ(l.wurzel->ElementProviderFromPoint(r.left + r.width / 2, r.top + r.height / 2, &f), S_OK);
    ASSERT_NE(f, nullptr);
    // The deepest node there: the field itself or a part of it.
    Halt getroffen(static_cast<UiaElement*>(f));
    std::int32_t id = getroffen->Id();
    const auto stand = l.baum->Stand();
    for (int i = 0; i < 10 && id != portId && stand->Knoten.Finde(id); ++i) id = stand->Knoten.Finde(id)->Eltern;
    EXPECT_EQ(id, portId);
  });
  ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return port->SetFocus(); }), S_OK);
  l.Stand();
  Fremd([&] {
    IRawElementProviderFragment* f = nullptr;
    ASSERT_EQ(l.wurzel->GetFocus(&f), S_OK);
    Halt fokus(static_cast<UiaElement*>(f));
    EXPECT_EQ(fokus.get(), port.get());
  });
  EXPECT_TRUE(Gesehen(ab, "Event", port->Einfach(), 20005));

  // A radio button chosen; on the key page the disabled "Weiter" returns quietly and its
  // refusal comes as an announcement.
  l.BlaettereBis("KI");
  Halt api = l.Provider(R::Optionsfeld, u"Ein Anbieter mit API-Schlüssel");
  EXPECT_EQ(l.Rufe([&] { return api->Select(); }), S_OK);
  l.Stand();
  EXPECT_EQ(l.p.f->Zustand().Wahl.Ki, KiWeg::ApiSchluessel);
  Fremd([&] {
    BOOL gewaehlt = TRUE;
    EXPECT_EQ(api->get_IsSelected(&gewaehlt), S_OK);
  });
  EXPECT_EQ(l.Rufe([&] { return weiter->Invoke(); }), S_OK);
  ASSERT_EQ(l.Seite(), "API-Schlüssel");
  ASSERT_FALSE(l.Zauberer()->Weiterknopf()->IsEnabled());
  ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return weiter->Invoke(); }), S_OK);
  l.Stand();
  EXPECT_EQ(l.Seite(), "API-Schlüssel");
  bool angesagt = false;
  for (const Ruf& n : Rufe(ab, "Notification"))
    angesagt |= n.Text == u"Auslösen ist nicht möglich: Das Element ist nicht aktiv.|Varnek.UI.Ansage";
  EXPECT_TRUE(angesagt);

  // 64 actions wait for the window's thread: the next one on the disabled button is the
  // node-disabled error, on an enabled one a quiet refusal that runs nothing.
  Halt zurueck = l.Provider(R::Schaltflaeche, u"Zurück");
  Halt schluessel = l.Provider(R::Kennwortfeld);
  l.Stand();
  Fremd([&] {
    for (int i = 0; i < 64; ++i) ASSERT_EQ(zurueck->SetFocus(), S_OK) << i;
    EXPECT_EQ(weiter->Invoke(), kNichtAktiv);
    EXPECT_EQ(zurueck->Invoke(), S_OK);
  });
  l.Stand();
  EXPECT_EQ(l.Seite(), "API-Schlüssel");
  EXPECT_TRUE(l.Zauberer()->Zurueckknopf()->IsFocused());

  // Back to the AI page: the key field's node is gone, its provider disconnected.
  ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return zurueck->Invoke(); }), S_OK);
  l.Stand();
  ASSERT_EQ(l.Seite(), "KI");
  Fremd([&] { Text(schluessel.get(), 30005, &hr); });
  EXPECT_EQ(hr, kNichtMehr);
  EXPECT_TRUE(Gesehen(ab, "Disconnect", schluessel->Einfach(), 0));

  // A check box toggled.
  EXPECT_EQ(l.Rufe([&, claude = l.Provider(R::Optionsfeld, u"Claude mit Abo")] { return claude->Select(); }), S_OK);
  l.BlaettereBis("Autostart");
  Halt haken = l.Provider(R::Kontrollkaestchen, u"Bei jeder Anmeldung im Hintergrund starten");
  ASSERT_TRUE(l.p.f->Zustand().Wahl.Autostart);
  ab = aufzeichnung.Anzahl();
  EXPECT_EQ(l.Rufe([&] { return haken->Toggle(); }), S_OK);
  l.Stand();
  EXPECT_FALSE(l.p.f->Zustand().Wahl.Autostart);
  int umschaltzustand = -1;
  Fremd([&] { EXPECT_EQ(haken->get_ToggleState(&umschaltzustand), S_OK); });
  EXPECT_EQ(umschaltzustand, 0);
  EXPECT_TRUE(Gesehen(ab, "Property", haken->Einfach(), 30086));

  // The window closed: every held provider answers that its element is gone.
  l.p.f->Close();
  l.Runde();
  Fremd([&] {
    for (UiaElement* e : {l.wurzel.get(), haken.get(), weiter.get()}) {
      HRESULT h = S_OK;
      Text(e, 30005, &h);
      EXPECT_EQ(h, kNichtMehr);
    }
    EXPECT_EQ(haken->Toggle(), kNichtMehr);
    EXPECT_EQ(weiter->Invoke(), kNichtMehr);
  });
}

}  // namespace
}  // namespace varnek::fristwerk::installer::wizard
