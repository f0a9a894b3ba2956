#pragma once
// The print-time part of a hook: at the start and at the end of each logical
// page it chooses the overlay for the page from the job's setting values,
// checks that its form file is a usable PCL6 form file and asks the host to
// place the form, under the page's content (at the start) or over it (at the
// end). The host is the keeper of the job's values at print time, so every
// value is read from the job, never from the plug-in's own settings.

#include "plugin/HostInterface.h"

#include <cstdint>
#include <memory>
#include <string>

namespace plugin {

class PrintJobOverlayHandler {
public:
    // Whether the form file of the current overlay name was found usable.
    enum FormState : std::uint32_t {
        kFormUnchecked = 0,
        kFormUsable = 1,
        kFormUnusable = 2,
    };

    // The overlay name and form path that apply to one page; empty when the
    // job's values name none.
    struct PageSelection {
        std::wstring overlayName;
        std::wstring formPath;
    };

    explicit PrintJobOverlayHandler(std::wstring name);
    virtual ~PrintJobOverlayHandler() = default;
    PrintJobOverlayHandler(const PrintJobOverlayHandler&) = delete;
    PrintJobOverlayHandler& operator=(const PrintJobOverlayHandler&) = delete;

    // One hook point of the job. Only "startlogicalpage" and "endlogicalpage"
    // lead to any work; null arguments and a page source without a page are
    // nothing to do. False when the host refused to place the form. What is
    // thrown (a host object that cannot be read, a host function that faults,
    // memory running out) goes on to the event, which reports the failure.
    [[nodiscard]] virtual bool run(const std::wstring& hookPoint, PageSource* pageSource, void* jobContext,
                                   const HostJobFunctions* jobFunctions);

    // Reads the whole file under its file lock; never throws.
    [[nodiscard]] static FormState checkOverlayFormFile(const std::wstring& formPath) noexcept;

    [[nodiscard]] const std::wstring& name() const noexcept { return name_; }
    [[nodiscard]] FormState formState() const noexcept { return formState_; }
    [[nodiscard]] const std::wstring& lastName() const noexcept { return lastName_; }

private:
    // The job of the hook point being run.
    struct Job {
        void* context;
        const HostJobFunctions* functions;
    };

    [[nodiscard]] PageSelection readPageSelection(const Job& job, const PageRecord& page) const;
    [[nodiscard]] bool placeOverlay(const Job& job, const PageRecord& page, const std::wstring& hookPoint) const;
    [[nodiscard]] bool readPrintSettings(const Job& job, const PageRecord* page, const std::wstring& hookPoint) const;

    std::wstring name_;
    FormState formState_ = kFormUnchecked;
    // The overlay name value for which formState_ was worked out. The form is
    // checked again only when this value changes, not per page or per job.
    std::wstring lastName_;
};

// A new handler for the hook of that name. A failed allocation is thrown on
// as std::bad_alloc; any other failure gives an empty pointer.
[[nodiscard]] std::shared_ptr<PrintJobOverlayHandler> createPrintJobOverlayHandler(const std::wstring& name);

}  // namespace plugin
