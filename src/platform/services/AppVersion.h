#pragma once
// The application's version text, as analytics and the store see it.
inline constexpr const char* kAppVersion = "1.0.0";
