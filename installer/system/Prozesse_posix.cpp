#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "basis/Fehler.h"
#include "basis/Systemfehler.h"
#include "installer/system/Prozesse.h"
#include "installer/system/Prozessplattform.h"

extern char** environ;

namespace varnek::fristwerk::installer {

namespace {

[[noreturn]] void StartFehler(const std::string& programm, int fehler) {
  basis::WirfSystemfehler("Das Programm „" + programm + "“ lässt sich nicht starten", basis::Posixcode(fehler));
}

// Owns a file descriptor.
class Fd {
public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      Schliesse();
      fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
  }
  ~Fd() { Schliesse(); }
  int Wert() const { return fd_; }
  void Schliesse() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_ = -1;
};

struct Rohr {
  Fd lesen, schreiben;
};

Rohr NeuesRohr() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    basis::WirfSystemfehler("Eine Pipe lässt sich nicht anlegen", basis::Posixcode(errno));
  return {Fd(fds[0]), Fd(fds[1])};
}

class Aktionen {
public:
  Aktionen() { posix_spawn_file_actions_init(&a_); }
  ~Aktionen() { posix_spawn_file_actions_destroy(&a_); }
  posix_spawn_file_actions_t* Zeiger() { return &a_; }

private:
  posix_spawn_file_actions_t a_;
};

class Attribute {
public:
  Attribute() { posix_spawnattr_init(&a_); }
  ~Attribute() { posix_spawnattr_destroy(&a_); }
  posix_spawnattr_t* Zeiger() { return &a_; }

private:
  posix_spawnattr_t a_;
};

std::vector<char*> Argv(const std::string& programm, const std::vector<std::string>& argumente) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(programm.c_str()));
  for (const auto& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// The parent id of every process, read from /proc/<id>/stat.
std::map<pid_t, pid_t> Eltern() {
  std::map<pid_t, pid_t> eltern;
  DIR* d = ::opendir("/proc");
  if (!d) return eltern;
  while (dirent* e = ::readdir(d)) {
    char* ende = nullptr;
    const long id = std::strtol(e->d_name, &ende, 10);
    if (*ende != '\0' || id <= 0) continue;
    const std::string text = prozessplattform::LiesStat(static_cast<std::int32_t>(id));
    // The command name in parentheses may hold blanks and parentheses itself.
    const auto klammer = text.rfind(')');
    if (klammer == std::string::npos) continue;
    std::istringstream rest(text.substr(klammer + 1));
    std::string zustand;
    long elter = 0;
    if (rest >> zustand >> elter) eltern[static_cast<pid_t>(id)] = static_cast<pid_t>(elter);
  }
  ::closedir(d);
  return eltern;
}

// Stops the tree first so that none of it can fork away, then kills it.
void BeendeBaum(pid_t wurzel) {
  std::set<pid_t> baum{wurzel};
  if (::kill(wurzel, SIGSTOP) != 0) return;
  for (bool neu = true; neu;) {
    neu = false;
    for (const auto& [id, elter] : Eltern()) {
      if (baum.count(elter) && !baum.count(id)) {
        baum.insert(id);
        ::kill(id, SIGSTOP);
        neu = true;
      }
    }
  }
  for (pid_t id : baum) ::kill(id, SIGKILL);
  for (pid_t id : baum) ::kill(id, SIGCONT);
}

// Reads one stream to its end and hands each line (without its end mark) on.
void LiesZeilen(int fd, const std::function<void(const std::string&)>& zeile, std::exception_ptr& fehler) {
  char puffer[4096];
  bool weiter = true;
  prozessplattform::Zeilenteiler teiler([&](const std::string& text) {
    if (!weiter) return;
    try {
      zeile(text);
    } catch (...) {
      fehler = std::current_exception();
      weiter = false;  // keep draining so that the child never blocks on a full pipe
    }
  });
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    teiler.Dazu(puffer, static_cast<std::size_t>(n));
  }
  teiler.Ende();
}

}  // namespace

std::int32_t Prozesse::LaufeVerstecktAsync(const std::string& programm, const std::vector<std::string>* argumente,
                                           const std::function<void(const std::string&)>& zeile,
                                           const basis::Abbruch& abbruch) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  if (!zeile) throw basis::ArgumentNullFehler("zeile");
  abbruch.Pruefe();

  Rohr ein = NeuesRohr(), aus = NeuesRohr(), err = NeuesRohr();
  Aktionen aktionen;
  posix_spawn_file_actions_adddup2(aktionen.Zeiger(), ein.lesen.Wert(), 0);
  posix_spawn_file_actions_adddup2(aktionen.Zeiger(), aus.schreiben.Wert(), 1);
  posix_spawn_file_actions_adddup2(aktionen.Zeiger(), err.schreiben.Wert(), 2);
  Attribute attribute;
  // An own process group catches descendants that lost their parent on cancellation.
  posix_spawnattr_setflags(attribute.Zeiger(), POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(attribute.Zeiger(), 0);

  auto argv = Argv(programm, *argumente);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, programm.c_str(), aktionen.Zeiger(), attribute.Zeiger(), argv.data(), environ);
  if (rc != 0) StartFehler(programm, rc);

  ein.lesen.Schliesse();
  ein.schreiben.Schliesse();  // the child sees the end of its input at once
  aus.schreiben.Schliesse();
  err.schreiben.Schliesse();

  std::exception_ptr fehlerAus, fehlerErr;
  std::thread leserAus([&] { LiesZeilen(aus.lesen.Wert(), zeile, fehlerAus); });
  std::thread leserErr([&] { LiesZeilen(err.lesen.Wert(), zeile, fehlerErr); });

  std::mutex sperre;
  bool beendet = false;
  bool abgebrochen = false;
  {
    basis::AbbruchRueckruf beimAbbruch(abbruch, [&] {
      std::lock_guard<std::mutex> l(sperre);
      if (beendet) return;
      abgebrochen = true;
      BeendeBaum(pid);
      ::kill(-pid, SIGKILL);
    });
    // Wait without reaping, so that the id cannot be reused while the callback may use it.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard<std::mutex> l(sperre);
    beendet = true;
  }
  if (abgebrochen) ::kill(-pid, SIGKILL);  // what is left of the group
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  leserAus.join();
  leserErr.join();
  if (abgebrochen) throw basis::AbbruchFehler();
  if (fehlerAus) std::rethrow_exception(fehlerAus);
  if (fehlerErr) std::rethrow_exception(fehlerErr);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

