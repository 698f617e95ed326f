#pragma once
// The start-up call of this library: fills the registration steps of the Fluent theme builder
// with the styles of its families. Call it before the first Fluent theme is built; later calls
// do nothing.
namespace varnek::ui::FluentStile {

void Verbinde();

}  // namespace varnek::ui::FluentStile
