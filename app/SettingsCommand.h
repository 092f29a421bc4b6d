#pragma once

class Program;
class QWidget;

// Tools > Settings..: the settings dialog, modeless, one at a time, owned by
// `owner` (the note window).
void showSettingsDialog(Program &program, QWidget *owner);
