/*
 * Hashes data and verifies signatures by handing libgcrypt S-expressions built from binary
 * buffers. Both key factories end in a shared, read-only S-expression with its kind and bit count,
 * and the three verification methods check kind and digest length before they meet in one helper.
 * Hashing, key loading and random numbers start the library first; verification need not, since a
 * key that holds an S-expression came from a factory that did. Unreadable keys raise DatenFehler,
 * whereas a signature that is malformed or does not fit is simply false.
 */
#include "trust/Krypto.h"

#include <gcrypt.h>

#include <algorithm>
#include <mutex>

#include "archiv/Gcrypt.h"
#include "basis/Fehler.h"
#include "trust/Asn1Leser.h"

namespace varnek::trust {
namespace {

int Algo(HashArt art) {
  switch (art) {
    case HashArt::Sha256: return GCRY_MD_SHA256;
    case HashArt::Sha384: return GCRY_MD_SHA384;
    case HashArt::Sha512: return GCRY_MD_SHA512;
  }
  // Reached just for a value outside the enumeration, since its three members return above.
  return GCRY_MD_SHA256;
}
// The name as it is written into the data expression, where the helper's format expects text and
// not the library's number.
const char* Name(HashArt art) {
  switch (art) {
    case HashArt::Sha256: return "sha256";
    case HashArt::Sha384: return "sha384";
    case HashArt::Sha512: return "sha512";
  }
  return "sha256";
}

// Releases an S-expression on every way out of a scope, including exceptions.
struct SexpLoeser {
  void operator()(gcry_sexp_t s) const { gcry_sexp_release(s); }
};
using SexpZeiger = std::unique_ptr<gcry_sexp, SexpLoeser>;

// A verification with the sig-val and data S-expressions built from binary buffers.
bool Pruefe(gcry_sexp_t schluessel, const std::string& sigFormat, const std::string& datenFormat,
            std::span<const std::uint8_t> a, std::span<const std::uint8_t> b, std::span<const std::uint8_t> digest,
            const char* hash, std::size_t salt, bool zweiWerte) {
  gcry_sexp_t sig = nullptr, daten = nullptr;
  gcry_error_t fehler;
  // Each %b in the format takes a length and a pointer from the argument list, so the number of
  // arguments must match the format. RSA has one value and ECDSA has two; `b` is ignored for RSA.
  if (zweiWerte)
    fehler = gcry_sexp_build(&sig, nullptr, sigFormat.c_str(), static_cast<int>(a.size()), a.data(),
                             static_cast<int>(b.size()), b.data());
  else
    fehler = gcry_sexp_build(&sig, nullptr, sigFormat.c_str(), static_cast<int>(a.size()), a.data());
  if (fehler) return false;
  // Ownership is taken before the second build, so a failure there still releases the signature.
  SexpZeiger sigHalter(sig);
  // With a hash name the format begins with %s and the library applies the padding; without one
  // the digest goes in as a raw value. The salt is passed in both RSA cases, and the PKCS #1
  // format simply does not read it.
  if (hash)
    fehler = gcry_sexp_build(&daten, nullptr, datenFormat.c_str(), hash, static_cast<int>(digest.size()), digest.data(),
                             static_cast<unsigned>(salt));
  else
    fehler = gcry_sexp_build(&daten, nullptr, datenFormat.c_str(), static_cast<int>(digest.size()), digest.data());
  if (fehler) return false;
  SexpZeiger datenHalter(daten);
  // Zero means verified. Any error code, a malformed value included, counts as not verified.
  return gcry_pk_verify(sig, daten, schluessel) == 0;
}

}  // namespace

void KryptoStart() { archiv::GcryptStart(); }

std::size_t HashLaenge(HashArt art) { return art == HashArt::Sha256 ? 32 : art == HashArt::Sha384 ? 48 : 64; }

struct Hasher::Zustand {
  // Starts as null so that the destructor has nothing to close when opening the handle fails in
  // the constructor.
  gcry_md_hd_t hd = nullptr;
  HashArt art;
  ~Zustand() { gcry_md_close(hd); }
};

Hasher::Hasher(HashArt art) : z_(std::make_unique<Zustand>()) {
  KryptoStart();
  z_->art = art;
  if (gcry_md_open(&z_->hd, Algo(art), 0)) throw std::bad_alloc();
}
// Defined here and not in the header because destroying the unique_ptr needs the complete Zustand.
Hasher::~Hasher() = default;
Hasher::Hasher(Hasher&&) noexcept = default;
Hasher& Hasher::operator=(Hasher&&) noexcept = default;

void Hasher::Dazu(std::span<const std::uint8_t> daten) {
  // The state is gone after Ende() and also after the object was moved from; both give this error.
  if (!z_) throw basis::OperationFehler("Der Hash ist schon abgeschlossen.");
  gcry_md_write(z_->hd, daten.data(), daten.size());
}

std::vector<std::uint8_t> Hasher::Ende() {
  if (!z_) throw basis::OperationFehler("Der Hash ist schon abgeschlossen.");
  const unsigned char* wert = gcry_md_read(z_->hd, Algo(z_->art));
  // The library returns a pointer into the handle's own memory, so the bytes must be copied before
  // the reset below frees the handle.
  std::vector<std::uint8_t> aus(wert, wert + HashLaenge(z_->art));
  z_.reset();
  return aus;
}

std::vector<std::uint8_t> Hash(HashArt art, std::span<const std::uint8_t> daten) {
  KryptoStart();
  std::vector<std::uint8_t> aus(HashLaenge(art));
  gcry_md_hash_buffer(Algo(art), aus.data(), daten.data(), daten.size());
  return aus;
}

struct Schluessel::Sexp {
  gcry_sexp_t s = nullptr;
  ~Sexp() { gcry_sexp_release(s); }
};

Schluessel Schluessel::AusSexp(std::span<const std::uint8_t> kanonisch) {
  KryptoStart();
  auto sexp = std::make_shared<Sexp>();
  // The object that owns the handle exists already, so each throw below releases whatever was
  // parsed. The empty check runs first and keeps an empty span away from the library.
  if (kanonisch.empty() || gcry_sexp_new(&sexp->s, kanonisch.data(), kanonisch.size(), 1))
    throw basis::DatenFehler("Schlüssel: Der öffentliche Schlüssel ist unlesbar.");
  Schluessel k;
  // The library returns a new expression for a found token, which needs its own release. Here both
  // serve just as a test of which kind is present.
  SexpZeiger rsa(gcry_sexp_find_token(sexp->s, "rsa", 0));
  SexpZeiger ecc(gcry_sexp_find_token(sexp->s, "ecc", 0));
  if (rsa) {
    k.art_ = Art::Rsa;
  } else if (ecc) {
    k.art_ = Art::Ec;
    const char* kurve = gcry_pk_get_curve(sexp->s, 0, nullptr);
    // A null name must be caught before the std::string is built from it, which would be
    // undefined.
    if (!kurve) throw basis::DatenFehler("Schlüssel: Die Kurve wird nicht unterstützt.");
    const std::string name = kurve;
    if (name != "NIST P-256" && name != "NIST P-384" && name != "NIST P-521")
      throw basis::DatenFehler("Schlüssel: Die Kurve wird nicht unterstützt.");
  } else {
    throw basis::DatenFehler("Schlüssel: Die Schlüsselart wird nicht unterstützt.");
  }
  k.bits_ = gcry_pk_get_nbits(sexp->s);
  if (k.bits_ == 0) throw basis::DatenFehler("Schlüssel: Der öffentliche Schlüssel ist unlesbar.");
  k.sexp_ = std::move(sexp);
  return k;
}

Schluessel Schluessel::AusSpki(std::span<const std::uint8_t> der) {
  KryptoStart();
  auto nein = [](const char* text) { return basis::DatenFehler(std::string("Schlüssel: ") + text); };
  gcry_sexp_t roh = nullptr;
  try {
    Asn1Leser aussen(der);
    const auto spki = aussen.Lies(asn1::Sequence);
    aussen.ErwarteEnde();
    Asn1Leser s = aussen.Innen(spki);
    Asn1Leser alg = s.Innen(s.Lies(asn1::Sequence));
    // The key itself sits inside the bit string: a further SEQUENCE for RSA, the bare point for
    // EC.
    const auto bits = Asn1Bits(s.Lies(asn1::BitString));
    s.ErwarteEnde();
    const std::string art = Asn1Oid(alg.Lies(asn1::Oid).Inhalt);
    if (art == "1.2.840.113549.1.1.1") {
      Asn1Leser r(bits);
      Asn1Leser werte = r.Innen(r.Lies(asn1::Sequence));
      r.ErwarteEnde();
      const auto n = werte.Lies(asn1::Integer).Inhalt, e = werte.Lies(asn1::Integer).Inhalt;
      werte.ErwarteEnde();
      // A set top bit makes a DER INTEGER negative. A modulus beginning with C1 is therefore
      // encoded as 00 C1 and passes, while a bare C1 is refused.
      if (n.empty() || e.empty() || (n[0] & 0x80) || (e[0] & 0x80)) throw nein("Der RSA-Schlüssel ist ungültig.");
      if (gcry_sexp_build(&roh, nullptr, "(public-key (rsa (n %b) (e %b)))", static_cast<int>(n.size()), n.data(),
                          static_cast<int>(e.size()), e.data()))
        throw nein("Der RSA-Schlüssel ist ungültig.");
    } else if (art == "1.2.840.10045.2.1") {
      const std::string kurve = Asn1Oid(alg.Lies(asn1::Oid).Inhalt);
      const char* name = kurve == "1.2.840.10045.3.1.7" ? "NIST P-256"
                         : kurve == "1.3.132.0.34"      ? "NIST P-384"
                         : kurve == "1.3.132.0.35"      ? "NIST P-521"
                                                        : nullptr;
      if (!name) throw nein("Die Kurve wird nicht unterstützt.");
      // The byte 04 marks an uncompressed point, with both coordinates following; compressed
      // points begin with 02 or 03 and are refused.
      if (bits.empty() || bits[0] != 0x04) throw nein("Der Punkt ist nicht unkomprimiert.");
      if (gcry_sexp_build(&roh, nullptr, "(public-key (ecc (curve %s) (q %b)))", name, static_cast<int>(bits.size()),
                          bits.data()))
        throw nein("Der EC-Schlüssel ist ungültig.");
    } else {
      throw nein("Die Schlüsselart wird nicht unterstützt.");
    }
  } catch (const basis::DatenFehler& f) {
    const std::string text = f.what();
    // Errors raised here already carry the prefix and pass unchanged. Those from the ASN.1 reader
    // are replaced by one uniform text, so callers see a single form.
    if (text.rfind("Schlüssel: ", 0) == 0) throw;
    throw nein("Der öffentliche Schlüssel ist unlesbar.");
  }
  // Building `roh` is the last step of either branch, so it is still null whenever the block above
  // throws. From here on the shared object owns it, also when the bit count fails.
  auto sexp = std::make_shared<Sexp>();
  sexp->s = roh;
  Schluessel k;
  SexpZeiger ecc(gcry_sexp_find_token(roh, "ecc", 0));
  k.art_ = ecc ? Art::Ec : Art::Rsa;
  k.bits_ = gcry_pk_get_nbits(roh);
  if (k.bits_ == 0) throw nein("Der öffentliche Schlüssel ist unlesbar.");
  k.sexp_ = std::move(sexp);
  return k;
}

bool Schluessel::PruefePkcs1(HashArt art, std::span<const std::uint8_t> digest,
                             std::span<const std::uint8_t> signatur) const {
  if (!sexp_ || art_ != Art::Rsa || digest.size() != HashLaenge(art) || signatur.empty()) return false;
  return Pruefe(sexp_->s, "(sig-val (rsa (s %b)))", "(data (flags pkcs1) (hash %s %b))", signatur, {}, digest,
                Name(art), 0, false);
}

bool Schluessel::PruefePss(HashArt art, std::span<const std::uint8_t> digest, std::span<const std::uint8_t> signatur,
                           std::size_t saltLaenge) const {
  // The bound on the salt also keeps the later cast to unsigned in range.
  if (!sexp_ || art_ != Art::Rsa || digest.size() != HashLaenge(art) || signatur.empty() || saltLaenge > 1024)
    return false;
  return Pruefe(sexp_->s, "(sig-val (rsa (s %b)))", "(data (flags pss) (hash %s %b) (salt-length %u))", signatur, {},
                digest, Name(art), saltLaenge, false);
}

bool Schluessel::PruefeEcdsa(HashArt art, std::span<const std::uint8_t> digest,
                             std::span<const std::uint8_t> signatur) const {
  if (!sexp_ || art_ != Art::Ec || digest.size() != HashLaenge(art)) return false;
  try {
    Asn1Leser aussen(signatur);
    const auto folge = aussen.Lies(asn1::Sequence);
    aussen.ErwarteEnde();
    Asn1Leser innen = aussen.Innen(folge);
    const auto r = innen.Lies(asn1::Integer), s = innen.Lies(asn1::Integer);
    innen.ErwarteEnde();
    // Negative or non-minimal integers are not a valid DER signature.
    for (const auto* z : {&r, &s}) {
      const auto b = z->Inhalt;
      // The content 80 is negative and 00 7F has a needless zero, so both are refused; 00 80 is
      // right, because the zero keeps the value positive.
      if (b.empty() || (b[0] & 0x80) || (b.size() > 1 && b[0] == 0 && !(b[1] & 0x80))) return false;
    }
    // A digest longer than the group order keeps only its leftmost bits (FIPS 186-4, 6.4).
    const std::size_t bytes = std::min<std::size_t>(digest.size(), (bits_ + 7) / 8);
    return Pruefe(sexp_->s, "(sig-val (ecdsa (r %b) (s %b)))", "(data (flags raw) (value %b))", r.Inhalt, s.Inhalt,
                  digest.first(bytes), nullptr, 0, true);
  } catch (const basis::DatenFehler&) {
    return false;
  }
}

void KryptoZufall(std::span<std::uint8_t> ziel) {
  KryptoStart();
  gcry_randomize(ziel.data(), ziel.size(), GCRY_STRONG_RANDOM);
}

}  // namespace varnek::trust
