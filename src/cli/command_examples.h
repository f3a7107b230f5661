#pragma once
// The examples at the foot of each command's --help.

namespace CLI {
class App;
}

namespace ms::cli {

// Gives every command of `app` that has none of its own its examples.
void AddCommandExamples(CLI::App& app);

}  // namespace ms::cli
