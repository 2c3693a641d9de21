#pragma once
#include "app/AppOptions.h"
#include "app/ReplayFile.h"

namespace obby {

/// Runs options.frames fixed frames with the null backends; returns the exit code. With
/// options.check, compares the state with the replay's digests and fails (exit 1) at the first
/// frame that differs, printing the frame, the expected and the actual digest.
int RunHeadless(const AppOptions& options, const ReplayInfo& replay = {});

}  // namespace obby
