#pragma once
// The one place that says which system the program was built for; logic that differs by
// system lives in *_windows.cpp / *_posix.cpp files, this flag only picks rules of form.
namespace varnek::basis {
#ifdef _WIN32
inline constexpr bool AufWindows = true;
#else
inline constexpr bool AufWindows = false;
#endif
}  // namespace varnek::basis
