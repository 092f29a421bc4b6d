#pragma once

// Program-wide user interface services that belong to no window.
class Screen
{
public:
    enum Pointer { Default = 0, Hourglass = 11 };
    virtual ~Screen() = default;
    virtual void setMousePointer(Pointer pointer) = 0;
    virtual Pointer mousePointer() const = 0;
    // Lets the window events that are waiting run once, then returns.
    virtual void doEvents() = 0;
    // Ends the program at once: no further window events run.
    virtual void endProgram() = 0;
};
