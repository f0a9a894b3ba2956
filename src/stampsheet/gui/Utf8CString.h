#pragma once
// Text of JSON string elements handed over as C strings (storage/JsonText.h).

#include "storage/JsonText.h"

namespace stampsheet::gui {

using storage::utf8CStringToWide;

}  // namespace stampsheet::gui
