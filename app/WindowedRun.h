#pragma once
#include "app/AppOptions.h"

namespace obby {

/// Opens the window and plays until it closes (or runs options.frames frames and, with
/// --screenshot, writes the last frame's picture); returns the exit code.
int RunWindowed(const AppOptions& options);

}  // namespace obby
