// SPDX-License-Identifier: MIT
#include "platform/VersionResource.h"

#include "platform/ElfSection.h"
#include "texts/TextCodec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tarvel::platform {

namespace {

// ---- the file ----------------------------------------------------------------

class TFile {
public:
    // Non-blocking, so that a named pipe in place of the file cannot hang us.
    explicit TFile(const std::string& fileName)
        : Descriptor(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
        struct stat status {};
        if (Descriptor >= 0 && ::fstat(Descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
            Size = static_cast<std::uint64_t>(status.st_size);
        }
    }
    ~TFile() {
        if (Descriptor >= 0) {
            ::close(Descriptor);
        }
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // 0 for anything that is not a readable regular file.
    std::uint64_t FileSize() const { return Size; }

    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t got =
                ::pread(Descriptor, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
            if (got <= 0) {
                return false;  // an error, or the file shrank under us
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int Descriptor;
    std::uint64_t Size = 0;
};

std::optional<TFileRange> FindBlock(const TFile& file) {
    if (file.FileSize() == 0) {
        return std::nullopt;
    }
    const auto range = FindElfSection(
        [&file](std::uint64_t offset, std::span<std::uint8_t> out) { return file.ReadAt(offset, out); },
        file.FileSize(), kVersionSection);
    if (!range || range->Size == 0 || range->Size > kMaxVersionBlockSize) {
        return std::nullopt;
    }
    return range;
}

// ---- the block ---------------------------------------------------------------
//
// Each node: wLength, wValueLength, wType (1 text, 0 binary), a NUL-terminated
// UTF-16 key, padding to 32 bits, the value, padding, then the child nodes,
// each starting on a 32-bit boundary. Offsets count from the block's start.

constexpr std::size_t kNodeHeaderSize = 6;

std::size_t Align4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

std::uint16_t Word(std::span<const std::uint8_t> block, std::size_t at) {
    return static_cast<std::uint16_t>(block[at] | (block[at + 1] << 8));
}

struct TNode {
    std::size_t End;         // one past the node's last byte
    std::size_t KeyBegin;    // the key's first character
    std::size_t KeyLength;   // in characters, without the NUL
    std::size_t ValueBegin;  // where the value is, or would be
    std::size_t ValueEnd;
    std::size_t ChildrenBegin;
    bool IsText;
};

// The node at `at` when it lies whole within `limit`; nullopt when it does not.
std::optional<TNode> NodeAt(std::span<const std::uint8_t> block, std::size_t at, std::size_t limit) {
    if (at > limit || limit - at < kNodeHeaderSize) {
        return std::nullopt;
    }
    const std::size_t length = Word(block, at);
    if (length < kNodeHeaderSize || length > limit - at) {
        return std::nullopt;
    }
    TNode node{};
    node.End = at + length;
    node.IsText = Word(block, at + 4) == 1;
    node.KeyBegin = at + kNodeHeaderSize;
    std::size_t key = node.KeyBegin;
    while (true) {
        if (node.End - key < 2) {
            return std::nullopt;  // the key has no NUL inside the node
        }
        if (Word(block, key) == 0) {
            break;
        }
        key += 2;
    }
    node.KeyLength = (key - node.KeyBegin) / 2;
    // Text lengths count 16-bit characters, binary ones bytes. A value that
    // claims more than its node holds is cut at the node's end.
    const std::size_t valueLength = Word(block, at + 2);
    const std::size_t valueBytes = node.IsText ? valueLength * 2 : valueLength;
    node.ValueBegin = std::min(Align4(key + 2), node.End);
    node.ValueEnd = node.ValueBegin + std::min(valueBytes, node.End - node.ValueBegin);
    node.ChildrenBegin = std::min(Align4(node.ValueBegin + valueBytes), node.End);
    return node;
}

bool KeyIs(std::span<const std::uint8_t> block, const TNode& node, std::string_view name) {
    if (node.KeyLength != name.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (Word(block, node.KeyBegin + 2 * i) != Cp1251ToChar(static_cast<unsigned char>(name[i]))) {
            return false;
        }
    }
    return true;
}

// The first child of `parent` named `name`. Children are read while they lie
// whole within the parent; the first one that does not ends the list.
std::optional<TNode> ChildNamed(std::span<const std::uint8_t> block, const TNode& parent,
                                std::string_view name) {
    std::size_t at = parent.ChildrenBegin;
    while (const std::optional<TNode> child = NodeAt(block, at, parent.End)) {
        if (KeyIs(block, *child, name)) {
            return child;
        }
        at = Align4(child->End);
    }
    return std::nullopt;
}

TVersionValue ValueOf(std::span<const std::uint8_t> block, const TNode& node) {
    if (!node.IsText) {
        return {false, std::string(block.begin() + static_cast<std::ptrdiff_t>(node.ValueBegin),
                                   block.begin() + static_cast<std::ptrdiff_t>(node.ValueEnd))};
    }
    std::u16string text;
    for (std::size_t at = node.ValueBegin; node.ValueEnd - at >= 2; at += 2) {
        const char16_t c = Word(block, at);
        if (c == 0) {
            break;
        }
        text += c;
    }
    return {true, Utf16ToCp1251(text)};
}

}  // namespace

std::uint32_t GetFileVersionInfoSize(const std::string& fileName) {
    const TFile file(fileName);
    const std::optional<TFileRange> range = FindBlock(file);
    return range ? static_cast<std::uint32_t>(range->Size) : 0;
}

bool GetFileVersionInfo(const std::string& fileName, std::span<std::uint8_t> buffer) {
    const TFile file(fileName);
    const std::optional<TFileRange> range = FindBlock(file);
    if (!range) {
        return false;
    }
    const std::size_t count = std::min<std::size_t>(buffer.size(), range->Size);
    return file.ReadAt(range->Offset, buffer.first(count));
}

std::optional<TVersionValue> VerQueryValue(std::span<const std::uint8_t> block, std::string_view subBlock) {
    std::optional<TNode> node = NodeAt(block, 0, block.size());
    while (node) {
        const std::size_t separator = subBlock.find_first_not_of('\\');
        if (separator == std::string_view::npos) {
            return ValueOf(block, *node);
        }
        subBlock.remove_prefix(separator);
        const std::string_view name = subBlock.substr(0, subBlock.find('\\'));
        subBlock.remove_prefix(name.size());
        node = ChildNamed(block, *node, name);
    }
    return std::nullopt;
}

}  // namespace tarvel::platform
