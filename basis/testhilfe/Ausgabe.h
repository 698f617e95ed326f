#pragma once
// Where tests put what they write (pictures, review sheets): the build folder of the test
// binary, whatever folder the binary is started from, so that nothing lands in the sources.
#include <filesystem>

#include "basis/EigenesProgramm.h"
#include "basis/Pfad.h"

namespace varnek::basis::test {

inline std::filesystem::path Ausgabepfad(const std::filesystem::path& name) {
  if (name.has_root_path()) return name;
  // Each binary lives in its build folder. Asking the binary rather than compiling the folder
  // in keeps the compile commands free of the checkout's path, so objects are shared between
  // checkouts through the compiler cache.
  static const std::filesystem::path ordner = [] {
    const auto selbst = EigenesProgramm();
    return selbst ? PfadAus(*selbst).parent_path() : std::filesystem::path();
  }();
  return ordner / name;
}

}  // namespace varnek::basis::test
