// Menu bars, toolbars and floating menus built from the menu and toolbar resources.

#include <QAction>
#include <QFont>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <vector>

#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "kit/qt/kit_state.h"
#include "kit/qt/toolbar_icons.h"
#include "kit/qt/window_widgets.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"

namespace kitqt {

// Floating-menu answers and log (script.cpp).
bool TakeFloatingMenuAnswer(int& item);
// Records the floating menu a script answered: the menu id, the position in window units, the
// window handle and the item chosen (0 for none).
void LogFloatingMenu(const KitScriptFloatingMenu& shown);

namespace {

// Queues the menu-select message of command `id` on `window`.
void PushCommand(int window, int id, bool fromPlatform) {
  // The window goes in `win` and the command id in `value1`, stamped with milliseconds since
  // KitInit; with `fromPlatform` true, PushMessage may drop the message under a script outside a
  // simulated user action.
  KitMessage m;
  m.win = window;
  m.value1 = id;
  m.time = NowMs();
  PushMessage(kKitMenuSelect, m, fromPlatform);
}

// A trigger of the action (a click, a key) queues command `id` on `window`.
void ConnectCommand(QAction* action, int window, int id) {
  // The action is the connection's context, so deleting the action (WMenuItemDelete, a toolbar
  // replaced) also ends the connection. A trigger counts as coming from the platform.
  QObject::connect(action, &QAction::triggered, action, [window, id] { PushCommand(window, id, true); });
}

// Fills `top` (a menu bar or a menu) from the items of a menu table. Every action with a
// command id is passed to `onAction`.
template <typename OnAction>
void FillMenu(QWidget* top, const std::vector<MenuItem>& items, OnAction onAction) {
  // A stack of open containers: `containers[k]` receives the lines of level k. For File (level 0,
  // id 0), Open (level 1), Save (level 1), Help (level 0), File opens a submenu at [1]; Open and
  // Save go into it; Help's resize to 1 closes it.
  std::vector<QWidget*> containers{top};
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const int level = std::max(0, item.level);
    if (level >= static_cast<int>(containers.size())) continue;  // a level skipped: ignore the line
    // Dropping the deeper entries makes a shallower line close every submenu below its level.
    containers.resize(static_cast<std::size_t>(level) + 1);
    QWidget* parent = containers.back();
    // A line opens a submenu only when its id is 0 and the very next line is exactly one level
    // deeper; otherwise it is built as a plain action.
    const bool popup = item.id == 0 && i + 1 < items.size() && items[i + 1].level == level + 1;
    if (item.id == kMenuSeparator) {
      auto* sep = new QAction(parent);
      sep->setSeparator(true);
      parent->addAction(sep);
    } else if (popup) {
      auto* menu = new QMenu(ToQ(item.text), parent);
      if (item.hint && *item.hint) menu->menuAction()->setStatusTip(ToQ(item.hint));
      parent->addAction(menu->menuAction());
      containers.push_back(menu);
    } else {
      auto* action = new QAction(ToQ(item.text), parent);
      if (item.hint && *item.hint) action->setStatusTip(ToQ(item.hint));
      parent->addAction(action);
      onAction(item.id, action);
    }
  }
}

// A "@name" glyph with no pictogram of that name falls through and is written as text, "@"
// included.
QIcon GlyphIcon(const QString& glyph) {
  // "@name": a drawn pictogram (toolbar_icons.cpp); any other glyph is written on the button.
  if (glyph.startsWith(QLatin1Char('@'))) {
    const QIcon icon = ToolbarPictogram(glyph.mid(1));
    if (!icon.isNull()) return icon;
  }
  // A 24x24 tile; the 0.5 offset puts the 1-pixel outline on pixel centres, so antialiasing keeps
  // it sharp.
  QPixmap pm(24, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(60, 60, 110), 1));
  p.setBrush(QColor(235, 238, 250));
  p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
  QFont f = p.font();
  f.setBold(true);
  // One or two characters are drawn at 11 pixels, longer glyphs at 8 so they fit the tile.
  f.setPixelSize(glyph.size() <= 2 ? 11 : 8);
  p.setFont(f);
  p.setPen(QColor(20, 20, 70));
  p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glyph);
  return QIcon(pm);
}

