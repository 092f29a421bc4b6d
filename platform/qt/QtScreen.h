/*
 * Pointer shape, event processing and program exit through Qt; it remembers the last shape set.
 */
#pragma once

#include "platform/Screen.h"

class QtScreen : public Screen
{
public:
    void setMousePointer(Pointer pointer) override;
    Pointer mousePointer() const override { return m_pointer; }
    void doEvents() override;
    void endProgram() override;

private:
    Pointer m_pointer = Default;
};
