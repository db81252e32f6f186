#pragma once

#include <string>

// The name under which Windows opens path, a UTF-8 path as the program holds it: UTF-16,
// absolute (a relative path starts at the working directory), with backslashes only and
// "\\?\" in front, so that no length limit applies. A path in the device namespace
// ("\\.\pipe\…") stays as it is. Empty when path is empty or no UTF-8.
std::wstring systemPath(const std::string& path);

// The Windows device that the last part of path names in any folder: CON, PRN, AUX, NUL,
// COM1 to COM9 or LPT1 to LPT9, also with an extension ("con.txt"), in any case, and with
// the superscript digits Windows takes for 1 to 3. In capitals; "" for every other name.
std::string deviceName(const std::string& path);

// A system path as the user reads it: UTF-8, without "\\?\" (a network path with its two
// backslashes again).
std::string shownPath(const std::wstring& systemPath);

// The folder part of a system path, up to and with its last backslash.
std::wstring folderOf(const std::wstring& systemPath);
