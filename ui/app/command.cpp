/*
 * Runs one command and ends its std::exception in the error box.
 */
#include "ui/app/command.h"

#include "ui/app/errorbox.h"

#include <exception>

void runCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        showErrorBox(error);
    }
}
