/*
 * Makes the link through Win32, where folder and file links differ, so `ordner` must match the
 * target; the unprivileged flag permits links without elevation in developer mode.
 */
#include <windows.h>

#include "installer/testhilfe/Verweis.h"

namespace varnek::fristwerk::installer::test {

bool LegeVerweisAn(const std::filesystem::path& verweis, const std::filesystem::path& ziel, bool ordner) {
  const DWORD art = (ordner ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
  return CreateSymbolicLinkW(verweis.c_str(), ziel.c_str(), art) != 0;
}

}  // namespace varnek::fristwerk::installer::test
