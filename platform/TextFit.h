#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// The largest size of `font`, at most its own, at which `text` laid out in
// `room` with `flags` (alignment, Qt::TextWordWrap) shows whole within
// `visible` (the part of the room the window does not cut off); never below
// 6 pixels. For a control whose design font does not fit at the design
// geometry with the faces this system has.
QFont largestFittingFont(QFont font, const QString &text, const QRect &room, const QRect &visible, int flags);
