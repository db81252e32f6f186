#pragma once
// What the start-up tools read of the program they started, from /proc.
#include <sys/types.h>

// The program's peak resident memory (VmHWM) in kB, or -1 when it cannot be read.
long peakMemoryKb(pid_t pid);

// CPU time of all the program's threads so far; unlike the wall time it hardly depends on
// what else the machine is doing.
double cpuMs(pid_t pid);
