#pragma once
// In-memory dialog templates (DLGTEMPLATE with a font, DLGITEMTEMPLATE items)
// for the tests that make their own dialogs.

#include <windows.h>

#include <vector>

namespace testing_support {

class DialogTemplate {
public:
    // Sizes in dialog units; the font is given by DS_SETFONT, which is added.
    DialogTemplate(DWORD style, DWORD extendedStyle, short x, short y, short width, short height, const wchar_t* title,
                   WORD points, const wchar_t* face)
    {
        addDword(style | DS_SETFONT);
        addDword(extendedStyle);
        words_.insert(words_.end(), {0, WORD(x), WORD(y), WORD(width), WORD(height)});
        words_.insert(words_.end(), {0, 0});  // no menu, the dialog class
        addText(title);
        words_.push_back(points);
        addText(face);
    }

    // An item of a predefined class (0x0080 button, 0x0081 edit, 0x0082
    // static, ...).
    void addItem(DWORD style, short x, short y, short width, short height, WORD id, WORD classAtom, const wchar_t* text)
    {
        beginItem(style, 0, x, y, width, height, id);
        words_.insert(words_.end(), {0xFFFF, classAtom});
        endItem(text);
    }
    // An item of a class named, with its extended style.
    void addItem(DWORD style, DWORD extendedStyle, short x, short y, short width, short height, WORD id,
                 const wchar_t* className, const wchar_t* text)
    {
        beginItem(style, extendedStyle, x, y, width, height, id);
        addText(className);
        endItem(text);
    }

    [[nodiscard]] LPCDLGTEMPLATEW get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(words_.data()); }

private:
    static constexpr std::size_t itemCountIndex = 4;

    void beginItem(DWORD style, DWORD extendedStyle, short x, short y, short width, short height, WORD id)
    {
        if (words_.size() % 2) {
            words_.push_back(0);  // items start on a 4-byte boundary
        }
        addDword(style);
        addDword(extendedStyle);
        words_.insert(words_.end(), {WORD(x), WORD(y), WORD(width), WORD(height), id});
    }
    void endItem(const wchar_t* text)
    {
        addText(text);
        words_.push_back(0);  // no creation data
        ++words_[itemCountIndex];
    }

    void addDword(DWORD value)
    {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void addText(const wchar_t* text)
    {
        for (; *text; ++text) {
            words_.push_back(*text);
        }
        words_.push_back(0);
    }

    std::vector<WORD> words_;
};

}  // namespace testing_support
