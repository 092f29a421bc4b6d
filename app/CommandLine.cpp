/*
 * Turns the command line into a CommandLine before any application object exists.
 * commandLineArguments decodes argv, and parseCommandLine runs a QCommandLineParser that also
 * knows Qt's own options, hidden from help, so they pass without error. The result either lists
 * the notes to open as absolute paths, or sets run to false with help, version or error text.
 * report then prints that text and returns the exit code.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {

// Options of QGuiApplication and QApplication, which take them out of argv
// when the application object is made. Ours are read before that, so these
// must be known here too, or "-platform offscreen" would be a wrong option.
const char *const kQtOptionsWithValue[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",  "qmljsdebugger",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display", "geometry",
    "style",           "stylesheet",         "session",       "name",    "title",
    "visual"};
// Qt options that take no value, so the word after them stays a FILE.
const char *const kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString fileFromArgument(const QString &argument, const QDir &workingDirectory)
{
    // File managers hand over file:// URIs (%U); anything else is a path.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument, QUrl::TolerantMode);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
    }
    return QDir::cleanPath(workingDirectory.absoluteFilePath(argument));
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const QString &workingDirectory,
                             const ProgramInfo &info)
{
    // The program's own name for messages, taken from argv[0] without its folder, with a fixed
    // name when argv[0] is missing or empty.
    const QString name = arguments.isEmpty() || arguments.first().isEmpty()
                             ? QStringLiteral("scrivlet-gold")
                             : QFileInfo(arguments.first()).fileName();

    QCommandLineParser parser;
    // Qt's own options are single-dash words ("-platform").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("%1: a note pad that keeps each note as rich text.").arg(info.title));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and ends."));
    parser.addOption(help);
    parser.addOption(version);
    for (const char *qtOption : kQtOptionsWithValue) {
        QCommandLineOption o(QString::fromLatin1(qtOption), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char *qtFlag : kQtFlags) {
        QCommandLineOption o(QString::fromLatin1(qtFlag));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A note to open (.slg, .slt, .rtf, .txt), as a path or a file:// URI. "
                       "Each further note opens in a window of its own."),
        QStringLiteral("[FILE...]"));

    const QString usage = QStringLiteral("Usage: %1 [options] [FILE...]\n").arg(name);

    CommandLine result;
    // QCommandLineParser::parse skips the first element as the program name. Putting the name into
    // an empty list keeps a real argument from being skipped.
    QStringList toParse = arguments;
    if (toParse.isEmpty())
        toParse << name;
    // An unknown option, or a missing value such as a bare "-platform", ends with exit code 2 and
    // a message naming the program, followed by the usage line and a hint.
    if (!parser.parse(toParse)) {
        result.run = false;
        result.exitCode = 2;
        result.errors = QStringLiteral("%1: %2\n%3Try '%1 --help' for more information.\n")
                            .arg(name, parser.errorText(), usage);
        return result;
    }
    if (parser.isSet(help)) {
        // The help text names the program as it was started.
        const QString helpText = parser.helpText();
        result.run = false;
        // Everything in Qt's help text up to its first newline is dropped, and this program's own
        // usage line takes its place.
        result.output = usage + helpText.mid(helpText.indexOf(QLatin1Char('\n')) + 1);
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        // For example, a title "Scrivlet Gold" with version 1, 2, 3 prints "Scrivlet Gold 1.2.3".
        result.output = QStringLiteral("%1 %2.%3.%4\n")
                            .arg(info.title)
                            .arg(info.major)
                            .arg(info.minor)
                            .arg(info.revision);
        return result;
    }
    const QDir base(workingDirectory);
    const QStringList positional = parser.positionalArguments();
    // Only plain arguments arrive here, since the parser has already consumed Qt's options and
    // their values.
    for (const QString &argument : positional)
        result.files << fileFromArgument(argument, base);
    return result;
}

int CommandLine::report() const
{
    // Standard output is flushed, so its text is out before anything goes to standard error. When
    // both strings are empty, only the exit code is returned.
    if (!output.isEmpty()) {
        std::fputs(output.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
    }
    if (!errors.isEmpty())
        std::fputs(errors.toLocal8Bit().constData(), stderr);
    return exitCode;
}

// argv[0] is kept first, as parseCommandLine expects.
QStringList commandLineArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
