// The launcher itself, installed in a prefix of its own beside a stand-in for the program
// that prints where it was started: it tells on standard error why the program starts in
// the installation's templates, and says nothing when the user's folder is used.
#include "tests/launcher/childprocess.h"
#include "tests/launcher/home.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// Runs the launcher with an environment of HOME and XDG_CONFIG_HOME alone (and, where the
// tests run under qemu-user, QEMU_LD_PREFIX, without which the launcher of another
// architecture finds no libraries); gives what it and the program wrote to standard
// output, then "|" and what went to standard error.
std::string runLauncher(const fs::path& launcher, const fs::path& home, const fs::path& config)
{
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
        return "<pipe failed>";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::string homeSetting = "HOME=" + home.native();
    std::string configSetting = "XDG_CONFIG_HOME=" + config.native();
    char* const arguments[] = {const_cast<char*>(launcher.c_str()), nullptr};
    const char* const qemuRoot = std::getenv("QEMU_LD_PREFIX");
    std::string qemuSetting = qemuRoot ? std::string("QEMU_LD_PREFIX=") + qemuRoot : std::string();
    char* const environment[] = {homeSetting.data(), configSetting.data(),
                                 qemuRoot ? qemuSetting.data() : nullptr, nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, launcher.c_str(), &actions, nullptr, arguments, environment);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    const std::string said = readAll(out[0]) + "|" + readAll(err[0]);
    if (spawned != 0)
        return "<posix_spawn failed>";
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<launcher ended with status " + std::to_string(status) + "> " + said;
    return said;
}

struct LauncherCase {
    const char* name;
    std::function<void(const Home&)> prepare;
    // Run without root's power over permission bits.
    bool unprivileged;
    // Whether the program starts in the user's folder; otherwise in the templates, and
    // the launcher says so.
    bool inFolder;
};

void PrintTo(const LauncherCase& c, std::ostream* out)
{
    *out << c.name;
}

class Launcher : public testing::TestWithParam<LauncherCase> {};

TEST_P(Launcher, TellsOnlyWhyTheUsersFolderIsNotUsed)
{
    const LauncherCase& c = GetParam();
    Home h;
    const fs::path prefix = h.root.path() / "prefix";
    const fs::path programFolder = prefix / ZELLORA_PROGRAM_DESTINATION;
    const fs::path templates = prefix / ZELLORA_TEMPLATE_DESTINATION;
    fs::create_directories(programFolder);
    fs::create_directories(templates);
    const fs::path launcher = programFolder / "zellora-start";
    fs::copy_file(ZELLORA_LAUNCHER_FILE, launcher);
    writeFile(programFolder / ZELLORA_PROGRAM_FILE, "#!/bin/sh\npwd\n");
    fs::permissions(programFolder / ZELLORA_PROGRAM_FILE, fs::perms(0755));
    for (const auto& [name, bytes] : templateFiles)
        writeFile(templates / name, bytes);
    const fs::path config = h.root.path() / "config";
    fs::create_directory(config);
    writeFile(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    c.prepare(h);

    const ChildResult result = inChild([&] { return runLauncher(launcher, h.home, config); }, c.unprivileged);
    if (result.skipped)
        GTEST_SKIP() << result.text;
    // The launcher knows its place as the system resolved it.
    const fs::path realTemplates = fs::canonical(templates);
    const std::string expected =
        c.inFolder ? fs::canonical(h.folder).native() + "\n|"
                   : realTemplates.native() + "\n|zellora-start: " + (h.documents / "Zellora").native()
                         + " kann nicht benutzt werden, Zellora startet in " + realTemplates.native() + "\n";
    EXPECT_EQ(result.text, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Launcher,
    testing::Values(LauncherCase{"FirstStart", [](const Home&) {}, false, true},
                    LauncherCase{"ReadOnlyFolderWithEveryTemplate",
                                 [](const Home& h) {
                                     h.fillFolder(templateNames());
                                     fs::permissions(h.folder, fs::perms(0555));
                                 },
                                 true, true},
                    LauncherCase{"ReadOnlyHome", [](const Home& h) { fs::permissions(h.home, fs::perms(0555)); },
                                 true, false}),
    [](const testing::TestParamInfo<LauncherCase>& info) { return info.param.name; });

}  // namespace
