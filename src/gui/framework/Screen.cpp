#include "gui/framework/Screen.h"

namespace gui::framework {

void Screen::registerRect(const RECT& area, bool erase)
{
    (erase ? eraseRects_ : plainRects_).push_back(area);
}

}  // namespace gui::framework
