#pragma once
// Screens and components call into objects they do not control (child
// screens, components, coordinators, the host); what those throw ends the
// operation at hand and goes no further.

namespace gui::framework {

// Runs the step; anything it throws is swallowed. Answers whether it ended
// normally.
template <class Step>
bool quietly(Step&& step) noexcept
{
    try {
        step();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace gui::framework
