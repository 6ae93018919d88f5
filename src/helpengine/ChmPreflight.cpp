// SPDX-License-Identifier: MIT
#include "helpengine/ChmPreflight.h"

#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvel::help {

namespace {

// Sizes and limits as chmlib has them.
constexpr std::size_t kItsfLength = 0x60;  // read whole, whatever the version
constexpr std::size_t kItspLength = 0x54;
constexpr std::uint32_t kLeafHeader = 0x14;   // PMGL
constexpr std::uint32_t kIndexHeader = 0x08;  // PMGI
constexpr std::uint64_t kLongestPath = 512;
constexpr std::uint64_t kResetTableLength = 0x28;
constexpr std::uint64_t kLongestControlData = 256;
constexpr std::uint64_t kControlDataMinimum = 0x18;
constexpr std::uint64_t kCompressedSlack = 6144;  // chmlib's buffer: a block and this
constexpr std::uint32_t kSmallestWindow = 1u << 15;
constexpr std::uint32_t kLargestWindow = 1u << 21;
constexpr std::int32_t kNoPage = -1;

// Far beyond any help file; a page count or a block count past these means damage.
constexpr std::uint32_t kLargestPage = 1u << 20;
constexpr std::size_t kMostPages = 1u << 16;
constexpr std::uint64_t kMostBlocks = 1u << 22;

constexpr char kResetTable[] =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/"
    "ResetTable";
constexpr char kControlData[] = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr char kContent[] = "::DataSpace/Storage/MSCompressed/Content";

class TFile {
public:
    explicit TFile(int fd) : Fd(fd) {
        struct stat status {};
        Size =
            ::fstat(fd, &status) == 0 && status.st_size > 0 ? static_cast<std::uint64_t>(status.st_size) : 0;
    }

    // All `count` bytes at `offset`, or false (chmlib's reads fail alike).
    bool Read(std::uint64_t offset, void* out, std::uint64_t count) const {
        if (offset > Size || count > Size - offset) {
            return false;
        }
        auto* bytes = static_cast<char*>(out);
        while (count > 0) {
            const ssize_t got = ::pread(Fd, bytes, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            bytes += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::uint64_t>(got);
        }
        return true;
    }

private:
    int Fd;
    std::uint64_t Size = 0;
};

std::uint32_t U32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint64_t U64(const unsigned char* at) {
    return U32(at) | static_cast<std::uint64_t>(U32(at + 4)) << 32;
}

// A variable-length number as chmlib reads it; false when it runs past `end`.
bool Number(const unsigned char*& at, const unsigned char* end, std::uint64_t& value) {
    value = 0;
    while (at < end) {
        const unsigned char byte = *at++;
        value = (value << 7) + (byte & 0x7fu);
        if (byte < 0x80) {
            return true;
        }
    }
    return false;
}

struct TEntry {
    std::string Name;  // up to its first NUL, as chmlib compares it
    std::uint64_t Space = 0;
    std::uint64_t Start = 0;
    std::uint64_t Length = 0;
};

struct TDirectory {
    std::uint64_t Offset = 0;  // of page 0
    std::uint32_t PageSize = 0;
    std::int32_t Root = kNoPage;
    std::int32_t Head = kNoPage;
    std::uint64_t DataOffset = 0;
};

enum class TVerdict { Safe, Unsafe, Refused };  // Refused: chmlib says no by itself

// The two headers, as chm_open reads them.
TVerdict ReadHeaders(const TFile& file, TDirectory& directory) {
    unsigned char itsf[kItsfLength];
    if (!file.Read(0, itsf, sizeof itsf) || std::memcmp(itsf, "ITSF", 4) != 0) {
        return TVerdict::Refused;
    }
    const auto version = static_cast<std::int32_t>(U32(itsf + 4));
    const auto headerLength = static_cast<std::int32_t>(U32(itsf + 8));
    if (!((version == 2 && headerLength >= 0x58) || (version == 3 && headerLength >= 0x60))) {
        return TVerdict::Refused;
    }
    const std::uint64_t directoryOffset = U64(itsf + 0x48);
    directory.DataOffset = version == 3 ? U64(itsf + 0x58) : directoryOffset + U64(itsf + 0x50);

    unsigned char itsp[kItspLength];
    if (!file.Read(directoryOffset, itsp, sizeof itsp) || std::memcmp(itsp, "ITSP", 4) != 0 ||
        U32(itsp + 4) != 1 || U32(itsp + 8) != kItspLength) {
        return TVerdict::Refused;
    }
    directory.Offset = directoryOffset + kItspLength;
    directory.PageSize = U32(itsp + 0x10);
    directory.Root = static_cast<std::int32_t>(U32(itsp + 0x1c));
    directory.Head = static_cast<std::int32_t>(U32(itsp + 0x20));
    if (directory.Root <= kNoPage) {
        directory.Root = directory.Head;
    }
    // chmlib reads a page's header without asking whether the page holds one.
    if (directory.PageSize < kLeafHeader || directory.PageSize > kLargestPage) {
        return TVerdict::Unsafe;
    }
    return TVerdict::Safe;
}

// Every directory page chmlib can reach from the root (looking a name up) or
// the head (listing the file), with the entries in its leaves.
class TDirectoryWalk {
public:
    TDirectoryWalk(const TFile& file, const TDirectory& directory) : File(file), Directory(directory) {}

