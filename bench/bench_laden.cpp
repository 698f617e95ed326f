// vergleich: -lcurl
// A 256 MiB download from a loopback server into a file: Netz.LadeAsync over the
// installer's client against a plain libcurl transfer into a file, side by side. Both start
// without the file (removed outside the time), so neither pays for the other's clean-up.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "Vergleich.h"
#include "basis/Zufall.h"
#include "installer/http/HttpKlient.h"
#include "installer/laden/Netz.h"

namespace {

namespace fs = std::filesystem;
using namespace varnek::fristwerk::installer;

// 268,435,456 bytes. The server sends whole blocks of rumpf_, so this must stay a multiple of 1
// MiB for the body to match the announced Content-Length; here it is 256 blocks.
constexpr std::size_t Groesse = 256u << 20;

// Answers every connection with the same body, one request per connection.
class Server {
public:
  Server() : rumpf_(1u << 20, 'x') {
    lauscher_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname reads it back for
    // Adresse.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    ::bind(lauscher_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(lauscher_, 16);
    ::getsockname(lauscher_, reinterpret_cast<sockaddr*>(&a), &l);
    port_ = ntohs(a.sin_port);
    // Started only once the socket listens, so a client that connects at once is queued. The one
    // thread serves connections one after another.
    faden_ = std::thread([this] {
      for (;;) {
        const int s = ::accept(lauscher_, nullptr, nullptr);
        if (s < 0) return;
        char b[4096];
        ::recv(s, b, sizeof b, 0);
        const std::string kopf =
            "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(Groesse) + "\r\n\r\n";
        // MSG_NOSIGNAL turns a client that hangs up early into a failed send, which ends the loop,
        // instead of a SIGPIPE that would end the process.
        bool gut = ::send(s, kopf.data(), kopf.size(), MSG_NOSIGNAL) > 0;
        for (std::size_t gesendet = 0; gut && gesendet < Groesse; gesendet += rumpf_.size())
          gut = ::send(s, rumpf_.data(), rumpf_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(rumpf_.size());
        ::close(s);
      }
    });
  }
  ~Server() {
    ::shutdown(lauscher_, SHUT_RDWR);
    // The shutdown makes the waiting accept fail, which ends the thread. The descriptor is closed
    // only after the join, so the thread cannot call accept on a reused number.
    faden_.join();
    ::close(lauscher_);
  }
  std::string Adresse() const { return "http://127.0.0.1:" + std::to_string(port_) + "/paket"; }

private:
  std::string rumpf_;
  int lauscher_ = -1;
  std::uint16_t port_ = 0;
  std::thread faden_;
};

Server& DerServer() {
  static Server s;
  return s;
}

// The random name is drawn once, so both downloads and the clean-up work on the same path.
const fs::path& Ziel() {
  static const fs::path ziel = fs::temp_directory_path() / ("bench-laden-" + varnek::basis::ZufallsKennung());
  return ziel;
}

// A missing file is no error for fs::remove, so this may run before the first download.
void Entferne() { fs::remove(Ziel()); }

void EigenesLaden() {
  // Made on the first call and kept, so later calls do not pay for building the client.
  static auto http = NeuerHttpKlient(std::chrono::minutes(30));
  Netz::LadeAsync(
      http.get(), DerServer().Adresse(), Ziel(), "Das Paket", [](const Stand&) {}, {}, std::int64_t{1} << 32);
}

// libcurl expects the number of bytes taken and aborts on a different count; fwrite counts items,
// hence the multiplication by g.
std::size_t Schreibe(char* d, std::size_t g, std::size_t n, void* f) {
  return std::fwrite(d, g, n, static_cast<FILE*>(f)) * g;
}

void CurlLaden() {
  FILE* f = std::fopen(Ziel().c_str(), "wb");
  CURL* c = curl_easy_init();
  const std::string adresse = DerServer().Adresse();
  curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Schreibe);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, f);
  curl_easy_perform(c);
  curl_easy_cleanup(c);
  // Part of the measured time, as closing flushes what stdio still buffers.
  std::fclose(f);
}

void Lauf(benchmark::State& state, void (*f)()) {
  for (auto _ : state) {
    state.PauseTiming();
    Entferne();
    state.ResumeTiming();
    f();
  }
  // Removes the last iteration's file, which no further pass would clear.
  Entferne();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Groesse));
}

BENCHMARK_CAPTURE(Lauf, Eigenes, EigenesLaden)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK_CAPTURE(Lauf, Curl, CurlLaden)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vergleich::Paar("Laden 256 MiB über Loopback in eine Datei", "libcurl", EigenesLaden, CurlLaden, 1, Entferne);
  Entferne();
  return 0;
}
