/*
 * Answers the questions about user and machine on POSIX systems. Heim and LokaleDaten ask the
 * environment through Variable before they fall back, while the two folder makers call mkdir
 * themselves so that mode 0700 applies from the moment a folder exists.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "basis/Pfad.h"
#include "basis/Zufall.h"
#include "installer/system/Benutzerorte.h"

namespace varnek::fristwerk::installer {

namespace fs = std::filesystem;

bool Benutzerorte::IstWindows() { return false; }

bool Benutzerorte::IstMac() {
#ifdef __APPLE__
  return true;
#else
  return false;
#endif
}

std::optional<std::string> Benutzerorte::Heim() {
  // An empty HOME counts as unset and falls through to the password database.
  if (auto heim = Variable("HOME"); heim && !heim->empty()) return heim;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return std::string(pw->pw_dir);
  return std::nullopt;
}

std::string Benutzerorte::LokaleDaten() {
  // A relative XDG_DATA_HOME is ignored; with HOME=/home/u the result is then
  // /home/u/.local/share.
  if (auto xdg = Variable("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) return *xdg;
  return basis::PfadText(fs::path(Heim().value_or("")) / ".local" / "share");
}

std::optional<std::string> Benutzerorte::EigenerPfad() {
  std::error_code ec;
  const fs::path p = fs::read_symlink("/proc/self/exe", ec);
  if (ec || p.empty()) return std::nullopt;
  return basis::PfadText(p);
}

std::optional<std::string> Benutzerorte::Variable(std::string_view name) {
  const char* wert = std::getenv(std::string(name).c_str());
  if (!wert) return std::nullopt;
  return std::string(wert);
}

void Benutzerorte::ErstelleEigenenOrdner(const std::string& ordner) {
  const fs::path p = basis::PfadAus(ordner);
  if (fs::is_directory(p)) return;
  // Missing parents get the usual rights; only the last folder is made with 0700.
  if (p.has_parent_path() && p.parent_path() != p) fs::create_directories(p.parent_path());
  // EEXIST is no failure if another process made the folder after the check above.
  if (::mkdir(p.c_str(), 0700) != 0 && !(errno == EEXIST && fs::is_directory(p)))
    throw fs::filesystem_error("mkdir", p, std::error_code(errno, std::generic_category()));
}

std::string Benutzerorte::ErstelleNeuenOrdner(const std::string& in, std::string_view praefix) {
  for (int versuch = 0;; ++versuch) {
    const fs::path p = basis::PfadAus(in) / (std::string(praefix) + basis::ZufallsKennung().substr(0, 12));
    if (::mkdir(p.c_str(), 0700) == 0) return basis::PfadText(p);
    // mkdir tests and creates in one step, so a taken name shows as EEXIST and a new one is drawn.
    // Other errors end at once, a clash only after 101 tries (versuch 0 to 100).
    if (errno != EEXIST || versuch >= 100)
      throw fs::filesystem_error("mkdir", p, std::error_code(errno, std::generic_category()));
  }
}

}  // namespace varnek::fristwerk::installer
