#pragma once
// Where a control goes: position and size in layout units (negative
// positions occur: a layout may place a control left of or above its
// container), style bits the control adds to its own, and an optional
// background colour. A layout builder makes it; a control's create function
// takes it, and the control keeps a copy in pixels.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace gui::framework {

struct ControlRect {
    ControlRect() = default;
    ControlRect(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, std::uint32_t styleBits = 0,
                std::optional<COLORREF> colour = std::nullopt) noexcept
        : x(left), y(top), width(w), height(h), style(styleBits), background(colour)
    {
    }
    // Takes the colour over from source, which has none afterwards.
    ControlRect(std::int32_t left, std::int32_t top, std::int32_t w, std::int32_t h, std::uint32_t styleBits,
                std::optional<COLORREF>* source) noexcept
        : ControlRect(left, top, w, h, styleBits)
    {
        if (source) {
            background = std::exchange(*source, std::nullopt);
        }
    }

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t style = 0;
    // When present, the control paints its static background in this colour.
    std::optional<COLORREF> background;
};

}  // namespace gui::framework
