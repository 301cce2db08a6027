#pragma once
// The one place where reaching a run-long manager that does not exist stops the program.
#include <string_view>

// Prints "[Error] <typeName> was used before it was made or after it was destroyed" and
// aborts: a fault of the program, found at once instead of as a null pointer read later.
[[noreturn]] void AbortMissingInstance(std::string_view typeName);
