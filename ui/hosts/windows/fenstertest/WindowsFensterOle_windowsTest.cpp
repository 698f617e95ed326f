// Drops onto a real window and drags out of it under Wine: shell drops, the OLE drop target,
// our own drag dropped on our own window, and drags to and from another process.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "basis/Fehler.h"
#include "basis/Windowsgriff.h"
#include "basis/testhilfe/ErwarteFehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/DataObject.h"
#include "ui/core/Dateiversprechen.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Ziehordner.h"
#include "ui/core/testhilfe/TestElemente.h"
#include "ui/hosts/windows/Formatwandler.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/WindowsZiehziel.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using basis::test::ErwarteFehler;

using namespace std::chrono_literals;
using test::PumpeBis;
using test::PumpeLeer;

HWND H(const std::shared_ptr<WindowsFenster>& f) { return static_cast<HWND>(f->Griff()); }

// A DROPFILES block as the shell hands it to WM_DROPFILES, with the drop point.
HGLOBAL Dateiablage(const std::vector<std::u16string>& namen, LONG x, LONG y) {
  // In DROPFILES the drop point follows the 4-byte offset of the name list: x lies at byte 4 and y
  // at byte 8. The point is patched into the finished block, and the names stay as the converter
  // wrote them.
  Formatwandler::Bytes b = Formatwandler::Dropfiles(&namen);
  std::memcpy(b.data() + 4, &x, 4);
  std::memcpy(b.data() + 8, &y, 4);
  // By the WM_DROPFILES convention the receiver releases this block, so callers here send it and
  // do not free it.
  return static_cast<HGLOBAL>(Formatwandler::BaueSpeicher(b));
}

// The result keeps its trailing separator, so a file name can be appended directly. Without any
// separator, npos + 1 wraps to 0 and the result is empty.
std::wstring Programmordner() {
  wchar_t p[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, p, MAX_PATH);
  std::wstring s(p);
  return s.substr(0, s.find_last_of(L"\\/") + 1);
}

