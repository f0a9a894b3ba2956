/*
 * Turns the plug-in's linked setting records into readable lines, or into plain pairs of name and
 * default. A record's tag is checked before its other fields are read, and a wrong tag ends the
 * walk of that list. Links are followed only up to a limit, so a looped list still ends. An item's
 * lines run from its head to its kind record and then its constraint, and choices describe their
 * own constraints the same way.
 */
#include "host/SettingRecordText.h"

namespace standin {

namespace {

// Longer lists than this are taken for a loop in the links.
constexpr int kMaxLinks = 10000;

// A null pointer gives (null) without quotes, so it can be told from an empty text, which gives
// "".
std::wstring quoted(const wchar_t* text)
{
    return text ? L"\"" + std::wstring(text) + L"\"" : L"(null)";
}

// Reads the tag from its lowest byte up, the order it has in memory on Windows: 0x44434241 gives
// "ABCD". Bytes outside printable ASCII become question marks, so a damaged tag cannot upset the
// output.
std::wstring tagText(std::uint32_t tag)
{
    std::wstring text;
    for (int i = 0; i < 4; ++i) {
        const auto c = static_cast<wchar_t>((tag >> (8 * i)) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : L'?';
    }
    return text;
}

// True when the record carries the tag; otherwise a line saying what was
// found instead.
bool tagged(const plugin::SettingRecord* record, std::uint32_t tag, const std::wstring& indent,
            std::vector<std::wstring>& lines)
{
    if (record->tag == tag) {
        return true;
    }
    lines.push_back(indent + L"record tagged " + tagText(record->tag) + L" where " + tagText(tag) +
                    L" belongs; not read");
    return false;
}

// Writes nothing for a null chain, so callers pass an absent constraint without checking.
// Alternatives are numbered from 1, and that number also serves as the loop's limit.
void describeChain(const plugin::ConsRecord* cons, const std::wstring& indent, std::vector<std::wstring>& lines)
{
    int alternative = 0;
    for (; cons && alternative < kMaxLinks; cons = cons->next) {
        if (!tagged(&cons->header, plugin::kConsTag, indent, lines)) {
            return;
        }
        lines.push_back(indent + L"alternative " + std::to_wstring(++alternative) +
                        (cons->holds ? L" (holds)" : L" (does not hold)") + L":");
        int count = 0;
        for (const plugin::CondRecord* cond = cons->firstCondition; cond && count < kMaxLinks;
             cond = cond->next, ++count) {
            // A wrong tag here ends only this alternative's conditions; the outer loop goes on to
            // the next alternative. A wrong tag on the alternative itself ends the whole chain.
            if (!tagged(&cond->header, plugin::kCondTag, indent + L"  ", lines)) {
                break;
            }
            lines.push_back(indent + L"  " + (cond->key ? cond->key : L"(null)") + L" " +
                            (cond->op ? cond->op : L"(null)") + L" " + quoted(cond->value));
        }
    }
}

void describeChoices(const plugin::PickRecord* pick, std::vector<std::wstring>& lines)
{
    int count = 0;
    for (; pick && count < kMaxLinks; pick = pick->next, ++count) {
        if (!tagged(&pick->header, plugin::kPickTag, L"  ", lines)) {
            return;
        }
        std::wstring line = L"  choice " + quoted(pick->value);
        if (pick->displayText && *pick->displayText) {
            line += L" shown as " + quoted(pick->displayText);
        }
        if (pick->constrained) {
            line += L", constrained";
        }
        // The value record is mentioned only when it is missing, wrongly tagged or different. A
        // choice "A4" whose record also says "A4" gets no addition, while a record of "A3" adds:
        // value record "A3".
        const plugin::DvalRecord* dval = pick->defaultValue;
        if (!dval) {
            line += L", no value record";
        } else if (dval->header.tag != plugin::kDvalTag) {
            line += L", value record tagged " + tagText(dval->header.tag);
        } else if (!dval->value || !pick->value || std::wstring(dval->value) != pick->value) {
            line += L", value record " + quoted(dval->value);
        }
        // The choice goes in before its constraint is described, so the alternatives stand
        // indented beneath it.
        lines.push_back(line);
        describeChain(pick->constraint, L"    ", lines);
    }
}

// The tag decides which record type the pointer is cast to, which relies on the header being the
// first member of each. An unknown tag is reported and nothing past the header is read.
void describeKindRecord(const plugin::SettingRecord* record, std::vector<std::wstring>& lines)
{
    if (!record) {
        lines.push_back(L"  no kind record");
        return;
    }
    switch (record->tag) {
    case plugin::kPickTag:
        describeChoices(reinterpret_cast<const plugin::PickRecord*>(record), lines);
        break;
    case plugin::kRangTag: {
        const auto* rang = reinterpret_cast<const plugin::RangRecord*>(record);
        lines.push_back(L"  range: numbers " + std::to_wstring(rang->number1) + L", " + std::to_wstring(rang->number2) +
                        L", " + std::to_wstring(rang->number3));
        break;
    }
    case plugin::kStrnTag: {
        const auto* strn = reinterpret_cast<const plugin::StrnRecord*>(record);
        lines.push_back(L"  string: length " + std::to_wstring(strn->minimum) + L" to " +
                        std::to_wstring(strn->maximum) + L", check " + quoted(strn->check));
        break;
    }
    case plugin::kTablTag: {
        const auto* tabl = reinterpret_cast<const plugin::TablRecord*>(record);
        lines.push_back(L"  table: numbers " + std::to_wstring(tabl->number1) + L", " + std::to_wstring(tabl->number2));
        break;
    }
    default:
        lines.push_back(L"  kind record tagged " + tagText(record->tag) + L"; not read");
    }
}

}  // namespace

// Gives one line for each record and none for a null list. At a wrong tag it adds a line saying so
// and keeps the lines gathered before it.
std::vector<std::wstring> describeSettingInfoList(const plugin::InfoRecord* first)
{
    std::vector<std::wstring> lines;
    int count = 0;
    for (const plugin::InfoRecord* info = first; info && count < kMaxLinks; info = info->next, ++count) {
        if (!tagged(&info->header, plugin::kInfoTag, L"", lines)) {
            break;
        }
        // One side of the first addition must be a std::wstring, as two character pointers cannot
        // be added.
        lines.push_back((info->name ? info->name : L"(null)") + std::wstring(L" (") +
                        (info->kind ? info->kind : L"(null)") + L"): default " + quoted(info->defaultValue) +
                        L", item flag " + std::to_wstring(info->infoItemFlag) + L", number " +
                        std::to_wstring(info->infoNumber) + L", flag " + std::to_wstring(info->infoFlag));
    }
    return lines;
}

// The result always has at least one line, even for a null or wrongly tagged item. A head line may
// read: Duplex (pickone) = "None", 3 choice(s).
std::vector<std::wstring> describeSettingItem(const plugin::ItemRecord* item)
{
    std::vector<std::wstring> lines;
    if (!item) {
        lines.push_back(L"no item");
        return lines;
    }
    if (!tagged(&item->header, plugin::kItemTag, L"", lines)) {
        return lines;
    }
    std::wstring head = (item->name ? item->name : L"(null)") + std::wstring(L" (") +
                        (item->kind ? item->kind : L"(null)") + L") = " + quoted(item->currentValue);
    if (item->constrained) {
        head += L", constrained";
    }
    // The choice count is shown for this kind alone; it is the record's own figure, not a count of
    // the choices listed below.
    if (item->kind && std::wstring(item->kind) == L"pickone") {
        head += L", " + std::to_wstring(item->choiceCount) + L" choice(s)";
    }
    lines.push_back(head);
    describeKindRecord(item->kindRecord, lines);
    describeChain(item->constraint, L"  ", lines);
    return lines;
}

std::vector<std::wstring> settingNames(const plugin::InfoRecord* first)
{
    std::vector<std::wstring> names;
    // The names can be moved out because the list returned by settingDefaults is a temporary that
    // lasts until the loop ends.
    for (SettingDefault& setting : settingDefaults(first)) {
        names.push_back(std::move(setting.name));
    }
    return names;
}

// Unlike the described lines, null and empty texts look the same here, both giving an empty
// string. A wrong tag ends the list silently, so a short result does not say why it stopped.
std::vector<SettingDefault> settingDefaults(const plugin::InfoRecord* first)
{
    std::vector<SettingDefault> settings;
    int count = 0;
    for (const plugin::InfoRecord* info = first; info && count < kMaxLinks; info = info->next, ++count) {
        if (info->header.tag != plugin::kInfoTag) {
            break;
        }
        settings.push_back({info->name ? info->name : L"", info->defaultValue ? info->defaultValue : L""});
    }
    return settings;
}

}  // namespace standin
