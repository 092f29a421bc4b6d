/*
 * Shows Qt's file, font and colour dialogs for the program's requests, giving no value when the
 * user cancels. Both file dialogs share one helper. It turns the classic "label|pattern" filter
 * into Qt name filters, selects the filter by its one-based index and preselects the given file
 * name before running the dialog modally over the active window.
 */
#include "platform/qt/QtDialogs.h"

#include "platform/qt/FontDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

QStringList QtDialogs::nameFilters(const QString &classicFilter)
{
    QStringList out;
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    // Parts are read two at a time, and a trailing label with no pattern is dropped. For example,
    // "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog hides this trailing pattern list and matches by it.
        out << parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

namespace {
std::optional<QString> runFileDialog(const FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = QtDialogs::nameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // filterIndex counts from 1, and 0 or less picks the first filter. An index past the end
        // makes value() return an empty string.
        dialog.selectNameFilter(filters.value(std::max(0, request.filterIndex - 1)));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // Cancel, or an accept with no file, gives no value. Otherwise the first selected file is
    // returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

std::optional<QString> QtDialogs::openFile(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::saveFile(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontChoice &initial, const QString &title, int flags)
{
    FontDialog dialog(initial, title, flags, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<OleColor> QtDialogs::chooseColor(OleColor initial, const QString &, int)
{
    // The colour dialog keeps its own title, as the classic one does: the
    // shared dialog's title is whatever the last file or font dialog left.
    const QColor c = QColorDialog::getColor(toQColor(initial), QApplication::activeWindow());
    if (!c.isValid())
        return std::nullopt;
    return fromQColor(c);
}
