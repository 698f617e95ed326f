#pragma once
// The settings of one common item dialog, and the plan of a folder request. Written without
// the system headers, so that the linux build checks the plans too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/Dateiauswahl.h"

namespace varnek::ui {

// Display name and pattern, as in "Bilder", "*.png;*.jpg".
using Dialogfilter = std::pair<std::u16string, std::u16string>;
// Compared by identity: two plans share a filter list or differ in it.
using Dialogfilterliste = std::shared_ptr<const std::vector<Dialogfilter>>;

struct Dialogplan {
  // Added to the dialog's own options (FILEOPENDIALOGOPTIONS).
  std::uint32_t Flags = 0;
  std::optional<std::u16string> Titel;
  Dialogfilterliste Filter;
  std::optional<std::u16string> Standardendung;
  std::optional<std::u16string> Dateiname;
  std::optional<std::u16string> Startpfad;

  bool operator==(const Dialogplan&) const = default;
  std::size_t Hash() const;
  std::string Text() const;
};

namespace Dialogflags {
inline constexpr std::uint32_t KeinOrdnerwechsel = 0x8;   // FOS_NOCHANGEDIR
inline constexpr std::uint32_t Ordnerwahl = 0x20;         // FOS_PICKFOLDERS
inline constexpr std::uint32_t NurDateisystem = 0x40;     // FOS_FORCEFILESYSTEM
inline constexpr std::uint32_t Mehrfachwahl = 0x200;      // FOS_ALLOWMULTISELECT
inline constexpr std::uint32_t PfadMussBestehen = 0x800;  // FOS_PATHMUSTEXIST
}  // namespace Dialogflags

namespace Dateidialogplan {

// The plan of a folder request from checked options: title and start path as given, no
// filter, extension or file name.
Dialogplan Ordner(const OrdnerOptionen& optionen);
// The one empty filter list every folder plan shares.
const Dialogfilterliste& KeinFilter();
}  // namespace Dateidialogplan

}  // namespace varnek::ui
