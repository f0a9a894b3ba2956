#pragma once
// A session of the plug-in library itself on a printer of its own whose
// stores hold the sample overlays (two of the user's, their forms in a
// folder of the test's own), as the host starts it for dialog requests:
// "stampsheetsupport" "on", the support level the test asks for, the host
// object with its factory list names.

#include "host/HostDialogs.h"
#include "host/PlainHost.h"
#include "host/SampleConfiguration.h"
#include "host/SettingRecordText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace hosttest {

inline const wchar_t* const kPrinterName = L"StampSheet Dialog Host Printer";

// The plug-in's event 100 objects for one session; they outlive it.
struct SessionWorld : standin::PlainHost {
    using PlainHost::PlainHost;
    // Activation and event 100 on the session.
    void start(standin::HostSession& session)
    {
        ASSERT_EQ(session.activate({}), standin::kStatusSuccess);
        initialize(session);
    }
};

class PluginDialogHost : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library_ = std::make_unique<standin::PluginLibrary>(testing_support::programFolder() + L"stmpui.dll");
    }
    static void TearDownTestSuite() { library_.reset(); }

    // Every test starts from the two sample overlays, whatever an earlier
    // one stored.
    void SetUp() override
    {
        ASSERT_EQ(standin::removeOtherUserOverlays(kPrinterName), L"");
        const standin::SampleConfigurationResult sample = standin::writeSampleConfiguration(kPrinterName, forms_.path());
        ASSERT_TRUE(sample.ok) << testing::PrintToString(sample.error);
    }
    void TearDown() override { EXPECT_EQ(world_->callbacks.outstandingTexts(), 0u); }

    void start(const std::wstring& level)
    {
        world_ = std::make_unique<SessionWorld>(level);
        world_->start(session_);
    }

    std::vector<std::wstring> infoNames()
    {
        void* list = session_.settingInfoList();
        std::vector<std::wstring> names = standin::settingNames(static_cast<const plugin::InfoRecord*>(list));
        if (list) {
            session_.freeSettingRecords(list);
        }
        return names;
    }

    static inline std::unique_ptr<standin::PluginLibrary> library_;

    testing_support::TempFolder forms_;
    standin::HostPrinter printer_{kPrinterName, 1};
    std::unique_ptr<SessionWorld> world_ = std::make_unique<SessionWorld>(L"");
    standin::HostSession session_{*library_, printer_};
};

}  // namespace hosttest
