// vergleich: -lcurl
// A 256 MiB download from a loopback server into a file: Netz.LadeAsync over the
// installer's client against a plain libcurl transfer into a file, side by side.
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

#include "basis/Zufall.h"
#include "installer/http/HttpKlient.h"
#include "installer/laden/Netz.h"

namespace {

namespace fs = std::filesystem;
using namespace varnek::fristwerk::installer;

constexpr std::size_t Groesse = 256u << 20;

// Answers every connection with the same body, one request per connection.
class Server {
public:
  Server() : rumpf_(1u << 20, 'x') {
    lauscher_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t l = sizeof a;
    ::bind(lauscher_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(lauscher_, 16);
    ::getsockname(lauscher_, reinterpret_cast<sockaddr*>(&a), &l);
    port_ = ntohs(a.sin_port);
    faden_ = std::thread([this] {
      for (;;) {
        const int s = ::accept(lauscher_, nullptr, nullptr);
        if (s < 0) return;
        char b[4096];
        ::recv(s, b, sizeof b, 0);
        const std::string kopf = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " +
                                 std::to_string(Groesse) + "\r\n\r\n";
        bool gut = ::send(s, kopf.data(), kopf.size(), MSG_NOSIGNAL) > 0;
        for (std::size_t gesendet = 0; gut && gesendet < Groesse; gesendet += rumpf_.size())
          gut = ::send(s, rumpf_.data(), rumpf_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(rumpf_.size());
        ::close(s);
      }
    });
  }
  ~Server() {
    ::shutdown(lauscher_, SHUT_RDWR);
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

void Eigenes(benchmark::State& state) {
  const fs::path ziel = fs::temp_directory_path() / ("bench-laden-" + varnek::basis::ZufallsKennung());
  auto http = NeuerHttpKlient(std::chrono::minutes(30));
  for (auto _ : state)
    Netz::LadeAsync(http.get(), DerServer().Adresse(), ziel, "Das Paket", [](const Stand&) {}, {},
                    std::int64_t{1} << 32);
  fs::remove(ziel);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Groesse));
}

std::size_t Schreibe(char* d, std::size_t g, std::size_t n, void* f) {
  return std::fwrite(d, g, n, static_cast<FILE*>(f)) * g;
}

void Curl(benchmark::State& state) {
  const fs::path ziel = fs::temp_directory_path() / ("bench-laden-" + varnek::basis::ZufallsKennung());
  for (auto _ : state) {
    FILE* f = std::fopen(ziel.c_str(), "wb");
    CURL* c = curl_easy_init();
    const std::string adresse = DerServer().Adresse();
    curl_easy_setopt(c, CURLOPT_URL, adresse.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Schreibe);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, f);
    curl_easy_perform(c);
    curl_easy_cleanup(c);
    std::fclose(f);
  }
  fs::remove(ziel);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Groesse));
}

BENCHMARK(Eigenes)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(Curl)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
