#pragma once
// The automatic layered-model estimate (Calculate > Estimate Layered Model):
// a layered model built from the data alone by stripping layers off the
// resistivity transform of the observed curve, top layer first. DC electrode
// arrays only; soundings with IP values get an IP value per layer as well.

#include "core/logical.h"
#include "core/sounding_record.h"
#include "resources/command_ids.h"

// The factor every estimated thickness is multiplied by before it is stored,
// by data type; known FALSE for a type that cannot be estimated. The
// dipole-dipole and pole-dipole arrays take 1.0: their spacings are already
// turned into lengths (n + 1) x DipoleLength by the curve preparation.
float DepthScaleFactor(const DataTypeName& type, bool& known);

// Replaces the layered model of `record` (S) by one estimated from its data.
// status is set TRUE on entry and FALSE only when a new model was written;
// every refusal shows its message and leaves the model as it was.
void EstimateModel(SoundingRecord& record, Logical& status);

// The same for a sounding with two values per layer: the model is estimated
// for the apparent-resistivity curve raised by the IP values; when it has as
// many layers as the model before, that model's resistivities stay, the IP
// value of each layer comes from its resistivity change and the thicknesses
// from the estimate; otherwise the model before is given back whole, with a
// message, and status TRUE (nothing done). The observed apparent
// resistivities are unchanged afterwards.
void EstimateModelIP(SoundingRecord& record, Logical& status);

// Estimate Layered Model (40027) on S: the estimate, then (unless refused)
// S's InversionValid and EquivalenceValid cleared, the segments found again,
// S's data part copied into SM, the forward response of the new model, the
// graphs rescaled and redrawn with the layered model shown, the View menu
// updated (all through InversionHooks). commandCancelled TRUE: nothing was
// done (the refusal's one message shown). Memory that cannot be had past the
// estimate's own work arrays throws std::bad_alloc, S and SM then part-way:
// the caller gives the document back.
void EstimateLayeredModelCommand(SoundingRecord& s, SoundingRecord& sm, int& modelStatus,
                                 Logical& commandCancelled);