// The process id keeps test runs at the same time from sharing a file. GetTempPathW already ends
// its path with a backslash.
std::wstring Temporaer(const wchar_t* name) {
  wchar_t t[MAX_PATH];
  GetTempPathW(MAX_PATH, t);
  return std::wstring(t) + name + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

// Takes the bytes as UTF-16 units without conversion or a check for a byte order mark. A missing
// file reads as empty text, and an odd last byte is dropped by the division.
std::u16string LiesDatei(const std::wstring& pfad) {
  std::ifstream f(std::filesystem::path(pfad), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  const std::string b = s.str();
  std::u16string t(b.size() / 2, u'\0');
  std::memcpy(t.data(), b.data(), t.size() * 2);
  return t;
}

// Runs the other application; the caller pumps while it works.
struct Fremdprozess {
  basis::Griff prozess, faden;
  bool Starte(const std::wstring& argumente) {
    // CreateProcessW may write into the command line, so it has to be a mutable string and not a
    // literal. The quotes keep a program folder with spaces in one argument.
    std::wstring zeile = L"\"" + Programmordner() + L"ole_fremd.exe\" " + argumente;
    STARTUPINFOW s{};
    s.cb = sizeof(s);
    PROCESS_INFORMATION p{};
    if (!CreateProcessW(nullptr, zeile.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &s, &p)) return false;
    prozess = basis::Griff(p.hProcess);
    faden = basis::Griff(p.hThread);
    return true;
  }
  // A timeout of 0 only asks and never blocks, so this can serve as a condition while the caller
  // pumps messages.
  bool Beendet() const { return WaitForSingleObject(prozess.Wert(), 0) == WAIT_OBJECT_0; }
  ~Fremdprozess() {
    // Reached with a running process when an ASSERT leaves the test early; the other application
    // would otherwise stay behind with its window. The first check covers a Starte that failed or
    // was never called.
    if (prozess && !Beendet()) TerminateProcess(prozess.Wert(), 9);
  }
};

// A window content that accepts drops with the given effect, behind a real input manager.
struct Annahme {
  std::shared_ptr<test::Knoten> inhalt = FrameworkElement::Neu<test::Knoten>();
  std::shared_ptr<Fensterwurzel> wurzel;
  std::unique_ptr<EingabeVerwaltung> m;
  DragDropEffects antwort = DragDropEffects::Copy;
  std::vector<std::shared_ptr<DataObject>> abgelegt;

  explicit Annahme(WindowsFenster& f) {
    wurzel = std::make_shared<Fensterwurzel>(inhalt);
    // The manager gets a bare pointer to the root. Members are destroyed in reverse order, so m
    // goes before wurzel and this order of declaration must stay.
    m = std::make_unique<EingabeVerwaltung>(wurzel.get());
    // The layout uses the same 320 by 200 as the window from Neu, so the content has its bounds
    // before the first drag event arrives.
    EXPECT_TRUE(LayoutManager::Aktualisiere(wurzel.get(), {320, 200}));
    inhalt->SetAllowDrop(true);
    // One handler serves both events: it answers hover and drop with the same effect, but records
    // the data object just for the drop. A size of abgelegt therefore counts drops, however often
    // the drag hovered.
    for (const RoutedEvent* e : {static_cast<const RoutedEvent*>(UIElement::DragOverEvent),
                                 static_cast<const RoutedEvent*>(UIElement::DropEvent)})
      inhalt->AddHandler(e, RoutedEventHandler<DragEventArgs>::Neu([this, e](UIElement&, DragEventArgs& a) {
                           a.SetEffects(antwort);
                           if (e == UIElement::DropEvent) abgelegt.push_back(a.Data());
                         }),
                         true);
    f.SetzeEingabeVerwaltung(m.get());
    f.Eingabe().Abonniere([this](const EingabeEreignis& e) { m->Verarbeite(e); }).Behalten();
  }
};

// Records the input events of its windows in eingaben, in order of arrival. Tests that send
// messages themselves need no visible window; real drags pass zeigen, because the system looks for
// the target under the cursor.
class WindowsFensterOleTest : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
  }
  std::shared_ptr<WindowsFenster> Neu(bool zeigen = false) {
    FensterOptionen o;
    o.Titel = u"Ablage";
    o.Breite = 320;
    o.Hoehe = 200;
    // A drag goes to whatever window is topmost at the cursor, so another window in front would
    // take the drop.
    o.UeberAllen = true;
    auto f = WindowsFenster::Erzeuge(o);
    f->Eingabe().Abonniere([this](const EingabeEreignis& e) { eingaben.push_back(e); }).Behalten();
    fenster.push_back(f);
    if (zeigen) {
      // At scale 1 the client area ends near x = 60 + 320 = 380, left of the other application's
      // window, which the tests place at x = 520. The two must not overlap, or a drag could land
      // on the wrong one.
      f->SetzeLage({60, 60});
      f->Zeige();
      PumpeLeer();
    }
    return f;
  }
  // The screen point in the middle of the window's client area.
  static POINT Mitte(const std::shared_ptr<WindowsFenster>& f) {
    // At scale 1 the client area of 320 by 200 gives (160, 100), which is then moved to screen
    // coordinates because SetCursorPos expects those.
    RECT r{};
    GetClientRect(H(f), &r);
    POINT p{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
    ClientToScreen(H(f), &p);
    return p;
  }
  // The pointers lead into eingaben and become invalid as soon as an event is added or the vector
  // is cleared. Call it after the pumping is done and use the result before pumping again.
  std::vector<const EingabeEreignis*> Von(EingabeArt art) const {
    std::vector<const EingabeEreignis*> v;
    for (const auto& e : eingaben)
      if (e.Art == art) v.push_back(&e);
    return v;
  }
  void TearDown() override {
    for (auto& f : fenster)
      if (f->Griff()) f->Dispose();
    PumpeLeer();
    // Throws an exception that a handler left behind during the test, so the test fails instead of
    // passing with a swallowed error.
    WindowsFenster::WirfAusstehende();
  }
  std::vector<std::shared_ptr<WindowsFenster>> fenster;
  std::vector<EingabeEreignis> eingaben;
};

TEST_F(WindowsFensterOleTest, ShellAblageMitGrenzen) {
  auto f = Neu();
  EXPECT_TRUE(f->HatAblage());
  std::vector<std::u16string> namen;
  for (int i = 0; i < 12'000; ++i) namen.push_back(u"C:\\d\\" + std::u16string(1, u'a' + i % 26));
  namen[1] = std::u16string(u"C:\\") + std::u16string(32'766, u'x');  // 32,769 units: skipped
  namen[2] = u"relativ.txt";
  SendMessageW(H(f), WM_DROPFILES, reinterpret_cast<WPARAM>(Dateiablage(namen, 30, 40)), 0);
  // A shell drop has no hover phase of its own, so the window reports a hover and then the drop
  // for the single message.
  ASSERT_EQ(eingaben.size(), 2u);
  EXPECT_EQ(eingaben[0].Art, EingabeArt::AblageDarueber);
  EXPECT_EQ(eingaben[1].Art, EingabeArt::AblageAbgelegt);
  // The drop point is in client pixels and arrives divided by the scale; at scale 1.5, x = 30
  // would become 20.
  EXPECT_EQ(eingaben[1].Position, (Point{30 / f->Skalierung(), 40 / f->Skalierung()}));
  EXPECT_EQ(eingaben[1].Erlaubt, DragDropEffects::Copy);
  const auto gelesen = eingaben[1].Daten->GetFiles();
  // The limit counts the names looked at, not those accepted: of the first 10,000 the overlong one
  // drops out, which leaves 9,999. That is why the last entry is namen[9'999] and no later name
  // moves up.
  ASSERT_EQ(gelesen.size(), 9'999u);
  EXPECT_EQ(gelesen[0], namen[0]);
  EXPECT_EQ(gelesen[1], u"relativ.txt");
  EXPECT_EQ(gelesen.back(), namen[9'999]);
  // The relative name remains in the plain list but does not become a file entry: 9,999 - 1 =
  // 9,998.
  EXPECT_EQ(eingaben[1].Daten->GetDateien().size(), 9'998u);
  eingaben.clear();
  // Neither an empty nor an overlong name is usable. With no name left there is no event at all,
  // not even the hover.
  SendMessageW(H(f), WM_DROPFILES, reinterpret_cast<WPARAM>(Dateiablage({u"", std::u16string(40'000, u'y')}, 0, 0)), 0);
  EXPECT_TRUE(eingaben.empty());
}

TEST_F(WindowsFensterOleTest, AblageZielMeldetDemFensterUndNieFehlerAnOle) {
  auto f = Neu(true);
  Annahme annahme(*f);
  bool wirf = false;
  // This second subscriber throws on demand, which lets the test switch from normal answers to a
  // failing handler with the same window.
  f->Eingabe()
      .Abonniere([&](const EingabeEreignis&) {
        if (wirf) throw basis::OperationFehler("Die Ablage scheitert.");
      })
      .Behalten();
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"x");
  ComHalt<WindowsDatenobjekt> objekt(WindowsDatenobjekt::Neu(daten, std::nullopt, std::nullopt));
  // The drop target is called directly, without a system drag, so the test controls the point, the
  // keys and the allowed effects itself.
  ComHalt<WindowsAblage> ablage(WindowsAblage::Neu(f));
  POINT ursprung{0, 0};
  ClientToScreen(H(f), &ursprung);
  const double s = f->Skalierung();
  // OLE passes screen points. Adding the client origin makes (30, 45) the expected client position
  // before scaling.
  const POINTL punkt{ursprung.x + 30, ursprung.y + 45};
  // The value goes in as the effects the source allows and comes back as the chosen one. The extra
  // high bit must not reach the event: Erlaubt below is exactly Copy and Move.
  DWORD effekt = DROPEFFECT_COPY | DROPEFFECT_MOVE | 0x80000000u;
  EXPECT_EQ(ablage->DragEnter(objekt.get(), MK_SHIFT | MK_CONTROL | MK_ALT | MK_LBUTTON, punkt, &effekt), S_OK);
  EXPECT_EQ(effekt, static_cast<DWORD>(DROPEFFECT_COPY));
  ASSERT_FALSE(eingaben.empty());
  EXPECT_EQ(eingaben.back().Art, EingabeArt::AblageDarueber);
  EXPECT_EQ(eingaben.back().Position, (Point{30 / s, 45 / s}));
  EXPECT_EQ(eingaben.back().Modifikatoren, ModifierKeys::Alt | ModifierKeys::Control | ModifierKeys::Shift);
  EXPECT_EQ(eingaben.back().Erlaubt, DragDropEffects::Copy | DragDropEffects::Move);
  EXPECT_EQ(eingaben.back().Daten->GetText(), u"x");
  effekt = DROPEFFECT_LINK;
  EXPECT_EQ(ablage->DragOver(0, punkt, &effekt), S_OK);
  EXPECT_EQ(effekt, 0u);  // the content accepts Copy, the source allows only Link
  // DragOver gets no data object from OLE, so the event has none either; a handler that needs the
  // data must keep it from the entering event.
  EXPECT_EQ(eingaben.back().Daten, nullptr);
  effekt = DROPEFFECT_COPY;
  EXPECT_EQ(ablage->Drop(objekt.get(), 0, punkt, &effekt), S_OK);
  EXPECT_EQ(effekt, static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(annahme.abgelegt.size(), 1u);
  EXPECT_EQ(ablage->DragLeave(), S_OK);
  EXPECT_EQ(eingaben.back().Art, EingabeArt::AblageVerlassen);
  // DragLeave carries no point, so the event reports the origin.
  EXPECT_EQ(eingaben.back().Position, (Point{0, 0}));

  wirf = true;
  // The counter belongs to the thread and may already hold reports from earlier tests, hence the
  // comparison with a starting value.
  const auto vorher = Anwendung::MeldungenDiesesThreads();
  effekt = DROPEFFECT_COPY;
  // The exception must not cross the COM boundary. OLE sees success with effect 0, so the source
  // shows a refusal, while the error is reported once through Anwendung.
  EXPECT_EQ(ablage->DragEnter(objekt.get(), 0, punkt, &effekt), S_OK);
  EXPECT_EQ(effekt, 0u);
  EXPECT_EQ(Anwendung::MeldungenDiesesThreads(), vorher + 1);
  // Without an effect pointer there is nowhere to put an answer, and the call still has to return
  // S_OK.
  EXPECT_EQ(ablage->DragEnter(objekt.get(), 0, punkt, nullptr), S_OK);
  // An empty weak pointer stands for a window that is already gone while OLE still holds the
  // target: the drop is refused with effect 0.
  ComHalt<WindowsAblage> ohneFenster(WindowsAblage::Neu(std::weak_ptr<WindowsFenster>()));
  effekt = DROPEFFECT_COPY;
  EXPECT_EQ(ohneFenster->Drop(objekt.get(), 0, punkt, &effekt), S_OK);
  EXPECT_EQ(effekt, 0u);
}

TEST_F(WindowsFensterOleTest, MtaFadenNimmtShellAblagenAberZiehtNicht) {
  std::string meldung;
  bool ablage = true;
  std::size_t saetze = 0;
  std::thread([&] {
    // The apartment is fixed per thread, so the case needs a thread of its own, and it must be
    // chosen before the window is created. OLE drag and drop cannot be initialized in a
    // multithreaded apartment.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      FensterOptionen o;
      // Created here and not through Neu, because a window may be used and disposed only on the
      // thread that made it, and TearDown runs on the main thread.
      auto f = WindowsFenster::Erzeuge(o);
      f->Eingabe().Abonniere([&](const EingabeEreignis&) { ++saetze; }).Behalten();
      ablage = f->HatAblage();
      EXPECT_FALSE(f->KannHinausziehen());
      meldung = ErwarteFehler<std::exception>(
          [&] { f->ZieheHinausAsync(std::make_shared<DataObject>(), DragDropEffects::Copy); });
      // Without an OLE target the window takes files the older way: the style makes the shell send
      // WM_DROPFILES.
      EXPECT_NE(GetWindowLongPtrW(H(f), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
      SendMessageW(H(f), WM_DROPFILES, reinterpret_cast<WPARAM>(Dateiablage({u"C:\\a"}, 1, 1)), 0);
      f->Dispose();
    }
    // The inner block has already released the window reference, so nothing of it is left on this
    // thread when COM closes.
    CoUninitialize();
  }).join();
  EXPECT_FALSE(ablage);
  EXPECT_EQ(meldung, "Ziehen hinaus braucht OLE (einen STA-Faden).");
  // One WM_DROPFILES gives the hover and the drop, hence two events.
  EXPECT_EQ(saetze, 2u);
}

TEST_F(WindowsFensterOleTest, ZweitesZiehenUndSchliessenWaehrendEsAussteht) {
  auto f = Neu();
  EXPECT_EQ(basis::test::ErwarteFehler<basis::ArgumentNullFehler>(
                [&] { f->ZieheHinausAsync(nullptr, DragDropEffects::Copy); }),
            "Der Wert darf nicht fehlen. (Parameter „daten“)");
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"x");
  EXPECT_TRUE(f->KannHinausziehen());
  // Returns at once with an open result, since the drag itself starts from the message loop.
  // Nothing may pump between here and the Dispose below, or the drag would really begin.
  auto erstes = f->ZieheHinausAsync(daten, DragDropEffects::Copy);
  EXPECT_FALSE(f->KannHinausziehen());
  EXPECT_EQ(ErwarteFehler<std::exception>([&] { f->ZieheHinausAsync(daten, DragDropEffects::Copy); }),
            "Es wird schon hinaus gezogen.");
  std::string fremd;
  // A drag is pending here as well, yet the message names the wrong thread: that check comes
  // before the one for a running drag.
  std::thread([&] {
    fremd = ErwarteFehler<std::exception>([&] { f->ZieheHinausAsync(daten, DragDropEffects::Copy); });
  }).join();
  EXPECT_EQ(fremd, "Ein Fenster gehört dem Thread, der es erzeugt hat.");
  f->Dispose();  // before the message loop starts the drag
  // Closing settles the pending result with None instead of leaving it open, so code that waits
  // for it can go on.
  EXPECT_EQ(erstes->Stand(), Ausgang::Erfuellt);
  EXPECT_EQ(erstes->Wert(), DragDropEffects::None);
  PumpeLeer();
}

TEST_F(WindowsFensterOleTest, EigenesZiehenKommtAlsDasselbeObjektAn) {
  auto f = Neu(true);
  Annahme annahme(*f);
  annahme.antwort = DragDropEffects::Move;
  const POINT m = Mitte(f);
  // The cursor already rests on the target and the test holds no button down, so the drag ends in
  // a drop here without further input.
  SetCursorPos(m.x, m.y);
  PumpeLeer();
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"eigen");
  // An int under a private format has no system clipboard form. It shows why the drop has to
  // deliver the original object and not a copy rebuilt from OLE formats.
  daten->SetData(u"Anwendung.Nur.Hier", 7);
  auto ergebnis = f->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Move);
  // The result can change only while messages are pumped, because both the start of the drag and
  // the drop on this same window run on this thread.
  ASSERT_TRUE(PumpeBis([&] { return ergebnis->Stand() != Ausgang::Offen; }, 10s));
  EXPECT_EQ(ergebnis->Wert(), DragDropEffects::Move);
  EXPECT_FALSE(Oledaten::HatEigene());
  ASSERT_EQ(annahme.abgelegt.size(), 1u);
  // Compares the pointers, not the contents: it is the very object that was given to
  // ZieheHinausAsync.
  EXPECT_EQ(annahme.abgelegt[0], daten);
  const auto abgelegt = Von(EingabeArt::AblageAbgelegt);
  ASSERT_EQ(abgelegt.size(), 1u);
  EXPECT_EQ(abgelegt[0]->Daten, daten);
  EXPECT_EQ(abgelegt[0]->Erlaubt, DragDropEffects::Copy | DragDropEffects::Move);
  const auto darueber = Von(EingabeArt::AblageDarueber);
  ASSERT_FALSE(darueber.empty());
  EXPECT_EQ(darueber[0]->Daten, daten);
  // Half of the client width of 320; the tolerance of 2 absorbs rounding between pixels and scaled
  // units.
  EXPECT_NEAR(abgelegt[0]->Position.X, 160, 2);
  // The system's drag loop took the button release; the window hands the UI one.
  ASSERT_FALSE(eingaben.empty());
  const EingabeEreignis& letztes = eingaben.back();
  EXPECT_EQ(letztes.Art, EingabeArt::ZeigerLosgelassen);
  EXPECT_EQ(letztes.GeaenderteTaste, ZeigerTasten::Links);
  EXPECT_EQ(letztes.Tasten, ZeigerTasten::None);
  EXPECT_FLOAT_EQ(letztes.Druck, 0.5f);
  EXPECT_TRUE(f->KannHinausziehen());
}

TEST_F(WindowsFensterOleTest, FremdeQuelleLegtAufUnserFensterAb) {
  auto f = Neu(true);
  Annahme annahme(*f);
  const POINT m = Mitte(f);
  // Pairs the argument that tells the other application what to offer with the check of what
  // arrived here.
  struct Fall {
    const wchar_t* art;
    std::function<void(const DataObject&)> pruefe;
  } faelle[] = {
      {L"text", [](const DataObject& d) { EXPECT_EQ(d.GetText(), u"Fremder Text \u00e4\U0001F600"); }},
      {L"pfade",
       [](const DataObject& d) {
         const auto p = d.GetFiles();
         // Exactly the number of names that the shell test shows as the limit, so here none may be
         // missing.
         ASSERT_EQ(p.size(), 10'000u);
         EXPECT_EQ(p[9'999], u"C:\\fremd\\datei9999.txt");
         EXPECT_EQ(d.GetDateien().size(), 10'000u);
       }},
      {L"url",
       [](const DataObject& d) { EXPECT_EQ(d.GetAdressen(), (DataObject::Adressen{u"https://beispiel.de/fremd"})); }},
      {L"html",
       [](const DataObject& d) {
         const std::any* h = d.GetData(DataObject::HtmlFormat);
         ASSERT_TRUE(h);
         EXPECT_EQ(std::any_cast<std::u16string>(*h), u"<i>kursiv \u00e4</i>");
       }},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(std::string(fall.art, fall.art + wcslen(fall.art)));
    eingaben.clear();
    SetCursorPos(m.x, m.y);
    PumpeLeer();
    const std::wstring datei = Temporaer(L"ole-quelle-");
    // Removes a leftover with the same process id, so an old result cannot be mistaken for this
    // run's.
    DeleteFileW(datei.c_str());
    Fremdprozess p;
    ASSERT_TRUE(p.Starte(std::wstring(L"quelle ") + fall.art + L" \"" + datei + L"\""));
    // Waiting without pumping would hang both sides: the other process runs the drag, but its
    // calls into our drop target are delivered through this thread's message loop.
    ASSERT_TRUE(PumpeBis([&] { return p.Beendet(); }, 20s));
    const auto abgelegt = Von(EingabeArt::AblageAbgelegt);
    ASSERT_EQ(abgelegt.size(), 1u);
    ASSERT_TRUE(abgelegt[0]->Daten);
    fall.pruefe(*abgelegt[0]->Daten);
    EXPECT_EQ(LiesDatei(datei), u"262400 1");  // DRAGDROP_S_DROP, copied
    DeleteFileW(datei.c_str());
  }
}

TEST_F(WindowsFensterOleTest, FremdesZielLiestUnsereFormate) {
  auto f = Neu(true);
  const std::wstring bereit = L"Local\\Varnek.Test.OleFremd." + std::to_wstring(GetCurrentProcessId());
  // Manual reset, so the signal stays set until it has been seen. The process id in the name keeps
  // parallel test runs apart.
  basis::Griff ereignis(CreateEventW(nullptr, TRUE, FALSE, bereit.c_str()));
  const std::wstring datei = Temporaer(L"ole-ziel-");
  DeleteFileW(datei.c_str());
  Fremdprozess p;
  ASSERT_TRUE(p.Starte(L"ziel 520 80 " + bereit + L" \"" + datei + L"\""));
  // Also stops when the process ends early, so a failed start does not use up the 15 seconds; the
  // assertion after Schliesse then tells the two outcomes apart.
  ASSERT_TRUE(PumpeBis([&] { return WaitForSingleObject(ereignis.Wert(), 0) == WAIT_OBJECT_0 || p.Beendet(); }, 15s));
  ereignis.Schliesse();
  ASSERT_FALSE(p.Beendet());
  // The target window was placed at (520, 80) by the arguments above; the cursor goes 120 right
  // and 80 down into it, to (640, 160).
  SetCursorPos(520 + 120, 80 + 80);
  PumpeLeer();
  auto daten = std::make_shared<DataObject>();
  daten->SetText(u"Unser Text \U0001F600");
  daten->SetFiles({u"C:\\unser\\eins.txt", u"C:\\unser\\zwei.txt"});
  daten->SetAdressen({u"https://beispiel.de/unser"});
  auto ergebnis = f->ZieheHinausAsync(daten, DragDropEffects::Copy | DragDropEffects::Move);
  // Waits for the end of the process too, not just for the drag result, because the file it writes
  // is read right afterwards.
  ASSERT_TRUE(PumpeBis([&] { return ergebnis->Stand() != Ausgang::Offen && p.Beendet(); }, 20s));
  EXPECT_EQ(ergebnis->Wert(), DragDropEffects::Copy);
  const std::u16string gelesen = LiesDatei(datei);
  EXPECT_NE(gelesen.find(u"text=Unser Text \U0001F600\n"), std::u16string::npos)
      << std::string(gelesen.begin(), gelesen.end());
  EXPECT_NE(gelesen.find(u"pfade=2|C:\\unser\\eins.txt|C:\\unser\\zwei.txt\n"), std::u16string::npos);
  EXPECT_NE(gelesen.find(u"url=https://beispiel.de/unser\n"), std::u16string::npos);
  EXPECT_NE(gelesen.find(u"marke=16\n"), std::u16string::npos);
  // Nothing was dropped on our own window.
  EXPECT_TRUE(Von(EingabeArt::AblageAbgelegt).empty());
  DeleteFileW(datei.c_str());
}

// Records what the drag asks of a file promise and writes no files. The methods are const in the
// interface, so the records are mutable; the delivery counts as finished at once.
class Lieferschein final : public Dateiversprechen {
public:
  mutable std::vector<std::pair<std::u16string, std::int32_t>> lieferungen;
  mutable int ohneZiel = 0;
  std::shared_ptr<Ausstehend<bool>> LiefereAsync(const std::u16string& ordner, std::int32_t wirkung) const override {
    lieferungen.emplace_back(ordner, wirkung);
    return Ausstehend<bool>::Fertig(true);
  }
  void OhneZiel() const override { ++ohneZiel; }
};

TEST_F(WindowsFensterOleTest, VersprocheneDateienKommenInDenOrdnerDesEmpfaengers) {
  auto f = Neu(true);
  wchar_t t[MAX_PATH];
  GetTempPathW(MAX_PATH, t);
  const std::filesystem::path ordner =
      std::filesystem::path(t) / ("empfaenger-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(ordner);
  const std::wstring w = ordner.wstring();
  // wchar_t is a UTF-16 unit on Windows, so copying unit by unit loses nothing.
  const std::u16string ordner16(w.begin(), w.end());
  // Points the search for the receiving folder at the test's own directory. The setting is static
  // and outlives the test, so the guard below resets it even when an ASSERT returns early.
  WindowsZiehziel::SetzeVorgabewurzeln(std::vector<std::u16string>{ordner16});
  struct Zurueck {
    ~Zurueck() { WindowsZiehziel::SetzeVorgabewurzeln(std::nullopt); }
  } zurueck;
  const std::wstring bereit = L"Local\\Varnek.Test.OleFremd.V" + std::to_wstring(GetCurrentProcessId());
  basis::Griff ereignis(CreateEventW(nullptr, TRUE, FALSE, bereit.c_str()));
  const std::wstring datei = Temporaer(L"ole-versprechen-");
  Fremdprozess p;
  ASSERT_TRUE(p.Starte(L"ziel 520 80 " + bereit + L" \"" + datei + L"\" \"" + w + L"\""));
  ASSERT_TRUE(PumpeBis([&] { return WaitForSingleObject(ereignis.Wert(), 0) == WAIT_OBJECT_0 || p.Beendet(); }, 15s));
  ereignis.Schliesse();
  SetCursorPos(520 + 120, 80 + 80);
  PumpeLeer();
  const auto schein = std::make_shared<Lieferschein>();
  auto daten = std::make_shared<DataObject>();
  daten->SetData(DataObject::VersprechenFormat, DataObject::Versprechen{schein});
  auto ergebnis = f->ZieheHinausAsync(daten, DragDropEffects::Copy);
  ASSERT_TRUE(PumpeBis([&] { return ergebnis->Stand() != Ausgang::Offen; }, 20s));
  EXPECT_EQ(ergebnis->Wert(), DragDropEffects::Copy);
  // The drag result can come before the delivery, which needs a second wait. It also ends on
  // OhneZiel, so a target that was not found fails at once and not after 15 seconds.
  ASSERT_TRUE(PumpeBis([&] { return !schein->lieferungen.empty() || schein->ohneZiel > 0; }, 15s));
  ASSERT_EQ(schein->lieferungen.size(), 1u);
  // The effect is passed as a number: 1 is Copy, the one effect this drag allowed.
  EXPECT_EQ(schein->lieferungen[0], std::make_pair(ordner16, 1));
  const std::u16string gelesen = LiesDatei(datei);
  const auto stelle = gelesen.find(u"pfade=1|");
  ASSERT_NE(stelle, std::u16string::npos);
  // Skips the 8 characters of the searched prefix and takes the rest up to the line end, which is
  // the path of the single offered folder.
  const std::u16string marke = gelesen.substr(stelle + 8, gelesen.find(u'\n', stelle) - stelle - 8);
  EXPECT_TRUE(Ziehordner::IstMarke(marke));
  EXPECT_EQ(gelesen.find(u"text=\n"), 0u);  // only the marker folder is offered
  // The copy in the receiver's folder and the marker itself are gone again.
  EXPECT_TRUE(PumpeBis([&] { return std::filesystem::is_empty(ordner); }, 5s));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(std::wstring(marke.begin(), marke.end()))));
  DeleteFileW(datei.c_str());
  std::error_code ec;
  // The overload with an error code does not throw, so a failed cleanup cannot turn the test red.
  std::filesystem::remove_all(ordner, ec);
}

}  // namespace
}  // namespace varnek::ui
