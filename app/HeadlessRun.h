#pragma once
#include "app/AppOptions.h"

namespace obby {

/// Runs options.frames fixed frames with the null backends; returns the exit code.
int RunHeadless(const AppOptions& options);

}  // namespace obby