void Prozesse::Beende(std::int32_t id) {
  if (id <= 0 || id == ::getpid()) return;
  BeendeBaum(static_cast<pid_t>(id));
}

namespace {

void Starte(const std::string& programm, const std::vector<std::string>& argumente,
            const std::optional<std::string>& ordner, bool versteckt, bool suchen) {
  Aktionen aktionen;
  Attribute attribute;
  if (versteckt) {
    posix_spawn_file_actions_addopen(aktionen.Zeiger(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(aktionen.Zeiger(), 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(aktionen.Zeiger(), 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_setflags(attribute.Zeiger(), POSIX_SPAWN_SETSID);
  }
  if (ordner && !ordner->empty()) posix_spawn_file_actions_addchdir_np(aktionen.Zeiger(), ordner->c_str());
  auto argv = Argv(programm, argumente);
  pid_t pid = 0;
  const int rc =
      suchen ? ::posix_spawnp(&pid, programm.c_str(), aktionen.Zeiger(), attribute.Zeiger(), argv.data(), environ)
             : ::posix_spawn(&pid, programm.c_str(), aktionen.Zeiger(), attribute.Zeiger(), argv.data(), environ);
  if (rc != 0) StartFehler(programm, rc);
  // Nobody waits for it; a quiet reaper keeps it from lingering as a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Prozesse::StarteVersteckt(const std::string& programm, const std::vector<std::string>* argumente,
                               const std::optional<std::string>& ordner) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  Starte(programm, *argumente, ordner, true, false);
}

std::int32_t Prozesse::LaufeMitKonsole(const std::string& programm, const std::vector<std::string>* argumente,
                                       const std::optional<std::string>& ordner) {
  if (!argumente) throw basis::ArgumentNullFehler("argumente");
  Aktionen aktionen;
  if (ordner && !ordner->empty()) posix_spawn_file_actions_addchdir_np(aktionen.Zeiger(), ordner->c_str());
  auto argv = Argv(programm, *argumente);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, programm.c_str(), aktionen.Zeiger(), nullptr, argv.data(), environ);
  if (rc != 0) StartFehler(programm, rc);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 1;
}

void Prozesse::StarteProgramm(const std::string& programm) {
  if (programm.empty()) throw basis::ArgumentNullFehler("programm");
  const auto elter = std::filesystem::path(programm).parent_path();
  std::optional<std::string> ordner;
  if (!elter.empty()) ordner = elter.string();
  Starte(programm, {}, ordner, false, false);
}

void Prozesse::Oeffne(const std::string& ziel) { Starte("xdg-open", {ziel}, std::nullopt, true, true); }

namespace prozessplattform {

std::string LiesZuEnde(int fd) {
  std::string text;
  char puffer[1024];
  for (;;) {
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    if (n > 0) {
      text.append(puffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      return text;
    } else if (errno != EINTR) {
      return {};
    }
  }
}

std::string LiesStat(std::int32_t id) {
  const int fd = ::open(("/proc/" + std::to_string(id) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text = LiesZuEnde(fd);
  ::close(fd);
  return text;
}

std::optional<std::int32_t> Elternprozess() { return static_cast<std::int32_t>(::getppid()); }

std::vector<Eintrag> Prozessliste() {
  std::vector<Eintrag> liste;
  const pid_t selbst = ::getpid();
  DIR* d = ::opendir("/proc");
  if (!d) return liste;
  while (dirent* e = ::readdir(d)) {
    char* ende = nullptr;
    const long id = std::strtol(e->d_name, &ende, 10);
    if (*ende != '\0' || id <= 0 || id == selbst) continue;
    Eintrag eintrag{static_cast<std::int32_t>(id), std::nullopt};
    char puffer[4096];
    const std::string link = std::string("/proc/") + e->d_name + "/exe";
    const ssize_t n = ::readlink(link.c_str(), puffer, sizeof puffer);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof puffer)
      eintrag.Programm = std::string(puffer, static_cast<std::size_t>(n));
    liste.push_back(std::move(eintrag));
  }
  ::closedir(d);
  return liste;
}

std::vector<std::string> Suchpfade() {
  const char* pfad = std::getenv("PATH");
  return {pfad ? std::string(pfad) : std::string()};
}

char Suchtrenner() { return ':'; }

// POSIX search paths hold no references that the system would expand.
std::string Erweitere(const std::string& text) { return text; }

bool IstGueltigerPfad(const std::string& text) { return !text.empty() && text.find('\0') == std::string::npos; }

}  // namespace prozessplattform

}  // namespace varnek::fristwerk::installer
