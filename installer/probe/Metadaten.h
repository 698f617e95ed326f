#pragma once
// The probe build's address of the release metadata: its source listens on a port the system
// hands out, which the run passes on in FWK_PROBE_METADATEN.
#include <cstdlib>
#include <string>

inline std::string ProbeMetadaten() {
  const char* adresse = std::getenv("FWK_PROBE_METADATEN");
  return adresse ? adresse : "";
}
