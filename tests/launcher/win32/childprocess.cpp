/*
 * Runs the body in the calling process and skips cases without privileges.
 */
#include "tests/launcher/childprocess.h"

ChildResult inChild(const std::function<std::string()>& body, bool unprivileged)
{
    if (unprivileged)
        return {true, "POSIX permission bits do not apply on Windows"};
    return {false, body()};
}
