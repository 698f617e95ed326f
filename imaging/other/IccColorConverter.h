#pragma once
// A conversion from one profile's device values to another's for one rendering intent.
#include <optional>

#include "imaging/other/IccColorTransform.h"
#include "imaging/other/IccProfile.h"

namespace varnek::imaging {

class IccColorConverter {
public:
  // None when either half cannot be built. ArgumentNullFehler for a null profile.
  static std::optional<IccColorConverter> Create(const IccProfile* source, const IccProfile* destination,
                                                 IccRenderingIntent intent);

  const IccColorTransform& SourceTransform() const noexcept { return source_; }
  const IccBackwardTransform& DestinationTransform() const noexcept { return destination_; }

private:
  IccColorConverter(IccColorTransform source, IccBackwardTransform destination)
      : source_(std::move(source)), destination_(std::move(destination)) {}

  IccColorTransform source_;
  IccBackwardTransform destination_;
};

}  // namespace varnek::imaging
