#pragma once

#include <QString>

class Program;
struct Platform;

// Help, the authors' links, the about box and the companion suite. The web
// links themselves go through OpenDocument with a target of LinkTargets.h.
namespace links {

// Offers mail to the support team, with its phone number and address.
void showHelpTopics(Platform &platform);
// Tavis has no site: says so under the note window's caption, then offers
// mail instead.
void showTavisLink(Platform &platform, const QString &caption);
// The about box, modal to the whole program; one already open comes to the
// front instead.
void showAboutBox(Program &program);
// The about box, modeless, with another description.
void showAboutBoxWithDescription(Program &program, const QString &description);
// Starts the companion suite from the folder it recorded, or says that it
// does not seem to be installed.
void startWrenfold(Platform &platform);

} // namespace links
