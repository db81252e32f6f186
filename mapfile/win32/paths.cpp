/*
 * Turns the program's UTF-8 paths into the UTF-16 names Windows opens, and back into text for the
 * user. systemPath converts the encoding, lets Windows make the path absolute and then puts the
 * prefix in front. An empty string stands for failure from the first helper on. deviceName works
 * on the UTF-8 path by text alone and asks Windows nothing.
 */
#include "mapfile/win32/paths.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <windows.h>

namespace {

std::wstring utf16(const std::string& text)
{
    const int length = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // Size 0 means invalid UTF-8 or an empty text, since a length of 0 makes the call fail.
    if (size <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), size);
    return wide;
}

std::string utf8(const std::wstring& text)
{
    const int length = static_cast<int>(text.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::wstring fullPath(const std::wstring& path)
{
    std::wstring full(::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    // The first call counts the terminating null, a successful second one does not: "C:\a" gives
    // 5, then 4. A size not below the buffer's means the path no longer fits, as when the working
    // directory changed in between.
    const DWORD size = ::GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (size == 0 || size >= full.size())
        return {};
    full.resize(size);
    return full;
}

}  // namespace

std::wstring systemPath(const std::string& path)
{
    const std::wstring wide = utf16(path);
    if (wide.empty() || wide.starts_with(L"\\\\?\\"))
        return wide;
    // Also turns forward slashes into backslashes, which "\\?\" paths must have.
    const std::wstring full = fullPath(wide);
    if (full.empty() || full.starts_with(L"\\\\.\\"))
        return full;
    // "\\server\maps\a.txt" loses its two backslashes and becomes "\\?\UNC\server\maps\a.txt".
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string shownPath(const std::wstring& systemPath)
{
    // Must come before the shorter prefix, which matches these paths too and would leave "UNC\" in
    // the text.
    if (systemPath.starts_with(L"\\\\?\\UNC\\"))
        return "\\\\" + utf8(systemPath.substr(8));
    if (systemPath.starts_with(L"\\\\?\\"))
        return utf8(systemPath.substr(4));
    return utf8(systemPath);
}

std::string deviceName(const std::string& path)
{
    const auto slash = path.find_last_of("\\/");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Windows looks only at what stands before an extension or a stream name, without
    // trailing blanks.
    name.resize(std::min(name.size(), name.find_first_of(".:")));
    // Runs after the cut, so "con .txt" becomes "con " and then "con".
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });

    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL")
        return name;
    static constexpr std::array<std::string_view, 12> numbers = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "\u00B9", "\u00B2", "\u00B3"};
    const std::string_view prefix = std::string_view(name).substr(0, 3);
    // substr throws for a start past the end, hence the min for names under three bytes. The whole
    // rest must match, so "COM10" is no device.
    const std::string_view number = std::string_view(name).substr(std::min<std::size_t>(3, name.size()));
    if ((prefix == "COM" || prefix == "LPT") && std::find(numbers.begin(), numbers.end(), number) != numbers.end())
        return name;
    return "";
}

std::wstring folderOf(const std::wstring& systemPath)
{
    // Without a backslash, npos + 1 wraps to 0 and the folder is empty.
    return systemPath.substr(0, systemPath.rfind(L'\\') + 1);
}
