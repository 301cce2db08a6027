#pragma once
// The quick way in for level texts of the plain shape the packaged files have, scanned
// straight into the record, with no JSON tree built:
//   {"no": 7, "map": [{"values": [0, 1, 2, 0]}, {"values": []}], "par": 5}
// Start-up reads some two thousand of them. A text of any other shape (another key, a
// key twice, a value of another type or out of range, JSON beyond objects, arrays,
// integers and plain strings, anything malformed) is not judged here: the tree reader
// (ParseLevelTree) reads it and names what is wrong.

#include <optional>
#include <string_view>

#include "state/Level.h"

// The level, when `text` has the plain shape and every value is one ParseLevel accepts
// (colour ids in 0 .. colourCount-1, at most kMaxLevelTubes columns of at most
// kMaxColumnValues ids, an integer "par", kept when in 1..kMostPar); nothing otherwise. Whether the colours fill whole tubes is not
// checked here.
std::optional<Level> ReadPlainLevel(std::string_view text, int colourCount);
