#pragma once
// The warning sound of the controls (a refused character, a text cut to its
// limit) goes through one replaceable function, so that tests can count the
// beeps a user would hear.

#include <windows.h>

namespace platform {

// Plays the sound of that type (MessageBeep's argument). Must not throw.
using BeepFunction = void (*)(UINT type) noexcept;

// Through the installed function; MessageBeep unless replaced.
void messageBeep(UINT type) noexcept;

// Installs the function for the whole process and gives the one it replaces;
// null restores MessageBeep.
BeepFunction setBeepFunction(BeepFunction function) noexcept;

}  // namespace platform
