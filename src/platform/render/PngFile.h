#pragma once
// Writes a Bitmap as a PNG file, or encodes it in memory (straight alpha, top row first,
// as PNG wants).

#include <string>
#include <vector>

#include "platform/render/Bitmap.h"

// The PNG bytes; empty for an empty bitmap or when encoding fails.
std::vector<unsigned char> EncodePng(const Bitmap& bitmap);

// False when the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);
