/*
 * Decides whether the text of an edit box has the form of an e-mail address. The free function
 * limits the length, splits at the first "@" and matches the parts against two regular
 * expressions, which are compiled on first use and then shared by later calls. The box's
 * validation adds the disabled state and the forbidden texts around that decision.
 */
#include "gui/controls/EmailEditBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"

#include <boost/xpressive/xpressive.hpp>

namespace gui::controls {

using gui::framework::ControlRect;

namespace {

namespace xp = boost::xpressive;

constexpr std::size_t longestAddress = 128;

const xp::wsregex& dotAtom()
{
    // Each dot must be followed by another run, so "a.b" matches while ".a", "a." and "a..b" do
    // not.
    static const xp::wsregex expression = xp::wsregex::compile(
        L"^(?:[0-9a-zA-Z!#$%&'*+\\-/=?^_`{|}~]+)(?:\\.(?:[0-9a-zA-Z!#$%&'*+\\-/=?^_`{|}~]+))*$");
    return expression;
}

// Every printable ASCII punctuation character but ",", "[", "\" and "]".
const xp::wsregex& domainLiteral()
{
    // The star lets the brackets be empty, so "[]" matches.
    static const xp::wsregex expression =
        xp::wsregex::compile(L"^\\[[0-9a-zA-Z!\"#$%&'()*+\\-./:;<=>?@^_`{|}~]*\\]$");
    return expression;
}

}  // namespace

bool emailAddressAccepted(const std::wstring& text)
{
    if (text.empty() || text.size() > longestAddress) {
        return false;
    }
    const std::size_t at = text.find(L'@');
    if (at == std::wstring::npos) {
        // A name alone, such as "admin", is accepted without a domain.
        return xp::regex_match(text, dotAtom());
    }
    const std::wstring local = text.substr(0, at);
    // Further "@" characters stay in the domain: "a@b@c" leaves "b@c", which neither expression
    // matches, while "a@[b@c]" passes because the bracketed form allows "@".
    const std::wstring domain = text.substr(at + 1);
    return xp::regex_match(local, dotAtom()) &&
           (xp::regex_match(domain, dotAtom()) || xp::regex_match(domain, domainLiteral()));
}

// The base length limits and empty-text option are not consulted, so an empty text in an enabled
// box gives 1.
std::uint32_t EmailEditBoxComponent::validate()
{
    if (isShownDisabled()) {
        return 0;
    }
    const std::wstring text = readWindowText();
    return !emailAddressAccepted(text) || isForbidden(text) ? 1 : 0;
}

std::shared_ptr<EmailEditBoxComponent>
createEmailEditBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                            bool password)
{
    return createShared<EmailEditBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                               allocateControlId(idPool.get()), password, false, false);
}

}  // namespace gui::controls
