#pragma once
// What the window and the access keys ask of an editable text box: whether Enter is its own
// key, and selecting all of its text.
namespace varnek::ui {

class ITextfeld {
public:
  virtual ~ITextfeld() = default;
  // True for a box that takes Enter as a line break.
  virtual bool NimmtEnterSelbst() const = 0;
  virtual void SelectAll() = 0;
};

}  // namespace varnek::ui
