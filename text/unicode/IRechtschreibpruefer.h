#pragma once
// The spell checker an application supplies; the toolkit carries no dictionary of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnek::text {

class IRechtschreibpruefer {
public:
  virtual ~IRechtschreibpruefer() = default;
  virtual bool IstRichtig(std::u16string_view wort) = 0;
  // Changes whenever the word lists change, so that cached results can be dropped.
  virtual std::int32_t Aenderungen() const = 0;
  // In the checker's order.
  virtual std::vector<std::u16string> Vorschlaege(std::u16string_view wort) = 0;
  virtual void IgnoriereUeberall(std::u16string_view wort) = 0;
  virtual void NimmAuf(std::u16string_view wort) = 0;
};

}  // namespace varnek::text
