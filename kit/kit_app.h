#pragma once
// The application object of the GUI layer. Exactly one lives on main()'s stack
// for the whole run; it must be destroyed before main() returns.
//
// Numbers are read, written and shown with a '.' decimal point in every locale:
// making the application object sets the C library's locale from the environment
// (LANG, LC_ALL, ...), and right after it the numeric part goes back to "C", so that
// every printf, strtod and stream of the program converts numbers as in the C
// locale. The rest of the locale (character type and UTF-8 names, messages,
// dates) stays as the desktop set it.
//
// Making it also ignores the file-size signal (SIGXFSZ) for the whole run, so that
// a write past the user's file-size limit fails with an error the writer reports.

struct KitApplicationScope {
  KitApplicationScope(int& argc, char** argv);
  ~KitApplicationScope();
  KitApplicationScope(const KitApplicationScope&) = delete;
  KitApplicationScope& operator=(const KitApplicationScope&) = delete;
};

// True when the C library's numeric locale is "C" (or "POSIX").
bool KitNumbersInCLocale();
// Puts the numeric locale back to "C" when something (the application object, a
// library or plug-in loaded later) set it otherwise. Called when the application
// object is made and on every pass of the kit's message loop.
void KitKeepNumbersInCLocale();
