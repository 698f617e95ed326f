// A small mutation fuzzer around LLVMFuzzerTestOneInput, so that fuzz targets also run
// with GCC under the sanitizers: replays the seed corpus, then mutates seeds (bit flips,
// byte changes, cuts, duplications, splices) until the time is up.
//   Aufruf: <ziel> <sekunden> [saatordner...]
// An input that ends the run (abort, sanitizer report, crash) is written to
// "<build>/fuzz-funde/<target>-<pid>.bin", to become a regression seed.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge);

#ifndef VARNEK_FUNDE
#define VARNEK_FUNDE ""
#endif

namespace {
const char* const kFunde = VARNEK_FUNDE;
// The handler receives just a signal number, so Lauf publishes the input here. The pointer itself
// is volatile, which keeps both stores around the call; null means that no input is running.
const std::uint8_t* volatile aktuell = nullptr;
volatile std::size_t aktuellLaenge = 0;

// Saves the running input, then restores the default action and raises the signal again, so that
// the process still ends by the signal that stopped it. kFunde is put directly before the name, so
// a folder in it needs its closing slash.
void Fund(int signal) {
  char name[512];
  std::snprintf(name, sizeof name, "%sfund-%d.bin", kFunde, static_cast<int>(::getpid()));
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    // A failed write is passed over, since the signal still has to be raised.
    if (aktuell && ::write(fd, aktuell, aktuellLaenge) < 0) {
    }
    ::close(fd);
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Only the address of d is published, so d must stay unchanged until the target returns.
void Lauf(const std::vector<std::uint8_t>& d) {
  aktuell = d.data();
  aktuellLaenge = d.size();
  LLVMFuzzerTestOneInput(d.data(), d.size());
  aktuell = nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(s, Fund);
  const double sekunden = argc > 1 ? std::atof(argv[1]) : 10.0;
  std::vector<std::vector<std::uint8_t>> saat;
  for (int i = 2; i < argc; ++i) {
    std::error_code ec;
    // With the error code overloads a folder that cannot be opened ends this loop instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(argv[i], ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || it->file_size() > (1u << 20)) continue;
      std::ifstream ein(it->path(), std::ios::binary);
      saat.emplace_back(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
    }
  }
  // Keeps saat.size() above zero, as the draws below take a remainder by it.
  if (saat.empty()) saat.push_back({});
  for (const auto& s : saat) Lauf(s);

  // The fixed seed repeats the same mutations for the same seeds in the same order; the clock
  // decides only how many of them run.
  std::mt19937_64 zufall(0x5eed);
  const auto ende = std::chrono::steady_clock::now() + std::chrono::duration<double>(sekunden);
  std::size_t laeufe = 0;
  while (std::chrono::steady_clock::now() < ende) {
    std::vector<std::uint8_t> d = saat[zufall() % saat.size()];
    const int schritte = 1 + static_cast<int>(zufall() % 8);
    for (int s = 0; s < schritte; ++s) {
      const std::size_t n = d.size();
      switch (zufall() % 7) {
        case 0:
          if (n) d[zufall() % n] ^= static_cast<std::uint8_t>(1u << (zufall() % 8));
          break;
        case 1:
          if (n) d[zufall() % n] = static_cast<std::uint8_t>(zufall());
          break;
        case 2:
          // The new length is 0…n-1, so at least one byte goes.
          if (n) d.resize(zufall() % n);
          break;
        case 3: {
          static const std::uint8_t besondere[] = {0, 0xFF, 0x7F, 0x80, 1, 0xFE};
          if (n) d[zufall() % n] = besondere[zufall() % sizeof besondere];
          break;
        }
        case 4:
          if (n && n < (1u << 20)) {
            const std::size_t a = zufall() % n, l = 1 + zufall() % std::min<std::size_t>(64, n - a);
            d.insert(d.begin() + static_cast<long>(zufall() % n), d.begin() + static_cast<long>(a),
                     d.begin() + static_cast<long>(a + l));
          }
          break;
        case 5: {
          const auto& andere = saat[zufall() % saat.size()];
          if (!andere.empty() && n) {
            // Keeps the first schnitt bytes and appends the other seed from von on: schnitt = 4
            // and von = 7 of 9 bytes give 4 + 2 = 6 bytes.
            const std::size_t schnitt = zufall() % n, von = zufall() % andere.size();
            d.resize(schnitt);
            d.insert(d.end(), andere.begin() + static_cast<long>(von), andere.end());
          }
          break;
        }
        case 6:
          // p is at most n - 4, so the four bytes end at n - 1 or before; n = 4 leaves p = 0.
          if (n >= 4) {
            // Large or negative length fields are the usual way into a bad allocation.
            const std::size_t p = zufall() % (n - 3);
            const std::uint32_t w = (zufall() & 1) ? 0xFFFFFFFFu : static_cast<std::uint32_t>(zufall());
            for (int k = 0; k < 4; ++k) d[p + k] = static_cast<std::uint8_t>(w >> (8 * k));
          }
          break;
      }
    }
    Lauf(d);
    ++laeufe;
  }
  std::printf("%zu Läufe in %.0f s über %zu Saaten\n", laeufe, sekunden, saat.size());
  return 0;
}
