#pragma once
// Binary Computer Graphics Metafile (version 1, default precisions) of a drawing:
// one picture, integer VDC (1000 per inch, fewer for pages above 32 inches; y
// upwards from the page's bottom left), metric scaling, direct colour, absolute
// line widths. Lines become POLYLINE elements (joined runs of one pen), areas
// POLYGON, texts TEXT with height, orientation, expansion and alignment.
// Exclusive-or is ignored (drawn normally).

#include <string>

#include "kit/metafile_common.h"

std::string KitCgmBytes(const KitMetafilePage& page);
int KitCgmUnitsPerInch(const KitMetafilePage& page);

// Element codes used by the writer (class, id).
namespace cgm {
struct Code {
  int cls, id;
};
inline constexpr Code kBeginMetafile{0, 1}, kEndMetafile{0, 2}, kBeginPicture{0, 3}, kBeginPictureBody{0, 4},
    kEndPicture{0, 5};
inline constexpr Code kMetafileVersion{1, 1}, kMetafileDescription{1, 2}, kMetafileElementList{1, 11},
    kFontList{1, 13};
inline constexpr Code kScalingMode{2, 1}, kColourSelectionMode{2, 2}, kLineWidthMode{2, 3}, kVdcExtent{2, 6},
    kBackgroundColour{2, 7};
inline constexpr Code kPolyline{4, 1}, kText{4, 4}, kPolygon{4, 7};
inline constexpr Code kLineType{5, 2}, kLineWidth{5, 3}, kLineColour{5, 4}, kTextFontIndex{5, 10},
    kCharExpansion{5, 12}, kTextColour{5, 14}, kCharHeight{5, 15}, kCharOrientation{5, 16},
    kTextAlignment{5, 18}, kInteriorStyle{5, 22}, kFillColour{5, 23};
}  // namespace cgm
