#pragma once
// The main window's status bar: its seven parts (1-based, as KitStatusBarText
// numbers them), what each shows, and their relative widths.

#include <array>

inline constexpr int kStatusPartPoints = 1;         // "(I4,' Points')", wider for a wider count
inline constexpr int kStatusPartLayers = 2;         // "(I3,' Layers')", wider for a wider count
inline constexpr int kStatusPartLayeredMisfit = 3;  // the layered model's "% RMS", also while inverting
inline constexpr int kStatusPartSmoothLayers = 4;   // "(I3,' Smooth Layers')", wider for a wider count
inline constexpr int kStatusPartSmoothMisfit = 5;   // the smooth model's "% RMS", also while inverting
inline constexpr int kStatusPartCursorX = 6;        // the cursor readout's abscissa (blank off the graphs)
inline constexpr int kStatusPartCursorY = 7;        // the cursor readout's ordinate
inline constexpr int kStatusPartCount = 7;

inline constexpr std::array<int, kStatusPartCount> kStatusPartWidths = {1200, 1200, 1500, 2000,
                                                                        1500, 1200, 1200};
