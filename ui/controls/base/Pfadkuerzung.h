#pragma once
// Shortens a file-system path to a width: leading folders give way to "…" one at a time, and
// only when even the bare name does not fit is the end cut.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace varnek::ui::Pfadkuerzung {

using Breitenmass = std::function<double(std::u16string_view)>;

// A path that fits comes back as the same object. The measuring function is called once per
// candidate folder and a logarithmic number of times for the end cut.
std::shared_ptr<const std::u16string> Kuerze(const std::shared_ptr<const std::u16string>& pfad, double breite,
                                             const Breitenmass& breiteVon);

// The leading part that always stays (drive, share, leading separator, "~" and separator).
std::size_t WurzelLaenge(std::u16string_view pfad, char16_t trenner);
char16_t Trenner(std::u16string_view pfad);
// The longest prefix that fits with "…" after it (at least "…"); never inside a surrogate pair.
std::u16string AmEnde(std::u16string_view text, double breite, const Breitenmass& breiteVon);

}  // namespace varnek::ui::Pfadkuerzung
