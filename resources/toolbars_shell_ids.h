#pragma once
// Toolbar and string-table ids of toolbars_shell.cpp. The main window shows one
// toolbar, chosen by the sounding's family of data types.

inline constexpr int kToolbarElectrodeArrays = 30101;  // DC resistivity, with or without IP
inline constexpr int kToolbarMaxMin = 30102;
inline constexpr int kToolbarMt = 30103;
inline constexpr int kToolbarTem = 30104;
inline constexpr int kToolbarEmConductivity = 30105;

// The first 21 tooltips are also in the string table under these ids, in the
// order of the buttons (a tooltip is otherwise found under its command id).
inline constexpr int kStringFirstTooltip = 20001;
inline constexpr int kStringTooltipCount = 21;