    bool Walk() {
        std::vector<std::int32_t> pending{Directory.Root, Directory.Head};
        while (!pending.empty()) {
            const std::int32_t page = pending.back();
            pending.pop_back();
            if (page == kNoPage || Seen.count(page) > 0) {
                continue;
            }
            if (Seen.size() == kMostPages) {
                return false;
            }
            Seen.insert(page);
            std::vector<std::int32_t> next;
            if (!ReadPage(page, next)) {
                return false;
            }
            pending.insert(pending.end(), next.begin(), next.end());
        }
        return ListingEnds() && LookupsEnd();
    }

    std::vector<TEntry> Entries;

private:
    bool ReadPage(std::int32_t page, std::vector<std::int32_t>& next) {
        std::vector<unsigned char> bytes(Directory.PageSize);
        const std::uint64_t offset =
            Directory.Offset +
            static_cast<std::uint64_t>(static_cast<std::int64_t>(page)) * Directory.PageSize;
        if (!File.Read(offset, bytes.data(), bytes.size())) {
            return true;  // chmlib cannot read it either, and stops there
        }
        const bool leaf = std::memcmp(bytes.data(), "PMGL", 4) == 0;
        const bool index = std::memcmp(bytes.data(), "PMGI", 4) == 0;
        if (!leaf && !index) {
            return true;  // chmlib gives up on it
        }
        const std::uint32_t header = leaf ? kLeafHeader : kIndexHeader;
        const std::uint32_t freeSpace = U32(bytes.data() + 4);
        if (freeSpace > Directory.PageSize - header) {
            return false;
        }
        const unsigned char* at = bytes.data() + header;
        const unsigned char* end = bytes.data() + Directory.PageSize - freeSpace;
        while (at < end) {
            std::uint64_t nameLength = 0;
            if (!Number(at, end, nameLength) || nameLength > kLongestPath ||
                nameLength > static_cast<std::uint64_t>(end - at)) {
                return false;
            }
            std::string name(reinterpret_cast<const char*>(at), nameLength);
            at += nameLength;
            name.resize(std::strlen(name.c_str()));
            if (leaf) {
                TEntry entry{std::move(name)};
                if (!Number(at, end, entry.Space) || !Number(at, end, entry.Start) ||
                    !Number(at, end, entry.Length)) {
                    return false;
                }
                // Listing takes the last character of every name.
                if (entry.Name.empty()) {
                    return false;
                }
                Entries.push_back(std::move(entry));
            } else {
                std::uint64_t child = 0;
                if (!Number(at, end, child)) {
                    return false;
                }
                next.push_back(static_cast<std::int32_t>(child));
                IndexLinks[page].push_back(static_cast<std::int32_t>(child));
            }
        }
        if (leaf) {
            const auto following = static_cast<std::int32_t>(U32(bytes.data() + 0x10));
            next.push_back(following);
            NextLeaf[page] = following;
        }
        return true;
    }

    // Listing follows the leaves from the head, one to the next.
    bool ListingEnds() const {
        std::set<std::int32_t> passed;
        for (std::int32_t page = Directory.Head; NextLeaf.count(page) > 0; page = NextLeaf.at(page)) {
            if (!passed.insert(page).second) {
                return false;
            }
        }
        return true;
    }

    // Looking up descends through index pages from the root; no path may come round.
    bool LookupsEnd() const {
        std::map<std::int32_t, int> state;  // 1 on the current path, 2 done
        std::vector<std::pair<std::int32_t, std::size_t>> path{{Directory.Root, 0}};
        state[Directory.Root] = 1;
        while (!path.empty()) {
            auto& [page, done] = path.back();
            const auto links = IndexLinks.find(page);
            if (links == IndexLinks.end() || done == links->second.size()) {
                state[page] = 2;
                path.pop_back();
                continue;
            }
            const std::int32_t child = links->second[done++];
            if (state[child] == 1) {
                return false;
            }
            if (state[child] == 0) {
                state[child] = 1;
                path.emplace_back(child, 0);
            }
        }
        return true;
    }

