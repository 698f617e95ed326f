#pragma once
// The drag marker folders: a folder "Varnek.UI.Ziehen." + 32 hexadecimal digits directly in
// the user's temporary folder / "Varnek.UI" / "Ziehen". A host offers one as the dragged item
// and learns from where it reappears where the user dropped; readers of dropped files never
// see them.
#include <optional>
#include <string>
#include <string_view>

namespace varnek::ui::Ziehordner {

inline constexpr std::u16string_view Praefix = u"Varnek.UI.Ziehen.";
inline constexpr std::size_t Namenslaenge = 49;

// The folder that holds the markers.
std::u16string Basisordner();
// Creates a new marker folder (with missing parents) and returns its path.
std::u16string NeueMarke();
bool IstMarke(std::u16string_view pfad);
// The 32 digits of a marker in lower case, else none.
std::optional<std::u16string> Kennung(std::u16string_view pfad);

}  // namespace varnek::ui::Ziehordner
