#pragma once

#include <thread>

// Loads the system's font configuration on a thread of its own, from the
// first line of main, while the rest of the start goes on. The first window
// needs it to pick its fonts, and reading it (tens of configuration files
// and the font cache) is a good part of a start; the library shares the one
// configuration between threads, so whoever asks first does the work and
// the other finds it done. Lives as long as main; waits for the thread.
class FontConfigWarmUp
{
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread m_thread;
};
