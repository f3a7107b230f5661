#pragma once
// Bounded, random-access byte input for the chunk walker: a file on disk or
// bytes already in memory. Every read states its offset and length and either
// delivers all of it or fails, so no reader can run past what exists.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ms {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies exactly `length` bytes at `offset` into `out`; false when fewer
    // exist or the device fails.
    virtual bool ReadAt(uint64_t offset, void* out, size_t length) const = 0;

    // Up to `length` bytes at `offset`, shorter at the end of the source.
    std::string ReadUpTo(uint64_t offset, uint64_t length) const;

    // The same for large reads (a million cue records): the buffer is not
    // cleared before it is filled.
    struct Block {
        std::unique_ptr<char[]> data;
        size_t size = 0;
        std::string_view View() const { return {data.get(), size}; }
    };
    Block ReadBlockUpTo(uint64_t offset, uint64_t length) const;
};

class MemoryByteSource : public ByteSource {
public:
    explicit MemoryByteSource(std::string_view bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    bool ReadAt(uint64_t offset, void* out, size_t length) const override;

private:
    std::string_view bytes_;
};

// A stretch of another source, seen from its start, as far as that source holds it: a list of a
// million cue texts is walked where it lies in the file instead of being read into memory first.
class ByteRangeSource : public ByteSource {
public:
    ByteRangeSource(const ByteSource& whole, uint64_t offset, uint64_t length);
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t length) const override;

private:
    const ByteSource& whole_;
    uint64_t offset_;
    uint64_t size_;
};

// A file opened read-only. Small reads are served from a window that is
// refilled on demand, because the chunk walker reads a few header bytes at a
// time and may step over long runs of tiny chunks.
// "Can't open WAV file 'take.wav' for reading (No such file or directory).": the one wording of a
// WAV file that cannot be opened, with the reason `error` (an errno value) gives.
std::string CannotOpenWavText(const std::string& fileName, int error);

class FileByteSource : public ByteSource {
public:
    // Opens a regular file read-only; anything else (a FIFO, a folder) is not opened.
    explicit FileByteSource(const std::string& fileName);
    // Reads through a descriptor the caller owns and keeps open for the source's life (a file
    // held open for update while its cue data is read, composed and written).
    struct Borrowed {
        int fd;
    };
    explicit FileByteSource(Borrowed file);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file is not open (an errno value); 0 when it is.
    int OpenError() const { return openError_; }
    uint64_t Size() const override { return size_; }
    bool ReadAt(uint64_t offset, void* out, size_t length) const override;

private:
    void LearnSize();
    bool ReadDirect(uint64_t offset, void* out, size_t length) const;

    int fd_ = -1;
    int openError_ = 0;
    bool ownsFd_ = true;
    uint64_t size_ = 0;
    // Filled by reads only, never cleared first: a listing of many small files pays for no zeros.
    mutable std::unique_ptr<char[]> window_;
    mutable size_t windowSize_ = 0;
    mutable uint64_t windowOffset_ = 0;
};

}  // namespace ms
