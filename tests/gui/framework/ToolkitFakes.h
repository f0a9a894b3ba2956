#pragma once
// Headless stand-ins for the parts around a coordinator: a component that
// records what it is told (it never makes a window), a string adapter that
// keeps what it is given, a list adapter that logs its calls, and a
// coordinator that counts its refreshes.

#include "gui/controls/Component.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/framework/Coordinator.h"

#include <string>
#include <vector>

namespace testing_support {

class RecordingComponent final : public gui::controls::Component {
public:
    explicit RecordingComponent(std::wstring name = L"recording")
        : Component(std::move(name), gui::framework::ControlRect(), nullptr, nullptr, nullptr, nullptr, 0xFFFF)
    {
    }
    HWND createControlWindow() override { return calls.push_back(L"createControlWindow"), nullptr; }
    std::wstring className() override { return L"RecordingComponent"; }
    void show() override { calls.push_back(L"show"); }
    void showDisabled(bool) override { calls.push_back(L"showDisabled"); }
    void hide() override { calls.push_back(L"hide"); }
    void deactivate() override { calls.push_back(L"deactivate"); }
    void createWindowOnDemand() override { calls.push_back(L"createWindowOnDemand"); }

    std::vector<std::wstring> calls;
};

class FakeStringAdapter final : public gui::controls::StringValueAdapter {
public:
    std::wstring getValue() override { return value; }
    void setText(const std::wstring& text) override { value = text, calls.push_back(L"setText:" + text); }
    void setTextLimit(std::uint32_t minimumLength, std::uint32_t maximumLength) override
    {
        minimum = minimumLength;
        maximum = maximumLength;
        calls.push_back(L"setTextLimit:" + std::to_wstring(minimumLength) + L"," + std::to_wstring(maximumLength));
    }
    void setInputFilter(const std::wstring& filterText) override
    {
        calls.push_back(L"setInputFilter:" + filterText);
    }
    void setOption(bool value) override { option = value, calls.push_back(value ? L"setOption:on" : L"setOption:off"); }
    void setForbiddenValues(const std::vector<std::wstring>&) override {}
    bool getOption() override { return option; }
    std::uint32_t getMaxLength() override { return maximum; }
    std::uint32_t getMinLength() override { return minimum; }

    std::wstring value;
    bool option = false;
    std::uint32_t minimum = 0, maximum = 0;
    std::vector<std::wstring> calls;
};

// A list adapter that logs every call as one text ("clear", "add b",
// "add c unavailable", "add 2: text", "select b") and answers the value a test
// puts in value.
class RecordingValueAdapter final : public gui::controls::ValueAdapter {
public:
    void clearChoices() override { calls.push_back(L"clear"); }
    void addChoice(const std::wstring& key, const std::wstring& text, bool unavailable) override
    {
        calls.push_back(L"add " + key + L": " + text + (unavailable ? L" unavailable" : L""));
    }
    void addChoiceByKey(const std::wstring& key, bool unavailable) override
    {
        calls.push_back(L"add " + key + (unavailable ? L" unavailable" : L""));
    }
    void selectValue(const std::wstring& key) override { calls.push_back(L"select " + key); }
    std::wstring getValue() override { return value; }
    void selectNext() override { calls.push_back(L"next"); }

    std::wstring value;
    std::vector<std::wstring> calls;
};

class CountingCoordinator final : public gui::framework::Coordinator {
public:
    using Coordinator::Coordinator;
    void onValueChanged() override { ++valueChanges; }
    void onAction() override {}
    void update() override { ++updates; }
    std::wstring className() const override { return L"CountingCoordinator"; }
    void onReset() override { ++resets; }
    void apply() override { ++applies; }
    int valueChanges = 0, updates = 0, resets = 0, applies = 0;
};

inline std::shared_ptr<CountingCoordinator>
attachCounting(const std::shared_ptr<gui::framework::ScreenContext>& context)
{
    auto coordinator =
        gui::controls::makeSharedOrThrow(new CountingCoordinator(L"counting", context, nullptr, nullptr));
    coordinator->attachToContext();
    return coordinator;
}

}  // namespace testing_support
