#include "platform/qt/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void QtClipboard::Clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::SetText(const QString &text)
{
    // The note's text breaks lines with CR LF (and VT inside a paragraph);
    // other programs here expect a plain LF, and pictures have no text.
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QChar(0x0B), QLatin1Char('\n'));
    plain.remove(QChar::ObjectReplacementCharacter);
    QGuiApplication::clipboard()->setText(plain);
}

QString QtClipboard::GetText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() ? data->text() : QString();
}
