/*
 * Decides whether a text is an absolute http or https address by isolating the host part and
 * checking its form, without resolving anything. Path, query and fragment are not examined.
 */
#include "installer/http/Adresse.h"

#include <string>

#include "basis/Pfad.h"

namespace varnek::fristwerk::installer {

namespace {
bool MitSchema(std::string_view adresse, bool auchHttp) {
  const std::string a = basis::Grossbuchstaben(adresse);
  std::size_t rest;
  if (a.rfind("HTTPS://", 0) == 0)
    rest = 8;
  else if (auchHttp && a.rfind("HTTP://", 0) == 0)
    rest = 7;
  else
    return false;
  const std::size_t ende = a.find_first_of("/?#", rest);
  std::string wirt = a.substr(rest, ende == std::string::npos ? std::string::npos : ende - rest);
  if (const std::size_t at = wirt.rfind('@'); at != std::string::npos) wirt.erase(0, at + 1);
  if (wirt.empty() || wirt.find_first_of(" \t\r\n\\<>\"{}|^`") != std::string::npos) return false;
  if (wirt.front() == ':') return false;
  // Brackets only around an IPv6 literal at the start, closed before the port.
  if (wirt.front() == '[') {
    const std::size_t zu = wirt.find(']');
    if (zu == std::string::npos || wirt.find_first_of("[]", 1) != zu || (zu + 1 < wirt.size() && wirt[zu + 1] != ':'))
      return false;
  } else if (wirt.find_first_of("[]") != std::string::npos) {
    return false;
  }
  // A port, when given, is decimal and at most 65535.
  const std::size_t doppelpunkt = wirt.front() == '[' ? wirt.find("]:") : wirt.rfind(':');
  if (doppelpunkt != std::string::npos) {
    const std::string port = wirt.substr(doppelpunkt + (wirt.front() == '[' ? 2 : 1));
    // The limit of five digits also keeps std::stoul from overflowing. An empty port, as in
    // "host:", is accepted.
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    if (!port.empty() && std::stoul(port) > 65535) return false;
  }
  return true;
}
}  // namespace

bool IstWebadresse(std::string_view adresse) { return MitSchema(adresse, true); }
bool IstHttpsAdresse(std::string_view adresse) { return MitSchema(adresse, false); }

}  // namespace varnek::fristwerk::installer
