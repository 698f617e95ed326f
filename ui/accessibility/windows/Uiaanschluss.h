#pragma once
// Makes the UI Automation bridge of every Windows window from now on; nothing elsewhere.
namespace varnek::ui {
void InstalliereUiaBruecke();
}  // namespace varnek::ui
