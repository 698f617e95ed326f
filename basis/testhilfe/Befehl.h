#pragma once
// For the posix tests and their oracles: a command run through the shell, its standard
// output read whole.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace varnek::basis {

// The command's exit code (-1 when it did not start or did not end by itself) and what it
// wrote to standard output.
inline std::pair<int, std::string> Befehl(const std::string& befehl) {
  std::string aus;
  FILE* p = ::popen(befehl.c_str(), "r");
  if (!p) return {-1, {}};
  std::array<char, 65536> puffer;
  while (std::size_t n = std::fread(puffer.data(), 1, puffer.size(), p)) aus.append(puffer.data(), n);
  const int rc = ::pclose(p);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, aus};
}

// Only what it wrote to standard output.
inline std::string Befehlsausgabe(const std::string& befehl) { return Befehl(befehl).second; }

}  // namespace varnek::basis
