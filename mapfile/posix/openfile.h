#pragma once

#include <string>

#include <sys/types.h>

// open(2) that never waits on a named pipe or a device: a FIFO or socket fails with
// errno ENXIO (nothing in it is a map file, and opening one can block for ever), and the
// descriptor of anything else is blocking again for the reads and writes that follow.
int openMapFile(const std::string& path, int flags, mode_t mode = 0);
