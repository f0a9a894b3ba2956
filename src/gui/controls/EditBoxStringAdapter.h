#pragma once
// How a string coordinator reads and writes an edit box: every operation is
// the edit box operation of the same name (setText sets the label, getValue
// reads the text). Without a box it does nothing and answers empty, false
// or 0.

#include "gui/controls/ValueAdapter.h"

#include <memory>

namespace gui::controls {

class EditBoxComponent;

class EditBoxStringAdapter final : public StringValueAdapter {
public:
    explicit EditBoxStringAdapter(std::shared_ptr<EditBoxComponent> box) : box_(std::move(box)) {}

    [[nodiscard]] std::wstring getValue() override;
    void setText(const std::wstring& text) override;
    void setTextLimit(std::uint32_t minimum, std::uint32_t maximum) override;
    void setInputFilter(const std::wstring& filterText) override;
    void setOption(bool option) override;
    void setForbiddenValues(const std::vector<std::wstring>& values) override;
    [[nodiscard]] bool getOption() override;
    [[nodiscard]] std::uint32_t getMaxLength() override;
    [[nodiscard]] std::uint32_t getMinLength() override;

private:
    std::shared_ptr<EditBoxComponent> box_;
};

}  // namespace gui::controls
