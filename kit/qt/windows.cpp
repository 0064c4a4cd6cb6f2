// The main window and the child windows: opening, placement, information, title,
// status bar and cursor.

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>

#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_menu.h"
#include "kit/qt/kit_state.h"
#include "kit/qt/surface.h"
#include "kit/qt/window_fit.h"
#include "kit/qt/window_widgets.h"

namespace kitqt {

// ---- The drawing area ---------------------------------------------------------------

CanvasWidget::CanvasWidget(int handle, QWidget* parent) : QWidget(parent), handle_(handle) {
  // Tracking delivers moves with no button held, which mouseMoveEvent sends with button 0.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The paint event covers every pixel (image plus white fill), so Qt need not clear the
  // background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // At least 1 x 1, since KitSurfaceResize turns a zero size into a null image.
  setMinimumSize(1, 1);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Fetching the image also applies any pending exclusive-or figure and clears the update request,
  // so the next drawing asks for a repaint again.
  const QImage& image = KitSurfaceImage(handle_);
  if (image.isNull()) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  painter.drawImage(0, 0, image);
  if (image.width() < width())
    painter.fillRect(image.width(), 0, width() - image.width(), height(), Qt::white);
  if (image.height() < height())
    painter.fillRect(0, image.height(), width(), height() - image.height(), Qt::white);
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
  // The image is resized and cleared to white before the message is queued, so the program's
  // redraw goes into an image of the new size; that size travels in value3 and value4.
  KitSurfaceResize(handle_, width(), height());
  KitMessage m;
  m.win = handle_;
  m.value3 = width();
  m.value4 = height();
  m.time = NowMs();
  PushMessage(kKitResize, m, true);
}

namespace {
int ButtonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return kKitLeftButton;
    case Qt::MiddleButton:
      return kKitMiddleButton;
    case Qt::RightButton:
      return kKitRightButton;
    default:
      return 0;
  }
}
// With several buttons held, the first of left, middle, right is reported: left and right together
// give left.
int HeldButton(Qt::MouseButtons b) {
  if (b & Qt::LeftButton) return kKitLeftButton;
  if (b & Qt::MiddleButton) return kKitMiddleButton;
  if (b & Qt::RightButton) return kKitRightButton;
  return 0;
}
}  // namespace

void CanvasWidget::PushMouse(int type, int button, const QPointF& position) {
  KitMessage m;
  m.win = handle_;
  m.value1 = button;
  // floor rather than a cast, so -0.5 gives pixel -1, not 0, before conversion to window units.
  m.x = PixelToWindowUnitsX(static_cast<int>(std::floor(position.x())), width());
  m.y = PixelToWindowUnitsY(static_cast<int>(std::floor(position.y())), height());
  m.time = NowMs();
  PushMessage(type, m, true);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
  PushMouse(kKitMouseButDown, ButtonCode(event->button()), event->position());
}
void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
  PushMouse(kKitMouseButUp, ButtonCode(event->button()), event->position());
}
void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
  PushMouse(kKitMouseMove, HeldButton(event->buttons()), event->position());
}

void CanvasWidget::keyPressEvent(QKeyEvent* event) {
  KitMessage m;
  m.win = handle_;
  const QString t = event->text();
  // The first UTF-16 unit of a printable text is sent; a key with no text, or a control character
  // as text such as Return, sends Qt's key code.
  m.value1 = (!t.isEmpty() && t.at(0).unicode() >= 32) ? t.at(0).unicode() : event->key();
  m.time = NowMs();
  PushMessage(kKitKeyDown, m, true);
}

// ---- The window frame -----------------------------------------------------------------

KitWindow::KitWindow(int handle) : QMainWindow(nullptr), handle_(handle) {}

void KitWindow::closeEvent(QCloseEvent* event) {
  // The program decides: the request becomes a message and the window stays.
  event->ignore();
  KitMessage m;
  m.win = handle_;
  m.time = NowMs();
  PushMessage(kKitCloseRequest, m, true);
}

void KitWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Only leaving the minimised state queues an expose message; maximising or restoring from
  // maximised sends none.
  if (event->type() == QEvent::WindowStateChange) {
    const auto* e = static_cast<QWindowStateChangeEvent*>(event);
    if ((e->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
      KitMessage m;
      m.win = handle_;
      m.time = NowMs();
      PushMessage(kKitExpose, m, true);
    }
  }
}

// ---- Records -------------------------------------------------------------------------

