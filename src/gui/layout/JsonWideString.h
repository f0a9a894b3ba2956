#pragma once
// Reading a text member of a layout node (storage/JsonText.h).

#include "storage/JsonText.h"

namespace gui::layout {

using storage::getJsonWideString;

}  // namespace gui::layout
