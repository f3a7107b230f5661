/*
 * Builds and splits integers byte by byte, so `p` needs no alignment. The readers check no length:
 * the caller must have 2, 4 or 8 readable bytes at `p`.
 */
#pragma once
// Little-endian integers as RIFF stores them, independent of the host.

#include <cstdint>
#include <string>

namespace ms {

inline uint16_t ReadLe16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t ReadLe32(const unsigned char* p)
{
    // Each byte is widened before its shift; as an int, 0x80 shifted by 24 would land in the sign
    // bit.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline uint32_t ReadLe32(const char* p)
{
    // Through unsigned char, so a byte 0xFF counts as 255 and is not sign-extended.
    return ReadLe32(reinterpret_cast<const unsigned char*>(p));
}

inline uint16_t ReadLe16(const char* p)
{
    return ReadLe16(reinterpret_cast<const unsigned char*>(p));
}

inline void AppendLe16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

inline void AppendLe32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

inline uint64_t ReadLe64(const char* p)
{
    return uint64_t{ReadLe32(p)} | (uint64_t{ReadLe32(p + 4)} << 32);
}

inline void AppendLe64(std::string& out, uint64_t value)
{
    AppendLe32(out, static_cast<uint32_t>(value));
    AppendLe32(out, static_cast<uint32_t>(value >> 32));
}

}  // namespace ms
