#pragma once

// The whole program, as main() runs it: the application set up, the window built as the
// first command of the event loop, then the loop; returns the exit status.
int runZellora(int argc, char* argv[]);
