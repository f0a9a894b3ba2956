#pragma once
// The plug-in's process-wide lock. It has the layout of the host's lock record
// (storage/LockRecord.h), which the host hands in as its context word.

#include "storage/LockRecord.h"

namespace plugin {

using storage::enterLock;
using storage::leaveLock;
using storage::LockHold;
using storage::LockRecord;

using PluginLock = LockRecord;

// The published plug-in lock: null before the library is attached.
[[nodiscard]] PluginLock* pluginLock() noexcept;

}  // namespace plugin
