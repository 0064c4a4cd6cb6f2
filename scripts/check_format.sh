#!/usr/bin/env bash
# Fails when a C++ source or header of the project is not formatted as
# .clang-format says (clang-format -i fixes it). The Hankel filter weight
# table is left out: its long columns of digits are laid out by hand.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' ':!:forward/hankel283_weights.cpp' | xargs -0 clang-format --dry-run -Werror
echo "format: every source file is formatted"
