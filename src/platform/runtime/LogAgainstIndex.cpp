/*
 * Checks an SQLite -wal file against the header of its -shm index. logHoldsCommitsBeyond checks
 * the log header, its page size and its checksum, then walks the frames past those the index
 * lists, carrying the running checksum from frame to frame. It returns true once a frame that ends
 * a commit checks out. All reads go through the caller's ReadLog, and a failed read, another salt,
 * a zero page number or a wrong checksum ends the walk with false.
 */
#include "platform/runtime/LogAgainstIndex.h"

#include <bit>
#include <cstring>
#include <vector>

namespace vq::logindex {

namespace {

constexpr int kLogHeader = 32;
constexpr int kFrameHeader = 24;
constexpr std::uint32_t kLogMagic = 0x377f0682;  // its last bit: the checksums' words are big-endian

std::uint32_t littleEndian(const unsigned char* p)
{
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]);
}

}  // namespace

std::uint32_t logNumber(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Log fields are big-endian; index fields are in the machine's own order, read through memcpy so
// an unaligned pointer does no harm.
std::uint32_t indexNumber(const unsigned char* p)
{
    std::uint32_t v = 0;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void addToLogChecksum(WordOrder order, const unsigned char* bytes, std::size_t size, LogChecksum& sum)
{
    const auto word = order == WordOrder::BigEndian ? logNumber : littleEndian;
    // Words are summed in pairs with unsigned wraparound; a tail shorter than 8 bytes adds
    // nothing.
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        sum[0] += word(bytes + i) + sum[1];
        sum[1] += word(bytes + i + 4) + sum[0];
    }
}

bool indexHeaderWhole(const unsigned char* header)
{
    constexpr std::size_t kSummed = 40;  // the fields before the checksum
    // A zero at byte 12 marks an index never built, as in logHoldsCommitsBeyond.
    if (header[12] == 0) return false;
    LogChecksum sum{0, 0};
    // The index header's checksum is in native word order.
    addToLogChecksum(std::endian::native == std::endian::big ? WordOrder::BigEndian : WordOrder::LittleEndian, header,
                     kSummed, sum);
    return sum[0] == indexNumber(header + kSummed) && sum[1] == indexNumber(header + kSummed + 4);
}

bool logHoldsCommitsBeyond(const unsigned char* header, const ReadLog& read)
{
    if (header[12] == 0) return false;  // an index never built lists nothing: SQLite rebuilds it
    const std::uint32_t listed = indexNumber(header + 16);
    const unsigned char* indexSalts = header + 32;

    unsigned char log[kLogHeader];
    if (!read(log, kLogHeader, 0)) return false;
    const std::uint32_t magic = logNumber(log);
    if ((magic & ~1u) != kLogMagic) return false;
    const WordOrder order = (magic & 1u) != 0 ? WordOrder::BigEndian : WordOrder::LittleEndian;
    const std::uint32_t pageSize = logNumber(log + 8);
    // A power of two from 512 to 65536: 4096 passes, and 3000 fails the bit test.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0) return false;
    LogChecksum sum{0, 0};
    addToLogChecksum(order, log, 24, sum);
    if (sum[0] != logNumber(log + 24) || sum[1] != logNumber(log + 28)) return false;  // no log SQLite reads
    const unsigned char* logSalts = log + 16;

    std::uint32_t first = 1;
    // Equal salts mean the index describes this log. The walk then starts after the listed frames,
    // from the checksum the index stored; listed 10 gives first 11.
    if (std::memcmp(logSalts, indexSalts, 8) == 0) {
        first = listed + 1;
        if (listed > 0) sum = {indexNumber(header + 24), indexNumber(header + 28)};
    } else if (listed == 0 && logNumber(indexSalts) == logNumber(logSalts) + 1) {
        return false;  // restarted by the index's writer, which writes the log's new header next
    }

    // With 4096-byte pages a frame is 4120 bytes, so frame 11 starts at 32 + 10 × 4120 = 41232.
    const std::int64_t frameSize = kFrameHeader + std::int64_t(pageSize);
    std::vector<unsigned char> page(pageSize);
    for (std::int64_t frame = first;; ++frame) {
        const std::int64_t at = kLogHeader + (frame - 1) * frameSize;
        unsigned char head[kFrameHeader];
        if (!read(head, kFrameHeader, at)) return false;
        // A frame left from an earlier round of the log carries other salts, and a page number of
        // 0 is no frame.
        if (std::memcmp(head + 8, logSalts, 8) != 0 || logNumber(head) == 0) return false;
        if (!read(page.data(), int(pageSize), at + kFrameHeader)) return false;
        addToLogChecksum(order, head, 8, sum);
        addToLogChecksum(order, page.data(), pageSize, sum);
        // Each frame's checksum covers its first 8 header bytes and its page, chained onto the sum
        // so far.
        if (sum[0] != logNumber(head + 16) || sum[1] != logNumber(head + 20)) return false;
        if (logNumber(head + 4) != 0) return true;  // the frame ends a commit
    }
}

}  // namespace vq::logindex
