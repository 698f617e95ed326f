#pragma once
// A reader for ASN.1 in DER, or BER where indefinite lengths may occur (CMS), over a byte
// span it does not own. Single-byte tags only, nesting bounded. Damaged data raises
// basis::DatenFehler "ASN.1: …".
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace varnek::trust {

namespace asn1 {
constexpr std::uint8_t Boolean = 0x01, Integer = 0x02, BitString = 0x03, OctetString = 0x04, Null = 0x05, Oid = 0x06,
                       Utf8String = 0x0C, Sequence = 0x30, Set = 0x31, UtcTime = 0x17, GeneralizedTime = 0x18;
// Context-specific tag [n], constructed or primitive.
constexpr std::uint8_t Kontext(int n, bool konstruiert) {
  return static_cast<std::uint8_t>(0x80 | (konstruiert ? 0x20 : 0) | n);
}
}  // namespace asn1

struct Asn1Element {
  std::uint8_t Tag = 0;
  std::span<const std::uint8_t> Inhalt;  // contents (for indefinite lengths: without end marker)
  std::span<const std::uint8_t> Ganz;    // the whole encoding, tag and length included
  bool Konstruiert() const { return (Tag & 0x20) != 0; }
};

class Asn1Leser {
public:
  explicit Asn1Leser(std::span<const std::uint8_t> daten, bool ber = false) : daten_(daten), ber_(ber) {}

  bool Ende() const { return pos_ >= daten_.size(); }
  // Tag of the next element; nullopt at the end.
  std::optional<std::uint8_t> NaechsterTag() const;
  Asn1Element Lies();
  Asn1Element Lies(std::uint8_t tag);  // DatenFehler when another tag follows
  std::optional<Asn1Element> LiesWenn(std::uint8_t tag);
  // Reader over the contents of a constructed element, with the same rules.
  Asn1Leser Innen(const Asn1Element& e) const { return Asn1Leser(e.Inhalt, ber_, tiefe_ + 1); }
  void ErwarteEnde() const;

private:
  Asn1Leser(std::span<const std::uint8_t> daten, bool ber, int tiefe) : daten_(daten), ber_(ber), tiefe_(tiefe) {}
  std::span<const std::uint8_t> daten_;
  std::size_t pos_ = 0;
  bool ber_ = false;
  int tiefe_ = 0;
};

// Dotted text of an OBJECT IDENTIFIER's contents ("1.2.840.113549.1.1.11").
std::string Asn1Oid(std::span<const std::uint8_t> inhalt);
// UTCTime (years 50–99 → 19xx, 00–49 → 20xx) or GeneralizedTime, "Z" form with seconds.
std::chrono::sys_seconds Asn1Zeit(const Asn1Element& e);
// BIT STRING contents without the unused-bits byte; a non-zero count is refused.
std::span<const std::uint8_t> Asn1Bits(const Asn1Element& e);

}  // namespace varnek::trust