// Every menu of a window's menu bar, the bar itself included.
std::vector<QWidget*> MenuContainers(WindowRec& r) {
  // Empty when the window has no menu bar. The search is recursive, so nested submenus are
  // included; a floating menu, parented to the window, is not.
  std::vector<QWidget*> out;
  QWidget* bar = r.window->menuWidget();
  if (!bar) return out;
  out.push_back(bar);
  for (QMenu* m : bar->findChildren<QMenu*>()) out.push_back(m);
  return out;
}

}  // namespace

}  // namespace kitqt

using kitqt::FindWindow;
using kitqt::SelectedWindowRec;
using kitqt::WindowRec;

void WMenu(int menu) {
  // The map is cleared before the old bar, and its actions, are deleted. An unknown resource still
  // installs an empty bar and records `menu` as the window's menu.
  WindowRec* r = SelectedWindowRec();
  if (!r) return;
  const MenuResource* res = FindMenuResource(menu);
  r->menuActions.clear();
  r->menuId = menu;
  auto* bar = new QMenuBar(r->window);
  if (res) {
    const int handle = r->handle;
    // The WindowRec is owned through a unique_ptr, so `r` stays valid while the record exists.
    kitqt::FillMenu(bar, res->items, [r, handle](int id, QAction* action) {
      r->menuActions.emplace(id, action);
      kitqt::ConnectCommand(action, handle, id);
    });
  }
  QWidget* old = r->window->menuWidget();
  r->window->setMenuBar(bar);  // deletes the old bar
  (void)old;
  // A child added to a window already on the screen stays hidden until shown, and a
  // hidden bar would count for nothing in the window's client height.
  if (r->window->isVisible()) bar->setVisible(true);
}

// The current toolbar is always torn down first, so `on` == 0 or an unknown resource leaves the
// window with no toolbar and `toolbarId` 0.
void WMenuToolbar(int toolbar, int window, int on) {
  WindowRec* r = FindWindow(window);
  if (!r) return;
  if (r->toolbar) {
    r->window->removeToolBar(r->toolbar);
    delete r->toolbar;
    r->toolbar = nullptr;
  }
  r->toolbarActions.clear();
  r->toolbarId = 0;
  const ToolbarResource* res = FindToolbarResource(toolbar);
  if (on == 0 || !res) return;
  auto* bar = new QToolBar(QStringLiteral("Toolbar"), r->window);
  bar->setMovable(false);
  bar->setFloatable(false);
  // 16-pixel buttons: the longest toolbar (25 buttons, 10 separators) fits the default
  // main window, 60 % of a 1280-pixel screen.
  bar->setIconSize(QSize(16, 16));
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  const int handle = r->handle;
  for (const ToolbarButton& b : res->buttons) {
    // Buttons with id 0 are separators.
    if (b.id == 0) {
      bar->addSeparator();
      continue;
    }
    const char* tip = FindStringResource(b.id);
    const QString tooltip = tip ? kitqt::ToQ(tip) : QString();
    QString glyph = kitqt::ToQ(b.glyph ? b.glyph : "");
    // With no glyph, the first two characters of the tooltip are used: "Open file" gives "Op",
    // drawn at 11 pixels.
    if (glyph.isEmpty()) glyph = tooltip.left(2);
    QAction* action = bar->addAction(kitqt::GlyphIcon(glyph), tooltip.isEmpty() ? glyph : tooltip);
    action->setToolTip(tooltip);
    action->setStatusTip(tooltip);
    kitqt::ConnectCommand(action, handle, b.id);
    r->toolbarActions.emplace(b.id, action);
  }
  r->window->addToolBar(Qt::TopToolBarArea, bar);
  bar->setVisible(true);  // at once, so the client area is measured without delay
  // Activating the layout now updates the window's geometry for the new bar at once.
  if (QLayout* l = r->window->layout()) l->activate();
  r->toolbar = bar;
  r->toolbarId = toolbar;
}

// 0 for an unknown window or one without a toolbar.
int KitMenuToolbar(int window) {
  WindowRec* r = FindWindow(window);
  return r ? r->toolbarId : 0;
}

// Every action with the id changes, in the menu bar and the toolbar alike; codes other than
// enabled and checked are ignored.
void WMenuSetState(int item, int code, int value) {
  WindowRec* r = SelectedWindowRec();
  if (!r || (code != kKitItemEnabled && code != kKitItemChecked)) return;
  auto apply = [&](std::multimap<int, QAction*>& actions) {
    auto [b, e] = actions.equal_range(item);
    for (auto it = b; it != e; ++it) {
      QAction* a = it->second;
      if (code == kKitItemEnabled) {
        a->setEnabled(value != 0);
      } else {
        // Qt ignores setChecked on an action that is not checkable, so it is made checkable first.
        a->setCheckable(true);
        a->setChecked(value != 0);
      }
    }
  };
  apply(r->menuActions);
  apply(r->toolbarActions);
}

