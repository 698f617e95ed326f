#include "basis/Systemgrund.h"

namespace varnek::basis {

namespace {
std::optional<std::string> NachArt(std::errc art) {
  switch (art) {
    case std::errc::no_such_file_or_directory: return "nicht vorhanden";
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted: return "Zugriff verweigert";
    case std::errc::file_exists: return "existiert bereits";
    case std::errc::is_a_directory: return "ist ein Ordner";
    case std::errc::not_a_directory: return "ein Teil des Pfads ist kein Ordner";
    case std::errc::directory_not_empty: return "der Ordner ist nicht leer";
    case std::errc::no_space_on_device: return "der Datenträger ist voll";
    case std::errc::read_only_file_system: return "der Datenträger ist schreibgeschützt";
    case std::errc::device_or_resource_busy:
    case std::errc::text_file_busy: return "wird gerade von einem anderen Programm benutzt";
    case std::errc::filename_too_long: return "der Pfad ist zu lang";
    case std::errc::too_many_symbolic_link_levels: return "zu viele Verweise hintereinander";
    case std::errc::io_error: return "Lese- oder Schreibfehler des Datenträgers";
    case std::errc::invalid_argument: return "ungültiger Name oder Wert";
    case std::errc::cross_device_link: return "liegt auf einem anderen Laufwerk";
    case std::errc::too_many_files_open:
    case std::errc::too_many_files_open_in_system: return "zu viele offene Dateien";
    case std::errc::not_enough_memory: return "zu wenig Arbeitsspeicher";
    case std::errc::connection_refused: return "Verbindung abgelehnt";
    case std::errc::timed_out: return "Zeitüberschreitung";
    default: return std::nullopt;
  }
}
}  // namespace

std::string Systemgrund(const std::error_code& ec) {
  if (auto text = SystemgrundDerPlattform(ec)) return *text;
  const std::error_condition art = ec.default_error_condition();
  if (art.category() == std::generic_category())
    if (auto text = NachArt(static_cast<std::errc>(art.value()))) return *text;
  return "Systemfehler " + std::to_string(ec.value());
}

}  // namespace varnek::basis
