/*
 * Names the integer ids that dialogs_editors.cpp builds its dialogs from: dialog ids in the 100s,
 * and field, grid, button and radio ids in the 1000s. Several ids take a different role in
 * different dialogs. The fixed-value fields, the three group boxes and the grid-command buttons
 * are each shared by more than one dialog.
 */
#pragma once
// Ids of the data editors' dialogs and of the new-sounding parameter dialogs
// (resources/dialogs_editors.cpp), and of their fields (OK and Cancel:
// resource_types.h).

#include "resources/resource_types.h"

// ---- Dialogs ----------------------------------------------------------------------------
inline constexpr int kDialogNewDc = 103;
inline constexpr int kDialogNewDcIp = 143;
inline constexpr int kDialogNewMaxMin = 128;
inline constexpr int kDialogNewTem = 163;
// The resistivity editors come in pairs: a plain one with the dipole length field and its
// Schlumberger twin, such as 104 and 110.
inline constexpr int kDialogApparentResistivity = 104;
inline constexpr int kDialogApparentResistivitySchlumberger = 110;
inline constexpr int kDialogApparentResistivityIp = 146;
inline constexpr int kDialogApparentResistivityIpSchlumberger = 148;
inline constexpr int kDialogVoltageCurrent = 112;
inline constexpr int kDialogVoltageCurrentSchlumberger = 117;
inline constexpr int kDialogVoltageCurrentIp = 150;
inline constexpr int kDialogVoltageCurrentIpSchlumberger = 152;
inline constexpr int kDialogMaxMinData = 129;
inline constexpr int kDialogEmConductivityData = 168;
// The EM conductivity editor's instrument table, whose only button is kButtonSpecsHide.
inline constexpr int kDialogEmSpecs = 171;
inline constexpr int kDialogMtData = 134;
inline constexpr int kDialogTemData = 158;

// ---- Header fields and buttons of every data editor ------------------------------------------
inline constexpr int kFieldDataType = 1013;
// Capped at 24 characters in every editor's header.
inline constexpr int kFieldDataSetName = 1026;
inline constexpr int kFieldEasting = 1030;
inline constexpr int kFieldNorthing = 1031;
inline constexpr int kFieldElevation = 1032;
inline constexpr int kFieldAzimuth = 1034;
inline constexpr int kFieldUseMaskedPoints = 1041;
// Read-only in every editor, on the data set name's row.
inline constexpr int kFieldUnits = 1255;
// Present only in the four editors built with dipole fields, the label 1061 coming before the
// edit.
inline constexpr int kFieldDipoleLength = 1060;
inline constexpr int kFieldDipoleLengthLabel = 1061;
// The TEM editor keeps these three ids while captioning them for timebases.
inline constexpr int kButtonOpenGeometry = 1016;
inline constexpr int kButtonSaveGeometry = 1017;
inline constexpr int kButtonSaveGeometryAs = 1018;
inline constexpr int kButtonAddTo = 1019;
inline constexpr int kButtonMultiplyBy = 1020;
inline constexpr int kButtonInsertCell = 1037;
inline constexpr int kButtonDeleteCell = 1038;
inline constexpr int kButtonInsertRow = 1039;
inline constexpr int kButtonDeleteRow = 1040;

// ---- Grids ----------------------------------------------------------------------------------
inline constexpr int kGridApparentResistivity = 1014;
inline constexpr int kGridApparentResistivitySchlumberger = 1004;
inline constexpr int kGridApparentResistivityIp = 1179;
inline constexpr int kGridApparentResistivityIpSchlumberger = 1180;
inline constexpr int kGridVoltageCurrent = 1063;
inline constexpr int kGridVoltageCurrentSchlumberger = 1064;
inline constexpr int kGridVoltageCurrentIp = 1181;
inline constexpr int kGridVoltageCurrentIpSchlumberger = 1183;
inline constexpr int kGridMaxMin = 1129;
inline constexpr int kGridEmConductivity = 1241;
inline constexpr int kGridMt = 1156;
inline constexpr int kGridTemSweeps = 1219;
inline constexpr int kGridTemTimes = 1235;

