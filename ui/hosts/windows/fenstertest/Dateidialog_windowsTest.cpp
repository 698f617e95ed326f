// The system's folder dialog under Wine: found on its own thread, driven through its
// file-name edit, closed and cancelled.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "basis/Abbruch.h"
#include "ui/hosts/windows/Comdialog.h"
#include "ui/hosts/windows/Probedialog.h"
#include "ui/hosts/windows/WindowsDateiauswahl.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/hosts/windows/fenstertest/Pumpe.h"

namespace varnek::ui {
namespace {

using test::PumpeBis;
using test::PumpeLeer;

constexpr int Dateinamenfeld = 1152;
const auto Dialogfrist = std::chrono::seconds(30);

struct Suche {
  DWORD prozess;
  DWORD ausser;
  HWND gefunden = nullptr;
};

BOOL CALLBACK PruefeFenster(HWND h, LPARAM l) {
  auto& s = *reinterpret_cast<Suche*>(l);
  DWORD prozess = 0;
  const DWORD faden = GetWindowThreadProcessId(h, &prozess);
  wchar_t klasse[16] = {};
  GetClassNameW(h, klasse, 16);
  if (prozess == s.prozess && faden != s.ausser && IsWindowVisible(h) && std::wstring(klasse) == L"#32770") {
    s.gefunden = h;
    return FALSE;
  }
  return TRUE;
}

// The visible dialog window of another thread of this process, or null.
HWND Dialogfenster() {
  Suche s{GetCurrentProcessId(), GetCurrentThreadId()};
  EnumWindows(&PruefeFenster, reinterpret_cast<LPARAM>(&s));
  return s.gefunden;
}

HWND WarteAufDialog() {
  HWND dialog = nullptr;
  PumpeBis([&] { return (dialog = Dialogfenster()) != nullptr; }, Dialogfrist);
  return dialog;
}

std::u16string U16(const std::filesystem::path& p) {
  const std::wstring w = p.wstring();
  return std::u16string(w.begin(), w.end());
}

std::filesystem::path Pfad(const std::u16string& p) { return std::filesystem::path(std::wstring(p.begin(), p.end())); }

class DateidialogTest : public testing::Test {
protected:
  void SetUp() override {
    if (!test::HatBildschirm()) GTEST_SKIP() << "kein Bildschirm (DISPLAY)";
    ordner = std::filesystem::temp_directory_path() / L"varnek-dialog-wahl-\u00c4";
    std::filesystem::create_directories(ordner / "innen");
    FensterOptionen o;
    o.Titel = u"Dialogbesitzer";
    fenster = WindowsFenster::Erzeuge(o);
  }
  void TearDown() override {
    // A dialog a failed test left open must not block the next one.
    if (HWND d = Dialogfenster()) PostMessageW(d, WM_CLOSE, 0, 0);
    if (offen) PumpeBis([&] { return offen->Stand() != Ausgang::Offen; }, Dialogfrist);
    if (fenster && fenster->Griff()) fenster->Dispose();
    PumpeLeer();
    WindowsFenster::WirfAusstehende();
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
  }
  std::shared_ptr<Ausstehend<WindowsDateiauswahl::Pfadliste>> Starte(const basis::Abbruch& abbruch = {}) {
    offen = WindowsDateiauswahl::Laufe(fenster->Griff(), &Comdialog::ErzeugeOeffnen,
                                       Dateidialogplan::Ordner(OrdnerOptionen{u"Ordner wählen", false, U16(ordner)}),
                                       false, abbruch);
    return offen;
  }
  bool WarteAufEnde() {
    return PumpeBis([&] { return offen->Stand() != Ausgang::Offen; }, Dialogfrist);
  }

  std::filesystem::path ordner;
  std::shared_ptr<WindowsFenster> fenster;
  std::shared_ptr<Ausstehend<WindowsDateiauswahl::Pfadliste>> offen;
};

TEST_F(DateidialogTest, DasSystemHatDenOeffnenDialog) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    auto dialog = Comdialog::ErzeugeOeffnen();
    ASSERT_TRUE(dialog);
    dialog->Stelle(Dateidialogplan::Ordner({u"Ziel", true, U16(ordner)}));
    dialog->Dispose();
    EXPECT_TRUE(dialog->Entsorgt());
    EXPECT_TRUE(Comdialog::Element(U16(ordner)));
    EXPECT_FALSE(Comdialog::Element(U16(ordner / "gibt es nicht")));
  }
  CoUninitialize();
}

TEST_F(DateidialogTest, EingetippterPfadUndOkGebenDenPfad) {
  Starte();
  HWND dialog = WarteAufDialog();
  ASSERT_TRUE(dialog) << "kein Dialogfenster";
  wchar_t titel[64] = {};
  GetWindowTextW(dialog, titel, 64);
  EXPECT_EQ(std::wstring(titel), L"Ordner wählen");
  HWND feld = GetDlgItem(dialog, Dateinamenfeld);
  ASSERT_TRUE(feld);
  const std::filesystem::path ziel = ordner / "innen";
  SetWindowTextW(feld, ziel.wstring().c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WarteAufEnde());
  ASSERT_EQ(offen->Stand(), Ausgang::Erfuellt);
  const auto pfade = offen->Ergebnis();
  ASSERT_EQ(pfade.size(), 1u);
  EXPECT_TRUE(std::filesystem::equivalent(Pfad(pfade[0]), ziel)) << Pfad(pfade[0]).string();
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DateidialogTest, SchliessenOhneWahlGibtEineLeereListe) {
  Starte();
  HWND dialog = WarteAufDialog();
  ASSERT_TRUE(dialog) << "kein Dialogfenster";
  PostMessageW(dialog, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WarteAufEnde());
  ASSERT_EQ(offen->Stand(), Ausgang::Erfuellt);
  EXPECT_TRUE(offen->Ergebnis().empty());
}

