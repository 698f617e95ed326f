#pragma once
// The step lists of an install and of an update, and the removal of an installation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"

namespace varnek::fristwerk::installer {

class Kontext;
class PaketFinden;

namespace Vorgaenge {

using Liste = std::vector<std::shared_ptr<Schritt>>;

// The 13 install steps, beginning with `paket` (ArgumentNullFehler "paket" when absent).
Liste Installieren(const std::shared_ptr<PaketFinden>& paket);
// The 9 update steps: no components.
Liste Aktualisieren(const std::shared_ptr<PaketFinden>& paket);

// The tenth install step ("Claude Code") for the run's package source; defined in
// VorgaengeClaudeCode.cpp.
std::shared_ptr<Schritt> ClaudeCodeSchritt(const std::string& quelle);

// Folders and files of a program folder that belong to the user; only a removal with
// "alles" deletes them.
const std::vector<std::string>& Nutzerteile();
// Folders and files that every removal deletes.
const std::vector<std::string>& Programmteile();

// Removes the installation in k->App() and returns the German summary; the letters
// folder always stays. A folder without "einstellungen.env" is no installation and is
// refused: without `alles` nothing is stopped, unregistered or deleted there; with
// `alles` the product is stopped and unregistered, but nothing is deleted.
// `keineInstallation`, when given, tells whether the removal was refused so.
// ArgumentNullFehler "k" for an absent context.
std::string EntfernenAsync(Kontext* k, bool alles, const basis::Abbruch& abbruch, bool* keineInstallation = nullptr);

// Deletes the program parts of `app`; paths that resist are added to `fehler`.
void LoescheTeile(Kontext& k, const std::string& app, std::vector<std::string>& fehler);
// Deletes a folder with everything in it, or a file; an input/output or access-denied
// failure adds `pfad` to `fehler` instead of being raised.
void Loesche(const std::string& pfad, std::vector<std::string>& fehler);
// True when the folder does not exist or was empty and is removed now.
bool LoescheWennLeer(const std::string& pfad);
// The full path without a trailing separator; "" when it cannot be formed.
std::string Voll(std::string_view pfad);
// Equal paths, without regard to letter case.
bool Gleich(std::string_view a, std::string_view b);
// `pfad` is `ordner` or lies inside it.
bool LiegtIn(std::string_view pfad, std::string_view ordner);
}  // namespace Vorgaenge

// Removal of single files.
namespace Weg {

// Deletes the file when it exists.
void Datei(const std::string& pfad);

}  // namespace Weg

}  // namespace varnek::fristwerk::installer
