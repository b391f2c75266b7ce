/*
 * Answers whether optional content is hidden. The constructor reads the default configuration once
 * into a base state and two sets of object numbers; hides() then asks off() about a single group
 * or the groups of a membership. The document is held by reference and must outlive this object.
 */
#include "pdf/optional_content.h"

#include <algorithm>

namespace pagemill::pdf {
OptionalContent::OptionalContent(const Document& document) : document_(document) {
    const Dict* catalog = document.catalog();
    const Object* properties = catalog ? document.entry(*catalog, "OCProperties") : nullptr;
    const Object* defaults = properties && properties->dict() ? document.entry(*properties->dict(), "D") : nullptr;
    if (!defaults || !defaults->dict()) return;
    const Dict& d = *defaults->dict();
    if (const Object* base = document.entry(d, "BaseState"); base && base->name()) base_off_ = base->name()->text == "OFF";
    auto collect = [&](const char* key, std::set<long>& into) {
        if (const Object* list = document.entry(d, key); list && list->array())
            for (const Object& group : *list->array())
                if (const Ref* ref = group.ref()) into.insert(ref->number);
    };
    collect("ON", on_);
    collect("OFF", off_);
}

bool OptionalContent::off(const Object& group) const {
    // OFF is checked first, so a group in both lists is off. A group given directly, not by
    // reference, has no number to look up and counts as on.
    const Ref* ref = group.ref();
    if (!ref) return false;
    if (off_.count(ref->number)) return true;
    return base_off_ && !on_.count(ref->number);
}

bool OptionalContent::hides(const Object& oc) const {
    const Dict* dict = document_.dict(oc);
    if (!dict) return false;
    const Object* type = document_.entry(*dict, "Type");
    if (!type || !type->name() || type->name()->text != "OCMD") return off(oc);
    // A membership: its groups under its policy (any of them on, by default).
    auto groups_entry = dict->find("OCGs");
    if (groups_entry == dict->end()) return false;
    std::vector<Object> groups;
    if (const Array* list = document_.resolve(groups_entry->second).array()) groups = *list;
    else groups.push_back(groups_entry->second);
    // Without this, all_of and none_of would be true for an empty list and hide the content.
    if (groups.empty()) return false;
    const Object* policy = document_.entry(*dict, "P");
    std::string_view p = policy && policy->name() ? std::string_view(policy->name()->text) : "AnyOn";
    auto is_off = [&](const Object& group) { return off(group); };
    // A policy says when content shows, so each test is its opposite. With one group on and one
    // off, AllOn and AllOff hide, AnyOn and AnyOff show.
    if (p == "AllOn") return std::any_of(groups.begin(), groups.end(), is_off);
    if (p == "AnyOff") return std::none_of(groups.begin(), groups.end(), is_off);
    if (p == "AllOff") return !std::all_of(groups.begin(), groups.end(), is_off);
    return std::all_of(groups.begin(), groups.end(), is_off);
}

}  // namespace pagemill::pdf
