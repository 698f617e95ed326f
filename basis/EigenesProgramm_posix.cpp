/*
 * Finds the running executable by reading the link /proc/self/exe; any failure to read it gives
 * none.
 */
#include <filesystem>
#include <system_error>

#include "basis/EigenesProgramm.h"
#include "basis/Pfad.h"

namespace varnek::basis {

std::optional<std::string> EigenesProgramm() {
  std::error_code ec;
  const auto pfad = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return PfadText(pfad);
}

}  // namespace varnek::basis
