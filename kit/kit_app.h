#pragma once
// The application object of the GUI layer. Exactly one lives on main()'s stack
// for the whole run; it must be destroyed before main() returns.

struct KitApplicationScope {
  KitApplicationScope(int& argc, char** argv);
  ~KitApplicationScope();
  KitApplicationScope(const KitApplicationScope&) = delete;
  KitApplicationScope& operator=(const KitApplicationScope&) = delete;
};
