#pragma once
// Revocation lists are fetched with the installer's HTTP client.
namespace varnek::fristwerk::installer {

// Hands the process-wide revocation-list cache its download; called once at start-up.
void VerbindeSperrlisten();

}  // namespace varnek::fristwerk::installer
