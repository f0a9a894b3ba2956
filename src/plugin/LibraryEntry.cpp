/*
 * Keeps the process-wide module handle and plug-in lock between attach and detach. The lock object
 * is static, but callers reach it through a separate atomic pointer, which is null whenever the
 * critical section is not ready for use.
 */
#include "plugin/LibraryEntry.h"

#include "plugin/PluginLock.h"
#include "plugin/StructuredException.h"

#include <atomic>

namespace plugin {

namespace {

HMODULE recordedModule = nullptr;
PluginLock processLock{};
std::atomic<PluginLock*> publishedLock{nullptr};

}  // namespace

PluginLock* pluginLock() noexcept
{
    return publishedLock.load();
}

void onProcessAttach(HMODULE module) noexcept
{
    recordedModule = module;
    DisableThreadLibraryCalls(module);
    installStructuredExceptionTranslator(module);
    if (!processLock.made) {
        InitializeCriticalSection(&processLock.section);
        processLock.made = 1;
    }
    publishedLock = &processLock;
}

void onProcessDetach() noexcept
{
    // The handler lives in this module's code: it must not outlive it.
    removeStructuredExceptionTranslator();
    if (processLock.made) {
        // Withdrawn before the section is deleted, so that a later pluginLock() gives null instead
        // of a deleted section.
        publishedLock = nullptr;
        DeleteCriticalSection(&processLock.section);
        processLock.made = 0;
    }
}

HMODULE moduleHandle() noexcept
{
    return recordedModule;
}

void setModuleHandle(HMODULE module) noexcept
{
    recordedModule = module;
}

}  // namespace plugin
