#pragma once
// The whole command line tool: parses the arguments, loads the settings and runs the chosen
// command. Returns the exit status.

namespace ms::cli {

int RunCli(int argc, char** argv);

}  // namespace ms::cli
