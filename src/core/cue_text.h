#pragma once
// The text of a cue's label, note or type, held in one word.

#include <atomic>
#include <bit>
#include <compare>
#include <cstring>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace ms {

// A list can hold a million cues, and three std::strings made each cue record 120 bytes before
// its texts had a byte. A CueText is eight bytes: nothing (an empty text), up to six bytes held in
// the word itself (every type code, short labels), or the address of a block that holds the bytes
// and a count of the CueTexts sharing it. Copies share the block, so the undo history, the cues a
// write compares against and every copy of a list hold each text once. A block is never written
// after it is made: giving a CueText another value gives it another block, so a text can never
// change under a copy that shares it.
class CueText {
public:
    CueText() noexcept = default;
    CueText(std::string_view text) { Assign(text); }
    CueText(const std::string& text) { Assign(text); }
    CueText(const char* text) { Assign(text); }
    CueText(const CueText& other) noexcept { SetWord(other.Word()); Share(); }
    CueText(CueText&& other) noexcept { SetWord(other.Word()); other.SetWord(0); }
    ~CueText() { Release(); }

    CueText& operator=(const CueText& other) noexcept;
    CueText& operator=(CueText&& other) noexcept;
    CueText& operator=(std::string_view text);
    CueText& operator=(const std::string& text) { return *this = std::string_view(text); }
    CueText& operator=(const char* text) { return *this = std::string_view(text); }

    std::string_view view() const noexcept { return {data(), size()}; }
    std::string str() const { return std::string(view()); }
    operator std::string_view() const noexcept { return view(); }
    explicit operator std::string() const { return str(); }

    const char* data() const noexcept;
    const char* c_str() const noexcept { return data(); }
    size_t size() const noexcept;
    bool empty() const noexcept { return Word() == 0; }
    char front() const noexcept { return *data(); }
    void clear() noexcept;
    // Heap bytes of the text's block (0 for a text held in the word), counted whole even when
    // other copies share it: what the undo history budgets is an upper bound.
    size_t HeapBytes() const noexcept;

    friend bool operator==(const CueText& a, const CueText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const CueText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CueText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const CueText& a, const char* b) noexcept { return a.view() == b; }
    friend auto operator<=>(const CueText& a, const CueText& b) noexcept { return a.view() <=> b.view(); }
    friend auto operator<=>(const CueText& a, std::string_view b) noexcept { return a.view() <=> b; }
    friend auto operator<=>(const CueText& a, const std::string& b) noexcept { return a.view() <=> b; }
    friend auto operator<=>(const CueText& a, const char* b) noexcept { return a.view() <=> b; }
    friend std::string operator+(const std::string& a, const CueText& b) { return a + std::string(b.view()); }
    friend std::string operator+(std::string&& a, const CueText& b) { return std::move(a.append(b.view())); }
    friend std::string operator+(const char* a, const CueText& b) { return std::string(a).append(b.view()); }
    friend std::string operator+(const CueText& a, std::string_view b) { return a.str().append(b); }
    friend std::string operator+(const CueText& a, const char* b) { return a.str().append(b); }
    friend std::ostream& operator<<(std::ostream& out, const CueText& text) { return out << text.view(); }

    // The longest text the word holds itself: its lowest byte is the tag and the length, and a
    // terminating zero follows the bytes so that c_str() needs no block.
    static constexpr size_t kInlineBytes = 6;

private:
    struct Block {
        std::atomic<uint32_t> sharers;
        uint32_t size;
        char* chars() noexcept { return reinterpret_cast<char*>(this + 1); }
    };

    bool Inline() const noexcept { return (Word() & 1) != 0; }
    Block* HeldBlock() const noexcept { return reinterpret_cast<Block*>(static_cast<uintptr_t>(Word())); }
    void Assign(std::string_view text);
    void Share() const noexcept;
    void Release() noexcept;

    uint64_t Word() const noexcept
    {
        uint64_t word;
        std::memcpy(&word, bytes_, sizeof word);
        return word;
    }
    void SetWord(uint64_t word) noexcept { std::memcpy(bytes_, &word, sizeof word); }

    // The word: a block's address (its low bit is clear: blocks are aligned), or an inline text:
    // bit 0 set, bits 1-7 its length, its bytes in the word's memory from the byte after the tag
    // byte. It is aligned as a 32-bit number, not a 64-bit one, so that a cue record's two flags
    // after its three texts fill a 40-byte record instead of padding it to 48.
    alignas(4) unsigned char bytes_[8] = {};
};

}  // namespace ms
