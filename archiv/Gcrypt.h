#pragma once
// libgcrypt's one-time set-up, shared by every library that uses it (the hashes and
// signatures of trust/).

namespace varnek::archiv {

// Checks the library version and finishes its initialisation, once per process.
void GcryptStart();

}  // namespace varnek::archiv
