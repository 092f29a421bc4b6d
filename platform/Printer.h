#pragma once

#include <QString>
#include <memory>

// One print job on a line printer: text goes line by line from the top of the
// page down; a line that does not fit starts a new page, a line wider than the
// page wraps.
class PrintJob
{
public:
    virtual ~PrintJob() = default;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool bold) = 0;
    // Prints the item and moves to the start of the next line; line breaks
    // inside the item start new lines.
    virtual void print(const QString &item) = 0;
    // Prints two items on one line.
    virtual void print(const QString &first, const QString &second) = 0;
    // The page the next line goes on, from 1.
    virtual int page() const = 0;
    // Ends the job and hands it to the printer. Returns false, with a reason
    // in `error`, when the printer refused it.
    virtual bool endDoc(QString *error = nullptr) = 0;
};

class Printer
{
public:
    virtual ~Printer() = default;
    // Starts a job on the default printer, or returns null with a reason.
    virtual std::unique_ptr<PrintJob> startJob(QString *error = nullptr) = 0;
};
