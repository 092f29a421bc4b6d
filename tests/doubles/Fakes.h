/*
 * Each class implements one platform interface over public fields: calls are recorded in counters
 * and lists, and answers come from fields a test sets beforehand. A test arranges the answers,
 * runs the code and then reads back what was done. None of them acts beyond that: endProgram only
 * sets a flag and doEvents only counts. RecordingPrinter's jobs write straight into their printer,
 * and nothing here advances its page; a test sets it.
 */
#pragma once

// Small in-memory doubles of the platform services.

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/WindowManager.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>

// Keys join application, section and key with '/' in one map; every save is counted, even one
// storing the value already there.
class MemorySettings : public SettingsStore
{
public:
    void SaveSetting(const QString &application, const QString &section, const QString &key,
                     const QString &value) override
    {
        values[path(application, section, key)] = value;
        ++writes;
    }
    QString GetSetting(const QString &application, const QString &section, const QString &key,
                       const QString &defaultValue) override
    {
        return values.value(path(application, section, key), defaultValue);
    }
    // value gives an empty string for a missing key; has tells a missing key from one saved empty.
    bool has(const QString &application, const QString &section, const QString &key) const
    {
        return values.contains(path(application, section, key));
    }
    QString value(const QString &application, const QString &section, const QString &key) const
    {
        return values.value(path(application, section, key));
    }
    static QString path(const QString &a, const QString &s, const QString &k)
    {
        return a + QLatin1Char('/') + s + QLatin1Char('/') + k;
    }

    QMap<QString, QString> values;
    int writes = 0;
};

// hasText is kept apart from text so that SetText with an empty string still counts as holding
// text; GetText gives a null string only when nothing is held.
class MemoryClipboard : public Clipboard
{
public:
    void Clear() override
    {
        text.clear();
        hasText = false;
        ++clears;
    }
    void SetText(const QString &t) override
    {
        text = t;
        hasText = true;
    }
    QString GetText() override { return hasText ? text : QString(); }

    QString text;
    bool hasText = false;
    int clears = 0;
};

class FakeClock : public Clock
{
public:
    QString timeText() override { return time; }
    QString dateText() override { return date; }

    QString time = QStringLiteral("14:05:33");
    QString date = QStringLiteral("12/12/2026");
};

class FakeScreen : public Screen
{
public:
    // Every call is kept in order, repeats included, while pointer holds only the last.
    void setMousePointer(Pointer p) override
    {
        pointer = p;
        pointerHistory << p;
    }
    Pointer mousePointer() const override { return pointer; }
    void doEvents() override { ++doEventsCalls; }
    void endProgram() override { ended = true; }

    Pointer pointer = Default;
    QList<Pointer> pointerHistory;
    int doEventsCalls = 0;
    bool ended = false;
};

// Each call is recorded. Answers come from the fields: isExecutableFile is true only for listed
// paths, and findProgram gives an empty string for unknown names.
class FakeShell : public Shell
{
public:
    bool openDocument(const QString &target) override
    {
        opened << target;
        return openResult;
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        started << qMakePair(program, arguments);
        return startResult;
    }
    bool isExecutableFile(const QString &path) override { return executables.contains(path); }
    QString findProgram(const QString &name) override { return onPath.value(name); }

    QStringList opened;
    QList<QPair<QString, QStringList>> started;
    QSet<QString> executables;
    QMap<QString, QString> onPath;
    bool openResult = true;
    bool startResult = true;
};

class FakeWindowManager : public WindowManager
{
public:
    // The widget is ignored; only the requested flag is kept.
    bool setTopmost(QWidget *, bool topmost) override
    {
        calls << topmost;
        return result;
    }

    QList<bool> calls;
    bool result = true;
};

// Records what would be printed, line by line, with the font in force.
class RecordingPrinter : public Printer
{
public:
    struct Line
    {
        QString text;
        double size;
        bool bold;
        int page;
    };
    class Job : public PrintJob
    {
    public:
        explicit Job(RecordingPrinter &owner) : m_owner(owner) { }
        void setFontSize(double points) override { m_size = points; }
        void setFontBold(bool bold) override { m_bold = bold; }
        // Splits on CR LF, one Line per piece: "a\r\nb" gives two and an empty item one empty
        // line, each tagged with the font and page in force.
        void print(const QString &item) override
        {
            for (const QString &line : item.split(QStringLiteral("\r\n")))
                m_owner.lines << Line{line, m_size, m_bold, page()};
        }
        void print(const QString &first, const QString &second) override
        {
            m_owner.lines << Line{first + second, m_size, m_bold, page()};
        }
        // Read from the printer, so lines printed after a test changes its page carry the new
        // number.
        int page() const override { return m_owner.page; }
        // Counted whether or not it succeeds; the refusal is written only on failure and only to a
        // non-null pointer.
        bool endDoc(QString *error) override
        {
            ++m_owner.jobsEnded;
            if (!m_owner.endResult && error)
                *error = m_owner.refusal;
            return m_owner.endResult;
        }

    private:
        RecordingPrinter &m_owner;
        double m_size = 10;
        bool m_bold = false;
    };

    // Refused attempts are counted too. The job keeps a reference to this printer, so the printer
    // must outlive it.
    std::unique_ptr<PrintJob> startJob(QString *error) override
    {
        ++jobsStarted;
        if (!available) {
            if (error)
                *error = refusal;
            return nullptr;
        }
        return std::make_unique<Job>(*this);
    }

    QList<Line> lines;
    int page = 1;
    int jobsStarted = 0;
    int jobsEnded = 0;
    bool available = true;
    bool endResult = true;
    QString refusal = QStringLiteral("no printer");
};
