#include "app/StartFiles.h"

#include "app/Program.h"
#include "app/SettingsKeys.h"
#include "notes/FileCommands.h"
#include "notes/FileReports.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// Whether the file can be read at all, with the system's reason when not.
// Checked before the note window loads, so that a missing file, a folder or a
// file we may not read never flashes a window up.
bool canRead(const QString &path, QString *reason)
{
    if (QFileInfo(path).isDir()) {
        *reason = QString::fromLocal8Bit(std::strerror(EISDIR));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace

void openNotesInFurtherPrograms(Program &program, const QStringList &files, qsizetype first)
{
    Platform &platform = program.platform;
    // Each copy reports its own note's trouble; here only a copy that could
    // not be started at all.
    for (qsizetype i = first; i < files.size(); ++i) {
        if (!platform.shell.startProgram(platform.program.executable, {files[i]}))
            notes::reportUnreadable(platform.messageBox, files[i],
                                    QStringLiteral("A window for it could not be started."));
    }
}

bool openNotesGivenAtStart(Program &program, const QStringList &files)
{
    Platform &platform = program.platform;
    // The others first: their windows come up while this one loads.
    openNotesInFurtherPrograms(program, files, 1);

    const QString &path = files.first();
    QString reason;
    if (!canRead(path, &reason)) {
        notes::reportUnreadable(platform.messageBox, path, reason);
        return false;
    }

    // The title the note keeps when its file name is too short to give one.
    program.NoteTitle = readSetting(platform.settings, keys::DTitle);
    NoteWindowView &window = program.loadNoteWindow();
    window.commonDialog().FileName = path;
    window.commonDialog().FileTitle = QFileInfo(path).fileName();
    if (!notes::OpenDialogFile(window, &reason)) {
        // Read but refused (not a note we understand). The window holds
        // nothing yet: it goes without its closing steps, which would store
        // settings and ask questions about an empty note.
        delete &window.widget();
        program.NoteWindowLoaded = false;
        notes::reportUnreadable(platform.messageBox, path,
                                reason.isEmpty() ? QStringLiteral("The file is not a note.") : reason);
        return false;
    }
    program.showNoteWindow();
    return true;
}
