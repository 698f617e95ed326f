/*
 * Makes the link with one symlink() call; the folder flag is ignored because POSIX links have no
 * such distinction.
 */
#include <unistd.h>

#include "installer/testhilfe/Verweis.h"

namespace varnek::fristwerk::installer::test {

bool LegeVerweisAn(const std::filesystem::path& verweis, const std::filesystem::path& ziel, bool) {
  return ::symlink(ziel.c_str(), verweis.c_str()) == 0;
}

}  // namespace varnek::fristwerk::installer::test
