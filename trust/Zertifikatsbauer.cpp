/*
 * Renders a certificate's DER hash as a readable fingerprint, byte by byte.
 */
#include "trust/Zertifikatsbauer.h"

#include "basis/Fehler.h"

namespace varnek::trust {

std::string Zertifikatsbauer::Fingerabdruck(const Zertifikat* z) {
  const auto digest = Hash(HashArt::Sha256, basis::NichtNull(z, "z").Der());
  static constexpr char ziffern[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < digest.size(); ++i) {
    if (i) text += ':';
    // High half first: 0x3F gives "3", then "F".
    text += ziffern[digest[i] >> 4];
    text += ziffern[digest[i] & 0x0F];
  }
  return text;
}

}  // namespace varnek::trust
