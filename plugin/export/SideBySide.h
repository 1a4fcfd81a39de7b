#pragma once

// Work of the JPEG writer shared out over threads: each part of it on a
// thread of its own, the first on the calling one. The parts must not
// depend on one another, so that the result is the same however they run.

#include <functional>

namespace qirjpeg {

// Runs work(0) to work(count - 1) side by side and returns when all have;
// a part that gets no thread runs on the calling thread.
void RunSideBySide(int count, const std::function<void(int)>& work);

} // namespace qirjpeg
