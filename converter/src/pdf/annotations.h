#pragma once
// The annotations of a page that show on screen (form fields' values, free text, stamps): each
// one's normal appearance, a form drawn into the annotation's rectangle. Hidden ones, those not
// to be viewed and those of optional content that is off are left out.
#include <string>
#include <vector>

#include "pdf/matrix.h"
#include "pdf/optional_content.h"
#include "pdf/pdf_document.h"

namespace pagemill::pdf {

struct ShownAppearance {
    Object form;       // a reference to the appearance's form stream; null where `text` is drawn
    Matrix placement;  // from the form's space (after its own Matrix) to the page's
    // Where the annotation has no appearance (free text, a field whose file asks for its
    // appearances to be made): its text, in lines from the top of its rectangle.
    std::string text;
    Box rectangle;
    double size = 0;  // of the text's font
};

std::vector<ShownAppearance> shown_appearances(const Document& document, const Page& page, const OptionalContent& layers);

}  // namespace pagemill::pdf
