#pragma once

class MessageBox;

namespace notes {

// Asks whether to save the note that holds text before another file is
// opened into the window. Returns mb::Yes, mb::No or mb::Cancel.
int askSaveFirst(MessageBox &box);

} // namespace notes
