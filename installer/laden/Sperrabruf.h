#pragma once
// The installer's revocation lists: one cache for the whole process, fetched with the
// installer's HTTP client.
#include <memory>

#include "trust/Sperrlisten.h"

namespace varnek::fristwerk::installer {

// Created on first use. A distribution point that begins with "http://" but is no
// well-formed address raises basis::DatenFehler, which ends the package check.
const std::shared_ptr<trust::Sperrlisten>& Sperrlisten();
// The download source of Sperrlisten() on its own, for tests.
trust::SperrAbruf Sperrabruf();

}  // namespace varnek::fristwerk::installer