WindowRec* FindWindow(int handle) {
  auto& w = State().windows;
  auto it = w.find(handle);
  // An unknown handle, or a record whose window pointer has gone null because its window was
  // deleted, counts as not open.
  return (it == w.end() || !it->second->window) ? nullptr : it->second.get();
}

WindowRec* SelectedWindowRec() { return FindWindow(KitSelectedWindow()); }

namespace {

// Height of the menu bar and the toolbar above the client area, in pixels.
int ChromeHeight(const WindowRec& r) {
  // A hidden bar counts 0; a wrapping menu bar gives its height at the current width. Client
  // heights become window heights by adding this: a 400-pixel client with a 22-pixel menu and
  // 30-pixel toolbar gives 452.
  int h = 0;
  QMainWindow* w = r.window;
  if (QWidget* mb = w->menuWidget(); mb && !mb->isHidden()) {
    h += mb->hasHeightForWidth() ? mb->heightForWidth(w->width()) : mb->sizeHint().height();
  }
  if (r.toolbar && !r.toolbar->isHidden()) h += r.toolbar->sizeHint().height();
  return h;
}

void CloseWindowRec(int handle) {
  auto& windows = State().windows;
  auto it = windows.find(handle);
  if (it == windows.end()) return;
  // The surface lets go of the canvas first; deleting the window also deletes the canvas, its
  // child.
  KitSurfaceSetWidget(handle, nullptr);
  if (it->second->window) delete it->second->window.data();
  windows.erase(it);
}

Qt::CursorShape CanvasCursor(int shape) {
  // Codes other than 3, 7 and 8 get the arrow on the canvas.
  switch (shape) {
    case 3:
      return Qt::CrossCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeHorCursor;
    default:
      return Qt::ArrowCursor;
  }
}

// The free area of the screen that holds `point` (the primary screen's when none does),
// or the area a test set.
QRect ScreenAreaAt(const QPoint& point) {
  // A set test area overrides the screens; with no screen at all a fixed 1280 x 768 area is used.
  if (!State().screenArea.isNull()) return State().screenArea;
  QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 768);
}

