#pragma once
#include <string>

#include "trust/Zertifikat.h"

namespace varnek::trust {

namespace Zertifikatsbauer {

// SHA-256 of the whole DER as 32 upper-case hex pairs joined by ":" (95 characters).
// ArgumentNullFehler "z" for nullptr.
std::string Fingerabdruck(const Zertifikat* z);
}  // namespace Zertifikatsbauer

}  // namespace varnek::trust
