/*
 * Keeps the tables apart from the reading position. ReadHistograms builds a JpegXlAnsCode that is
 * const from then on and can serve several readers, while each JpegXlAnsReader has its own state,
 * window and pending repeat. The bit reader is passed to each call, so the same one has to be used
 * from the constructor to the last value.
 */
#pragma once
// The entropy coding of JPEG XL: clustered contexts, hybrid integers, LZ77, and per stream
// either rANS with 12-bit precision or prefix codes.
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/jpegxl/JpegXlBitReader.h"

namespace varnek::imaging {

struct JpegXlHybridUintConfig {
  std::uint32_t SplitExponent = 4;
  std::uint32_t MsbInToken = 2;
  std::uint32_t LsbInToken = 0;
  std::uint32_t SplitToken() const { return 1u << SplitExponent; }
};

struct JpegXlLz77Params {
  bool Enabled = false;
  std::uint32_t MinSymbol = 0;
  std::uint32_t MinLength = 0;
  std::uint32_t DistanceCluster = 0;
  JpegXlHybridUintConfig LengthConfig;
};

// One slot: below Cutoff its own symbol with Freq0, otherwise RightSymbol with Freq0 ^ FreqXor.
struct JpegXlAliasEntry {
  std::uint16_t Cutoff, RightSymbol, Freq0, RightOffset, FreqXor;
};

// In the root table, Bits above 8 marks a link, and Value is then a distance in entries instead of
// a symbol.
struct JpegXlHuffmanCode {
  std::uint8_t Bits;
  std::uint16_t Value;
};

class JpegXlPrefixCode {
public:
  static JpegXlPrefixCode Read(JpegXlBitReader& reader, std::uint32_t alphabetSize);
  std::uint32_t ReadSymbol(JpegXlBitReader& reader) const;

private:
  // Root of 256 entries, then the second-level tables.
  std::vector<JpegXlHuffmanCode> table_;
};

class JpegXlAnsCode {
public:
  JpegXlLz77Params Lz77;
  std::vector<std::uint8_t> ContextMap;
  std::vector<JpegXlHybridUintConfig> Configs;
  // One block of 1 << LogAlphabetSize entries per cluster, end to end; empty with prefix codes.
  std::vector<JpegXlAliasEntry> AliasTables;
  std::vector<JpegXlPrefixCode> PrefixCodes;
  // Per cluster the only symbol that can occur, otherwise -1; with prefix codes it stays -1.
  std::vector<std::int32_t> SingleSymbol;
  std::uint32_t LogAlphabetSize = 5;
  bool UsesPrefixCodes = false;
};

namespace JpegXlEntropy {
std::shared_ptr<const JpegXlAnsCode> ReadHistograms(JpegXlBitReader& reader, std::uint32_t contexts,
                                                    bool lz77Forbidden);
std::vector<std::uint8_t> ReadContextMap(JpegXlBitReader& reader, std::uint32_t contexts);
}  // namespace JpegXlEntropy

class JpegXlAnsReader {
public:
  JpegXlAnsReader(std::shared_ptr<const JpegXlAnsCode> code, JpegXlBitReader& reader, std::uint32_t distanceMultiplier);

  std::uint32_t ReadHybridUintClustered(std::uint32_t cluster, JpegXlBitReader& reader);
  std::uint32_t ReadHybridUint(std::uint32_t context, JpegXlBitReader& reader) {
    return ReadHybridUintClustered(code_->ContextMap[context], reader);
  }
  std::uint32_t LiesSymbol(std::uint32_t cluster, JpegXlBitReader& reader);
  static std::uint32_t LoeseHybridAuf(const JpegXlHybridUintConfig& config, std::uint32_t token,
                                      JpegXlBitReader& reader);
  // Says something only after the last value has been read.
  bool EndStateOk() const noexcept { return state_ == 0x130000; }
  const JpegXlAnsCode& Code() const noexcept { return *code_; }

private:
  std::shared_ptr<const JpegXlAnsCode> code_;
  std::uint32_t state_ = 0x130000;
  std::uint32_t shift_ = 0;
  std::vector<std::uint32_t> window_;
  // Runs on past the window size; the index is masked on access.
  std::uint64_t decoded_ = 0;
  std::uint64_t copyPos_ = 0;
  std::uint32_t toCopy_ = 0;
  std::uint32_t multiplier_ = 0;
};

}  // namespace varnek::imaging