PixelRect ToPixels(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
QRect FromPixels(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// The frame a window manager is assumed to add while it has not said yet (the room kept
// around dialogs too).
const QMargins kAssumedFrame(kDialogBorderAllowance, kDialogTitleAllowance, kDialogBorderAllowance,
                             kDialogBorderAllowance);

// Lets the window system show a window that was just shown, for at most a second, so
// that the frame its window manager put around it is known (a window is placed by its
// frame). True when the window is on the screen.
bool AwaitShown(QWidget* w) {
  QWindow* h = w->windowHandle();
  // False at once for a widget with no native window, a hidden one or a minimised one.
  if (!h || !w->isVisible() || w->isMinimized()) return false;
  if (h->isExposed()) return true;
  // A nested loop checks exposure every 5 ms and gives up after 1000 ms; user input stays queued
  // meanwhile, while paint and timer events still run.
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (h->isExposed()) loop.quit();
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
  poll.start(5);
  deadline.start(1000);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return h->isExposed();
}

// Places a window: its client area `size` pixels, its frame's top-left corner at (x, y)
// (-1 keeps the current coordinate). In the normal state the frame is then moved, and
// cut when it is larger, as far as keeps it wholly on the screen; the frame is the
// window manager's once the window is shown, until then the assumed one. A window that
// is there already is not touched.
void PlaceOnScreen(QWidget* w, int x, int y, const QSize& size) {
  // A maximised, minimised or full-screen window is resized and moved as asked, without fitting.
  if (w->isMaximized() || w->isMinimized() || w->isFullScreen()) {
    w->resize(size);
    if (x != -1 || y != -1) w->move(x != -1 ? x : w->x(), y != -1 ? y : w->y());
    return;
  }
  const QRect client = w->geometry();
  const QRect frame = AwaitShown(w) ? w->frameGeometry() : client.marginsAdded(kAssumedFrame);
  // The frame's thickness on each side, from the real frame once shown, else kAssumedFrame; the
  // requested corner and the grown client size make the wanted frame.
  const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
  const QRect wanted(QPoint(x != -1 ? x : frame.x(), y != -1 ? y : frame.y()), size.grownBy(margins));
  // Fitted in the free area of the screen under the frame's centre, then the margins come off
  // again to give the client geometry.
  const QRect fitted = FromPixels(FitFrameInArea(ToPixels(wanted), ToPixels(ScreenAreaAt(wanted.center()))));
  const QRect placed = fitted.marginsRemoved(margins);
  // Set only when it differs, so a window already in place is not touched.
  if (placed != client) w->setGeometry(placed);
}

int OpenWindow(int handle, const KitWindowSpec& layout) {
  auto rec = std::make_unique<WindowRec>();
  rec->handle = handle;
  rec->flags = layout.flags;
  auto* window = new KitWindow(handle);
  rec->window = window;
  Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  if (layout.flags & kKitWinSysMenu) f |= Qt::WindowSystemMenuHint;
  if (layout.flags & kKitWinMinButton) f |= Qt::WindowMinimizeButtonHint;
  if (layout.flags & kKitWinMaxButton) f |= Qt::WindowMaximizeButtonHint;
  window->setWindowFlags(f);
  rec->canvas = new CanvasWidget(handle, window);
  window->setCentralWidget(rec->canvas);
  // Tied to the surface before anything draws, so drawing requests repaint this canvas.
  KitSurfaceSetWidget(handle, rec->canvas);
  // statusBar() creates the bar, so only windows with the status-bar flag get one.
  if (layout.flags & kKitWinStatusBar) window->statusBar()->setSizeGripEnabled(true);
  std::string title = layout.title;
  while (!title.empty() && title.back() == ' ') title.pop_back();
  window->setWindowTitle(ToQ(title));
  // Stored before selecting the window and setting its menu, which look it up by handle; the
  // reference is taken from the map afterwards.
  State().windows[handle] = std::move(rec);
  KitWindowSelect(handle);
  if (layout.menu != 0) WMenu(layout.menu);
  WindowRec& r = *State().windows[handle];
  // Layout sizes are client sizes, at least 1; the menu and toolbar height is added.
  window->resize(std::max(1, layout.width), std::max(1, layout.height) + ChromeHeight(r));
  if (layout.x != -1 || layout.y != -1) {
    // Placed before it is shown, the window manager puts the frame itself there. The
    // frame's size is not known yet: the window's own is fitted now, the frame's once
    // it is shown, so that a frame that fits is not moved.
    const QPoint near(layout.x != -1 ? layout.x : 0, layout.y != -1 ? layout.y : 0);
    const PixelRect area = ToPixels(ScreenAreaAt(near));
    const PixelPoint at = RequestedFramePosition(layout.x, layout.y, area);
    const PixelRect frame = FitFrameInArea({at.x, at.y, window->width(), window->height()}, area);
    window->move(frame.x, frame.y);
  }
  window->show();
  // With -1, -1 the corner stays; this fits the real frame now that the window is shown, moving it
  // only if it leaves the area.
  PlaceOnScreen(window, -1, -1, window->size());
  r.canvas->setCursor(CanvasCursor(State().cursorShape));
  return handle;
}

}  // namespace

void ResetWindows() {
  std::vector<int> handles;
  // Handles are copied first because closing erases records from the map being walked; child
  // numbering then restarts at 1.
  for (auto& [h, r] : State().windows) handles.push_back(h);
  for (int h : handles) CloseWindowRec(h);
  State().nextChildHandle = 1;
  if (State().helpViewer) delete State().helpViewer.data();
}

void ApplyCursorToCanvases() {
  KitState& g = State();
  for (auto& [h, r] : g.windows) {
    if (r->window) r->canvas->setCursor(CanvasCursor(g.cursorShape));
  }
}

}  // namespace kitqt

using kitqt::State;

int WindowOpen(const KitWindowSpec& layout) {
  // -1 when the main window is open already.
  if (kitqt::FindWindow(kKitMainWindow)) return -1;
  return kitqt::OpenWindow(kKitMainWindow, layout);
}

int WindowOpenChild(const KitWindowSpec& layout) {
  // Handles count up and are not reused until ResetWindows sets the counter back to 1.
  const int handle = State().nextChildHandle++;
  return kitqt::OpenWindow(handle, layout);
}

void WindowCloseChild(int handle) {
  // Handles below 1, which the counter never gives, are ignored; a closed selected window hands
  // the selection to the main window.
  if (handle <= 0) return;
  kitqt::CloseWindowRec(handle);
  if (KitSelectedWindow() == handle) KitWindowSelect(kKitMainWindow);
}

void KitWindowClose() {
  // Dialogs go before the windows; the selection then returns to the main window's handle, which
  // no longer has a record.
  kitqt::ResetDialogs();
  kitqt::ResetWindows();
  KitWindowSelect(kKitMainWindow);
}

bool KitWindowIsOpen(int handle) { return kitqt::FindWindow(handle) != nullptr; }

