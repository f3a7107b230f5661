#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "settings/ini_file.h"
#include "temp_folder.h"

namespace ms {
namespace {

using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

// One lookup in one small file. `expected` is "DEF", the default passed to the call, where the key
// must not be found.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected;
};

TEST(IniFileRead, FollowsTheProfileRules)
{
    const std::string longValue(3000, 'x');
    // The order of the steps matters: outer blanks go first, then one pair of quotes, and what
    // stood inside stays. So `  " x "  ` becomes `" x "` and then ` x `, with its blanks kept. A
    // lone quote is no pair and remains. A key that is present but empty gives an empty string and
    // not the default. Of two equal keys or sections, the first one counts.
    const ReadCase cases[] = {
        {"plain", "[S]\r\nKey=value\r\n", "S", "Key", "value"},
        {"section and key ignore case", "[sEtTiNgS]\nmAxCuEs=5\n", "SETTINGS", "MaxCues", "5"},
        {"blanks around key and value", "[S]\n  Key \t=  a b  \n", "S", "Key", "a b"},
        {"blanks around the section name", "  [ S ]  \nKey=v\n", "S", "Key", "v"},
        {"one pair of quotes removed", "[S]\nKey=\" - \"\n", "S", "Key", " - "},
        {"only one pair removed", "[S]\nKey=\"\"%s\"\"\n", "S", "Key", "\"%s\""},
        {"quotes inside stay", "[S]\nKey=a\"b\"\n", "S", "Key", "a\"b\""},
        {"lone quote stays", "[S]\nKey=\"\n", "S", "Key", "\""},
        {"blanks outside the quotes go first", "[S]\nKey=  \" x \"  \n", "S", "Key", " x "},
        {"present but empty", "[S]\nKey=\n", "S", "Key", ""},
        {"missing key gives the default", "[S]\nOther=1\n", "S", "Key", "DEF"},
        {"missing section gives the default", "[T]\nKey=1\n", "S", "Key", "DEF"},
        {"key of another section", "[T]\nKey=t\n[S]\nOther=s\n", "S", "Key", "DEF"},
        {"key before any section", "Key=x\n[S]\n", "S", "Key", "DEF"},
        {"first equals sign splits", "[S]\nKey=a=b\n", "S", "Key", "a=b"},
        {"first of two keys wins", "[S]\nKey=1\nkey=2\n", "S", "Key", "1"},
        {"first of two sections wins", "[S]\nKey=1\n[s]\nKey=2\n", "S", "Key", "1"},
        {"comment line is no key", "[S]\n;Key=1\n", "S", "Key", "DEF"},
        {"bracket in a key's value", "[S]\nKey=[T]\n", "S", "Key", "[T]"},
        {"CR LF and LF mixed", "[S]\r\nA=1\nKey=2\r\n", "S", "Key", "2"},
        {"last line without a line end", "[S]\nKey=end", "S", "Key", "end"},
        {"cut to 2047 characters", "[S]\nKey=" + longValue + "\n", "S", "Key", longValue.substr(0, 2047)},
        {"bytes beyond ASCII kept", "[S]\nKey=caf\xe9 \xff\n", "S", "Key", "caf\xe9 \xff"},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::Parse(c.file);
        // A default that occurs in none of the files tells a missing key from one with an empty
        // value.
        EXPECT_EQ(ini.ReadString(c.section, c.key, "DEF"), c.expected) << c.name;
    }
}

// Long sections and many sections: every name is found, the first of two
// spellings wins, and a missing one is missing.
TEST(IniFileRead, EveryKeyOfALongDocumentIsFound)
{
    constexpr int kCount = 500;
    std::string text = "[S]\n";
    for (int k = 0; k < kCount; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    for (int k = 0; k < kCount; ++k) text += "KEY" + std::to_string(k) + "=late\n";
    for (int p = 0; p < 40; ++p) text += "[Preset" + std::to_string(p) + "]\nName=" + std::to_string(p) + "\n";
    IniFile ini = IniFile::Parse(text);
    for (int k = 0; k < kCount; ++k)
        ASSERT_EQ(ini.ReadString("s", "kEy" + std::to_string(k), ""), std::to_string(k)) << k;
    for (int p = 0; p < 40; ++p)
        ASSERT_EQ(ini.ReadString("PRESET" + std::to_string(p), "name", ""), std::to_string(p)) << p;
    EXPECT_FALSE(ini.ValueExists("S", "Key" + std::to_string(kCount)));
    EXPECT_FALSE(ini.SectionExists("Preset40"));
    ini.WriteString("S", "key499", "changed");
    EXPECT_EQ(ini.ReadString("S", "Key499", ""), "changed");
    EXPECT_NE(ini.Serialize().find("Key499=changed\r\nKEY0=late\r\n"), std::string::npos);
}

TEST(IniFileRead, IntegersAndBooleans)
{
    struct IntCase {
        const char* value;
        int32_t expected;
    };
    // The whole value has to be a number, or the default 99 comes back: "12abc" is not read as 12,
    // and an empty value gives 99 too. Hexadecimal values fill 32 bits and are then taken as
    // signed, so 0x80000005 is 2147483653 - 4294967296 = -2147483643. Decimal values outside the
    // signed range are not clamped; they give the default, as does a ninth hexadecimal digit.
    const IntCase cases[] = {
        {"42", 42},       {"-7", -7},          {"+8", 8},
        {"0x1F", 31},     {"0XfF", 255},       {"0xFFFFFFFF", -1},
        {"0x80000005", -2147483643},           {"-2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},             {"\"12\"", 12},
        {"  13  ", 13},   {"", 99},            {"abc", 99},
        {"12abc", 99},    {"1.5", 99},         {"0x", 99},
        {"0x100000000", 99},                   {"2147483648", 99},
        {"-2147483649", 99},                   {"- 1", 99},
        {"99999999999999999999", 99},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::Parse(std::string("[S]\nKey=") + c.value + "\n");
        EXPECT_EQ(ini.ReadInteger("S", "Key", 99), c.expected) << "value '" << c.value << "'";
    }

    // Any of the numbers here other than 0 counts as true, including -1. A word is no number, so
    // "yes" gives whatever default is passed, which is why it is asked with both.
    const IniFile ini = IniFile::Parse("[S]\nOne=1\nZero=0\nTwo=2\nMinus=-1\nWord=yes\n");
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "Two", false));
    EXPECT_TRUE(ini.ReadBool("S", "Minus", false));
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(IniFileWrite, ReplacesInPlaceAndAppendsAtTheEndOfTheSection)
{
    IniFile ini = IniFile::Parse(
        "; written by hand\n"
        "[Settings]\n"
        "MaxCues = 5\n"
        "Unknown=keep me\n"
        "\n"
        "[Other]\n"
        "A=1\n");
    // The section and key are found regardless of case, and the line keeps the file's own spelling
    // "MaxCues". The blanks around its equals sign are lost, because the line is built anew.
    ini.WriteInteger("SETTINGS", "maxcues", 2000);
    // The caller adds the quotes itself, so that the blanks survive the trimming on the next read.
    // The value written to "New" below has no quotes: its trailing blanks reach the file, but a
    // read would drop them.
    ini.WriteString("SETTINGS", "Prefix", "\" ab \"");
    ini.WriteBool("other", "B", true);
    ini.WriteString("New", "Key", "plain  ");
    // New keys go behind the last line with text in their section, so the blank line before
    // "[Other]" still separates the two sections. A new section gets a blank line of its own in
    // front.
    EXPECT_EQ(ini.Serialize(),
              "; written by hand\r\n"
              "[Settings]\r\n"
              "MaxCues=2000\r\n"
              "Unknown=keep me\r\n"
              "Prefix=\" ab \"\r\n"
              "\r\n"
              "[Other]\r\n"
              "A=1\r\n"
              "B=1\r\n"
              "\r\n"
              "[New]\r\n"
              "Key=plain  \r\n");
}

TEST(IniFileWrite, StartsAnEmptyDocumentWithoutABlankLine)
{
    IniFile ini;
    // The first section of an empty document has nothing to be separated from, so no blank line
    // comes before it; the second one gets it. An empty value still writes its key.
    ini.WriteInteger("S", "A", -5);
    ini.WriteString("T", "B", "");
    EXPECT_EQ(ini.Serialize(), "[S]\r\nA=-5\r\n\r\n[T]\r\nB=\r\n");
}

TEST(IniFileWrite, UntouchedLinesKeepTheirBytesAndAnyLength)
{
    // Far beyond the 2047 characters that `ReadString` returns: that limit applies to reading a
    // value and must not shorten the line when the document is saved.
    const std::string longLine = "Long=" + std::string(200000, 'q');
    const std::string original = "[S]\r\n" + longLine + "\r\nOdd line\r\n  Spaced = x \r\nCR=in\rside\r\n";
    const IniFile ini = IniFile::Parse(original);
    EXPECT_EQ(ini.Serialize(), original);
    // A CR without an LF behind it does not end a line, so it stays part of the value.
    EXPECT_EQ(ini.ReadString("S", "CR", ""), "in\rside");
    // An LF-only file comes back with CR LF and nothing else changed.
    EXPECT_EQ(IniFile::Parse("[S]\nA=1\n\nB=2").Serialize(), "[S]\r\nA=1\r\n\r\nB=2\r\n");
}

TEST(IniFileWrite, AValueCannotForgeASectionOrKey)
{
    IniFile ini;
    // CR and LF each turn into one blank, so the CR LF after "x" leaves two blanks and the single
    // LF one. Written as they are, they would start new lines that the next read takes for a
    // section and a key.
    ini.WriteString("SETTINGS", "Prefix", "x\r\n[DISPLAYFORMAT0]\nFormatName=forged");
    // The check has to go through the text, since the forged lines would appear only once it is
    // parsed again.
    const IniFile reread = IniFile::Parse(ini.Serialize());
    EXPECT_FALSE(reread.SectionExists("DISPLAYFORMAT0"));
    EXPECT_FALSE(reread.ValueExists("SETTINGS", "FormatName"));
    EXPECT_EQ(reread.ReadString("SETTINGS", "Prefix", ""), "x  [DISPLAYFORMAT0] FormatName=forged");
}

TEST(IniFileWrite, EraseSectionRemovesEveryCopyAndNothingElse)
{
    // "Gone" stands here twice in different case, with another section between the copies.
    // Removing just the first would bring the second to light on the next read.
    IniFile ini = IniFile::Parse("[A]\nx=1\n[Gone]\ny=2\n[B]\nz=3\n[gone]\nw=4\n");
    ini.EraseSection("GONE");
    ini.EraseSection("NeverThere");
    EXPECT_EQ(ini.Serialize(), "[A]\r\nx=1\r\n[B]\r\nz=3\r\n");
    EXPECT_FALSE(ini.SectionExists("Gone"));
}

// Lookups follow the document through its changes: a section moved up by an
// erase, keys appended before a section's blank lines, a second spelling of
// a key, a new section, and a copy of the whole.
TEST(IniFileWrite, ReadsFollowEveryWriteAndErase)
{
    IniFile ini = IniFile::Parse("[Gone]\nx=0\n[A]\nx=1\n\n\n[B]\nKey=first\nkey=second\n[gone]\ny=9\n");
    ini.EraseSection("gone");
    EXPECT_EQ(ini.ReadString("B", "KEY", ""), "first");
    ini.WriteString("a", "New", "n");
    ini.WriteString("A", "NEW", "m");
    ini.WriteString("b", "KEY", "changed");
    ini.WriteString("Gone", "z", "back");
    const IniFile copy = ini;
    for (const IniFile* document : {static_cast<const IniFile*>(&ini), &copy}) {
        EXPECT_EQ(document->Serialize(),
                  "[A]\r\nx=1\r\nNew=m\r\n\r\n\r\n[B]\r\nKey=changed\r\nkey=second\r\n\r\n[Gone]\r\nz=back\r\n");
        EXPECT_EQ(document->ReadString("A", "x", "DEF"), "1");
        EXPECT_EQ(document->ReadString("A", "new", "DEF"), "m");
        EXPECT_EQ(document->ReadString("B", "key", "DEF"), "changed");
        EXPECT_EQ(document->ReadString("GONE", "Z", "DEF"), "back");
        EXPECT_EQ(document->ReadString("Gone", "x", "DEF"), "DEF");
        EXPECT_EQ(document->ReadString("Gone", "y", "DEF"), "DEF");
    }
}

TEST(IniFileDisk, MissingFileIsAnEmptyDocumentAndSavedFilesReadBack)
{
    TempFolder folder;
    const std::string path = folder.File("marksmith.ini");
    // Filled beforehand, so the test can tell a load that clears the document from one that leaves
    // the old content in place.
    IniFile ini = IniFile::Parse("[S]\nA=1\n");
    EXPECT_FALSE(ini.LoadFromFile(path).has_value());
    EXPECT_FALSE(ini.SectionExists("S"));

    ini.WriteString("S", "Key", "\" v \"");
    // Also shows that nothing of the earlier "A=1" is left to be written.
    ASSERT_FALSE(ini.SaveToFile(path).has_value());
    EXPECT_EQ(ReadFileBytes(path), "[S]\r\nKey=\" v \"\r\n");
    IniFile loaded;
    ASSERT_FALSE(loaded.LoadFromFile(path).has_value());
    EXPECT_EQ(loaded.ReadString("s", "key", ""), " v ");
}

TEST(IniFileDisk, FailedSaveNamesTheFileAndLeavesNoTrace)
{
    TempFolder folder;
    const std::string blocked = folder.File("is-a-folder.ini");
    std::filesystem::create_directory(blocked);
    // The file inside lets the test show later that the failed save did not touch the content of
    // the folder.
    WriteFileBytes(blocked + "/inside", "x");
    // The parent folder does not exist, and the save must fail rather than create it. The count of
    // entries at the end would show a new folder too.
    const std::string noFolder = folder.File("missing/marksmith.ini");
    IniFile ini = IniFile::Parse("[S]\nA=1\n");

    for (const std::string& path : {blocked, noFolder}) {
        const auto error = ini.SaveToFile(path);
        ASSERT_TRUE(error.has_value()) << path;
        // The text must contain the full path in double quotes, so the user can see which file was
        // meant.
        EXPECT_NE(error->text.find("\"" + path + "\""), std::string::npos) << error->text;
        EXPECT_EQ(error->caption, "Error");
        EXPECT_EQ(error->icon, MessageIcon::Error);
    }
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(ReadFileBytes(blocked + "/inside"), "x");
    // Only the folder that was there before: no temporary file left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(IniFileDisk, UnreadableFileIsReportedAndGivesAnEmptyDocument)
{
    TempFolder folder;
    const std::string path = folder.File("folder.ini");
    // On Linux a folder can be opened for reading and fails at the read itself, so this reaches an
    // error other than the missing file, which is not reported.
    std::filesystem::create_directory(path);
    IniFile ini = IniFile::Parse("[S]\nA=1\n");
    const auto error = ini.LoadFromFile(path);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->text.find(path), std::string::npos);
    // The old content is gone after a failed load too, so settings from before cannot pass for
    // those of the file.
    EXPECT_FALSE(ini.SectionExists("S"));
}

TEST(IniFileDisk, SaveReplacesTheFileBehindALinkAndKeepsItsPermissions)
{
    TempFolder folder;
    const std::string real = folder.File("real.ini");
    const std::string link = folder.File("marksmith.ini");
    WriteFileBytes(real, "[S]\r\nA=old\r\n");
    ::chmod(real.c_str(), 0640);
    // Saving by renaming a new file onto this path would replace the link and leave the real file
    // with its old content. The save therefore has to follow the link first.
    std::filesystem::create_symlink(real, link);

    IniFile ini;
    ASSERT_FALSE(ini.LoadFromFile(link).has_value());
    ini.WriteString("S", "A", "new");
    ASSERT_FALSE(ini.SaveToFile(link).has_value());

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "[S]\r\nA=new\r\n");
    // The word `struct` is needed because a function named `stat` hides the type.
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. A newly created file would get
    // its mode from the process defaults, so 0640 shows that the old mode was carried over.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace ms
