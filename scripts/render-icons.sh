#!/usr/bin/env bash
# Renders the SVG icons of resources/icons to PNG at the sizes the windows
# draw them (resources/icons/<size>/<name>.png). Showing a window then reads
# small pictures instead of loading the SVG renderer and drawing the icons'
# text at every start. Run it after changing an icon.
#
#   scripts/render-icons.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/render.cpp" <<'CPP'
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
int main(int argc, char **argv)
{
    // render SVG OUTDIR SIZE...
    QApplication app(argc, argv);
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QIcon icon(svg);
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        QDir().mkpath(QStringLiteral("%1/%2").arg(out).arg(size));
        if (!icon.pixmap(QSize(size, size)).save(QStringLiteral("%1/%2/%3.png").arg(out).arg(size)
                                                     .arg(QFileInfo(svg).completeBaseName()), "PNG", 9))
            return 1;
    }
    return 0;
}
CPP
# shellcheck disable=SC2046
c++ -std=c++17 -O1 -fPIC -o "$work/render" "$work/render.cpp" $(pkg-config --cflags --libs Qt6Widgets)
export QT_QPA_PLATFORM=offscreen
for name in new open save bold italic underline docinfo; do
  "$work/render" "$root/resources/icons/$name.svg" "$root/resources/icons" 16 32
done
# The program's own icon: the sizes the window system is offered.
"$work/render" "$root/resources/icons/scrivlet.svg" "$root/resources/icons" 16 32 64 128
