#include "installer/wizard/seiten/Downloadwirt.h"

namespace varnek::fristwerk::installer::wizard {

std::string Downloadwirt::Von(std::string_view adresse) {
  std::string_view rest = adresse;
  if (const std::size_t schema = rest.find("://"); schema != std::string_view::npos) rest.remove_prefix(schema + 3);
  // Must come before the search for "@", which may also occur in a path.
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  if (!rest.empty() && rest.front() == '[') {
    // An IPv6 literal keeps its brackets; only a port after them goes.
    const std::size_t zu = rest.find(']');
    // "[::1]:80" gives "[::1]".
    if (zu != std::string_view::npos) rest = rest.substr(0, zu + 1);
  } else if (const std::size_t doppelpunkt = rest.rfind(':'); doppelpunkt != std::string_view::npos) {
    rest = rest.substr(0, doppelpunkt);
  }
  return std::string(rest);
}

}  // namespace varnek::fristwerk::installer::wizard
