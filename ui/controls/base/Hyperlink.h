#pragma once
// The display form of a link target: the real host stays visible.
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/base/Adresse.h"

namespace varnek::ui::Hyperlink {

// The absolute form, its DNS host in the ASCII-compatible encoding; with user information in
// front of a host, "Host " + that host + ": " comes first. Never throws.
std::u16string Zieladresse(const Adresse& adresse);

// The ASCII-compatible form of a DNS host: ASCII labels in lower case, every other label as
// "xn--" + the Punycode of its lower-cased NFC form. None when a label cannot be encoded (empty,
// a character no name may hold, "-" at an end, "xn--" before non-ASCII letters, over 63
// characters) or the whole is longer than 253.
std::optional<std::u16string> InternationalerHost(std::u16string_view host);

// The simple lower-case mapping of UnicodeData.txt.
char32_t Kleinbuchstabe(char32_t zeichen);

}  // namespace varnek::ui::Hyperlink
