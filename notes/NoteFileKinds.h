#pragma once

#include <QString>
#include <optional>

// The note file kinds the file dialogs offer, as "label|pattern" filters.
// Every kind is read and written as RTF; the kinds only steer which files a
// dialog lists. Labels and patterns are the ones our users have always seen,
// spelling and the blank after "*.rtf" included.
namespace notes {

// Save offers only the program's own kind.
inline const QString kSaveFilter = QStringLiteral("Scrivlet Gold Files (*.slg)|*.slg");

// Save As offers the second note kind as well.
inline const QString kSaveAsFilter = QStringLiteral(
    "Scrivlet Gold Files (*.slg)|*.slg|Scrivlets (*.slt)|*.slt");

// Open also lists RTF and text files written by other programs.
inline const QString kOpenFilter = QStringLiteral(
    "Scrivlet Gold Files (*.slg)|*.slg|Scrivlets (*.slt)|*.slt|Ritch Text Format (*.rtf)|*.rtf "
    "|Text Files (.*txt)|*.txt");

// Whether `path` names a file of the program's own kinds (.slg, .slt), the
// only files it writes back to. Files of other kinds (.rtf, .txt, anything
// else) are read, never written: the RTF we write would replace what the
// other program put there.
inline bool isNoteKind(const QString &path)
{
    return path.endsWith(QLatin1String(".slg"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".slt"), Qt::CaseInsensitive);
}

// The note's name for an opened file: its name without folder and without
// the last four characters (".slg" and the like; "shopping" gives "shop").
// No value for a name shorter than four characters, which the open commands
// treat as a failure.
inline std::optional<QString> titleFromFileTitle(const QString &fileTitle)
{
    if (fileTitle.size() < 4)
        return std::nullopt;
    return fileTitle.left(fileTitle.size() - 4);
}

} // namespace notes
