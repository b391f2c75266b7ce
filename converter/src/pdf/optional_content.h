#pragma once
// Optional content: the groups (layers) a document's default configuration turns off, and the
// content that belongs to them (marked content, forms, annotations), which a reader hides.
#include <set>

#include "pdf/pdf_document.h"

namespace pagemill::pdf {

class OptionalContent {
public:
    explicit OptionalContent(const Document& document);

    // Whether an /OC entry (a group, or a membership of groups) hides what it marks.
    bool hides(const Object& entry) const;

private:
    bool off(const Object& group) const;

    const Document& document_;
    std::set<long> on_, off_;  // the groups the default configuration names
    bool base_off_ = false;
};

}  // namespace pagemill::pdf
