#pragma once
// Text between the toolkit (UTF-16) and the engine (UTF-8) without loss: what the user typed
// reaches the engine's checks byte for byte, and a broken text stays broken instead of turning
// into a different, valid one. A lone surrogate becomes its three-byte generalised form
// (ED A0..BF xx), which every UTF-8 check refuses; the way back restores it.
#include <string>
#include <string_view>

namespace varnek::fristwerk::installer::wizard {

namespace Zeichenwandel {

// Pairs become their four-byte form, lone surrogates their three-byte form.
std::string Utf8(std::u16string_view text);
// The inverse of Utf8; any other ill-formed byte b becomes the lone surrogate U+DC00 + b, so
// ill-formed engine text stays ill-formed when it comes back.
std::u16string Utf16(std::string_view text);

}  // namespace Zeichenwandel

}  // namespace varnek::fristwerk::installer::wizard
