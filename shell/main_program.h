#pragma once
// The program's entry: start-up (kit, settings, main window, default sounding,
// menus, trace file, the reload of the last project, the first drawing), the
// message loop, and the shut-down that records the window geometry and writes
// the settings. The application object of kit/kit_app.h must exist.
//
// Tests drive the pieces in process: MainStartUp(), then messages injected
// through the kit's script facility and taken by MainLoopPass(), then
// MainShutDown() once a close request or Exit has let it through.

#include "shell/command_table.h"  // RunCommand

// The whole run: start-up, the loop until the shut-down is let through, the
// shut-down. Returns the exit status 0 (1 when the default sounding cannot be had).
// afterStartUp, when given, runs between the start-up and the loop (a test
// queues its scripted messages there; the start-up empties the kit's queue).
int MainProgram(void (*afterStartUp)() = nullptr);

// Start-up, steps 1 to 18. Returns 0, or non-zero when the program cannot start
// (the default sounding's arrays could not be had; reported in a message box).
int MainStartUp();

// The loop head: the title, status-bar parts 1..5 and the two synthetics exports
// when the message taken last came from the main window.
void MainLoopHead();

// One pass of the loop: the head, one message taken from the kit, its trace
// lines and its handling. Returns false once the shut-down has been let through.
bool MainLoopPass();

// Passes the loop while messages are queued (tests), then runs the head once
// more so title and status bar show the state reached. Returns false once the
// shut-down has been let through.
bool MainRunQueuedMessages();

// Shut-down: the well-log and main window geometry, the settings file, the
// windows closed.
void MainShutDown();

// The close request of a main-window close or of File > Exit after the well-log
// window has been closed: lets the shut-down through when the sounding is saved,
// or after the save-changes prompt (Yes and a completed save, or No).
void RequestShutdown();
