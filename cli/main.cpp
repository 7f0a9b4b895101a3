/*
 * Entry point that passes the arguments to cli::RunCommandLine and returns its exit status.
 */
#include "cli/Commands.h"

int main(int argc, char** argv) {
    return cli::RunCommandLine(argc, argv);
}