// ---- MaxMin and EM conductivity ----------------------------------------------------------------
inline constexpr int kFieldFixedLabel1 = 1123;
inline constexpr int kFieldFixedLabel2 = 1124;
inline constexpr int kFieldFixed1 = 1125;
inline constexpr int kFieldFixed2 = 1126;
// The EM conductivity editor's three radios; 1238 starts the group.
inline constexpr int kRadioHmdVmd = 1238;
inline constexpr int kRadioHmdOnly = 1239;
inline constexpr int kRadioVmdOnly = 1240;
// 1253 is the Geonics Specs button in the EM conductivity editor; 1252 is the Hide button of table
// dialog 171.
inline constexpr int kButtonSpecs = 1253;
inline constexpr int kButtonSpecsHide = 1252;

// ---- MT ------------------------------------------------------------------------------------------
inline constexpr int kFieldReference = 1153;
inline constexpr int kFieldRotation = 1155;
inline constexpr int kFieldStatics = 1148;
// A string edit beside Statics in the MT editor.
inline constexpr int kFieldMode = 1151;

// ---- TEM -----------------------------------------------------------------------------------------
inline constexpr int kFieldLoopSizeX = 1227;
inline constexpr int kFieldLoopSizeY = 1228;
inline constexpr int kFieldCoilX = 1229;
inline constexpr int kFieldCoilY = 1230;
inline constexpr int kFieldCoilLabel = 1236;

// ---- New-sounding parameter dialogs --------------------------------------------------------------
inline constexpr int kGroupArrayType = 1021;
inline constexpr int kGroupDataType = 1024;
inline constexpr int kGroupIpType = 1138;
inline constexpr int kRadioWenner = 1008;  // 1008..1012: the five DC arrays
inline constexpr int kRadioSchlumberger = 1009;
inline constexpr int kRadioDipoleDipole = 1010;
inline constexpr int kRadioPoleDipole = 1011;
inline constexpr int kRadioPolePole = 1012;
inline constexpr int kRadioApparentResistivity = 1022;
inline constexpr int kRadioVoltageCurrent = 1023;
inline constexpr int kRadioApparentResistivityIp = 1174;
inline constexpr int kRadioVoltageCurrentIp = 1175;
inline constexpr int kRadioPfe = 1176;
inline constexpr int kRadioChargeability = 1177;
inline constexpr int kRadioPhase = 1178;
inline constexpr int kRadioHorizontalCoplanar = 1056;
inline constexpr int kRadioVerticalCoplanar = 1057;
inline constexpr int kRadioVerticalCoaxial = 1119;
inline constexpr int kRadioFrequencySounding = 1120;
inline constexpr int kRadioSpacingSounding = 1121;
inline constexpr int kRadioHeightSounding = 1122;
inline constexpr int kRadioMeters = 1127;
inline constexpr int kRadioFeet = 1128;
inline constexpr int kButtonSetStartRow = 1137;
inline constexpr int kRadioCentralLoop = 1224;
inline constexpr int kRadioCoincidentLoop = 1225;
inline constexpr int kRadioFixedLoop = 1226;
// Voltage units run 1231..1233 and then 1266; time units run 1267..1269.
inline constexpr int kRadioMicroVoltsPerAmp = 1231;
inline constexpr int kRadioNanoVoltsPerM2 = 1232;
inline constexpr int kRadioNanoVoltsPerAm2 = 1233;
inline constexpr int kRadioVoltsPerAmp = 1266;
inline constexpr int kRadioMicroseconds = 1267;
inline constexpr int kRadioMilliseconds = 1268;
inline constexpr int kRadioSeconds = 1269;
// The sweep count spin (1 to 100) and its caption in the new TEM dialog.
inline constexpr int kFieldSweeps = 1234;
inline constexpr int kFieldSweepsLabel = 1257;
