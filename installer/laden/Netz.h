#pragma once
// The installer's two downloads over the run's HTTP client, with their step errors.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "basis/Abbruch.h"
#include "installer/ablauf/Schritt.h"
#include "installer/http/HttpKlient.h"

namespace varnek::fristwerk::installer {

namespace Netz {

inline constexpr std::size_t Lesepuffer = 81920;
inline constexpr std::int64_t Textgrenze = 4194304;

// Streams `url` into the file `ziel` (replacing it), at most `hoechstens` bytes, with a
// progress record per mebibyte. Failures the user can act on become Schrittfehler whose
// Was is `was` + " liess sich nicht laden"; cancellation raises basis::AbbruchFehler.
void LadeAsync(HttpKlient* http, std::string_view url, const std::filesystem::path& ziel, const std::string& was,
               const std::function<void(const Stand&)>& p, const basis::Abbruch& abbruch, std::int64_t hoechstens);

// Fetches a text of at most 4 MiB, decoded by its byte-order mark, its charset or UTF-8.
std::string TextAsync(HttpKlient* http, std::string_view url, const std::string& was, const basis::Abbruch& abbruch);

// Mebibytes with one decimal and a decimal comma: "1,5 MB".
std::string Groesse(std::int64_t bytes);

// The step error for an answer larger than `hoechstens` (returned, not raised).
Schrittfehler ZuGross(const std::string& was, std::string_view url, std::int64_t hoechstens);

// The host part of an address ("" when it has none).
std::string Host(std::string_view url);

// Decodes `rumpf` to UTF-8: a byte-order mark first, then the named charset (unknown
// names and none mean UTF-8). Invalid sequences become U+FFFD.
std::string Dekodiere(std::string_view rumpf, std::string_view zeichensatz);

// The "charset" parameter of a Content-Type value, without surrounding double quotes.
std::string Zeichensatz(std::string_view inhaltstyp);
}  // namespace Netz

}  // namespace varnek::fristwerk::installer
