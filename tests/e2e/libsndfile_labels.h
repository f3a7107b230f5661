#pragma once
// libsndfile as the independent reader of the files the program wrote.

#include <string>
#include <vector>

namespace ms::test {

// The names of the cue points libsndfile reads from `path`, in file order.
std::vector<std::string> LabelsByLibsndfile(const std::string& path);

}  // namespace ms::test
