#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of a map file in memory, as single-byte text without line ends. Position p
// holds file line p + 1.
class MapLines {
public:
    // Longest text the list takes, line ends included; more fails with
    // MapFileError::tooLarge.
    static constexpr std::size_t Capacity = 16 * 1024 * 1024;
    // A line reads as at most this many leading characters.
    static constexpr std::size_t MaxLineLength = 4096;

    MapLines() = default;
    // Splits text at CR LF, at a CR not followed by LF and at an LF not after a CR, so
    // LF CR is two line ends. Text after the last line end is the last line.
    explicit MapLines(std::string text);

    // Adds a line; it must hold no CR or LF.
    void append(std::string_view line);

    std::size_t size() const { return begins_.size(); }
    // The line at position, cut to MaxLineLength; past the last line, "".
    std::string_view operator[](std::size_t position) const;

private:
    // All lines back to back; line p spans begins_[p] up to the next line's start.
    std::string text_;
    std::vector<std::uint32_t> begins_;
};
