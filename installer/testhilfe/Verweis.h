#pragma once
// Test helper: makes a symbolic link (folder or file), one implementation per platform.
#include <filesystem>

namespace varnek::fristwerk::installer::test {

// False when the system refuses links here.
bool LegeVerweisAn(const std::filesystem::path& verweis, const std::filesystem::path& ziel, bool ordner);

}  // namespace varnek::fristwerk::installer::test
