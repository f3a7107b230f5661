/*
 * Passes the command line to RunCli and returns its exit code.
 */
#include "cli/cli_app.h"

int main(int argc, char* argv[])
{
    return ms::cli::RunCli(argc, argv);
}
