#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A fresh folder that others may enter (so that a child that gave up root reaches its
// files), removed with everything in it at the end of the test.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& bytes);
// The bytes of the file, or "<none>" when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// The names in folder, sorted; empty when it cannot be listed.
std::vector<std::string> entries(const std::filesystem::path& folder);
