#pragma once
// decant-levels: make, solve, check and show level texts.
//
//   decant-levels generate OUTDIR [--seed N] [--jobs N] [--_targetSwapRange MIN,MAX]
//                 [--_targetGroupRange MIN,MAX] [--_extraHolderRange MIN,MAX] [--_targetLevelCount N]
//   decant-levels solve FILE [--memory MB] [--exact-states N]
//   decant-levels verify DIR [--memory MB]
//   decant-levels describe FILE
//   decant-levels chart DIR PNG
//
// Every command also takes --settings FILE (the settings asset whose ColorBottles and
// MaxCellLiquidTube the levels are checked against; by default GameSettingScriptable.json
// in the folder above the level files) or --colours N to give the colour count instead.
//
// Exit status: 0 done; 1 a level is unsolvable or failed verification; 2 bad arguments
// or unreadable input; 3 the solver's memory budget ran out.

#include <iosfwd>
#include <span>
#include <string>

int RunLevelsTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);
