// SPDX-License-Identifier: MIT
#include "helpengine/ChmReader.h"

#include "helpengine/FileName.h"

#include <QDeadlineTimer>

#include <mspack.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel::help {

namespace {

// Reading a help file takes milliseconds; a file still being read after this
// is built to keep the decompressor busy.
constexpr int kReadingTimeMs = 3000;
// libmspack's own memory: its window, directory and tables. Far beyond a
// help file's needs; a damaged header may ask for anything.
constexpr std::size_t kLargestWorkspace = std::size_t{64} * 1024 * 1024;

// libmspack's input and output, all in memory but for the one descriptor:
// the file is never opened again by name, and every allocation is counted.
struct TSystem : mspack_system {
    int Fd = -1;
    off_t Size = 0;
    QDeadlineTimer Deadline{kReadingTimeMs};
    std::size_t Allocated = 0;
    QByteArray* Target = nullptr;  // where the object being extracted goes
    std::uint64_t TargetLength = 0;
};

// The reading under way on this thread. libmspack hands its decompressor a
// copy of the system's functions, and with it a `self` that is not ours.
thread_local TSystem* Reading = nullptr;

struct TFile {
    TSystem* System;
    bool Output;
    off_t At = 0;
};

// An allocation carries its size and its system ahead of it, as free() gets neither.
struct alignas(std::max_align_t) TBlockHead {
    TSystem* System;
    std::size_t Size;
};

TFile* AsFile(mspack_file* file) {
    return reinterpret_cast<TFile*>(file);
}

mspack_file* Open(mspack_system* /*self*/, const char* /*name*/, int mode) {
    TSystem* system = Reading;
    if (mode == MSPACK_SYS_OPEN_READ) {
        return reinterpret_cast<mspack_file*>(new (std::nothrow) TFile{system, false});
    }
    if (mode == MSPACK_SYS_OPEN_WRITE && system->Target != nullptr) {
        return reinterpret_cast<mspack_file*>(new (std::nothrow) TFile{system, true});
    }
    return nullptr;
}

void Close(mspack_file* file) {
    delete AsFile(file);
}

int Read(mspack_file* handle, void* buffer, int bytes) {
    TFile* file = AsFile(handle);
    if (file->Output || bytes < 0 || file->System->Deadline.hasExpired()) {
        return -1;
    }
    ssize_t got = 0;
    do {
        got = ::pread(file->System->Fd, buffer, static_cast<std::size_t>(bytes), file->At);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return -1;
    }
    file->At += got;
    return static_cast<int>(got);
}

int Write(mspack_file* handle, void* buffer, int bytes) {
    TFile* file = AsFile(handle);
    TSystem* system = file->System;
    if (!file->Output || bytes < 0 ||
        static_cast<std::uint64_t>(system->Target->size()) + static_cast<std::uint64_t>(bytes) >
            system->TargetLength) {
        return -1;
    }
    system->Target->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int Seek(mspack_file* handle, off_t offset, int mode) {
    TFile* file = AsFile(handle);
    off_t base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR) {
        base = file->At;
    } else if (mode == MSPACK_SYS_SEEK_END) {
        base = file->System->Size;
    } else if (mode != MSPACK_SYS_SEEK_START) {
        return -1;
    }
    if (file->Output || offset < -base || offset > file->System->Size - base) {
        return -1;
    }
    file->At = base + offset;
    return 0;
}

off_t Tell(mspack_file* file) {
    return AsFile(file)->At;
}

void Message(mspack_file* /*file*/, const char* /*format*/, ...) {}

void* Allocate(mspack_system* /*self*/, std::size_t bytes) {
    TSystem* system = Reading;
    if (bytes > kLargestWorkspace - system->Allocated) {
        return nullptr;
    }
    void* block = std::malloc(sizeof(TBlockHead) + bytes);
    if (block == nullptr) {
        return nullptr;
    }
    system->Allocated += bytes;
    new (block) TBlockHead{system, bytes};
    return static_cast<char*>(block) + sizeof(TBlockHead);
}

void Free(void* memory) {
    if (memory == nullptr) {
        return;
    }
    void* block = static_cast<char*>(memory) - sizeof(TBlockHead);
    const auto* head = static_cast<const TBlockHead*>(block);
    head->System->Allocated -= head->Size;
    std::free(block);
}

void Copy(void* from, void* to, std::size_t bytes) {
    std::memmove(to, from, bytes);
}

struct TDestroy {
    void operator()(mschm_decompressor* decompressor) const { mspack_destroy_chm_decompressor(decompressor); }
};

// Why libmspack would not open the file as a CHM.
TChmFault OpeningFault(int error) {
    switch (error) {
        case MSPACK_ERR_SIGNATURE:
        case MSPACK_ERR_READ:
        case MSPACK_ERR_SEEK:
            return TChmFault::NotAChm;
        case MSPACK_ERR_NOMEMORY:
            return TChmFault::TooLarge;
        default:
            return TChmFault::Damaged;
    }
}

}  // namespace

