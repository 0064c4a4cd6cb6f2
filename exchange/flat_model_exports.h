#pragma once
// File > Export > ASCII Model File, Smooth Model File and Equivalent Models
// File, and the well-log window's ASCII Model File: layered models as
// column-aligned text (".MDL"): a data set line, the headings and one line per
// layer (I5 layer number, then F13.1 fields side by side: value, IP, thickness,
// bottom depth, bottom elevation, longitudinal conductance, transverse
// resistance; the half-space line holds its value and IP only). Each field
// keeps a blank before its value and seven significant digits (FlatField),
// never asterisks.

#include <string>

#include "core/sounding_record.h"
#include "core/well_log_record.h"

void WriteFlatModelFile(const SoundingRecord& r);
void WriteEquivalentModelsFile(const SoundingRecord& s);
void WriteWellLogModelFile(const WellLogRecord& w);

// The texts (lines ending in LF). The model file converts S and T to siemens
// and ohm-m^2 for soundings in feet or ohm-feet; the equivalent models file
// writes them in the sounding's units, S with 3 decimals, one block per row of
// EQUIVA (2 ParameterCount). Every derived column is formed from the fields
// as written (their text read back in single precision, as the flat model
// import reads it): DEPTH is the running sum of the THICKNESS column, as a
// reader of that column rebuilds it; ELEVATION is Elevation less DEPTH (0.0
// for a DEPTH that reads as the surface elevation); S and T come from the
// value and thickness. A model given by depths (and the well log) writes each
// layer's thickness as the seven digits whose running sum gives its own depth
// text, where one near the difference of depths does; every thickness is
// positive and every depth deeper than the one above, and a depth moved by
// one in its last digit never reaches its neighbour's (of two depths equal to
// seven digits, the deeper is written one unit deeper). So a model file read
// back by its thickness column, and one of a model given by depths read back
// by its depth column too, is written as the same file again (a layer thinner
// than the last digit of the depth's seven comes back by depth with the
// digits the depth holds). A derived value beyond single precision is formed
// in double precision and written in exponent form. The well-log file holds one layer
// per segment but the last, resistivity = thickness / conductance, with the
// model depths of WellLogModelDepths (below the top of the log for
// elevations); its text is empty when those depths are refused, and
// WriteWellLogModelFile then shows kWellLogDepthsMessage and asks for no file.
// refusal (when given and still empty) receives the message for the first
// layer that holds a value that is not finite (a zero resistivity or
// conductivity, a segment without conductance): FlatNotFiniteMessage with
// "LAYER 2" or "SET 4 LAYER 2"; the Write routines then show it and write
// nothing.
std::string FlatModelFileText(const SoundingRecord& r, std::string* refusal = nullptr);
std::string EquivalentModelsFileText(const SoundingRecord& s, std::string* refusal = nullptr);
std::string WellLogModelFileText(const WellLogRecord& w, std::string* refusal = nullptr);
