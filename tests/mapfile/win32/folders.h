#pragma once

#include <functional>
#include <string>

#include <windows.h>

// Calls visit with the name and attributes of each entry of folder, a "\\?\" path, but
// "." and "..".
void forEachEntry(const std::wstring& folder, const std::function<void(const std::wstring& name, DWORD attributes)>& visit);

// Deletes folder (a "\\?\" path) with everything in it, read-only files too. A symbolic
// link goes, not what it names.
void removeTree(const std::wstring& folder);
