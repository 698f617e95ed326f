#pragma once
// Tests only: the generated fonts of tools/schriftproben.py as byte memory.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "basis/Bytespeicher.h"
#include "text/Schrift.h"
#include "text/Schriftproben.inc"

namespace varnek::text::testhilfe {

template <std::size_t N>
basis::Bytespeicher Probe(const unsigned char (&daten)[N]) {
  return basis::Bytespeicher(std::vector<std::uint8_t>(daten, daten + N));
}

template <std::size_t N>
std::shared_ptr<Schrift> Lade(const unsigned char (&daten)[N], std::int32_t index = 0) {
  return Schrift::Laden(Probe(daten), index);
}

}  // namespace varnek::text::testhilfe
