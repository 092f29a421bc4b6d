#pragma once

#include "app/Program.h"
#include "doubles/PlatformDoubles.h"
#include "window/scrivlet.h"

// The platform doubles and a Program with the real note window built on them.
struct TestPlatform : PlatformDoubles
{
    Program program{platform, scrivlet::load};
};

// The note window as the window itself, for tests that drive its menus and
// controls: loaded (and its load sequence run) if needed, or null if it is
// not loaded.
inline scrivlet &noteWindowOf(Program &program)
{
    return static_cast<scrivlet &>(program.loadNoteWindow());
}
inline scrivlet *loadedNoteWindow(const Program &program)
{
    return static_cast<scrivlet *>(program.noteWindow());
}
