#pragma once
// Whole-file reading and the replacement of a file through its ".neu" sibling.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::basis {

// Raises EinAusgabeFehler (ZugriffFehler when access is denied) naming the file.
std::string LiesDatei(const std::filesystem::path& datei);

// Reads a regular file of at most `hoechstens` bytes in bounded steps; the size the file
// system reports is not trusted. A folder, a pipe or a device raises EinAusgabeFehler
// without blocking, a longer file DatenFehler naming the limit.
std::string LiesDatei(const std::filesystem::path& datei, std::size_t hoechstens);

// Writes `inhalt` to `datei` + ".neu", flushes it to the disk and renames it over `datei`
// in one step: readers see the old or the new file, never a part. A failure leaves the old
// file as it was and removes the sibling.
void ErsetzeDatei(const std::filesystem::path& datei, std::string_view inhalt);

// The sibling's name: the file name followed by ".neu".
std::filesystem::path NeuPfad(const std::filesystem::path& datei);

// Renames `von` over `nach`, replacing it atomically (platform layer).
void ErsetzeDurch(const std::filesystem::path& von, const std::filesystem::path& nach);

// The platform layer of the bounded read: opens `datei` only when it is a regular file and
// reads at most `hoechstens` + 1 bytes.
std::string LiesGewoehnlich(const std::filesystem::path& datei, std::size_t hoechstens);

// Flushes an open file's data to the disk (platform layer).
void SchreibeDurch(const std::filesystem::path& datei);

}  // namespace varnek::basis
