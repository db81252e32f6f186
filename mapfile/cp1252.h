#pragma once

#include <string>
#include <string_view>

// Map files are Windows-1252; messages and the screen are Unicode. The five bytes that
// Windows-1252 leaves unassigned (81, 8D, 8F, 90, 9D) become the C1 controls of the same
// number, as Windows converts them.
std::string cp1252ToUtf8(std::string_view bytes);
