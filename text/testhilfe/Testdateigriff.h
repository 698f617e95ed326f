#pragma once
// Tests only: open files through the platform's own calls (AbgebildeteDatei_posixTest.cpp,
// AbgebildeteDatei_windowsTest.cpp).
#include <cstddef>
#include <filesystem>
#include <string>

#include "text/AbgebildeteDatei.h"

namespace varnek::text::testhilfe {

Dateigriff OeffneLesend(const std::filesystem::path& datei);
void Schliesse(Dateigriff griff);
// Reads up to `anzahl` bytes from the start of the file through the handle.
std::string LiesAnfang(Dateigriff griff, std::size_t anzahl);

}  // namespace varnek::text::testhilfe
