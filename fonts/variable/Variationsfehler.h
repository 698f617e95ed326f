#pragma once
// The one message of damaged variation data, shared by the readers that give up on their own.
namespace varnek::fonts {

inline constexpr const char* kVariationsdatenBeschaedigt =
    "Die Variationsdaten (glyf/gvar) der Schrift sind abgeschnitten oder beschaedigt.";

}  // namespace varnek::fonts
