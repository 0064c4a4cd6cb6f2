// The focus after a refusal: the dialog activated again, its cell or field focused.

#include <QApplication>
#include <QWidget>

#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "kit/qt/grid_widget.h"
#include "kit/qt/kit_state.h"

namespace {

// Activates the window of w (when shown) and gives w the focus, as the kit's own move.
void ActivateAndFocus(QWidget* w) {
  kitqt::KitState& g = kitqt::State();
  ++g.programmaticFocus;
  QWidget* top = w->window();
  if (top->isVisible()) {
    top->raise();
    top->activateWindow();
    QApplication::setActiveWindow(top);
  }
  w->setFocus(Qt::OtherFocusReason);
  --g.programmaticFocus;
}

}  // namespace

void KitGridFocusCell(int grid, int column, int row) {
  kitqt::FieldRec* f = kitqt::FindField(grid);
  if (!f || f->res->kind != FieldKind::kGrid) return;
  auto* g = static_cast<kitqt::GridWidget*>(f->widget);
  if (!g->Inside(column, row)) return;
  WGridSetCell(grid, column, row);
  ActivateAndFocus(g);
}

void KitDialogFocusField(int field) {
  kitqt::FieldRec* f = kitqt::FindField(field);
  if (!f) return;
  WDialogSetField(field);
  ActivateAndFocus(f->widget);
}
