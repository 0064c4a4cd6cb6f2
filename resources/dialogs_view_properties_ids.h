#pragma once
// Dialog, tab-page and field ids of dialogs_view_properties.cpp: the View Properties
// dialogs of the main graphs (one per data-type family) and of the well-log window.
// The same field ids recur on pages of the same template (a log-axis page serves
// several axes); select the page before naming one of its fields.

// ---- Dialogs, all titled "View Properties" ----------------------------------------------
inline constexpr int kDialogViewProperties = 125;        // any type not named below
inline constexpr int kDialogViewPropertiesMaxMin = 137;  // the three MaxMin coil names
inline constexpr int kDialogViewPropertiesMt = 144;      // "Magnetotelluric Data"
inline constexpr int kDialogViewPropertiesIp = 160;      // a model with resistivity and IP
inline constexpr int kDialogWellLogViewProperties = 164;

// Tab controls of the five dialogs (the kit builds them from the dialogs' page lists).
inline constexpr int kFieldViewTabs = 1089;
inline constexpr int kFieldViewTabsMaxMin = 1143;
inline constexpr int kFieldViewTabsMt = 1157;
inline constexpr int kFieldViewTabsIp = 1186;
inline constexpr int kFieldWellLogViewTabs = 1208;

// ---- The part every View Properties dialog shares ----------------------------------------
inline constexpr int kButtonApply = 1090;
inline constexpr int kFieldNameSizeInch = 1114;  // height of the data-set (or well) name
inline constexpr int kFieldNameSizeCm = 1115;
inline constexpr int kFieldUnitsInches = 1116;  // radio "Inches", first of the group
inline constexpr int kFieldUnitsCm = 1118;      // radio "cm"
inline constexpr int kFieldLineWidth = 1256;    // main graphs only

// ---- Tab pages of log axes ----------------------------------------------------------------
inline constexpr int kPageApparentResistivity = 121;  // "Rho-A"
inline constexpr int kPageSpacing = 122;              // "Spacing"
inline constexpr int kPageModelDepth = 123;           // "Depth"
inline constexpr int kPageModelResistivity = 124;     // "Rho" (main), "Resistivity" (well log)
inline constexpr int kPageFrequency = 138;            // "Frequency", the 122 template
inline constexpr int kPageMaxMinDepth = 139;          // "Depth", the 123 template
inline constexpr int kPageMaxMinResistivity = 140;    // "Rho", the 124 template

// 121 (and the size, offset and count fields of 133).
inline constexpr int kFieldRhoACaption = 1078;
inline constexpr int kFieldRhoASizeInch = 1091;
inline constexpr int kFieldRhoASizeCm = 1092;
inline constexpr int kFieldRhoAOffsetInch = 1093;
inline constexpr int kFieldRhoAOffsetCm = 1099;
inline constexpr int kFieldRhoADecades = 1081;      // 133: major divisions
inline constexpr int kFieldRhoAFirstDecade = 1082;  // 133: minor divisions
// 122 and 138.
inline constexpr int kFieldSpacingCaption = 1086;
inline constexpr int kFieldSpacingSizeInch = 1100;
inline constexpr int kFieldSpacingSizeCm = 1101;
inline constexpr int kFieldSpacingOffsetInch = 1102;
inline constexpr int kFieldSpacingOffsetCm = 1103;
inline constexpr int kFieldSpacingDecades = 1112;
inline constexpr int kFieldSpacingFirstDecade = 1113;
// 123 and 139 (the caption also on 166).
inline constexpr int kFieldDepthCaption = 1087;
inline constexpr int kFieldDepthSizeInch = 1104;
inline constexpr int kFieldDepthSizeCm = 1105;
inline constexpr int kFieldDepthOffsetInch = 1106;
inline constexpr int kFieldDepthOffsetCm = 1107;
inline constexpr int kFieldDepthDecades = 1110;
inline constexpr int kFieldDepthFirstDecade = 1111;
// 124 and 140.
inline constexpr int kFieldResistivityCaption = 1088;
inline constexpr int kFieldResistivitySizeInch = 1083;
inline constexpr int kFieldResistivitySizeCm = 1084;
inline constexpr int kFieldResistivityOffsetInch = 1079;
inline constexpr int kFieldResistivityOffsetCm = 1080;
inline constexpr int kFieldResistivityDecades = 1108;
inline constexpr int kFieldResistivityFirstDecade = 1109;

// ---- Tab pages of linear axes ---------------------------------------------------------------
inline constexpr int kPageInPhaseQuadrature = 133;  // "Field"
inline constexpr int kPagePhase = 145;              // "IP value" (160), "Phase" (144)
inline constexpr int kPageModelIp = 162;            // "IP Value"

// 133 (size, offset and counts: the 121 ids).
inline constexpr int kFieldInPhaseCaption = 1142;
inline constexpr int kFieldInPhaseStart = 1140;
inline constexpr int kFieldInPhaseStep = 1141;
// 145.
inline constexpr int kFieldPhaseCaption = 1158;
inline constexpr int kFieldPhaseSizeInch = 1159;
inline constexpr int kFieldPhaseSizeCm = 1160;
inline constexpr int kFieldPhaseOffsetInch = 1161;
inline constexpr int kFieldPhaseOffsetCm = 1162;
inline constexpr int kFieldPhaseMajor = 1164;
inline constexpr int kFieldLinearMinor = 1163;  // on 145 and 162
inline constexpr int kFieldPhaseStart = 1165;
inline constexpr int kFieldPhaseStep = 1166;
// 162.
inline constexpr int kFieldModelIpCaption = 1187;
inline constexpr int kFieldModelIpSizeInch = 1188;
inline constexpr int kFieldModelIpSizeCm = 1189;
inline constexpr int kFieldModelIpOffsetInch = 1190;
inline constexpr int kFieldModelIpOffsetCm = 1191;
inline constexpr int kFieldModelIpMajor = 1192;
inline constexpr int kFieldModelIpStart = 1193;
inline constexpr int kFieldModelIpStep = 1194;

// ---- Pages of the well-log dialog (with 124 "Resistivity" between them) -----------------------
inline constexpr int kPageWellLogDepth = 166;           // "Depth"; caption 1087
inline constexpr int kPageCumulativeConductance = 167;  // "Cum Conductance"
inline constexpr int kFieldWellDepthSizeInch = 1200;
inline constexpr int kFieldWellDepthSizeCm = 1201;
inline constexpr int kFieldWellDepthOffsetInch = 1202;
inline constexpr int kFieldWellDepthOffsetCm = 1203;
inline constexpr int kFieldWellDepthMajor = 1204;
inline constexpr int kFieldWellDepthMinor = 1217;
inline constexpr int kFieldWellDepthStart = 1205;
inline constexpr int kFieldWellDepthStep = 1206;
inline constexpr int kFieldConductanceCaption = 1207;
inline constexpr int kFieldConductanceSizeInch = 1215;
inline constexpr int kFieldConductanceSizeCm = 1216;
inline constexpr int kFieldConductanceOffsetInch = 1212;
inline constexpr int kFieldConductanceOffsetCm = 1213;
inline constexpr int kFieldConductanceMajor = 1209;
inline constexpr int kFieldConductanceMinor = 1214;
inline constexpr int kFieldConductanceStart = 1210;
inline constexpr int kFieldConductanceStep = 1211;
