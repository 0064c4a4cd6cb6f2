#pragma once
// Ids of the print selection dialog and its fields.

inline constexpr int kDialogPrintSelection = 109;
inline constexpr int kFieldPrintGraphic = 1058;
inline constexpr int kFieldPrintData = 1051;
inline constexpr int kFieldPrintLayeredModel = 1052;
inline constexpr int kFieldPrintLayeredResolution = 1053;
inline constexpr int kFieldPrintLayeredBounds = 1054;
inline constexpr int kFieldPrintSmoothModel = 1055;
