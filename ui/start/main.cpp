/*
 * Passes the command line to runZellora and returns its exit status.
 */
#include "ui/start/start.h"

int main(int argc, char* argv[])
{
    return runZellora(argc, argv);
}