void KitWindowPlacement(int width, int height, int x, int y, int state) {
  kitqt::WindowRec* r = kitqt::SelectedWindowRec();
  if (!r) return;
  QMainWindow* w = r->window;
  // Restored first when the normal state is asked, so the placement applies to the normal
  // geometry.
  if (state == kKitWinNormal && (w->isMaximized() || w->isMinimized())) w->showNormal();
  // A width or height below 1 keeps the current one; a given height is for the client area, so the
  // menu and toolbar height is added.
  const int newWidth = width >= 1 ? width : w->width();
  const int newHeight = height >= 1 ? height + kitqt::ChromeHeight(*r) : w->height();
  kitqt::PlaceOnScreen(w, x, y, QSize(newWidth, newHeight));
  if (state == kKitWinMaximised) w->showMaximized();
  if (state == kKitWinMinimised) w->showMinimized();
}

int KitInfoWindow(int code) {
  kitqt::WindowRec* r = kitqt::SelectedWindowRec();
  if (!r) return 0;
  QMainWindow* w = r->window;
  // Activating the layout first makes the sizes include widget changes not yet laid out, such as a
  // newly set menu.
  if (QLayout* l = w->layout()) l->activate();
  switch (code) {
    case kKitWindowWidth:
      return w->width();
    case kKitWindowHeight:
      return w->height() - kitqt::ChromeHeight(*r);
    case kKitWindowAreaWidth:
      return r->canvas->width();
    case kKitWindowAreaHeight:
      return r->canvas->height();
    case kKitWindowX:
      // For a top-level widget, x() and y() give the frame's corner, the same corner
      // KitWindowPlacement takes.
      return w->x();
    case kKitWindowY:
      return w->y();
    case kKitWindowState:
      if (w->isMinimized()) return kKitWinMinimised;
      if (w->isMaximized()) return kKitWinMaximised;
      return kKitWinNormal;
    default:
      return 0;
  }
}

void WindowTitle(std::string_view title) {
  // Only the main window's title; trailing spaces are trimmed as in OpenWindow.
  kitqt::WindowRec* r = kitqt::FindWindow(kKitMainWindow);
  if (!r) return;
  while (!title.empty() && title.back() == ' ') title.remove_suffix(1);
  r->window->setWindowTitle(kitqt::ToQ(title));
}

void KitStatusBarParts(std::span<const int> widths) {
  kitqt::WindowRec* r = kitqt::FindWindow(kKitMainWindow);
  // Needs a main window opened with the status-bar flag; old parts are removed and deleted first.
  if (!r || !(r->flags & kKitWinStatusBar)) return;
  QStatusBar* bar = r->window->statusBar();
  for (QLabel* l : r->statusParts) {
    bar->removeWidget(l);
    delete l;
  }
  r->statusParts.clear();
  r->statusWidths.assign(widths.begin(), widths.end());
  for (int wd : widths) {
    auto* label = new QLabel(bar);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    // With the Ignored policy and width 1, text never widens a part; the widths act as stretch
    // factors, so {100, 300} gives a quarter and three quarters, and a width below 1 counts as 1.
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(label, std::max(1, wd));
    r->statusParts.push_back(label);
  }
}

void KitStatusBarText(int part, std::string_view text) {
  kitqt::WindowRec* r = kitqt::FindWindow(kKitMainWindow);
  // Parts are numbered from 1; an out-of-range part is ignored.
  if (!r || part < 1 || part > static_cast<int>(r->statusParts.size())) return;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  r->statusParts[static_cast<std::size_t>(part - 1)]->setText(kitqt::ToQ(text));
}

void WCursorShape(int shape) {
  kitqt::KitState& g = State();
  // Only the busy, cross-hair, north-south and west-east codes are kept; any other becomes the
  // arrow.
  const int s = (shape == kKitCursorBusy || shape == kKitCursorCrossHair || shape == kKitCursorNorthSouth ||
                 shape == kKitCursorWestEast)
                    ? shape
                    : kKitCursorArrow;
  g.cursorShape = s;
  // The shape is stored even before the application exists, and a window opened later takes it.
  if (!qApp) return;
  // busyOverride pairs each set of the application's wait cursor with one restore, so the override
  // never stacks.
  if (s == kKitCursorBusy && !g.busyOverride) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g.busyOverride = true;
  } else if (s != kKitCursorBusy && g.busyOverride) {
    QApplication::restoreOverrideCursor();
    g.busyOverride = false;
  }
  kitqt::ApplyCursorToCanvases();
}

int KitCursorShape() { return State().cursorShape; }
