#include "basis/Json.h"

#include <nlohmann/json.hpp>

namespace varnek::basis {

namespace {
struct ZuTief {};
}  // namespace

bool LiesJson(std::string_view text, int tiefe, nlohmann::json& ziel, std::string& grund) {
  using nlohmann::json;
  // The callback sees a container's start at the depth of its parent: the root's at 0.
  const json::parser_callback_t pruefer = [tiefe](int ebene, json::parse_event_t ereignis, json&) {
    if ((ereignis == json::parse_event_t::object_start || ereignis == json::parse_event_t::array_start) &&
        ebene >= tiefe)
      throw ZuTief{};
    return true;
  };
  try {
    ziel = json::parse(text.begin(), text.end(), pruefer, true, false);
    if (!ziel.is_discarded()) return true;
    grund = "Fehler an Stelle " + std::to_string(text.size()) + ".";
  } catch (const ZuTief&) {
    grund = "Die Verschachtelung ist tiefer als " + std::to_string(tiefe) + " Ebenen.";
  } catch (const json::parse_error& f) {
    grund = "Fehler an Stelle " + std::to_string(f.byte) + ".";
  } catch (const json::exception&) {
    grund = "Fehler an Stelle " + std::to_string(text.size()) + ".";
  }
  ziel = nullptr;
  return false;
}

}  // namespace varnek::basis
