#pragma once
// Log files: the line format, the whole-line append shared by all threads of the process,
// and the reader of a log's last lines.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::fristwerk::installer {

class Protokolle {
public:
  Protokolle() = delete;

  // Local time "yyyy-MM-dd HH:mm:ss", a blank, the text, CR LF.
  static std::string Zeile(std::string_view text, std::chrono::system_clock::time_point zeit);

  // Appends `daten` to the file (created when missing) in one write, under one lock for
  // the whole process, so that lines of concurrent callers never mix. The file is opened
  // so that other processes may read and append meanwhile. Raises basis::EinAusgabeFehler
  // or basis::ZugriffFehler.
  static void HaengeAn(const std::string& pfad, std::string_view daten);

  // The last `anzahl` lines within the last `hoechstens` bytes of a text file that another
  // process may be writing. Negative counts raise basis::BereichFehler; read errors
  // basis::EinAusgabeFehler or basis::ZugriffFehler.
  static std::vector<std::string> LetzteZeilen(const std::string& pfad, int anzahl, std::int64_t hoechstens);

private:
  // Platform layer.
  static void SchreibeAnsEnde(const std::string& pfad, std::string_view daten);
  static std::string LiesEnde(const std::string& pfad, std::int64_t hoechstens, bool& abgeschnitten);
  static void Ortszeit(std::time_t zeit, std::tm& ergebnis);
};

}  // namespace varnek::fristwerk::installer
