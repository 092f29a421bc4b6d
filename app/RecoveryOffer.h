#pragma once

#include "app/NoteRecovery.h"

#include <optional>

class Program;

// The first thing a start does: when a note was left unsaved by a program
// that is gone, ask whether to bring it back. No deletes its copy; Yes keeps
// it until open() has the note safe in this program's own copy.
class RecoveryOffer
{
public:
    // Asks the question (when there is something to offer).
    explicit RecoveryOffer(Program &program);

    bool accepted() const { return m_accepted; }

    // Opens the main window (with its splash, as any start does) holding the
    // recovered note, titled as it was and counted as unsaved.
    void open();

private:
    Program &m_program;
    std::optional<NoteRecovery::Leftover> m_leftover;
    bool m_accepted = false;
};
