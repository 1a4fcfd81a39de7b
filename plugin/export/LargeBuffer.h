#pragma once

// Storage for the encoder's large arrays (tens of megabytes for a big
// picture). Where the system offers huge pages the storage asks for them: a
// fresh small page costs more to fault in than to fill, so a large array
// written once would otherwise spend most of its time in the first touch.

#include <cstddef>

namespace qirjpeg {

// Asks for huge pages over the whole 2 MiB pages of a fresh allocation,
// before it is first touched; a hint, without effect where there are none.
void AdviseHugePages(void* p, std::size_t bytes);

class LargeBuffer final {
public:
    LargeBuffer() = default;
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;

    // Room for at least `bytes`; the contents are undefined afterwards. Keeps
    // the present storage when it is large enough, so an object that works on
    // pictures of one size again and again allocates only once. False (and no
    // storage) when the memory cannot be had.
    bool reserve(std::size_t bytes);
    void* data() const { return m_data; }

private:
    void* m_data = nullptr;
    std::size_t m_capacity = 0;
};

} // namespace qirjpeg
