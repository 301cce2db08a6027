#pragma once
// Standard Base64 (RFC 4648, with '=' padding) of a run of bytes.
#include <span>
#include <string>

std::string Base64Encode(std::span<const unsigned char> bytes);
