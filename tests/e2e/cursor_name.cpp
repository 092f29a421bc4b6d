/* Prints the name of the pointer's current cursor image as the X server's
 * XFixes extension reports it ("left_ptr", "watch", ...), or an empty line
 * for a cursor that has no name. The end-to-end tests read the pointer the
 * user sees with it. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>

int main(void)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        fprintf(stderr, "cursor_name: cannot open the display\n");
        return 2;
    }
    int event_base, error_base;
    if (!XFixesQueryExtension(display, &event_base, &error_base)) {
        fprintf(stderr, "cursor_name: the X server has no XFixes\n");
        XCloseDisplay(display);
        return 2;
    }
    XFixesCursorImage *image = XFixesGetCursorImage(display);
    if (!image) {
        fprintf(stderr, "cursor_name: no cursor image\n");
        XCloseDisplay(display);
        return 2;
    }
    printf("%s\n", image->name ? image->name : "");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
