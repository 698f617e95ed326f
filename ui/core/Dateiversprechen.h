#pragma once
// A promise of files under the format "Varnek.Versprechen" of a DataObject: the files exist
// only once the user dropped them somewhere. No object of this system makes one; a component
// outside it does, and a host that learns the drop folder asks it to deliver.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/Ausstehend.h"

namespace varnek::ui {

class Dateiversprechen {
public:
  virtual ~Dateiversprechen() = default;
  // Writes the files into the folder; `wirkung` is 1 (copy) or 2 (move). The result settles
  // when the files are there, or with the failure.
  virtual std::shared_ptr<Ausstehend<bool>> LiefereAsync(const std::u16string& ordner, std::int32_t wirkung) const = 0;
  // The drag found no folder; nothing is delivered.
  virtual void OhneZiel() const {}
};

}  // namespace varnek::ui
