/*
 * Ends the process through std::abort, so no destructors or atexit handlers run.
 */
#include "platform/singletons/MissingInstance.h"

#include <cstdio>
#include <cstdlib>

void AbortMissingInstance(std::string_view typeName) {
  // The length is passed because a string_view need not end in a zero byte.
  std::fprintf(stderr, "[Error] %.*s was used before it was made or after it was destroyed\n",
               static_cast<int>(typeName.size()), typeName.data());
  std::abort();
}
