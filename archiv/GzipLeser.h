#pragma once
// Decompresses gzip data (one or more members) from a Bytequelle. The trailer's CRC-32 and
// length of every member are checked; damaged data raises basis::DatenFehler ("gzip: …").
#include <memory>

#include "archiv/Bytequelle.h"

namespace varnek::archiv {

class GzipLeser : public Bytequelle {
public:
  explicit GzipLeser(Bytequelle& quelle);
  ~GzipLeser() override;
  GzipLeser(const GzipLeser&) = delete;
  GzipLeser& operator=(const GzipLeser&) = delete;

  std::size_t Lies(std::span<std::uint8_t> ziel) override;

private:
  struct Zustand;
  std::unique_ptr<Zustand> z_;
};

}  // namespace varnek::archiv
