#pragma once
// The host name a model page names as the download's origin.
#include <string>
#include <string_view>

namespace varnek::fristwerk::installer::wizard {

namespace Downloadwirt {

// The host of an absolute address ("https://huggingface.co/Qwen/…" gives "huggingface.co"),
// without user part and port; an address without a scheme gives its text up to the first
// "/", "?" or "#". Never raises.
std::string Von(std::string_view adresse);

}  // namespace Downloadwirt

}  // namespace varnek::fristwerk::installer::wizard
