#pragma once
// Where tests put what they write (pictures, review sheets): the build folder of the test
// binary, whatever folder the binary is started from, so that nothing lands in the sources.
#include <filesystem>

namespace varnek::basis::test {

inline std::filesystem::path Ausgabepfad(const std::filesystem::path& name) {
  if (name.has_root_path()) return name;
#ifdef VARNEK_AUSGABEORDNER
  return std::filesystem::path(VARNEK_AUSGABEORDNER) / name;
#else
  return name;
#endif
}

}  // namespace varnek::basis::test
