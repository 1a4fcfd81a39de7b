/*
 * Allocates the buffer's storage with posix_memalign, rounding sizes of 2 MiB or more up to whole
 * 2 MiB pages aligned to them, then asks for huge pages over it before first touch; the destructor
 * frees it.
 */
#include "plugin/export/LargeBuffer.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qirjpeg {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

void AdviseHugePages(void* p, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Rounds the start up and the end down to 2 MiB boundaries. For example, p = 0x201000 with 4
    // MiB gives 0x400000 to 0x600000, so one huge page is advised.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(p) + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kHugePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

LargeBuffer::~LargeBuffer()
{
    std::free(m_data);
}

bool LargeBuffer::reserve(std::size_t bytes)
{
    // A fresh object always allocates, even for 0 bytes.
    if (bytes <= m_capacity && m_data) return true;
    std::free(m_data);
    m_data = nullptr;
    m_capacity = 0;
    // Whole huge pages, aligned to them, so that every page can be one.
    const std::size_t size = bytes < kHugePage ? (bytes == 0 ? 1 : bytes) : (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* p = nullptr;
    // If this fails, the object is left with no storage and a capacity of 0.
    if (posix_memalign(&p, size >= kHugePage ? kHugePage : alignof(std::max_align_t), size) != 0) return false;
    AdviseHugePages(p, size);
    m_data = p;
    m_capacity = size;
    return true;
}

} // namespace qirjpeg
