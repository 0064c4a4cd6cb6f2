#pragma once
// The command table of the message loop: every menu, toolbar and floating-menu
// command id (resources/command_ids.h), with the routine that owns it.

#include <span>

// A command's routine: the command id (one routine may serve several) and the
// window whose menu or toolbar sent it (kMainWindow, or the well-log window).
using CommandRoutine = void (*)(int command, int window);

struct CommandEntry {
  int id = 0;
  CommandRoutine run = nullptr;
};

// Every command the program handles, each id once.
std::span<const CommandEntry> CommandTable();

// Runs the routine of `command` (message type 2) from `window`; an id that is
// not in the table does nothing. Returns to the loop. File > New (a sounding
// or a model), the sounding imports and Edit > Data take effect whole or not
// at all: when one ends without effect (CommandCancelled TRUE) or runs out of
// memory, the whole document comes back from a snapshot taken before it
// began, after the save question (document_snapshot.h).
void RunCommand(int command, int window);
