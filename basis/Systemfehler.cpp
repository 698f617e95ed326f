#include "basis/Systemfehler.h"

#include "basis/Fehler.h"
#include "basis/Systemfehler_plattform.h"

namespace varnek::basis {

namespace {

struct Grund {
  std::errc art;
  bool zugriff;
  const char* text;
};

constexpr Grund Gruende[] = {
    {std::errc::permission_denied, true, "Zugriff verweigert"},
    {std::errc::operation_not_permitted, true, "Der Vorgang ist nicht erlaubt"},
    {std::errc::read_only_file_system, true, "Das Dateisystem ist schreibgeschützt"},
    {std::errc::no_such_file_or_directory, false, "Datei oder Ordner nicht gefunden"},
    {std::errc::file_exists, false, "Das Ziel gibt es schon"},
    {std::errc::not_a_directory, false, "Ein Teil des Pfads ist kein Ordner"},
    {std::errc::is_a_directory, false, "Das Ziel ist ein Ordner"},
    {std::errc::directory_not_empty, false, "Der Ordner ist nicht leer"},
    {std::errc::no_space_on_device, false, "Kein Platz mehr auf dem Datenträger"},
    {std::errc::filename_too_long, false, "Der Name ist zu lang"},
    {std::errc::device_or_resource_busy, false, "Das Ziel wird gerade verwendet"},
    {std::errc::text_file_busy, false, "Die Datei wird gerade ausgeführt"},
    {std::errc::io_error, false, "Ein- oder Ausgabefehler des Datenträgers"},
    {std::errc::too_many_files_open, false, "Zu viele offene Dateien"},
    {std::errc::too_many_files_open_in_system, false, "Zu viele offene Dateien"},
    {std::errc::not_enough_memory, false, "Nicht genug Speicher"},
    {std::errc::too_many_symbolic_link_levels, false, "Zu viele Verweise im Pfad"},
    {std::errc::cross_device_link, false, "Das Ziel liegt auf einem anderen Datenträger"},
    {std::errc::executable_format_error, false, "Kein ausführbares Programm"},
    {std::errc::invalid_argument, false, "Ungültiges Argument"},
    {std::errc::broken_pipe, false, "Die Gegenseite hat die Verbindung geschlossen"},
    {std::errc::interrupted, false, "Der Aufruf wurde unterbrochen"},
};

const Grund* Allgemein(const std::error_code& ec) {
  const std::error_condition bedingung = ec.default_error_condition();
  if (bedingung.category() != std::generic_category()) return nullptr;
  for (const Grund& g : Gruende)
    if (bedingung.value() == static_cast<int>(g.art)) return &g;
  return nullptr;
}

}  // namespace

std::error_code Posixcode(int wert) { return {wert, std::generic_category()}; }

std::error_code Windowscode(unsigned long code) { return {static_cast<int>(code), std::system_category()}; }

void VergissSystemcode() { plattform::VergissWindowscode(); }

std::error_code MitSystemcode(const std::error_code& ec) {
  if (!ec || ec.category() != std::generic_category()) return ec;
  // A Win32 code without a reason of its own would say less than the errno value.
  if (const auto w = plattform::LetzterWindowscode(); w && plattform::Windowsgrund(*w)) return *w;
  return ec;
}

bool IstZugriffsfehler(const std::error_code& ec) {
  if (const auto p = plattform::Windowsgrund(ec)) return p->zugriff;
  const Grund* g = Allgemein(ec);
  return g && g->zugriff;
}

std::string Fehlergrund(const std::error_code& ec) {
  if (const auto p = plattform::Windowsgrund(ec)) return p->text;
  if (const Grund* g = Allgemein(ec)) return g->text;
  return "Systemfehler " + std::to_string(ec.value());
}

void WirfSystemfehler(const std::string& was, const std::error_code& ec) {
  const std::string text = was + ": " + Fehlergrund(ec) + ".";
  if (IstZugriffsfehler(ec)) throw ZugriffFehler(text);
  throw EinAusgabeFehler(text);
}

}  // namespace varnek::basis
