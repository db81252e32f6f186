#include "ui/app/start.h"

int main(int argc, char* argv[])
{
    return runZellora(argc, argv);
}
