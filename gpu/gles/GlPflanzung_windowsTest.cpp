// A program started from a downloads folder must not run a graphics library someone put there
// (or into the current folder): the backends load them from the system folder only.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "gpu/Bibliothek.h"
#include "gpu/Gpu.h"
#include "gpu/gles/Gl.h"

namespace varnek::gpu {
namespace {

namespace fs = std::filesystem;

fs::path ProgrammOrdner() {
  wchar_t pfad[MAX_PATH];
  GetModuleFileNameW(nullptr, pfad, MAX_PATH);
  return fs::path(pfad).parent_path();
}

TEST(GlPflanzung, BibliothekenNebenDemProgrammUndImAktuellenOrdnerWerdenNichtGeladen) {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  if (fs::exists(fs::path(system) / "libEGL.dll")) GTEST_SKIP() << "libEGL.dll im Systemordner";
  const fs::path vorlage = VARNEK_GEPFLANZT;
  ASSERT_TRUE(fs::exists(vorlage)) << vorlage;
  const fs::path nebenan = ProgrammOrdner() / "libEGL.dll";
  const fs::path aktuell = fs::temp_directory_path() / "varnek-pflanzung";
  fs::create_directories(aktuell);
  fs::copy_file(vorlage, nebenan, fs::copy_options::overwrite_existing);
  fs::copy_file(vorlage, aktuell / "libGLESv2.dll", fs::copy_options::overwrite_existing);
  wchar_t vorher[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, vorher);
  SetCurrentDirectoryW(aktuell.wstring().c_str());

  // The ordinary search order would take both: the plants are real, loadable libraries.
  HMODULE a = LoadLibraryW(L"libEGL.dll");
  HMODULE b = LoadLibraryW(L"libGLESv2.dll");
  EXPECT_NE(a, nullptr);
  EXPECT_NE(b, nullptr);
  if (a) FreeLibrary(a);
  if (b) FreeLibrary(b);

  void* griff = reinterpret_cast<void*>(1);
  EXPECT_FALSE(Gl::Versuche({"libEGL.dll"}, griff));
  EXPECT_EQ(griff, nullptr);
  EXPECT_EQ(Bibliothek::Lade("libGLESv2.dll"), nullptr);
  EXPECT_FALSE(Gl::Lade());
  EXPECT_EQ(Gl::eglGetDisplay, nullptr);
  EXPECT_EQ(Gpu::Oeffne(GpuSchnittstelle::OpenGLES, false, {}), nullptr);

  SetCurrentDirectoryW(vorher);
  std::error_code fehler;
  fs::remove(nebenan, fehler);
  fs::remove_all(aktuell, fehler);
}

}  // namespace
}  // namespace varnek::gpu
