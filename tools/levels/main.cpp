// decant-levels: the level tool (see tools/levels/Commands.h).
#include <iostream>
#include <string>
#include <vector>

#include "tools/levels/Commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunLevelsTool(args, std::cout, std::cerr);
}
