#pragma once
// Menu resource ids of menus_shell.cpp: the two menu bars and the floating menus.

inline constexpr int kMenuMain = 30006;         // the main window's menu bar
inline constexpr int kMenuWellLog = 30009;      // the well-log window's menu bar
inline constexpr int kMenuNewSounding = 30005;  // toolbar pop-up: the new-sounding kinds
inline constexpr int kMenuImport = 30001;       // toolbar pop-up: the imports
inline constexpr int kMenuLayer = 30003;        // floating menu over a layer of the model graph
inline constexpr int kMenuDataPoint = 30007;    // floating menu over a data point
inline constexpr int kMenuBoundary = 30008;     // floating menu over a layer boundary
