#pragma once
// The file-system operations of the unpacker, one implementation per platform.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "installer/archiv/Archive.h"

namespace varnek::fristwerk::installer::archivsystem {

Pfadregeln Regeln();
// True when the path exists and is itself a link (symbolic link, junction, other reparse
// point); links are not followed.
bool IstVerweis(const std::filesystem::path& pfad);
// Removes whatever non-folder entry or link sits at the path (not what a link points to).
void EntferneEintrag(const std::filesystem::path& pfad);

// A file created anew, exclusively; never opened through a link.
class NeueDatei {
public:
  virtual ~NeueDatei() = default;
  virtual void Schreibe(std::span<const std::uint8_t> daten) = 0;
  virtual void Schliesse() = 0;
};
std::unique_ptr<NeueDatei> ErzeugeDatei(const std::filesystem::path& pfad);

}  // namespace varnek::fristwerk::installer::archivsystem