    const TFile& File;
    const TDirectory& Directory;
    std::set<std::int32_t> Seen;
    std::map<std::int32_t, std::int32_t> NextLeaf;
    std::map<std::int32_t, std::vector<std::int32_t>> IndexLinks;
};

constexpr std::uint64_t kUncompressed = 0;
constexpr std::uint64_t kCompressed = 1;

std::vector<const TEntry*> Named(const std::vector<TEntry>& entries, const char* name) {
    std::vector<const TEntry*> found;
    for (const TEntry& entry : entries) {
        if (::strcasecmp(entry.Name.c_str(), name) == 0) {
            found.push_back(&entry);
        }
    }
    return found;
}

// chm_open counts any part but 1 as uncompressed, yet reads all but 0 through
// the decompressor, before it has read how to decompress.
bool KnownParts(const std::vector<const TEntry*>& entries) {
    return std::all_of(entries.begin(), entries.end(), [](const TEntry* entry) {
        return entry->Space == kUncompressed || entry->Space == kCompressed;
    });
}

std::vector<const TEntry*> Uncompressed(std::vector<const TEntry*> entries) {
    std::erase_if(entries, [](const TEntry* entry) { return entry->Space != kUncompressed; });
    return entries;
}

// One choice of reset table and control data, as chm_open and the block reader use them.
bool CompressionIsSound(const TFile& file, const TDirectory& directory, const TEntry& table,
                        const TEntry& control, const std::vector<TEntry>& entries) {
    unsigned char reset[kResetTableLength];
    if (table.Length < kResetTableLength ||
        !file.Read(directory.DataOffset + table.Start, reset, sizeof reset) || U32(reset) != 2) {
        return true;  // chmlib leaves compression off
    }
    if (control.Length > kLongestControlData) {
        return true;  // chmlib refuses the file
    }
    // From here chmlib divides by the window whether or not it took the control data.
    unsigned char data[kLongestControlData];
    if (control.Length < kControlDataMinimum ||
        !file.Read(directory.DataOffset + control.Start, data, control.Length)) {
        return false;  // it would divide by what was never read
    }
    const std::uint32_t version = U32(data + 8);
    std::uint32_t resetInterval = U32(data + 0xc);
    std::uint32_t window = U32(data + 0x10);
    const std::uint32_t windowsPerReset = U32(data + 0x14);
    if (version == 2) {
        resetInterval *= 0x8000u;
        window *= 0x8000u;
    }
    if (window / 2 == 0) {
        return false;
    }
    const bool taken =
        resetInterval != 0 && resetInterval % (window / 2) == 0 && std::memcmp(data + 4, "LZXC", 4) == 0;
    if (!taken) {
        return true;  // compression off
    }
    const std::uint32_t resetBlocks = resetInterval / (window / 2) * windowsPerReset;
    const bool windowExists =
        window >= kSmallestWindow && window <= kLargestWindow && (window & (window - 1)) == 0;
    const std::uint64_t blockLength = U64(reset + 0x20);
    if (resetBlocks == 0 || !windowExists || blockLength == 0 || blockLength > window) {
        return false;
    }

    // Every compressed block: chmlib reads it into a buffer of a block and a little.
    const std::uint64_t blockCount = U32(reset + 4);
    const std::uint64_t tableOffset = U32(reset + 0xc);
    const std::uint64_t compressedLength = U64(reset + 0x18);
    if (blockCount == 0 || blockCount > kMostBlocks || tableOffset > table.Length ||
        blockCount * 8 > table.Length - tableOffset) {
        return false;
    }
    std::vector<unsigned char> starts(blockCount * 8);
    if (!file.Read(directory.DataOffset + table.Start + tableOffset, starts.data(), starts.size())) {
        return false;
    }
    for (std::uint64_t block = 0; block < blockCount; ++block) {
        const std::uint64_t start = U64(starts.data() + block * 8);
        const std::uint64_t end =
            block + 1 < blockCount ? U64(starts.data() + block * 8 + 8) : compressedLength;
        if (end < start || end - start > blockLength + kCompressedSlack) {
            return false;
        }
    }
    // Past the last block chmlib reads its table beyond the end.
    for (const TEntry& entry : entries) {
        if (entry.Space == kUncompressed || entry.Length == 0) {
            continue;
        }
        if (entry.Start > UINT64_MAX - entry.Length ||
            (entry.Start + entry.Length - 1) / blockLength >= blockCount) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ChmlibCanReadSafely(int fd) {
    const TFile file(fd);
    TDirectory directory;
    const TVerdict headers = ReadHeaders(file, directory);
    if (headers != TVerdict::Safe) {
        return headers == TVerdict::Refused;
    }
    TDirectoryWalk walk(file, directory);
    if (!walk.Walk()) {
        return false;
    }
    const std::vector<const TEntry*> content = Named(walk.Entries, kContent);
    const std::vector<const TEntry*> tables = Named(walk.Entries, kResetTable);
    const std::vector<const TEntry*> controls = Named(walk.Entries, kControlData);
    if (!KnownParts(content) || !KnownParts(tables) || !KnownParts(controls)) {
        return false;
    }
    // chmlib decompresses only when all three lie outside the compressed part.
    if (Uncompressed(content).empty()) {
        return true;
    }
    for (const TEntry* table : Uncompressed(tables)) {
        for (const TEntry* control : Uncompressed(controls)) {
            if (!CompressionIsSound(file, directory, *table, *control, walk.Entries)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace tarvel::help
