#pragma once
// Whether a database's write-ahead log (its "-wal") holds commits that the index SQLite keeps of
// it (its "-shm") does not list.
//
// SQLite trusts the index: a connection reads pages where the index says they are, and a writer
// appends its commit after the last frame the index lists, over whatever follows. An index put
// back to an earlier state of its log (a copy of it put over it in place) lists fewer frames than
// the log holds, or those of a log since started anew: a writer going on from it would write over
// commits the log holds, and a reader would not see them. SQLite rebuilds an index whose header
// it finds empty from the log, listing every commit in it, as after a crash.
//
// The log's layout (its header, its frames, their salts and checksums) is SQLite's documented file
// format.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace vq::logindex {

// The size of one copy of the index's header (the index begins with two).
constexpr int kIndexHeaderSize = 48;

// A 32-bit number as the log's file holds it (big-endian), and as the index holds it (in the
// machine's byte order).
std::uint32_t logNumber(const unsigned char* p);
std::uint32_t indexNumber(const unsigned char* p);

// SQLite's checksum of the log's frames and of the index's header: on from `sum`, over `size`
// bytes (a multiple of 8) taken as pairs of 32-bit words in the order given (a log's frames: as its
// magic number says; the index's header: the machine's).
using LogChecksum = std::array<std::uint32_t, 2>;
enum class WordOrder { BigEndian, LittleEndian };
void addToLogChecksum(WordOrder order, const unsigned char* bytes, std::size_t size, LogChecksum& sum);

// Whether an index header (kIndexHeaderSize bytes) is one SQLite wrote and reads: built, with the
// checksum of its fields.
bool indexHeaderWhole(const unsigned char* header);

// Reads `size` bytes of the log at `offset`; false when the log ends before them or cannot be read.
using ReadLog = std::function<bool(unsigned char* into, int size, std::int64_t offset)>;

// Whether the log holds a commit that the index header `header` (kIndexHeaderSize bytes) does not
// list: in the same log (the header's salts), a commit frame after the header's last frame, every
// frame up to it whole (its checksum follows on the header's); in a log started anew since the
// header was written, a commit anywhere in it. A log just started anew by the header's own writer
// (the header one restart ahead of the log, with no frame yet) holds nothing unlisted.
bool logHoldsCommitsBeyond(const unsigned char* header, const ReadLog& read);

}  // namespace vq::logindex
