/*
 * Writes a text to standard output or to a named file and turns a failure into a message, with an
 * empty string for success.
 */
#include "cli/output_file.h"

#include <cstdio>
#include <cstring>

#include "fileio/whole_file.h"

namespace ms::cli {

std::string WriteOutput(const std::string& path, std::string_view bytes)
{
    if (path == kStandardStream) {
        // The flush is part of the check, because buffered bytes may fail only when they leave the
        // buffer.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
            return std::string("cannot write to standard output: ") + std::strerror(errno);
        return {};
    }
    const FileWriteResult written = WriteFileWhole(path, bytes);
    if (written.ok()) return {};
    return "cannot write '" + path + "': " + std::strerror(written.error);
}

}  // namespace ms::cli
