#pragma once
// Every harness defines the libFuzzer entry point. Built with clang's libFuzzer by
// scripts/fuzz.sh; built by the ordinary build with replay_main.cpp, which feeds it the
// seed corpus kept in tests/fuzz/corpus/<harness>/ (the test command's replay).
//
// A harness checks that what it reads, written and read again, is what it read: a
// difference, a crash or a sanitizer report is a finding. FuzzCheck reports and aborts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

inline void FuzzCheck(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline std::string_view FuzzText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
