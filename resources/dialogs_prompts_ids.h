#pragma once
// Dialog and field ids of dialogs_prompts.cpp (push buttons: resource_types.h).

inline constexpr int kDialogGetReal = 118;     // "Get Floating Point Number"
inline constexpr int kDialogGetInteger = 136;  // "Get Integer"
inline constexpr int kFieldPromptText = 1117;  // the prompt, in both
inline constexpr int kFieldPromptReal = 1062;
inline constexpr int kFieldPromptInteger = 1167;
