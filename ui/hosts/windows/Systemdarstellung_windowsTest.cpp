// The system's own sources under Wine: the registry value and the animation switch end to end,
// the fallbacks where Wine has nothing (no UI settings class, no window-manager colour, build
// 7601).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "basis/Windowsgriff.h"
#include "ui/hosts/windows/Systemdarstellung.h"
#include "ui/hosts/windows/UiEinstellungen.h"

namespace varnek::ui {
namespace {

constexpr const wchar_t* Schluessel = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

bool UnterWine() { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr; }

// Runs the system's reg.exe and waits for it (at most 60 s).
DWORD Reg(const std::wstring& argumente) {
  std::wstring zeile = L"reg.exe " + argumente;
  STARTUPINFOW si{};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, zeile.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return GetLastError() | 0x80000000u;
  const basis::Griff faden(pi.hThread), prozess(pi.hProcess);
  DWORD code = 0xFFFFFFFF;
  if (WaitForSingleObject(prozess.Wert(), 60000) == WAIT_OBJECT_0) GetExitCodeProcess(prozess.Wert(), &code);
  return code;
}

class SystemdarstellungEcht : public testing::Test {
protected:
  void SetUp() override {
    DWORD wert = 0, groesse = sizeof(wert);
    hatte_ = RegGetValueW(HKEY_CURRENT_USER, Schluessel, L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &wert,
                          &groesse) == ERROR_SUCCESS;
    alt_ = wert;
    BOOL an = TRUE;
    SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &an, 0);
    animation_ = an;
  }
  void TearDown() override {
    if (hatte_)
      Reg(L"add \"HKCU\\" + std::wstring(Schluessel) + L"\" /v AppsUseLightTheme /t REG_DWORD /d " +
          std::to_wstring(alt_) + L" /f");
    else
      Reg(L"delete \"HKCU\\" + std::wstring(Schluessel) + L"\" /v AppsUseLightTheme /f");
    SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(static_cast<INT_PTR>(animation_)), 0);
  }
  bool hatte_ = false;
  DWORD alt_ = 0;
  BOOL animation_ = TRUE;
};

TEST_F(SystemdarstellungEcht, HellesThemaAusDerRegistrierung) {
  const struct {
    const wchar_t* argumente;
    bool dunkel;
  } faelle[] = {
      {L"/t REG_DWORD /d 0", true},
      {L"/t REG_DWORD /d 1", false},
      {L"/t REG_SZ /d 0", false},  // another type counts as light
      {nullptr, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.argumente ? f.argumente : L"gelöscht");
    const std::wstring ziel = L"\"HKCU\\" + std::wstring(Schluessel) + L"\" /v AppsUseLightTheme ";
    const DWORD code = f.argumente ? Reg(L"add " + ziel + f.argumente + L" /f") : Reg(L"delete " + ziel + L"/f");
    if (f.argumente) {
      ASSERT_EQ(code, 0u);
    }
    EXPECT_EQ(Systemdarstellung::Lies().Dunkel, f.dunkel);
  }
}

TEST_F(SystemdarstellungEcht, AnimationenAusHeisstBewegungReduziert) {
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(FALSE), 0));
  EXPECT_TRUE(Systemdarstellung::Lies().BewegungReduziert);
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<void*>(TRUE), 0));
  EXPECT_FALSE(Systemdarstellung::Lies().BewegungReduziert);
}

TEST(SystemdarstellungWine, RueckfaelleWoWineNichtsHat) {
  if (!UnterWine()) GTEST_SKIP() << "nur unter Wine: dort fehlen die UI-Einstellungen";
  // No UI settings class and no window-manager colour: the fixed accent.
  EXPECT_EQ(UiEinstellungen::Akzent(), std::nullopt);
  EXPECT_EQ(UiEinstellungen::Farbe(9), std::nullopt);
  const SystemDarstellung a = Systemdarstellung::Lies();
  EXPECT_EQ(a.Akzent, (Color{0xFF, 0x00, 0x78, 0xD4}));
  EXPECT_EQ(a.Systemschrift, u"Segoe UI");
  EXPECT_FALSE(a.HoherKontrast);
  EXPECT_EQ(a.Kontrastfarben, std::nullopt);
  EXPECT_EQ(Systemdarstellung::Lies(), a);
}

// A thread that is already a single-threaded apartment keeps it: the request reports the
// changed mode, does not uninitialise, and COM still works on the thread afterwards.
TEST(SystemdarstellungWine, EinStaFadenBleibtStaFaden) {
  HMODULE ole = LoadLibraryW(L"ole32.dll");
  ASSERT_NE(ole, nullptr);
  auto* init =
      reinterpret_cast<HRESULT(WINAPI*)(void*, DWORD)>(reinterpret_cast<void*>(GetProcAddress(ole, "CoInitializeEx")));
  auto* ende = reinterpret_cast<void(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(ole, "CoUninitialize")));
  ASSERT_TRUE(init && ende);
  HRESULT nachher = E_FAIL;
  std::thread([&] {
    const HRESULT vorher = init(nullptr, 0x2);  // COINIT_APARTMENTTHREADED
    UiEinstellungen::Akzent();
    nachher = init(nullptr, 0x2);
    if (nachher >= 0) ende();
    if (vorher >= 0) ende();
  }).join();
  EXPECT_EQ(nachher, S_FALSE);
}

}  // namespace
}  // namespace varnek::ui