TChmObjects ReadChmObjects(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return {{}, 0, TChmFault::NotReadable};
    }
    TSystem system;
    system.open = Open;
    system.close = Close;
    system.read = Read;
    system.write = Write;
    system.seek = Seek;
    system.tell = Tell;
    system.message = Message;
    system.alloc = Allocate;
    system.free = Free;
    system.copy = Copy;
    system.null_ptr = nullptr;
    system.Fd = fd;
    system.Size = status.st_size;
    Reading = &system;
    struct TDone {
        ~TDone() { Reading = nullptr; }
    } done;

    const std::unique_ptr<mschm_decompressor, TDestroy> decompressor(mspack_create_chm_decompressor(&system));
    if (!decompressor) {
        return {{}, 0, TChmFault::Damaged};
    }
    // The name is never opened: every "file" libmspack opens is the descriptor.
    mschmd_header* header = decompressor->open(decompressor.get(), "help.chm");
    if (header == nullptr) {
        return {{}, 0, OpeningFault(decompressor->last_error(decompressor.get()))};
    }
    const auto closeHeader = [&](mschmd_header* opened) { decompressor->close(decompressor.get(), opened); };
    const std::unique_ptr<mschmd_header, decltype(closeHeader)> opened(header, closeHeader);

    std::vector<mschmd_file*> files;
    std::uint64_t total = 0;
    for (mschmd_file* file = header->files; file != nullptr; file = file->next) {
        const auto length = static_cast<std::uint64_t>(file->length);
        if (file->length < 0 || length > kLargestHelpFile - total) {
            return {{}, 0, TChmFault::TooLarge};
        }
        total += length;
        files.push_back(file);
    }
    // In the order they are stored, so that the decompressor runs on and
    // never starts again from an earlier point.
    std::sort(files.begin(), files.end(), [](const mschmd_file* a, const mschmd_file* b) {
        return std::pair(a->section->id, a->offset) < std::pair(b->section->id, b->offset);
    });
    TChmObjects read;
    read.Language = header->language;
    for (mschmd_file* file : files) {
        QByteArray data;
        data.reserve(static_cast<qsizetype>(file->length));
        system.Target = &data;
        system.TargetLength = static_cast<std::uint64_t>(file->length);
        const int error = decompressor->extract(decompressor.get(), file, "object");
        system.Target = nullptr;
        if (system.Deadline.hasExpired()) {
            return {{}, 0, TChmFault::Damaged};
        }
        if (error == MSPACK_ERR_OK && data.size() == file->length) {
            read.Objects.insert(QString::fromUtf8(file->filename), data);
        }
    }
    return read;
}

TChmObjects ReadChmObjects(const QString& path) {
    const QByteArray name = FileNameBytes(path);
    // Never blocks: a FIFO or a device put in the file's place is refused by
    // what fstat says of this same descriptor, not waited on.
    const int fd = name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {{}, 0, TChmFault::NotReadable};
    }
    TChmObjects read = ReadChmObjects(fd);
    ::close(fd);
    return read;
}

}  // namespace tarvel::help
