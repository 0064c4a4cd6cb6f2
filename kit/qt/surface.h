#pragma once
// Contract between the window side of the kit and its drawing side (internal to kit/).
// Each window that the program draws on (the main window, the well-log window)
// has one opaque RGB32 image; the drawing side paints into it and asks for an
// update, the window side blits it in its paint event and resizes it.

class QImage;
class QWidget;

// The image of window `handle`; created empty on first use.
QImage& KitSurfaceImage(int handle);
// Called by the window side when the client area changes size (the content is lost:
// the program redraws after its resize message).
void KitSurfaceResize(int handle, int widthPixels, int heightPixels);
// The widget that shows window `handle`'s image (nullptr to detach).
void KitSurfaceSetWidget(int handle, QWidget* widget);
// Ask the widget of window `handle` to repaint from its image.
void KitSurfaceUpdate(int handle);
