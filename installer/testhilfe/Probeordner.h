#pragma once
// Tests only: a fresh folder in the temporary folder (or in the folder given), removed with
// everything in it.
#include <filesystem>
#include <string>
#include <system_error>

#include "basis/Datei.h"
#include "basis/Pfad.h"
#include "basis/Zufall.h"

namespace varnek::fristwerk::installer {

struct Probeordner {
  std::filesystem::path pfad = std::filesystem::temp_directory_path() / ("kern-probe-" + basis::ZufallsKennung());

  Probeordner() { std::filesystem::create_directories(pfad); }
  // An empty `unter` is the temporary folder.
  explicit Probeordner(const std::filesystem::path& unter)
      : pfad((unter.empty() ? std::filesystem::temp_directory_path() : unter) /
             ("kern-probe-" + basis::ZufallsKennung())) {
    std::filesystem::create_directories(pfad);
  }
  ~Probeordner() {
    std::error_code ec;
    std::filesystem::remove_all(pfad, ec);
  }
  Probeordner(const Probeordner&) = delete;
  Probeordner& operator=(const Probeordner&) = delete;

  std::string Text() const { return basis::PfadText(pfad); }
  std::string Unter(const std::string& name) const { return basis::PfadText(pfad / basis::PfadAus(name)); }
  std::string Schreibe(const std::string& name, const std::string& inhalt) const {
    const auto p = pfad / basis::PfadAus(name);
    std::filesystem::create_directories(p.parent_path());
    basis::ErsetzeDatei(p, inhalt);
    return basis::PfadText(p);
  }
};

}  // namespace varnek::fristwerk::installer
