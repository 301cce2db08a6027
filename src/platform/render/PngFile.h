#pragma once
// Writes a Bitmap as a PNG file (straight alpha, top row first, as PNG wants).

#include <string>

#include "platform/render/Bitmap.h"

// False when the file cannot be written.
bool WritePng(const std::string& path, const Bitmap& bitmap);
