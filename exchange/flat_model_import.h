#pragma once
// File > Import > ASCII Model File: a layered model, one layer per row
// (resistivity or, for EM conductivity data, conductivity in mS/m, an IP value
// when the model has two values per layer, and a thickness or bottom depth),
// into S's model; the data stay. The last layer, the half-space, is a short
// row after the first layer whose value word is a number, or the row that ends
// the model. Status TRUE: nothing imported, S as it was.

#include <string>
#include <string_view>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "exchange/flat_row_source.h"

void ImportFlatModelFile(SoundingRecord& s, Logical& status);

// Without dialogs. Columns in matching order: distance, layer value, IP (0
// unless ValuesPerLayer is 2). depthsGiven: distances are bottom depths (the
// model ends at a depth not below the one before). No layer read:
// "No layers read from " + name, TRUE; TRUE also when the user cancels or
// memory runs out (the source notes which). A layer value a model cannot hold
// (the model editor's rule: a resistivity or conductivity, or the thickness or
// depth of a layer above the half-space, not positive or not a number; IP
// values take any value) refuses the whole file, S as it was: "No model read
// from " + name + ": " + the first such value, e.g. "Resistivity must be
// positive (row 3)" or "Depth is not a number (row 5)" (rows of the file).
// Before the first layer a row whose layer value is no number is a heading,
// passed over (the data-set line of the program's own export has numbers in
// other columns); one whose layer value is a number, or NaN or Inf text or a
// number beyond single precision, is the first layer, refused when a chosen
// word of it does not read (`100 nan`: "Thickness is not a number (row 1)";
// `nan 10`: "Resistivity is not a number (row 1)").
Logical FlatModelFromSource(FlatRowSource& src, const FlatColumnChoice& choice, bool depthsGiven,
                            const std::string& name, SoundingRecord& s);
Logical FlatModelFromText(std::string_view text, const FlatColumnChoice& choice, bool depthsGiven,
                          const std::string& name, SoundingRecord& s);
