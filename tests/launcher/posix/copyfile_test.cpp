#include "desktop/launcher/system.h"

#include "tests/launcher/childprocess.h"
#include "tests/launcher/testfolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What was at the copy's name before, which stays as it is.
struct Taken {
    const char* name;
    std::function<void(const fs::path&)> make;
    // What is at the name, read without following a last symbolic link.
    std::string (*look)(const fs::path&);
};

std::string bytesOf(const fs::path& path)
{
    return readFile(path);
}

std::string linkOf(const fs::path& path)
{
    std::error_code error;
    return "-> " + fs::read_symlink(path, error).string();
}

// A file system without some ways of placing a file (mapfile/newfile.h).
struct Ways {
    const char* name;
    SyscallFaults faults;
};

struct CopyCase {
    Taken taken;
    Ways ways;
};

void PrintTo(const CopyCase& c, std::ostream* out)
{
    *out << c.taken.name << "/" << c.ways.name;
}

class CopyWithoutReplacing : public testing::TestWithParam<CopyCase> {};

// The name is taken before the copy takes it, as when the user saves a drawing of that
// name while the launcher copies: true, what is there stays, and no temporary file is left.
TEST_P(CopyWithoutReplacing, LeavesWhatHasTheName)
{
    const CopyCase& c = GetParam();
    if (c.ways.faults.any() && !whyNoSyscallFaults().empty())
        GTEST_SKIP() << whyNoSyscallFaults();
    TestFolder folder;
    const fs::path from = folder.path() / "vorlage.txt";
    const fs::path to = folder.path() / "karte.txt";
    writeFile(from, "Vorlage");
    c.taken.make(to);
    const std::string before = c.taken.look(to);
    const ChildResult result = inChild([&] { return std::string(copyWithoutReplacing(from, to) ? "true" : "false"); },
                                       ChildOptions{.faults = c.ways.faults});
    EXPECT_EQ(result.text, "true");
    EXPECT_EQ(c.taken.look(to), before);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"karte.txt", "vorlage.txt"}));
}

const Taken takenBy[] = {
    {"File", [](const fs::path& to) { writeFile(to, "Meine Karte"); }, bytesOf},
    {"DanglingLink", [](const fs::path& to) { fs::create_symlink("nirgends.txt", to); }, linkOf},
};

const Ways ways[] = {
    {"AllWays", {}},
    {"NoHardLinks", {.link = EPERM}},
    {"NoHardLinksNorRenameWithoutReplacing", {.link = EPERM, .renameat2 = EINVAL}},
};

std::vector<CopyCase> copyCases()
{
    std::vector<CopyCase> cases;
    for (const Taken& taken : takenBy)
        for (const Ways& way : ways)
            cases.push_back({taken, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyWithoutReplacing, testing::ValuesIn(copyCases()),
                         [](const testing::TestParamInfo<CopyCase>& info) {
                             return std::string(info.param.taken.name) + info.param.ways.name;
                         });

}  // namespace