TEST_F(DateidialogTest, AbbruchBeiOffenemDialogSchliesstIhn) {
  basis::AbbruchQuelle quelle;
  Starte(quelle.Token());
  HWND dialog = WarteAufDialog();
  ASSERT_TRUE(dialog) << "kein Dialogfenster";
  quelle.Abbrechen();
  ASSERT_TRUE(WarteAufEnde());
  EXPECT_EQ(offen->Stand(), Ausgang::Abgebrochen);
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(DateidialogTest, SchonAbgebrochenZeigtKeinenDialog) {
  basis::AbbruchQuelle quelle;
  quelle.Abbrechen();
  Starte(quelle.Token());
  EXPECT_EQ(offen->Stand(), Ausgang::Abgebrochen);
  PumpeBis([] { return Dialogfenster() != nullptr; }, std::chrono::milliseconds(1500));
  EXPECT_FALSE(Dialogfenster());
}

// The cancellation lands after the dialog thread looked at the token, before the dialog
// window exists: the window must still close.
TEST_F(DateidialogTest, AbbruchVorDemDialogfensterSchliesstEsBeimErscheinen) {
  basis::AbbruchQuelle quelle;
  auto protokoll = std::make_shared<test::Probeprotokoll>();
  std::atomic<bool> geschlossen = false;
  auto fabrik = [&, protokoll] {
    auto* d = new test::Probedialog(*protokoll);
    d->ergebnis = u"C:\\Ziel";
    d->beimZeigen = [&quelle, &geschlossen, d] {
      quelle.Abbrechen();
      HWND h = CreateWindowExW(0, L"STATIC", L"Probedialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
      const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      MSG m;
      while (IsWindow(h) && std::chrono::steady_clock::now() < ende) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
      }
      geschlossen = !IsWindow(h);
      if (!geschlossen) DestroyWindow(h);
      d->zeigeErgebnis = geschlossen ? Comdialog::Abgewiesen : S_OK;
    };
    return std::make_unique<Comdialog>(d);
  };
  offen = WindowsDateiauswahl::Laufe(fenster->Griff(), fabrik, Dateidialogplan::Ordner({}), false, quelle.Token());
  ASSERT_TRUE(WarteAufEnde());
  EXPECT_EQ(offen->Stand(), Ausgang::Abgebrochen);
  EXPECT_EQ(protokoll->gezeigt, 1);
  EXPECT_TRUE(geschlossen);
}

TEST_F(DateidialogTest, DasFensterWaehltAufEinemArbeitsfaden) {
  std::atomic<bool> fertig = false;
  std::vector<std::shared_ptr<const Ordner>> gewaehlt;
  std::exception_ptr fehler;
  std::thread arbeiter([&] {
    try {
      gewaehlt = fenster->WaehleOrdnerAsync(OrdnerOptionen{u"Ziel", false, U16(ordner)}, {});
    } catch (...) {
      fehler = std::current_exception();
    }
    fertig = true;
  });
  HWND dialog = WarteAufDialog();
  if (dialog) {
    SetWindowTextW(GetDlgItem(dialog, Dateinamenfeld), ordner.wstring().c_str());
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
  PumpeBis([&] { return fertig.load(); }, Dialogfrist);
  if (!fertig)
    if (HWND d = Dialogfenster()) PostMessageW(d, WM_CLOSE, 0, 0);
  PumpeBis([&] { return fertig.load(); }, Dialogfrist);
  arbeiter.join();
  ASSERT_TRUE(dialog) << "kein Dialogfenster";
  ASSERT_FALSE(fehler);
  ASSERT_EQ(gewaehlt.size(), 1u);
  const auto& p = dynamic_cast<const Pfadordner&>(*gewaehlt[0]);
  EXPECT_TRUE(std::filesystem::equivalent(Pfad(p.Pfad()), ordner));
  EXPECT_EQ(p.Name(), u"varnek-dialog-wahl-\u00c4");
  EXPECT_EQ(fenster->Auswahl().Besitzer(), fenster->Griff());
}

TEST_F(DateidialogTest, MehrereOrdnerDurchEineEingesetzteFabrik) {
  auto protokoll = std::make_shared<test::Probeprotokoll>();
  fenster->Auswahl().SetzeFabrik([protokoll] {
    auto* d = new test::Probedialog(*protokoll);
    d->ergebnisse = {u"C:\\eins", u"C:\\zwei\\", std::nullopt, u"D:\\"};
    return std::make_unique<Comdialog>(d);
  });
  std::vector<std::shared_ptr<const Ordner>> gewaehlt;
  std::thread arbeiter([&] { gewaehlt = fenster->WaehleOrdnerAsync(OrdnerOptionen{u"", true, std::nullopt}, {}); });
  arbeiter.join();
  ASSERT_EQ(gewaehlt.size(), 3u);
  EXPECT_EQ(dynamic_cast<const Pfadordner&>(*gewaehlt[1]).Pfad(), u"C:\\zwei");
  EXPECT_EQ(gewaehlt[2]->Name(), u"D:\\");
  EXPECT_EQ(protokoll->besitzer, static_cast<HWND>(fenster->Griff()));
  EXPECT_EQ(protokoll->optionen & 0xA68u, 0xA68u);
}

}  // namespace
}  // namespace varnek::ui
