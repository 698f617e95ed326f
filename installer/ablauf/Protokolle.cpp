/*
 * Builds time-stamped log lines, appends text to a log, and cuts the tail of a file into lines.
 * The platform work sits behind three private calls: append, read the tail, convert to local time.
 * Building and appending are separate steps, so what is passed to the append must already carry
 * its line end.
 */
#include "installer/ablauf/Protokolle.h"

#include <cstdio>
#include <ctime>
#include <mutex>

#include "basis/Fehler.h"
#include "basis/Utf.h"

namespace varnek::fristwerk::installer {

std::string Protokolle::Zeile(std::string_view text, std::chrono::system_clock::time_point zeit) {
  std::tm t{};
  Ortszeit(std::chrono::system_clock::to_time_t(zeit), t);
  char kopf[32];
  std::snprintf(kopf, sizeof kopf, "%04d-%02d-%02d %02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  std::string zeile = kopf;
  zeile += text;
  zeile += "\r\n";
  return zeile;
}

void Protokolle::HaengeAn(const std::string& pfad, std::string_view daten) {
  // Child-process output arrives on two threads at once; without this lock one of two
  // writers could find the file held and lose its line.
  static std::mutex sperre;
  std::lock_guard s(sperre);
  SchreibeAnsEnde(pfad, daten);
}

std::vector<std::string> Protokolle::LetzteZeilen(const std::string& pfad, int anzahl, std::int64_t hoechstens) {
  if (anzahl < 0) throw basis::BereichFehler("anzahl");
  if (hoechstens < 0) throw basis::BereichFehler("hoechstens");
  bool abgeschnitten = false;
  const std::string roh = LiesEnde(pfad, hoechstens, abgeschnitten);
  // The byte window may begin or end inside a character; the round trip through UTF-16 replaces
  // such broken bytes.
  const std::string text = basis::Utf8(basis::Utf16(roh, basis::Schlecht::Ersetzen), basis::Schlecht::Ersetzen);
  std::vector<std::string> stuecke;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t lf = text.find('\n', anfang);
    std::string stueck = text.substr(anfang, lf == std::string::npos ? std::string::npos : lf - anfang);
    while (!stueck.empty() && stueck.back() == '\r') stueck.pop_back();
    stuecke.push_back(std::move(stueck));
    if (lf == std::string::npos) break;
    anfang = lf + 1;
  }
  // With the 18 bytes "eins\r\nzwei\r\ndrei\r\n" and a limit of 9, the window is "i\r\ndrei\r\n"
  // and the fragment "i" goes. A sole piece stays, otherwise one overlong line would yield
  // nothing.
  if (abgeschnitten && stuecke.size() > 1) stuecke.erase(stuecke.begin());
  // A closing line break, like an empty file, leaves an empty last piece that is not a line.
  if (!stuecke.empty() && stuecke.back().empty()) stuecke.pop_back();
  if (stuecke.size() > static_cast<std::size_t>(anzahl)) stuecke.erase(stuecke.begin(), stuecke.end() - anzahl);
  return stuecke;
}

}  // namespace varnek::fristwerk::installer
