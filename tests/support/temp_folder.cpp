/*
 * Gives a test a folder of its own that lasts as long as the TempFolder object, and reads and
 * writes whole files as raw bytes.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ms::test {

TempFolder::TempFolder()
{
    // `mkdtemp` replaces the X's in place, so `pattern` must be writable and afterwards holds the
    // real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "marksmith-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a temporary folder";
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace ms::test
