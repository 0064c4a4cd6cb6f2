#pragma once
// Ids of the layered-model editor's dialogs and of the segment-shift options
// dialog (resources/dialogs_model.cpp). OK and Cancel are kButtonOk and kButtonCancel
// (resources/resource_types.h).

#include "resources/resource_types.h"

// ---- The model editor: 101 for one value per layer, 154 for resistivity and IP --------
inline constexpr int kDialogResistivityModel = 101;
inline constexpr int kDialogResistivityIpModel = 154;
inline constexpr int kFieldModelGrid = 1006;    // grid of dialog 101: 7 columns
inline constexpr int kFieldModelIpGrid = 1184;  // grid of dialog 154: 9 columns
inline constexpr int kFieldModelSurfaceElevation = 1032;
inline constexpr int kFieldModelFittingError = 1042;
inline constexpr int kFieldModelUseDepths = 1072;
inline constexpr int kFieldModelLengthUnits = 1255;
inline constexpr int kModelButtonInsertCell = 1037;
inline constexpr int kModelButtonDeleteCell = 1038;
inline constexpr int kModelButtonInsertRow = 1039;
inline constexpr int kModelButtonDeleteRow = 1040;
inline constexpr int kModelButtonAddTo = 1019;
inline constexpr int kModelButtonMultiplyBy = 1020;
inline constexpr int kModelButtonForward = 40005;
inline constexpr int kModelButtonOneIteration = 40010;
inline constexpr int kModelButtonMoreIterations = 40011;

// Rows of the model grids.
inline constexpr int kModelGridRows = 1000;

// ---- Dialog 173 "Shift Data Options" -------------------------------------------------------
inline constexpr int kDialogShiftDataOptions = 173;
inline constexpr int kFieldShiftReferenceBox = 1021;
inline constexpr int kFieldShiftToLong = 1270;  // first of the reference group (1..3)
inline constexpr int kFieldShiftToShort = 1271;
inline constexpr int kFieldShiftNone = 1272;
inline constexpr int kFieldShiftTargetBox = 1024;
inline constexpr int kFieldShiftData = 1273;  // first of the target group (1..2)
inline constexpr int kFieldShiftSynthetics = 1274;
