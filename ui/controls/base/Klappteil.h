#pragma once
// The owner link of a flyout: which drop-down button it belongs to, so that one flyout is never
// attached to two of them. The link lives beside the flyout (it is no element) and names its
// button only while the button exists.
#include <memory>

#include "ui/controls/base/FlyoutBase.h"

namespace varnek::ui {

class VarnekObject;

namespace Klappteil {

inline constexpr const char* kSchonVergeben = "Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.";

// The drop-down button the flyout belongs to; none for none.
const VarnekObject* KlappknopfBesitzer(const std::shared_ptr<FlyoutBase>& flyout);
// Names (or with none clears) the owner; a dead flyout's entry goes on the next write.
void SetKlappknopfBesitzer(const std::shared_ptr<FlyoutBase>& flyout, const VarnekObject* besitzer);
// The flyout unchanged when it is none, has no owner or belongs to `knopf`; else an
// OperationFehler.
std::shared_ptr<FlyoutBase> PruefeBesitz(const VarnekObject& knopf, std::shared_ptr<FlyoutBase> flyout);

}  // namespace Klappteil
}  // namespace varnek::ui
