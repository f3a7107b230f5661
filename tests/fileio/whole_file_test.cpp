/*
 * Checks that a whole-file write either puts the new bytes in place or leaves what was there, and
 * that a whole-file read gives back exact bytes or nothing. Each test has a temporary folder of
 * its own, so the number of entries in it tells whether a write left a helper file behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fileio/whole_file.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// Counts direct entries only; a file inside a subfolder does not add to the number.
size_t EntriesIn(const std::string& folder)
{
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

TEST(WriteFileWhole, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    TempFolder folder;
    const std::string path = folder.File("list.clt");
    // The old content is longer than the new, so bytes left over from it would show up in the
    // comparison.
    WriteFileBytes(path, std::string(1000, 'o'));
    ::chmod(path.c_str(), 0640);

    // The explicit length 9 carries the text past its NUL byte; without it the view would end
    // after "new".
    ASSERT_TRUE(WriteFileWhole(path, std::string_view("new\0bytes", 9)).ok());
    EXPECT_EQ(ReadFileBytes(path), std::string("new\0bytes", 9));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The replaced file must keep the permissions it had, here 0640, not those a newly created
    // file would get.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(WriteFileWhole, WritesThroughALinkAndKeepsTheLink)
{
    TempFolder folder;
    const std::string target = folder.File("real.cue");
    const std::string link = folder.File("link.cue");
    WriteFileBytes(target, "old");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteFileWhole(link, "new").ok());
    // Renaming a new file over the link's own name would pass a content check through the link but
    // turn the link into a regular file, and real.cue would stay old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "new");
}

TEST(WriteFileWhole, FailureLeavesTheOldFileUntouched)
{
    TempFolder folder;
    const FileWriteResult missingFolder = WriteFileWhole(folder.File("no/such/folder.clt"), "x");
    EXPECT_EQ(missingFolder.status, FileWriteStatus::CannotCreate);
    EXPECT_NE(missingFolder.error, 0);

    // A folder in the file's place cannot be replaced by a file.
    const std::string occupied = folder.File("occupied.clt");
    std::filesystem::create_directory(occupied);
    WriteFileBytes(occupied + "/inside", "kept");
    const FileWriteResult result = WriteFileWhole(occupied, "x");
    EXPECT_EQ(result.status, FileWriteStatus::WriteFailed);
    EXPECT_EQ(ReadFileBytes(occupied + "/inside"), "kept");
    // Only `occupied` itself may remain: neither failed write may leave a temporary file or create
    // the missing folders.
    EXPECT_EQ(EntriesIn(folder.path()), 1u);
}

TEST(ReadWholeFile, ReadsRegularFilesOnly)
{
    TempFolder folder;
    WriteFileBytes(folder.File("a"), std::string("\0\xFF\r\n", 4));
    EXPECT_EQ(ReadWholeFile(folder.File("a")), std::string("\0\xFF\r\n", 4));
    EXPECT_FALSE(ReadWholeFile(folder.File("missing")));
    // A folder exists and can be opened, yet must give no content, just like a missing file.
    EXPECT_FALSE(ReadWholeFile(folder.path()));
}

}  // namespace
}  // namespace ms
