#pragma once
// The application's version text, as analytics, the store and `decant --version` see it:
// the project's version in CMakeLists.txt.
inline constexpr const char* kAppVersion = DECANT_VERSION;
