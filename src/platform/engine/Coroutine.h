#pragma once
// The C++20 coroutine library. Emscripten's libc++ (as Debian packages it) has it only as
// <experimental/coroutine>; there its names are brought into std, where the compiler and
// the routines look for them.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
