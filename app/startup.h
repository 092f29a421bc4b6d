#pragma once

class Program;

// The program's entry routine: leaves the first-run marks, then shows either
// the welcome dialog or the main window, and returns.
void Main(Program &program);