namespace kitqt {
// Reads only the first menu-bar action with the id; the toolbar is not consulted. -1 for an
// unknown item or code.
int MenuStateOf(WindowRec& r, int item, int code) {
  auto it = r.menuActions.find(item);
  if (it == r.menuActions.end()) return -1;
  if (code == kKitItemEnabled) return it->second->isEnabled() ? 1 : 0;
  if (code == kKitItemChecked) return it->second->isChecked() ? 1 : 0;
  return -1;
}
}  // namespace kitqt

int WMenuGetState(int item, int code) {
  WindowRec* r = SelectedWindowRec();
  return r ? kitqt::MenuStateOf(*r, item, code) : -1;
}

// The new item goes right after the first menu-bar action of `afterItem`, in whichever menu holds
// it; a null `before` appends it when that action is last. Nothing happens for an unknown
// `afterItem`.
void WMenuItemInsert(int afterItem, int type, int item, std::string_view text) {
  WindowRec* r = SelectedWindowRec();
  if (!r) return;
  auto it = r->menuActions.find(afterItem);
  if (it == r->menuActions.end()) return;
  QAction* after = it->second;
  for (QWidget* container : kitqt::MenuContainers(*r)) {
    const QList<QAction*> actions = container->actions();
    const qsizetype pos = actions.indexOf(after);
    if (pos < 0) continue;
    QAction* before = pos + 1 < actions.size() ? actions[pos + 1] : nullptr;
    QAction* inserted = nullptr;
    if (type == kKitInsertSeparator) {
      inserted = new QAction(container);
      inserted->setSeparator(true);
    } else {
      // The command is recorded in `menuActions` so WMenuSetState, WMenuGetState and
      // WMenuItemDelete find it; separators are not recorded.
      inserted = new QAction(kitqt::ToQ(text), container);
      kitqt::ConnectCommand(inserted, r->handle, item);
      r->menuActions.emplace(item, inserted);
    }
    container->insertAction(before, inserted);
    return;
  }
}

void WMenuItemDelete(int item) {
  WindowRec* r = SelectedWindowRec();
  if (!r) return;
  // The actions are collected before the erase, which ends the range. Each is removed from every
  // menu, then deleted. Toolbar actions with the same id stay.
  auto [b, e] = r->menuActions.equal_range(item);
  std::vector<QAction*> doomed;
  for (auto it = b; it != e; ++it) doomed.push_back(it->second);
  r->menuActions.erase(item);
  for (QAction* a : doomed) {
    for (QWidget* container : kitqt::MenuContainers(*r)) container->removeAction(a);
    delete a;
  }
}

void WMenuFloating(int menu, int x, int y, int flags) {
  (void)flags;
  WindowRec* r = SelectedWindowRec();
  const MenuResource* res = FindMenuResource(menu);
  if (!r || !res) return;
  const int handle = r->handle;
  // Under a script no menu is shown: the scripted answer is logged, and a nonzero one is queued as
  // a command that does not come from the platform.
  if (kitqt::State().scriptActive) {
    int chosen = 0;
    kitqt::TakeFloatingMenuAnswer(chosen);
    kitqt::LogFloatingMenu({menu, x, y, handle, chosen});
    if (chosen != 0) kitqt::PushCommand(handle, chosen, false);
    return;
  }
  // The menu lives on the stack, so it and its actions are gone at return. `ids` maps each command
  // action back to its id.
  QMenu popup(r->window);
  std::map<QAction*, int> ids;
  kitqt::FillMenu(&popup, res->items, [&ids](int id, QAction* action) { ids[action] = id; });
  QWidget* canvas = r->canvas;
  // `x` and `y` are window units (0..10000, y from the top), converted to pixels of the canvas.
  const QPoint local(kitqt::WindowUnitsToPixel(x, canvas->width()),
                     kitqt::WindowUnitsToPixel(y, canvas->height()));
  QAction* chosen = popup.exec(canvas->mapToGlobal(local));
  // `exec` returns null when the menu is dismissed; only actions built with a command id are
  // queued.
  if (chosen && ids.count(chosen)) kitqt::PushCommand(handle, ids[chosen], false);
}
