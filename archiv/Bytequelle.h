#pragma once
// The sources the archive readers read from. A Bytequelle is read front to back (a stream,
// memory, the gzip layer, the tar reader, one unpacked ZIP entry); a Blockquelle is read at
// any position (the whole ZIP archive, whose directory sits at the end).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace varnek::archiv {

class Bytequelle {
public:
  virtual ~Bytequelle() = default;
  // Fills up to `ziel.size()` bytes; 0 only at the end of the data.
  virtual std::size_t Lies(std::span<std::uint8_t> ziel) = 0;
};

// Reads a std::istream; leaves it open.
class Stromquelle : public Bytequelle {
public:
  explicit Stromquelle(std::istream& strom) : strom_(strom) {}
  std::size_t Lies(std::span<std::uint8_t> ziel) override;

private:
  std::istream& strom_;
};

class Speicherquelle : public Bytequelle {
public:
  explicit Speicherquelle(std::span<const std::uint8_t> daten) : daten_(daten) {}
  std::size_t Lies(std::span<std::uint8_t> ziel) override;

private:
  std::span<const std::uint8_t> daten_;
  std::size_t pos_ = 0;
};

class Blockquelle {
public:
  virtual ~Blockquelle() = default;
  virtual std::uint64_t Groesse() const = 0;
  // Fills `ziel` from `position`; fewer bytes than asked for only at the end of the source.
  virtual std::size_t Lies(std::uint64_t position, std::span<std::uint8_t> ziel) const = 0;
};

// Owns its bytes.
class Speicherblock final : public Blockquelle {
public:
  explicit Speicherblock(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::uint64_t Groesse() const override { return bytes_.size(); }
  std::size_t Lies(std::uint64_t position, std::span<std::uint8_t> ziel) const override;

private:
  std::vector<std::uint8_t> bytes_;
};

// A seekable stream that the caller keeps alive and open meanwhile; reads are serialised.
// EinAusgabeFehler "ZIP: …" when it cannot be searched or read.
class Stromblock : public Blockquelle {
public:
  explicit Stromblock(std::istream& strom);
  std::uint64_t Groesse() const override { return groesse_; }
  std::size_t Lies(std::uint64_t position, std::span<std::uint8_t> ziel) const override;

private:
  std::istream& strom_;
  std::uint64_t groesse_ = 0;
  mutable std::mutex mutex_;
};

// A file opened for reading; EinAusgabeFehler "ZIP: …" when it cannot be opened.
class Dateiblock final : public Blockquelle {
public:
  explicit Dateiblock(const std::filesystem::path& pfad);
  std::uint64_t Groesse() const override { return quelle_->Groesse(); }
  std::size_t Lies(std::uint64_t position, std::span<std::uint8_t> ziel) const override {
    return quelle_->Lies(position, ziel);
  }

private:
  std::ifstream datei_;
  std::unique_ptr<Stromblock> quelle_;
};

}  // namespace varnek::archiv
