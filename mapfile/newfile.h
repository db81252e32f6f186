#pragma once

#include <filesystem>

// A new file that appears whole or not at all, never over an entry that has its name: the
// bytes go to a temporary file beside it, which takes the name only once it is complete.
// The map file writer's new files (mapwriter.cpp) and the launcher's copies of the
// templates (desktop/launcher/) are made so; posix/newfile.cpp and win32/newfile.cpp.
//
// The temporary file takes the name the first of these ways that the file system has:
// 1. A hard link (POSIX link()), then the temporary name goes. It fails where the name is
//    taken, and unlike the rename below it works on NFS too, where school homes often are.
// 2. A rename that replaces nothing: renameat2(RENAME_NOREPLACE) where there are no hard
//    links (vfat, exFAT, many FUSE and GVfs mounts); on Windows MoveFileExW without
//    MOVEFILE_REPLACE_EXISTING, which every Windows file system has, so it is the only way
//    there.
// 3. Neither (Placed::refused): the caller removes the temporary file and makes the file at
//    the name itself, only where none is (O_EXCL, CREATE_NEW), writes it there and removes
//    it again when it could not be written whole.
// An entry of that name (a file, a folder, a symbolic link, also one to nothing) ends it at
// whichever way meets it (Placed::taken): nothing is replaced.

#ifdef _WIN32
using NativeFile = void*;  // a HANDLE, INVALID_HANDLE_VALUE for none
#else
using NativeFile = int;  // a file descriptor, -1 for none
#endif

struct NewTemporary {
    // Open for writing (on Windows for this handle alone); none where no file could be
    // made, errno or GetLastError() then telling why.
    NativeFile file;
    std::filesystem::path name;
};

// An empty file of a new name in path's folder: ".zellora-" and eight hexadecimal digits.
// On POSIX made with mode 0666, so that the umask and a default ACL give it the mode they
// give any new file there.
NewTemporary createTemporaryBeside(const std::filesystem::path& path);

enum class Placed {
    // The file is at name, and the temporary name is gone.
    done,
    // An entry has the name; the temporary file is as it was.
    taken,
    // The file system has neither way; the temporary file is as it was.
    refused,
};

// Gives the complete, closed temporary file the name, in the order above.
Placed placeWithoutReplacing(const std::filesystem::path& temporary, const std::filesystem::path& name);
