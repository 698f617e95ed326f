#pragma once
// Path rules of the installer, as pure functions over UTF-8 text, so that they behave the
// same on Linux (tested with "C:\…" strings) as under Windows.
//
// Full form: trimmed, absolute, separators unified, "." and ".." resolved, repeated and
// trailing separators removed (a root keeps its separator: "C:\", "\\server\share").
#include <filesystem>
#include <string>
#include <string_view>

namespace varnek::basis {

// Windows semantics: drive paths ("C:\a"), drive-relative ("C:a"), rooted ("\a"), UNC
// ("\\server\share\a"), relative ones against `aktuell` (a full Windows path). Extended
// paths ("\\?\…") stay as given. Raises ArgumentFehler for an empty path or a bad `aktuell`.
std::string VollerPfadWindows(std::string_view pfad, std::string_view aktuell);

// POSIX semantics: relative paths against `aktuell` (an absolute POSIX path).
std::string VollerPfadPosix(std::string_view pfad, std::string_view aktuell);

// The full form on this system. Windows-form paths ("C:\…", "\\server\…") follow the
// Windows rules on every system; other paths follow the system's own rules.
std::string VollerPfad(std::string_view pfad);

// True for "X:", "X:\…", "\\…" and paths that use the backslash.
bool IstWindowsForm(std::string_view pfad);

// Equal without regard to letter case; "\" and "/" count as the same separator.
bool PfadGleich(std::string_view a, std::string_view b);
int VergleicheOhneFall(std::string_view a, std::string_view b);

// True when `pfad` lies inside `ordner`: `ordner` is a prefix (without regard to letter
// case) that is followed by a separator in `pfad`. A folder does not lie inside itself, and
// "C:\ab" does not lie inside "C:\a". Both should be in full form.
bool LiegtIn(std::string_view pfad, std::string_view ordner);

// Simple upper-case mapping of every code point (Unicode's UnicodeData.txt).
std::string Grossbuchstaben(std::string_view text);
char32_t Grossbuchstabe(char32_t zeichen);

// UTF-8 text ⇄ native path, on Windows too.
std::string PfadText(const std::filesystem::path& pfad);
std::filesystem::path PfadAus(std::string_view utf8);

}  // namespace varnek::basis
