/*
 * Lets tests compute digests and Argon2 tags with libgcrypt. Both functions call GcryptBereit
 * first, so a test needs no set-up of its own, and both return their output as a new byte vector.
 */
#pragma once
// For tests only: libgcrypt as the reference for the hash primitives.
#include <gcrypt.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace varnek::trust::test {

inline void GcryptBereit() {
  // The static's initialiser runs once, even when several threads arrive together. The version
  // check has to come first, because libgcrypt sets itself up in it.
  static const bool bereit = [] {
    gcry_check_version(nullptr);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  (void)bereit;
}

inline std::vector<std::uint8_t> GcryptHash(int algo, const std::vector<std::uint8_t>& daten) {
  GcryptBereit();
  // The algorithm fixes the output length, and gcry_md_hash_buffer writes that many bytes without
  // being told the size.
  std::vector<std::uint8_t> aus(gcry_md_get_algo_dlen(algo));
  gcry_md_hash_buffer(algo, aus.data(), daten.data(), daten.size());
  return aus;
}

// Argon2 of libgcrypt; type 0 d, 1 i, 2 id.
inline std::vector<std::uint8_t> GcryptArgon2(int typ, const std::vector<std::uint8_t>& kennwort,
                                              const std::vector<std::uint8_t>& salz,
                                              const std::vector<std::uint8_t>& geheimnis,
                                              const std::vector<std::uint8_t>& zusatz, unsigned long m, unsigned long t,
                                              unsigned long p, std::size_t taglaenge) {
  GcryptBereit();
  // libgcrypt expects tag length, passes, memory and lanes in this order, so t comes before m
  // although the parameters list m first.
  const unsigned long param[4] = {static_cast<unsigned long>(taglaenge), t, m, p};
  gcry_kdf_hd_t h;
  if (gcry_kdf_open(&h, GCRY_KDF_ARGON2, typ, param, 4, kennwort.data(), kennwort.size(), salz.data(), salz.size(),
                    geheimnis.empty() ? nullptr : geheimnis.data(), geheimnis.size(),
                    zusatz.empty() ? nullptr : zusatz.data(), zusatz.size())) {
    throw std::runtime_error("gcry_kdf_open");
  }
  std::vector<std::uint8_t> tag(taglaenge);
  // Both calls return 0 on success; a failed compute skips the final step.
  const bool gut = !gcry_kdf_compute(h, nullptr) && !gcry_kdf_final(h, tag.size(), tag.data());
  // Closed before the throw, so the handle is released on either outcome.
  gcry_kdf_close(h);
  if (!gut) throw std::runtime_error("gcry_kdf_compute");
  return tag;
}

}  // namespace varnek::trust::test
