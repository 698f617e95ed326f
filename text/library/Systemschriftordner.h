#pragma once
// The folders in which a platform keeps installed fonts, per platform kind: 1 Windows,
// 2 Linux and other freedesktop systems, 3 macOS, 4 iOS, 5 Android. Paths are UTF-8 text.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::text::Systemschriftordner {

using Umgebung = std::function<std::optional<std::string>(std::string_view name)>;
using Unterordnerliste = std::function<std::vector<std::string>(const std::string& ordner)>;

// The kind this build is for: 1 in the windows build, 2 in the linux build.
std::int32_t Aktuelle();

// The folders of the current kind that exist, from the process's environment and home.
std::vector<std::string> Ermittle();

// The candidate folders of a kind, whether or not they exist, without repeats. An empty
// `umgebung` raises ArgumentNullFehler; `heim` may be blank; `unterordner` may be empty.
std::vector<std::string> Fuer(std::int32_t art, const Umgebung& umgebung, std::string_view heim,
                              const Unterordnerliste& unterordner);

// The full paths of a folder's subfolders; none when it is missing or cannot be listed.
std::vector<std::string> Unterordner(const std::string& ordner);

// The text when it is not blank and begins with "/".
std::optional<std::string> Absolut(const std::optional<std::string>& text);
std::string Unix(std::string_view basis, std::string_view teil);
std::string Windows(std::string_view basis, std::string_view teil);

// The user's home folder of this platform (platform layer).
std::string Heim();

}  // namespace varnek::text::Systemschriftordner
