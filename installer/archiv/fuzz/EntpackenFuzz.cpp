// Unpacking arbitrary bytes to disk, as tar.gz and as ZIP: damage
// ends as the readers' errors, nothing appears beside the target and no link is created.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "archiv/GzipLeser.h"
#include "basis/Fehler.h"
#include "installer/archiv/Archive.h"
#include "installer/archiv/ZipEntpacker.h"

using namespace varnek::fristwerk::installer;
namespace fs = std::filesystem;

namespace {

// One folder per process, removed again when the run ends.
struct Ordner {
  fs::path pfad = fs::temp_directory_path() / ("entpacken-fuzz-" + std::to_string(::getpid()));
  Ordner() {
    fs::remove_all(pfad);
    fs::create_directories(pfad);
  }
  ~Ordner() {
    std::error_code ec;
    fs::remove_all(pfad, ec);
  }
};

const fs::path& Basis() {
  static const Ordner ordner;
  return ordner.pfad;
}

void Nachsehen() {
  const fs::path& basis = Basis();
  for (auto it = fs::directory_iterator(basis); it != fs::directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (name != "ziel" && name != "a.zip") std::abort();  // written beside the target
  }
  if (fs::exists(basis / "ziel"))
    for (auto it = fs::recursive_directory_iterator(basis / "ziel"); it != fs::recursive_directory_iterator(); ++it)
      if (it->is_symlink()) std::abort();
  fs::remove_all(basis / "ziel");
}

template <typename F>
void Versuche(F&& f) {
  try {
    f();
  } catch (const varnek::basis::DatenFehler&) {
  } catch (const varnek::basis::NichtUnterstuetztFehler&) {
  } catch (const varnek::basis::EinAusgabeFehler&) {
    // a name the file system refuses (too long a segment, say)
  }
  Nachsehen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
  const std::string bytes(reinterpret_cast<const char*>(daten), laenge);
  const fs::path ziel = Basis() / "ziel";
  Versuche([&] {
    std::istringstream ein(bytes);
    Archive::EntpackeTarGzAsync(&ein, ziel, {});
  });
  { std::ofstream(Basis() / "a.zip", std::ios::binary) << bytes; }
  Versuche([&] { ZipEntpacker::EntpackeAsync(Basis() / "a.zip", ziel, {}); });
  return 0;
}
