#pragma once
// The widgets of the program's windows (internal to kit/qt/): a top-level window
// whose close box becomes a close-request message, and its drawing area, which
// shows the window's image (surface.h) and turns mouse and key input into messages.

#include <QMainWindow>
#include <QWidget>

namespace kitqt {

class CanvasWidget : public QWidget {
 public:
  CanvasWidget(int handle, QWidget* parent);
  int handle() const { return handle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PushMouse(int type, int button, const QPointF& position);
  int handle_;
};

class KitWindow : public QMainWindow {
 public:
  explicit KitWindow(int handle);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int handle_;
};

}  // namespace kitqt
