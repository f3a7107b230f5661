#include "core/cue_text.h"

#include <cstring>
#include <new>
#include <stdexcept>

namespace ms {
namespace {

// Where an inline text's bytes start in the word's memory: after the tag byte, which is the
// word's lowest byte and so the first in memory on a little-endian machine and the last on a
// big-endian one.
constexpr size_t kInlineOffset = std::endian::native == std::endian::little ? 1 : 0;

}  // namespace

CueText& CueText::operator=(const CueText& other) noexcept
{
    if (Word() != other.Word()) {
        other.Share();
        Release();
        SetWord(other.Word());
    }
    return *this;
}

CueText& CueText::operator=(CueText&& other) noexcept
{
    if (this != &other) {
        Release();
        SetWord(other.Word());
        other.SetWord(0);
    }
    return *this;
}

CueText& CueText::operator=(std::string_view text)
{
    CueText made(text);  // made before letting go: `text` may be this text's own bytes
    return *this = std::move(made);
}

const char* CueText::data() const noexcept
{
    if (empty()) return "";
    if (Inline()) return reinterpret_cast<const char*>(bytes_) + kInlineOffset;
    return HeldBlock()->chars();
}

size_t CueText::size() const noexcept
{
    if (empty()) return 0;
    if (Inline()) return (Word() & 0xFF) >> 1;
    return HeldBlock()->size;
}

void CueText::clear() noexcept
{
    Release();
    SetWord(0);
}

size_t CueText::HeapBytes() const noexcept
{
    return empty() || Inline() ? 0 : sizeof(Block) + HeldBlock()->size + 1;
}

void CueText::Assign(std::string_view text)
{
    if (text.empty()) {
        SetWord(0);
    } else if (text.size() <= kInlineBytes) {
        uint64_t word = 0;
        std::memcpy(reinterpret_cast<char*>(&word) + kInlineOffset, text.data(), text.size());
        SetWord(word | 1 | (uint64_t{text.size()} << 1));
    } else {
        if (text.size() > UINT32_MAX) throw std::length_error("a cue text of 4 GiB or more");
        void* memory = ::operator new(sizeof(Block) + text.size() + 1);
        Block* block = new (memory) Block{{1}, static_cast<uint32_t>(text.size())};
        std::memcpy(block->chars(), text.data(), text.size());
        block->chars()[text.size()] = '\0';
        SetWord(reinterpret_cast<uintptr_t>(block));
    }
}

void CueText::Share() const noexcept
{
    if (!empty() && !Inline()) HeldBlock()->sharers.fetch_add(1, std::memory_order_relaxed);
}

void CueText::Release() noexcept
{
    if (empty() || Inline()) return;
    Block* block = HeldBlock();
    if (block->sharers.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
}

}  // namespace ms
