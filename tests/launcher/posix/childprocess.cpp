/*
 * Hands the unprivileged flag on to the inChild overload that takes ChildOptions.
 */
#include "tests/launcher/childprocess.h"

ChildResult inChild(const std::function<std::string()>& body, bool unprivileged)
{
    return inChild(body, ChildOptions{.unprivileged = unprivileged});
}
