#pragma once
// The cryptographic layer over libgcrypt: SHA-2 hashes, verification of RSA (PKCS #1 v1.5
// and PSS) and ECDSA (P-256, P-384, P-521) signatures, and random numbers. The same in
// both builds; nothing of libgcrypt shows through this header.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varnek::trust {

enum class HashArt { Sha256, Sha384, Sha512 };
std::size_t HashLaenge(HashArt art);

// Incremental hash; Ende() may be called once.
class Hasher {
public:
  explicit Hasher(HashArt art);
  ~Hasher();
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;
  Hasher(Hasher&&) noexcept;
  Hasher& operator=(Hasher&&) noexcept;

  void Dazu(std::span<const std::uint8_t> daten);
  std::vector<std::uint8_t> Ende();

private:
  struct Zustand;
  std::unique_ptr<Zustand> z_;
};

std::vector<std::uint8_t> Hash(HashArt art, std::span<const std::uint8_t> daten);

// A public key for verification, immutable and shareable between threads.
class Schluessel {
public:
  enum class Art { Rsa, Ec };
  // From libksba's canonical S-expression of a SubjectPublicKeyInfo; DatenFehler
  // "Schlüssel: …" when it is no RSA or supported EC key.
  static Schluessel AusSexp(std::span<const std::uint8_t> kanonisch);
  // From the DER of a SubjectPublicKeyInfo: rsaEncryption or id-ecPublicKey on P-256,
  // P-384 or P-521; DatenFehler "Schlüssel: …" otherwise.
  static Schluessel AusSpki(std::span<const std::uint8_t> der);

  Art Typ() const { return art_; }
  // Bits of the RSA modulus or of the curve order.
  unsigned Bits() const { return bits_; }

  // False for a wrong key type, a wrong digest length or a signature that does not verify.
  bool PruefePkcs1(HashArt art, std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signatur) const;
  bool PruefePss(HashArt art, std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signatur,
                 std::size_t saltLaenge) const;
  // `signatur` is the DER SEQUENCE { r INTEGER, s INTEGER }.
  bool PruefeEcdsa(HashArt art, std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signatur) const;

private:
  struct Sexp;
  std::shared_ptr<const Sexp> sexp_;
  Art art_ = Art::Rsa;
  unsigned bits_ = 0;
};

// Cryptographic random bytes (libgcrypt's strong generator).
void KryptoZufall(std::span<std::uint8_t> ziel);

// Makes sure libgcrypt is initialised; every entry point calls it.
void KryptoStart();

}  // namespace varnek::trust
