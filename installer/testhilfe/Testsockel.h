#pragma once
// For tests: a TCP socket bound (and listening) on an address, as another program would hold it.
#include <cstdint>
#include <string>

namespace varnek::fristwerk::installer {

class Testsockel {
public:
  // `port` 0: a port the system chooses. Port() is 0 when the bind failed.
  explicit Testsockel(const std::string& adresse, std::int32_t port = 0);
  ~Testsockel();
  Testsockel(const Testsockel&) = delete;
  Testsockel& operator=(const Testsockel&) = delete;
  std::int32_t Port() const { return port_; }

private:
  std::intptr_t sockel_ = -1;
  std::int32_t port_ = 0;
};

// A port the system hands out, free again once the socket is closed: fixed ports collide when
// two test suites run on one machine.
std::int32_t FreierPort();

}  // namespace varnek::fristwerk::installer
