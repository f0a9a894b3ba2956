/*
 * Checks which of the four rights (create, read, change, remove) a user has on factory, shared and
 * personal presets. Two inputs are fixed when the auth is made, the restricted word and whether
 * users may register; the override is a field that callers set later, and get answers from all
 * three. Numbers that are no kind throw. The kind names and the settings members that list each
 * kind's presets are checked as well.
 */
#include "gui/shortcut/ShortcutAuth.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace gui::shortcut;

namespace {

// The first value is create and the second read, as the next two constants show.
constexpr ShortcutPermissions kAll{true, true, true, true};
constexpr ShortcutPermissions kReadOnly{false, true, false, false};
constexpr ShortcutPermissions kAllButCreate{false, true, true, true};

// One row of the table: three inputs, then the rights expected for each kind.
struct PermissionCase {
    std::uint32_t restricted;
    std::uint8_t usersMayRegister;
    std::uint8_t overrideFlag;
    ShortcutPermissions factory;
    ShortcutPermissions shared;
    ShortcutPermissions personal;
};

std::string describe(const ShortcutPermissions& p)
{
    return std::string("{create ") + (p.create ? "1" : "0") + ", read " + (p.read ? "1" : "0") + ", change " +
           (p.change ? "1" : "0") + ", remove " + (p.remove ? "1" : "0") + "}";
}

}  // namespace

TEST(ShortcutAuth, PermissionTableOverEveryInput)
{
    // Any non-zero restricted word counts, and the override lifts it for
    // shared and personal presets alike; factory presets stay read-only.
    const PermissionCase cases[] = {
        {0, 0, 0, kReadOnly, kAll, kAll},
        {0, 1, 0, kReadOnly, kAll, kAll},
        {0, 0, 1, kReadOnly, kAll, kAll},
        {0, 1, 1, kReadOnly, kAll, kAll},
        {1, 0, 0, kReadOnly, kReadOnly, kAllButCreate},
        {1, 1, 0, kReadOnly, kReadOnly, kAll},
        {1, 0, 1, kReadOnly, kAll, kAll},
        {1, 1, 1, kReadOnly, kAll, kAll},
        {0x80000000u, 0, 0, kReadOnly, kReadOnly, kAllButCreate},
        {0x80000000u, 0, 1, kReadOnly, kAll, kAll},
    };
    // For example, {1, 0, 0} leaves shared presets read-only and takes only create from personal
    // ones; register 1 gives create back, and override 1 restores everything but the factory
    // rights.
    for (const PermissionCase& c : cases) {
        auto auth = makeShortcutAuth(c.restricted, c.usersMayRegister);
        ASSERT_EQ(auth->overrideFlag, 0) << "a new auth has no override";
        // Set after the auth was made, so the rows with an override also show that get does not
        // keep an answer worked out at creation.
        auth->overrideFlag = c.overrideFlag;
        SCOPED_TRACE(testing::Message() << "restricted " << c.restricted << ", register " << int(c.usersMayRegister)
                                        << ", override " << int(c.overrideFlag));
        EXPECT_EQ(auth->get(eFACTORY), c.factory) << describe(auth->get(eFACTORY));
        EXPECT_EQ(auth->get(eSHARED), c.shared) << describe(auth->get(eSHARED));
        EXPECT_EQ(auth->get(ePERSONAL), c.personal) << describe(auth->get(ePERSONAL));
    }
}

TEST(ShortcutAuth, UnknownKindIsAProgrammingError)
{
    const auto auth = makeShortcutAuth(0, 1);
    // A try block rather than EXPECT_THROW, because the message is compared too; the failure line
    // is reached only if get returns.
    for (std::uint32_t kind : {3u, 4u, 0xFFFFFFFFu}) {
        try {
            (void)auth->get(kind);
            ADD_FAILURE() << "kind " << kind << " was accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Shortcut::Auth::get() require eFACTORY or eSHARED or ePERSONAL");
        }
    }
    EXPECT_THROW((void)shortcutKindName(3), std::invalid_argument);
}

TEST(ShortcutAuth, KindNamesAndTheirListMembers)
{
    EXPECT_EQ(shortcutKindName(eFACTORY), L"factory");
    EXPECT_EQ(shortcutKindName(eSHARED), L"shared");
    EXPECT_EQ(shortcutKindName(ePERSONAL), L"personal");
    // These are the member names under which the settings documents list the presets of each kind.
    EXPECT_EQ(shortcutListMember(eFACTORY), L"factory_shortcuts");
    EXPECT_EQ(shortcutListMember(eSHARED), L"shared_shortcuts");
    EXPECT_EQ(shortcutListMember(ePERSONAL), L"personal_shortcuts");
}
