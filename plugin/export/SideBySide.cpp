/*
 * Helper threads take parts 1 to count − 1 and the caller takes part 0; joining them all makes the
 * return wait for every part.
 */
#include "plugin/export/SideBySide.h"

#include <system_error>
#include <thread>
#include <vector>

namespace qirjpeg {

void RunSideBySide(int count, const std::function<void(int)>& work)
{
    std::vector<std::thread> helpers;
    for (int part = 1; part < count; ++part) {
        try {
            helpers.emplace_back(work, part);
        } catch (const std::system_error&) {
            // With no thread to be had, the part runs here at once, before any later part starts.
            work(part);
        }
    }
    if (count > 0) work(0);
    for (std::thread& helper : helpers) helper.join();
}

} // namespace qirjpeg
